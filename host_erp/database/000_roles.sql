-- Roles of the stand-in host ERP. Roles belong to the whole cluster, so this file is written to run
-- again on every template build: it creates what is missing and resets the passwords.
--   ordax_owner       owns the schemas (no login)
--   ordax_user        the module's role; its rights are reached by SET ROLE, never inherited
--   ordax_host        login of the host program
--   ordax_clerk       a dispatch clerk
--   ordax_supervisor  a supervisor who confirms what clerks may not do alone
SELECT 'CREATE ROLE ordax_owner NOLOGIN' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_owner') \gexec
SELECT 'CREATE ROLE ordax_user NOLOGIN' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_user') \gexec
SELECT 'CREATE ROLE ordax_host LOGIN NOINHERIT' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_host') \gexec
SELECT 'CREATE ROLE ordax_clerk LOGIN NOINHERIT' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_clerk') \gexec
SELECT 'CREATE ROLE ordax_supervisor LOGIN NOINHERIT' WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'ordax_supervisor') \gexec

SELECT format('ALTER ROLE ordax_host PASSWORD %L', :'host_password') \gexec
SELECT format('ALTER ROLE ordax_clerk PASSWORD %L', :'clerk_password') \gexec
SELECT format('ALTER ROLE ordax_supervisor PASSWORD %L', :'supervisor_password') \gexec

GRANT ordax_user TO ordax_host, ordax_clerk, ordax_supervisor;
