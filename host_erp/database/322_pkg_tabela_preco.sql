-- Stand-in of the host ERP's price-table package: the price pipeline, every price a line may carry
-- in one row.
--
-- The prices of the product on the table come from its price item of the highest quantity tier
-- the quantity reaches (the expected quantity of a mix order, else the line's count), for the
-- payment condition or for any condition; the table's minimum is that of its first tier. A price
-- release of the client, agent, table and product valid on the day and for the quantity gives the
-- released price, and its force-sale flag (null counting as set) releases a sale the table does
-- not hold. The commercial agreement of the order (company, client, agent, species, condition,
-- section; an empty key matching any) gives the table price less its instruction discount. A FIFO
-- campaign of the line valid on the day gives its price of the product. The table's base table
-- gives its item's table price; the base product is empty when the base table has no item of the
-- product.
CREATE FUNCTION ordax_ven.pkg_tabela_preco__ppl_tabela_preco(
    p_seq_tabela_preco numeric, p_seq_produto numeric, p_codigo_empresa numeric, p_codigo_cliente numeric,
    p_seq_condicao_pagamento numeric, p_data timestamp, p_sequencial_linha numeric,
    p_sequencial_regiao_venda numeric, p_codigo_representante numeric, p_seq_especie_cobranca numeric,
    p_id_secao_comercial numeric, p_peso numeric, p_quantidade_prevista numeric,
    p_sequencial_item_pedido numeric, p_id_campanha_fifo numeric)
RETURNS TABLE (venda_liberada numeric, preco_tabela numeric, preco_liberado numeric, preco_acordo numeric,
               preco_maximo numeric, preco_minimo numeric, preco_minimo_tabela numeric, preco_base numeric,
               preco_promocao numeric, preco_fifo numeric, tabela_preco_base numeric,
               numero_tabela_base numeric, sequencial_produto_base numeric, peso_minimo_negociado numeric)
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_quantidade numeric := coalesce(nullif(p_quantidade_prevista, 0), p_peso, 0);
  v_item ordax_ven.item_preco%ROWTYPE;
  v_minimo_tabela numeric;
  v_liberacao ordax_ven.liberacao_preco%ROWTYPE;
  v_desconto numeric;
  v_base numeric;
  v_numero_base numeric;
BEGIN
  SELECT * INTO v_item FROM ordax_ven.item_preco i
   WHERE i.sequencial_tabela_preco = p_seq_tabela_preco AND i.sequencial_produto = p_seq_produto
     AND (i.sequencial_condicao_pagamento IS NULL OR i.sequencial_condicao_pagamento = p_seq_condicao_pagamento)
     AND coalesce(i.quantidade_inicial, 0) <= v_quantidade
   ORDER BY coalesce(i.quantidade_inicial, 0) DESC, i.sequencial_condicao_pagamento NULLS LAST
   LIMIT 1;
  SELECT i.preco_minimo INTO v_minimo_tabela FROM ordax_ven.item_preco i
   WHERE i.sequencial_tabela_preco = p_seq_tabela_preco AND i.sequencial_produto = p_seq_produto
     AND (i.sequencial_condicao_pagamento IS NULL OR i.sequencial_condicao_pagamento = p_seq_condicao_pagamento)
   ORDER BY coalesce(i.quantidade_inicial, 0), i.sequencial_condicao_pagamento NULLS LAST
   LIMIT 1;

  SELECT * INTO v_liberacao FROM ordax_ven.liberacao_preco l
   WHERE l.codigo_cliente = p_codigo_cliente AND l.codigo_representante = p_codigo_representante
     AND l.sequencial_tabela_preco = p_seq_tabela_preco AND l.sequencial_produto = p_seq_produto
     AND (l.codigo_empresa IS NULL OR l.codigo_empresa = p_codigo_empresa)
     AND CAST(p_data AS date) BETWEEN l.data_vencimento AND coalesce(l.data_vencimento_final, l.data_vencimento)
     AND coalesce(l.peso_minimo_liberacao, 0) <= v_quantidade
   ORDER BY l.id_liberacao_preco DESC
   LIMIT 1;

  SELECT c.desconto_instrucao INTO v_desconto FROM ordax_ven.condicao_desconto c
   WHERE (c.codigo_empresa IS NULL OR c.codigo_empresa = p_codigo_empresa)
     AND (c.codigo_cliente IS NULL OR c.codigo_cliente = p_codigo_cliente)
     AND (c.codigo_representante IS NULL OR c.codigo_representante = p_codigo_representante)
     AND (c.sequencial_especie_cobranca IS NULL OR c.sequencial_especie_cobranca = p_seq_especie_cobranca)
     AND (c.sequencial_condicao_pagamento IS NULL OR c.sequencial_condicao_pagamento = p_seq_condicao_pagamento)
     AND (c.id_secao_comercial IS NULL OR c.id_secao_comercial = p_id_secao_comercial)
     AND coalesce(c.desconto_instrucao, 0) > 0
   ORDER BY (c.codigo_cliente IS NULL), (c.codigo_representante IS NULL), c.id_condicao_desconto
   LIMIT 1;

  SELECT t.sequencial_tabela_preco_base, b.numero_tabela INTO v_base, v_numero_base
    FROM ordax_ven.tabela_preco t
    LEFT JOIN ordax_ven.tabela_preco b ON b.sequencial_tabela_preco = t.sequencial_tabela_preco_base
   WHERE t.sequencial_tabela_preco = p_seq_tabela_preco;

  venda_liberada := CASE WHEN (v_item.sequencial_item_preco IS NOT NULL AND coalesce(v_item.bloqueado, 0) = 0)
                           OR (v_liberacao.id_liberacao_preco IS NOT NULL AND coalesce(v_liberacao.venda_liberada, 1) = 1)
                         THEN 1 ELSE 0 END;
  preco_tabela := coalesce(v_item.preco_tabela, 0);
  preco_liberado := coalesce(v_liberacao.preco_liberado, 0);
  preco_acordo := CASE WHEN v_desconto IS NULL OR v_item.preco_tabela IS NULL THEN 0
                       ELSE round(v_item.preco_tabela * (1 - v_desconto / 100), 4) END;
  preco_maximo := coalesce(v_item.preco_maximo, 0);
  preco_minimo := coalesce(v_item.preco_minimo, 0);
  preco_minimo_tabela := coalesce(v_minimo_tabela, 0);
  preco_promocao := coalesce(v_item.preco_promocao, 0);
  preco_fifo := 0;
  IF coalesce(p_id_campanha_fifo, 0) > 0 THEN
    SELECT coalesce(ci.preco_fifo, 0) INTO preco_fifo
      FROM ordax_ven.campanha_fifo c
      JOIN ordax_ven.campanha_fifo_item ci ON ci.id_campanha_fifo = c.id_campanha_fifo
     WHERE c.id_campanha_fifo = p_id_campanha_fifo AND ci.sequencial_produto = p_seq_produto
       AND (c.codigo_empresa IS NULL OR c.codigo_empresa = p_codigo_empresa)
       AND p_data BETWEEN c.data_vigencia_inicial AND c.data_vigencia_final;
    preco_fifo := coalesce(preco_fifo, 0);
  END IF;
  tabela_preco_base := v_base;
  numero_tabela_base := v_numero_base;
  sequencial_produto_base := NULL;
  preco_base := 0;
  IF v_base IS NOT NULL THEN
    -- The product is on the base table when the base table has an item of it (at any tier).
    SELECT i.sequencial_produto INTO sequencial_produto_base FROM ordax_ven.item_preco i
     WHERE i.sequencial_tabela_preco = v_base AND i.sequencial_produto = p_seq_produto
     LIMIT 1;
    SELECT coalesce(i.preco_tabela, 0) INTO preco_base FROM ordax_ven.item_preco i
     WHERE i.sequencial_tabela_preco = v_base AND i.sequencial_produto = p_seq_produto
       AND (i.sequencial_condicao_pagamento IS NULL OR i.sequencial_condicao_pagamento = p_seq_condicao_pagamento)
       AND coalesce(i.quantidade_inicial, 0) <= v_quantidade
     ORDER BY coalesce(i.quantidade_inicial, 0) DESC
     LIMIT 1;
    preco_base := coalesce(preco_base, 0);
  END IF;
  peso_minimo_negociado := coalesce(v_item.peso_minimo_negociado, 0);
  RETURN NEXT;
END $$;
