-- Credit-limit change requests: a salesperson asks the credit department for a new limit for a
-- client. The module creates requests ('P', origin 'MA' from the request list, 'PD' from the order
-- editor) and changes their amount and reason or deletes them; the credit analysis of the ERP moves
-- them to 'E' (in evaluation), 'A' (approved) or 'C' (refused) and fills the approval columns.

CREATE SEQUENCE IF NOT EXISTS ordax_fin.sq_limite_solicitacao;
CREATE TABLE IF NOT EXISTS ordax_fin.limite_solicitacao (
  id_limite_solicitacao numeric(15) PRIMARY KEY,
  codigo_cliente numeric(10) NOT NULL REFERENCES ordax_fin.cliente,
  data timestamp(0) NOT NULL,
  usuario varchar(30) NOT NULL,
  valor_solicitado numeric(15, 2),
  motivo varchar(128),
  situacao varchar(1) NOT NULL DEFAULT 'P',
  origem varchar(2) NOT NULL,
  -- filled by the credit analysis
  data_situacao timestamp(0),
  valor_anterior numeric(15, 2),
  valor_aprovado numeric(15, 2),
  valor_recomendado numeric(15, 2),
  observacao varchar(500),
  sequencial_situacao_cliente numeric(10),
  situacao_aprovada numeric(10),
  data_aprovacao timestamp(0),
  usuario_aprovacao varchar(30)
);
CREATE INDEX IF NOT EXISTS limite_solicitacao_data ON ordax_fin.limite_solicitacao (data);
CREATE INDEX IF NOT EXISTS limite_solicitacao_cliente ON ordax_fin.limite_solicitacao (codigo_cliente);
