-- The host's freight list: consignment notes of company 1 in the last days, pending, printed and
-- cancelled; an ordinary sender and recipient, a rural sender, a rural recipient without delivery
-- address (its property's name is printed), freight invoices paid in cash (a title of species
-- "AV"), by bank slip, and without titles (counted as cash), and an observation of two paragraphs.

INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES
  (2401, 'A VISTA', 'AV'), (2402, 'BOLETO FRETE', 'BL')
ON CONFLICT (id_especie_cobranca) DO NOTHING;
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, id_especie_cobranca, valor) VALUES
  (24001, 2401, 1850.00), (24002, 2402, 3120.40)
ON CONFLICT (id_titulo_receber) DO NOTHING;
INSERT INTO ordax_fin.relacionamento_titulo_receber (id_titulo_receber, sequencial_nota_saida)
SELECT t, n FROM (VALUES (24001, 24101), (24002, 24102)) v(t, n)
 WHERE NOT EXISTS (SELECT 1 FROM ordax_fin.relacionamento_titulo_receber WHERE id_titulo_receber = v.t);

INSERT INTO ordax_fis.propriedade_rural (id_propriedade, nome, cidade, uf, cpf_cnpj, cpf_proprietario,
    inscricao_produtor) VALUES
  (2401, 'FAZENDA SANTA LUZIA', 'BARRETOS', 'SP', NULL, '123.456.789-09', 'PR-0045871'),
  (2402, 'SITIO BOA ESPERANCA', 'ARACATUBA', 'SP', '45.678.901/0001-23', '987.654.321-00', 'PR-0099120')
ON CONFLICT (id_propriedade) DO NOTHING;

