-- Stand-ins of the host ERP's order-line package.

-- The rate of a currency index (empty when the index has none).
CREATE FUNCTION ordax_ven.pkg_item_pedido__cotacao_indice(p_codigo_indice numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT i.cotacao FROM ordax_fin.indice i WHERE i.codigo_indice = p_codigo_indice
$$;

-- The value of one line in the order's currency, rounded to p_casas decimals. A line of a product
-- weighed in kilograms (its weight unit, else its unit) sold by the unit is worth its weight; its
-- unit weight is the line's stock average, else the product's net weight, else 0. A dispatched
-- line counts what the dispatch recorded (weight, units) when it recorded anything. With the
-- company in country 5860 the prices of a table with a currency index are in that index and are
-- converted at its rate. One expression in SQL, so that the planner writes it into the statements
-- that sum it over many lines (a day's orders of a whole network) instead of calling a routine for
-- every line.
CREATE FUNCTION ordax_ven.pkg_item_pedido__calcular_valor_total(
    p_expedido numeric, p_tipo_unidade_medida text, p_quantidade_peso numeric, p_valor_unitario numeric,
    p_quantidade_expedido numeric, p_quantidade numeric, p_peso_medio_estoque numeric,
    p_codigo_unidade_peso text, p_codigo_unidade_medida text, p_peso_liquido numeric,
    p_codigo_pais numeric, p_codigo_indice numeric, p_moeda_estrangeira numeric, p_casas numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(
           CASE
             WHEN p_expedido = 1 AND p_tipo_unidade_medida = 'U'
                  AND coalesce(p_codigo_unidade_peso, p_codigo_unidade_medida) = 'KG'
               THEN coalesce(nullif(p_quantidade_peso, 0),
                             p_quantidade * coalesce(p_peso_medio_estoque, p_peso_liquido, 0)) * p_valor_unitario
             WHEN p_expedido = 1 AND p_tipo_unidade_medida = 'U'
               THEN coalesce(nullif(p_quantidade_expedido, 0), p_quantidade) * p_valor_unitario
             WHEN p_expedido = 1
               THEN coalesce(nullif(p_quantidade_peso, 0), p_quantidade) * p_valor_unitario
             WHEN p_tipo_unidade_medida = 'U' AND coalesce(p_codigo_unidade_peso, p_codigo_unidade_medida) = 'KG'
               THEN p_quantidade * coalesce(p_peso_medio_estoque, p_peso_liquido, 0) * p_valor_unitario
             WHEN p_tipo_unidade_medida = 'U'
               THEN p_quantidade * p_valor_unitario
             ELSE coalesce(p_quantidade, 0) * p_valor_unitario
           END
           * CASE WHEN p_codigo_pais = 5860 AND p_codigo_indice IS NOT NULL
                  THEN coalesce(ordax_ven.pkg_item_pedido__cotacao_indice(p_codigo_indice), 1)
                  ELSE 1 END,
           0), coalesce(p_casas, 2)::integer)
$$;

-- The value of an order's lines, each by the line rule above less the line's own discount; lines
-- labelled 'CANCELADO' count nothing. With p_faturar the quantity to invoice stands in for the
-- quantity ordered. The currency follows the order's price table, as the order list shows it. Not
-- rounded: the order totals built on it round once.
CREATE FUNCTION ordax_ven.valor_itens_pedido(p_pedido numeric, p_faturar boolean)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT COALESCE(sum(ordax_ven.pkg_item_pedido__calcular_valor_total(
             i.expedido, i.tipo_unidade_medida, i.quantidade_peso, COALESCE(i.valor_unitario, 0),
             i.quantidade_expedido, CASE WHEN p_faturar THEN i.quantidade_faturar ELSE i.quantidade END,
             i.peso_medio_estoque, pr.codigo_unidade_peso, pr.codigo_unidade_medida, pr.peso_liquido,
             cfg.codigo_pais_empresa, tp.codigo_indice, cfg.moeda_estrangeira1, 2)
           * (1 - COALESCE(i.desconto, 0) / 100)), 0)
    FROM ordax_ven.item_pedido i
    JOIN ordax_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
    LEFT JOIN ordax_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
    LEFT JOIN ordax_ven.tabela_preco tp ON tp.sequencial_tabela_preco = p.sequencial_tabela_preco
    LEFT JOIN LATERAL (SELECT c.codigo_pais_empresa, c.moeda_estrangeira1 FROM ordax.config_ordax c LIMIT 1) cfg
      ON true
   WHERE i.sequencial_pedido = p_pedido AND COALESCE(i.rotulo, ' ') <> 'CANCELADO'
$$;

-- How many lines of the order are priced below their table price (waiting for a price release).
CREATE FUNCTION ordax_ven.pkg_item_pedido__aguardando_liberacao_preco(
    p_pedido numeric, p_tabela_preco numeric, p_empresa numeric, p_cliente numeric,
    p_condicao_pagamento numeric, p_data_emissao timestamp, p_regiao numeric, p_representante numeric,
    p_especie_cobranca numeric, p_secao numeric, p_quantidade_prevista numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric FROM ordax_ven.item_pedido ip
   WHERE ip.sequencial_pedido = p_pedido AND ip.valor_unitario < ip.valor_unitario_tabela
$$;
