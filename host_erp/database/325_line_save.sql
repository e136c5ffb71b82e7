-- What an order line's save reads and writes beyond the line itself: the product lines an agent may
-- sell, the product's material and its conversion units, the agent's commission type, the grouped
-- orders of the platform, a line's export references and store-distribution row, the table price
-- and gross weight routines, and the settings the save reads.

ALTER TABLE ordax.config_ordax
  ADD COLUMN IF NOT EXISTS utiliza_tabela_preco numeric(1),
  ADD COLUMN IF NOT EXISTS valor_unitario_tabela_preco varchar(1),
  ADD COLUMN IF NOT EXISTS utiliza_pedido_plataforma varchar(1);

-- The product lines an agent may sell.
CREATE TABLE IF NOT EXISTS ordax_ven.linha_representante (
  sequencial_linha numeric(10) NOT NULL,
  codigo_representante numeric(10) NOT NULL,
  PRIMARY KEY (codigo_representante, sequencial_linha)
);

-- Materials ("S" a service, which needs no net weight) and the units a material converts to.
CREATE TABLE IF NOT EXISTS ordax_mat.material (
  codigo_material numeric(10) PRIMARY KEY,
  descricao varchar(120),
  tipo_material varchar(1)
);
CREATE TABLE IF NOT EXISTS ordax_mat.conversao_unidade (
  codigo_material numeric(10) NOT NULL,
  unidade_medida_conversao varchar(6) NOT NULL,
  fator numeric(15, 6) DEFAULT 1,
  PRIMARY KEY (codigo_material, unidade_medida_conversao)
);

-- Commission types ("O" composed over the table price) and the agent's.
CREATE TABLE IF NOT EXISTS ordax_fin.tipo_comissao (
  id_tipo_comissao numeric(10) PRIMARY KEY,
  descricao varchar(60),
  composicao varchar(1)
);
ALTER TABLE ordax_fin.representante ADD COLUMN IF NOT EXISTS id_tipo_comissao numeric(10);

-- Orders grouped by the platform's grouping: the grouped order and the orders in it.
CREATE TABLE IF NOT EXISTS ordax_ven.distribuicao_pedido (
  id_distribuicao_pedido numeric(15) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL
);
CREATE INDEX IF NOT EXISTS distribuicao_pedido_pedido ON ordax_ven.distribuicao_pedido (sequencial_pedido);
ALTER TABLE ordax_ven.item_distribuicao_pedido ADD COLUMN IF NOT EXISTS id_distribuicao_pedido numeric(15);

-- The purchase entry notes an indirectly exported line comes from.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_item_pedido_exportacao;
CREATE TABLE IF NOT EXISTS ordax_ven.item_pedido_exportacao (
  id_item_pedido_exportacao numeric(15) PRIMARY KEY,
  sequencial_item_pedido numeric(15) NOT NULL,
  sequencial_nota_entrada numeric(15),
  codigo_material numeric(10),
  quantidade_exportada numeric(15, 3),
  numero_re varchar(30)
);
CREATE INDEX IF NOT EXISTS item_pedido_exportacao_item ON ordax_ven.item_pedido_exportacao (sequencial_item_pedido);

-- A distributed order's line row: its own key and the stores its quantities go to.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_pedido_distribuicao_rede;
ALTER TABLE ordax_ven.pedido_distribuicao_rede
  ADD COLUMN IF NOT EXISTS id_pedido_distribuicao_rede numeric(15) DEFAULT nextval('ordax_ven.sq_pedido_distribuicao_rede');
DO $$
BEGIN
  FOR i IN 1..50 LOOP
    EXECUTE format('ALTER TABLE ordax_ven.pedido_distribuicao_rede ADD COLUMN IF NOT EXISTS %I numeric(10)',
                   'codigo_cliente_' || i);
  END LOOP;
END $$;
CREATE INDEX IF NOT EXISTS pedido_distribuicao_rede_pedido ON ordax_ven.pedido_distribuicao_rede (sequencial_pedido);

-- The table's unit price of a product: the price of its first quantity tier in the table.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_tabela_preco__valor_unitario_tabela(
  p_tabela_preco numeric, p_produto numeric, p_linha numeric, p_condicao_pagamento numeric,
  p_cliente numeric, p_regiao_venda numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT ip.preco_tabela FROM ordax_ven.item_preco ip
   WHERE ip.sequencial_tabela_preco = p_tabela_preco AND ip.sequencial_produto = p_produto
   ORDER BY coalesce(ip.quantidade_inicial, 0), ip.sequencial_item_preco LIMIT 1
$$;

-- The gross weight of a quantity of a product: the units times the product's gross weight per unit.
CREATE OR REPLACE FUNCTION ordax_ven.peso_bruto_produto(
  p_produto numeric, p_peso numeric, p_tara numeric, p_quantidade numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT round(coalesce(p_quantidade, 0) * coalesce(p.peso_bruto, 0) + coalesce(p_tara, 0), 3)
    FROM ordax_ven.produto p WHERE p.sequencial_produto = p_produto
$$;
