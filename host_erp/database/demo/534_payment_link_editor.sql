-- A closed card order paid through the acquirer's payment link, on the open manifest 1002: client
-- 3001, agent 3101, region 1, the card species of the link (5301) and two lines. Its card history
-- holds every operation with the acquirer: the pre-authorisation sent, the queries of the
-- pre-authorisation (one without a status) and of the billing, a refused attempt with the
-- acquirer's answer code, the capture and a cancellation. The manifest editor's order details
-- show it in the viewer, whose payment-status button lists that history.
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, ordem_carregamento,
                              codigo_cliente, codigo_representante, sequencial_regiao_venda, sequencial_categoria_pedido,
                              sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao,
                              fechado, expedido, data_emissao, data_entrega, perc_pre_autorizacao, id_link, url_link,
                              order_number_link, cartao_situacao, situacao_sintegra, usuario_digitacao)
VALUES (33401, 1, 'P-33401', 1002, 3, 3001, 3101, 1, 301, 1, 5301, 5301, 'A', 1, 0, CAST(ordax.sysdate() AS date),
        CAST(ordax.sysdate() AS date) + 3, 10, 'b7c8d9e0-3341', 'https://cielolink.invalid/B7', 'ord-33401', 'A', 'H',
        'ORDAX_CLERK')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
                                   expedido, quantidade, quantidade_peso, peso_medio_estoque, valor_unitario) VALUES
  (334011, 33401, 5301, 'P', 0, 18.5, 0, NULL, 69.90),
  (334012, 33401, 5302, 'U', 0, 10, 0, 1.02, 21.50)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

INSERT INTO ordax_ven.historico_transacao_cartao (id_historico_transacao_cartao, sequencial_pedido, operacao, data,
       data_evento, vigencia_autorizacao, valor, status, motivo, bandeira, codigo_autorizacao, link_preautorizacao)
SELECT nextval('ordax_ven.sq_historico_transacao_cartao'), h.* FROM (VALUES
  (33401, 'A', ordax.sysdate() - interval '2 days', ordax.sysdate() - interval '2 days',
   ordax.sysdate() + interval '13 days', 1658.67, 1, NULL, NULL, NULL, 'https://cielolink.invalid/B7'),
  (33401, 'P', ordax.sysdate() - interval '2 days' + interval '20 minutes', ordax.sysdate() - interval '2 days' + interval '18 minutes',
   ordax.sysdate() + interval '13 days', 1658.67, 3, '57', 'Visa', NULL, NULL),
  (33401, 'P', ordax.sysdate() - interval '2 days' + interval '45 minutes', ordax.sysdate() - interval '2 days' + interval '44 minutes',
   ordax.sysdate() + interval '13 days', 1658.67, NULL, NULL, 'Master', NULL, NULL),
  (33401, 'P', ordax.sysdate() - interval '2 days' + interval '1 hour', ordax.sysdate() - interval '2 days' + interval '58 minutes',
   ordax.sysdate() + interval '13 days', 1658.67, 7, '00', 'Master', '884213', NULL),
  (33401, 'F', ordax.sysdate() - interval '1 day', ordax.sysdate() - interval '1 day',
   ordax.sysdate() + interval '13 days', 1507.88, 2, '00', 'Master', '884213', NULL),
  (33401, 'V', ordax.sysdate() - interval '1 day' + interval '5 minutes', ordax.sysdate() - interval '1 day' + interval '4 minutes',
   NULL, 1507.88, 2, '00', 'Master', '884213', NULL),
  (33401, 'C', ordax.sysdate() - interval '1 day' + interval '10 minutes', ordax.sysdate() - interval '1 day' + interval '9 minutes',
   NULL, 150.79, 5, NULL, 'Master', NULL, NULL)
) AS h(sequencial_pedido, operacao, data, data_evento, vigencia_autorizacao, valor, status, motivo, bandeira,
       codigo_autorizacao, link_preautorizacao)
WHERE NOT EXISTS (SELECT 1 FROM ordax_ven.historico_transacao_cartao x WHERE x.sequencial_pedido = 33401);
