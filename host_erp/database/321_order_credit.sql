-- The client's credit as the order editor shows and checks it: the client's limits and blocks, the
-- network's headquarters, the replicated credit history and its refresh, the credit-analysis types
-- with their logos, the payment conditions' instalment terms and the due dates they give.

-- Credit columns of the client. LIMITE_CREDITO is the host's credit limit (read through
-- PKG_CLIENTE.LIMITE_CREDITO); LIMITE_PEDIDO the limit per order or per day (-1: none, 0: the
-- headquarters' limit); BLOQUEIO_LIMITE 1 blocks orders over the available credit;
-- FORMA_ANALISE_CREDITO 2 means an outside credit analysis of the type ID_TIPO_ANALISE_CREDITO;
-- IGNORAR_LIMITE_CREDITO_MATRIZ 1 shows the store's own credit instead of its network's.
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20),
  ADD COLUMN IF NOT EXISTS limite_credito numeric(15, 2),
  ADD COLUMN IF NOT EXISTS limite_pedido numeric(15, 2),
  ADD COLUMN IF NOT EXISTS bloqueio_limite numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS forma_analise_credito numeric(1) DEFAULT 1,
  ADD COLUMN IF NOT EXISTS id_tipo_analise_credito numeric(10),
  ADD COLUMN IF NOT EXISTS ignorar_limite_credito_matriz numeric(1);
-- A network's stores are found by their headquarters' tax number, the headquarters by its own.
CREATE INDEX IF NOT EXISTS cliente_cgc_matriz ON ordax_fin.cliente (cgc_matriz);
CREATE INDEX IF NOT EXISTS cliente_cgc ON ordax_fin.cliente (cgc);
-- A client's orders of one day (the daily limit).
CREATE INDEX IF NOT EXISTS pedido_cliente_emissao ON ordax_ven.pedido (codigo_cliente, data_emissao);

-- Outside credit-analysis providers and their logos.
CREATE TABLE IF NOT EXISTS ordax_fin.tipo_analise_credito (
  id_tipo_analise_credito numeric(10) PRIMARY KEY,
  descricao varchar(60),
  supplier_logotipo bytea
);

-- The client's credit as replicated from the headquarters' database: one row per refresh; the
-- current one is the latest DATA_ATUALIZACAO, and of those the highest id.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_historico_limite_credito;
CREATE TABLE IF NOT EXISTS ordax_ven.historico_limite_credito_rpl (
  id_historico_limite_credito numeric(15) PRIMARY KEY,
  codigo_cliente numeric(10) NOT NULL,
  data_atualizacao timestamp(0),
  valor_credito_total numeric(15, 2),
  valor_debito_financeiro numeric(15, 2),
  valor_debito_pedidos_pendentes numeric(15, 2),
  valor_debito_total numeric(15, 2),
  valor_disponivel numeric(15, 2),
  observacao_atualizacao varchar(200),
  situacao_atualizacao numeric(1)
);
CREATE INDEX IF NOT EXISTS historico_limite_credito_rpl_cliente
  ON ordax_ven.historico_limite_credito_rpl (codigo_cliente, data_atualizacao, id_historico_limite_credito);

-- The instalments of a payment condition, each due DIAS days after the delivery (the order
-- header's lookups read the same table).
CREATE TABLE IF NOT EXISTS ordax_ven.parcela_condicao (
  sequencial_condicao_pagamento numeric(10) NOT NULL,
  numero_parcela numeric(3) NOT NULL,
  dias numeric(5),
  PRIMARY KEY (sequencial_condicao_pagamento, numero_parcela)
);

-- The due dates of the titles an order would get: one per instalment of the payment condition,
-- counted from the delivery date (today when none), "dd/mm/yyyy" each, separated by " - ".
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__vencimento_titulos(
    p_data_entrega date, p_sequencial_condicao_pagamento numeric, p_codigo_empresa numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT string_agg(to_char(coalesce(p_data_entrega, CAST(ordax.sysdate() AS date)) + CAST(coalesce(pz.dias, 0) AS integer),
                            'DD/MM/YYYY'), ' - ' ORDER BY pz.numero_parcela)
    FROM ordax_ven.parcela_condicao pz
   WHERE pz.sequencial_condicao_pagamento = p_sequencial_condicao_pagamento
$$;

-- How the history refresh answers in tests: a row for a client makes the refresh raise an error
-- ('ERRO') or answer 0 without writing ('0'). Empty outside tests.
CREATE TABLE IF NOT EXISTS ordax_ven.teste_atualiza_hist_credito (
  codigo_cliente numeric(10) PRIMARY KEY,
  resultado varchar(10) NOT NULL
);

-- Brings the client's replicated credit history up to date: writes a row with the client's credit
-- figures as they stand now and answers 1 (P_ATUALIZOU). Runs with the caller's rights and in the
-- caller's transaction.
CREATE OR REPLACE FUNCTION ordax_ven.atualiza_hist_credito_cliente(p_codigo_cliente numeric, p_empresa_local numeric)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_teste varchar(10);
  v_credito numeric := ordax_fin.pkg_cliente__limite_credito(p_codigo_cliente);
  v_debito numeric := ordax_fin.pkg_cliente__valor_debito(p_codigo_cliente);
  v_pendentes numeric := ordax_fin.pkg_cliente__pedidos_pendentes(p_codigo_cliente, 0, 0);
  v_agora timestamp(0) := ordax.sysdate();
BEGIN
  SELECT t.resultado INTO v_teste FROM ordax_ven.teste_atualiza_hist_credito t
   WHERE t.codigo_cliente = p_codigo_cliente;
  IF v_teste = 'ERRO' THEN
    RAISE EXCEPTION 'Falha ao atualizar o histórico de crédito do cliente %', p_codigo_cliente;
  ELSIF v_teste = '0' THEN
    RETURN 0;
  END IF;
  INSERT INTO ordax_ven.historico_limite_credito_rpl
    (id_historico_limite_credito, codigo_cliente, data_atualizacao, valor_credito_total,
     valor_debito_financeiro, valor_debito_pedidos_pendentes, valor_debito_total, valor_disponivel,
     observacao_atualizacao, situacao_atualizacao)
  VALUES (nextval('ordax_ven.sq_historico_limite_credito'), p_codigo_cliente, v_agora, v_credito,
          v_debito, v_pendentes, v_debito + v_pendentes, v_credito - v_debito - v_pendentes,
          'Atualizado em ' || to_char(v_agora, 'DD/MM/YYYY HH24:MI:SS'), 1);
  RETURN 1;
END $$;
