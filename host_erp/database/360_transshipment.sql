-- Transshipment manifests: how each carrier's freight is computed when it takes a transshipped
-- load, per company. A child manifest's carrier needs a row for the child's company with the
-- method filled.
CREATE TABLE IF NOT EXISTS ordax_ven.transportadora_frete_venda (
  sequencial_transportadora numeric(10) NOT NULL,
  codigo_empresa            numeric(5) NOT NULL,
  PRIMARY KEY (sequencial_transportadora, codigo_empresa)
);
ALTER TABLE ordax_ven.transportadora_frete_venda
  ADD COLUMN IF NOT EXISTS id_calculo_transbordo numeric(10);

-- What the invoice lists of a transshipment show of each authorised invoice.
ALTER TABLE ordax_mat.nota_saida
  ADD COLUMN IF NOT EXISTS nota_saida numeric(10),
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15, 2),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10);
ALTER TABLE ordax_fin.cliente ADD COLUMN IF NOT EXISTS cep varchar(10);
ALTER TABLE ordax_fin.local_entrega ADD COLUMN IF NOT EXISTS cep varchar(10);
