-- The line editor's demo: the host's user sees the shipping criteria tab and the commission, the
-- clerk sees neither; company 1 has its default warehouse, company 2 bills by its own criterion;
-- and an open order re-invoices a returned one, with a kilo line whose shipped quantity it shows.

UPDATE ordax_rh.funcionario SET visualiza_criterio_expedicao = 1, permite_visualizar_comissao = 1,
                                modo_alteracao_comissao = 2, permite_desativar_validacao = 1
 WHERE username = 'ORDAX_HOST';
UPDATE ordax_rh.funcionario SET visualiza_criterio_expedicao = 0, permite_visualizar_comissao = 0
 WHERE username = 'ORDAX_CLERK';

INSERT INTO ordax_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES
  (3281, 1, 'CAMARA DE EXPEDICAO'), (3282, 2, 'CAMARA SERRA AZUL')
ON CONFLICT (codigo_almoxarifado) DO NOTHING;
UPDATE ordax_ven.parametros SET almoxarifado_padrao = 3281 WHERE codigo_empresa = 1;
UPDATE ordax_ven.parametros SET almoxarifado_padrao = 3282, habilita_criterio_faturamento = 1 WHERE codigo_empresa = 2;

INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_criacao,
    usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado, situacao_sintegra,
    codigo_modalidade_frete, observacao) VALUES
  (32801, '32801', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3002, 3101, 301, 1, 1, 1, 1, 'A', 0, 'H', 0,
   'Refaturamento da devolucao do pedido 32202')
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    quantidade, quantidade_original, quantidade_expedido, valor_unitario, modo_embarque) VALUES
  (328011, 32801, 1001, 'P', 48.5, 48.5, 47.9, 41.5, 'B'),
  (328012, 32801, 1002, 'U', 12, 12, 0, 12.9, 'B')
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
INSERT INTO ordax_ven.devolucao_pedido (id_devolucao_pedido, sequencial_pedido, data_devolucao)
VALUES (3281, 32202, ordax.sysdate())
ON CONFLICT (id_devolucao_pedido) DO NOTHING;
INSERT INTO ordax_ven.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado, id_devolucao_pedido, sequencial_pedido)
VALUES (3281, 3281, 32801)
ON CONFLICT (id_devolucao_pedido_refaturado) DO NOTHING;
