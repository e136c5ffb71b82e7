-- What an order line's save reads: the meat and service materials with their conversion units,
-- the product line the demo agents sell, a commission type composed over the table price, a
-- grouped platform order, and the export reference of a demo order's line.

INSERT INTO ordax_mat.material (codigo_material, descricao, tipo_material) VALUES
  (3251, 'CARNE BOVINA', 'P'), (3252, 'EMBUTIDOS', 'P'), (3253, 'FRETE', 'S')
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.produto SET codigo_material = 3251 WHERE sequencial_produto IN (1001, 1003) AND codigo_material IS NULL;
UPDATE ordax_ven.produto SET codigo_material = 3252 WHERE sequencial_produto = 1002 AND codigo_material IS NULL;
INSERT INTO ordax_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('CX', 'CAIXA'), ('PC', 'PECA')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator) VALUES
  (3251, 'CX', 20), (3252, 'PC', 1)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.linha_representante (sequencial_linha, codigo_representante) VALUES (1, 3101), (1, 3102)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) VALUES
  (1, 'SOBRE A VENDA', 'V'), (2, 'SOBRE A TABELA', 'O')
ON CONFLICT DO NOTHING;
UPDATE ordax_fin.representante SET id_tipo_comissao = 1 WHERE codigo_representante = 3101 AND id_tipo_comissao IS NULL;
UPDATE ordax_fin.representante SET id_tipo_comissao = 2 WHERE codigo_representante = 3102 AND id_tipo_comissao IS NULL;

-- The units-sold order was grouped by the platform's grouping.
INSERT INTO ordax_ven.distribuicao_pedido (id_distribuicao_pedido, sequencial_pedido) VALUES (3251, 32202)
ON CONFLICT DO NOTHING;

-- The mix order's weight line is exported indirectly.
INSERT INTO ordax_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, sequencial_nota_entrada,
                                              codigo_material, quantidade_exportada, numero_re) VALUES
  (3251, 322012, NULL, 3251, 185, '2612180001')
ON CONFLICT DO NOTHING;
