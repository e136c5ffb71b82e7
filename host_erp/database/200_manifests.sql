-- Tables and columns of the manifest record, the manifest list and the manifest dialogs.
-- Tables that other screens own too are created here only when missing, with their key; the
-- columns read and written here are added when missing.

ALTER TABLE ordax_fis.empresa ADD COLUMN IF NOT EXISTS cgc varchar(20);
ALTER TABLE ordax_rh.funcionario ADD COLUMN IF NOT EXISTS id_entidade numeric(10);

-- Which companies a database user may see: every company unless a row says otherwise.
CREATE TABLE ordax.permissao_empresa_usuario (
  username       varchar(30) NOT NULL,
  codigo_empresa numeric(5) NOT NULL,
  permite        numeric(1) NOT NULL DEFAULT 1,
  PRIMARY KEY (username, codigo_empresa)
);
CREATE FUNCTION ordax.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT permite FROM ordax.permissao_empresa_usuario
                    WHERE username = ordax.usuario_banco() AND codigo_empresa = p_empresa), 1)
$$;

ALTER TABLE ordax.config_ordax
  ADD COLUMN IF NOT EXISTS forma_faturamento varchar(1),
  ADD COLUMN IF NOT EXISTS calculo_faturamento varchar(20);

-- Sales parameters of the company read by the manifest screens.
ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS frete_padrao numeric(2),
  ADD COLUMN IF NOT EXISTS ativar_controle_pallet numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_monitoramento_viagem numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS layout_integracao varchar(20),
  ADD COLUMN IF NOT EXISTS caminho_exportacao_xml varchar(200),
  ADD COLUMN IF NOT EXISTS integra_safe_trace numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS versao_xml_nfe varchar(10) DEFAULT '3.10',
  ADD COLUMN IF NOT EXISTS ativar_integracao_multi_cte numeric(1) DEFAULT 0;

CREATE TABLE ordax_fis.modalidade_frete_nfe (
  codigo_modalidade_frete numeric(2) PRIMARY KEY,
  descricao varchar(60)
);
INSERT INTO ordax_fis.modalidade_frete_nfe VALUES
  (0, 'Por conta do emitente'), (1, 'Por conta do destinatario'), (2, 'Por conta de terceiros'),
  (9, 'Sem frete');

-- Carriers; an outside carrier is one whose tax number belongs to no company of the group.
CREATE TABLE ordax_ven.transportadora (
  sequencial_transportadora numeric(10) PRIMARY KEY,
  razao_social varchar(100),
  cgc varchar(20),
  id_entidade numeric(10),
  utiliza_sistema_monitoramento numeric(1) DEFAULT 0
);

