-- Order lines as the order editor shows them: a negotiated-mix order and an order priced by units
-- sold, both open and on one manifest of today, with unit and weight lines, a shipped line with its
-- lots, a cancelled and a fully cut line, a line on a price table of its own and a FIFO campaign
-- line; and what the price pipeline reads for them (price items by quantity tier, a base table, a
-- price release, a campaign), with a sales order and the slaughter destinations.

INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, tipo_qtde_negociada,
                                    variacao_unidade_vendida, codigo_indice, codigo_empresa, sequencial_tabela_preco_base)
VALUES (3, 3, 'TABELA UNIDADES VENDIDAS', 'N', 'I', 1, NULL, 1, 1)
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.produto SET sequencial_linha = 1, tipo_classificacao = 'C' WHERE sequencial_produto IN (1001, 1002, 1003);
UPDATE ordax_ven.produto SET quantidade_embalagem = 1 WHERE sequencial_produto IN (1001, 1002, 1003);

-- Prices by tier: the more of the mix (or of the product) is sold, the lower the minimum.
INSERT INTO ordax_ven.item_preco (sequencial_item_preco, sequencial_tabela_preco, sequencial_produto, quantidade_inicial,
                                  preco_tabela, preco_minimo, preco_maximo, preco_promocao, peso_minimo_negociado) VALUES
  (32201, 1, 1001, 0, 41.5, 38.9, 45, 0, 0), (32202, 1, 1002, 0, 12.9, 12.2, 14, 0, 0),
  (32203, 1, 1003, 0, 11.5, 10.9, 13, 0, 0),
  (32211, 2, 1001, 0, 40.5, 39.2, 44, 0, 0), (32212, 2, 1001, 60, 40.5, 38.4, 44, 0, 50),
  (32213, 2, 1002, 0, 12.8, 12.1, 14, 0, 0), (32214, 2, 1002, 60, 12.8, 11.6, 14, 0, 50),
  (32215, 2, 1003, 0, 11.4, 10.8, 13, 0, 0),
  (32221, 3, 1001, 0, 41.0, 39.5, 45, 0, 0), (32222, 3, 1001, 10, 41.0, 38.7, 45, 0, 0),
  (32223, 3, 1002, 0, 12.9, 12.4, 14, 0, 0), (32224, 3, 1002, 20, 12.9, 11.8, 14, 0, 0),
  (32225, 3, 1003, 0, 11.5, 10.9, 13, 11.1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_pec.destino_abate (id_destino_abate, descricao, sigla, ativo) VALUES
  (1, 'MERCADO INTERNO', 'MI', 1), (2, 'UNIAO EUROPEIA', 'UE', 1), (3, 'CHINA', 'CN', 0)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.ordem_venda (id_ordem_venda, codigo_empresa, codigo_cliente, descricao, data_validade) VALUES
  (3221, 1, 3001, 'CONTRATO ANUAL CASA DE CARNES', CAST(ordax.sysdate() AS date) + 180)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.ordem_venda_item (id_ordem_venda_item, id_ordem_venda, sequencial_produto, quantidade) VALUES
  (32211, 3221, 1001, 5000)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.campanha_fifo (id_campanha_fifo, codigo_empresa, id_faixa_fifo, descricao, data_vigencia_inicial,
                                     data_vigencia_final) VALUES
  (3221, 1, 1, 'QUEIMA CARCACA SUINA', ordax.sysdate() - interval '10 days', ordax.sysdate() + interval '30 days')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.campanha_fifo_item VALUES (3221, 1003, 10.4) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.campanha_fifo_representante VALUES (3221, 3101) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.campanha_fifo_tabela_preco VALUES (3221, 3) ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.liberacao_preco (id_liberacao_preco, codigo_empresa, codigo_cliente, codigo_representante,
    sequencial_tabela_preco, sequencial_produto, preco_anterior, preco_liberado, data_vencimento, venda_liberada,
    peso_minimo_liberacao, usuario) VALUES
  (3221, 1, 3002, 3101, 3, 1002, 12.9, 11.9, CAST(ordax.sysdate() AS date), 1, 0, 'ORDAX_SUPERVISOR')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida,
    sequencial_transportadora, tipo_transporte, codigo_modalidade_frete, local_expedicao, observacoes) VALUES
  (3220, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 10, 'PR', 0, 'L', 'Mix e unidades vendidas')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_criacao,
    usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado, situacao_sintegra,
    codigo_modalidade_frete, quantidade_prevista, sequencial_romaneio, ordem_carregamento, observacao) VALUES
  (32201, '32201', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301, 2, 1, 1, 1, 'A', 0, 'H', 0,
   100, 3220, 1, 'Mix negociado de 100 itens'),
  (32202, '32202', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3002, 3101, 301, 3, 1, 1, 1, 'A', 0, 'H', 0,
   NULL, 3220, 2, 'Preco por unidades vendidas')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    expedido, quantidade, quantidade_original, quantidade_expedido, quantidade_peso, quantidade_faturar, valor_unitario,
    valor_unitario_tabela, modo_embarque, rotulo, quantidade_corte, sequencial_tabela_preco, id_campanha_fifo,
    id_destino_abate, id_ordem_venda, permite_carregar_producao_dia, peso_medio_estoque) VALUES
  -- The mix order: 40 sausages, 10 boxes by weight, 20 sausages shipped, a cancelled line.
  (322011, 32201, 1002, 'U', 0, 40, 40, 0, 0, 40, 12.1, 12.8, 'L', NULL, NULL, NULL, NULL, 1, NULL, 0, NULL),
  (322012, 32201, 1001, 'P', 0, 185, 185, 0, 0, 185, 39.2, 40.5, 'L', NULL, NULL, NULL, NULL, 1, 3221, 1, NULL),
  (322013, 32201, 1002, 'U', 1, 20, 20, 20, 101.5, 20, 12.1, 12.8, 'L', NULL, NULL, NULL, NULL, 1, NULL, 0, 5.075),
  (322014, 32201, 1001, 'U', 0, 3, 3, 0, 0, 0, 40.5, 40.5, 'L', 'CANCELADO', NULL, NULL, NULL, NULL, NULL, 0, NULL),
  -- The units-sold order: a line below its minimum, a line on the retail table, a line cut
  -- whole, a campaign line by weight (two carcasses of 75 kg on average in stock).
  (322021, 32202, 1002, 'U', 0, 25, 25, 0, 0, 25, 11.5, 12.9, 'L', NULL, NULL, NULL, NULL, 2, NULL, 0, NULL),
  (322022, 32202, 1001, 'U', 0, 6, 6, 0, 0, 6, 41.5, 41.5, 'B', NULL, NULL, 1, NULL, 2, NULL, 0, NULL),
  (322023, 32202, 1002, 'U', 0, 0, 10, 0, 0, 0, 12.9, 12.9, 'L', NULL, 10, NULL, NULL, NULL, NULL, 0, NULL),
  (322024, 32202, 1003, 'P', 0, 150, 150, 0, 0, 150, 10.4, 11.5, 'L', NULL, NULL, NULL, 3221, 1, NULL, 1, 75)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido) VALUES
  (3220131, 322013), (3220132, 322013)
ON CONFLICT DO NOTHING;
SELECT setval('ordax_ven.sq_item_pedido', CAST(greatest((SELECT max(sequencial_item_pedido) FROM ordax_ven.item_pedido), 400000) AS bigint));
