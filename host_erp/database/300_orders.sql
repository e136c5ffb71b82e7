-- The sales order: the order row with every column the order screens read or write, its lines and
-- products, the masters its list joins, the company parameters, settings and staff rights it reads,
-- and the small tables around it (occurrences, reserved invoice numbers, audit log, route-planner
-- rows). Tables that other screens own too are created here only when missing, with their key; the
-- columns are added when missing.

-- --- settings, company parameters and staff rights ---

ALTER TABLE ordax.config_ordax
  ADD COLUMN IF NOT EXISTS codigo_pais_empresa numeric(5) DEFAULT 1058,
  ADD COLUMN IF NOT EXISTS moeda_estrangeira1 numeric(10),
  ADD COLUMN IF NOT EXISTS calculo_faturamento varchar(20),
  ADD COLUMN IF NOT EXISTS controla_numeracao_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gerar_romaneio_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS ativa_log_auditoria numeric(1) DEFAULT 0;

-- The tax-registry login of the company (USUARIO_SINTEGRA, SENHA_SINTEGRA) belongs to the
-- registration query; the order screens read only the proxy settings beside it.
ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS frete_padrao numeric(2),
  ADD COLUMN IF NOT EXISTS filtro_digitacao_pedido varchar(1) DEFAULT 'R',
  ADD COLUMN IF NOT EXISTS tipo_nome_cliente varchar(1) DEFAULT 'R',
  ADD COLUMN IF NOT EXISTS expedicao_manual_simplificada numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_proxy numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS proxy varchar(100),
  ADD COLUMN IF NOT EXISTS porta_internet numeric(5),
  ADD COLUMN IF NOT EXISTS usuario_sintegra varchar(60),
  ADD COLUMN IF NOT EXISTS host varchar(200),
  ADD COLUMN IF NOT EXISTS utiliza_ordem_carregamento numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_limite_credito_rpl numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS consulta_sintegra numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS consulta_sintegra_marchant numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_frete_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dias_maximo_entrega numeric(5),
  ADD COLUMN IF NOT EXISTS tabela_preco_descentralizada numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS validar_tipo_frete_romaneio numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS altera_comissao_item_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS corte_automatico_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS layout_exportacao_dados numeric(2),
  ADD COLUMN IF NOT EXISTS emitir_alerta_pedido_pendente numeric(1),
  ADD COLUMN IF NOT EXISTS emitir_alert_pedido_dt_futura numeric(1),
  ADD COLUMN IF NOT EXISTS cancelar_aut_pedidos numeric(1),
  ADD COLUMN IF NOT EXISTS dias_cancelamento_pedido numeric(5),
  ADD COLUMN IF NOT EXISTS busca_especie_cobranca_venda numeric(1),
  ADD COLUMN IF NOT EXISTS ped_exibir_obs_corpo numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_estoque_reservado numeric(1),
  ADD COLUMN IF NOT EXISTS ped_exibir_obs_faturamento numeric(1),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca_padrao numeric(10),
  ADD COLUMN IF NOT EXISTS item_pedido_abaixo_tabela numeric(1),
  ADD COLUMN IF NOT EXISTS tipo_dias_maximo_entrega varchar(1),
  ADD COLUMN IF NOT EXISTS validar_duplicidade_pedido numeric(1),
  ADD COLUMN IF NOT EXISTS bloqueia_forma_expedicao numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modelo_impressao_pedido varchar(2);

-- Staff rights over orders; USERNAME is the upper-case database login.
ALTER TABLE ordax_rh.funcionario
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS visualizar_pedidos numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS visualiza_pedidos_usuario numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS alterar_pedidos numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS altera_pedido_aprovado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cancelar_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS visualizar_regioes numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_liberar_preco_venda numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_gerar_rom_tela_pedido numeric(1) DEFAULT 0;

-- The companies the connected user may work with, as the manifest list decides it.
CREATE VIEW ordax.empresas_permitidas AS
  SELECT e.codigo_empresa FROM ordax_fis.empresa e WHERE ordax.permissao_empresa(e.codigo_empresa) = 1;

-- --- masters ---

-- Entities: one per person or company; clients and agents carry the entity's code as their own.
ALTER TABLE ordax_ven.entidade
  ADD COLUMN IF NOT EXISTS codigo_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS nome_fantasia varchar(60),
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cep varchar(9),
  ADD COLUMN IF NOT EXISTS cidade varchar(100),
  ADD COLUMN IF NOT EXISTS uf varchar(2);

