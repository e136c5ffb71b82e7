-- The order package's validation and the store orders of a retail-network order.

-- Why the host's validation refuses an order, one text per order. The host decides this from the
-- order's data; the stand-in answers the text kept here (no row: the order may be closed).
CREATE TABLE IF NOT EXISTS ordax_ven.recusa_validacao_pedido (
  sequencial_pedido numeric(10) PRIMARY KEY,
  motivo varchar(4000) NOT NULL
);

-- Empty (NULL) when the order may be closed, else the reason it may not.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__validar_pedido(p_sequencial_pedido numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT motivo FROM ordax_ven.recusa_validacao_pedido WHERE sequencial_pedido = p_sequencial_pedido
$$;

-- Called by every close. A closed, approved retail-network order without store orders yet gets
-- one store order per store of its distribution (a copy of the order for the store's client,
-- pointing back through SEQUENCIAL_PEDIDO_ORIGEM, with the store's quantity of each line), and is
-- then cancelled. Any other order is left as it is: a network order awaiting approval has its
-- store orders generated when it is approved. Runs with the caller's rights and transaction.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__gera_pedido_distribuicao_rede(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_pedido ordax_ven.pedido%ROWTYPE;
  v_filho ordax_ven.pedido%ROWTYPE;
  v_item ordax_ven.item_pedido%ROWTYPE;
  v_linha record;
  v_loja numeric;
  v_chave numeric;
  i integer;
BEGIN
  SELECT * INTO v_pedido FROM ordax_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND OR coalesce(v_pedido.distribuicao_rede, 0) <> 1 OR coalesce(v_pedido.fechado, 0) <> 1
     OR v_pedido.situacao IS DISTINCT FROM 'A' OR v_pedido.sequencial_pedido_origem IS NOT NULL THEN
    RETURN;
  END IF;
  IF EXISTS (SELECT 1 FROM ordax_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido) THEN
    RETURN;
  END IF;
  FOR v_loja IN
    SELECT DISTINCT s.cliente FROM ordax_ven.pedido_distribuicao_rede d
      CROSS JOIN LATERAL (SELECT (to_jsonb(d) ->> ('codigo_cliente_' || n))::numeric AS cliente,
                                 (to_jsonb(d) ->> ('quantidade_' || n))::numeric AS quantidade
                            FROM generate_series(1, 50) n) s
     WHERE d.sequencial_pedido = p_sequencial_pedido AND s.cliente IS NOT NULL AND s.quantidade > 0
     ORDER BY 1
  LOOP
    v_chave := nextval('ordax_ven.sq_pedido');
    v_filho := v_pedido;
    v_filho.sequencial_pedido := v_chave;
    v_filho.numero_pedido := CAST(v_chave AS varchar);
    v_filho.codigo_cliente := v_loja;
    v_filho.sequencial_pedido_origem := p_sequencial_pedido;
    v_filho.distribuicao_rede := 0;
    INSERT INTO ordax_ven.pedido SELECT (v_filho).*;
    FOR v_linha IN
      SELECT d.sequencial_item_pedido, s.quantidade FROM ordax_ven.pedido_distribuicao_rede d
        CROSS JOIN LATERAL (SELECT (to_jsonb(d) ->> ('codigo_cliente_' || n))::numeric AS cliente,
                                   (to_jsonb(d) ->> ('quantidade_' || n))::numeric AS quantidade
                              FROM generate_series(1, 50) n) s
       WHERE d.sequencial_pedido = p_sequencial_pedido AND s.cliente = v_loja AND s.quantidade > 0
       ORDER BY d.sequencial_item_pedido
    LOOP
      SELECT * INTO v_item FROM ordax_ven.item_pedido WHERE sequencial_item_pedido = v_linha.sequencial_item_pedido;
      CONTINUE WHEN NOT FOUND;
      v_item.sequencial_item_pedido := nextval('ordax_ven.sq_item_pedido');
      v_item.sequencial_pedido := v_chave;
      v_item.quantidade := v_linha.quantidade;
      INSERT INTO ordax_ven.item_pedido SELECT (v_item).*;
    END LOOP;
  END LOOP;
  UPDATE ordax_ven.pedido SET situacao = 'C', data_cancelamento = ordax.sysdate()
   WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

-- Called by the reopen of an order that generated store orders: the store orders and their lines
-- go. Runs with the caller's rights and transaction.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__desfaz_pedido_distrib_rede(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  DELETE FROM ordax_ven.item_pedido
   WHERE sequencial_pedido IN (SELECT sequencial_pedido FROM ordax_ven.pedido
                                WHERE sequencial_pedido_origem = p_sequencial_pedido);
  DELETE FROM ordax_ven.pedido WHERE sequencial_pedido_origem = p_sequencial_pedido;
END $$;
