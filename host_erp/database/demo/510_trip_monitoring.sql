-- Demo rows of trip monitoring: the company reports its trips to the monitoring service; an invoiced
-- manifest whose orders go to a delivery location and to a client's own address, with invoices,
-- lines, lots and packaging; a master manifest whose trip is its transshipment children's; and
-- manifests in every monitoring state, the sent ones with the copies of their exchange.

INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (3548500, 3548500, 'SANTOS', 'SP', 3548500)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO ordax_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES
  ('01001-000', 'PRACA DA SE', 3550308, 'SE')
ON CONFLICT (cep) DO NOTHING;
UPDATE ordax_fis.empresa SET cep = '01001-000' WHERE codigo_empresa = 1;

-- The service's address is a placeholder of the demo; its login and password are the host's
-- settings and are never shown by the module.
UPDATE ordax_ven.parametros
   SET utiliza_monitoramento_viagem = 1, layout_integracao = 'R',
       web_service_url = 'https://monitoramento.exemplo.invalid/SiviraFullWebService.asmx',
       web_service_usuario = 'frigorifico.modelo', web_service_senha = 'demo-monitoramento',
       codigo_cancelamento = '99', tipo_monitoramento = 'REFRIGERADO',
       temperatura_minima = -18, temperatura_maxima = -12,
       caminho_exportacao_xml = '/tmp'
 WHERE codigo_empresa = 1;

UPDATE ordax_ven.entidade SET fone = '(11) 98888-2020' WHERE id_entidade = 203;
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (2, 'BAIXADA SANTISTA')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, tara, peso_bruto) VALUES (5101, 1, 9800, 14235.5)
ON CONFLICT DO NOTHING;

UPDATE ordax_fin.cliente
   SET endereco = 'AV CONSELHEIRO NEBIAS', numero = '300', bairro = 'BOQUEIRAO',
       cidade = 'SANTOS', latitude = -23.96412, longitude = -46.32198
 WHERE codigo_cliente IN (5001, 5004);
INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, codigo_cliente, codigo_local, endereco, numero, bairro,
    cidade, latitude, longitude) VALUES
  (5101, 5004, 'CD-SANTOS', 'RUA DO PORTO', '1500', 'ESTUFA', 'SANTOS', -23.95511, -46.30890)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.representante (codigo_representante, razao_social, fone, e_mail) VALUES
  (31, 'Ana Representante Comercial Ltda', '(13) 3222-1010', 'ana@representante.exemplo')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'QUILOGRAMA'), ('CX', 'CAIXA')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.embalagem (codigo_embalagem, descricao, peso) VALUES (1, 'CAIXA PAPELAO 20KG', 0.85)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida, tipo_classificacao,
    unidades_embalagem, peso_embalagem_individual, peso_embalagem_coletiva, tara_producao) VALUES
  (5101, 5101, 'PICANHA BOVINA RESFRIADA', 'KG', 'CAR', 8, 0.02, 0.15, 0.05),
  (5102, 5102, 'COSTELA BOVINA CONGELADA', 'CX', 'CCO', 1, 0, 0, 0)
ON CONFLICT DO NOTHING;

-- The invoiced trip (pending), the master with two transshipment children, and one manifest in
-- each other state.
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida,
    sequencial_transportadora, placa_veiculo, uf_placa, codigo_motorista, sequencial_regiao_venda, id_pesagem,
    liberado, expedido, local_expedicao, observacoes, possui_romaneio_transbordo, transbordo_carga,
    sequencial_romaneio_mestre, status_monitoramento) VALUES
  (5101, 1, 'A', ordax.sysdate(), current_date, 10, 'ABC1D23', 'SP', 20, 2, 5101, 1, 1, 'L',
   'Viagem faturada para o monitoramento', 0, 0, NULL, 'P'),
  (5102, 1, 'A', ordax.sysdate(), current_date, 10, 'XYZ9K87', 'PR', 20, 2, NULL, 1, 1, 'L',
   'Mestre: viagem dos transbordos', 1, 0, NULL, NULL),
  (5103, 1, 'A', ordax.sysdate(), current_date, 10, 'XYZ9K87', 'PR', 20, 2, NULL, 1, 1, 'L',
   'Transbordo 1 do 5102', 0, 1, 5102, NULL),
  (5104, 1, 'A', ordax.sysdate(), current_date, 10, 'XYZ9K87', 'PR', 20, 2, NULL, 1, 1, 'L',
   'Transbordo 2 do 5102', 0, 1, 5102, NULL),
  (5105, 1, 'A', ordax.sysdate(), current_date, 10, 'ABC1D23', 'SP', 20, 2, NULL, 1, 1, 'L',
   'Viagem enviada ao monitoramento', 0, 0, NULL, 'A'),
  (5106, 1, 'A', ordax.sysdate(), current_date, 10, 'ABC1D23', 'SP', 20, 2, NULL, 1, 1, 'L',
   'Viagem marcada como enviada', 0, 0, NULL, 'M'),
  (5107, 1, 'A', ordax.sysdate(), current_date, 10, 'ABC1D23', 'SP', 20, 2, NULL, 1, 1, 'L',
   'Viagem cancelada no monitoramento', 0, 0, NULL, 'C')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

