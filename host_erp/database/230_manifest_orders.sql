-- Orders on a manifest: the order package's manifest procedures, the order values and weights the
-- manifest screens show, removals with their reason and history, and what the overdue-customer
-- check reads of receivables and post-dated cheques.
--
-- Contract of the manifest procedures of ORDAX_VEN.PKG_PEDIDO (what the screens rely on):
-- * atribui_romaneio(order, manifest): the order is on the manifest, with no loading position yet
--   (0); the loading-order editor later gives it the client's delivery sequence. The caller stamps
--   who attached it and when. An order not in situation 'A', or with a line shipping, is refused
--   with an error.
-- * atribui_romaneio_reentrega(order, manifest, bulletin, user, time): the order travels again on
--   the manifest for that return bulletin. Its delivery-control row records the manifest it came
--   back from and the re-delivery manifest (state 'P'), the order keeps that first manifest as its
--   previous one and is stamped with the user and time given. So the editor's union (orders of
--   the manifest, and on the first manifest the row in red) and the load list agree.
-- * atribui_romaneio_setor(company, sector, city, manifest): attaches the orders the sector list
--   counts for that delivery sector and client city, and returns them with their customers.
-- * desfaz_atribui_romaneio(order): the order is on no manifest, without stamps, at position 0.
-- * desfaz_romaneio_reentrega(order, manifest, bulletin): the delivery-control row of that
--   bulletin and re-delivery manifest goes (the newest, when there are more); the order is back on
--   the manifest it came back from, at position 0, and is offered as a re-delivery again. With no
--   such row the order stays where it is.
-- * adianta_/retarda_ordem_carregamento(manifest, order): first numbers the manifest's orders 1
--   upward (by position, positionless last, then order number) when a position is missing or
--   repeated; then swaps the order with its neighbour before (adianta) or after (retarda) it.
--   The first order cannot move earlier nor the last later: nothing changes.
-- None of them commits: the caller's transaction holds the order row and commits.

-- --- settings and rights ---

ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS valida_cliente_dev_romaneio numeric(1) DEFAULT 0;

-- Who may take orders off manifests, per company.
CREATE TABLE IF NOT EXISTS ordax_ven.permissao_remover_pedido_rom (
  codigo_empresa numeric(5) NOT NULL,
  usuario varchar(30) NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);

-- --- removals ---

CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_historico_remocao_ped;
CREATE TABLE IF NOT EXISTS ordax_ven.historico_remocao_pedidos (
  id_historico_remocao_pedidos numeric(15) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL,
  romaneio numeric(10),
  id_motivo_remocao_rom numeric(10) REFERENCES ordax_ven.motivo_remocao_rom_pedido,
  usuario varchar(30),
  data timestamp(0)
);
CREATE INDEX IF NOT EXISTS historico_remocao_pedidos_pedido ON ordax_ven.historico_remocao_pedidos (sequencial_pedido);

-- Items loaded on a manifest; they go when its last order leaves it.
CREATE TABLE IF NOT EXISTS ordax_ven.item_romaneio (
  id_item_romaneio numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_romaneio
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15, 3);
CREATE INDEX IF NOT EXISTS item_romaneio_romaneio ON ordax_ven.item_romaneio (sequencial_romaneio);

-- --- re-deliveries ---

-- Return bulletins; OPERACAO 'R' sends the order out again.
CREATE TABLE IF NOT EXISTS ordax_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.boletim_ocorrencia_dev
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS operacao varchar(1);
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_controle_pedido_entregas;
CREATE INDEX IF NOT EXISTS controle_pedido_entregas_pedido ON ordax_ven.controle_pedido_entregas (sequencial_pedido);

-- --- clients and delivery places ---

ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS sequencia_entrega numeric(5);
ALTER TABLE ordax_fin.cidade ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE ordax_fin.local_entrega
  ADD COLUMN IF NOT EXISTS id_cidade numeric(10),
  ADD COLUMN IF NOT EXISTS endereco varchar(200),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(100);

-- --- receivables and post-dated cheques (the overdue-customer check) ---

CREATE TABLE IF NOT EXISTS ordax_fin.titulo_receber (
  id_titulo_receber numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS numero_titulo varchar(20),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10),
  ADD COLUMN IF NOT EXISTS valor numeric(15, 2),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa_local numeric(5),
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS data_baixa timestamp(0);
CREATE INDEX IF NOT EXISTS titulo_receber_cliente ON ordax_fin.titulo_receber (codigo_cliente);

