-- Load assembly: two delivery sectors of several cities, city holidays inside the delivery window
-- (one on 29 February), a sales sector with its manager, an order of every colour (holiday red,
-- later billing preference green, advance billing blue), exchange and platform orders the lists
-- never offer, an order without lines, a re-delivery, a manifest of the route planner and one to
-- assemble (3501, "Carga em montagem").

UPDATE ordax_ven.parametros SET dias_maximo_entrega = 7, layout_exportacao_dados = 2, filtro_digitacao_pedido = 'R',
       pedido_troca_romaneio = 0
 WHERE codigo_empresa = 1;

INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf) VALUES
  (3501, 3501, 'CAMPINAS', 'SP'), (3502, 3502, 'JUNDIAI', 'SP'), (3503, 3503, 'SOROCABA', 'SP'),
  (3504, 3504, 'ITU', 'SP')
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO ordax_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, ativo) VALUES
  (3501, 'INT', 'INTERIOR NORTE', 1), (3502, 'OES', 'INTERIOR OESTE', 1)
ON CONFLICT (id_setor_entrega) DO NOTHING;
INSERT INTO ordax_ven.setor_entrega_cidade (id_setor_entrega, id_cidade, ordem) VALUES
  (3501, 3501, 1), (3501, 3502, 2), (3502, 3503, 1), (3502, 3504, 2)
ON CONFLICT DO NOTHING;
-- A holiday two days after today in Campinas; Sorocaba's falls on 29 February.
INSERT INTO ordax_ven.feriado_cidade (id_feriado_cidade, id_cidade, dia, mes, descricao)
SELECT 3501, 3501, extract(day FROM d), extract(month FROM d), 'ANIVERSARIO DA CIDADE'
  FROM (SELECT CAST(ordax.sysdate() AS date) + 2 AS d) x
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.feriado_cidade (id_feriado_cidade, id_cidade, dia, mes, descricao) VALUES
  (3502, 3503, 29, 2, 'DIA DO PADROEIRO'), (3503, 3502, 25, 12, 'NATAL')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_fin.representante (codigo_representante, razao_social) VALUES (3501, 'CARLOS GERENTE REGIONAL')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.setor_venda (sequencial_setor_venda, nome, codigo_representante) VALUES
  (3501, 'VAREJO INTERIOR', 3501)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome, sequencial_setor_venda) VALUES
  (3501, 'INTERIOR PAULISTA', 3501)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, faturamento_antecipado) VALUES
  (3501, 'VENDA INTERIOR', 'V', '0'), (3502, 'VENDA ANTECIPADA', 'V', '1'), (3503, 'TROCA', 'T', '0')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca, pedido_minimo)
SELECT 3501, 1, 100 WHERE NOT EXISTS (SELECT 1 FROM ordax_fin.especie_cobranca_repres
                                       WHERE codigo_representante = 3501 AND id_especie_cobranca = 1);

INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, endereco, numero, bairro, id_cidade,
    id_setor_entrega, sequencial_regiao_venda, horario_recebimento) VALUES
  (3501, 'Casa de Carnes Campinas Ltda', 'CARNES CAMPINAS', '35.010.000/0001-01', 'Av. Norte Sul', '100', 'Cambui', 3501, 3501, 3501, '07:00 - 11:00'),
  (3502, 'Mercado Jundiai ME', 'MERCADO JUNDIAI', '35.020.000/0001-02', 'Rua do Retiro', '12', 'Centro', 3502, 3501, 3501, '08:00 - 12:00'),
  (3503, 'Atacado Sorocaba SA', 'ATACADO SOROCABA', '35.030.000/0001-03', 'Av. Itavuvu', '5000', 'Eden', 3503, 3502, 3501, NULL),
  (3504, 'Emporio Itu Ltda', 'EMPORIO ITU', '35.040.000/0001-04', 'Rua Paula Souza', '45', 'Centro', 3504, 3502, 3501, '06:00 - 09:00'),
  (3505, 'Restaurante Jundiai Ltda', 'REST. JUNDIAI', '35.050.000/0001-05', 'Rua Barao', '7', 'Vianelo', 3502, 3501, 3501, NULL)