INSERT INTO ordax_fis.conhecimento_frete (sequencial_ctrc, codigo_empresa, numero_ctrc, situacao, data_emissao,
    codigo_natureza_operacao, descricao_natureza,
    nome_remetente, propriedade_rural_remetente, id_propriedade_remetente, end_remetente, cid_remetente, uf_remetente,
    cpf_cnpj_remetente, rg_insc_remetente,
    nome_destinatario, propriedade_rural_destinatario, id_propriedade_destinatario, endereco_destinatario,
    cidade_destinatario, uf_destinatario, end_destin, cid_destin, uf_destin, cpf_cnpj_destinatario, rg_insc_destinatario,
    nome_consignatario, endereco_consignatario, cidade_consignatario, uf_consignatario, quempaga,
    peso_frete, valor_subtotal, valor_sec_cat, valor_despesas, valor_pedagio, valor_outros, valor_total, base_calculo,
    aliquota, valor_icms, qtde_volumes, especie, peso_fatura, m3_litros, total_fatura, nota_saida_transportada,
    observacao, razao_social_transportadora, endereco_transportadora, cidade_transportadora, cgc_transportadora,
    telefone_transportadora, nome_motorista, cnh_motorista, rg_motorista, fone_motorista, cpf_motorista, placa,
    placa_carreta, cidade_placa, sequencial_nota_saida_frete) VALUES
  (24001, 1, 1201, 'P', ordax.sysdate() - interval '2 days', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE',
   'FRIGORIFICO MODELO LTDA', 0, NULL, 'ROD. SP-326 KM 12', 'BARRETOS', 'SP', '01.234.567/0001-89', '123.456.789.110',
   'SUPERMERCADO BOM PRECO LTDA', 0, NULL, 'AV. PAULISTA, 1500', 'SAO PAULO', 'SP', 'RUA DA MOOCA, 10', 'SAO PAULO',
   'SP', '11.222.333/0001-44', '110.220.330.440',
   'CENTRAL DE DISTRIBUICAO NORTE', 'RUA DOS ARMAZENS, 200', 'GUARULHOS', 'SP', 0,
   12480, 1850.00, 25.00, 40.00, 62.40, 0, 1977.40, 1977.40, 12, 237.29, 620, 'CAIXAS', 12480, 38.5, 148920.00,
   50211, 'CARGA RESFRIADA' || chr(13) || chr(10) || 'MANTER ENTRE 0 E 4 GRAUS',
   'TRANSPORTES EXTERNOS LTDA', 'RUA DAS CARRETAS, 77', 'BARRETOS - SP', '98.765.432/0001-10', '(17) 3322-1100',
   'JOSE DA SILVA', '01234567890', '12.345.678-9', '(17) 99111-2233', '111.222.333-44', 'ABC1D23', 'CRT4E56',
   'BARRETOS', 24101),
  (24002, 1, 1202, 'P', ordax.sysdate() - interval '1 day', '6353', 'TRANSPORTE DE GADO EM PE',
   'FAZENDA SANTA LUZIA', 1, 2401, NULL, NULL, NULL, NULL, NULL,
   'FRIGORIFICO MODELO LTDA', 0, NULL, NULL, NULL, NULL, 'ROD. SP-326 KM 12', 'BARRETOS', 'SP',
   '01.234.567/0001-89', '123.456.789.110',
   NULL, NULL, NULL, NULL, 1,
   18000, 3120.40, 0, 0, 0, 0, 3120.40, 0, 0, 0, 40, 'CABECAS', 18000, NULL, 96000.00, NULL, 'GADO PARA ABATE',
   'TRANSPORTES EXTERNOS LTDA', 'RUA DAS CARRETAS, 77', 'BARRETOS - SP', '98.765.432/0001-10', '(17) 3322-1100',
   'ANTONIO PEREIRA', '09876543210', '98.765.432-1', '(17) 99444-5566', '555.666.777-88', 'GAD7F89', NULL,
   'BARRETOS', 24102),
  (24003, 1, 1203, 'P', ordax.sysdate(), '6353', 'TRANSPORTE DE GADO EM PE',
   'FRIGORIFICO MODELO LTDA', 0, NULL, 'ROD. SP-326 KM 12', 'BARRETOS', 'SP', '01.234.567/0001-89', '123.456.789.110',
   'SITIO BOA ESPERANCA', 1, 2402, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, 0,
   9000, 1400.00, 0, 0, 0, 35.00, 1435.00, 0, 0, 0, 20, 'CABECAS', 9000, NULL, 41000.00, NULL, NULL,
   'FROTA PROPRIA', 'ROD. SP-326 KM 12', 'BARRETOS - SP', '01.234.567/0001-89', '(17) 3300-0000',
   'CARLOS SOUZA', '11223344556', '11.223.344-5', '(17) 99777-8899', '999.888.777-66', 'FRT1A11', NULL,
   'BARRETOS', 24103),
  (24004, 1, 1190, 'I', ordax.sysdate() - interval '6 days', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE',
   'FRIGORIFICO MODELO LTDA', 0, NULL, 'ROD. SP-326 KM 12', 'BARRETOS', 'SP', '01.234.567/0001-89', '123.456.789.110',
   'CHURRASCARIA FOGO ALTO LTDA', 0, NULL, 'RUA DO PORTO, 45', 'SANTOS', 'SP', NULL, NULL, NULL,
   '55.666.777/0001-88', '550.660.770.880', NULL, NULL, NULL, NULL, 0,
   2100, 420.00, 0, 0, 18.20, 0, 438.20, 438.20, 12, 52.58, 110, 'CAIXAS', 2100, 6.2, 39900.00, 50190, NULL,
   'TRANSPORTES EXTERNOS LTDA', 'RUA DAS CARRETAS, 77', 'BARRETOS - SP', '98.765.432/0001-10', '(17) 3322-1100',
   'JOSE DA SILVA', '01234567890', '12.345.678-9', '(17) 99111-2233', '111.222.333-44', 'ABC1D23', NULL,
   'BARRETOS', NULL),
  (24005, 1, 1191, 'C', ordax.sysdate() - interval '5 days', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE',
   'FRIGORIFICO MODELO LTDA', 0, NULL, 'ROD. SP-326 KM 12', 'BARRETOS', 'SP', '01.234.567/0001-89', '123.456.789.110',
   'SUPERMERCADO BOM PRECO LTDA', 0, NULL, 'AV. PAULISTA, 1500', 'SAO PAULO', 'SP', NULL, NULL, NULL,
   '11.222.333/0001-44', '110.220.330.440', NULL, NULL, NULL, NULL, 0,
   500, 120.00, 0, 0, 0, 0, 120.00, 120.00, 12, 14.40, 30, 'CAIXAS', 500, 1.1, 9800.00, 50195, 'CANCELADO',
   'TRANSPORTES EXTERNOS LTDA', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)
ON CONFLICT (sequencial_ctrc) DO NOTHING;
SELECT setval('ordax_fis.sq_conhecimento_frete', 100000);
