-- The price-release sheet: the default products it always offers, the company parameter that lets
-- the quantity of agreement releases be typed, and an index for the releases of one set of terms.

CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_liberacao_preco_produto;
CREATE TABLE IF NOT EXISTS ordax_ven.liberacao_preco_produto (
  id_liberacao_preco_produto numeric(10) PRIMARY KEY,
  sequencial_produto numeric(10) NOT NULL
);
CREATE UNIQUE INDEX IF NOT EXISTS liberacao_preco_produto_produto
  ON ordax_ven.liberacao_preco_produto (sequencial_produto);

-- 1: the sheet's quantity column may be typed for releases that are not for a network.
ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS liberar_preco_acordo_qtde_neg numeric(1) DEFAULT 0;

-- The sheet reads, updates and deletes the releases of a client, agent, table and product.
CREATE INDEX IF NOT EXISTS liberacao_preco_termos
  ON ordax_ven.liberacao_preco (codigo_cliente, codigo_representante, sequencial_tabela_preco, sequencial_produto);
