-- Traceability of shipped meat: the boxes allocated to an order's lines, the production batches and
-- deboning weighings behind them, the quartering and slaughter records of the carcasses, the cattle
-- purchase, the rural property and its documents. Another unit of the group keeps the same tables in
-- its own database; this database reaches them through a database link (ORDAX.UNIDADE.DBLINK), a
-- foreign server of the same name whose tables are imported into schemas "<link>__<schema>".
-- Tables that other screens own too are created here only when missing, with their key; the columns
-- read here are added when missing.

-- Settings and eligibility.
ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS integra_safe_trace numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS destinatario_safe_trace varchar(200);
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20),
  ADD COLUMN IF NOT EXISTS ativo_safe_trace numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS cliente_raiz_cgc ON ordax_fin.cliente ((coalesce(cgc_matriz, cgc)));

-- The company as a slaughterhouse: its federal inspection number and where it is.
ALTER TABLE ordax_fis.empresa
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS sif varchar(10),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS cidade varchar(60);

-- Units of the group and the database link that reaches each one's database.
CREATE TABLE IF NOT EXISTS ordax.unidade (
  codigo_empresa numeric(5) PRIMARY KEY
);
ALTER TABLE ordax.unidade
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS dblink varchar(128);

-- Products as sold, with their bar codes.
CREATE TABLE IF NOT EXISTS ordax_ven.produto (
  codigo_produto numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.produto
  ADD COLUMN IF NOT EXISTS descricao varchar(120),
  ADD COLUMN IF NOT EXISTS codigo_barra varchar(20);
CREATE TABLE IF NOT EXISTS ordax_ven.produto_ean (
  codigo_produto numeric(10) NOT NULL,
  codigo_empresa numeric(5) NOT NULL,
  padrao varchar(2) NOT NULL,
  PRIMARY KEY (codigo_produto, codigo_empresa, padrao)
);
ALTER TABLE ordax_ven.produto_ean ADD COLUMN IF NOT EXISTS codigo_ean varchar(20);

-- Invoices: the number of an invoice.
ALTER TABLE ordax_mat.nota_saida ADD COLUMN IF NOT EXISTS nota_saida numeric(10);

-- Production: batches and their family (the quarter's name), production orders of a batch.
CREATE TABLE IF NOT EXISTS ordax_pcp.familia (
  id_familia numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_pcp.familia ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS ordax_pcp.tabela_pcp (
  id_tabela_pcp numeric(12) PRIMARY KEY
);
ALTER TABLE ordax_pcp.tabela_pcp
  ADD COLUMN IF NOT EXISTS id_familia numeric(10),
  ADD COLUMN IF NOT EXISTS data_producao date;
CREATE TABLE IF NOT EXISTS ordax_pcp.ordem_producao (
  id_ordem_producao numeric(12) PRIMARY KEY
);
ALTER TABLE ordax_pcp.ordem_producao
  ADD COLUMN IF NOT EXISTS id_tabela_pcp numeric(12),
  ADD COLUMN IF NOT EXISTS data_abate date,
  ADD COLUMN IF NOT EXISTS sif varchar(10);
CREATE INDEX IF NOT EXISTS ordem_producao_tabela ON ordax_pcp.ordem_producao (id_tabela_pcp);

-- Lots: each row one box or one raw lot (a quarter, a received piece). A lot produced here has no
-- reception item; a received one points at the item of the product reception it came in with.
CREATE TABLE IF NOT EXISTS ordax_pcp.lote_entrada (
  id_lote_entrada numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS codigo_produto numeric(10),
  ADD COLUMN IF NOT EXISTS numero_caixa varchar(30),
  ADD COLUMN IF NOT EXISTS data_producao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_abate date,
  ADD COLUMN IF NOT EXISTS codigo_sif varchar(10),
  ADD COLUMN IF NOT EXISTS id_pallet_expedicao numeric(15),
  ADD COLUMN IF NOT EXISTS id_tabela_pcp numeric(12),
  ADD COLUMN IF NOT EXISTS id_item_recepcao_produto numeric(15);
CREATE INDEX IF NOT EXISTS lote_entrada_tabela ON ordax_pcp.lote_entrada (id_tabela_pcp);

-- Boxes allocated to order lines, with the weight shipped.
CREATE TABLE IF NOT EXISTS ordax_ven.item_pedido_lote (
  sequencial_item_pedido_lote numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_pedido_lote
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric(15),
  ADD COLUMN IF NOT EXISTS id_lote_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS peso numeric(15, 3);
CREATE INDEX IF NOT EXISTS item_pedido_lote_item ON ordax_ven.item_pedido_lote (sequencial_item_pedido);

-- Product receptions from other units: the item received and its consistency record, which names
-- the unit (company) it came from.
CREATE TABLE IF NOT EXISTS ordax_ven.item_recepcao_produto (
  id_item_recepcao_produto numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_recepcao_produto
  ADD COLUMN IF NOT EXISTS data_abate date,
  ADD COLUMN IF NOT EXISTS sif varchar(10);
CREATE TABLE IF NOT EXISTS ordax_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.consistencia_item_recepcao
  ADD COLUMN IF NOT EXISTS id_item_recepcao_produto numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_empresa_origem numeric(5);
CREATE INDEX IF NOT EXISTS consistencia_item_recepcao_item
  ON ordax_ven.consistencia_item_recepcao (id_item_recepcao_produto);

-- Deboning weighings (a raw lot weighed into a production order; with the slaughter registration
-- when a quarter is deboned, without it when lower cuts are deboned again) and quartering (a raw
-- lot cut from a carcass side).
CREATE TABLE IF NOT EXISTS ordax_pec.pesagem_desossa (
  id_pesagem_desossa numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.pesagem_desossa
  ADD COLUMN IF NOT EXISTS id_lote_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS id_ordem_producao numeric(12),
  ADD COLUMN IF NOT EXISTS id_registro_abate numeric(15),
  ADD COLUMN IF NOT EXISTS data_movimento timestamp(0);
CREATE INDEX IF NOT EXISTS pesagem_desossa_ordem ON ordax_pec.pesagem_desossa (id_ordem_producao);
CREATE INDEX IF NOT EXISTS pesagem_desossa_lote ON ordax_pec.pesagem_desossa (id_lote_entrada);
CREATE TABLE IF NOT EXISTS ordax_pcp.quarteio (
  id_quarteio numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pcp.quarteio
  ADD COLUMN IF NOT EXISTS id_lote_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS id_registro_abate numeric(15),
  ADD COLUMN IF NOT EXISTS banda numeric(1);
CREATE INDEX IF NOT EXISTS quarteio_lote ON ordax_pcp.quarteio (id_lote_entrada);

-- Slaughter: the lot of a cattle purchase, each animal's registration, its carcass weighing (one
-- weight per side) and finish.
CREATE TABLE IF NOT EXISTS ordax_pec.qualidade_carcaca (
  id_qualidade_carcaca numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_pec.qualidade_carcaca ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS ordax_pec.lote_abate (
  id_lote_abate numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.lote_abate
  ADD COLUMN IF NOT EXISTS data date,
  ADD COLUMN IF NOT EXISTS sequencia numeric(10),
  ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric(15);
CREATE TABLE IF NOT EXISTS ordax_pec.registro_abate (
  id_registro_abate numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.registro_abate
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS id_lote_abate numeric(15),
  ADD COLUMN IF NOT EXISTS sequencia_abate numeric(10),
  ADD COLUMN IF NOT EXISTS sexo varchar(1),
  ADD COLUMN IF NOT EXISTS numero_dentes numeric(2);
CREATE TABLE IF NOT EXISTS ordax_pec.carcaca_pesagem (
  id_carcaca_pesagem numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.carcaca_pesagem
  ADD COLUMN IF NOT EXISTS id_registro_abate numeric(15),
  ADD COLUMN IF NOT EXISTS id_qualidade_carcaca numeric(10),
  ADD COLUMN IF NOT EXISTS peso1 numeric(15, 3),
  ADD COLUMN IF NOT EXISTS peso2 numeric(15, 3);
CREATE INDEX IF NOT EXISTS carcaca_pesagem_registro ON ordax_pec.carcaca_pesagem (id_registro_abate);

-- Cattle purchase, the rural property and its owner, the receptions of the cattle with their
-- producer invoices, transit permits and species.
ALTER TABLE ordax_ven.entidade
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20);
ALTER TABLE ordax_fin.cidade
  ADD COLUMN IF NOT EXISTS latitude numeric(12, 8),
  ADD COLUMN IF NOT EXISTS longitude numeric(12, 8);
CREATE TABLE IF NOT EXISTS ordax_pec.propriedade_rural (
  id_propriedade_rural numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS cnpj_propriedade varchar(20),
  ADD COLUMN IF NOT EXISTS nirf varchar(20),
  ADD COLUMN IF NOT EXISTS numero_car varchar(60),
  ADD COLUMN IF NOT EXISTS cep varchar(9);
CREATE TABLE IF NOT EXISTS ordax_pec.ordem_compra_gado (
  id_ordem_compra_gado numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10),
  ADD COLUMN IF NOT EXISTS id_entidade_proprietario numeric(10);
CREATE TABLE IF NOT EXISTS ordax_pec.recebimento_gado (
  id_recebimento_gado numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.recebimento_gado ADD COLUMN IF NOT EXISTS id_ordem_compra_gado numeric(15);
CREATE INDEX IF NOT EXISTS recebimento_gado_ordem ON ordax_pec.recebimento_gado (id_ordem_compra_gado);
CREATE TABLE IF NOT EXISTS ordax_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS id_recebimento_gado numeric(15),
  ADD COLUMN IF NOT EXISTS numero_nota_fiscal_produtor numeric(10);
CREATE INDEX IF NOT EXISTS nota_fiscal_produtor_recebimento
  ON ordax_pec.nota_fiscal_produtor (id_recebimento_gado);
CREATE TABLE IF NOT EXISTS ordax_pec.gta (
  id_gta numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.gta
  ADD COLUMN IF NOT EXISTS id_recebimento_gado numeric(15),
  ADD COLUMN IF NOT EXISTS numero_gta numeric(10);
CREATE INDEX IF NOT EXISTS gta_recebimento ON ordax_pec.gta (id_recebimento_gado);
CREATE TABLE IF NOT EXISTS ordax_pec.grupo_especie (
  id_grupo_especie numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_pec.grupo_especie ADD COLUMN IF NOT EXISTS descricao varchar(60);
CREATE TABLE IF NOT EXISTS ordax_pec.especie_gado (
  id_especie_gado numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_pec.especie_gado
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS id_grupo_especie numeric(10);
CREATE TABLE IF NOT EXISTS ordax_pec.item_recebimento_gado (
  id_item_recebimento_gado numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pec.item_recebimento_gado
  ADD COLUMN IF NOT EXISTS id_recebimento_gado numeric(15),
  ADD COLUMN IF NOT EXISTS id_especie_gado numeric(10);
CREATE INDEX IF NOT EXISTS item_recebimento_gado_recebimento
  ON ordax_pec.item_recebimento_gado (id_recebimento_gado);

-- What of another unit's tables the traceability statements read through its link: these columns
-- of these tables and nothing else (no mail password of the unit's company, no secret of any other
-- column). The grants of the link login below and the tables a link imports both come from here.
CREATE OR REPLACE FUNCTION ordax.colunas_do_link()
RETURNS TABLE (esquema text, tabela text, colunas text[])
LANGUAGE sql IMMUTABLE AS $$
  VALUES
    ('ordax_pec', 'registro_abate',
     ARRAY['id_registro_abate', 'codigo_empresa', 'id_lote_abate', 'sequencia_abate', 'sexo', 'numero_dentes']),
    ('ordax_pec', 'carcaca_pesagem', ARRAY['id_registro_abate', 'id_qualidade_carcaca', 'peso1', 'peso2']),
    ('ordax_pec', 'qualidade_carcaca', ARRAY['id_qualidade_carcaca', 'descricao']),
    ('ordax_pec', 'lote_abate', ARRAY['id_lote_abate', 'data', 'sequencia', 'id_ordem_compra_gado']),
    ('ordax_pec', 'ordem_compra_gado', ARRAY['id_ordem_compra_gado', 'id_propriedade_rural']),
    ('ordax_pec', 'propriedade_rural',
     ARRAY['id_propriedade_rural', 'descricao', 'id_entidade', 'cnpj_propriedade', 'nirf', 'numero_car', 'cep']),
    ('ordax_pec', 'recebimento_gado', ARRAY['id_recebimento_gado', 'id_ordem_compra_gado']),
    ('ordax_pec', 'nota_fiscal_produtor', ARRAY['id_recebimento_gado', 'numero_nota_fiscal_produtor']),
    ('ordax_pec', 'gta', ARRAY['id_recebimento_gado', 'numero_gta']),
    ('ordax_pec', 'item_recebimento_gado', ARRAY['id_recebimento_gado', 'id_especie_gado']),
    ('ordax_pec', 'especie_gado', ARRAY['id_especie_gado', 'id_grupo_especie']),
    ('ordax_pec', 'grupo_especie', ARRAY['id_grupo_especie', 'descricao']),
    ('ordax_ven', 'entidade', ARRAY['id_entidade', 'nome', 'cpf_cnpj']),
    ('ordax_fin', 'cep', ARRAY['cep', 'codigo_cidade']),
    ('ordax_fin', 'cidade', ARRAY['id_cidade', 'descricao', 'uf', 'latitude', 'longitude']),
    ('ordax_fis', 'empresa', ARRAY['codigo_empresa', 'sif', 'razao_social', 'cgc', 'uf', 'cidade'])
$$;

-- The login another unit's link signs in with: it reads those columns and nothing else.
SELECT 'CREATE ROLE ordax_link LOGIN NOINHERIT' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_link') \gexec
SELECT format('ALTER ROLE ordax_link PASSWORD %L', :'link_password') \gexec
GRANT USAGE ON SCHEMA ordax_pec, ordax_ven, ordax_fin, ordax_fis TO ordax_link;
SELECT format('REVOKE ALL ON %I.%I FROM ordax_link', esquema, tabela) FROM ordax.colunas_do_link() \gexec
SELECT format('GRANT SELECT (%s) ON %I.%I TO ordax_link',
              (SELECT string_agg(quote_ident(c), ', ') FROM unnest(colunas) c), esquema, tabela)
  FROM ordax.colunas_do_link() \gexec

-- Links a unit's database: a foreign server named after the link, signing in as ordax_link, and the
-- tables of ordax.colunas_do_link imported into one schema per remote schema, "<link>__<schema>",
-- each with those columns only. Run by the cluster's administrator (scripts/db, test set-up); the
-- password comes from the caller's settings. A unit that does not answer a connection within
-- p_connect_timeout seconds fails the statement that reached for it. Running it again replaces the
-- link.
CREATE PROCEDURE ordax.liga_unidade(p_link text, p_host text, p_port text, p_dbname text, p_password text,
                                    p_connect_timeout int DEFAULT 10)
LANGUAGE plpgsql AS $$
DECLARE
  esquema_remoto text;
  local_schema text;
  t record;
  coluna name;
BEGIN
  -- The link's name becomes part of schema names: a plain identifier short enough for them.
  IF p_link IS NULL OR p_link !~ '^[a-z_][a-z0-9_]*$' OR length(p_link) > 50 THEN
    RAISE EXCEPTION 'invalid link name: %', p_link;
  END IF;
  IF p_connect_timeout IS NULL OR p_connect_timeout NOT BETWEEN 1 AND 3600 THEN
    RAISE EXCEPTION 'invalid connect time-out: %', p_connect_timeout;
  END IF;
  EXECUTE format('DROP SERVER IF EXISTS %I CASCADE', p_link);
  -- Joins and filters among the unit's tables are sent to the unit as one statement; the
  -- estimates come from the unit, so the planner sees what the filters there leave.
  EXECUTE format('CREATE SERVER %I FOREIGN DATA WRAPPER postgres_fdw '
                 'OPTIONS (host %L, port %L, dbname %L, fetch_size %L, connect_timeout %L, '
                 'use_remote_estimate %L)',
                 p_link, p_host, p_port, p_dbname, '1000', p_connect_timeout::text, 'true');
  EXECUTE format('CREATE USER MAPPING FOR PUBLIC SERVER %I OPTIONS (user %L, password %L)',
                 p_link, 'ordax_link', p_password);
  FOR esquema_remoto IN SELECT DISTINCT c.esquema FROM ordax.colunas_do_link() c LOOP
    local_schema := p_link || '__' || esquema_remoto;
    EXECUTE format('DROP SCHEMA IF EXISTS %I CASCADE', local_schema);
    EXECUTE format('CREATE SCHEMA %I AUTHORIZATION ordax_owner', local_schema);
    EXECUTE format('IMPORT FOREIGN SCHEMA %I LIMIT TO (%s) FROM SERVER %I INTO %I', esquema_remoto,
                   (SELECT string_agg(quote_ident(c.tabela), ', ') FROM ordax.colunas_do_link() c
                     WHERE c.esquema = esquema_remoto),
                   p_link, local_schema);
    -- Only the columns the statements read stay.
    FOR t IN SELECT c.tabela, c.colunas FROM ordax.colunas_do_link() c WHERE c.esquema = esquema_remoto LOOP
      FOR coluna IN SELECT a.attname FROM pg_attribute a
                     WHERE a.attrelid = format('%I.%I', local_schema, t.tabela)::regclass
                       AND a.attnum > 0 AND NOT a.attisdropped AND a.attname <> ALL (t.colunas) LOOP
        EXECUTE format('ALTER FOREIGN TABLE %I.%I DROP COLUMN %I', local_schema, t.tabela, coluna);
      END LOOP;
      -- Without statistics the planner takes every remote table for a large one and prices the
      -- traceability statements so high that it compiles them to machine code, which costs seconds.
      EXECUTE format('ANALYZE %I.%I', local_schema, t.tabela);
    END LOOP;
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO ordax_user', local_schema);
    EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO ordax_user', local_schema);
  END LOOP;
END $$;
REVOKE ALL ON PROCEDURE ordax.liga_unidade(text, text, text, text, text, int) FROM PUBLIC, ordax_user;
