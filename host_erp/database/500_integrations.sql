-- Tables and columns of the outside-service integrations: the taxpayer-registration query and its
-- day cache, the registration check at manifest release, and the postal-code lookup.
-- Tables that other screens own too are created here only when missing, with their key; the
-- columns read and written here are added when missing.

-- The company's own tax number, sent to the e-document manager.
ALTER TABLE ordax_fis.empresa ADD COLUMN IF NOT EXISTS cgc varchar(20);

-- Settings of the company's e-document manager, one row per company. The host is written with its
-- scheme ("https://edoc.local", "http://10.0.0.5"); a host without a scheme is reached over https.
-- The password is read only to authenticate the request.
CREATE TABLE IF NOT EXISTS ordax_nfe.parametros (
  codigo_empresa numeric(5) PRIMARY KEY REFERENCES ordax_fis.empresa
);
ALTER TABLE ordax_nfe.parametros
  ADD COLUMN IF NOT EXISTS edoc_host    varchar(200),
  ADD COLUMN IF NOT EXISTS edoc_porta   numeric(5),
  ADD COLUMN IF NOT EXISTS edoc_grupo   varchar(60),
  ADD COLUMN IF NOT EXISTS edoc_usuario varchar(60),
  ADD COLUMN IF NOT EXISTS edoc_senha   varchar(200);

-- The password is not for every user of the module's role to read: the role may read the other
-- columns, and gets the password only through the function the request is built with. A file that
-- adds a column to this table grants SELECT on it the same way.
REVOKE ALL ON ordax_nfe.parametros FROM PUBLIC, ordax_user;
DO $$
DECLARE c text;
BEGIN
  FOR c IN SELECT attname FROM pg_attribute
            WHERE attrelid = 'ordax_nfe.parametros'::regclass AND attnum > 0 AND NOT attisdropped
              AND attname <> 'edoc_senha' LOOP
    EXECUTE format('GRANT SELECT (%I) ON ordax_nfe.parametros TO ordax_user', c);
  END LOOP;
END $$;

