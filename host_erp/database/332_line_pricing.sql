-- Line pricing and product entry: whether a table's type lets the price be changed, the products
-- an agent's line may sell with its discount, the materials' block history, the items of an entry
-- note, a product's shipping defaults, and the commission and average-weight routines the line
-- editor proposes from.

-- A price table's type; PERMITIR_ALTERAR_PRECO null counts as 1 (the price may be changed).
CREATE TABLE IF NOT EXISTS ordax_ven.tipo_tabela (
  id_tipo_tabela numeric(10) PRIMARY KEY,
  descricao varchar(60),
  permitir_alterar_preco numeric(1)
);
ALTER TABLE ordax_ven.tabela_preco
  ADD COLUMN IF NOT EXISTS id_tipo_tabela numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5);

-- The tables' conditions, agents, clients and occurrences (created here too for a fresh order).
CREATE TABLE IF NOT EXISTS ordax_ven.tabela_preco_condicao (
  sequencial_tabela_preco numeric(10) NOT NULL,
  sequencial_condicao_pagamento numeric(10) NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_condicao_pagamento)
);
CREATE TABLE IF NOT EXISTS ordax_ven.tabela_preco_representante (
  codigo_representante numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10) NOT NULL,
  PRIMARY KEY (codigo_representante, sequencial_tabela_preco)
);
CREATE TABLE IF NOT EXISTS ordax_fin.cliente_tabela_preco (
  codigo_cliente numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10) NOT NULL,
  padrao numeric(1),
  PRIMARY KEY (codigo_cliente, sequencial_tabela_preco)
);
CREATE TABLE IF NOT EXISTS ordax_ven.ocorrencia_tabela_preco (
  id_ocorrencia_tabela_preco numeric(10) PRIMARY KEY,
  sequencial_tabela_preco numeric(10) NOT NULL,
  data timestamp(0),
  situacao varchar(1),
  motivo varchar(200)
);

-- A material's block history: its latest row says whether it is blocked (TIPO 'B').
CREATE TABLE IF NOT EXISTS ordax_mat.historico_bloqueio_material (
  id_historico_bloqueio_material numeric(10) PRIMARY KEY,
  codigo_material numeric(10) NOT NULL,
  data timestamp(0),
  tipo varchar(1),
  motivo varchar(200)
);
CREATE INDEX IF NOT EXISTS historico_bloqueio_material_data
  ON ordax_mat.historico_bloqueio_material (codigo_material, data);

-- The materials an entry note holds (a return note's products).
CREATE TABLE IF NOT EXISTS ordax_mat.item_entrada (
  sequencial_nota_entrada numeric(15) NOT NULL,
  codigo_material numeric(10) NOT NULL,
  quantidade numeric(15, 3)
);
ALTER TABLE ordax_mat.item_entrada
  ADD COLUMN IF NOT EXISTS sequencial_item_entrada numeric(15);
CREATE INDEX IF NOT EXISTS item_entrada_nota ON ordax_mat.item_entrada (sequencial_nota_entrada, codigo_material);

-- A product's unit type and shipping mode proposed for a new line ('U'/'P', 'L' reader/'B' manual).
ALTER TABLE ordax_ven.produto
  ADD COLUMN IF NOT EXISTS tipo_unidade_expedicao varchar(1),
  ADD COLUMN IF NOT EXISTS forma_expedicao_padrao varchar(1),
  ADD COLUMN IF NOT EXISTS permite_carregar_producao_dia numeric(1) DEFAULT 0;

-- The discount an agent may give on a product line (0: the discount box stays off).
ALTER TABLE ordax_ven.linha_representante ADD COLUMN IF NOT EXISTS desconto numeric(7, 2) DEFAULT 0;

ALTER TABLE ordax.config_ordax ADD COLUMN IF NOT EXISTS utiliza_comissao_pedido numeric(1);

-- The commission an agent earns on a product of a table: the rate of the agent's commission type
-- for the product on the table, or for the product on any table; none when neither holds one.
CREATE TABLE IF NOT EXISTS ordax_fin.comissao_produto (
  id_tipo_comissao numeric(10) NOT NULL,
  sequencial_produto numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10),
  percentual numeric(7, 4) NOT NULL
);
CREATE INDEX IF NOT EXISTS comissao_produto_tipo ON ordax_fin.comissao_produto (id_tipo_comissao, sequencial_produto);

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__comissao(p_sequencial_pedido numeric, p_sequencial_produto numeric,
                                                         p_sequencial_tabela_preco numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT c.percentual
    FROM ordax_ven.pedido p
    JOIN ordax_fin.representante r ON r.codigo_representante = p.codigo_representante
    JOIN ordax_fin.comissao_produto c ON c.id_tipo_comissao = r.id_tipo_comissao
   WHERE p.sequencial_pedido = p_sequencial_pedido AND c.sequencial_produto = p_sequencial_produto
     AND (c.sequencial_tabela_preco IS NULL OR c.sequencial_tabela_preco = p_sequencial_tabela_preco)
   ORDER BY c.sequencial_tabela_preco NULLS LAST
   LIMIT 1
$$;

-- The average weight per unit of the product's stock for sale: weight over boxes of the product's
-- material on the latest day up to the date; none when that stock holds no boxes. The stock is kept
-- per company, not per warehouse, so the warehouse does not narrow it.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_item_pedido__peso_medio(p_sequencial_produto numeric, p_codigo_empresa numeric,
                                                                p_data timestamp, p_codigo_almoxarifado numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT round(s.peso_disponivel_producao / s.qtde_disponivel_producao, 4)
    FROM ordax_ven.produto p
    JOIN ordax_mat.saldo_disponivel_estoque s ON s.codigo_material = p.codigo_material
   WHERE p.sequencial_produto = p_sequencial_produto AND s.codigo_empresa = p_codigo_empresa
     AND s.data <= CAST(p_data AS date) AND coalesce(s.qtde_disponivel_producao, 0) > 0
   ORDER BY s.data DESC
   LIMIT 1
$$;
