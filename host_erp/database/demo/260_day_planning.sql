-- Day planning: orders still on no manifest in two sectors and in two delivery windows, clients
-- without sector, active sectors without orders, a planned manifest of today with its loading
-- positions, and orders below the agent's minimum whose clients have one or two charge species.

INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo) VALUES
  (2601, 'SER', 'SERRA', 1), (2602, 'VAL', 'VALE DO RIO', 1), (2603, 'ANT', 'ROTA ANTIGA', 0)
ON CONFLICT (id_setor_entrega) DO NOTHING;
INSERT INTO ordax_ven.janela_entrega (id_janela_entrega, descricao, ativo) VALUES
  (1, 'MANHÃ (06:00 - 12:00)', 1), (2, 'TARDE (12:00 - 18:00)', 1), (3, 'NOITE (18:00 - 23:00)', 0)
ON CONFLICT (id_janela_entrega) DO NOTHING;

INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES
  (2601, 'BOLETO BANCARIO', 'BO'), (2602, 'DEPOSITO', 'DE')
ON CONFLICT (id_especie_cobranca) DO NOTHING;
INSERT INTO ordax_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo) VALUES
  (3101, 2601, 300)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, endereco, numero, bairro, id_cidade,
    id_setor_entrega, id_janela_entrega, horario_recebimento) VALUES
  (2601, 'Supermercado Serrano Ltda', 'SERRANO', '45.678.901/0001-04', 'Rua da Serra', '100', 'Alto', 9001, 1, 1, '06:00 - 10:00'),
  (2602, 'Churrascaria Fogo Alto Ltda', 'FOGO ALTO', '56.789.012/0001-05', 'Av. das Palmeiras', '45', 'Centro', 9001, 1, 2, '14:00 - 17:00'),
  (2603, 'Mercado Beira Mar ME', 'BEIRA MAR', '67.890.123/0001-06', 'Av. Atlantica', '900', 'Orla', 9002, 2, NULL, NULL),
  (2604, 'Padaria Sem Rota ME', 'SEM ROTA', '78.901.234/0001-07', 'Rua Nova', '12', 'Jardim', 9002, NULL, 1, NULL),
  (2605, 'Lanchonete Esquina ME', 'ESQUINA', '89.012.345/0001-08', 'Rua Um', '1', 'Centro', 9001, NULL, NULL, NULL)
ON CONFLICT (codigo_cliente) DO NOTHING;
UPDATE ordax_fin.cliente SET cep = v.cep
  FROM (VALUES (2601, '89801-100'), (2602, '89802-200'), (2603, '88010-300'), (2604, '88015-400'),
               (2605, '89803-500')) v(codigo, cep)
 WHERE codigo_cliente = v.codigo AND cliente.cep IS NULL;
-- SEM ROTA has one charge species (its small order still shows), ESQUINA two (its small order
-- waits for the minimum).
INSERT INTO ordax_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca) VALUES
  (2604, 2601), (2605, 2601), (2605, 2602)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, liberado,
    codigo_modalidade_frete, usuario_visto, id_setor_entrega, observacoes) VALUES
  (2601, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 1, 0, 'ORDAX_HOST', 1, 'ZN - ZONA NORTE')
ON CONFLICT (sequencial_romaneio) DO NOTHING;
SELECT setval('ordax_ven.sq_romaneio', CAST(greatest((SELECT max(sequencial_romaneio) FROM ordax_ven.romaneio), 2000) AS bigint));

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    data_emissao, data_entrega, data_embarque, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, tipo_comissao, sequencial_romaneio, ordem_carregamento,
    usuario_inclusao_romaneio, data_inclusao_romaneio) VALUES
  (26001, 1, 'P-26001', 2601, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date) + 1, CAST(ordax.sysdate() AS date), 3101, 301, 1, 1, 2601, 'S', NULL, 0, NULL, NULL),
  (26002, 1, 'P-26002', 2602, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date) + 1, CAST(ordax.sysdate() AS date), 3101, 301, 1, 1, 2601, 'O', NULL, 0, NULL, NULL),
  (26003, 1, 'P-26003', 2603, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date) + 2, NULL, 3101, 301, 1, 1, 2601, 'R', NULL, 0, NULL, NULL),
  (26004, 1, 'P-26004', 2604, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date) + 1, NULL, 3101, 301, 1, 1, 2601, 'M', NULL, 0, NULL, NULL),
  (26005, 1, 'P-26005', 2605, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date) + 1, NULL, 3101, 301, 1, 1, 2601, 'S', NULL, 0, NULL, NULL),
  (26011, 1, 'P-26011', 2601, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date), NULL, 3101, 301, 1, 1, 2601, 'S', 2601, 1, 'ORDAX_HOST', ordax.sysdate()),
  (26012, 1, 'P-26012', 2602, 'A', 1, ordax.sysdate(), CAST(ordax.sysdate() AS date), NULL, 3101, 301, 1, 1, 2601, 'S', 2601, 2, 'ORDAX_HOST', ordax.sysdate())
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_faturar, valor_unitario) VALUES
  (260011, 26001, 9101, 'U', 12, 12, 39.9), (260012, 26001, 9102, 'U', 30, 30, 12.5),
  (260021, 26002, 9101, 'U', 25, 25, 39.9), (260031, 26003, 9102, 'U', 40, 40, 12.5),
  (260041, 26004, 9102, 'U', 2, 2, 12.5), (260051, 26005, 9102, 'U', 3, 3, 12.5),
  (260111, 26011, 9101, 'U', 10, 10, 39.9), (260121, 26012, 9102, 'U', 16, 16, 12.5)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
