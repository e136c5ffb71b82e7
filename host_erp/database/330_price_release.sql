-- Price releases: the release row with its key and releasing user, the authority ranges assigned to
-- database users, the staff flag that allows a release outside them, the price-table tiers as the
-- release screens read them, and what a payment condition adds or takes on a table.

-- The release (created with the line dataset): its key from SQ_LIBERACAO_PRECO and the user who
-- released it, the session's database user unless a statement writes another.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_liberacao_preco;
ALTER TABLE ordax_ven.liberacao_preco
  ADD COLUMN IF NOT EXISTS usuario varchar(30);
ALTER TABLE ordax_ven.liberacao_preco ALTER COLUMN usuario SET DEFAULT ordax.usuario_banco();
CREATE INDEX IF NOT EXISTS liberacao_preco_empresa_data
  ON ordax_ven.liberacao_preco (codigo_empresa, data_vencimento, id_liberacao_preco);

-- Authority ranges: TIPO_FAIXA 'V' bounds the discount as money per unit, any other type as a
-- percentage of the table price; a user holds the ranges assigned to his upper-case login.
CREATE TABLE IF NOT EXISTS ordax_ven.faixa_liberacao_preco (
  id_faixa_liberacao_preco numeric(10) PRIMARY KEY,
  descricao varchar(60),
  percentual_minimo numeric(15, 4) NOT NULL,
  percentual_maximo numeric(15, 4) NOT NULL,
  tipo_faixa varchar(1) DEFAULT 'P'
);
CREATE TABLE IF NOT EXISTS ordax_ven.faixa_liberacao_preco_user (
  id_faixa_liberacao_preco numeric(10) NOT NULL REFERENCES ordax_ven.faixa_liberacao_preco,
  usuario varchar(30) NOT NULL,
  PRIMARY KEY (id_faixa_liberacao_preco, usuario)
);

-- The staff flag: the user may release prices outside his ranges (such releases are marked).
ALTER TABLE ordax_rh.funcionario
  ADD COLUMN IF NOT EXISTS permite_prec_fora_fx_liberacao numeric(1) DEFAULT 0;

-- A price item's cost price and the discount it may give off its price.
ALTER TABLE ordax_ven.item_preco
  ADD COLUMN IF NOT EXISTS preco_custo numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_desconto numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto numeric(7, 4) DEFAULT 0;