CREATE TABLE ordax_fin.situacao_cliente (
  sequencial_situacao_cliente numeric(10) PRIMARY KEY,
  descricao varchar(60)
);

CREATE TABLE IF NOT EXISTS ordax_fin.cliente (
  codigo_cliente numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS cgc_matriz varchar(20),
  ADD COLUMN IF NOT EXISTS sequencial_situacao_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10);

CREATE TABLE ordax_fin.representante (
  codigo_representante numeric(10) PRIMARY KEY,
  id_entidade numeric(10)
);

ALTER TABLE ordax_fin.regiao_venda ADD COLUMN IF NOT EXISTS sequencial_setor_venda numeric(10);
-- The regions whose orders a user sees when not every order is visible to them.
CREATE TABLE ordax_fin.regiao_usuario (
  usuario varchar(30) NOT NULL,
  sequencial_regiao_venda numeric(10) NOT NULL,
  PRIMARY KEY (usuario, sequencial_regiao_venda)
);

CREATE TABLE ordax_ven.equipe_venda (
  id_equipe_venda numeric(10) PRIMARY KEY,
  codigo_equipe_venda varchar(10) NOT NULL UNIQUE,
  descricao varchar(60)
);
-- Members of a team; VISUALIZA_PEDIDO_EQUIPE 1 lets a member see the whole team's orders.
CREATE TABLE ordax_ven.equipe_venda_usuario (
  id_equipe_venda numeric(10) NOT NULL REFERENCES ordax_ven.equipe_venda,
  username varchar(30) NOT NULL,
  visualiza_pedido_equipe numeric(1) DEFAULT 0,
  PRIMARY KEY (id_equipe_venda, username)
);

CREATE TABLE ordax_fin.indice (
  codigo_indice numeric(10) PRIMARY KEY,
  descricao varchar(60),
  -- Value of one unit of the index in the company's currency.
  cotacao numeric(15, 6) DEFAULT 1,
  cifra varchar(5)
);

CREATE TABLE ordax_ven.tabela_preco (
  sequencial_tabela_preco numeric(10) PRIMARY KEY,
  numero_tabela numeric(10),
  descricao varchar(60),
  tipo_preco varchar(1),
  tipo_qtde_negociada varchar(1),
  variacao_unidade_vendida numeric(1) DEFAULT 0,
  codigo_indice numeric(10)
);

CREATE TABLE ordax_ven.condicao_pagamento (
  sequencial_condicao_pagamento numeric(10) PRIMARY KEY,
  codigo_condicao_pagamento varchar(10),
  descricao varchar(60)
);

CREATE TABLE ordax_fis.modelo_documento_efd (
  id_modelo_documento_efd numeric(10) PRIMARY KEY,
  codigo varchar(4)
);

ALTER TABLE ordax_ven.categoria_pedido
  ADD COLUMN IF NOT EXISTS necessita_aprovacao varchar(1) DEFAULT 'N',
  ADD COLUMN IF NOT EXISTS tolerancia numeric(7, 2),
  ADD COLUMN IF NOT EXISTS utiliza_cota_estoque numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bloqueio_por_limite numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS gerar_nota_remessa numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS informar_qtde_aux_mov_estoque numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_modelo_documento_efd numeric(10);

CREATE TABLE ordax_fin.especie_cobranca (
  id_especie_cobranca numeric(10) PRIMARY KEY,
  descricao varchar(60),
  tipo varchar(2),
  valida_minimo_parcelas numeric(1) DEFAULT 0,
  valor_minimo_parcela numeric(15, 2),
  tipo_integracao_api numeric(1) DEFAULT 0
);
-- The smallest order an agent may take with a charge species.
CREATE TABLE ordax_fin.especie_cobranca_repres (
  codigo_representante numeric(10) NOT NULL,
  id_especie_cobranca numeric(10) NOT NULL,
  pedido_minimo numeric(15, 2),
  PRIMARY KEY (codigo_representante, id_especie_cobranca)
);
CREATE TABLE ordax_fin.especie_cobranca_cliente (
  codigo_cliente numeric(10) NOT NULL,
  id_especie_cobranca numeric(10) NOT NULL,
  PRIMARY KEY (codigo_cliente, id_especie_cobranca)
);

