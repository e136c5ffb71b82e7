-- Order lines as the order editor's line dataset reads and writes them, and what the price
-- pipeline draws the lines' prices from: price items by quantity tier, a table's base table, price
-- releases, FIFO campaigns, sales orders and slaughter destinations.

-- The line's own columns. A line's price table is its own only when it differs from the order's
-- (null: the order's table).
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS acrescimo_financeiro numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco_custo numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_bruto numeric(15, 4),
  ADD COLUMN IF NOT EXISTS sequencial_produto_faturamento numeric(10),
  ADD COLUMN IF NOT EXISTS unidade_medida_faturamento varchar(6),
  ADD COLUMN IF NOT EXISTS quantidade_faturamento numeric(15, 3),
  ADD COLUMN IF NOT EXISTS valor_unitario_faturamento numeric(15, 4),
  ADD COLUMN IF NOT EXISTS desativar_contrato numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_ordem_venda numeric(10),
  ADD COLUMN IF NOT EXISTS limite_credito_cliente numeric(15, 2),
  ADD COLUMN IF NOT EXISTS id_destino_abate numeric(10),
  ADD COLUMN IF NOT EXISTS data_validade timestamp(0),
  ADD COLUMN IF NOT EXISTS peso_minimo_negociado numeric(15, 3),
  ADD COLUMN IF NOT EXISTS valor_unitario_minimo numeric(15, 4),
  ADD COLUMN IF NOT EXISTS trava_qtde_item_refaturado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_unitario_us numeric(15, 4),
  ADD COLUMN IF NOT EXISTS id_contrato numeric(10),
  ADD COLUMN IF NOT EXISTS id_tabela_pcp numeric(10);

-- The product line a product belongs to (agents are released product lines).
ALTER TABLE ordax_ven.produto
  ADD COLUMN IF NOT EXISTS sequencial_linha numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_classificacao varchar(5);

-- A table whose prices derive from another table's: its base table.
ALTER TABLE ordax_ven.tabela_preco
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco_base numeric(10);

-- A table's price of a product, by payment condition (tables priced by condition) and by the
-- quantity sold: a tier holds from QUANTIDADE_INICIAL on (the highest tier reached applies).
CREATE TABLE IF NOT EXISTS ordax_ven.item_preco (
  sequencial_item_preco numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_preco
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade_inicial numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco_tabela numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco_minimo numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco_maximo numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco_promocao numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_minimo_negociado numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bloqueado numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS item_preco_tabela_produto ON ordax_ven.item_preco (sequencial_tabela_preco, sequencial_produto);

-- Price releases: one product for one client through one agent on one table, below the table
-- price, for a date (or a span of dates).
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_liberacao_preco;
CREATE TABLE IF NOT EXISTS ordax_ven.liberacao_preco (
  id_liberacao_preco numeric(15) PRIMARY KEY,
  codigo_empresa numeric(5),
  codigo_cliente numeric(10),
  codigo_representante numeric(10),
  sequencial_tabela_preco numeric(10),
  sequencial_condicao_pagamento numeric(10),
  sequencial_produto numeric(10),
  preco_anterior numeric(15, 4),
  preco_liberado numeric(15, 4),
  data_vencimento date,
  data_vencimento_final date,
  comissao numeric(7, 2),
  altera_comissao numeric(1) DEFAULT 0,
  preco_custo_anterior numeric(15, 4),
  preco_custo_liberado numeric(15, 4),
  altera_preco_custo numeric(1) DEFAULT 0,
  venda_liberada numeric(1),
  liberado_preco_fora_alcada numeric(1) DEFAULT 0,
  peso_minimo_liberacao numeric(15, 3),
  rede numeric(1) DEFAULT 0,
  sequencial_item_pedido numeric(15),
  usuario varchar(30) DEFAULT ordax.usuario_banco()
);
CREATE INDEX IF NOT EXISTS liberacao_preco_cliente_produto ON ordax_ven.liberacao_preco (codigo_cliente, sequencial_produto);

-- FIFO campaigns: a company's price for products of a table sold by an agent within a span of dates.
CREATE TABLE IF NOT EXISTS ordax_ven.campanha_fifo (
  id_campanha_fifo numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5),
  id_faixa_fifo numeric(10),
  descricao varchar(100),
  data_vigencia_inicial timestamp(0),
  data_vigencia_final timestamp(0)
);
CREATE TABLE IF NOT EXISTS ordax_ven.campanha_fifo_item (
  id_campanha_fifo numeric(10) NOT NULL,
  sequencial_produto numeric(10) NOT NULL,
  preco_fifo numeric(15, 4) DEFAULT 0,
  PRIMARY KEY (id_campanha_fifo, sequencial_produto)
);
CREATE TABLE IF NOT EXISTS ordax_ven.campanha_fifo_representante (
  id_campanha_fifo numeric(10) NOT NULL,
  codigo_representante numeric(10) NOT NULL,
  PRIMARY KEY (id_campanha_fifo, codigo_representante)
);
CREATE TABLE IF NOT EXISTS ordax_ven.campanha_fifo_tabela_preco (
  id_campanha_fifo numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10) NOT NULL,
  PRIMARY KEY (id_campanha_fifo, sequencial_tabela_preco)
);

-- Slaughter destinations (markets a line's meat is destined for); ATIVO null counts as active.
CREATE TABLE IF NOT EXISTS ordax_pec.destino_abate (
  id_destino_abate numeric(10) PRIMARY KEY,
  descricao varchar(60),
  sigla varchar(10),
  ativo numeric(1) DEFAULT 1
);

-- Sales orders (contracts) a line draws on, and the products they hold.
CREATE TABLE IF NOT EXISTS ordax_ven.ordem_venda (
  id_ordem_venda numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5),
  codigo_cliente numeric(10),
  descricao varchar(100),
  data_validade date
);
CREATE TABLE IF NOT EXISTS ordax_ven.ordem_venda_item (
  id_ordem_venda_item numeric(10) PRIMARY KEY,
  id_ordem_venda numeric(10) NOT NULL,
  sequencial_produto numeric(10) NOT NULL,
  quantidade numeric(15, 3) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ordem_venda_item_ordem ON ordax_ven.ordem_venda_item (id_ordem_venda);
