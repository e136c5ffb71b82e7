-- This plant (company 1) and the orders of manifest 500. Batch 120 is this plant's own slaughter
-- (two quarters of registration 520 deboned into it), batch 121 lower cuts deboned again from a
-- batch of that slaughter, batch 130 a quarter received from unit 2 (company 2) and deboned here.
UPDATE ordax_fis.empresa SET sif = '1234', cgc = '12.345.678/0001-95', uf = 'SP', cidade = 'Sao Paulo',
       razao_social = 'Frigorifico Modelo Ltda' WHERE codigo_empresa = 1;
UPDATE ordax_ven.parametros SET integra_safe_trace = 1, destinatario_safe_trace = 'rastreio@modelo.test'
 WHERE codigo_empresa = 1;

INSERT INTO ordax_fin.cliente (codigo_cliente, nome, cgc, cgc_matriz, ativo_safe_trace) VALUES
  (10, 'Mercado Zero', '01.234.567/0001-89', NULL, 1),
  (11, 'Filial Norte', '98.765.432/0002-98', '98.765.432/0001-00', 0),
  (12, 'Matriz Norte', '98.765.432/0001-00', NULL, 1),
  (13, 'Avulso', '55.555.555/0001-55', NULL, 0),
  (14, 'Sem Numero', 'ISENTO', NULL, 1);

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (500, 1);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, codigo_cliente) VALUES
  (1001, 1, 500, 10), (1002, 1, 500, 11), (1003, 1, 500, 13), (1004, 1, 500, 10),
  (1005, 1, 500, 14), (1006, 1, 500, 10), (1007, 1, 500, 10), (1008, 1, 500, 10);
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, nota_saida, situacao)
VALUES (1, 500, 1001, 7001, 'I'), (2, 500, 1002, 7002, 'C'), (3, 500, 1002, 7003, 'I'), (4, 500, 1003, 7004, 'I'),
       (5, 500, 1004, 7005, 'I'), (6, 500, 1005, 7006, 'I'), (7, 500, 1006, 7007, 'I'), (8, 500, 1007, 7008, 'I'),
       (9, 500, 1008, 7009, 'I');

-- A line names its product by the product's id, which is not its code.
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) VALUES
  (101, 1, 'Contrafile bovino resfriado a vacuo', '789000000001'),
  (102, 2, 'Costela <bovina> & cia', '17891234000012'),
  (103, 3, 'Recorte bovino', '789000000003'),
  (104, 4, 'Produto sem codigo', NULL);
INSERT INTO ordax_ven.produto_ean (codigo_produto, codigo_empresa, padrao, codigo_ean) VALUES
  (1, 1, '13', '78912345678901'), (1, 1, '14', '17891234567895'), (2, 2, '13', '7890000000002');

INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES
  (2001, 1001, 101), (2002, 1001, 101), (2003, 1002, 102), (2004, 1003, 101), (2005, 1005, 101), (2006, 1006, 104),
  (2007, 1007, 101), (2008, 1008, 101);
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, id_lote_entrada, peso) VALUES
  (3001, 2001, 4001, 25.5), (3002, 2001, 4002, 1234.5678), (3003, 2002, 4003, 12345), (3004, 2003, 4004, 9.9995),
  (3005, 2004, 4005, 10), (3006, 2005, 4006, 10), (3007, 2006, 4007, 10), (3008, 2007, 4008, 18.2),
  (3009, 2008, 4009, 20);

-- Boxes.
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, data_producao, data_abate,
                                    codigo_sif, id_pallet_expedicao, id_tabela_pcp, id_item_recepcao_produto) VALUES
  (4001, 1, '0000000000000000001', '2026-12-03 10:15:00', '2026-11-30', '1234', 9001, 120, NULL),
  (4002, 1, 'CX4002', '2026-12-03 10:16:30', NULL, '1234', 9001, 120, NULL),
  (4003, 1, 'CX4003', '2026-12-04 07:00:00', '2026-11-30', '1234', 9002, 121, NULL),
  (4004, 2, 'CX4004', '2026-12-04 08:00:00', NULL, '4321', NULL, 120, 5002),
  (4005, 1, 'CX4005', '2026-12-04 08:00:00', NULL, '1234', NULL, 120, NULL),
  (4006, 1, 'CX4006', '2026-12-04 08:00:00', NULL, '1234', NULL, 120, NULL),
  (4007, 4, 'CX4007', '2026-12-04 08:00:00', NULL, '1234', NULL, 120, NULL),
  (4008, 1, 'CX4008', '2026-12-05 09:00:00', NULL, '1234', 9003, 130, NULL),
  (4009, 1, 'CX4009', NULL, '2026-11-30', '1234', 9004, 120, NULL);

