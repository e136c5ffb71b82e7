-- Trip monitoring: the company's monitoring settings, the copies of the last exchange kept on the
-- manifest row, and the tables the trip message is built from. Tables other screens own too are
-- created here only when missing; the columns read here are added when missing.

-- Monitoring settings of the company. The password is the host ERP's setting; the module never
-- writes it anywhere.
ALTER TABLE ordax_ven.parametros
  ADD COLUMN IF NOT EXISTS utiliza_monitoramento_viagem numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS layout_integracao varchar(20),
  ADD COLUMN IF NOT EXISTS caminho_exportacao_xml varchar(200),
  ADD COLUMN IF NOT EXISTS web_service_url varchar(300),
  ADD COLUMN IF NOT EXISTS web_service_usuario varchar(100),
  ADD COLUMN IF NOT EXISTS web_service_senha varchar(100),
  ADD COLUMN IF NOT EXISTS codigo_cancelamento varchar(30),
  ADD COLUMN IF NOT EXISTS tipo_monitoramento varchar(30),
  ADD COLUMN IF NOT EXISTS temperatura_minima numeric(5),
  ADD COLUMN IF NOT EXISTS temperatura_maxima numeric(5);

-- The manifest row: the copies of the last request and answer, and the service's protocol number.
ALTER TABLE ordax_ven.romaneio
  ADD COLUMN IF NOT EXISTS sequencial_regiao_venda numeric(10),
  ADD COLUMN IF NOT EXISTS sequencial_transportadora numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_motorista numeric(10),
  ADD COLUMN IF NOT EXISTS placa_veiculo varchar(10),
  ADD COLUMN IF NOT EXISTS possui_romaneio_transbordo numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS transbordo_carga numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS status_monitoramento varchar(1),
  ADD COLUMN IF NOT EXISTS protocolo_envio_moni integer,
  ADD COLUMN IF NOT EXISTS xml_envio_monitoramento text,
  ADD COLUMN IF NOT EXISTS xml_retorno_monitoramento text;
-- The protocol is the number the service answers (or the one typed when marked sent by hand).
DO $$
BEGIN
  IF (SELECT data_type FROM information_schema.columns
       WHERE table_schema = 'ordax_ven' AND table_name = 'romaneio'
         AND column_name = 'protocolo_envio_moni') <> 'integer' THEN
    ALTER TABLE ordax_ven.romaneio ALTER COLUMN protocolo_envio_moni TYPE integer
      USING CAST(nullif(trim(protocolo_envio_moni), '') AS integer);
  END IF;
END $$;

ALTER TABLE ordax_fis.empresa
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS cep varchar(9);
ALTER TABLE ordax_ven.entidade ADD COLUMN IF NOT EXISTS fone varchar(20);

-- Clients' own addresses and their registered delivery locations. A client's legal name is its
-- `nome`, as every screen reads it.
ALTER TABLE ordax_fin.cliente
  ADD COLUMN IF NOT EXISTS cgc varchar(20),
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS latitude numeric(12, 8),
  ADD COLUMN IF NOT EXISTS longitude numeric(12, 8);

