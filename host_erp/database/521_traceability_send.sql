-- Traceability messages as stored and sent: one row per manifest and one per order holding the
-- stored XML, the service's settings per company, and the ERP's notification queue with its
-- processes and text templates, where a failed send leaves an e-mail to be sent.

ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS url_safe_trace varchar(300),
  ADD COLUMN IF NOT EXISTS usuario_safe_trace varchar(100),
  ADD COLUMN IF NOT EXISTS senha_safe_trace varchar(100),
  ADD COLUMN IF NOT EXISTS host_safe_trace varchar(200),
  ADD COLUMN IF NOT EXISTS id_auto_texto_safe_trace numeric(10);

-- One row per manifest: the manifest is its key, so two clerks storing at once end in one row.
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_safetrace;
ALTER TABLE ordax_ven.safetrace
  ADD COLUMN IF NOT EXISTS id_safetrace numeric(15),
  ADD COLUMN IF NOT EXISTS xml_remessa text,
  ADD COLUMN IF NOT EXISTS data_geracao timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_geracao varchar(30),
  ADD COLUMN IF NOT EXISTS data_envio timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_envio varchar(30),
  ADD COLUMN IF NOT EXISTS enviado_manual numeric(1) DEFAULT 0;
CREATE UNIQUE INDEX IF NOT EXISTS safetrace_id ON ordax_ven.safetrace (id_safetrace);

CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_safetrace_pedido;
CREATE TABLE IF NOT EXISTS ordax_ven.safetrace_pedido (
  id_safetrace_pedido numeric(15) PRIMARY KEY,
  sequencial_pedido numeric(10) NOT NULL,
  xml_remessa text,
  data_geracao timestamp(0),
  usuario_geracao varchar(30),
  situacao varchar(1),
  enviado_manual numeric(1) DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS safetrace_pedido_pedido ON ordax_ven.safetrace_pedido (sequencial_pedido);

-- Notifications: a process names its default sender; a text template belongs to a process.
CREATE TABLE IF NOT EXISTS ordax.processo_notificacao (
  id_processo_notificacao numeric(10) PRIMARY KEY,
  descricao varchar(100),
  remetente_default varchar(200)
);
CREATE TABLE IF NOT EXISTS ordax.auto_texto (
  id_auto_texto numeric(10) PRIMARY KEY,
  id_processo_notificacao numeric(10),
  assunto varchar(200),
  mensagem text
);
CREATE SEQUENCE IF NOT EXISTS ordax.sq_notificacao;
CREATE TABLE IF NOT EXISTS ordax.notificacao (
  id_notificacao numeric(15) PRIMARY KEY,
  id_processo_notificacao numeric(10),
  data_criacao date,
  usuario_criacao varchar(30),
  tipo varchar(1),
  remetente varchar(200),
  destinatario varchar(200),
  assunto varchar(200),
  mensagem text,
  enviado numeric(1) DEFAULT 0,
  tabela varchar(60),
  chave numeric(15),
  codigo_empresa numeric(5)
);
