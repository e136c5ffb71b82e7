-- The card acquirer's payment-link API with its resources (its address points nowhere on purpose:
-- a demo machine reaches no acquirer, and its credentials are the merchant's to fill in), the card
-- charge species, and card orders in each state of their payment link with their card history.
INSERT INTO ordax_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token) VALUES
  (530, 'Cielo Checkout', 'https://checkout.acquirer.invalid/', NULL, NULL, NULL, NULL)
ON CONFLICT (id_integracao_api) DO NOTHING;
INSERT INTO ordax_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure,
                                          ultima_mensagem) VALUES
  (5301, 530, 'Token', 'api/public/v2/token', NULL),
  (5302, 530, 'CriarLinkPagamento', 'api/public/v1/products', 'Integração OK'),
  (5303, 530, 'AtualizarLinkPagamento', 'api/public/v1/products', NULL),
  (5304, 530, 'ConsultarLinkPagamento', 'api/public/v1/products', NULL),
  (5305, 530, 'ExcluirLinkPagamento', 'api/public/v1/products', NULL),
  (5306, 530, 'ConsultarPagamentoIDLink', 'api/public/v1/products', 'Integração OK'),
  (5307, 530, 'ConsultarPagamentoCheckoutOrderNumber', 'api/public/v2/orders', NULL),
  (5308, 530, 'CapturarTransacao', 'api/public/v2/orders', NULL),
  (5309, 530, 'CancelarTransacao', 'api/public/v2/orders', NULL)
ON CONFLICT (id_integracao_recurso) DO NOTHING;

INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api, id_integracao_api,
                                        prec_acresc_pre_autorizado) VALUES
  (5301, 'CARTAO DE CREDITO - LINK', 'CT', 1, 530, 10),
  (5302, 'CARTAO DE CREDITO - MAQUINA', 'CT', 2, NULL, 0)
ON CONFLICT (id_especie_cobranca) DO NOTHING;

INSERT INTO ordax_ven.condicao_pagamento (sequencial_condicao_pagamento, descricao, numero_parcelas) VALUES
  (5301, 'CARTAO 3X', 3)
ON CONFLICT (sequencial_condicao_pagamento) DO NOTHING;

-- 53001 link waiting for payment, 53002 paid, 53003 refused, 53004 captured with an invoice,
-- 53005 link cancelled, 53006 card by machine (no link).
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, situacao, id_especie_cobranca,
                              sequencial_condicao_pagamento, data_entrega, perc_pre_autorizacao, id_link, url_link,
                              order_number_link, cartao_situacao) VALUES
  (53001, 1, 'P-53001', 'E', 5301, 5301, DATE '2026-12-22', 10, 'a1b2c3d4-0001', 'https://cielolink.invalid/A1', NULL, 'P'),
  (53002, 1, 'P-53002', 'A', 5301, 5301, DATE '2026-12-21', 10, 'a1b2c3d4-0002', 'https://cielolink.invalid/A2', 'ord-53002', 'A'),
  (53003, 1, 'P-53003', 'C', 5301, 5301, DATE '2026-12-20', 10, 'a1b2c3d4-0003', 'https://cielolink.invalid/A3', 'ord-53003', 'R'),
  (53004, 1, 'P-53004', 'A', 5301, 5301, DATE '2026-12-15', 10, 'a1b2c3d4-0004', 'https://cielolink.invalid/A4', 'ord-53004', 'A'),
  (53005, 1, 'P-53005', 'A', 5301, 5301, DATE '2026-12-23', 10, NULL, NULL, NULL, 'C'),
  (53006, 1, 'P-53006', 'A', 5302, NULL, DATE '2026-12-23', 0, NULL, NULL, NULL, NULL)
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento,
                               codigo_unidade_medida, codigo_unidade_peso, peso_liquido) VALUES
  (5301, 5301, 'PICANHA BOVINA RESFRIADA', 'PICANHA BOVINA RESFRIADA', 'KG', 'KG', 1),
  (5302, 5302, 'LINGUICA TOSCANA 1KG', 'LINGUICA TOSCANA 1KG', 'UN', 'UN', 1)
ON CONFLICT (sequencial_produto) DO NOTHING;

INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   expedido, quantidade, quantidade_peso, peso_medio_estoque, valor_unitario) VALUES
  (530011, 53001, 5301, 'P', 0, 24.5, 0, NULL, 69.90),
  (530012, 53001, 5302, 'U', 0, 12, 0, 1.02, 21.50),
  (530021, 53002, 5301, 'P', 0, 10, 0, NULL, 69.90),
  (530031, 53003, 5302, 'U', 0, 30, 0, 1, 21.50),
  (530041, 53004, 5301, 'P', 1, 20, 19.6, NULL, 69.90),
  (530051, 53005, 5301, 'P', 0, 5, 0, NULL, 69.90),
  (530061, 53006, 5302, 'U', 0, 6, 0, 1, 21.50)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, numero_titulo, id_especie_cobranca, valor) VALUES
  (530041, 'NF-53004/1', 5301, 1370.04)
ON CONFLICT (id_titulo_receber) DO NOTHING;
INSERT INTO ordax_fin.relacionamento_titulo_receber (id_titulo_receber, sequencial_pedido)
SELECT 530041, 53004 WHERE NOT EXISTS (SELECT 1 FROM ordax_fin.relacionamento_titulo_receber WHERE id_titulo_receber = 530041);

INSERT INTO ordax_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES
  ('00', 'Transação autorizada com sucesso'),
  ('05', 'Não autorizada'),
  ('57', 'Cartão expirado')
ON CONFLICT (codigo_resposta) DO NOTHING;

INSERT INTO ordax_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data,
       data_evento, vigencia_autorizacao, valor, status, motivo, bandeira, codigo_autorizacao, link_preautorizacao)
SELECT nextval('ordax_ven.sq_historico_transacao_cartao'), h.* FROM (VALUES
  (53001, 'A', TIMESTAMP '2026-12-15 09:10:00', TIMESTAMP '2026-12-15 09:10:00', TIMESTAMP '2026-12-30 09:10:00', 2167.61, 1, NULL, NULL, NULL, 'https://cielolink.invalid/A1'),
  (53002, 'A', TIMESTAMP '2026-12-14 10:00:00', TIMESTAMP '2026-12-14 10:00:00', TIMESTAMP '2026-12-29 10:00:00', 768.90, 1, NULL, NULL, NULL, 'https://cielolink.invalid/A2'),
  (53002, 'P', TIMESTAMP '2026-12-14 11:30:00', TIMESTAMP '2026-12-14 11:28:00', TIMESTAMP '2026-12-29 11:30:00', 768.90, 2, '00', 'Visa', '123456', NULL),
  (53003, 'A', TIMESTAMP '2026-12-13 15:00:00', TIMESTAMP '2026-12-13 15:00:00', TIMESTAMP '2026-12-28 15:00:00', 709.50, 1, NULL, NULL, NULL, 'https://cielolink.invalid/A3'),
  (53003, 'C', TIMESTAMP '2026-12-13 16:00:00', TIMESTAMP '2026-12-13 15:55:00', TIMESTAMP '2026-12-28 16:00:00', 709.50, 3, '05', 'Master', NULL, NULL),
  (53004, 'A', TIMESTAMP '2026-12-10 08:00:00', TIMESTAMP '2026-12-10 08:00:00', TIMESTAMP '2026-12-25 08:00:00', 1507.04, 1, NULL, NULL, NULL, 'https://cielolink.invalid/A4'),
  (53004, 'P', TIMESTAMP '2026-12-10 09:00:00', TIMESTAMP '2026-12-10 08:58:00', TIMESTAMP '2026-12-25 09:00:00', 1507.04, 7, '00', 'Elo', '654321', NULL),
  (53004, 'V', TIMESTAMP '2026-12-15 17:00:00', TIMESTAMP '2026-12-15 17:00:00', NULL, 1370.04, 2, NULL, NULL, NULL, NULL),
  (53005, 'A', TIMESTAMP '2026-12-12 14:00:00', TIMESTAMP '2026-12-12 14:00:00', TIMESTAMP '2026-12-27 14:00:00', 384.45, 1, NULL, NULL, NULL, 'https://cielolink.invalid/A5'),
  (53005, 'C', TIMESTAMP '2026-12-12 18:00:00', TIMESTAMP '2026-12-12 18:00:00', NULL, NULL, 5, NULL, NULL, NULL, NULL)
) AS h(sequencial_pedido, operacao, data, data_evento, vigencia_autorizacao, valor, status, motivo, bandeira,
       codigo_autorizacao, link_preautorizacao)
WHERE NOT EXISTS (SELECT 1 FROM ordax_ven.historico_transacao_cartao x WHERE x.sequencial_pedido BETWEEN 53001 AND 53006);
