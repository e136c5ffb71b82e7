-- Transshipment: carriers with a transshipment freight method (10 and 11) and one without (3601);
-- the master 1006 has no invoice and a child (1007); the master 3601 has authorised invoices and a
-- child (3602): an order with two authorised invoices, another order with one, and a re-delivery
-- whose invoice is already controlled on the master (never listed).

INSERT INTO ordax_ven.entidade (id_entidade, descricao, ativa) VALUES (3601, 'TRANSPORTES SEM TRANSBORDO', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, cgc, id_entidade) VALUES
  (3601, 'Transportes Sem Transbordo Ltda', '36.010.000/0001-01', 3601)
ON CONFLICT (sequencial_transportadora) DO NOTHING;
INSERT INTO ordax_ven.transportadora_frete_venda (sequencial_transportadora, codigo_empresa, id_calculo_transbordo) VALUES
  (10, 1, 1), (11, 1, 2), (3601, 1, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida,
    sequencial_transportadora, codigo_veiculo, placa_veiculo, uf_placa, codigo_motorista, tipo_transporte,
    codigo_modalidade_frete, local_expedicao, id_setor_entrega, observacoes, possui_romaneio_transbordo,
    transbordo_carga, sequencial_romaneio_mestre) VALUES
  (3601, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 10, 101, 'XYZ9K87', 'PR', 20, 'PR', 0, 'L', 3501,
   'Mestre faturado com transbordo', 1, 0, NULL),
  (3602, 1, 'A', ordax.sysdate(), CAST(ordax.sysdate() AS date), 11, 100, 'ABC1D23', 'SP', 21, 'PR', 0, 'L', NULL,
   'Transbordo do 3601', 0, 1, 3601)
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, codigo_cliente, situacao, fechado,
    data_emissao, data_chegada, sequencial_romaneio, ordem_carregamento, reentrega, sequencial_categoria_pedido,
    codigo_representante, id_especie_cobranca, sequencial_regiao_venda, expedido) VALUES
  (36001, 1, 'P-36001', 3501, 'F', 1, ordax.sysdate(), ordax.sysdate(), 3601, 1, 0, 3501, 3501, 1, 3501, 1),
  (36002, 1, 'P-36002', 3503, 'F', 1, ordax.sysdate(), ordax.sysdate(), 3601, 2, 0, 3501, 3501, 1, 3501, 1),
  (36003, 1, 'P-36003', 3502, 'F', 1, ordax.sysdate(), ordax.sysdate(), 3601, 3, 1, 3501, 3501, 1, 3501, 1)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_faturar, valor_unitario) VALUES
  (360011, 36001, 9101, 'U', 10, 10, 42.5), (360021, 36002, 9102, 'U', 20, 20, 12.9),
  (360031, 36003, 9101, 'U', 4, 4, 42.5)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, nota_saida, especie, data_emissao, valor_total,
    codigo_cliente, sequencial_pedido, sequencial_romaneio, situacao) VALUES
  (36011, 5011, 'NFE', ordax.sysdate(), 300.00, 3501, 36001, 3601, 'I'),
  (36012, 5012, 'NFE', ordax.sysdate(), 125.00, 3501, 36001, 3601, 'I'),
  (36021, 5021, 'NFE', ordax.sysdate(), 258.00, 3503, 36002, 3601, 'I'),
  (36031, 5031, 'NFE', ordax.sysdate(), 170.00, 3502, 36003, 3601, 'I')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.controle_pedido_entregas (id_controle, sequencial_pedido, sequencial_romaneio,
    sequencial_romaneio_reentrega, situacao) VALUES (36031, 36003, 3500, 3601, 'P')
ON CONFLICT DO NOTHING;
