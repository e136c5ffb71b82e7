INSERT INTO ordax_mat.produto (codigo_produto, descricao_faturamento, codigo_unidade_medida, codigo_unidade_peso, peso_liquido) VALUES
  (1001, 'PICANHA BOVINA RESFRIADA', 'CX', 'KG', 18.5),
  (1002, 'LINGUICA TOSCANA 5KG', 'UN', NULL, 5),
  (1003, 'CARCACA SUINA', 'KG', NULL, 0)
ON CONFLICT (codigo_produto) DO NOTHING;
UPDATE ordax_ven.item_pedido SET codigo_produto = 1001, codigo_unidade = 'UN', expedido = 1, quantidade = 10,
       quantidade_peso = 182.4, quantidade_faturar = 10, preco_unitario = 39.9 WHERE sequencial_item_pedido = 200011;
UPDATE ordax_ven.item_pedido SET codigo_produto = 1002, codigo_unidade = 'UN', expedido = 0, quantidade = 20,
       quantidade_faturar = 18, preco_unitario = 12.5, desconto = 4 WHERE sequencial_item_pedido = 200021;
UPDATE ordax_ven.item_pedido SET codigo_produto = 1003, codigo_unidade = 'KG', expedido = 1, quantidade = 300,
       quantidade_peso = 296.8, quantidade_faturar = 296.8, preco_unitario = 11.2 WHERE sequencial_item_pedido = 200031;
UPDATE ordax_ven.pedido SET observacao = 'Pedido de amostra sem itens cadastrados' WHERE sequencial_pedido = 20005;
