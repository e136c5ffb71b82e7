-- The manifest editor: its settings, the master data its general tab looks up, the sanitary
-- certificates, and what the load tab reads of orders, lines, products and clients.

-- Settings of the system and of each company.
ALTER TABLE ordax.config_ordax
  ADD COLUMN IF NOT EXISTS ordem_carregamento_romaneio numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_liberacao_romaneio numeric(1) DEFAULT 0;

ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10),
  ADD COLUMN IF NOT EXISTS utiliza_controle_csn numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS obriga_inf_horario_recebimento numeric(1),
  ADD COLUMN IF NOT EXISTS hora_saida_faturamento numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_selo_fiscal numeric(1) DEFAULT 0;

-- Line of business: "FRIG" and "SOAP" change the editor's release box and seal field.
ALTER TABLE ordax_fis.empresa ALTER COLUMN ramo_atividade TYPE varchar(10);

-- Carrier operation types of the multi-document integration.
CREATE TABLE IF NOT EXISTS ordax_ven.tipo_operacao_transp (
  id_tipo_operacao_transp numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.tipo_operacao_transp
  ADD COLUMN IF NOT EXISTS codigo_integracao_multicte varchar(20),
  ADD COLUMN IF NOT EXISTS descricao varchar(100);

-- Entities: the legal name and the fantasy name the lookups show.
ALTER TABLE ordax_ven.entidade
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS fantasia varchar(100);
CREATE OR REPLACE VIEW ordax_ven.v_entidade AS
  SELECT id_entidade, COALESCE(fantasia, nome, descricao) AS fantasia, COALESCE(nome, descricao) AS nome, ativa
    FROM ordax_ven.entidade;

-- Carriers: whether they issue transport documents, their own plate and their capacity.
ALTER TABLE ordax_ven.transportadora
  ADD COLUMN IF NOT EXISTS gerar_conhecimento_transporte numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2),
  ADD COLUMN IF NOT EXISTS capacidade_carga numeric(15,3),
  ADD COLUMN IF NOT EXISTS capacidade_m3 numeric(15,3);

-- Vehicles: plate state, own ("P") or third party, capacity; and the crew each one usually takes.
ALTER TABLE ordax_fro.equipamento
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2),
  ADD COLUMN IF NOT EXISTS condicao_equipamento varchar(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS capacidade_carga numeric(15,3),
  ADD COLUMN IF NOT EXISTS capacidade_m3 numeric(15,3);
CREATE TABLE IF NOT EXISTS ordax_ven.parametro_equipamento (
  codigo_equipamento numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.parametro_equipamento
  ADD COLUMN IF NOT EXISTS codigo_motorista numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_entregador numeric(10);

-- Weighings: the plate's state and a note.
ALTER TABLE ordax_pec.pesagem
  ADD COLUMN IF NOT EXISTS uf_placa varchar(2),
  ADD COLUMN IF NOT EXISTS observacao varchar(200),
  ADD COLUMN IF NOT EXISTS data_peso_bruto timestamp(0),
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(15,3);

-- Transport-document orders: company, date, sender and issuer entities.
ALTER TABLE ordax_fis.cte_pedido
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS id_remetente numeric(10);

-- Export warehouses: "W" ones take their item file through a web service.
ALTER TABLE ordax_ven.armazem_exportacao ADD COLUMN IF NOT EXISTS forma_integracao varchar(1);

-- Sanitary certificates of a manifest.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_romaneio_certificado;
ALTER TABLE ordax_ven.romaneio_certificado
  ADD COLUMN IF NOT EXISTS certificado_sanitario_nacional varchar(100);

-- Orders as the load tab lists them.
ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_representante numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10),
  ADD COLUMN IF NOT EXISTS local_expedicao varchar(1) DEFAULT 'L';

ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS gera_doc_sem_validade_fiscal numeric(1);

ALTER TABLE ordax_ven.controle_pedido_entregas
  ADD COLUMN IF NOT EXISTS id_boletim_ocorrencia_dev numeric(10);

ALTER TABLE ordax_mat.nota_saida
  ADD COLUMN IF NOT EXISTS sq_pedido_remessa_conta_ordem numeric(10),
  ADD COLUMN IF NOT EXISTS origem varchar(1);

CREATE TABLE IF NOT EXISTS ordax_fin.cidade (
  id_cidade numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.cidade ADD COLUMN IF NOT EXISTS descricao varchar(100);
CREATE TABLE IF NOT EXISTS ordax_fin.cliente (
  codigo_cliente numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS nome_fantazia varchar(60),
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20),
  ADD COLUMN IF NOT EXISTS endereco varchar(200),
  ADD COLUMN IF NOT EXISTS bairro varchar(100),
  ADD COLUMN IF NOT EXISTS telefone varchar(30),
  ADD COLUMN IF NOT EXISTS contato varchar(60),
  ADD COLUMN IF NOT EXISTS id_cidade numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10),
  ADD COLUMN IF NOT EXISTS horario_recebimento varchar(20),
  ADD COLUMN IF NOT EXISTS id_setor_entrega numeric(10);
CREATE TABLE IF NOT EXISTS ordax_fin.local_entrega (
  sequencial_local_entrega numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.local_entrega ADD COLUMN IF NOT EXISTS cidade varchar(100);

-- Value of an order: its lines that are not cancelled, each valued as the order line package
-- values it and less its discount, to the cent. (PL/pgSQL: that package comes in a later file.)
CREATE OR REPLACE FUNCTION ordax_ven.valor_pedido(p_pedido numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN round(ordax_ven.valor_itens_pedido(p_pedido, false), 2);
END $$;
