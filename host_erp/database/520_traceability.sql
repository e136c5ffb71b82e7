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

-- The slaughter records as traceability reads them, one row per registration: its lot, carcass and
-- finish, the slaughterhouse, the rural property and its owner, and the purchase's documents (the
-- highest producer invoice and transit permit, the species group). Another unit is read through
-- this view alone: one statement at the unit, filtered by the registrations asked for, instead of
-- a join of the unit's tables and a statement per document; and the unit's tables, with what else
-- they hold (the company's mail password), stay out of the link's reach.
CREATE OR REPLACE VIEW ordax_pec.rastreio_abate AS
SELECT ra.id_registro_abate, la.data, la.sequencia, ra.sequencia_abate, ra.sexo, ra.numero_dentes,
       qc.descricao AS acabamento, cp.peso1, cp.peso2, e.sif, e.razao_social, e.cgc, e.uf, e.cidade,
       prr.descricao AS nome_propriedade, prr.cnpj_propriedade, et.nome, et.cpf_cnpj,
       cd.uf AS uf_propriedade, prr.nirf, cd.descricao AS municipio_propriedade, cd.latitude,
       cd.longitude, prr.numero_car, prr.id_propriedade_rural,
       (SELECT max(nfp.numero_nota_fiscal_produtor) FROM ordax_pec.recebimento_gado rg
          JOIN ordax_pec.nota_fiscal_produtor nfp ON nfp.id_recebimento_gado = rg.id_recebimento_gado
         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) AS nf_propriedade,
       (SELECT max(g.numero_gta) FROM ordax_pec.recebimento_gado rg
          JOIN ordax_pec.gta g ON g.id_recebimento_gado = rg.id_recebimento_gado
         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) AS gta,
       (SELECT max(ge.descricao) FROM ordax_pec.recebimento_gado rg
          JOIN ordax_pec.item_recebimento_gado irg ON irg.id_recebimento_gado = rg.id_recebimento_gado
          JOIN ordax_pec.especie_gado eg ON eg.id_especie_gado = irg.id_especie_gado
          JOIN ordax_pec.grupo_especie ge ON ge.id_grupo_especie = eg.id_grupo_especie
         WHERE rg.id_ordem_compra_gado = oc.id_ordem_compra_gado) AS tipo_proteina
  FROM ordax_pec.registro_abate ra
  JOIN ordax_fis.empresa e ON e.codigo_empresa = ra.codigo_empresa
  JOIN ordax_pec.carcaca_pesagem cp ON cp.id_registro_abate = ra.id_registro_abate
  JOIN ordax_pec.qualidade_carcaca qc ON qc.id_qualidade_carcaca = cp.id_qualidade_carcaca
  JOIN ordax_pec.lote_abate la ON la.id_lote_abate = ra.id_lote_abate
  JOIN ordax_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado
  JOIN ordax_pec.propriedade_rural prr ON prr.id_propriedade_rural = oc.id_propriedade_rural
  JOIN ordax_ven.entidade et ON et.id_entidade = prr.id_entidade
  LEFT JOIN ordax_fin.cep cep ON cep.cep = prr.cep
  LEFT JOIN ordax_fin.cidade cd ON cd.id_cidade = cep.codigo_cidade;
GRANT SELECT ON ordax_pec.rastreio_abate TO ordax_user;

-- The login another unit's link signs in with: it reads that view and nothing else.
SELECT 'CREATE ROLE ordax_link LOGIN NOINHERIT' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_link') \gexec
SELECT format('ALTER ROLE ordax_link PASSWORD %L', :'link_password') \gexec
REVOKE ALL ON ordax_pec.registro_abate, ordax_pec.carcaca_pesagem, ordax_pec.qualidade_carcaca,
  ordax_pec.lote_abate, ordax_pec.ordem_compra_gado, ordax_pec.propriedade_rural,
  ordax_pec.nota_fiscal_produtor, ordax_pec.recebimento_gado, ordax_pec.gta,
  ordax_pec.item_recebimento_gado, ordax_pec.especie_gado, ordax_pec.grupo_especie,
  ordax_ven.entidade, ordax_fin.cep, ordax_fin.cidade, ordax_fis.empresa FROM ordax_link;
REVOKE USAGE ON SCHEMA ordax_ven, ordax_fin, ordax_fis FROM ordax_link;
GRANT USAGE ON SCHEMA ordax_pec TO ordax_link;
GRANT SELECT ON ordax_pec.rastreio_abate TO ordax_link;

-- Links a unit's database: a foreign server named after the link, signing in as ordax_link, and the
-- unit's ordax_pec.rastreio_abate imported as "<link>__ordax_pec".rastreio_abate. Run by the
-- cluster's administrator (scripts/db, test set-up); the password comes from the caller's settings.
-- A unit that does not answer a connection within p_connect_timeout seconds fails the statement
-- that reached for it. Running it again replaces the link.
CREATE PROCEDURE ordax.liga_unidade(p_link text, p_host text, p_port text, p_dbname text, p_password text,
                                    p_connect_timeout int DEFAULT 10)
LANGUAGE plpgsql AS $$
DECLARE
  local_schema text := p_link || '__ordax_pec';
BEGIN
  -- The link's name becomes part of schema names: a plain identifier short enough for them.
  IF p_link IS NULL OR p_link !~ '^[a-z_][a-z0-9_]*$' OR length(p_link) > 50 THEN
    RAISE EXCEPTION 'invalid link name: %', p_link;
  END IF;
  IF p_connect_timeout IS NULL OR p_connect_timeout NOT BETWEEN 1 AND 3600 THEN
    RAISE EXCEPTION 'invalid connect time-out: %', p_connect_timeout;
  END IF;
  EXECUTE format('DROP SERVER IF EXISTS %I CASCADE', p_link);
  -- The filter on the registrations travels with the one statement. Asking the unit for estimates
  -- would cost two more round trips each time the statement is planned and changes nothing in a
  -- plan whose only remote part is that statement: the planner's own estimate is used.
  EXECUTE format('CREATE SERVER %I FOREIGN DATA WRAPPER postgres_fdw '
                 'OPTIONS (host %L, port %L, dbname %L, fetch_size %L, connect_timeout %L, '
                 'use_remote_estimate %L)',
                 p_link, p_host, p_port, p_dbname, '1000', p_connect_timeout::text, 'false');
  EXECUTE format('CREATE USER MAPPING FOR PUBLIC SERVER %I OPTIONS (user %L, password %L)',
                 p_link, 'ordax_link', p_password);
  -- Schemas of tables an older link imported go with it.
  EXECUTE format('DROP SCHEMA IF EXISTS %I, %I, %I, %I CASCADE', local_schema, p_link || '__ordax_ven',
                 p_link || '__ordax_fin', p_link || '__ordax_fis');
  EXECUTE format('CREATE SCHEMA %I AUTHORIZATION ordax_owner', local_schema);
  EXECUTE format('IMPORT FOREIGN SCHEMA ordax_pec LIMIT TO (rastreio_abate) FROM SERVER %I INTO %I',
                 p_link, local_schema);
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO ordax_user', local_schema);
  EXECUTE format('GRANT SELECT ON ALL TABLES IN SCHEMA %I TO ordax_user', local_schema);
END $$;
REVOKE ALL ON PROCEDURE ordax.liga_unidade(text, text, text, text, text, int) FROM PUBLIC, ordax_user;
