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

-- --- freight ---

-- Modalities 3 and 4 (own transport) exist for invoice layouts from version 4 on.
INSERT INTO ordax_fis.modalidade_frete_nfe (codigo_modalidade_frete, descricao) VALUES
  (3, 'Transporte proprio por conta do remetente'), (4, 'Transporte proprio por conta do destinatario')
ON CONFLICT (codigo_modalidade_frete) DO NOTHING;

-- A client's own freight modality and whether its orders charge it the freight; its discounts.
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric(2),
  ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permitir_desconto_especial numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS suframa varchar(20),
  ADD COLUMN IF NOT EXISTS data_validade_suframa timestamp(0);

-- --- discounts ---

-- Which discounts an agent may grant.
ALTER TABLE ordax_fin.representante
  ADD COLUMN IF NOT EXISTS desconto_promocional numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto_concedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto_especial numeric(1) DEFAULT 0;

-- The Suframa discount of an order category's items for a destination region.
CREATE TABLE IF NOT EXISTS ordax_ven.item_grupo_icms (
  id_item_grupo_icms numeric(10) PRIMARY KEY,
  sequencial_categoria_pedido numeric(10),
  destino numeric(2),
  desconto_suframa numeric(15, 6)
);

-- Discount conditions: fixed values and ceilings by company, agent, client, charge species and
-- payment condition; an empty key column stands for any.
CREATE TABLE IF NOT EXISTS ordax_ven.condicao_desconto_limite (
  id_condicao_desconto_limite numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5),
  codigo_representante numeric(10),
  codigo_cliente numeric(10),
  id_especie_cobranca numeric(10),
  sequencial_condicao_pagamento numeric(10),
  desconto_promocional numeric(15, 6),
  desconto_promocional_ate numeric(15, 6),
  desconto_especial numeric(15, 6),
  desconto_especial_ate numeric(15, 6),
  desconto_financeiro numeric(15, 6),
  desconto_financeiro_ate numeric(15, 6)
);

-- --- delivery place, return note, ports ---

ALTER TABLE ordax_fin.local_entrega ADD COLUMN IF NOT EXISTS uf varchar(2);

ALTER TABLE ordax_ven.porto ADD COLUMN IF NOT EXISTS uf varchar(2);

-- Entry notes: a return note of a client is an open entry note of a category that asks for a
-- return bulletin.
CREATE TABLE IF NOT EXISTS ordax_mat.categoria_nota_entrada (
  sequencial_categoria_nota_entrada numeric(10) PRIMARY KEY,
  descricao varchar(60),
  solicitar_boletim_ocorrencia numeric(1) DEFAULT 0
);
ALTER TABLE ordax_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_entrada timestamp(0),
  ADD COLUMN IF NOT EXISTS sequencial_categoria_nota_entrada numeric(10);

-- --- header lookups ---

-- A category a company may use: every company, or (PERMISSAO_EMPRESA 1) the companies listed.
ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS permissao_empresa numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS faturamento_produto_falta numeric(1) DEFAULT 0;
CREATE TABLE IF NOT EXISTS ordax_ven.categoria_pedido_empresa (
  sequencial_categoria_pedido numeric(10) NOT NULL,
  codigo_empresa numeric(5) NOT NULL,
  PRIMARY KEY (sequencial_categoria_pedido, codigo_empresa)
);

-- What happened to a price table; its latest row says whether it is blocked ('B').
CREATE TABLE IF NOT EXISTS ordax_ven.ocorrencia_tabela_preco (
  id_ocorrencia_tabela_preco numeric(10) PRIMARY KEY,
  sequencial_tabela_preco numeric(10) NOT NULL,
  data timestamp(0),
  situacao varchar(1),
  motivo varchar(200)
);

-- A payment condition's instalments.
CREATE TABLE IF NOT EXISTS ordax_ven.parcela_condicao (
  sequencial_condicao_pagamento numeric(10) NOT NULL,
  numero_parcela numeric(3) NOT NULL,
  dias numeric(5),
  PRIMARY KEY (sequencial_condicao_pagamento, numero_parcela)
);

-- A condition authorised for a credit situation in one company (empty: every company).
ALTER TABLE ordax_fin.condicao_situacao ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5);

-- A price table's type: 'CA' conditions listed per table, 'CO' a condition per price, 'UN' any.
ALTER TABLE ordax_ven.tabela_preco ALTER COLUMN tipo_preco TYPE varchar(2);
