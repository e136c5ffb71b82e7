-- Product cuts: client 3001's orders 21001 and 21004 have cuts pending (one with stock enough, one
-- with part of it) and one discarded; company 1 cuts automatically, so the editor shows the cut
-- buttons.
UPDATE ordax_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1;
UPDATE ordax_ven.produto SET codigo_material = sequencial_produto WHERE sequencial_produto IN (1001, 1002, 1003);
INSERT INTO ordax_mat.saldo_disponivel_estoque (codigo_empresa, codigo_material, data, qtde_disponivel_producao,
                                                peso_disponivel_producao) VALUES
  (1, 1001, current_date, 40, 740), (1, 1002, current_date, 3, 15), (1, 1003, current_date, 12, 310)
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.item_pedido
   SET quantidade_original = 10, quantidade_corte = 2, quantidade_resgatada = 0, peso_medio_estoque = 18.5,
       data_corte = ordax.sysdate() - interval '2 hours', usuario_corte = 'ORDAX_CLERK',
       justificativa_corte = 'Falta de estoque na camara 2', modo_embarque = 'B'
 WHERE sequencial_item_pedido = 210011;
UPDATE ordax_ven.item_pedido
   SET quantidade_original = 24, quantidade_corte = 4, quantidade_resgatada = 0, peso_medio_estoque = 5,
       data_corte = ordax.sysdate() - interval '1 hour', usuario_corte = 'ORDAX_CLERK',
       justificativa_corte = 'Producao atrasada', modo_embarque = 'B'
 WHERE sequencial_item_pedido = 210042;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    expedido, quantidade, quantidade_original, quantidade_corte, quantidade_resgatada, peso_medio_estoque,
    valor_unitario, valor_unitario_tabela, data_corte, usuario_corte, justificativa_corte, data_descarte,
    usuario_descarte)
VALUES
  (210043, 21004, 1003, 'P', 0, 80, 100, 20, 0, 1, 11.2, 11.2, ordax.sysdate() - interval '1 day', 'ORDAX_CLERK',
   'Carcacas fora do padrao', ordax.sysdate() - interval '20 hours', 'ORDAX_SUPERVISOR')
ON CONFLICT DO NOTHING;
