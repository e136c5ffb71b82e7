-- Card payment link: the outside-API settings with their resources and exchange log, the order's
-- card transaction history, and the charge-species, receivable, payment-condition, order and line
-- columns the link reads and writes. Tables other screens own too are created here only when
-- missing, with their key; their columns are added when missing.

-- One row per outside API: its base address, the Basic credentials that obtain a bearer token,
-- and the current token with its expiry (shared by every user of the API).
CREATE TABLE IF NOT EXISTS ordax_mat.integracao_api (
  id_integracao_api numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_mat.integracao_api
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS url varchar(500),
  ADD COLUMN IF NOT EXISTS usuario varchar(200),
  ADD COLUMN IF NOT EXISTS senha varchar(200),
  ADD COLUMN IF NOT EXISTS token varchar(4000),
  ADD COLUMN IF NOT EXISTS validade_token timestamp(0);

-- One row per named operation of an API; STORED_PROCEDURE holds the operation's path.
CREATE SEQUENCE IF NOT EXISTS ordax_mat.sq_integracao_recurso;
CREATE TABLE IF NOT EXISTS ordax_mat.integracao_recurso (
  id_integracao_recurso numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_mat.integracao_recurso
  ADD COLUMN IF NOT EXISTS id_integracao_api numeric(10),
  ADD COLUMN IF NOT EXISTS nome_recurso varchar(100),
  ADD COLUMN IF NOT EXISTS stored_procedure varchar(500),
  ADD COLUMN IF NOT EXISTS frequencia numeric(10),
  ADD COLUMN IF NOT EXISTS id_job numeric(10),
  ADD COLUMN IF NOT EXISTS ponteiro_integracao timestamp(0),
  ADD COLUMN IF NOT EXISTS ultima_mensagem varchar(4000),
  ADD COLUMN IF NOT EXISTS resolve_automatico numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS integracao_recurso_api ON ordax_mat.integracao_recurso (id_integracao_api);

-- One row per exchange with an outside API.
CREATE SEQUENCE IF NOT EXISTS ordax_mat.sq_integracao_log;
CREATE TABLE IF NOT EXISTS ordax_mat.integracao_log (
  id_integracao_log numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_mat.integracao_log
  ADD COLUMN IF NOT EXISTS id_integracao_recurso numeric(10),
  ADD COLUMN IF NOT EXISTS timestamp_log timestamp(3),
  ADD COLUMN IF NOT EXISTS identificador varchar(60),
  ADD COLUMN IF NOT EXISTS chave varchar(100),
  ADD COLUMN IF NOT EXISTS situacao varchar(100),
  ADD COLUMN IF NOT EXISTS resolve_integracao numeric(1),
  ADD COLUMN IF NOT EXISTS id_resolve_integracao numeric(15),
  ADD COLUMN IF NOT EXISTS json_envio text,
  ADD COLUMN IF NOT EXISTS json_retorno text,
  ADD COLUMN IF NOT EXISTS mensagem_retorno text;
CREATE INDEX IF NOT EXISTS integracao_log_recurso ON ordax_mat.integracao_log (id_integracao_recurso, chave);

-- Charge species: TIPO 'CT' card; TIPO_INTEGRACAO_API 1 means the card acquirer's payment link.
CREATE TABLE IF NOT EXISTS ordax_fin.especie_cobranca (
  id_especie_cobranca numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.especie_cobranca
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS tipo varchar(2),
  ADD COLUMN IF NOT EXISTS tipo_integracao_api numeric(2),
  ADD COLUMN IF NOT EXISTS id_integracao_api numeric(10),
  ADD COLUMN IF NOT EXISTS prec_acresc_pre_autorizado numeric(7, 2),
  ADD COLUMN IF NOT EXISTS id_auto_texto_integracao numeric(10);

CREATE TABLE IF NOT EXISTS ordax_ven.condicao_pagamento (
  sequencial_condicao_pagamento numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.condicao_pagamento
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS numero_parcelas numeric(3) DEFAULT 1;

-- Receivable titles and the orders (or invoices) they belong to.
CREATE TABLE IF NOT EXISTS ordax_fin.titulo_receber (
  id_titulo_receber numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS numero_titulo varchar(20),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10),
  ADD COLUMN IF NOT EXISTS valor numeric(15, 2);
CREATE TABLE IF NOT EXISTS ordax_fin.relacionamento_titulo_receber (
  id_titulo_receber numeric(15) NOT NULL
);
ALTER TABLE ordax_fin.relacionamento_titulo_receber
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(15);
CREATE INDEX IF NOT EXISTS relacionamento_titulo_receber_pedido
  ON ordax_fin.relacionamento_titulo_receber (sequencial_pedido);

-- The order's payment link. SITUACAO 'E' while a link waits, CARTAO_SITUACAO 'P' link created,
-- 'A' authorised or captured, 'R' refused, 'C' cancelled, expired or voided.
-- PERC_PRE_AUTORIZACAO: the increase the card's pre-authorisation carries over the order's value.
ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10),
  ADD COLUMN IF NOT EXISTS data_entrega date,
  ADD COLUMN IF NOT EXISTS data_alteracao timestamp(0),
  ADD COLUMN IF NOT EXISTS id_link varchar(100),
  ADD COLUMN IF NOT EXISTS url_link varchar(500),
  ADD COLUMN IF NOT EXISTS order_number_link varchar(100),
  ADD COLUMN IF NOT EXISTS cartao_situacao varchar(1),
  ADD COLUMN IF NOT EXISTS perc_pre_autorizacao numeric(7, 2);

-- Line columns the link's value, weight and description read. TIPO_UNIDADE_MEDIDA 'U' unit lines;
-- EMBALAGEM 'L' a line weighed at dispatch.
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS quantidade_expedido numeric(15, 3),
  ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric(15, 4),
  ADD COLUMN IF NOT EXISTS valor_unitario numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS embalagem varchar(1);

-- The card transaction history of an order. OPERACAO 'A' pre-authorisation by link, 'C'
-- cancellation, 'P' pre-authorisation reading, 'F' billing reading, 'V' capture; STATUS 1 pending,
-- 2 paid, 3 denied, 4 expired, 5 cancelled, 6 not finished, 7 authorised, 8 chargeback.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_historico_transacao_cartao;
CREATE TABLE IF NOT EXISTS ordax_ven.historico_transacao_cartao (
  id_historico_transacao_cartao numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.historico_transacao_cartao
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS operacao varchar(1),
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_evento timestamp(0),
  ADD COLUMN IF NOT EXISTS vigencia_autorizacao timestamp(0),
  ADD COLUMN IF NOT EXISTS valor numeric(15, 2),
  ADD COLUMN IF NOT EXISTS status numeric(2),
  ADD COLUMN IF NOT EXISTS motivo varchar(10),
  ADD COLUMN IF NOT EXISTS bandeira varchar(60),
  ADD COLUMN IF NOT EXISTS codigo_autorizacao varchar(60),
  ADD COLUMN IF NOT EXISTS link_preautorizacao varchar(500);
CREATE INDEX IF NOT EXISTS historico_transacao_cartao_pedido
  ON ordax_ven.historico_transacao_cartao (sequencial_pedido);

-- The acquirer's answer codes and their meaning, shown beside the history.
CREATE TABLE IF NOT EXISTS ordax_ven.motivo_autorizacao_pagamento (
  codigo_resposta varchar(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.motivo_autorizacao_pagamento
  ADD COLUMN IF NOT EXISTS significado varchar(200);

-- Notifications that an order's payment link was created or changed, for the host to send on.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_notificacao_link_pgto;
CREATE TABLE IF NOT EXISTS ordax_ven.notificacao_link_pgto (
  id_notificacao numeric(15) PRIMARY KEY DEFAULT nextval('ordax_ven.sq_notificacao_link_pgto'),
  sequencial_pedido numeric(10) NOT NULL,
  url_link varchar(500),
  data timestamp(0) NOT NULL DEFAULT ordax.sysdate()
);

-- Stand-ins of the order package's payment-link routines.

-- Copies the charge species' pre-authorisation increase onto the order.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__atualiza_perc_pre_autorizacao(p_sequencial_pedido numeric)
RETURNS void LANGUAGE sql AS $$
  UPDATE ordax_ven.pedido p
     SET perc_pre_autorizacao = (SELECT e.prec_acresc_pre_autorizado
                                   FROM ordax_fin.especie_cobranca e
                                  WHERE e.id_especie_cobranca = p.id_especie_cobranca)
   WHERE p.sequencial_pedido = p_sequencial_pedido;
$$;

-- The amount the card is pre-authorised for: the order's value (its lines that are not cancelled,
-- each less its discount) plus the increase, to the cent.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__busca_valor_pre_autorizacao(p_sequencial_pedido numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(ordax_ven.valor_itens_pedido(p.sequencial_pedido, false)
               * (1 + coalesce(p.perc_pre_autorizacao, 0) / 100), 2)
    FROM ordax_ven.pedido p
   WHERE p.sequencial_pedido = p_sequencial_pedido;
$$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__inserir_notificacao_link_pgto(p_sequencial_pedido numeric)
RETURNS void LANGUAGE sql AS $$
  INSERT INTO ordax_ven.notificacao_link_pgto (sequencial_pedido, url_link)
  SELECT p.sequencial_pedido, p.url_link FROM ordax_ven.pedido p WHERE p.sequencial_pedido = p_sequencial_pedido;
$$;

-- The API's bearer token is written only here: the module's role has no right to update the
-- settings row itself. The routine writes the token and its expiry of one API that obtains tokens
-- (it has a "Token" resource), and only a token as the API hands it out: not empty, at most 4000
-- characters, without spaces or control characters; the expiry from now, at most a month.
CREATE OR REPLACE FUNCTION ordax_mat.grava_token_integracao_api(p_id_integracao_api numeric, p_token text,
                                                                 p_expira_em numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
  IF p_token IS NULL OR p_token = '' OR length(p_token) > 4000 OR p_token ~ '[[:space:][:cntrl:]]' THEN
    RAISE EXCEPTION 'Token da API % recusado.', p_id_integracao_api USING ERRCODE = '22023';
  END IF;
  IF p_expira_em IS NULL OR p_expira_em < 1 OR p_expira_em > 31 * 86400 THEN
    RAISE EXCEPTION 'Validade do token da API % recusada.', p_id_integracao_api USING ERRCODE = '22023';
  END IF;
  UPDATE ordax_mat.integracao_api a
     SET token = p_token, validade_token = ordax.sysdate() + make_interval(secs => p_expira_em)
   WHERE a.id_integracao_api = p_id_integracao_api
     AND EXISTS (SELECT 1 FROM ordax_mat.integracao_recurso r
                  WHERE r.id_integracao_api = a.id_integracao_api AND upper(r.nome_recurso) = 'TOKEN');
  IF NOT FOUND THEN
    RAISE EXCEPTION 'API % sem recurso de token.', p_id_integracao_api USING ERRCODE = '22023';
  END IF;
END $$;
REVOKE ALL ON FUNCTION ordax_mat.grava_token_integracao_api(numeric, text, numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ordax_mat.grava_token_integracao_api(numeric, text, numeric) TO ordax_user;
