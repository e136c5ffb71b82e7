-- Product cuts: the stock a rescued cut is served from. The host keeps the stock available for
-- sale per company, material and day (boxes and weight); the stock package hands it out by product
-- of that material.

CREATE TABLE ordax_mat.saldo_disponivel_estoque (
  codigo_empresa numeric(5) NOT NULL,
  codigo_material numeric(10) NOT NULL,
  data date NOT NULL,
  qtde_disponivel_producao numeric(15, 3) DEFAULT 0,
  peso_disponivel_producao numeric(15, 3) DEFAULT 0,
  PRIMARY KEY (codigo_empresa, codigo_material, data)
);
CREATE INDEX IF NOT EXISTS produto_material ON ordax_ven.produto (codigo_material);

-- The stock available on a day for the products of a material, one row per product: the stock of
-- the shipping day when one is given, else of the day itself. The second argument (the stock place)
-- is ignored: the balance is kept per company. Plain SQL, so a statement calling it per line is
-- planned as one join.
CREATE FUNCTION ordax_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
    p_codigo_empresa numeric, p_local numeric, p_codigo_material numeric, p_data date,
    p_data_embarque date DEFAULT NULL)
RETURNS TABLE (sequencial_produto numeric, qtde_disponivel_producao numeric, peso_disponivel_producao numeric)
LANGUAGE sql STABLE AS $$
  SELECT p.sequencial_produto, s.qtde_disponivel_producao, s.peso_disponivel_producao
    FROM ordax_mat.saldo_disponivel_estoque s
    JOIN ordax_ven.produto p ON p.codigo_material = s.codigo_material
   WHERE s.codigo_empresa = p_codigo_empresa
     AND s.codigo_material = p_codigo_material
     AND s.data = coalesce(p_data_embarque, p_data)
$$;

-- The cut list reads a client's orders.
CREATE INDEX IF NOT EXISTS pedido_cliente ON ordax_ven.pedido (codigo_cliente);
