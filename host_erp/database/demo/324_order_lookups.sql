-- The order header's lookups: instalments of the payment conditions, a price table blocked by its
-- latest occurrence, the bonus category for company 1 only, return notes of a bulletin category,
-- ports, the clients' own freight modalities, the company's delivery period and holidays, reserved
-- invoice numbers, the agent's discounts and a Suframa client with the category's rate; client
-- 3001 has two delivery places.

-- Every condition of the demo is paid in one instalment.
INSERT INTO ordax_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias)
SELECT sequencial_condicao_pagamento, 1, 28 FROM ordax_ven.condicao_pagamento
ON CONFLICT DO NOTHING;

-- Table 9 was blocked last; the retail table was blocked once and released.
INSERT INTO ordax_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco, codigo_empresa)
VALUES (9, 9, 'TABELA BLOQUEADA', 'UN', 1) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES (3101, 9)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.ocorrencia_tabela_preco (id_ocorrencia_tabela_preco, sequencial_tabela_preco, data, situacao, motivo)
VALUES (1, 1, localtimestamp(0) - interval '60 days', 'B', 'REAJUSTE'),
       (2, 1, localtimestamp(0) - interval '50 days', 'L', 'REAJUSTE CONCLUIDO'),
       (3, 9, localtimestamp(0) - interval '5 days', 'B', 'TABELA SUSPENSA')
ON CONFLICT DO NOTHING;

-- The bonus category may be used by company 1 only.
UPDATE ordax_ven.categoria_pedido SET permissao_empresa = 1 WHERE sequencial_categoria_pedido = 302;
INSERT INTO ordax_ven.categoria_pedido_empresa VALUES (302, 1) ON CONFLICT DO NOTHING;

-- Return notes: open entry notes of the return category, one of them already closed.
INSERT INTO ordax_mat.categoria_nota_entrada VALUES (1, 'DEVOLUCAO DE VENDA', 1), (2, 'COMPRA', 0)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_mat.nota_entrada (sequencial_nota_entrada, numero_nota, serie, especie, codigo_empresa, codigo_cliente,
                                    situacao, data_emissao, data_entrada, sequencial_categoria_nota_entrada) VALUES
  (32401, 5101, '1', 'NFE', 1, 3001, 'A', current_date - 3, current_date - 2, 1),
  (32402, 5102, '1', 'NFE', 1, 3003, 'A', current_date - 2, current_date - 1, 1),
  (32403, 5103, '1', 'NFE', 1, 3001, 'F', current_date - 9, current_date - 8, 1)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.porto (sequencial_porto, descricao, uf) VALUES
  (1, 'PORTO DE SANTOS', 'SP'), (2, 'PORTO DE PARANAGUA', 'PR')
ON CONFLICT (sequencial_porto) DO UPDATE SET uf = EXCLUDED.uf;

-- Freight: the company's layout allows every modality; 3002 is charged the freight it pays.
UPDATE ordax_ven.parametros SET versao_xml_nfe = '4.00', dias_maximo_entrega = 10, tipo_dias_maximo_entrega = 'U'
 WHERE codigo_empresa = 1;
UPDATE ordax_fin.cliente SET codigo_modalidade_frete = 1, cobrar_frete_venda = 1 WHERE codigo_cliente = 3002;
INSERT INTO ordax_fin.feriado_empresa (codigo_empresa, data, descricao) VALUES
  (1, make_date(extract(year FROM current_date)::int, 12, 25), 'NATAL')
ON CONFLICT DO NOTHING;

-- Reserved invoice numbers: one voided at the tax authority, one free to be taken again.
INSERT INTO ordax_mat.inutilizacao_nfe (id_inutilizacao_nfe, codigo_empresa, serie, numero_inicial, numero_final, motivo,
                                        usuario_criacao, data_criacao)
VALUES (nextval('ordax_mat.sq_inutilizacao_nfe'), 1, '1', 900, 900, 'Inutilizada na SEFAZ', 'ORDAX_SUPERVISOR',
        localtimestamp(0)),
       (nextval('ordax_mat.sq_inutilizacao_nfe'), 1, '1', 901, 901, '0', 'ORDAX_SUPERVISOR', localtimestamp(0));

-- Discounts: agent 3101 grants promotional and financial discounts up to the condition's ceilings;
-- 3003 has a Suframa registration valid for a month and its state the category's rate.
UPDATE ordax_fin.representante SET desconto_promocional = 1, desconto_concedido = 1 WHERE codigo_representante = 3101;
INSERT INTO ordax_ven.condicao_desconto_limite (id_condicao_desconto_limite, codigo_representante,
                                                desconto_promocional_ate, desconto_financeiro_ate)
VALUES (1, 3101, 5, 3) ON CONFLICT DO NOTHING;
UPDATE ordax_fin.cliente SET suframa = '200123456', data_validade_suframa = current_date + 30 WHERE codigo_cliente = 3003;
INSERT INTO ordax_ven.item_grupo_icms (id_item_grupo_icms, sequencial_categoria_pedido, destino, desconto_suframa) VALUES
  (1, 1, 3, 7), (2, 301, 3, 7)
ON CONFLICT DO NOTHING;

-- Delivery places of 3001.
INSERT INTO ordax_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, cep, uf)
VALUES (32401, 3001, 'Rua do Deposito', '45', 'Bras', 'SAO PAULO', '03001-000', 'SP'),
       (32402, 3001, 'Av. das Nacoes', '1200', 'Centro', 'SANTOS', '11010-000', 'SP')
ON CONFLICT (sequencial_local_entrega) DO NOTHING;
UPDATE ordax_fin.cliente SET endereco = 'Rua das Flores', numero = '100', bairro = 'Centro', cidade = 'SAO PAULO'
 WHERE codigo_cliente = 3001 AND endereco IS NULL;
