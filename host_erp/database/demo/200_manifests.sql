-- Demo manifests of today in every state, so that the list's colours and legend show: being
-- assembled (blue, with and without orders), released for invoicing (green), invoiced (black),
-- cancelled (red), and a master with a transshipment child (the child is not listed).

UPDATE ordax_fis.empresa SET cgc = '01.234.567/0001-89' WHERE codigo_empresa = 1;
UPDATE ordax_ven.parametros SET frete_padrao = 0, utiliza_monitoramento_viagem = 1, layout_integracao = 'R'
 WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.permissao_cancelar_romaneio (codigo_empresa, usuario) VALUES (1, 'ORDAX_HOST'), (1, 'ORDAX_SUPERVISOR')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.entidade (id_entidade, descricao, ativa) VALUES
  (201, 'TRANSPORTES RAPIDO SUL', 1), (202, 'FROTA PROPRIA', 1), (203, 'CARLOS MOTORISTA', 1),
  (204, 'PEDRO ENTREGADOR', 1), (205, 'TRANSPORTADORA INATIVA', 0)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, cgc, id_entidade, utiliza_sistema_monitoramento) VALUES
  (10, 'Transportes Rapido Sul Ltda', '98.765.432/0001-10', 201, 1),
  (11, 'Frigorifico Modelo Ltda (Frota Propria)', '01.234.567/0001-89', 202, 0),
  (12, 'Transportadora Inativa Ltda', '55.555.555/0001-55', 205, 0)
ON CONFLICT (sequencial_transportadora) DO NOTHING;
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, username, id_entidade) VALUES
  (20, 'Carlos Motorista', NULL, 203), (21, 'Pedro Entregador', NULL, 204)
ON CONFLICT (codigo_funcionario) DO NOTHING;
INSERT INTO ordax_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo) VALUES
  (100, 'CAMINHAO BAU REFRIGERADO', 'ABC1D23', 'A'), (101, 'CARRETA FRIGORIFICA', 'XYZ9K87', 'A'),
  (102, 'CAMINHAO ANTIGO', 'OLD0A00', 'I')
ON CONFLICT (codigo_equipamento) DO NOTHING;
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (1, 'GRANDE SAO PAULO')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, data_remessa,
    sequencial_transportadora, codigo_veiculo, placa_veiculo, uf_placa, codigo_motorista, frete, valor_frete,
    codigo_modalidade_frete, liberado, expedido, local_expedicao, observacoes, embarcacao,
    possui_romaneio_transbordo, transbordo_carga, sequencial_romaneio_mestre, status_monitoramento,
    data_cancelamento, usuario_cancelamento, id_motivo_cancelamento) VALUES
  (1001, 1, 'A', ordax.sysdate(), NULL, NULL, 10, 100, 'ABC1D23', 'SP', 20, 'CF', 0, 0, 0, 0, 'L',
   'Carga em montagem, sem pedidos', NULL, 0, 0, NULL, NULL, NULL, NULL, NULL),
  (1002, 1, 'A', ordax.sysdate(), current_date + 1, NULL, 10, 100, 'ABC1D23', 'SP', 20, 'CF', 350.5, 0, 0, 0, 'L',
   'Rota litoral - pedidos abertos', NULL, 0, 0, NULL, 'A', NULL, NULL, NULL),
  (1003, 1, 'A', ordax.sysdate(), current_date, current_date, 11, 101, 'XYZ9K87', 'PR', 20, 'CF', 1250, 0, 1, 0, 'L',
   'Liberado para faturamento', NULL, 0, 0, NULL, 'M', NULL, NULL, NULL),
  (1004, 1, 'A', ordax.sysdate(), current_date, current_date, 10, 100, 'ABC1D23', 'SP', 20, 'FOB', 980.25, 0, 1, 1, 'L',
   'Carga faturada', 'NAVIO ATLANTICO', 0, 0, NULL, 'C', NULL, NULL, NULL),
  (1005, 1, 'C', ordax.sysdate(), NULL, NULL, 10, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 'L',
   'Carga cancelada', NULL, 0, 0, NULL, NULL, ordax.sysdate(), 'ORDAX_HOST', 1),
  (1006, 1, 'A', ordax.sysdate(), current_date, NULL, 10, 101, 'XYZ9K87', 'PR', 21, 'CF', 2100, 0, 0, 0, 'L',
   'Mestre com transbordo', NULL, 1, 0, NULL, NULL, NULL, NULL, NULL),
  (1007, 1, 'A', ordax.sysdate(), current_date, NULL, 11, 100, 'ABC1D23', 'SP', 21, 'CF', 0, 0, 0, 0, 'L',
   'Transbordo do 1006', NULL, 0, 1, 1006, NULL, NULL, NULL, NULL)
ON CONFLICT (sequencial_romaneio) DO NOTHING;
SELECT setval('ordax_ven.sq_romaneio', CAST(greatest((SELECT max(sequencial_romaneio) FROM ordax_ven.romaneio), 2000) AS bigint));

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, fechado, expedido, ordem_carregamento) VALUES
  (20001, 1, 'P-20001', 1002, 1, 0, 1), (20002, 1, 'P-20002', 1002, 1, 1, 2),
  (20003, 1, 'P-20003', 1003, 1, 1, 1), (20004, 1, 'P-20004', 1004, 1, 1, 1),
  (20005, 1, 'P-20005', 1006, 1, 1, 1), (20006, 1, 'P-20006', 1007, 1, 1, 1)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, rotulo) VALUES
  (200011, 20001, NULL), (200021, 20002, NULL), (200031, 20003, NULL), (200041, 20004, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, situacao) VALUES
  (70001, 1004, 20004, 'I')
ON CONFLICT DO NOTHING;
