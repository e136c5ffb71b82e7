-- Demo sales orders: the manifests' orders become complete orders (client, agent, category, price
-- table, condition, charge species, region, lines), and today's orders show every derived situation
-- (pending, incomplete, dispatched, being dispatched, approved, cancelled, invoiced, rejected).
-- Client and agent codes are their entities' codes.

UPDATE ordax_rh.funcionario SET visualizar_pedidos = 1, cancelar_pedido = 1
 WHERE username IN ('ORDAX_HOST', 'ORDAX_CLERK', 'ORDAX_SUPERVISOR');
UPDATE ordax_ven.parametros SET frete_padrao = 0, filtro_digitacao_pedido = 'R', tipo_nome_cliente = 'R'
 WHERE codigo_empresa = 1;

INSERT INTO ordax_fin.situacao_cliente VALUES (1, 'ATIVO'), (2, 'BLOQUEADO') ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, nome_fantasia, cpf_cnpj,
                                endereco, numero, bairro, cep, cidade, uf, ativa) VALUES
  (3001, 3001, 'CASA DE CARNES PAULISTA', 'Casa de Carnes Paulista Ltda', 'CASA DE CARNES PAULISTA',
   '61.222.333/0001-44', 'Rua das Flores', '120', 'Centro', '01010-000', 'SAO PAULO', 'SP', 1),
  (3002, 3002, 'RESTAURANTE BOI NA BRASA', 'Restaurante Boi na Brasa Ltda', 'BOI NA BRASA',
   '72.333.444/0001-55', 'Av. Sete de Setembro', '2200', 'Batel', '80230-000', 'CURITIBA', 'PR', 1),
  (3003, 3003, 'SUPERMERCADO VILA NOVA', 'Supermercado Vila Nova Ltda', 'VILA NOVA',
   '83.444.555/0001-66', 'Rua Augusta', '45', 'Consolacao', '01305-000', 'SAO PAULO', 'SP', 1),
  (3101, 3101, 'MARCOS REPRESENTANTE', 'Marcos Vendas Representacoes Ltda', 'MARCOS VENDAS',
   '94.555.666/0001-77', 'Rua Vergueiro', '900', 'Paraiso', '04101-000', 'SAO PAULO', 'SP', 1),
  (3102, 3102, 'ANA REPRESENTANTE', 'Ana Paula Representacoes Ltda', 'ANA PAULA',
   '15.666.777/0001-88', 'Rua XV de Novembro', '300', 'Centro', '80020-310', 'CURITIBA', 'PR', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, nome, nome_fantazia, tipo_pessoa, cgc, uf,
                               sequencial_situacao_cliente) VALUES
  (3001, 3001, 'Casa de Carnes Paulista Ltda', 'CASA DE CARNES PAULISTA', 'J', '61.222.333/0001-44', 'SP', 1),
  (3002, 3002, 'Restaurante Boi na Brasa Ltda', 'BOI NA BRASA', 'J', '72.333.444/0001-55', 'PR', 1),
  (3003, 3003, 'Supermercado Vila Nova Ltda', 'VILA NOVA', 'J', '83.444.555/0001-66', 'SP', 1)
ON CONFLICT (codigo_cliente) DO NOTHING;
INSERT INTO ordax_fin.representante VALUES (3101, 3101), (3102, 3102) ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (1, 'GRANDE SAO PAULO'), (2, 'PARANA')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_mat.estado VALUES ('SP', 3), ('PR', 4) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.tabela_preco VALUES
  (1, 1, 'TABELA VAREJO', 'N', NULL, 0, NULL), (2, 2, 'TABELA ATACADO MIX', 'N', 'P', 1, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.condicao_pagamento VALUES (1, '28', '28 DIAS'), (2, '0', 'A VISTA') ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (301, 'VENDA NORMAL')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, valida_minimo_parcelas, valor_minimo_parcela)
VALUES (1, 'BOLETO BANCARIO', 'BL', 1, 1500), (2, 'CARTAO DE CREDITO', 'CT', 0, NULL) ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.especie_cobranca_repres VALUES (3101, 1, 150), (3102, 1, 150), (3101, 2, 50)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, descricao_faturamento, codigo_unidade_medida,
                               codigo_unidade_peso, peso_liquido, peso_bruto) VALUES
  (1001, 1001, 'PICANHA BOVINA RESFRIADA', 'PICANHA BOVINA RESFRIADA', 'CX', 'KG', 18.5, 19),
  (1002, 1002, 'LINGUICA TOSCANA 5KG', 'LINGUICA TOSCANA 5KG', 'UN', NULL, 5, 5.2),
  (1003, 1003, 'CARCACA SUINA', 'CARCACA SUINA', 'KG', NULL, 0, 0)
ON CONFLICT DO NOTHING;

-- The manifests' orders, completed.
UPDATE ordax_ven.pedido p
   SET numero_pedido = CAST(p.sequencial_pedido AS varchar), data_emissao = current_date,
       data_criacao = ordax.sysdate(), usuario_digitacao = 'ORDAX_CLERK',
       codigo_cliente = 3001 + CAST(p.sequencial_pedido AS integer) % 3, codigo_representante = 3101,
       sequencial_categoria_pedido = 301, sequencial_tabela_preco = 1, sequencial_condicao_pagamento = 1,
       id_especie_cobranca = 1, sequencial_regiao_venda = 1, situacao = 'A', situacao_sintegra = 'H',
       codigo_modalidade_frete = 0
 WHERE p.sequencial_pedido BETWEEN 20001 AND 20006;
