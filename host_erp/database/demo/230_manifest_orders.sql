-- Orders on manifests: who may take orders off manifests, a customer in default and one with a
-- returned cheque (both waiting for a manifest, the supervisor authorises them), a manifest with
-- a picked lot, one planned by the route planner, a re-delivered order and a manifest whose orders
-- have no loading position yet (the loading-order editor gives them the clients' sequences).

INSERT INTO ordax_ven.permissao_remover_pedido_rom (codigo_empresa, usuario) VALUES
  (1, 'ORDAX_HOST'), (1, 'ORDAX_CLERK')
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.parametros SET valida_cliente_dev_romaneio = 1 WHERE codigo_empresa = 1;
UPDATE ordax_rh.funcionario SET permite_cliente_dev_romaneio = 1 WHERE username = 'ORDAX_SUPERVISOR';

INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (2301, 'CARTEIRA', 'CA')
ON CONFLICT (id_especie_cobranca) DO NOTHING;
INSERT INTO ordax_fin.motivo_devolucao (codigo_motivo_devolucao, descricao) VALUES (11, 'SEM FUNDOS')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, cgc, endereco, numero, bairro, id_cidade,
    id_setor_entrega, sequencia_entrega, horario_recebimento) VALUES
  (2301, 'Acougue Devedor Ltda', 'DEVEDOR', '12.345.678/0001-01', 'Rua das Flores', '10', 'Centro', 9001, 1, 3, '07:00 - 11:00'),
  (2302, 'Mercearia Cheque Voltou ME', 'CHEQUE VOLTOU', '23.456.789/0001-02', 'Av. Brasil', '200', 'Vila Nova', 9001, 1, 1, NULL),
  (2303, 'Restaurante Pontual Ltda', 'PONTUAL', '34.567.890/0001-03', 'Rua do Porto', '5', 'Ponta da Praia', 9002, 2, 2, '08:00 - 12:00')
ON CONFLICT (codigo_cliente) DO NOTHING;
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, codigo_cliente, codigo_empresa_local, id_especie_cobranca,
    numero_titulo, data_vencimento, valor) VALUES
  (2301, 2301, 1, 2301, 'DUP-2301/1', CAST(ordax.sysdate() AS date) - 30, 1850.40)
ON CONFLICT (id_titulo_receber) DO NOTHING;
INSERT INTO ordax_fin.cheque_pre (sequencial_cheque_pre, codigo_cliente, codigo_empresa_local, numero_cheque,
    vencimento, valor) VALUES
  (2302, 2302, 1, 778899, CAST(ordax.sysdate() AS date) + 20, 640)
ON CONFLICT (sequencial_cheque_pre) DO NOTHING;
INSERT INTO ordax_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre, tipo, codigo_motivo_devolucao)
VALUES (2302, 2302, 2, 11)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida,
    sequencial_transportadora, tipo_transporte, codigo_modalidade_frete, local_expedicao, observacoes) VALUES
  (2300, 1, 'A', ordax.sysdate() - interval '3 days', CAST(ordax.sysdate() AS date) - 3, 10, 'PR', 0, 'L', 'Primeira viagem do pedido reentregue'),
  (2301, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 10, 'PR', 0, 'L', 'Carga com lote separado'),
  (2302, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 10, 'PR', 0, 'L', 'Roteirizado automaticamente'),
  (2303, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 10, 'PR', 0, 'L', 'Reentrega'),
  (2304, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 10, 'PR', 0, 'L', 'Ordem de carregamento a definir')
ON CONFLICT (sequencial_romaneio) DO NOTHING;
SELECT setval('ordax_ven.sq_romaneio', CAST(greatest((SELECT max(sequencial_romaneio) FROM ordax_ven.romaneio), 2000) AS bigint));

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    data_emissao, data_chegada, sequencial_romaneio, ordem_carregamento, reentrega, sequencial_romaneio_anterior,
    usuario_inclusao_romaneio, data_inclusao_romaneio) VALUES
  (23001, 1, 'P-23001', 2301, 'A', 1, ordax.sysdate(), ordax.sysdate(), NULL, 0, 0, NULL, NULL, NULL),
  (23002, 1, 'P-23002', 2302, 'A', 1, ordax.sysdate(), ordax.sysdate(), NULL, 0, 0, NULL, NULL, NULL),
  (23011, 1, 'P-23011', 2303, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2301, 1, 0, NULL, 'ORDAX_CLERK', ordax.sysdate()),
  (23012, 1, 'P-23012', 2303, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2301, 2, 0, NULL, 'ORDAX_CLERK', ordax.sysdate()),
  (23021, 1, 'P-23021', 2303, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2302, 1, 0, NULL, 'ORDAX_CLERK', ordax.sysdate()),
  (23022, 1, 'P-23022', 2303, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2302, 2, 0, NULL, 'ORDAX_CLERK', ordax.sysdate()),
  (23031, 1, 'P-23031', 2303, 'F', 1, ordax.sysdate() - interval '4 days', ordax.sysdate() - interval '4 days', 2303, 1, 1,
   2300, 'ORDAX_CLERK', ordax.sysdate()),
  (23041, 1, 'P-23041', 2301, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2304, 0, 0, NULL, 'ORDAX_CLERK', ordax.sysdate()),
  (23042, 1, 'P-23042', 2302, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2304, 0, 0, NULL, 'ORDAX_CLERK', ordax.sysdate()),
  (23043, 1, 'P-23043', 2303, 'A', 1, ordax.sysdate(), ordax.sysdate(), 2304, 0, 0, NULL, 'ORDAX_CLERK', ordax.sysdate())
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_faturar, valor_unitario) VALUES
  (230011, 23001, 9101, 'U', 10, 10, 39.9), (230021, 23002, 9102, 'U', 20, 20, 12.5),
  (230111, 23011, 9101, 'U', 15, 15, 39.9), (230121, 23012, 9102, 'U', 40, 40, 12.5),
  (230211, 23021, 9101, 'U', 8, 8, 39.9), (230221, 23022, 9102, 'U', 12, 12, 12.5),
  (230311, 23031, 9101, 'U', 6, 6, 39.9),
  (230411, 23041, 9101, 'U', 5, 5, 39.9), (230421, 23042, 9102, 'U', 30, 30, 12.5),
  (230431, 23043, 9101, 'U', 9, 9, 39.9)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
-- The second order of manifest 2301 has a lot picked: it cannot leave the manifest.
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido) VALUES (230121, 230121)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_romaneio (id_item_romaneio, sequencial_romaneio, sequencial_produto, quantidade) VALUES
  (23011, 2301, 9101, 15), (23012, 2301, 9102, 40)
ON CONFLICT DO NOTHING;
-- Manifest 2302 came back from the route planner: its orders leave it all at once.
INSERT INTO ordax_ven.retorno_roteirizador_pedido (id_retorno, sequencial_pedido) VALUES (23021, 23021), (23022, 23022)
ON CONFLICT DO NOTHING;
-- Order 23031 came back on its first trip (2300) and travels again on 2303.
INSERT INTO ordax_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, codigo_empresa, operacao)
VALUES (2331, 23031, 1, 'R')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
    sequencial_romaneio_reentrega, id_boletim_ocorrencia_dev, situacao) VALUES (2331, 23031, 2300, 2303, 2331, 'P')
ON CONFLICT (id_controle) DO NOTHING;
SELECT setval('ordax_ven.sq_controle_pedido_entregas', 5000);