CREATE TABLE ordax_ven.secao_comercial (
  id_secao_comercial numeric(10) PRIMARY KEY,
  descricao varchar(60)
);
CREATE TABLE ordax_ven.porto (
  sequencial_porto numeric(10) PRIMARY KEY,
  descricao varchar(60)
);
CREATE TABLE ordax_mat.estado (
  uf varchar(2) PRIMARY KEY,
  codigo_regiao_uf numeric(2)
);
CREATE TABLE ordax_mat.nota_entrada (
  sequencial_nota_entrada numeric(15) PRIMARY KEY,
  numero_nota numeric(10),
  serie varchar(5)
);

-- --- the order row ---

CREATE TABLE IF NOT EXISTS ordax_ven.pedido (
  sequencial_pedido numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS numero_pedido varchar(20),
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_criacao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_criacao varchar(30),
  ADD COLUMN IF NOT EXISTS usuario_digitacao varchar(30),
  ADD COLUMN IF NOT EXISTS data_alteracao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_alteracao varchar(30),
  ADD COLUMN IF NOT EXISTS sequencial_categoria_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_representante numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10),
  ADD COLUMN IF NOT EXISTS id_equipe_venda numeric(10),
  ADD COLUMN IF NOT EXISTS id_secao_comercial numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_tabela_preco numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_condicao_pagamento numeric(10),
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10),
  ADD COLUMN IF NOT EXISTS comissao numeric(7, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto_promocional numeric(15, 6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto_concedido numeric(15, 6),
  ADD COLUMN IF NOT EXISTS desconto_especial numeric(15, 6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS desconto_duplicata numeric(15, 6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS condicao_desconto_valor numeric(15, 6),
  ADD COLUMN IF NOT EXISTS condicao_desconto_acrescer numeric(15, 6),
  ADD COLUMN IF NOT EXISTS pedido_cliente varchar(30) DEFAULT 'S/N',
  ADD COLUMN IF NOT EXISTS mercado varchar(1) DEFAULT 'I',
  ADD COLUMN IF NOT EXISTS tipo_frete varchar(1) DEFAULT 'C',
  ADD COLUMN IF NOT EXISTS codigo_modalidade_frete numeric(2),
  ADD COLUMN IF NOT EXISTS cobrar_frete_venda numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_frete numeric(15, 2) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS percentual_frete numeric(7, 4),
  ADD COLUMN IF NOT EXISTS valor_seguro numeric(15, 2),
  ADD COLUMN IF NOT EXISTS despesa_adicional numeric(15, 2),
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_redespacho numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_cota numeric(10),
  ADD COLUMN IF NOT EXISTS data_chegada timestamp(0),
  ADD COLUMN IF NOT EXISTS hora_chegada varchar(5),
  ADD COLUMN IF NOT EXISTS data_entrega timestamp(0),
  ADD COLUMN IF NOT EXISTS data_faturamento timestamp(0),
  ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric(10),
  ADD COLUMN IF NOT EXISTS preferencia_faturamento varchar(1),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'A',
  ADD COLUMN IF NOT EXISTS fechado numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS revalidar_pedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS situacao_sintegra varchar(1),
  ADD COLUMN IF NOT EXISTS situacao_sefaz_remessa varchar(1),
  ADD COLUMN IF NOT EXISTS situacao_sefaz_expedicao varchar(1),
  ADD COLUMN IF NOT EXISTS situacao_sefaz_faturamento varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_cliente_remessa numeric(10),
  ADD COLUMN IF NOT EXISTS nota_devolucao numeric(15),
  ADD COLUMN IF NOT EXISTS sequencial_porto numeric(10),
  ADD COLUMN IF NOT EXISTS data_embarque timestamp(0),
  ADD COLUMN IF NOT EXISTS destaca_frete_seguro_nota_exp numeric(1),
  ADD COLUMN IF NOT EXISTS serie_reservado_nota varchar(5),
  ADD COLUMN IF NOT EXISTS numero_reservado_nota numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade_prevista numeric(15, 3),
  ADD COLUMN IF NOT EXISTS distribuicao_rede numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pedido_plataforma numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS reentrega numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS origem varchar(1),
  ADD COLUMN IF NOT EXISTS obs_cont varchar(2000),
  ADD COLUMN IF NOT EXISTS cartao_situacao varchar(1),
  ADD COLUMN IF NOT EXISTS observacao varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_nota varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_corpo_nota varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_certificado varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_frete varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_pedido varchar(2000),
  ADD COLUMN IF NOT EXISTS observacao_nota_remessa varchar(2000),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio numeric(10),
  ADD COLUMN IF NOT EXISTS ordem_carregamento numeric(5) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS usuario_inclusao_romaneio varchar(30),
  ADD COLUMN IF NOT EXISTS data_inclusao_romaneio timestamp(0),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio_anterior numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_romaneio_antecipado numeric(10),
  ADD COLUMN IF NOT EXISTS data_cancelamento timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_cancelamento varchar(30),
  ADD COLUMN IF NOT EXISTS sequencial_motivo_cancelamento numeric(10),
  -- Read for display only.
  ADD COLUMN IF NOT EXISTS percentual_faturamento varchar(10) DEFAULT '0',
  ADD COLUMN IF NOT EXISTS percentual_recebimento varchar(10) DEFAULT '0',
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_natureza_remessa numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_fatura numeric(15),
  ADD COLUMN IF NOT EXISTS impresso numeric(1),
  ADD COLUMN IF NOT EXISTS forma_pedido varchar(1),
  ADD COLUMN IF NOT EXISTS data_agendamento timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_agendamento varchar(30),
  ADD COLUMN IF NOT EXISTS motivo_agendamento varchar(200),
  ADD COLUMN IF NOT EXISTS codigo_erro numeric(10),
  ADD COLUMN IF NOT EXISTS hora_inicial varchar(5),
  ADD COLUMN IF NOT EXISTS hora_final varchar(5),
  ADD COLUMN IF NOT EXISTS reimprimir_nota numeric(1),
  ADD COLUMN IF NOT EXISTS sequencial_pedido_origem numeric(10),
  ADD COLUMN IF NOT EXISTS data_impressao_nota timestamp(0),
  ADD COLUMN IF NOT EXISTS motivo_pendencia varchar(200),
  ADD COLUMN IF NOT EXISTS data_aprovacao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_aprovacao varchar(30),
  ADD COLUMN IF NOT EXISTS sequencial_pedido_principal numeric(10),
  ADD COLUMN IF NOT EXISTS id_movimento_cheque numeric(15),
  ADD COLUMN IF NOT EXISTS formato_troca varchar(1),
  ADD COLUMN IF NOT EXISTS id_cheque_troca numeric(15),
  ADD COLUMN IF NOT EXISTS data_vencimento timestamp(0),
  ADD COLUMN IF NOT EXISTS id_safra_cultura numeric(10),
  ADD COLUMN IF NOT EXISTS id_tipo_faturamento numeric(10),
  ADD COLUMN IF NOT EXISTS id_propriedade_rural numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade_itens numeric(10),
  ADD COLUMN IF NOT EXISTS entrega_imediata numeric(1),
  ADD COLUMN IF NOT EXISTS valor_negociado numeric(15, 2),
  ADD COLUMN IF NOT EXISTS codigo_empresa_transferencia numeric(5),
  ADD COLUMN IF NOT EXISTS margem_pedido numeric(15, 4),
  ADD COLUMN IF NOT EXISTS id_contrato numeric(10),
  ADD COLUMN IF NOT EXISTS expedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS bk_usuario_aprovacao varchar(30),
  ADD COLUMN IF NOT EXISTS bk_usuario_cancelamento varchar(30),
  ADD COLUMN IF NOT EXISTS abatimento_titulo numeric(15, 2),
  ADD COLUMN IF NOT EXISTS abatimento_titulo_devolucao numeric(15, 2),
  ADD COLUMN IF NOT EXISTS numero_pedido_afv varchar(30),
  ADD COLUMN IF NOT EXISTS caixa_postal varchar(20),
  ADD COLUMN IF NOT EXISTS aceita_pedido_parcial numeric(1),
  ADD COLUMN IF NOT EXISTS codigo_indice numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_empresa_destino numeric(5),
  ADD COLUMN IF NOT EXISTS data_destino timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_destino varchar(30),
  ADD COLUMN IF NOT EXISTS valor numeric(15, 2);
CREATE INDEX IF NOT EXISTS pedido_empresa_emissao ON ordax_ven.pedido (codigo_empresa, data_emissao);

-- Each new order's occurrence row, when the company controls its order numbers.
CREATE SEQUENCE ordax_ven.sq_ocorrencia_pedido;
CREATE TABLE ordax_ven.ocorrencia_pedido (
  id_ocorrencia_pedido numeric(15) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL,
  codigo_empresa numeric(5),
  data_ult_alteracao timestamp(0),
  status_pedido numeric(2) DEFAULT 0,
  usuario_ult_alt_pedido varchar(30),
  status_faturamento numeric(2) DEFAULT 0,
  data_pedido timestamp(0)
);

-- Invoice numbers reserved for an order (or voided).
CREATE SEQUENCE ordax_mat.sq_inutilizacao_nfe;
CREATE TABLE ordax_mat.inutilizacao_nfe (
  id_inutilizacao_nfe numeric(15) PRIMARY KEY,
  codigo_empresa numeric(5),
  serie varchar(5),
  numero_nota numeric(10),
  sequencial_pedido numeric(10),
  data timestamp(0),
  usuario varchar(30)
);
CREATE INDEX inutilizacao_nfe_pedido ON ordax_mat.inutilizacao_nfe (sequencial_pedido);

-- What users did, when the audit is switched on.
CREATE TABLE ordax.log_ordax (
  usuario varchar(30),
  data timestamp(0),
  form varchar(100),
  action varchar(100),
  observacao varchar(4000)
);

-- The order's export to the route planner and the planner's answer.
CREATE TABLE ordax_ven.pedido_integracao (
  sequencial_pedido numeric(10) PRIMARY KEY,
  situacao varchar(1),
  data_integracao timestamp(0)
);
ALTER TABLE ordax_ven.retorno_roteirizador_pedido
  ADD COLUMN IF NOT EXISTS id_retorno_roteirizador_pedido numeric(10) GENERATED ALWAYS AS (id_retorno) STORED,
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5);

-- An agent's own number of days before its pending orders are cancelled.
CREATE TABLE ordax_ven.parametros_excecao_agente_can (
  codigo_representante numeric(10) NOT NULL,
  codigo_empresa numeric(5) NOT NULL,
  dias_cancelamento numeric(5),
  PRIMARY KEY (codigo_representante, codigo_empresa)
);

-- Orders re-invoiced from a return bulletin; rows of platform orders distributed over stores.
CREATE TABLE IF NOT EXISTS ordax_ven.boletim_pedido_refaturado (
  id_boletim_pedido_refaturado numeric(10) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL
);
CREATE INDEX IF NOT EXISTS boletim_pedido_refaturado_pedido ON ordax_ven.boletim_pedido_refaturado (sequencial_pedido);
CREATE TABLE ordax_ven.item_distribuicao_pedido (
  id_item_distribuicao_pedido numeric(15) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL
);
CREATE INDEX item_distribuicao_pedido_pedido ON ordax_ven.item_distribuicao_pedido (sequencial_pedido);

-- Invoices of an order: number, species and series, and their electronic document.
CREATE TABLE IF NOT EXISTS ordax_mat.nota_saida (
  sequencial_nota_saida numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_mat.nota_saida
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS numero_nota numeric(10),
  ADD COLUMN IF NOT EXISTS especie varchar(5),
  ADD COLUMN IF NOT EXISTS serie varchar(5);
-- SITUACAO: 'G' generated, 'I' authorised, 'C' cancelled, 'R' denied.
CREATE TABLE ordax_nfe.nfe (
  id_nfe numeric(15) PRIMARY KEY,
  sequencial_nota_saida numeric(15) NOT NULL UNIQUE,
  situacao varchar(1),
  id_modelo_documento_efd numeric(10)
);

-- --- order lines and products ---

CREATE TABLE ordax_ven.produto (
  sequencial_produto numeric(10) PRIMARY KEY,
  codigo_produto numeric(10) NOT NULL,
  descricao varchar(120),
  descricao_faturamento varchar(120),
  codigo_unidade_medida varchar(6),
  codigo_unidade_peso varchar(6),
  peso_liquido numeric(15, 4) DEFAULT 0,
  peso_bruto numeric(15, 4) DEFAULT 0,
  quantidade_embalagem numeric(15, 4) DEFAULT 1,
  permite_peso_padrao numeric(1) DEFAULT 0,
  romaneio_composicao numeric(1) DEFAULT 0,
  codigo_material numeric(10)
);
-- The load's volume and the units a box holds (the manifest's weights panel).
ALTER TABLE ordax_ven.produto
  ADD COLUMN IF NOT EXISTS volume numeric(15, 6) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_caixa numeric(10) DEFAULT 1;

CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_item_pedido;
CREATE TABLE IF NOT EXISTS ordax_ven.item_pedido (
  sequencial_item_pedido numeric(15) PRIMARY KEY
);
-- TIPO_UNIDADE_MEDIDA 'U' unit lines, 'P' weight lines; EXPEDIDO 1 dispatched; MODO_EMBARQUE 'B'
-- counted.
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS sequencial_pedido numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_unidade_medida varchar(1) DEFAULT 'U',
  ADD COLUMN IF NOT EXISTS expedido numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_original numeric(15, 3),
  ADD COLUMN IF NOT EXISTS quantidade_corte numeric(15, 3),
  ADD COLUMN IF NOT EXISTS quantidade_resgatada numeric(15, 3),
  ADD COLUMN IF NOT EXISTS data_corte timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_corte varchar(30),
  ADD COLUMN IF NOT EXISTS justificativa_corte varchar(200),
  ADD COLUMN IF NOT EXISTS data_descarte timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_descarte varchar(30),
  ADD COLUMN IF NOT EXISTS quantidade_peso numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_peso_bruto numeric(15, 3),
  ADD COLUMN IF NOT EXISTS quantidade_expedido numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_faturar numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_medio_estoque numeric(15, 4),
  ADD COLUMN IF NOT EXISTS valor_unitario numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS valor_unitario_tabela numeric(15, 4),
  ADD COLUMN IF NOT EXISTS desconto numeric(7, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS modo_embarque varchar(1),
  ADD COLUMN IF NOT EXISTS peso_minimo_expedicao numeric(15, 3),
  ADD COLUMN IF NOT EXISTS rotulo varchar(20);
CREATE INDEX IF NOT EXISTS item_pedido_pedido ON ordax_ven.item_pedido (sequencial_pedido);

-- Price releases of a line (LIBERACAO 1 released) and the lots picked for it.
CREATE TABLE ordax_ven.item_pedido_log (
  id_item_pedido_log numeric(15) PRIMARY KEY,
  sequencial_item_pedido numeric(15) NOT NULL,
  liberacao numeric(1) DEFAULT 0
);
CREATE INDEX item_pedido_log_item ON ordax_ven.item_pedido_log (sequencial_item_pedido);
CREATE TABLE ordax_ven.item_pedido_lote (
  sequencial_item_pedido_lote numeric(15) PRIMARY KEY,
  sequencial_item_pedido numeric(15) NOT NULL
);
CREATE INDEX item_pedido_lote_item ON ordax_ven.item_pedido_lote (sequencial_item_pedido);

-- Products that make up a composed product, per warehouse.
CREATE TABLE ordax_ven.composicao (
  id_composicao numeric(10) PRIMARY KEY,
  sequencial_produto numeric(10) NOT NULL,
  codigo_empresa numeric(5)
);

-- Commercial agreements: discounts for a client (or a head office's whole network), an empty key
-- column matching any order.
CREATE TABLE ordax_ven.condicao_desconto (
  id_condicao_desconto numeric(10) PRIMARY KEY,
  codigo_empresa numeric(5),
  codigo_cliente numeric(10),
  codigo_representante numeric(10),
  sequencial_especie_cobranca numeric(10),
  sequencial_condicao_pagamento numeric(10),
  id_secao_comercial numeric(10),
  desconto_financeiro numeric(7, 4),
  desconto_financeiro_acrescido numeric(7, 4),
  desconto_instrucao numeric(7, 4),
  desconto_instrucao_acrescido numeric(7, 4),
  incluir_rede numeric(1) DEFAULT 0
);
ALTER TABLE ordax_fin.cliente ADD COLUMN IF NOT EXISTS cgc varchar(20);

-- The charge species a sales region accepts (none: any).
CREATE TABLE ordax_fin.regiao_especie_cobranca (
  sequencial_regiao_venda numeric(10) NOT NULL,
  id_especie_cobranca numeric(10) NOT NULL,
  PRIMARY KEY (sequencial_regiao_venda, id_especie_cobranca)
);
