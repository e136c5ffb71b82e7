-- Stand-in of the host ERP's price-table package: the minimum price of a product on a table. It is
-- the minimum of the product's first quantity tier, an item of the payment condition before one for
-- any condition; 0 when the table has no item of the product. The date, line, region and agent are
-- taken for the host's own rules and change nothing here; the agent may be left out.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_tabela_preco__preco_minimo(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
    p_seq_condicao_pagamento numeric, p_data timestamp, p_sequencial_linha numeric,
    p_sequencial_regiao_venda numeric, p_codigo_representante numeric DEFAULT NULL)
RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT i.preco_minimo FROM ordax_ven.item_preco i
                    WHERE i.sequencial_tabela_preco = p_seq_tabela_preco
                      AND i.sequencial_produto = p_seq_produto
                      AND (i.sequencial_condicao_pagamento IS NULL
                           OR i.sequencial_condicao_pagamento = p_seq_condicao_pagamento)
                    ORDER BY coalesce(i.quantidade_inicial, 0), i.sequencial_condicao_pagamento NULLS LAST,
                             i.sequencial_item_preco
                    LIMIT 1), 0)
$$;