-- What a payment condition adds to (ACRESCIMO) or takes off (LIMITE_DESCONTO) a table's prices, in
-- percent, rounded to PRECISAO decimals.
ALTER TABLE ordax_ven.tabela_preco_condicao
  ADD COLUMN IF NOT EXISTS acrescimo numeric(7, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS precisao numeric(2) DEFAULT 2,
  ADD COLUMN IF NOT EXISTS limite_desconto numeric(7, 4) DEFAULT 0;

-- A table's price of a product with up to six quantity tiers, as the release screens read it: one
-- row per table and product. PRECO is the first tier's price; FAIXAk is the last quantity tier k
-- holds (just below where the next tier starts; the last tier holds every quantity), and
-- VLR_DESCONTO_FAIXA (tier 1) to VLR_DESCONTO_FAIXA6 what tier k adds to PRECO (DESCONTO_FAIXA to
-- DESCONTO_FAIXA6 the same in percent). An item for any condition stands for the table; items of
-- one condition only where the table has no such item at that tier.
CREATE OR REPLACE VIEW ordax_ven.v_tabela_preco_variacao AS
WITH faixas AS (
  SELECT DISTINCT ON (i.sequencial_tabela_preco, i.sequencial_produto, coalesce(i.quantidade_inicial, 0))
         i.sequencial_tabela_preco, i.sequencial_produto, coalesce(i.quantidade_inicial, 0) AS inicio,
         coalesce(i.preco_tabela, 0) AS preco, coalesce(i.preco_custo, 0) AS preco_custo,
         coalesce(i.permite_desconto, 0) AS permite_desconto, coalesce(i.desconto, 0) AS desconto,
         coalesce(i.bloqueado, 0) AS bloqueado
    FROM ordax_ven.item_preco i
   ORDER BY i.sequencial_tabela_preco, i.sequencial_produto, coalesce(i.quantidade_inicial, 0),
            i.sequencial_condicao_pagamento NULLS FIRST, i.sequencial_item_preco
), numeradas AS (
  SELECT f.*,
         row_number() OVER w AS n,
         coalesce(lead(f.inicio) OVER w - 0.001, 999999999999.999) AS limite,
         first_value(f.preco) OVER w AS base
    FROM faixas f
  WINDOW w AS (PARTITION BY f.sequencial_tabela_preco, f.sequencial_produto ORDER BY f.inicio)
)
SELECT x.sequencial_tabela_preco, x.sequencial_produto,
       max(x.preco) FILTER (WHERE x.n = 1) AS preco,
       max(x.preco_custo) FILTER (WHERE x.n = 1) AS preco_custo,
       max(x.permite_desconto) FILTER (WHERE x.n = 1) AS permite_desconto,
       max(x.desconto) FILTER (WHERE x.n = 1) AS desconto,
       CASE WHEN max(x.bloqueado) FILTER (WHERE x.n = 1) = 1 THEN 0 ELSE 1 END AS venda_liberada,
       coalesce(max(t.variacao_unidade_vendida), 0) AS variacao_unidade_vendida,
       max(x.limite) FILTER (WHERE x.n = 1) AS faixa1,
       max(x.limite) FILTER (WHERE x.n = 2) AS faixa2,
       max(x.limite) FILTER (WHERE x.n = 3) AS faixa3,
       max(x.limite) FILTER (WHERE x.n = 4) AS faixa4,
       max(x.limite) FILTER (WHERE x.n = 5) AS faixa5,
       max(x.limite) FILTER (WHERE x.n = 6) AS faixa6,
       max(x.preco - x.base) FILTER (WHERE x.n = 1) AS vlr_desconto_faixa,
       max(x.preco - x.base) FILTER (WHERE x.n = 2) AS vlr_desconto_faixa2,
       max(x.preco - x.base) FILTER (WHERE x.n = 3) AS vlr_desconto_faixa3,
       max(x.preco - x.base) FILTER (WHERE x.n = 4) AS vlr_desconto_faixa4,
       max(x.preco - x.base) FILTER (WHERE x.n = 5) AS vlr_desconto_faixa5,
       max(x.preco - x.base) FILTER (WHERE x.n = 6) AS vlr_desconto_faixa6,
       max(CASE WHEN x.base = 0 THEN 0 ELSE round((x.preco - x.base) / x.base * 100, 4) END) FILTER (WHERE x.n = 1)
         AS desconto_faixa,
       max(CASE WHEN x.base = 0 THEN 0 ELSE round((x.preco - x.base) / x.base * 100, 4) END) FILTER (WHERE x.n = 2)
         AS desconto_faixa2,
       max(CASE WHEN x.base = 0 THEN 0 ELSE round((x.preco - x.base) / x.base * 100, 4) END) FILTER (WHERE x.n = 3)
         AS desconto_faixa3,
       max(CASE WHEN x.base = 0 THEN 0 ELSE round((x.preco - x.base) / x.base * 100, 4) END) FILTER (WHERE x.n = 4)
         AS desconto_faixa4,
       max(CASE WHEN x.base = 0 THEN 0 ELSE round((x.preco - x.base) / x.base * 100, 4) END) FILTER (WHERE x.n = 5)
         AS desconto_faixa5,
       max(CASE WHEN x.base = 0 THEN 0 ELSE round((x.preco - x.base) / x.base * 100, 4) END) FILTER (WHERE x.n = 6)
         AS desconto_faixa6
  FROM numeradas x
  JOIN ordax_ven.tabela_preco t ON t.sequencial_tabela_preco = x.sequencial_tabela_preco
 WHERE x.n <= 6
 GROUP BY x.sequencial_tabela_preco, x.sequencial_produto;
