-- Sending traceability: company 1's service settings and the template of the e-mail a failed send
-- leaves; manifest 1004 generated and sent, manifest 1003 (an order of client 5201, without boxes)
-- pending after a failed send. The traceability sender library itself is not part of the demo.
INSERT INTO ordax.processo_notificacao (id_processo_notificacao, descricao, remetente_default)
VALUES (52, 'Integração Safe Trace', 'erp@frigorifico.local') ON CONFLICT DO NOTHING;
INSERT INTO ordax.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem)
VALUES (5201, 52, 'Safe Trace: falha no envio do romaneio <SEQUENCIAL_ROMANEIO>',
        'O XML de rastreabilidade do romaneio <SEQUENCIAL_ROMANEIO> não foi aceito. Resposta do serviço: ')
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.parametros
   SET url_safe_trace = 'https://safetrace.frigorifico.local/ws/envio', usuario_safe_trace = 'frigorifico.modelo',
       senha_safe_trace = 'demo-safetrace', id_auto_texto_safe_trace = 5201
 WHERE codigo_empresa = 1;

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, codigo_cliente, fechado, expedido)
VALUES (52101, 1, 'P-52101', 1003, 5201, 1, 1)
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO ordax_ven.safetrace (id_safetrace, sequencial_romaneio, xml_remessa, data_geracao, usuario_geracao,
                                 data_envio, usuario_envio, situacao, enviado_manual) VALUES
  (nextval('ordax_ven.sq_safetrace'), 1004,
   '<?xml version="1.0"?><pedidos><pedido><tipoProteina/><numeroPedido>52003</numeroPedido><emailRetorno>rastreabilidade@frigorifico.local</emailRetorno><sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido></pedidos>',
   ordax.sysdate() - interval '2 hours', 'ORDAX_HOST', ordax.sysdate() - interval '110 minutes', 'ORDAX_HOST', 'E', 0),
  (nextval('ordax_ven.sq_safetrace'), 1003,
   '<?xml version="1.0"?><pedidos><pedido><tipoProteina/><numeroPedido>52101</numeroPedido><emailRetorno>rastreabilidade@frigorifico.local</emailRetorno><sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido></pedidos>',
   ordax.sysdate() - interval '1 hour', 'ORDAX_HOST', NULL, NULL, 'P', 0)
ON CONFLICT (sequencial_romaneio) DO NOTHING;
INSERT INTO ordax_ven.safetrace_pedido (id_safetrace_pedido, sequencial_pedido, xml_remessa, data_geracao,
                                        usuario_geracao, situacao, enviado_manual)
SELECT nextval('ordax_ven.sq_safetrace_pedido'), p.sequencial_pedido,
       '<?xml version="1.0"?><pedido><tipoProteina/><numeroPedido>' || p.sequencial_pedido ||
       '</numeroPedido><emailRetorno>rastreabilidade@frigorifico.local</emailRetorno><sifFrigorifico>1234</sifFrigorifico><siglaWebService>SAFETRACE</siglaWebService><entradas/><caixas/></pedido>',
       ordax.sysdate() - interval '1 hour', 'ORDAX_HOST', 'E', 0
  FROM ordax_ven.pedido p WHERE p.sequencial_pedido IN (52001, 52002, 52003, 52101)
ON CONFLICT (sequencial_pedido) DO NOTHING;
