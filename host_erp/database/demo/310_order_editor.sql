-- The order editor over the demo orders: company 1 shows all four note boxes and the credit
-- request, the host's user may request credit, order 20001 carries its agent's commission entries,
-- and the re-delivered order 23031 (manifest 2303) becomes a complete order with its return
-- bulletin's reason, so its delivery tab shows the re-delivery history.

UPDATE ordax_ven.parametros SET ped_exibir_obs_corpo = 1, ped_exibir_obs_faturamento = 1,
       ativar_controle_anali_credito = 1
 WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)
VALUES (1, 'ORDAX_HOST', 1), (1, 'ORDAX_CLERK', 0)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_fin.especie_comissao (id_especie_comissao, descricao, operacao) VALUES
  (1, 'COMISSAO SOBRE VENDA', 'C'), (2, 'ESTORNO DE COMISSAO', 'D')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.conta_corrente_agente (id_conta_corrente_agente, sequencial_pedido, id_especie_comissao,
    data_criacao, data_lancamento, documento, titulo_liberacao, valor_base, aliquota, valor) VALUES
  (31001, 20001, 1, ordax.sysdate() - interval '2 days', ordax.sysdate() - interval '1 day', 'NF 4410', 'TR-88120',
   727.78, 3, 21.83),
  (31002, 20001, 2, ordax.sysdate() - interval '1 day', ordax.sysdate(), 'DEV 12', 'TR-88121', 79.80, 3, 2.39)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.motivo_devolucao_venda (codigo_motivo, descricao) VALUES
  (1, 'CLIENTE AUSENTE'), (2, 'AVARIA NO TRANSPORTE')
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.boletim_ocorrencia_dev SET codigo_motivo = 1,
       observacao = 'Estabelecimento fechado no horario da entrega'
 WHERE id_boletim_ocorrencia_dev = 2331;
UPDATE ordax_ven.controle_pedido_entregas SET usuario = 'ORDAX_CLERK', data = ordax.sysdate() - interval '3 days'
 WHERE id_controle = 2331;
UPDATE ordax_ven.pedido
   SET codigo_cliente = 3001, codigo_representante = 3101, sequencial_categoria_pedido = 301,
       sequencial_tabela_preco = 1, sequencial_condicao_pagamento = 1, id_especie_cobranca = 1,
       sequencial_regiao_venda = 1, situacao_sintegra = 'H', usuario_digitacao = 'ORDAX_CLERK',
       codigo_modalidade_frete = 0, pedido_cliente = 'OC-7781'
 WHERE sequencial_pedido = 23031;
UPDATE ordax_ven.item_pedido SET sequencial_produto = 1001, expedido = 1, quantidade_peso = 110.4
 WHERE sequencial_item_pedido = 230311;

-- The manifests' clients 3001 and 3002 come from the manifest rows without their entity: the
-- order list joins the entity, so without it their orders could not be opened.
UPDATE ordax_fin.cliente c
   SET id_entidade = c.codigo_cliente, sequencial_situacao_cliente = 1, tipo_pessoa = COALESCE(c.tipo_pessoa, 'J')
 WHERE c.codigo_cliente IN (3001, 3002) AND c.id_entidade IS NULL;
-- The list opens an order by its emission day.
UPDATE ordax_ven.pedido SET data_emissao = CAST(data_emissao AS date) WHERE sequencial_pedido = 23031;
