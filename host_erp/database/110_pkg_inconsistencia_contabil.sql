-- Stand-in of the host's accounting-inconsistency package. The host's online posting records each
-- posting it refuses in ordax_fis.contabilizacao_recusada (one row per refused document, private to
-- the database session that tried to post); when the posting fails with a CTB_ONLINE error, the
-- module asks the package to record those refusals as inconsistencies, lists them, and clears them.
-- Every row carries the session key, so two users' lists never mix and clearing one user's list
-- leaves the others' rows alone.

CREATE TABLE ordax_fis.contabilizacao_recusada (
  sessao         text NOT NULL DEFAULT ordax.sessao_atual(),
  codigo_empresa numeric(5),
  data           timestamp(0),
  chave          varchar(60),
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);

CREATE TABLE ordax_fis.inconsistencia_contabilizacao (
  sessao         text NOT NULL DEFAULT ordax.sessao_atual(),
  codigo_empresa numeric(5),
  data           timestamp(0),
  chave          varchar(60),
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
CREATE INDEX inconsistencia_contabilizacao_sessao ON ordax_fis.inconsistencia_contabilizacao (sessao);

-- Records this session's refused postings as inconsistencies; returns how many.
CREATE FUNCTION ordax_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
  v_sessao text := ordax.sessao_atual();
  v_linhas integer;
BEGIN
  INSERT INTO ordax_fis.inconsistencia_contabilizacao
         (sessao, codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT v_sessao, codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM ordax_fis.contabilizacao_recusada
   WHERE sessao = v_sessao;
  GET DIAGNOSTICS v_linhas = ROW_COUNT;
  RETURN v_linhas;
END $$;

-- Forgets this session's refused postings. Runs as its owner: the refusals are the host's record,
-- which the module's role only reads, so the role cannot clear another session's.
CREATE FUNCTION ordax_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql SECURITY DEFINER SET search_path = pg_catalog AS $$
  DELETE FROM ordax_fis.contabilizacao_recusada WHERE sessao = ordax.sessao_atual();
$$;
