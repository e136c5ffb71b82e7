-- The host ERP's schemas.
CREATE SCHEMA ordax AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_ven AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_fin AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_mat AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_fis AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_rh AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_pec AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_pcp AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_fro AUTHORIZATION ordax_owner;
CREATE SCHEMA ordax_nfe AUTHORIZATION ordax_owner;

-- Every object created later in these schemas is usable by the module's role: it reads every table,
-- runs every function and draws numbers from every sequence (without setting one). It may write only
-- the tables it writes (granted one by one in 900_module_writes.sql): every login of the ERP reaches
-- this role, so a right it holds is a right of every clerk, also outside the module.
DO $$
DECLARE s text;
BEGIN
  FOREACH s IN ARRAY ARRAY['ordax','ordax_ven','ordax_fin','ordax_mat','ordax_fis','ordax_rh',
                           'ordax_pec','ordax_pcp','ordax_fro','ordax_nfe'] LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO ordax_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT SELECT ON TABLES TO ordax_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT USAGE, SELECT ON SEQUENCES TO ordax_user', s);
    EXECUTE format('ALTER DEFAULT PRIVILEGES IN SCHEMA %I GRANT EXECUTE ON FUNCTIONS TO ordax_user', s);
  END LOOP;
END $$;

-- The schema files are run by the cluster's administrator; objects belong to it, the module reaches
-- them through the grants above. Functions are not executable by PUBLIC.
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
