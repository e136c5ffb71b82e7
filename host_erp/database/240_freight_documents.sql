-- The host ERP's road consignment notes (freight documents) as its freight list shows and prints
-- them, the rural properties that send or receive cattle, and the receivable titles of invoices
-- with their charge species (the freight layouts read how a freight invoice is paid).

-- Rural properties: the property's own tax number when it has one, else its owner's.
CREATE TABLE IF NOT EXISTS ordax_fis.propriedade_rural (
  id_propriedade numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fis.propriedade_rural
  ADD COLUMN IF NOT EXISTS nome varchar(100),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2),
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS cpf_proprietario varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);

-- A consignment note as issued: the parties' names and addresses are those of the day of issue.
-- SITUACAO 'P' pending print, 'I' printed, 'C' cancelled. A rural sender or recipient
-- (PROPRIEDADE_RURAL_* = 1) is printed from its property; END_DESTIN, CID_DESTIN and UF_DESTIN
-- are the recipient's own address, printed when the note has no delivery address. QUEMPAGA 0:
-- the sender pays the freight.
CREATE SEQUENCE IF NOT EXISTS ordax_fis.sq_conhecimento_frete;
CREATE TABLE IF NOT EXISTS ordax_fis.conhecimento_frete (
  sequencial_ctrc numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fis.conhecimento_frete
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(5),
  ADD COLUMN IF NOT EXISTS numero_ctrc numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS data_emissao timestamp(0),
  ADD COLUMN IF NOT EXISTS codigo_natureza_operacao varchar(10),
  ADD COLUMN IF NOT EXISTS descricao_natureza varchar(60),
  ADD COLUMN IF NOT EXISTS nome_remetente varchar(100),
  ADD COLUMN IF NOT EXISTS propriedade_rural_remetente numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_propriedade_remetente numeric(10),
  ADD COLUMN IF NOT EXISTS end_remetente varchar(100),
  ADD COLUMN IF NOT EXISTS cid_remetente varchar(60),
  ADD COLUMN IF NOT EXISTS uf_remetente varchar(2),
  ADD COLUMN IF NOT EXISTS cpf_cnpj_remetente varchar(20),
  ADD COLUMN IF NOT EXISTS rg_insc_remetente varchar(20),
  ADD COLUMN IF NOT EXISTS nome_destinatario varchar(100),
  ADD COLUMN IF NOT EXISTS propriedade_rural_destinatario numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_propriedade_destinatario numeric(10),
  ADD COLUMN IF NOT EXISTS endereco_destinatario varchar(100),
  ADD COLUMN IF NOT EXISTS cidade_destinatario varchar(60),
  ADD COLUMN IF NOT EXISTS uf_destinatario varchar(2),
  ADD COLUMN IF NOT EXISTS end_destin varchar(100),
  ADD COLUMN IF NOT EXISTS cid_destin varchar(60),
  ADD COLUMN IF NOT EXISTS uf_destin varchar(2),
  ADD COLUMN IF NOT EXISTS cpf_cnpj_destinatario varchar(20),
  ADD COLUMN IF NOT EXISTS rg_insc_destinatario varchar(20),
  ADD COLUMN IF NOT EXISTS nome_consignatario varchar(100),
  ADD COLUMN IF NOT EXISTS endereco_consignatario varchar(100),
  ADD COLUMN IF NOT EXISTS cidade_consignatario varchar(60),
  ADD COLUMN IF NOT EXISTS uf_consignatario varchar(2),
  ADD COLUMN IF NOT EXISTS quempaga numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_frete numeric(15, 3),
  ADD COLUMN IF NOT EXISTS valor_subtotal numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_sec_cat numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_despesas numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_pedagio numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_outros numeric(15, 2),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15, 2),
  ADD COLUMN IF NOT EXISTS base_calculo numeric(15, 2),
  ADD COLUMN IF NOT EXISTS aliquota numeric(5, 2),
  ADD COLUMN IF NOT EXISTS valor_icms numeric(15, 2),
  ADD COLUMN IF NOT EXISTS qtde_volumes numeric(10),
  ADD COLUMN IF NOT EXISTS especie varchar(30),
  ADD COLUMN IF NOT EXISTS peso_fatura numeric(15, 3),
  ADD COLUMN IF NOT EXISTS m3_litros numeric(15, 3),
  ADD COLUMN IF NOT EXISTS total_fatura numeric(15, 2),
  ADD COLUMN IF NOT EXISTS nota_saida_transportada numeric(10),
  ADD COLUMN IF NOT EXISTS observacao varchar(2000),
  ADD COLUMN IF NOT EXISTS razao_social_transportadora varchar(100),
  ADD COLUMN IF NOT EXISTS endereco_transportadora varchar(100),
  ADD COLUMN IF NOT EXISTS cidade_transportadora varchar(60),
  ADD COLUMN IF NOT EXISTS cgc_transportadora varchar(20),
  ADD COLUMN IF NOT EXISTS telefone_transportadora varchar(20),
  ADD COLUMN IF NOT EXISTS nome_motorista varchar(100),
  ADD COLUMN IF NOT EXISTS cnh_motorista varchar(20),
  ADD COLUMN IF NOT EXISTS rg_motorista varchar(20),
  ADD COLUMN IF NOT EXISTS fone_motorista varchar(20),
  ADD COLUMN IF NOT EXISTS cpf_motorista varchar(20),
  ADD COLUMN IF NOT EXISTS placa varchar(10),
  ADD COLUMN IF NOT EXISTS placa_carreta varchar(10),
  ADD COLUMN IF NOT EXISTS cidade_placa varchar(60),
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida_frete numeric(15);
CREATE INDEX IF NOT EXISTS conhecimento_frete_empresa_emissao
  ON ordax_fis.conhecimento_frete (codigo_empresa, data_emissao);

-- Receivable titles and the invoices they collect; the charge species (ordax_fin.especie_cobranca,
-- TIPO "AV" cash) says how a title is paid.
CREATE TABLE IF NOT EXISTS ordax_fin.titulo_receber (
  id_titulo_receber numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_fin.titulo_receber
  ADD COLUMN IF NOT EXISTS id_especie_cobranca numeric(10),
  ADD COLUMN IF NOT EXISTS valor numeric(15, 2);
CREATE TABLE IF NOT EXISTS ordax_fin.relacionamento_titulo_receber (
  id_titulo_receber numeric(15) NOT NULL
);
ALTER TABLE ordax_fin.relacionamento_titulo_receber ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(15);
CREATE INDEX IF NOT EXISTS relacionamento_titulo_receber_nota
  ON ordax_fin.relacionamento_titulo_receber (sequencial_nota_saida);
