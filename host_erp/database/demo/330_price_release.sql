-- Price releases: who may release how much (the clerk by percentage, the supervisor by value per
-- unit, the host's user outside any range by his staff flag), a table priced per item and condition
-- ("CO") beside the retail table by unit ("UN") and the wholesale tables by condition ("CA", the mix
-- table priced by quantity), and releases general and made from an order line.

INSERT INTO ordax_ven.faixa_liberacao_preco (id_faixa_liberacao_preco, descricao, percentual_minimo, percentual_maximo,
                                            tipo_faixa) VALUES
  (3301, 'ATE 5%', 0, 5, 'P'), (3302, 'DE 5% A 10%', 5.01, 10, 'P'), (3303, 'ATE R$ 2,00', 0, 2, 'V')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.faixa_liberacao_preco_user VALUES (3301, 'ORDAX_CLERK'), (3302, 'ORDAX_CLERK'),
  (3303, 'ORDAX_SUPERVISOR')
ON CONFLICT DO NOTHING;
UPDATE ordax_rh.funcionario SET permite_liberar_preco_venda = 1
 WHERE username IN ('ORDAX_HOST', 'ORDAX_CLERK', 'ORDAX_SUPERVISOR');
UPDATE ordax_rh.funcionario SET permite_prec_fora_fx_liberacao = 1 WHERE username = 'ORDAX_HOST';

-- The wholesale table by item and condition: the mix products at 28 days and cash.
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, tipo_qtde_negociada,
                                    variacao_unidade_vendida, codigo_empresa) VALUES
  (33, 33, 'TABELA ATACADO POR CONDICAO', 'CO', NULL, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto,
    sequencial_condicao_pagamento, quantidade_inicial, preco_tabela, preco_minimo, preco_maximo, preco_custo) VALUES
  (33001, 33, 1001, 1, 0, 42.9, 40, 46, 30.5), (33002, 33, 1001, 2, 0, 41.9, 39, 45, 30.5),
  (33003, 33, 1002, 1, 0, 13.2, 12.5, 14.5, 8.9)
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.item_preco SET preco_custo = 28.4 WHERE sequencial_tabela_preco IN (1, 2) AND sequencial_produto = 1001
   AND coalesce(preco_custo, 0) = 0;
INSERT INTO ordax_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES
  (3101, 1), (3101, 2), (3101, 33)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento, acrescimo,
    precisao, limite_desconto) VALUES (33, 1, 0, 2, 0)
ON CONFLICT DO NOTHING;

-- A general release of the retail table and one made from the first line of the mix order.
INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado,
    data_vencimento, comissao, altera_comissao, preco_custo_anterior, preco_custo_liberado, altera_preco_custo,
    venda_liberada, liberado_preco_fora_alcada, peso_minimo_liberacao, rede, sequencial_item_pedido, usuario) VALUES
  (3301, 1, 3001, 3101, 1, NULL, 1001, 41.5, 40.2, CAST(ordax.sysdate() AS date), 0, 0, 28.4, 0, 0, 0, 0, 0, 0,
   NULL, 'ORDAX_CLERK'),
  (3302, 1, 3001, 3101, 33, 1, 1002, 13.2, 12.4, CAST(ordax.sysdate() AS date), 1.5, 1, 8.9, 0, 0, 1, 1, 0, 0,
   (SELECT min(sequencial_item_pedido) FROM ordax_ven.item_pedido WHERE sequencial_pedido = 32201), 'ORDAX_HOST')
ON CONFLICT DO NOTHING;
SELECT setval('ordax_ven.sq_liberacao_preco',
              CAST(greatest(3400, (SELECT max(id_liberacao_preco) FROM ordax_ven.liberacao_preco)) AS bigint));
