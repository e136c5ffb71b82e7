-- Objects of the common schema that every screen of the module relies on.

-- The key of the current database session. A backend's process id alone can be reused by a later
-- session, so the session's start time is part of the key. Runs as its owner because the activity
-- view hides the start time from a session that has switched to another role.
CREATE FUNCTION ordax.sessao_atual() RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
  SELECT pg_backend_pid()::text || '@' || extract(epoch FROM a.backend_start)::text
    FROM pg_stat_activity a WHERE a.pid = pg_backend_pid()
$$;
GRANT EXECUTE ON FUNCTION ordax.sessao_atual() TO PUBLIC;

-- Session hand-over: the host writes one row per connection parameter ("*BDE*" + key) before it
-- hands its session to the module. Rows are private to the database session that wrote them.
CREATE TABLE ordax.ordax_session_linha (
  sessao  text NOT NULL DEFAULT ordax.sessao_atual(),
  name    varchar(200) NOT NULL,
  c_value varchar(4000),
  n_value numeric
);
CREATE INDEX ordax_session_linha_sessao ON ordax.ordax_session_linha (sessao);
CREATE VIEW ordax.ordax_session WITH (security_barrier) AS
  SELECT name, c_value, n_value FROM ordax.ordax_session_linha WHERE sessao = ordax.sessao_atual();

-- IN-lists: long key lists are stored here under a fixed key and read back with a subquery.
-- Private to the database session, so two users' lists never mix.
CREATE TABLE ordax.clausula_in_linha (
  sessao   text NOT NULL DEFAULT ordax.sessao_atual(),
  chave    integer NOT NULL,
  numero   numeric,
  caracter varchar(4000),
  data     timestamp(0)
);
CREATE INDEX clausula_in_linha_sessao ON ordax.clausula_in_linha (sessao, chave);
CREATE VIEW ordax.clausula_in WITH (security_barrier) AS
  SELECT chave, numero, caracter, data FROM ordax.clausula_in_linha WHERE sessao = ordax.sessao_atual();

-- The per-session tables are reached only through their views: the module's role has no right on
-- the tables themselves, so no statement it may run reads, changes or deletes another session's
-- rows. The views are security barriers, so a condition of the caller (a failing cast, say) is
-- never evaluated on another session's rows before the session filter.
REVOKE ALL ON ordax.ordax_session_linha, ordax.clausula_in_linha FROM PUBLIC, ordax_user;

-- Rows of sessions that have ended (the host's hand-over rows a module never read, key lists left
-- behind) go when a new session hands over. Runs as the owner to see every session's start time.
CREATE FUNCTION ordax.limpa_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
  DELETE FROM ordax.ordax_session_linha l
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = l.sessao);
  DELETE FROM ordax.clausula_in_linha l
   WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                      WHERE a.pid::text || '@' || extract(epoch FROM a.backend_start)::text = l.sessao);
  RETURN NULL;
END $$;
CREATE TRIGGER ordax_session_linha_limpa AFTER INSERT ON ordax.ordax_session_linha
  FOR EACH STATEMENT EXECUTE FUNCTION ordax.limpa_sessoes_encerradas();

-- System configuration: one row, no key, one column per setting. Columns are added by the files of
-- the screens that read them.
CREATE TABLE ordax.config_ordax (
  utiliza_replicacao_dados numeric(1) DEFAULT 0
);
INSERT INTO ordax.config_ordax DEFAULT VALUES;

-- A user's check-box choices per screen, as INI text.
CREATE SEQUENCE ordax.sq_preferencia_usuario;
CREATE TABLE ordax.preferencia_usuario (
  id_preferencia_usuario numeric(15) PRIMARY KEY,
  username   varchar(30) NOT NULL,
  form       varchar(100) NOT NULL,
  preferencia bytea,
  UNIQUE (username, form)
);

-- Companies.
CREATE TABLE ordax_fis.empresa (
  codigo_empresa numeric(5) PRIMARY KEY,
  razao_social   varchar(100),
  nome_fantasia  varchar(60),
  ramo_atividade varchar(2),
  logotipo       bytea
);

-- Staff; USERNAME holds the database login in upper case. Permission flags are added by the files
-- of the screens that check them.
CREATE TABLE ordax_rh.funcionario (
  codigo_funcionario numeric(10) PRIMARY KEY,
  nome     varchar(100),
  username varchar(30) UNIQUE,
  ativo    numeric(1) DEFAULT 1,
  permite_cliente_dev_romaneio  numeric(1) DEFAULT 0,
  permite_alterar_rom_integrado numeric(1) DEFAULT 0
);

-- The login roles of the template, as staff.
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, nome_fantasia, ramo_atividade)
VALUES (1, 'Frigorifico Modelo Ltda', 'Frigorifico Modelo', '01');
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, username, permite_cliente_dev_romaneio)
VALUES (1, 'Usuario do Sistema', 'ORDAX_HOST', 0),
       (2, 'Expedidor', 'ORDAX_CLERK', 0),
       (3, 'Supervisor de Expedicao', 'ORDAX_SUPERVISOR', 1);
