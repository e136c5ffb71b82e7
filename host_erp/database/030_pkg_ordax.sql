-- Stand-ins of the host ERP's session package and small common routines. Package state lives in
-- session settings, as the original package kept it in package variables.

-- Oracle's USER: the logged-in database user, upper case.
CREATE FUNCTION ordax.usuario_banco() RETURNS text
LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text) $$;

-- Oracle's UID: the numeric identifier of the logged-in user.
CREATE FUNCTION ordax.codigo_usuario_banco() RETURNS integer
LANGUAGE sql STABLE AS $$ SELECT oid::integer FROM pg_roles WHERE rolname = session_user $$;

-- Server date and time to the second. Tests move the clock with the session setting
-- ordax.test_clock_offset (an interval such as '3 hours') or stop it at ordax.test_clock_fixed
-- (a timestamp).
CREATE FUNCTION ordax.sysdate() RETURNS timestamp(0)
LANGUAGE sql STABLE AS $$
  SELECT date_trunc('second',
           coalesce(nullif(current_setting('ordax.test_clock_fixed', true), '')::timestamp, localtimestamp)
         + coalesce(nullif(current_setting('ordax.test_clock_offset', true), '')::interval, interval '0'))::timestamp(0)
$$;

-- Current company of the session.
CREATE FUNCTION ordax.pkg_ordax__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('ordax.empresa', true), '')::numeric $$;

CREATE FUNCTION ordax.pkg_ordax__set_empresa(p_empresa numeric) RETURNS void
LANGUAGE sql AS $$ SELECT set_config('ordax.empresa', p_empresa::text, false); $$;

-- Insert, update and delete rights of the session: 1 means the right is withheld. The host sets
-- them for the program it opens.
CREATE FUNCTION ordax.pkg_ordax__get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('ordax.no_insert', true), '')::numeric $$;
CREATE FUNCTION ordax.pkg_ordax__get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('ordax.no_update', true), '')::numeric $$;
CREATE FUNCTION ordax.pkg_ordax__get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT nullif(current_setting('ordax.no_delete', true), '')::numeric $$;

CREATE FUNCTION ordax.pkg_ordax__set_direitos(p_no_insert numeric, p_no_update numeric, p_no_delete numeric)
RETURNS void LANGUAGE sql AS $$
  SELECT set_config('ordax.no_insert', coalesce(p_no_insert, 0)::text, false),
         set_config('ordax.no_update', coalesce(p_no_update, 0)::text, false),
         set_config('ordax.no_delete', coalesce(p_no_delete, 0)::text, false);
$$;

-- National settings of the session: day-month-year dates.
CREATE FUNCTION ordax.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('datestyle', 'ISO, DMY', false); $$;

-- Replication mode: updates made between enable and disable are not replicated.
CREATE FUNCTION ordax.pkg_rpl__enable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('ordax.replication_mode', '1', false); $$;
CREATE FUNCTION ordax.pkg_rpl__disable_replication_mode() RETURNS void
LANGUAGE sql AS $$ SELECT set_config('ordax.replication_mode', '0', false); $$;

-- Only the digits of a text (document numbers written with or without punctuation).
CREATE FUNCTION ordax.so_numero(p_texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT nullif(regexp_replace(p_texto, '[^0-9]', '', 'g'), '') $$;

-- The user-facing text of an error: the whole message without the client library's "ERROR:"
-- prefix and without the server's position and context lines. Messages that the host maps to a
-- text of its own are looked up in ordax.mensagem_erro by the constraint or routine name they carry.
CREATE TABLE ordax.mensagem_erro (
  chave    varchar(100) PRIMARY KEY,
  mensagem varchar(4000) NOT NULL
);

CREATE FUNCTION ordax.pkg_erro__mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_texto text;
BEGIN
  IF p_mensagem IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT m.mensagem INTO v_texto
    FROM ordax.mensagem_erro m
   WHERE strpos(p_mensagem, m.chave) > 0
   ORDER BY length(m.chave) DESC
   LIMIT 1;
  IF v_texto IS NOT NULL THEN
    RETURN v_texto;
  END IF;
  -- The whole message, lines and all (a service's answer follows its text on the next line),
  -- without the severity and without the server's account of where the error arose (statement
  -- position, query, calling routines): that part is for support, who get the raw message.
  v_texto := regexp_replace(p_mensagem, '^\s*(ERROR|ERRO|FATAL):\s*', '');
  v_texto := regexp_replace(v_texto, '\n(LINE [0-9]+|QUERY|CONTEXT|LOCATION|STATEMENT): .*$', '');
  RETURN btrim(v_texto, E' \t\r\n');
END $$;
