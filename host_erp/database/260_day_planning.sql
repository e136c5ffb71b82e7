-- Day planning on the manifest list (delivery windows, the sector and window of clients, what the
-- available-orders list filters on) and the manifests of re-invoiced orders of a return bulletin.

-- --- delivery sectors and windows ---

ALTER TABLE ordax_ven.setor_entrega
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

CREATE TABLE IF NOT EXISTS ordax_ven.janela_entrega (
  id_janela_entrega numeric(10) PRIMARY KEY,
  descricao varchar(60),
  ativo numeric(1) DEFAULT 1
);

-- A client without window is served in any window (read as window 0).
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS id_janela_entrega numeric(10);
CREATE INDEX IF NOT EXISTS cliente_setor_entrega ON ordax_fin.cliente (id_setor_entrega);

-- --- what the planning lists read of orders ---

-- Exchange orders ('T') travel on manifests only where the company's parameters allow it.
ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS operacao varchar(1);
ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS pedido_troca_romaneio numeric(1) DEFAULT 0;

-- How the agent's commission is composed: 'S' standard, 'O' over price, 'R' pass-through,
-- 'M' margin.
ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS tipo_comissao varchar(1) DEFAULT 'S';
CREATE INDEX IF NOT EXISTS pedido_livre_empresa ON ordax_ven.pedido (codigo_empresa)
  WHERE sequencial_romaneio IS NULL;

-- The delivery place of an order as the clerks read it: the place's address when the order has
-- one, else the client's.
CREATE OR REPLACE FUNCTION ordax_fin.pkg_cliente__retorna_local_entrega(p_codigo_cliente numeric,
                                                                        p_sequencial_local_entrega numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT COALESCE(
    (SELECT concat_ws(' - ', l.endereco, l.numero, l.bairro, l.cidade)
       FROM ordax_fin.local_entrega l WHERE l.sequencial_local_entrega = p_sequencial_local_entrega),
    (SELECT concat_ws(' - ', c.endereco, c.numero, c.bairro, ci.descricao)
       FROM ordax_fin.cliente c LEFT JOIN ordax_fin.cidade ci ON ci.id_cidade = c.id_cidade
      WHERE c.codigo_cliente = p_codigo_cliente))
$$;

-- --- re-invoiced orders of a return bulletin ---

ALTER TABLE ordax_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS refaturamento numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pendente_refaturamento numeric(1) DEFAULT 1;

CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_boletim_pedido_refaturado;
CREATE TABLE IF NOT EXISTS ordax_ven.boletim_pedido_refaturado (
  id_boletim_pedido_refaturado numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.boletim_pedido_refaturado
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10);
CREATE INDEX IF NOT EXISTS boletim_pedido_refaturado_boletim
  ON ordax_ven.boletim_pedido_refaturado (id_boletim_ocorrencia_dev);
CREATE INDEX IF NOT EXISTS boletim_pedido_refaturado_pedido
  ON ordax_ven.boletim_pedido_refaturado (sequencial_pedido);
