-- The export warehouse's item file and its e-mail: the stock reserved for order lines, the
-- entities' e-mail addresses, the company's outgoing-mail settings and the warehouse's address.
-- The manifest keeps the bytes of the last file saved in ARQUIVO_GERADO (bytea).

-- Stock reserved for an order line; a line may have several reservations (one per lot or place).
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_estoque_reservado;
CREATE TABLE IF NOT EXISTS ordax_ven.estoque_reservado (
  id_estoque_reservado numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.estoque_reservado
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric(15),
  ADD COLUMN IF NOT EXISTS quantidade_reservada numeric(15, 3),
  ADD COLUMN IF NOT EXISTS quantidade_reservada_peso numeric(15, 3);
CREATE INDEX IF NOT EXISTS estoque_reservado_item ON ordax_ven.estoque_reservado (sequencial_item_pedido);

-- E-mail addresses of an entity by kind ("TA": the address a staff member sends from).
CREATE SEQUENCE IF NOT EXISTS ordax_ven.sq_entidade_email;
CREATE TABLE IF NOT EXISTS ordax_ven.entidade_email (
  id_entidade_email numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.entidade_email
  ADD COLUMN IF NOT EXISTS id_entidade numeric(10),
  ADD COLUMN IF NOT EXISTS tipo_mail varchar(2),
  ADD COLUMN IF NOT EXISTS e_mail varchar(100);
CREATE INDEX IF NOT EXISTS entidade_email_entidade ON ordax_ven.entidade_email (id_entidade, tipo_mail);

-- The company's outgoing mail (the host's company register, tab "Parâmetros Internet"). PORTA is
-- the SMTP port, POP3 the POP port (kept, not used by the module); SENHA_FATURAMENTO is the mail
-- password, read only to log in to the SMTP server.
ALTER TABLE ordax_fis.empresa
  ADD COLUMN IF NOT EXISTS smtp varchar(100),
  ADD COLUMN IF NOT EXISTS pop3 numeric(5),
  ADD COLUMN IF NOT EXISTS porta numeric(5),
  ADD COLUMN IF NOT EXISTS mail_faturamento_saida varchar(100),
  ADD COLUMN IF NOT EXISTS senha_faturamento varchar(100),
  ADD COLUMN IF NOT EXISTS utiliza_autenticacao_servidor numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS possui_conexao_segura_ssl numeric(1) DEFAULT 0;

ALTER TABLE ordax_ven.armazem_exportacao ADD COLUMN IF NOT EXISTS e_mail varchar(100);