CREATE FUNCTION ordax_nfe.senha_edoc(p_codigo_empresa numeric) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT edoc_senha::text FROM ordax_nfe.parametros WHERE codigo_empresa = p_codigo_empresa
$$;
REVOKE ALL ON FUNCTION ordax_nfe.senha_edoc(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ordax_nfe.senha_edoc(numeric) TO ordax_user;

-- Answers of the registration query kept for a day.
CREATE TABLE ordax.cache_cadastro (
  cnpj varchar(20) NOT NULL,
  uf   varchar(2),
  xml  varchar(4000),
  data timestamp(0) NOT NULL DEFAULT ordax.sysdate()
);
CREATE INDEX cache_cadastro_cnpj_uf ON ordax.cache_cadastro (cnpj, uf);
CREATE INDEX cache_cadastro_data ON ordax.cache_cadastro (data);

-- Cities and postal codes (completed by the postal-code lookup).
CREATE SEQUENCE IF NOT EXISTS ordax_fin.sq_cidade;
CREATE TABLE IF NOT EXISTS ordax_fin.cidade (
  id_cidade numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.cidade
  ADD COLUMN IF NOT EXISTS codigo numeric(10),
  ADD COLUMN IF NOT EXISTS descricao varchar(100),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS codigo_municipio_ibge numeric(10);
CREATE INDEX IF NOT EXISTS cidade_uf_descricao ON ordax_fin.cidade (uf, descricao);

CREATE TABLE IF NOT EXISTS ordax_fin.cep (
  cep varchar(9) PRIMARY KEY
);
ALTER TABLE ordax_fin.cep
  ADD COLUMN IF NOT EXISTS logradouro varchar(200),
  ADD COLUMN IF NOT EXISTS codigo_cidade numeric(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(100);

-- Clients: 'J' companies (checked at the tax registry), 'F' individuals.
CREATE TABLE IF NOT EXISTS ordax_fin.cliente (
  codigo_cliente numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS nome_fantazia varchar(60),
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_estadual varchar(20),
  ADD COLUMN IF NOT EXISTS uf varchar(2);

-- Events about a client, and its block history (the current state is the last row: greatest DATA,
-- then greatest ID_HISTORICO_BLOQUEIO).
CREATE SEQUENCE IF NOT EXISTS ordax_fin.sq_ocorrencia_cliente;
CREATE TABLE IF NOT EXISTS ordax_fin.ocorrencia_cliente (
  sequencial_ocorrencia_cliente numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.ocorrencia_cliente
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS tipo_consulta varchar(1),
  ADD COLUMN IF NOT EXISTS tipo_ocorrencia numeric(2),
  ADD COLUMN IF NOT EXISTS historico varchar(4000),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario varchar(30),
  ADD COLUMN IF NOT EXISTS nome_arquivo varchar(100),
  ADD COLUMN IF NOT EXISTS arquivo text;
CREATE INDEX IF NOT EXISTS ocorrencia_cliente_cliente ON ordax_fin.ocorrencia_cliente (codigo_cliente);

CREATE SEQUENCE IF NOT EXISTS ordax_fin.sq_historico_bloqueio_cliente;
CREATE TABLE IF NOT EXISTS ordax_fin.historico_bloqueio_cliente (
  id_historico_bloqueio numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.historico_bloqueio_cliente
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS motivo varchar(200),
  ADD COLUMN IF NOT EXISTS tipo varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS usuario varchar(30),
  ADD COLUMN IF NOT EXISTS tipo_motivo numeric(2);
CREATE INDEX IF NOT EXISTS historico_bloqueio_cliente_cliente
  ON ordax_fin.historico_bloqueio_cliente (codigo_cliente, data);

-- Order categories: whether their orders' clients are checked at release (empty counts as yes) and
-- whether they carry a remittance client.
CREATE TABLE IF NOT EXISTS ordax_ven.categoria_pedido (
  sequencial_categoria_pedido numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS consulta_sit_cliente_sefaz numeric(1),
  ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric(1) DEFAULT 0;

-- Manifests and orders: shipping place and the outcome of the registration check per order.
CREATE TABLE IF NOT EXISTS ordax_ven.romaneio (
  sequencial_romaneio numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.romaneio
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS local_expedicao varchar(1) DEFAULT 'L';

CREATE TABLE IF NOT EXISTS ordax_ven.pedido (
  sequencial_pedido numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_cliente_remessa numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS local_expedicao varchar(1) DEFAULT 'L',
  ADD COLUMN IF NOT EXISTS situacao_sefaz_expedicao varchar(1),
  ADD COLUMN IF NOT EXISTS situacao_sefaz_remessa varchar(1);

-- The right to release a manifest although some clients could not be checked.
ALTER TABLE ordax_rh.funcionario ADD COLUMN IF NOT EXISTS libera_pedido_sem_sintegra numeric(1) DEFAULT 0;
UPDATE ordax_rh.funcionario SET libera_pedido_sem_sintegra = 1 WHERE username = 'ORDAX_SUPERVISOR';

-- Settings of the postal-code service: its address and the authentication value it requires.
ALTER TABLE ordax.config_ordax
  ADD COLUMN IF NOT EXISTS cep_ws_endereco varchar(200),
  ADD COLUMN IF NOT EXISTS cep_ws_hash_aut varchar(200);

-- Session identification sent with every postal-code query (server, client, database and users).
CREATE FUNCTION ordax.info_sessao() RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT 'SR:' || coalesce(inet_server_addr()::text, 'local')
      || ' CL:' || coalesce(inet_client_addr()::text, 'local')
      || ' DB:' || current_database()
      || ' U:' || session_user
      || ' UC:' || upper(session_user::text)
$$;

UPDATE ordax_fis.empresa SET cgc = '12345678000195' WHERE codigo_empresa = 1 AND cgc IS NULL;
