-- The release sheet: three default products (two without a release, offered at the table's
-- minimum), a release of the butcher's over a span of this month, the mix table priced by quantity
-- open to typed quantities, and a release for the store network whose head office is REDE BOM
-- PRECO (network releases keep no quantity).
INSERT INTO ordax_ven.liberacao_preco_produto (id_liberacao_preco_produto, sequencial_produto) VALUES
  (1, 1001), (2, 1002), (3, 1003)
ON CONFLICT DO NOTHING;
SELECT setval('ordax_ven.sq_liberacao_preco_produto', 10);
UPDATE ordax_ven.parametros SET liberar_preco_acordo_qtde_neg = 1 WHERE codigo_empresa = 1;

INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto, preco_anterior, preco_liberado,
    data_vencimento, data_vencimento_final, comissao, altera_comissao, venda_liberada, liberado_preco_fora_alcada,
    peso_minimo_liberacao, rede, usuario) VALUES
  (3311, 1, 3001, 3101, 1, NULL, 1002, 13.9, 13.4, CAST(ordax.sysdate() AS date) - 7,
   CAST(ordax.sysdate() AS date) + 23, 1, 1, 1, 0, 0, 0, 'ORDAX_CLERK'),
  (3312, 1, 3002, 3101, 1, NULL, 1001, 45.9, 44.5, CAST(ordax.sysdate() AS date),
   CAST(ordax.sysdate() AS date) + 30, 0, 0, 0, 0, NULL, 1, 'ORDAX_SUPERVISOR')
ON CONFLICT DO NOTHING;
SELECT setval('ordax_ven.sq_liberacao_preco',
              CAST(greatest(3400, (SELECT max(id_liberacao_preco) FROM ordax_ven.liberacao_preco)) AS bigint));
