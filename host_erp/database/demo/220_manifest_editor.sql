-- What the manifest editor shows: a company without the fiscal seal (1) and a meat packer with it
-- (2, "FRIG"), the release box on, weighings of today, yesterday and a cancelled one, CT-e orders in
-- every state, a vehicle with its usual crew, a warehouse fed by web service ("W"), and a master
-- manifest (1006) with a child (1007) whose orders have lines, so that the load tab shows orders
-- of both, a re-delivered order in red and the weights.

UPDATE ordax.config_ordax SET utiliza_liberacao_romaneio = 1, ordem_carregamento_romaneio = 0;

INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, nome_fantasia, ramo_atividade, cgc)
VALUES (2, 'Frigorifico Serra Azul S.A.', 'Serra Azul', 'FRIG', '33.444.555/0001-66')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO ordax_ven.parametros (codigo_empresa) VALUES (2) ON CONFLICT (codigo_empresa) DO NOTHING;
UPDATE ordax_ven.parametros SET sequencial_transportadora = 11, utiliza_controle_csn = 1, utiliza_selo_fiscal = 0,
       hora_saida_faturamento = 1, obriga_inf_horario_recebimento = 0
 WHERE codigo_empresa = 1;
UPDATE ordax_ven.parametros SET sequencial_transportadora = 10, frete_padrao = 0, utiliza_controle_csn = 0,
       utiliza_selo_fiscal = 1, hora_saida_faturamento = 0, obriga_inf_horario_recebimento = 1
 WHERE codigo_empresa = 2;

UPDATE ordax_ven.entidade SET nome = descricao, fantasia = descricao WHERE nome IS NULL;
UPDATE ordax_ven.transportadora SET gerar_conhecimento_transporte = 1, capacidade_carga = 12000, capacidade_m3 = 60
 WHERE sequencial_transportadora = 10;
UPDATE ordax_ven.transportadora SET placa_veiculo = 'FRT1A11', uf_placa = 'SP', capacidade_carga = 8000,
       capacidade_m3 = 40
 WHERE sequencial_transportadora = 11;
UPDATE ordax_fro.equipamento SET uf_placa = 'SP', condicao_equipamento = 'P', capacidade_carga = 9000,
       capacidade_m3 = 45
 WHERE codigo_equipamento = 100;
UPDATE ordax_fro.equipamento SET uf_placa = 'PR', condicao_equipamento = 'T', capacidade_carga = 25000,
       capacidade_m3 = 90
 WHERE codigo_equipamento = 101;
INSERT INTO ordax_ven.parametro_equipamento (codigo_equipamento, codigo_motorista, codigo_entregador)
VALUES (100, 20, 21)
ON CONFLICT (codigo_equipamento) DO NOTHING;

INSERT INTO ordax_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao) VALUES
  (1, '01', 'TRANSFERENCIA'), (2, '02', 'ENTREGA DIRETA')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_pec.categoria_pesagem (id_categoria_pesagem, descricao, confere_faturamento) VALUES
  (1, 'EXPEDICAO', 0)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem, data_criacao, tara, peso_bruto,
    peso_liquido, cancelado, placa, uf_placa, data_tara, data_peso_bruto, observacao) VALUES
  (501, 1, 1, ordax.sysdate(), 8200, 11900, 3700, 0, 'XYZ9K87', 'PR', ordax.sysdate(), ordax.sysdate(),
   'Pesagem de hoje'),
  (502, 1, 1, ordax.sysdate() - interval '1 day', 8100, 8300, 200, 0, 'ABC1D23', 'SP',
   ordax.sysdate() - interval '1 day', ordax.sysdate() - interval '1 day', 'Pesagem de ontem'),
  (503, 1, 1, ordax.sysdate(), 8000, 8100, 100, 1, 'ABC1D23', 'SP', ordax.sysdate(), ordax.sysdate(),
   'Pesagem cancelada')
ON CONFLICT (id_pesagem) DO NOTHING;
SELECT setval('ordax_pec.sq_pesagem', 1000);

INSERT INTO ordax_fis.cte_pedido (id_cte_pedido, id_entidade_emitente, situacao, valor_total, valor_utilizado,
    codigo_empresa, data_emissao, id_remetente) VALUES
  (601, 201, 'A', 5000, 1200, 1, ordax.sysdate(), 202),
  (602, 201, 'P', 3000, 0, 1, ordax.sysdate(), 202),
  (603, 201, 'F', 2000, 2000, 1, ordax.sysdate() - interval '10 days', 202),
  (604, 201, 'C', 1000, 0, 1, ordax.sysdate() - interval '5 days', 202),
  (605, 201, 'A', 1000, 1000, 1, ordax.sysdate(), 202)
