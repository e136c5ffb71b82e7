-- Load assembly: city holidays, the cities of each delivery sector, sales sectors and their agents,
-- the advance-invoicing flag of order categories, the route planner's state of each order and
-- the settings the assembly dialog reads.

CREATE TABLE IF NOT EXISTS ordax_fin.cidade (id_cidade numeric(10) PRIMARY KEY);
ALTER TABLE ordax_fin.cidade ADD COLUMN IF NOT EXISTS codigo numeric(10);
ALTER TABLE ordax_fin.cidade ADD COLUMN IF NOT EXISTS descricao varchar(100);
ALTER TABLE ordax_fin.cidade ADD COLUMN IF NOT EXISTS uf varchar(2);

-- A holiday of a city (by CIDADE.CODIGO) on the same day and month every year.
CREATE TABLE IF NOT EXISTS ordax_ven.feriado_cidade (
  id_feriado_cidade numeric(10) PRIMARY KEY,
  id_cidade numeric(10) NOT NULL,
  dia numeric(2) NOT NULL CHECK (dia BETWEEN 1 AND 31),
  mes numeric(2) NOT NULL CHECK (mes BETWEEN 1 AND 12),
  descricao varchar(100)
);
CREATE INDEX IF NOT EXISTS feriado_cidade_cidade ON ordax_ven.feriado_cidade (id_cidade);

-- The cities a delivery sector serves, in the order the truck reaches them.
CREATE TABLE IF NOT EXISTS ordax_ven.setor_entrega_cidade (
  id_setor_entrega numeric(10) NOT NULL,
  id_cidade numeric(10) NOT NULL,
  ordem numeric(5),
  PRIMARY KEY (id_setor_entrega, id_cidade)
);

CREATE TABLE IF NOT EXISTS ordax_fin.setor_venda (
  sequencial_setor_venda numeric(10) PRIMARY KEY,
  nome varchar(60)
);
ALTER TABLE ordax_fin.setor_venda ADD COLUMN IF NOT EXISTS codigo_representante numeric(10);
ALTER TABLE ordax_fin.regiao_venda ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric(10);

ALTER TABLE ordax_ven.categoria_pedido ADD COLUMN IF NOT EXISTS faturamento_antecipado varchar(1) DEFAULT '0';


ALTER TABLE ordax_ven.pedido_integracao ADD COLUMN IF NOT EXISTS situacao_integracao varchar(1);

-- The billing preference is kept as the day typed ("dd/mm/yyyy", or ISO); the order's own column
-- is text.
ALTER TABLE ordax_ven.pedido ADD COLUMN IF NOT EXISTS preferencia_faturamento varchar(10);
ALTER TABLE ordax_ven.pedido ALTER COLUMN preferencia_faturamento TYPE varchar(10);
ALTER TABLE ordax_ven.pedido ADD COLUMN IF NOT EXISTS data_entrega timestamp;
ALTER TABLE ordax_ven.pedido ADD COLUMN IF NOT EXISTS situacao_sintegra varchar(1);
ALTER TABLE ordax_ven.pedido ADD COLUMN IF NOT EXISTS pedido_plataforma numeric(1);
ALTER TABLE ordax_ven.pedido ADD COLUMN IF NOT EXISTS sequencial_romaneio_antecipado numeric(10);
ALTER TABLE ordax_ven.pedido ADD COLUMN IF NOT EXISTS observacao_nota varchar(2000);

ALTER TABLE ordax.config_ordax ADD COLUMN IF NOT EXISTS filtro_preferencia_fat_carga numeric(1) DEFAULT 0;
ALTER TABLE ordax.config_ordax ADD COLUMN IF NOT EXISTS calculo_faturamento varchar(20);
ALTER TABLE ordax_ven.parametros ADD COLUMN IF NOT EXISTS pedido_troca_romaneio numeric(1) DEFAULT 0;
ALTER TABLE ordax_ven.parametros ADD COLUMN IF NOT EXISTS dias_maximo_entrega numeric(5) DEFAULT 0;
ALTER TABLE ordax_ven.parametros ADD COLUMN IF NOT EXISTS layout_exportacao_dados numeric(2);
ALTER TABLE ordax_rh.funcionario ADD COLUMN IF NOT EXISTS permite_alterar_rom_integrado numeric(1) DEFAULT 0;

-- The day a billing preference names, Null when the text is not a day.
CREATE OR REPLACE FUNCTION ordax_ven.data_preferencia_faturamento(p_texto varchar) RETURNS date
LANGUAGE plpgsql IMMUTABLE AS $$
BEGIN
  IF p_texto ~ '^\d{2}/\d{2}/\d{4}$' THEN
    RETURN make_date(substr(p_texto, 7, 4)::int, substr(p_texto, 4, 2)::int, substr(p_texto, 1, 2)::int);
  ELSIF p_texto ~ '^\d{4}-\d{2}-\d{2}$' THEN
    RETURN make_date(substr(p_texto, 1, 4)::int, substr(p_texto, 6, 2)::int, substr(p_texto, 9, 2)::int);
  END IF;
  RETURN NULL;
EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format THEN
  RETURN NULL;
END $$;
