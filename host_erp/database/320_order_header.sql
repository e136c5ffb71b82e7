-- The order header's client: the client's links with agents and regions, the category, price
-- table, payment condition and charge species lists a client or agent brings into an order, the
-- client's commercial sections, and which charge species a payment condition admits.

-- Links of clients with agents; a link stands while nobody deleted it.
CREATE TABLE ordax_fin.cliente_representante (
  codigo_cliente numeric(10) NOT NULL,
  codigo_representante numeric(10) NOT NULL,
  data_exclusao timestamp(0),
  usuario_exclusao varchar(30)
);
CREATE INDEX cliente_representante_cliente ON ordax_fin.cliente_representante (codigo_cliente, codigo_representante);
CREATE INDEX cliente_representante_representante ON ordax_fin.cliente_representante (codigo_representante);

-- The sales regions an agent works in.
CREATE TABLE ordax_fin.regiao_representante (
  codigo_representante numeric(10) NOT NULL,
  sequencial_regiao_venda numeric(10) NOT NULL,
  PRIMARY KEY (codigo_representante, sequencial_regiao_venda)
);

-- The client's postal code and whether its network's headquarters limit is ignored for it.
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS cep varchar(9),
  ADD COLUMN IF NOT EXISTS ignorar_limite_credito_matriz numeric(1);
ALTER TABLE ordax_ven.entidade ADD COLUMN IF NOT EXISTS cep varchar(9);
-- The client lookups show an entity's code and tax number beside its names.
CREATE OR REPLACE VIEW ordax_ven.v_entidade AS
  SELECT id_entidade, COALESCE(fantasia, nome, descricao) AS fantasia, COALESCE(nome, descricao) AS nome, ativa,
         codigo_entidade, cpf_cnpj
    FROM ordax_ven.entidade;

-- Categories an agent and a client may take, each with its default; CATEGORIA_DEFAULT marks the
-- categories proposed first among equals.
ALTER TABLE ordax_ven.categoria_pedido ADD COLUMN IF NOT EXISTS categoria_default numeric(1) DEFAULT 0;
CREATE TABLE ordax_ven.categoria_pedido_representante (
  codigo_representante numeric(10) NOT NULL,
  sequencial_categoria_pedido numeric(10) NOT NULL,
  "DEFAULT" numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_representante, sequencial_categoria_pedido)
);
CREATE TABLE ordax_ven.categoria_pedido_cliente (
  codigo_cliente numeric(10) NOT NULL,
  sequencial_categoria_pedido numeric(10) NOT NULL,
  "DEFAULT" numeric(1) DEFAULT 0,
  PRIMARY KEY (codigo_cliente, sequencial_categoria_pedido)
);

-- Price tables of a client (PADRAO 1 is its default) and of an agent; a cancelled table is offered
-- to nobody.
-- TIPO_PRECO: 'CA' priced by condition, 'CO' per item and condition, 'UN' by unit.
ALTER TABLE ordax_ven.tabela_preco
  ALTER COLUMN tipo_preco TYPE varchar(2),
  ADD COLUMN IF NOT EXISTS cancelado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5);
CREATE TABLE ordax_fin.cliente_tabela_preco (
  codigo_cliente numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10) NOT NULL,
  padrao numeric(1),
  PRIMARY KEY (codigo_cliente, sequencial_tabela_preco)
);
CREATE TABLE ordax_ven.tabela_preco_representante (
  codigo_representante numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10) NOT NULL,
  PRIMARY KEY (codigo_representante, sequencial_tabela_preco)
);

-- Payment conditions a client situation admits (PRINCIPAL 1: proposed first), the conditions a
-- table priced by condition lists, and the items of a table priced per item and condition.
CREATE TABLE ordax_fin.condicao_situacao (
  sequencial_situacao_cliente numeric(10) NOT NULL,
  sequencial_condicao_pagamento numeric(10) NOT NULL,
  principal numeric(1) DEFAULT 0,
  PRIMARY KEY (sequencial_situacao_cliente, sequencial_condicao_pagamento)
);
CREATE TABLE ordax_ven.tabela_preco_condicao (
  sequencial_tabela_preco numeric(10) NOT NULL,
  sequencial_condicao_pagamento numeric(10) NOT NULL,
  PRIMARY KEY (sequencial_tabela_preco, sequencial_condicao_pagamento)
);
CREATE TABLE IF NOT EXISTS ordax_ven.item_preco (
  sequencial_item_preco numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_preco
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10);
CREATE INDEX IF NOT EXISTS item_preco_tabela_condicao
  ON ordax_ven.item_preco (sequencial_tabela_preco, sequencial_condicao_pagamento);

-- The commercial sections of a client, each with the price table it sells by.
CREATE TABLE ordax_ven.secao_comercial_cliente (
  codigo_cliente numeric(10) NOT NULL,
  id_secao_comercial numeric(10) NOT NULL,
  sequencial_tabela_preco numeric(10),
  PRIMARY KEY (codigo_cliente, id_secao_comercial)
);

-- The client's charge species: PADRAO 1 is its default.
ALTER TABLE ordax_fin.especie_cobranca_cliente ADD COLUMN IF NOT EXISTS padrao numeric(1);

-- Which payment conditions admit a charge species. A species listed here goes only with the
-- conditions listed for it; a species not listed at all goes with every condition.
CREATE TABLE ordax_fin.especie_cobranca_condicao (
  id_especie_cobranca numeric(10) NOT NULL,
  sequencial_condicao_pagamento numeric(10) NOT NULL,
  PRIMARY KEY (id_especie_cobranca, sequencial_condicao_pagamento)
);
CREATE OR REPLACE FUNCTION ordax_fin.pkg_especie_cobranca__especie_cobranca_permitida(
  p_id_especie_cobranca numeric, p_sequencial_condicao_pagamento numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CAST(CASE WHEN NOT EXISTS (SELECT 1 FROM ordax_fin.especie_cobranca_condicao
                                     WHERE id_especie_cobranca = p_id_especie_cobranca)
                     OR EXISTS (SELECT 1 FROM ordax_fin.especie_cobranca_condicao
                                 WHERE id_especie_cobranca = p_id_especie_cobranca
                                   AND sequencial_condicao_pagamento = p_sequencial_condicao_pagamento)
                   THEN 1 ELSE 0 END AS numeric)
$$;
