-- What the order-line editor reads: the staff's line rights and tabs, the company's default
-- warehouse, billing criterion and shipping-mode lock, the users who may change a line's shipping
-- mode, the company's warehouses, and the returned orders an order re-invoices.

ALTER TABLE ordax_rh.funcionario
  ADD COLUMN IF NOT EXISTS visualiza_criterio_expedicao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_visualizar_comissao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modo_alteracao_comissao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_desativar_validacao numeric(1) DEFAULT 0;

ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS almoxarifado_padrao numeric(10),
  ADD COLUMN IF NOT EXISTS habilita_criterio_faturamento numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS altera_comissao_item_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric(1) DEFAULT 0;

ALTER TABLE ordax.config_ordax ADD COLUMN IF NOT EXISTS utiliza_comissao_pedido numeric(1);

-- The warehouses of each company.
CREATE TABLE IF NOT EXISTS ordax_mat.almoxarifado (
  codigo_almoxarifado numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_mat.almoxarifado
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS descricao varchar(60);
-- A warehouse of a third party's stock names the entity it relates to (the header save reads it).
ALTER TABLE ordax_mat.almoxarifado ADD COLUMN IF NOT EXISTS id_entidade_relacionada numeric(10);
CREATE OR REPLACE VIEW ordax_mat.v_almoxarifado AS
  SELECT a.codigo_almoxarifado, a.codigo_empresa, a.descricao, a.id_entidade_relacionada FROM ordax_mat.almoxarifado a;

-- The users who may change a line's shipping mode where the company locks it.
CREATE TABLE IF NOT EXISTS ordax_ven.usuario_forma_expedicao (
  usuario varchar(30) NOT NULL,
  codigo_empresa numeric(5) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- Returned orders, and the orders that re-invoice them.
CREATE TABLE IF NOT EXISTS ordax_ven.devolucao_pedido (
  id_devolucao_pedido numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.devolucao_pedido
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS data_devolucao timestamp(0);
CREATE TABLE IF NOT EXISTS ordax_ven.devolucao_pedido_refaturado (
  id_devolucao_pedido_refaturado numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.devolucao_pedido_refaturado
  ADD COLUMN IF NOT EXISTS id_devolucao_pedido numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10);
CREATE INDEX IF NOT EXISTS devolucao_pedido_refaturado_pedido
  ON ordax_ven.devolucao_pedido_refaturado (sequencial_pedido);