CREATE TABLE IF NOT EXISTS ordax_fin.motivo_devolucao (
  codigo_motivo_devolucao numeric(5) PRIMARY KEY,
  descricao varchar(100)
);
CREATE TABLE IF NOT EXISTS ordax_fin.cheque_pre (
  sequencial_cheque_pre numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.cheque_pre
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa_local numeric(5),
  ADD COLUMN IF NOT EXISTS numero_cheque numeric(10),
  ADD COLUMN IF NOT EXISTS vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS valor numeric(15, 2),
  ADD COLUMN IF NOT EXISTS data_baixa timestamp(0);
CREATE INDEX IF NOT EXISTS cheque_pre_cliente ON ordax_fin.cheque_pre (codigo_cliente);
-- Movements of a cheque; TIPO 2 is its return, with the reason.
CREATE TABLE IF NOT EXISTS ordax_fin.movimento_cheque_pre (
  id_movimento_cheque_pre numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.movimento_cheque_pre
  ADD COLUMN IF NOT EXISTS sequencial_cheque_pre numeric(15),
  ADD COLUMN IF NOT EXISTS tipo numeric(2),
  ADD COLUMN IF NOT EXISTS codigo_motivo_devolucao numeric(5);
CREATE INDEX IF NOT EXISTS movimento_cheque_pre_cheque ON ordax_fin.movimento_cheque_pre (sequencial_cheque_pre);

-- --- order values and weight ---

-- Value still to invoice: as the order's value, with each line's quantity to invoice in place of
-- its quantity. (PL/pgSQL: the order line package comes in a later file.)
CREATE OR REPLACE FUNCTION ordax_ven.valor_pedido_faturar(p_pedido numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN round(ordax_ven.valor_itens_pedido(p_pedido, true), 2);
END $$;

-- Gross weight to invoice: weight lines their quantity, lines of kilogram products the product's
-- gross weight per unit, other lines the gross weight of one package shared over its units.
CREATE OR REPLACE FUNCTION ordax_ven.calcula_peso_itens_pedido(p_pedido numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT COALESCE(sum(CASE WHEN i.tipo_unidade_medida = 'P' THEN COALESCE(i.quantidade_faturar, 0)
                           WHEN COALESCE(p.codigo_unidade_peso, p.codigo_unidade_medida) = 'KG'
                             THEN COALESCE(p.peso_bruto, 0) * COALESCE(i.quantidade_faturar, 0)
                           ELSE COALESCE(p.peso_bruto, 0) / COALESCE(NULLIF(p.quantidade_embalagem, 0), 1)
                                * COALESCE(i.quantidade_faturar, 0) END), 0)
    FROM ordax_ven.item_pedido i
    LEFT JOIN ordax_ven.produto p ON p.sequencial_produto = i.sequencial_produto
   WHERE i.sequencial_pedido = p_pedido AND COALESCE(i.rotulo, ' ') <> 'CANCELADO');
END $$;

-- --- the order package's manifest procedures ---

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__atribui_romaneio(p_sequencial_pedido numeric,
                                                                  p_sequencial_romaneio numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_numero varchar;
  v_situacao varchar;
BEGIN
  -- Only an open order with nothing shipped goes on a manifest: a cancelled or invoiced one, or
  -- one whose lines started shipping, stays where it is.
  SELECT numero_pedido, situacao INTO v_numero, v_situacao
    FROM ordax_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  IF v_situacao IS DISTINCT FROM 'A' THEN
    RAISE EXCEPTION 'O pedido % está na situação % e não pode ir para o romaneio.', v_numero, v_situacao;
  END IF;
  IF EXISTS (SELECT 1 FROM ordax_ven.item_pedido
              WHERE sequencial_pedido = p_sequencial_pedido AND quantidade_expedido > 0) THEN
    RAISE EXCEPTION 'O pedido % está em expedição e não pode ir para o romaneio.', v_numero;
  END IF;
  UPDATE ordax_ven.pedido SET sequencial_romaneio = p_sequencial_romaneio, ordem_carregamento = 0
   WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__atribui_romaneio_reentrega(p_sequencial_pedido numeric,
    p_sequencial_romaneio numeric, p_id_boletim_ocorrencia_dev numeric, p_usuario varchar, p_data timestamp)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_deixa numeric;
  v_primeiro numeric;
BEGIN
  -- The delivery-control row keeps the manifest the order leaves (its first trip's or an earlier
  -- re-delivery's): undoing this re-delivery puts it back there. The order keeps its first manifest.
  SELECT sequencial_romaneio, COALESCE(sequencial_romaneio_anterior, sequencial_romaneio)
    INTO v_deixa, v_primeiro
    FROM ordax_ven.pedido WHERE sequencial_pedido = p_sequencial_pedido FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
      sequencial_romaneio_reentrega, id_boletim_ocorrencia_dev, situacao)
  VALUES (nextval('ordax_ven.sq_controle_pedido_entregas'), p_sequencial_pedido, v_deixa,
          p_sequencial_romaneio, p_id_boletim_ocorrencia_dev, 'P');
  UPDATE ordax_ven.pedido
     SET sequencial_romaneio_anterior = v_primeiro, sequencial_romaneio = p_sequencial_romaneio,
         reentrega = 1, ordem_carregamento = 0,
         usuario_inclusao_romaneio = p_usuario, data_inclusao_romaneio = p_data
   WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

DROP FUNCTION IF EXISTS ordax_ven.pkg_pedido__atribui_romaneio_setor(numeric, numeric, numeric, numeric);
CREATE FUNCTION ordax_ven.pkg_pedido__atribui_romaneio_setor(p_codigo_empresa numeric,
    p_id_setor_entrega numeric, p_id_cidade numeric, p_sequencial_romaneio numeric)
RETURNS TABLE (sequencial_pedido numeric, codigo_cliente numeric) LANGUAGE plpgsql AS $$
BEGIN
  -- The orders the sector list counts for that sector and the client's city. An order another
  -- session attaches meanwhile fails the "on no manifest" test once its lock is released, so it
  -- is left where that session put it.
  RETURN QUERY
  UPDATE ordax_ven.pedido p SET sequencial_romaneio = p_sequencial_romaneio, ordem_carregamento = 0
    FROM ordax_fin.cliente c
   WHERE c.codigo_cliente = p.codigo_cliente
     AND p.codigo_empresa = p_codigo_empresa
     AND p.sequencial_romaneio IS NULL
     AND p.situacao IN ('A', 'F')
     AND (ordax_ven.data_preferencia_faturamento(p.preferencia_faturamento) IS NULL
          OR ordax_ven.data_preferencia_faturamento(p.preferencia_faturamento) <= CAST(ordax.sysdate() AS date))
     AND (COALESCE((SELECT pa.pedido_troca_romaneio FROM ordax_ven.parametros pa
                     WHERE pa.codigo_empresa = p.codigo_empresa), 0) = 1
          OR COALESCE((SELECT cat.operacao FROM ordax_ven.categoria_pedido cat
                        WHERE cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido), ' ') <> 'T')
     AND COALESCE(p.pedido_plataforma, 0) <> 1
     AND c.id_setor_entrega = p_id_setor_entrega
     AND c.id_cidade = p_id_cidade
  RETURNING p.sequencial_pedido, p.codigo_cliente;
END $$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__desfaz_atribui_romaneio(p_sequencial_pedido numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE ordax_ven.pedido
     SET sequencial_romaneio = NULL, ordem_carregamento = 0,
         usuario_inclusao_romaneio = NULL, data_inclusao_romaneio = NULL
   WHERE sequencial_pedido = p_sequencial_pedido;
END $$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__desfaz_romaneio_reentrega(p_sequencial_pedido numeric,
    p_sequencial_romaneio numeric, p_id_boletim_ocorrencia_dev numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_volta numeric;
BEGIN
  -- Only the re-delivery the order travels on now is undone: a control row of an earlier trip
  -- stays, or the way back would be lost.
  PERFORM 1 FROM ordax_ven.pedido
    WHERE sequencial_pedido = p_sequencial_pedido AND sequencial_romaneio = p_sequencial_romaneio FOR UPDATE;
  IF NOT FOUND THEN
    RETURN;
  END IF;
  -- The newest matching row only: an order that came back to a manifest it travelled on before
  -- has an older row for that manifest too, of the earlier trip.
  DELETE FROM ordax_ven.controle_pedido_entregas
   WHERE id_controle = (SELECT id_controle FROM ordax_ven.controle_pedido_entregas
                         WHERE sequencial_pedido = p_sequencial_pedido
                           AND sequencial_romaneio_reentrega = p_sequencial_romaneio
                           AND id_boletim_ocorrencia_dev IS NOT DISTINCT FROM p_id_boletim_ocorrencia_dev
                         ORDER BY id_controle DESC LIMIT 1);
  -- Back where the order travelled before: the latest re-delivery left, else its first manifest.
  SELECT sequencial_romaneio_reentrega INTO v_volta FROM ordax_ven.controle_pedido_entregas
   WHERE sequencial_pedido = p_sequencial_pedido
   ORDER BY id_controle DESC LIMIT 1;
  IF NOT FOUND THEN
    UPDATE ordax_ven.pedido
       SET sequencial_romaneio = sequencial_romaneio_anterior, sequencial_romaneio_anterior = NULL,
           reentrega = 0, ordem_carregamento = 0
     WHERE sequencial_pedido = p_sequencial_pedido;
  ELSIF v_volta IS DISTINCT FROM p_sequencial_romaneio THEN
    UPDATE ordax_ven.pedido SET sequencial_romaneio = v_volta, reentrega = 1, ordem_carregamento = 0
     WHERE sequencial_pedido = p_sequencial_pedido;
  END IF;
END $$;

-- Moves an order one place in its manifest's loading order: p_passo -1 earlier, +1 later.
CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__move_ordem_carregamento(p_sequencial_romaneio numeric,
    p_sequencial_pedido numeric, p_passo integer)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_ordem numeric;
  v_vizinho numeric;
  v_ordem_vizinho numeric;
BEGIN
  -- The manifest's orders are locked in one order, so two moves on one manifest never deadlock.
  PERFORM 1 FROM ordax_ven.pedido
    WHERE sequencial_romaneio = p_sequencial_romaneio ORDER BY sequencial_pedido FOR UPDATE;
  IF EXISTS (SELECT 1 FROM ordax_ven.pedido
              WHERE sequencial_romaneio = p_sequencial_romaneio AND COALESCE(situacao, 'A') <> 'C'
              GROUP BY COALESCE(ordem_carregamento, 0)
             HAVING count(*) > 1 OR COALESCE(ordem_carregamento, 0) = 0) THEN
    UPDATE ordax_ven.pedido p SET ordem_carregamento = n.ordem
      FROM (SELECT sequencial_pedido,
                   row_number() OVER (ORDER BY CASE WHEN COALESCE(ordem_carregamento, 0) = 0 THEN 9999
                                                    ELSE ordem_carregamento END,
                                               numero_pedido, sequencial_pedido) AS ordem
              FROM ordax_ven.pedido
             WHERE sequencial_romaneio = p_sequencial_romaneio AND COALESCE(situacao, 'A') <> 'C') n
     WHERE p.sequencial_pedido = n.sequencial_pedido;
  END IF;
  SELECT ordem_carregamento INTO v_ordem FROM ordax_ven.pedido
   WHERE sequencial_pedido = p_sequencial_pedido AND sequencial_romaneio = p_sequencial_romaneio;
  IF v_ordem IS NULL THEN
    RETURN;
  END IF;
  SELECT sequencial_pedido, ordem_carregamento INTO v_vizinho, v_ordem_vizinho
    FROM ordax_ven.pedido
   WHERE sequencial_romaneio = p_sequencial_romaneio AND COALESCE(situacao, 'A') <> 'C'
     AND CASE WHEN p_passo < 0 THEN ordem_carregamento < v_ordem ELSE ordem_carregamento > v_ordem END
   ORDER BY CASE WHEN p_passo < 0 THEN -ordem_carregamento ELSE ordem_carregamento END
   LIMIT 1;
  IF v_vizinho IS NULL THEN
    RETURN;
  END IF;
  UPDATE ordax_ven.pedido SET ordem_carregamento = v_ordem_vizinho WHERE sequencial_pedido = p_sequencial_pedido;
  UPDATE ordax_ven.pedido SET ordem_carregamento = v_ordem WHERE sequencial_pedido = v_vizinho;
END $$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__adianta_ordem_carregamento(p_sequencial_romaneio numeric,
                                                                            p_sequencial_pedido numeric)
RETURNS void LANGUAGE sql AS $$
  SELECT ordax_ven.pkg_pedido__move_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, -1)
$$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_pedido__retarda_ordem_carregamento(p_sequencial_romaneio numeric,
                                                                            p_sequencial_pedido numeric)
RETURNS void LANGUAGE sql AS $$
  SELECT ordax_ven.pkg_pedido__move_ordem_carregamento(p_sequencial_romaneio, p_sequencial_pedido, 1)
$$;
