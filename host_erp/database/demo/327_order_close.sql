-- Orders to close, reopen and enable in the order editor (order entry, company 1): the host's user
-- may reopen orders and enable them without the tax registry (the supervisor confirms). 32701 is
-- open and ready to close; 32702 is closed and reopens; 32703 is an approved order of a retail
-- network whose close generates the store orders of clients 3001 and 3002 and cancels it; 32704
-- waits for its client's tax registry ('N') and is enabled with a reason; the package refuses to
-- close 32705 until its route is set.

UPDATE ordax_rh.funcionario SET permite_reabrir_pedido = 1, libera_pedido_sem_sintegra = 1
 WHERE username = 'ORDAX_HOST';

INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_criacao,
    usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado, situacao_sintegra,
    codigo_modalidade_frete, distribuicao_rede, observacao) VALUES
  (32701, '32701', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301, 1, 1, 1, 1, 'A', 0, 'H', 0, 0,
   'Pronto para fechar'),
  (32702, '32702', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3002, 3101, 301, 1, 1, 1, 1, 'A', 1, 'H', 0, 0,
   'Fechado, pode ser reaberto'),
  (32703, '32703', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301, 1, 1, 1, 1, 'A', 0, 'H', 0, 1,
   'Distribuicao para as lojas da rede'),
  (32704, '32704', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3002, 3101, 301, 1, 1, 1, 1, 'A', 0, 'N', 0, 0,
   'Cadastro estadual nao confirmado'),
  (32705, '32705', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301, 1, 1, 1, 1, 'A', 0, 'H', 0, 0,
   'Sem rota de entrega')
ON CONFLICT (sequencial_pedido) DO NOTHING;

INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    expedido, quantidade, quantidade_original, quantidade_expedido, quantidade_peso, quantidade_faturar, valor_unitario,
    valor_unitario_tabela, modo_embarque) VALUES
  (327011, 32701, 1002, 'U', 0, 40, 40, 0, 0, 40, 12.1, 12.8, 'L'),
  (327021, 32702, 1002, 'U', 0, 30, 30, 0, 0, 30, 12.1, 12.8, 'L'),
  (327031, 32703, 1002, 'U', 0, 50, 50, 0, 0, 50, 12.1, 12.8, 'L'),
  (327041, 32704, 1002, 'U', 0, 20, 20, 0, 0, 20, 12.1, 12.8, 'L'),
  (327051, 32705, 1002, 'U', 0, 20, 20, 0, 0, 20, 12.1, 12.8, 'L')
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

INSERT INTO ordax_ven.pedido_distribuicao_rede (sequencial_item_pedido, sequencial_pedido, codigo_cliente_1,
    quantidade_1, codigo_cliente_2, quantidade_2)
VALUES (327031, 32703, 3001, 30, 3002, 20)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;

INSERT INTO ordax_ven.recusa_validacao_pedido (sequencial_pedido, motivo)
VALUES (32705, 'Pedido 32705 sem rota de entrega definida.')
ON CONFLICT (sequencial_pedido) DO NOTHING;
