-- What the module's role may write. Every login of the ERP can take this role, so the role writes
-- only the tables the module's statements write, and the tables written by the routines it calls
-- that run with the caller's rights, each with just the kind of write done there. Every other
-- table (users and their rights, error texts, settings, companies, registers) it only reads.
-- A statement of the module that writes a table not listed here fails with "permission denied":
-- add the table here with the right it needs (a SELECT ... FOR UPDATE needs UPDATE). Where the
-- module writes some columns of a host table only, the grant names those columns.

-- Per-session views: each session reaches only its own rows (see 020_ordax_base.sql).
GRANT INSERT, UPDATE, DELETE ON ordax.ordax_session, ordax.clausula_in TO ordax_user;

-- Framework: the user's screen preferences, the accounting inconsistencies of this session (the
-- package records them, the error form clears them).
GRANT INSERT, UPDATE ON ordax.preferencia_usuario TO ordax_user;
GRANT INSERT, DELETE ON ordax_fis.inconsistencia_contabilizacao TO ordax_user;
-- Each session reaches only its own inconsistencies: it can neither clear nor forge another's.
ALTER TABLE ordax_fis.inconsistencia_contabilizacao ENABLE ROW LEVEL SECURITY;
CREATE POLICY propria_sessao ON ordax_fis.inconsistencia_contabilizacao TO ordax_user
  USING (sessao = ordax.sessao_atual()) WITH CHECK (sessao = ordax.sessao_atual());

-- Load manifests: the manifest and its certificates, the orders assigned to it (also through the
-- order package's assignment routines), the re-invoicing and transshipment rows (an invoice moved to
-- another manifest), removal history.
GRANT INSERT, UPDATE, DELETE ON ordax_ven.romaneio, ordax_ven.romaneio_certificado TO ordax_user;
GRANT DELETE ON ordax_ven.item_romaneio TO ordax_user;
GRANT INSERT ON ordax_ven.historico_remocao_pedidos TO ordax_user;
GRANT INSERT, UPDATE, DELETE ON ordax_ven.boletim_pedido_refaturado TO ordax_user;
GRANT UPDATE ON ordax_ven.boletim_ocorrencia_dev TO ordax_user;
GRANT UPDATE (sequencial_romaneio) ON ordax_mat.nota_saida TO ordax_user;
GRANT INSERT, DELETE ON ordax_ven.controle_pedido_entregas TO ordax_user;

-- Sales orders and their lines, with what goes when an order is deleted.
GRANT INSERT, UPDATE, DELETE ON ordax_ven.pedido, ordax_ven.item_pedido TO ordax_user;
GRANT INSERT, UPDATE ON ordax_ven.pedido_distribuicao_rede TO ordax_user;
-- A deleted line takes its store-distribution row and its export references with it.
GRANT DELETE ON ordax_ven.pedido_distribuicao_rede TO ordax_user;
GRANT INSERT, UPDATE, DELETE ON ordax_ven.item_pedido_exportacao TO ordax_user;
-- Price releases, written by the release list's update object.
GRANT INSERT, UPDATE, DELETE ON ordax_ven.liberacao_preco TO ordax_user;
-- The release sheet's default products, added and removed by its dialog.
GRANT INSERT, DELETE ON ordax_ven.liberacao_preco_produto TO ordax_user;
GRANT INSERT ON ordax_ven.ocorrencia_pedido, ordax.log_ordax TO ordax_user;
-- The client's credit history refresh the order editor runs writes a history row.
GRANT INSERT ON ordax_ven.historico_limite_credito_rpl TO ordax_user;
GRANT DELETE ON ordax_mat.inutilizacao_nfe, ordax_ven.pedido_integracao,
                ordax_ven.retorno_roteirizador_pedido TO ordax_user;
-- The invoice number an order reserves, recorded again at each save of its header.
GRANT INSERT ON ordax_mat.inutilizacao_nfe TO ordax_user;

-- Credit-limit requests: new ones, their amount and reason while the credit analysis allows it,
-- and their deletion. Everything else of a request is the credit analysis's.
GRANT INSERT, DELETE ON ordax_fin.limite_solicitacao TO ordax_user;
GRANT UPDATE (valor_solicitado, motivo) ON ordax_fin.limite_solicitacao TO ordax_user;

-- Outside services: the registration query's day cache and what it records on a customer (the
-- occurrence, the block), cities and postal codes found by the postal-code lookup, the traceability sender's rows and notices, the card payment link's
-- exchange log, card transactions and notices.
GRANT INSERT (cnpj, uf, xml), DELETE ON ordax.cache_cadastro TO ordax_user;
GRANT INSERT ON ordax_fin.ocorrencia_cliente, ordax_fin.historico_bloqueio_cliente TO ordax_user;
GRANT INSERT ON ordax_fin.cidade, ordax_fin.cep TO ordax_user;
GRANT INSERT, UPDATE ON ordax_ven.safetrace, ordax_ven.safetrace_pedido TO ordax_user;
GRANT INSERT ON ordax.notificacao TO ordax_user;
-- The payment API's token is written through ordax_mat.grava_token_integracao_api only.
GRANT UPDATE (ponteiro_integracao, ultima_mensagem) ON ordax_mat.integracao_recurso TO ordax_user;
GRANT INSERT, UPDATE ON ordax_mat.integracao_log TO ordax_user;
GRANT INSERT ON ordax_ven.historico_transacao_cartao, ordax_ven.notificacao_link_pgto TO ordax_user;

-- Order-line stock: the pallet and box reservations of a line (inserted and deleted, never
-- changed) and the line's shipping criteria.
GRANT INSERT, DELETE ON ordax_ven.item_reserva_pallet, ordax_ven.item_reserva_caixa TO ordax_user;
GRANT INSERT, UPDATE, DELETE ON ordax_ven.criterio_expedicao TO ordax_user;
GRANT USAGE ON SEQUENCE ordax_ven.sq_criterio_expedicao TO ordax_user;