-- Batches, their families and production orders.
INSERT INTO ordax_pcp.familia (id_familia, descricao) VALUES (1, 'Dianteiro'), (2, 'Recortes');
INSERT INTO ordax_pcp.tabela_pcp (id_tabela_pcp, id_familia) VALUES (120, 1), (121, 2), (122, 1), (130, 1);
INSERT INTO ordax_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data_abate, sif) VALUES
  (220, 120, '2026-11-29', '1234'), (221, 121, NULL, '1234'), (222, 122, NULL, '1234'), (230, 130, '2026-11-20', '5678');

-- Raw lots: two quarters of registration 520 (batch 120), the lower cuts of batch 122 deboned again
-- into batch 121 and the quarter of batch 122, and the quarter received from unit 2 (batch 130).
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, id_tabela_pcp, codigo_sif, id_item_recepcao_produto)
VALUES (420, 3, NULL, '1234', NULL), (421, 3, NULL, '1234', NULL), (422, 3, 122, '2222', NULL),
       (423, 3, NULL, '1234', NULL), (430, 3, NULL, '5678', 5001);
INSERT INTO ordax_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda) VALUES
  (620, 420, 520, 1), (621, 421, 520, 2), (622, 423, 520, 1), (630, 430, 50001, 2);
INSERT INTO ordax_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, id_ordem_producao, id_registro_abate,
                                       data_movimento) VALUES
  (320, 420, 220, 520, '2026-12-01 08:00:00'), (321, 421, 220, 520, '2026-12-01 08:05:00'),
  (322, 422, 221, NULL, '2026-12-02 11:00:00'), (323, 423, 222, 520, '2026-12-02 09:30:00'),
  (330, 430, 230, 50001, '2026-12-04 06:45:00');
INSERT INTO ordax_ven.item_recepcao_produto (id_item_recepcao_produto, data_abate, sif) VALUES
  (5001, '2026-11-19', '9999'), (5002, '2026-11-25', '7777');
INSERT INTO ordax_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, id_item_recepcao_produto,
                                                  codigo_empresa_origem) VALUES (6001, 5001, 2);
INSERT INTO ordax.unidade (codigo_empresa, descricao, dblink) VALUES (2, 'Unidade Sul', NULL);

-- This plant's slaughter: registration 520 of lot 720, bought by order 920 from property 1020.
INSERT INTO ordax_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Mediana');
INSERT INTO ordax_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) VALUES (720, '2026-11-30', 3, 920);
INSERT INTO ordax_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, sequencia_abate, sexo,
                                      numero_dentes) VALUES (520, 1, 720, 15, 'M', 4);
INSERT INTO ordax_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, id_qualidade_carcaca, peso1, peso2)
VALUES (820, 520, 1, 130.5, 128.25);
INSERT INTO ordax_ven.entidade (id_entidade, descricao, nome, cpf_cnpj) VALUES
  (1120, 'Joao', 'Joao da Silva', '012.345.678-90'), (1121, 'Maria', 'Maria Souza', '987.654.321-00');
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, latitude, longitude) VALUES
  (1220, 'Sao Paulo', 'SP', -23.5505, -46.63330000);
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('01001-000', 1220);
INSERT INTO ordax_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cnpj_propriedade, nirf,
                                         numero_car, cep) VALUES
  (1020, 'Fazenda Boa Vista', 1120, NULL, '12345', 'SP-3550308-ABC', '01001-000');
INSERT INTO ordax_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)
VALUES (920, 1020, 1121);
INSERT INTO ordax_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (1320, 920), (1321, 920);
INSERT INTO ordax_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor)
VALUES (1420, 1320, 5551), (1421, 1321, 5560);
INSERT INTO ordax_pec.gta (id_gta, id_recebimento_gado, numero_gta) VALUES (1520, 1320, 889), (1521, 1321, 870);
INSERT INTO ordax_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'BOVINOS'), (2, 'BUBALINOS');
INSERT INTO ordax_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) VALUES (1, 'Bovino', 1), (2, 'Bufalo', 2);
INSERT INTO ordax_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado) VALUES
  (1620, 1320, 1);
