-- Credit-limit requests: a person and a company client, a store of a retail network whose
-- headquarters has a limit per order, and requests in each state and from each origin. The host's
-- user may request credit in company 1 (310_order_editor.sql), the clerk may not.

INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, tipo_pessoa, cgc, cgc_matriz, uf,
                               sequencial_situacao_cliente, limite_pedido, limite_credito) VALUES
  (4401, 'Joao Batista de Souza', 'JOAO DO ACOUGUE', 'F', '12345678909', NULL, 'SP', 1, 3000, 5000),
  (4402, 'Rede Bom Corte Supermercados S/A', 'BOM CORTE MATRIZ', 'J', '44555666000101', NULL, 'SP', 1, 25000,
   120000),
  (4403, 'Rede Bom Corte Supermercados S/A - Loja Santos', 'BOM CORTE SANTOS', 'J', '44555666000282',
   '44555666000101', 'SP', 2, 0, 15000)
ON CONFLICT (codigo_cliente) DO NOTHING;

INSERT INTO ordax_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)
VALUES (1, 'ORDAX_HOST', 1)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_fin.limite_solicitacao (id_limite_solicitacao, codigo_cliente, data, usuario, valor_solicitado,
    motivo, situacao, origem, data_situacao, valor_anterior, valor_aprovado, valor_recomendado, observacao,
    data_aprovacao, usuario_aprovacao) VALUES
  (nextval('ordax_fin.sq_limite_solicitacao'), 4401, ordax.sysdate() - interval '6 days', 'ORDAX_HOST', 5000,
   'Cliente aumentou o volume de compras', 'P', 'MA', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (nextval('ordax_fin.sq_limite_solicitacao'), 4402, ordax.sysdate() - interval '5 days', 'ORDAX_CLERK', 40000,
   'Abertura de duas novas lojas', 'E', 'TE', ordax.sysdate() - interval '4 days', 25000, NULL, 35000,
   'Aguardando balanco', NULL, NULL),
  (nextval('ordax_fin.sq_limite_solicitacao'), 4403, ordax.sysdate() - interval '4 days', 'ORDAX_HOST', 8000,
   'Loja nova da rede', 'A', 'EN', ordax.sysdate() - interval '3 days', 0, 7500, 7500, 'Aprovado parcialmente',
   ordax.sysdate() - interval '3 days', 'ORDAX_SUPERVISOR'),
  (nextval('ordax_fin.sq_limite_solicitacao'), 4401, ordax.sysdate() - interval '3 days', 'ORDAX_CLERK', 20000,
   'Pedido especial de fim de ano', 'C', 'ES', ordax.sysdate() - interval '2 days', 3000, NULL, NULL,
   'Titulos em atraso', NULL, NULL),
  (nextval('ordax_fin.sq_limite_solicitacao'), 4402, ordax.sysdate() - interval '2 days', 'ORDAX_HOST', 45000,
   'Pedido de Natal acima do limite', 'P', 'PD', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (nextval('ordax_fin.sq_limite_solicitacao'), 4403, ordax.sysdate() - interval '1 day', 'ORDAX_CLERK', 9000,
   'Pedido pela loja virtual', 'P', 'PW', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (nextval('ordax_fin.sq_limite_solicitacao'), 4401, ordax.sysdate(), 'ORDAX_HOST', 6000,
   'Atualizacao do perfil do cliente', 'E', 'FC', ordax.sysdate(), 3000, NULL, NULL, NULL, NULL, NULL);