ON CONFLICT (id_cte_pedido) DO NOTHING;

INSERT INTO ordax_ven.armazem_exportacao (id_armazem_exportacao, nome, forma_integracao) VALUES
  (1, 'ARMAZEM PORTO DE SANTOS', 'A'), (2, 'ARMAZEM PARANAGUA (WEB SERVICE)', 'W')
ON CONFLICT (id_armazem_exportacao) DO NOTHING;
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao) VALUES
  (1, 'ZN', 'ZONA NORTE'), (2, 'LIT', 'LITORAL')
ON CONFLICT (id_setor_entrega) DO NOTHING;

INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf) VALUES (9001, 'SAO PAULO', 'SP'), (9002, 'SANTOS', 'SP')
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, id_cidade, id_setor_entrega,
    horario_recebimento) VALUES
  (3001, 'Supermercado Bom Preco Ltda', 'BOM PRECO', '11.222.333/0001-44', 9001, 1, '06:00 - 10:00'),
  (3002, 'Churrascaria Fogo Alto Ltda', 'FOGO ALTO', '55.666.777/0001-88', 9002, 2, '14:00 - 18:00')
ON CONFLICT (codigo_cliente) DO NOTHING;

UPDATE ordax_ven.pedido SET codigo_cliente = 3001, codigo_representante = 7, situacao = 'A',
       data_emissao = ordax.sysdate(), ordem_carregamento = 1
 WHERE sequencial_pedido = 20005;
UPDATE ordax_ven.pedido SET codigo_cliente = 3002, codigo_representante = 7, situacao = 'A',
       data_emissao = ordax.sysdate(), ordem_carregamento = 2
 WHERE sequencial_pedido = 20006;
-- An order that left the master for a re-delivery on manifest 1003.
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, fechado,
    expedido, ordem_carregamento, codigo_cliente, codigo_representante, situacao, data_emissao, reentrega) VALUES
  (20007, 1, 'P-20007', 1003, 1, 0, 3, 3002, 8, 'A', ordax.sysdate(), 1)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
    sequencial_romaneio_reentrega, situacao) VALUES
  (801, 20007, 1006, 1003, NULL)
ON CONFLICT (id_controle) DO NOTHING;

INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,
    codigo_unidade_peso, peso_liquido, peso_bruto, volume, quantidade_caixa) VALUES
  (9101, 9101, 'PICANHA BOVINA RESFRIADA', 'CX', 'KG', 18.5, 19, 0.004, 1),
  (9102, 9102, 'LINGUICA TOSCANA 5KG', 'UN', NULL, 5, 5.2, 0.002, 1)
ON CONFLICT (sequencial_produto) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, quantidade_peso, quantidade_faturar, quantidade_peso_bruto,
    valor_unitario) VALUES
  (200051, 20005, 9101, 'U', 1, 120, 2215.5, 120, 2280, 39.9),
  (200061, 20006, 9102, 'U', 0, 300, 0, 300, 0, 12.5),
  (200071, 20007, 9101, 'U', 0, 40, 0, 40, 0, 39.9)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

-- Today's weighing of the master's plate: within 40 kg of its load it shows navy.
UPDATE ordax_ven.romaneio SET data_saida = CAST(ordax.sysdate() AS date), placa_veiculo = 'XYZ9K87'
 WHERE sequencial_romaneio = 1006;

INSERT INTO ordax_ven.romaneio_certificado (id_romaneio_certificado, sequencial_romaneio,
    certificado_sanitario_nacional) VALUES
  (1, 1002, 'CSN-2026-000123')
ON CONFLICT (id_romaneio_certificado) DO NOTHING;
SELECT setval('ordax_ven.sq_romaneio_certificado', 100);

-- Orders with a category and a charge species count for the master-manifest candidates.
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'VENDA')
ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;
UPDATE ordax_ven.pedido SET sequencial_categoria_pedido = 1, id_especie_cobranca = 1
 WHERE sequencial_pedido BETWEEN 20001 AND 20007;

-- The states of number plates ("." is the host's placeholder row).
INSERT INTO ordax_mat.estado (uf) VALUES
  ('.'), ('AC'), ('AL'), ('AM'), ('AP'), ('BA'),
  ('CE'), ('DF'), ('ES'), ('GO'),
  ('MA'), ('MG'), ('MS'), ('MT'),
  ('PA'), ('PB'), ('PE'), ('PI'), ('PR'),
  ('RJ'), ('RN'), ('RO'), ('RR'),
  ('RS'), ('SC'), ('SE'), ('SP'),
  ('TO')
ON CONFLICT (uf) DO NOTHING;
