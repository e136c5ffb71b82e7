-- Line stock: the stock of product 1002 (sausage, in units) for sale in warehouse 3281 over the
-- coming days and in company 1's quotas, and its boxes in the cold stores: free pallets, a reserved
-- one, boxes too young to leave, a pallet in the separation store and one held by an open
-- separation occurrence. ORDAX_HOST may switch a line's sales-order validation off.
UPDATE ordax_ven.produto SET principal = 1, tempo_incubacao = 24 WHERE sequencial_produto IN (1001, 1002);
UPDATE ordax_rh.funcionario SET permite_desativar_validacao = 1 WHERE username = 'ORDAX_HOST';
INSERT INTO ordax_mat.saldo_disponivel_estoque (codigo_empresa, codigo_material, data, qtde_disponivel_producao,
                                                peso_disponivel_producao)
SELECT 1, 1002, current_date + d, 60 - d * 4, (60 - d * 4) * 5 FROM generate_series(1, 10) d
ON CONFLICT DO NOTHING;
INSERT INTO ordax_mat.saldo_comercial_disponivel (codigo_almoxarifado, codigo_material, data, quantidade_disponivel,
                                                  peso_disponivel)
SELECT 3281, 1002, current_date + d, 50 - d * 3, (50 - d * 3) * 5 FROM generate_series(0, 10) d
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.cota_venda_produto (id_cota_venda_produto, codigo_empresa, sequencial_produto, data_inicial,
                                          data_final, quantidade, quantidade_utilizada)
VALUES (3331, 1, 1002, current_date - 30, current_date + 60, 400, 120)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_mat.camara (id_camara, descricao, nao_disponivel_venda) VALUES
  (3331, 'CAMARA 01 - RESFRIADOS', 0), (3332, 'CAMARA 02 - BLOQUEADA', 1), (3333, 'CAMARA SEPARACAO', 0)
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.parametros SET id_camara_separacao = 3333 WHERE codigo_empresa = 1;
INSERT INTO ordax_mat.endereco_almoxarifado (id_endereco_almoxarifado, descricao, id_camara, codigo_almoxarifado) VALUES
  (33311, 'RUA A - NIVEL 1', 3331, 3281), (33312, 'RUA B - NIVEL 2', 3331, 3281), (33321, 'RUA Z', 3332, 3281),
  (33331, 'DOCA SEPARACAO', 3333, 3281)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_pcp.pallet (id_pallet, situacao, id_endereco_almoxarifado) VALUES
  (33301, 'C', 33311), (33302, 'I', 33312), (33303, 'C', 33311), (33304, 'C', 33331), (33305, 'C', 33312),
  (33306, 'C', 33321)
ON CONFLICT DO NOTHING;
-- Ten boxes per pallet; pallet 33303's are too young (labelled an hour ago).
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, id_pallet, data_producao,
                                    data_validade, data_etiqueta, quantidade)
SELECT p * 100 + n, 1002, to_char(p * 100 + n, 'FM0000000'), p, current_date - (33310 - p), current_date + 50 - (33310 - p),
       CASE WHEN p = 33303 THEN now() - interval '1 hour' END, 5
  FROM generate_series(33301, 33306) p, generate_series(1, 10) n
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.lote_separacao_ocorrencia (id_lote_separacao_ocorrencia, id_pallet, descricao, data_ocorrencia)
VALUES (3331, 33305, 'PALLET AVARIADO NA SEPARACAO', now() - interval '3 hours')
ON CONFLICT DO NOTHING;
-- Pallet 33302 is reserved for a line of an open order, when the demo has one of product 1002.
INSERT INTO ordax_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, data_reserva, usuario_reserva,
                                           quantidade_reservada)
SELECT i.sequencial_item_pedido, 33302, now(), 'ORDAX_CLERK', 10
  FROM ordax_ven.item_pedido i JOIN ordax_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
 WHERE i.sequencial_produto = 1002 AND p.fechado = 0
 ORDER BY i.sequencial_item_pedido LIMIT 1
ON CONFLICT DO NOTHING;
