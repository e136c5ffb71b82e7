-- What the order header's save rules read beyond the header's lookups: the products' ICMS groups,
-- the category switches, third parties' warehouses, and the store rows a distribution switched off
-- removes.

-- A product's ICMS group; the group's rows per category and destination region.
CREATE TABLE IF NOT EXISTS ordax_ven.grupo_icms (
  id_grupo_icms numeric(10) PRIMARY KEY,
  codigo_grupo_icms varchar(10),
  descricao varchar(60)
);
ALTER TABLE ordax_ven.produto ADD COLUMN IF NOT EXISTS id_grupo_icms numeric(10);
ALTER TABLE ordax_ven.item_grupo_icms ADD COLUMN IF NOT EXISTS id_grupo_icms numeric(10);
CREATE INDEX IF NOT EXISTS item_grupo_icms_grupo
  ON ordax_ven.item_grupo_icms (id_grupo_icms, destino, sequencial_categoria_pedido);

-- Category switches: a return of goods processed for a third party (needs the third party's
-- warehouse), stock entry consistency (fixed once the order is dispatched), Suframa validity, and
-- indirect export (needs the port of origin).
ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS retorno_benef_terceiro numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gera_consistencia_entrada numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valida_suframa numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS venda_exportacao_indireta numeric(1) DEFAULT 0;

-- A warehouse of a third party's stock names the entity it relates to: that column is added with the
-- warehouses themselves (328_line_editor.sql), after their own, so ORDAX_MAT.V_ALMOXARIFADO shows it.

-- The other orders of a client for one delivery day, which the save looks for.
CREATE INDEX IF NOT EXISTS pedido_cliente_entrega ON ordax_ven.pedido (codigo_cliente, data_entrega);