CREATE TABLE IF NOT EXISTS ordax_fin.local_entrega (
  sequencial_local_entrega numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.local_entrega
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_local varchar(20),
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS bairro varchar(60),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS latitude numeric(12, 8),
  ADD COLUMN IF NOT EXISTS longitude numeric(12, 8);

CREATE TABLE IF NOT EXISTS ordax_fin.representante (
  codigo_representante numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_fin.representante
  ADD COLUMN IF NOT EXISTS razao_social varchar(100),
  ADD COLUMN IF NOT EXISTS fone varchar(20),
  ADD COLUMN IF NOT EXISTS e_mail varchar(100);

ALTER TABLE ordax_ven.pedido
  ADD COLUMN IF NOT EXISTS codigo_cliente numeric(10),
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS sequencial_local_entrega numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_representante numeric(10),
  ADD COLUMN IF NOT EXISTS data_entrega timestamp(0),
  ADD COLUMN IF NOT EXISTS ordem_carregamento numeric(5) DEFAULT 0;

-- Invoices: 'I' issued (and transmitted).
ALTER TABLE ordax_mat.nota_saida
  ADD COLUMN IF NOT EXISTS nota_saida numeric(10),
  ADD COLUMN IF NOT EXISTS serie varchar(3),
  ADD COLUMN IF NOT EXISTS data_saida timestamp(0),
  ADD COLUMN IF NOT EXISTS peso_bruto numeric(15, 3),
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(15, 3),
  ADD COLUMN IF NOT EXISTS valor_total numeric(15, 2),
  ADD COLUMN IF NOT EXISTS observacoes_corpo varchar(2000),
  ADD COLUMN IF NOT EXISTS observacoes_adicionais varchar(2000);

-- Units, products and packaging of the invoice lines.
CREATE TABLE IF NOT EXISTS ordax_mat.unidade_medida (
  codigo_unidade_medida varchar(6) PRIMARY KEY
);
ALTER TABLE ordax_mat.unidade_medida ADD COLUMN IF NOT EXISTS descricao varchar(60);

CREATE TABLE IF NOT EXISTS ordax_ven.produto (
  codigo_produto numeric(10) PRIMARY KEY
);
-- The weights of a product's packaging: each unit's own wrap, the box it goes in (a packaging row
-- of the order line) and the collective wrap of a box; the production tare is the tray or film the
-- line adds per invoiced unit.
ALTER TABLE ordax_ven.produto
  ADD COLUMN IF NOT EXISTS descricao varchar(120),
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6),
  ADD COLUMN IF NOT EXISTS tipo_classificacao varchar(5),
  ADD COLUMN IF NOT EXISTS unidades_embalagem numeric(10, 3),
  ADD COLUMN IF NOT EXISTS peso_embalagem_individual numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_embalagem_coletiva numeric(15, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tara_producao numeric(15, 4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS ordax_ven.embalagem (
  codigo_embalagem numeric(10) PRIMARY KEY
);
ALTER TABLE ordax_ven.embalagem
  ADD COLUMN IF NOT EXISTS descricao varchar(60),
  ADD COLUMN IF NOT EXISTS peso numeric(15, 4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS ordax_ven.item_saida_produto (
  sequencial_item_saida numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_saida_produto
  ADD COLUMN IF NOT EXISTS sequencial_nota_saida numeric(15),
  ADD COLUMN IF NOT EXISTS codigo_produto numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_unidade_medida varchar(6),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15, 3),
  ADD COLUMN IF NOT EXISTS peso numeric(15, 3),
  ADD COLUMN IF NOT EXISTS valor_unitario numeric(15, 4);
CREATE INDEX IF NOT EXISTS item_saida_produto_nota ON ordax_ven.item_saida_produto (sequencial_nota_saida);

-- Order lines as the dispatch recorded them, and the lots allocated to them.
ALTER TABLE ordax_ven.item_pedido
  ADD COLUMN IF NOT EXISTS codigo_embalagem numeric(10),
  ADD COLUMN IF NOT EXISTS modo_embarque varchar(1),
  ADD COLUMN IF NOT EXISTS quantidade_peso numeric(15, 3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS quantidade_peso_bruto numeric(15, 3),
  ADD COLUMN IF NOT EXISTS quantidade_faturar numeric(15, 3) DEFAULT 0;

CREATE TABLE IF NOT EXISTS ordax_pcp.lote_entrada (
  id_lote_entrada numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS data_producao timestamp(0),
  ADD COLUMN IF NOT EXISTS data_validade timestamp(0),
  ADD COLUMN IF NOT EXISTS quantidade numeric(15, 3),
  ADD COLUMN IF NOT EXISTS tara_total numeric(15, 3);

CREATE TABLE IF NOT EXISTS ordax_ven.item_pedido_lote (
  sequencial_item_pedido_lote numeric(15) PRIMARY KEY
);
ALTER TABLE ordax_ven.item_pedido_lote
  ADD COLUMN IF NOT EXISTS sequencial_item_pedido numeric(15),
  ADD COLUMN IF NOT EXISTS id_lote_entrada numeric(15),
  ADD COLUMN IF NOT EXISTS peso numeric(15, 3);
CREATE INDEX IF NOT EXISTS item_pedido_lote_item ON ordax_ven.item_pedido_lote (sequencial_item_pedido);

