-- The order header's lookups and what follows a header save: reserved invoice numbers, the
-- company's business days, discounts, delivery places, freight modalities and ports.

-- A reserved invoice number is a range of one number with the reason it is held.
ALTER TABLE ordax_mat.inutilizacao_nfe
  ADD COLUMN IF NOT EXISTS numero_inicial numeric(10),
  ADD COLUMN IF NOT EXISTS numero_final numeric(10),
  ADD COLUMN IF NOT EXISTS motivo varchar(255),
  ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0);
CREATE INDEX IF NOT EXISTS inutilizacao_nfe_numero ON ordax_mat.inutilizacao_nfe (serie, numero_inicial);

-- A day a company does not work, besides Saturdays and Sundays.
CREATE TABLE IF NOT EXISTS ordax_fin.feriado_empresa (
  codigo_empresa numeric(5) NOT NULL,
  data date NOT NULL,
  descricao varchar(100),
  PRIMARY KEY (codigo_empresa, data)
);