UPDATE ordax_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = 20004;
UPDATE ordax_ven.pedido SET observacao = 'Pedido de amostra sem itens cadastrados' WHERE sequencial_pedido = 20005;
UPDATE ordax_ven.item_pedido SET sequencial_produto = 1001, tipo_unidade_medida = 'U', expedido = 1, quantidade = 10,
       quantidade_peso = 182.4, quantidade_faturar = 10, valor_unitario = 39.9 WHERE sequencial_item_pedido = 200011;
UPDATE ordax_ven.item_pedido SET sequencial_produto = 1002, tipo_unidade_medida = 'U', expedido = 0, quantidade = 20,
       quantidade_faturar = 18, valor_unitario = 12.5, desconto = 4 WHERE sequencial_item_pedido = 200021;
UPDATE ordax_ven.item_pedido SET sequencial_produto = 1003, tipo_unidade_medida = 'P', expedido = 1, quantidade = 300,
       quantidade_peso = 296.8, quantidade_faturar = 296.8, valor_unitario = 11.2 WHERE sequencial_item_pedido = 200031;
UPDATE ordax_ven.item_pedido SET sequencial_produto = 1002, tipo_unidade_medida = 'U', expedido = 1, quantidade = 30,
       quantidade_expedido = 30, quantidade_faturar = 30, valor_unitario = 12.5 WHERE sequencial_item_pedido = 200041;

-- Today's orders, one per derived situation.
INSERT INTO ordax_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, data_criacao,
    usuario_digitacao, codigo_cliente, codigo_representante, sequencial_categoria_pedido, sequencial_tabela_preco,
    sequencial_condicao_pagamento, id_especie_cobranca, sequencial_regiao_venda, situacao, fechado, situacao_sintegra,
    codigo_modalidade_frete, observacao) VALUES
  (21001, '21001', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301, 1, 1, 1, 1, 'E', 1, 'H', 0,
   'Fechado, aguardando aprovacao'),
  (21002, '21002', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3002, 3102, 301, 1, 2, 1, 2, 'A', 0, 'H', 0,
   'Ainda em digitacao'),
  (21003, '21003', 1, current_date, ordax.sysdate(), 'ORDAX_HOST', 3003, 3101, 301, 1, 1, 1, 1, 'A', 1, 'H', 0, NULL),
  (21004, '21004', 1, current_date, ordax.sysdate(), 'ORDAX_HOST', 3001, 3101, 301, 2, 1, 1, 1, 'A', 1, 'H', 0, NULL),
  (21005, '21005', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3002, 3102, 301, 1, 1, 1, 2, 'A', 1, 'H', 0, NULL),
  (21006, '21006', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3003, 3101, 301, 1, 1, 2, 1, 'C', 0, 'H', 0,
   'Cliente desistiu'),
  (21007, '21007', 1, current_date, ordax.sysdate(), 'ORDAX_CLERK', 3001, 3101, 301, 1, 1, 1, 1, 'F', 1, 'H', 0, NULL),
  (21008, '21008', 1, current_date, ordax.sysdate(), 'ORDAX_SUPERVISOR', 3002, 3102, 301, 1, 2, 1, 2, 'R', 1, 'H', 0,
   'Reprovado pelo financeiro')
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, tipo_unidade_medida,
    expedido, quantidade, quantidade_expedido, quantidade_peso, quantidade_faturar, valor_unitario, valor_unitario_tabela)
VALUES
  (210011, 21001, 1001, 'U', 0, 8, 0, 0, 8, 41.5, 41.5),
  (210021, 21002, 1002, 'U', 0, 12, 0, 0, 12, 12.9, 12.9),
  (210031, 21003, 1003, 'P', 1, 250, 0, 248.6, 248.6, 11.2, 11.2),
  (210041, 21004, 1001, 'U', 1, 6, 6, 111.3, 6, 39.9, 39.9),
  (210042, 21004, 1002, 'U', 0, 20, 0, 0, 20, 12.5, 12.5),
  (210051, 21005, 1002, 'U', 0, 40, 0, 0, 40, 11.9, 12.5),
  (210061, 21006, 1001, 'U', 0, 4, 0, 0, 4, 39.9, 39.9),
  (210071, 21007, 1002, 'U', 1, 25, 25, 0, 25, 12.5, 12.5),
  (210081, 21008, 1003, 'P', 0, 120, 0, 0, 120, 10.8, 11.2)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, numero_nota, especie, serie, situacao)
VALUES (72107, 21007, 4521, 'NFE', '1', 'I') ON CONFLICT DO NOTHING;
SELECT setval('ordax_ven.sq_pedido', CAST(greatest((SELECT max(sequencial_pedido) FROM ordax_ven.pedido), 30000) AS bigint));
SELECT setval('ordax_ven.sq_item_pedido', CAST(greatest((SELECT max(sequencial_item_pedido) FROM ordax_ven.item_pedido), 300000) AS bigint));
