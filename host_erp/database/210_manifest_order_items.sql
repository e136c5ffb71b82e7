-- Order lines and products as the manifest screens show an order's items.
CREATE TABLE IF NOT EXISTS ordax_mat.produto (
  codigo_produto numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_mat.produto
  ADD COLUMN IF NOT EXISTS descricao_faturamento varchar(120),
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6),
  ADD COLUMN IF NOT EXISTS codigo_unidade_peso varchar(6),
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(15, 4) DEFAULT 0;

-- EXPEDIDO, QUANTIDADE_EXPEDIDA and QUANTIDADE_PESO are what the dispatch recorded. A line sold in
-- "UN" counts units; a product whose weight unit is "KG" is sold by weight.
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS codigo_produto numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_unidade varchar(6),
  ADD COLUMN IF NOT EXISTS expedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_expedida numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_peso numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_faturar numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS preco_unitario numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto numeric(7, 4) DEFAULT 0;

ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS observacao varchar(2000);