ON CONFLICT (codigo_cliente) DO NOTHING;
-- A delivery place of the Itu customer in Sorocaba.
INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, codigo_cliente, id_cidade, cidade, endereco, numero, bairro)
VALUES (3501, 3504, 3503, 'SOROCABA', 'Rua XV', '150', 'Centro')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida,
    sequencial_transportadora, tipo_transporte, codigo_modalidade_frete, local_expedicao, observacoes) VALUES
  (3500, 1, 'A', ordax.sysdate() - interval '5 days', CAST(ordax.sysdate() AS date) - 5, 11, 'PR', 0, 'L', 'Primeira viagem da reentrega'),
  (3501, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 11, 'PR', 0, 'L', 'Carga em montagem'),
  (3502, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 11, 'PR', 0, 'L', 'Enviado ao roteirizador'),
  (3503, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 11, 'PR', 0, 'L', 'Outra carga do dia')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    data_emissao, data_chegada, data_entrega, preferencia_faturamento, sequencial_romaneio, ordem_carregamento,
    reentrega, sequencial_romaneio_anterior, sequencial_categoria_pedido, codigo_representante, id_especie_cobranca,
    sequencial_regiao_venda, sequencial_local_entrega, pedido_plataforma, observacao, observacao_nota,
    usuario_inclusao_romaneio, data_inclusao_romaneio) VALUES
  -- waiting for a manifest
  (35001, 1, 'P-35001', 3501, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '1 hour', CAST(ordax.sysdate() AS date), NULL,
   NULL, 0, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, 'Entregar pela doca 2', 'Destacar ICMS ST', NULL, NULL),
  (35002, 1, 'P-35002', 3502, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '2 hours', CAST(ordax.sysdate() AS date),
   to_char(CAST(ordax.sysdate() AS date) + 3, 'DD/MM/YYYY'), NULL, 0, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, NULL, NULL, NULL, NULL),
  (35003, 1, 'P-35003', 3503, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '3 hours', CAST(ordax.sysdate() AS date), NULL,
   NULL, 0, 0, NULL, 3502, 3501, 1, 3501, NULL, 0, NULL, NULL, NULL, NULL),
  (35004, 1, 'P-35004', 3504, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '4 hours', CAST(ordax.sysdate() AS date) - 1, NULL,
   NULL, 0, 0, NULL, 3501, 3501, 1, 3501, 3501, 0, NULL, NULL, NULL, NULL),
  (35005, 1, 'P-35005', 3505, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '5 hours', CAST(ordax.sysdate() AS date), NULL,
   NULL, 0, 0, NULL, 3503, 3501, 1, 3501, NULL, 0, 'Troca de mercadoria avariada', NULL, NULL, NULL),
  (35006, 1, 'P-35006', 3505, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '6 hours', CAST(ordax.sysdate() AS date), NULL,
   NULL, 0, 0, NULL, 3501, 3501, 1, 3501, NULL, 1, 'Pedido da plataforma de vendas', NULL, NULL, NULL),
  (35007, 1, 'P-35007', 3502, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '7 hours', CAST(ordax.sysdate() AS date), NULL,
   NULL, 0, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, 'Pedido sem itens: faturar pelo total combinado', NULL, NULL, NULL),
  -- on the manifest being assembled
  (35011, 1, 'P-35011', 3505, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '1 day', CAST(ordax.sysdate() AS date), NULL,
   3501, 1, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, NULL, NULL, 'ORDAX_CLERK', ordax.sysdate() - interval '1 hour'),
  (35012, 1, 'P-35012', 3501, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '1 day', CAST(ordax.sysdate() AS date),
   to_char(CAST(ordax.sysdate() AS date) + 1, 'DD/MM/YYYY'), 3501, 2, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, NULL, NULL,
   'ORDAX_CLERK', ordax.sysdate() - interval '1 hour'),
  -- on the route planner's manifest and on another one of the day
  (35021, 1, 'P-35021', 3503, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '1 day', CAST(ordax.sysdate() AS date), NULL,
   3502, 1, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, NULL, NULL, 'ORDAX_CLERK', ordax.sysdate() - interval '1 hour'),
  (35031, 1, 'P-35031', 3504, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '1 day', CAST(ordax.sysdate() AS date), NULL,
   3503, 1, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, NULL, NULL, 'ORDAX_CLERK', ordax.sysdate() - interval '1 hour'),
  (35032, 1, 'P-35032', 3503, 'A', 1, ordax.sysdate(), ordax.sysdate() - interval '1 day', CAST(ordax.sysdate() AS date), NULL,
   3503, 2, 0, NULL, 3502, 3501, 1, 3501, NULL, 0, NULL, NULL, 'ORDAX_CLERK', ordax.sysdate() - interval '1 hour'),
  -- invoiced, came back: a re-delivery waiting for its next trip
  (35041, 1, 'P-35041', 3502, 'F', 1, ordax.sysdate() - interval '6 days', ordax.sysdate() - interval '6 days',
   CAST(ordax.sysdate() AS date) - 5, NULL, 3500, 1, 0, NULL, 3501, 3501, 1, 3501, NULL, 0, 'Cliente fechado na entrega', NULL,
   'ORDAX_CLERK', ordax.sysdate() - interval '6 days')
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_faturar, valor_unitario) VALUES
  (350011, 35001, 9101, 'U', 12, 12, 42.5), (350021, 35002, 9102, 'U', 30, 30, 12.9), (350031, 35003, 9101, 'U', 40, 40, 41),
  (350041, 35004, 9102, 'U', 18, 18, 13.2), (350051, 35005, 9101, 'U', 3, 3, 40), (350061, 35006, 9101, 'U', 5, 5, 40),
  (350111, 35011, 9101, 'U', 8, 8, 42.5), (350121, 35012, 9102, 'U', 25, 25, 12.9), (350211, 35021, 9101, 'U', 10, 10, 42),
  (350311, 35031, 9102, 'U', 14, 14, 12.9), (350321, 35032, 9101, 'U', 6, 6, 41), (350411, 35041, 9101, 'U', 9, 9, 42.5)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
INSERT INTO ordax_ven.pedido_integracao (sequencial_pedido, situacao_integracao) VALUES (35021, 'E');
INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa, operacao)
VALUES (3541, 35041, 1, 'R')
ON CONFLICT DO NOTHING;