-- Carrier 10 issues transport documents: the trips carry its open transport-document order, or the
-- editor refuses to save the state a send or a mark sets.
UPDATE ordax_ven.romaneio SET id_cte_pedido = 601
 WHERE sequencial_romaneio IN (5101, 5105, 5106, 5107) AND id_cte_pedido IS NULL;
UPDATE ordax_ven.romaneio
   SET data_envio_monitoramento = ordax.sysdate() - interval '2 hours', usuario_envio_monitoramento = 'ORDAX_HOST',
       protocolo_envio_moni = 880000 + sequencial_romaneio
 WHERE sequencial_romaneio IN (5105, 5106, 5107);
UPDATE ordax_ven.romaneio
   SET data_cancelamento_moni = ordax.sysdate() - interval '1 hour', usuario_cancelamento_moni = 'ORDAX_HOST'
 WHERE sequencial_romaneio = 5107;
UPDATE ordax_ven.romaneio
   SET xml_envio_monitoramento =
         '<?xml version="1.0" encoding="utf-8"?>' || chr(10) ||
         '<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
         || '<Body><ImportarViagem xmlns="https://monitoramento.exemplo.invalid/SiviraFullWebService.asmx">'
         || '<Login xmlns="">********</Login><Senha xmlns="">********</Senha><Viagem><Identificador>'
         || sequencial_romaneio || '</Identificador><Placa>ABC1D23</Placa><Tipo>REFRIGERADO</Tipo></Viagem>'
         || '</ImportarViagem></Body></soap:Envelope>',
       xml_retorno_monitoramento =
         '<?xml version="1.0" encoding="utf-8"?>' || chr(10) ||
         '<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
         || '<Body><ImportarViagemResponse xmlns="https://monitoramento.exemplo.invalid/SiviraFullWebService.asmx">'
         || '<ImportarViagemResponse><Id>' || (880000 + sequencial_romaneio) || '</Id><Mensagem>Viagem importada</Mensagem>'
         || '<Identificador>' || sequencial_romaneio || '</Identificador></ImportarViagemResponse>'
         || '</ImportarViagemResponse></Body></soap:Envelope>'
 WHERE sequencial_romaneio IN (5105, 5107);

-- Orders: to the client's address, to the client's delivery location, and one per child.
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, codigo_cliente,
    situacao, sequencial_local_entrega, codigo_representante, data_entrega, ordem_carregamento, fechado, expedido) VALUES
  (51011, 1, 'P-51011', 5101, 5001, 'T', NULL, 31, current_date + time '08:00', 1, 1, 1),
  (51012, 1, 'P-51012', 5101, 5004, 'T', 5101, 31, current_date + time '10:30', 2, 1, 1),
  (51031, 1, 'P-51031', 5103, 5001, 'T', NULL, 31, current_date + time '09:00', 1, 1, 1),
  (51041, 1, 'P-51041', 5104, 5004, 'T', 5101, 31, current_date + time '11:00', 1, 1, 1)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao, nota_saida, serie,
    data_saida, peso_bruto, peso_liquido, valor_total, observacoes_corpo, observacoes_adicionais) VALUES
  (51011, 5101, 51011, 'I', 120451, '1', current_date, 421.36, 400, 15840.75, 'Manter refrigerado', 'Entrega pela manha'),
  (51012, 5101, 51012, 'I', 120452, '1', current_date, 612.4, 580, 20112.3, 'Carga congelada', NULL),
  (51031, 5103, 51031, 'I', 120460, '1', current_date, 210, 200, 7020, NULL, NULL),
  (51041, 5104, 51041, 'I', 120461, '1', current_date, 305.5, 290, 9810.4, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, codigo_embalagem,
    modo_embarque, quantidade, quantidade_peso, quantidade_peso_bruto, quantidade_faturar) VALUES
  (510111, 51011, 5101, 1, 'P', 20, 400, NULL, 20),
  (510121, 51012, 5102, 1, 'B', 30, 580, 612.4, 30),
  (510311, 51031, 5101, 1, 'P', 10, 200, NULL, 10),
  (510411, 51041, 5102, 1, 'B', 15, 290, 305.5, 15)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, data_producao, data_validade, quantidade, tara_total) VALUES
  (510001, current_date - 3, current_date + 27, 8, 10.4),
  (510002, current_date - 2, current_date + 28, 8, 10.6)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, id_lote_entrada, peso) VALUES
  (5100011, 510111, 510001, 201.2),
  (5100012, 510111, 510002, 198.8)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_saida_produto (sequencial_item_saida, sequencial_nota_saida, codigo_produto,
    codigo_unidade_medida, quantidade, peso, valor_unitario) VALUES
  (5101101, 51011, 5101, 'KG', 400, 400, 39.6019),
  (5101201, 51012, 5102, NULL, 30, 580, 670.41),
  (5103101, 51031, 5101, 'KG', 200, 200, 35.1),
  (5104101, 51041, 5102, NULL, 15, 290, 654.0267)
ON CONFLICT DO NOTHING;
