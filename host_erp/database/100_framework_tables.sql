-- Tables the global routines read. Each is created here with the columns these routines use;
-- the files of the screens that own them add their other columns.

-- Sales parameters, one row per company.
CREATE TABLE ordax_ven.parametros (
  codigo_empresa numeric(5) PRIMARY KEY REFERENCES ordax_fis.empresa,
  sq_pedido varchar(61) DEFAULT 'ordax_ven.sq_pedido',
  permite_pesagem_mult_romaneio numeric(1) DEFAULT 0,
  desabilitar_pesagem_balancao numeric(1) DEFAULT 0
);
INSERT INTO ordax_ven.parametros (codigo_empresa) VALUES (1);

CREATE TABLE ordax_ven.categoria_pedido (
  sequencial_categoria_pedido numeric(10) PRIMARY KEY,
  descricao varchar(60),
  ativa numeric(1) DEFAULT 1
);

CREATE TABLE ordax_ven.entidade (
  id_entidade numeric(10) PRIMARY KEY,
  descricao varchar(60),
  ativa numeric(1) DEFAULT 1
);

-- Weighings at the scale and their categories.
CREATE TABLE ordax_pec.categoria_pesagem (
  id_categoria_pesagem numeric(10) PRIMARY KEY,
  descricao varchar(60),
  confere_faturamento numeric(1) DEFAULT 0
);
CREATE SEQUENCE ordax_pec.sq_pesagem;
CREATE TABLE ordax_pec.pesagem (
  id_pesagem numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5) NOT NULL REFERENCES ordax_fis.empresa,
  id_categoria_pesagem numeric(10) REFERENCES ordax_pec.categoria_pesagem,
  data_criacao timestamp(0) DEFAULT localtimestamp(0),
  tara numeric(15,3),
  peso_bruto numeric(15,3),
  cancelado numeric(1) DEFAULT 0
);

-- Load manifests and sales orders.
CREATE SEQUENCE ordax_ven.sq_romaneio;
CREATE TABLE ordax_ven.romaneio (
  sequencial_romaneio numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5) REFERENCES ordax_fis.empresa,
  numero_romaneio numeric(10),
  sequencial_romaneio_mestre numeric(10) REFERENCES ordax_ven.romaneio,
  id_pesagem numeric(10) REFERENCES ordax_pec.pesagem
);

CREATE SEQUENCE ordax_ven.sq_pedido;
CREATE TABLE ordax_ven.pedido (
  sequencial_pedido numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5) REFERENCES ordax_fis.empresa,
  numero_pedido varchar(20),
  sequencial_romaneio numeric(10) REFERENCES ordax_ven.romaneio
);

-- The route planner's answer per order.
CREATE TABLE ordax_ven.retorno_roteirizador_pedido (
  id_retorno numeric(10) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL REFERENCES ordax_ven.pedido
);