-- Fleet equipment (trucks).
CREATE TABLE ordax_fro.equipamento (
  codigo_equipamento numeric(10) PRIMARY KEY,
  descricao varchar(100),
  numero_placa varchar(10),
  ativo_inativo varchar(1) DEFAULT 'A'
);
CREATE FUNCTION ordax_fro.descricao_equipamento(p_codigo numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT concat(descricao, CASE WHEN numero_placa IS NOT NULL THEN concat(' - ', numero_placa) END) FROM ordax_fro.equipamento WHERE codigo_equipamento = p_codigo
$$;

CREATE TABLE ordax_fin.regiao_venda (
  sequencial_regiao_venda numeric(10) PRIMARY KEY,
  nome varchar(60)
);
CREATE TABLE ordax_ven.armazem_exportacao (
  id_armazem_exportacao numeric(10) PRIMARY KEY,
  nome varchar(100)
);
CREATE TABLE ordax_ven.setor_entrega (
  id_setor_entrega numeric(10) PRIMARY KEY,
  codigo_setor_entrega varchar(10),
  descricao varchar(60)
);
CREATE TABLE ordax_ven.motivo_cancelamento_romaneio (
  id_motivo_cancelamento numeric(10) PRIMARY KEY,
  descricao varchar(100)
);
CREATE TABLE ordax_ven.motivo_remocao_rom_pedido (
  id_motivo_remocao_rom_pedido numeric(10) PRIMARY KEY,
  descricao varchar(100)
);
INSERT INTO ordax_ven.motivo_cancelamento_romaneio VALUES
  (1, 'CARGA DESMONTADA'), (2, 'VEICULO INDISPONIVEL'), (3, 'ERRO DE DIGITACAO');
INSERT INTO ordax_ven.motivo_remocao_rom_pedido VALUES
  (1, 'PEDIDO SEM ESTOQUE'), (2, 'CLIENTE SOLICITOU'), (3, 'CARGA EXCEDIDA');

-- Transport-document orders that pay an outside carrier, and their balance.
CREATE TABLE ordax_fis.cte_pedido (
  id_cte_pedido numeric(10) PRIMARY KEY,
  id_entidade_emitente numeric(10),
  situacao varchar(1) DEFAULT 'A',
  valor_total numeric(15,2) DEFAULT 0,
  valor_utilizado numeric(15,2) DEFAULT 0
);
CREATE FUNCTION ordax_fis.pkg_cte_pedido__saldo_pedido_cte(p_id numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT coalesce(valor_total, 0) - coalesce(valor_utilizado, 0) FROM ordax_fis.cte_pedido WHERE id_cte_pedido = p_id
$$;

-- The manifest row.
ALTER TABLE ordax_ven.romaneio
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS data_cancelamento timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar(30),
  ADD COLUMN IF NOT EXISTS id_motivo_cancelamento numeric(10) REFERENCES ordax_ven.motivo_cancelamento_romaneio,
  ADD COLUMN IF NOT EXISTS data timestamp(0),
  ADD COLUMN IF NOT EXISTS data_saida timestamp(0),
  ADD COLUMN IF NOT EXISTS horario_saida varchar(5),
  ADD COLUMN IF NOT EXISTS data_remessa timestamp(0),
  ADD COLUMN IF NOT EXISTS horario_saida_remessa varchar(5),
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_transporte varchar(2) DEFAULT 'PR',
  ADD COLUMN IF NOT EXISTS codigo_veiculo numeric(10),
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS placa_carreta varchar(10),
  ADD COLUMN IF NOT EXISTS placa_carreta2 varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2),
  ADD COLUMN IF NOT EXISTS codigo_motorista numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_entregador numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_entregador2 numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10),
  ADD COLUMN IF NOT EXISTS observacoes varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_nota_geral varchar(2000),
  ADD COLUMN IF NOT EXISTS exportacao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS embarcacao varchar(60),
  ADD COLUMN IF NOT EXISTS numero_container varchar(30),
  ADD COLUMN IF NOT EXISTS numero_lacre_agencia varchar(30),
  ADD COLUMN IF NOT EXISTS numero_lacre varchar(30),
  ADD COLUMN IF NOT EXISTS selo_fiscal_numero varchar(20),
  ADD COLUMN IF NOT EXISTS selo_fiscal_digito varchar(2),
  ADD COLUMN IF NOT EXISTS selo_fiscal_serie varchar(5),
  ADD COLUMN IF NOT EXISTS frete varchar(10),
  ADD COLUMN IF NOT EXISTS valor_frete numeric(15,2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric(2),
  ADD COLUMN IF NOT EXISTS liberado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS expedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS carregamento numeric(1),
  ADD COLUMN IF NOT EXISTS id_armazem_exportacao numeric(10),
  ADD COLUMN IF NOT EXISTS id_setor_entrega numeric(10),
  ADD COLUMN IF NOT EXISTS transbordo_carga numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_romaneio_transbordo numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_cte_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS id_tipo_operacao_transp numeric(10),
  ADD COLUMN IF NOT EXISTS status_monitoramento varchar(1),
  ADD COLUMN IF NOT EXISTS data_envio_monitoramento timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_envio_monitoramento varchar(30),
  ADD COLUMN IF NOT EXISTS data_cancelamento_moni timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_cancelamento_moni varchar(30),
  ADD COLUMN IF NOT EXISTS protocolo_envio_moni varchar(60),
  ADD COLUMN IF NOT EXISTS usuario_visto varchar(30),
  ADD COLUMN IF NOT EXISTS arquivo_gerado bytea,
  ADD COLUMN IF NOT EXISTS codigo_objeto_custo numeric(10),
  ADD COLUMN IF NOT EXISTS km_inicial numeric(10),
  ADD COLUMN IF NOT EXISTS km_final numeric(10),
  ADD COLUMN IF NOT EXISTS data_baixa timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_baixa varchar(30),
  ADD COLUMN IF NOT EXISTS data_visto timestamp(0),
  ADD COLUMN IF NOT EXISTS vale numeric(15,2),
  ADD COLUMN IF NOT EXISTS data_retorno timestamp(0),
  ADD COLUMN IF NOT EXISTS data_financeiro timestamp(0);
CREATE INDEX IF NOT EXISTS romaneio_empresa_data ON ordax_ven.romaneio (codigo_empresa, data);
-- A master's transshipment children.
CREATE INDEX IF NOT EXISTS romaneio_mestre ON ordax_ven.romaneio (sequencial_romaneio_mestre);

-- Manifest columns of the order row.
ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS ordem_carregamento numeric(5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS usuario_inclusao_romaneio varchar(30),
  ADD COLUMN IF NOT EXISTS data_inclusao_romaneio timestamp(0),
  ADD COLUMN IF NOT EXISTS expedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fechado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS reentrega numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS sequencial_romaneio_anterior numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio_antecipado numeric(10);
CREATE INDEX IF NOT EXISTS pedido_romaneio ON ordax_ven.pedido (sequencial_romaneio);

CREATE TABLE IF NOT EXISTS ordax_ven.item_pedido (
  sequencial_item_pedido numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS rotulo varchar(20);
CREATE INDEX IF NOT EXISTS item_pedido_pedido ON ordax_ven.item_pedido (sequencial_pedido);

-- Invoices: their manifest and order; SITUACAO 'I' issued, 'C' cancelled.
CREATE TABLE IF NOT EXISTS ordax_mat.nota_saida (
  sequencial_nota_saida numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_mat.nota_saida
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'I';
CREATE INDEX IF NOT EXISTS nota_saida_romaneio ON ordax_mat.nota_saida (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON ordax_mat.nota_saida (sequencial_pedido);

-- Re-deliveries of orders: the manifest the order left and its re-delivery manifest.
CREATE TABLE ordax_ven.controle_pedido_entregas (
  id_controle numeric(15) PRIMARY KEY,
  sequencial_pedido numeric(10),
  sequencial_romaneio numeric(10),
  sequencial_romaneio_reentrega numeric(10),
  situacao varchar(1)
);
CREATE INDEX IF NOT EXISTS controle_pedido_entregas_pedido ON ordax_ven.controle_pedido_entregas (sequencial_pedido);
CREATE INDEX IF NOT EXISTS controle_pedido_entregas_romaneio ON ordax_ven.controle_pedido_entregas (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS controle_pedido_entregas_reentrega
  ON ordax_ven.controle_pedido_entregas (sequencial_romaneio_reentrega);

CREATE TABLE ordax_ven.safetrace (
  sequencial_romaneio numeric(10) PRIMARY KEY,
  situacao varchar(1)
);

-- Export containers of orders and the companies that export.
CREATE TABLE ordax_ven.parametro_exportacao (
  codigo_empresa numeric(5) PRIMARY KEY
);
CREATE TABLE ordax_ven.container (
  id_container numeric(10) PRIMARY KEY,
  sequencial_pedido numeric(10),
  numero_container varchar(30),
  lacre varchar(30),
  lacre_sif varchar(30)
);

CREATE TABLE ordax_ven.romaneio_certificado (
  id_romaneio_certificado numeric(10) PRIMARY KEY,
  sequencial_romaneio numeric(10) NOT NULL
);

-- Who may cancel manifests, per company.
CREATE TABLE ordax_ven.permissao_cancelar_romaneio (
  codigo_empresa numeric(5) NOT NULL,
  usuario varchar(30) NOT NULL,
  PRIMARY KEY (codigo_empresa, usuario)
);

-- The plate and tare time of a truck weighing, shown with the manifest.
ALTER TABLE ordax_pec.pesagem
  ADD COLUMN IF NOT EXISTS placa varchar(10),
  ADD COLUMN IF NOT EXISTS data_tara timestamp(0);
