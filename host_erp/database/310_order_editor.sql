-- What the order editor reads beyond the order row: the company parameters, configuration and
-- staff flags of its layout, transfer orders, return bulletins with their reasons and re-delivery
-- control, credit-analysis permissions, the agents' commission entries, the store distribution of
-- order lines and the fiscal notes of output invoices.

ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS filtro_categoria_pedido numeric,
  ADD COLUMN IF NOT EXISTS cota_estoque_segmentar varchar(1),
  ADD COLUMN IF NOT EXISTS ativar_controle_anali_credito numeric DEFAULT 0;
ALTER TABLE ordax.config_ordax
  ADD COLUMN IF NOT EXISTS multi_tabela_app_pedido numeric DEFAULT 0,
  ADD COLUMN IF NOT EXISTS limite_itens_pedido numeric,
  ADD COLUMN IF NOT EXISTS total_itens_nota numeric;
ALTER TABLE ordax_rh.funcionario
  ADD COLUMN IF NOT EXISTS visualiza_frete_pedido numeric DEFAULT 0;
ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS sub_operacao varchar(10),
  ADD COLUMN IF NOT EXISTS utiliza_numeracao_nf_reservada numeric DEFAULT 0;
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS tipo_limite_pedido varchar(1),
  ADD COLUMN IF NOT EXISTS exige_inf_pedido_compra_xml numeric DEFAULT 0;
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS comissao numeric(15,4);
ALTER TABLE ordax_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS codigo_motivo numeric,
  ADD COLUMN IF NOT EXISTS observacao varchar(500);
ALTER TABLE ordax_ven.controle_pedido_entregas
  ADD COLUMN IF NOT EXISTS usuario varchar(30),
  ADD COLUMN IF NOT EXISTS data timestamp;

-- Orders the transfer process generated.
CREATE TABLE IF NOT EXISTS ordax_pcp.ordem_transferencia (
  id_ordem_transferencia numeric PRIMARY KEY,
  transf_sequencial_pedido numeric
);
CREATE INDEX IF NOT EXISTS ordem_transferencia_pedido ON ordax_pcp.ordem_transferencia (transf_sequencial_pedido);

CREATE TABLE IF NOT EXISTS ordax_ven.motivo_devolucao_venda (
  codigo_motivo numeric PRIMARY KEY,
  descricao varchar(100)
);

CREATE TABLE IF NOT EXISTS ordax_ven.permissao_analise_credito (
  codigo_empresa numeric NOT NULL,
  usuario varchar(30) NOT NULL,
  solicitar_credito numeric DEFAULT 0,
  PRIMARY KEY (codigo_empresa, usuario)
);

CREATE TABLE IF NOT EXISTS ordax_fin.especie_comissao (
  id_especie_comissao numeric PRIMARY KEY,
  descricao varchar(60),
  operacao varchar(1)
);
CREATE TABLE IF NOT EXISTS ordax_fin.conta_corrente_agente (
  id_conta_corrente_agente numeric PRIMARY KEY,
  sequencial_pedido numeric,
  id_especie_comissao numeric REFERENCES ordax_fin.especie_comissao,
  data_criacao timestamp,
  data_lancamento timestamp,
  documento varchar(30),
  titulo_liberacao varchar(30),
  valor_base numeric(15,4),
  aliquota numeric(15,4),
  valor numeric(15,4)
);
CREATE INDEX IF NOT EXISTS conta_corrente_agente_pedido ON ordax_fin.conta_corrente_agente (sequencial_pedido);

-- Store quantities of an order line, one column per store of the retail network.
CREATE TABLE IF NOT EXISTS ordax_ven.pedido_distribuicao_rede (
  sequencial_item_pedido numeric PRIMARY KEY,
  sequencial_pedido numeric
);
DO $$
BEGIN
  FOR i IN 1..50 LOOP
    EXECUTE format('ALTER TABLE ordax_ven.pedido_distribuicao_rede ADD COLUMN IF NOT EXISTS %I numeric(15,4)',
                   'quantidade_' || i);
  END LOOP;
END $$;

-- The fiscal note of an output invoice (SITUACAO 'A' authorised, 'D' denied).
CREATE TABLE IF NOT EXISTS ordax_nfe.nota_fiscal (
  sequencial_nota numeric PRIMARY KEY,
  tipo_documento numeric,
  situacao varchar(1)
);

CREATE TABLE IF NOT EXISTS ordax_ven.equipe_venda_membro (
  id_equipe_venda numeric NOT NULL,
  codigo_representante numeric NOT NULL,
  PRIMARY KEY (id_equipe_venda, codigo_representante)
);

-- Line columns the order editor's line dataset reads and writes.
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS codigo_item_pedido_cliente varchar(30),
  ADD COLUMN IF NOT EXISTS codigo_produto_cliente varchar(30),
  ADD COLUMN IF NOT EXISTS quantidade_auxiliar numeric(15,4),
  ADD COLUMN IF NOT EXISTS observacao varchar(500),
  ADD COLUMN IF NOT EXISTS numero_drawnback varchar(30),
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric,
  ADD COLUMN IF NOT EXISTS id_campanha_fifo numeric;

-- The company a price table belongs to (the currency index of the order's table is looked up by
-- table number and company).
ALTER TABLE ordax_ven.tabela_preco
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric;

-- The agent's kind ("S" supervisor, "G" manager) and the order form it sells by default.
ALTER TABLE ordax_fin.representante
  ADD COLUMN IF NOT EXISTS tipo_agente varchar(1),
  ADD COLUMN IF NOT EXISTS venda_padrao varchar(1);
