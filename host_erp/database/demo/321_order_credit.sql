-- The clients' credit in the order editor: a retail network (headquarters 3010 and its store 3002,
-- whose orders show the network's column; the store's balance is used up), client 3001 with credit
-- to spare, and client 3003 whose credit an outside analysis decides (its provider's logo shows
-- instead of the request button). The payment conditions' instalment terms give the due dates.

INSERT INTO ordax_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES
  (1, 1, 28), (2, 1, 0)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_fin.tipo_analise_credito (id_tipo_analise_credito, descricao, supplier_logotipo) VALUES
  (1, 'ANALISE DE CREDITO TERCEIRIZADA', decode('89504e470d0a1a0a0000000d4948445200000078000000240802000000cd4a6909000000734944415478daeddab1110011144041458855a22685891576f1455a20608e5bf32ad8e0630831176d2820d80a9d4ad5a24083062dd0a0418f403f2d4e85153468d0a0cf837e7fb04083066d46db0c4183060d1a34681716c73bd0a05d58cc68d0a04183f6380b1ab4408316e8af40cb8fff4bea630605da4361fab20000000049454e44ae426082', 'hex'))
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, nome_fantasia, cpf_cnpj,
                                endereco, numero, bairro, cep, cidade, uf, ativa) VALUES
  (3010, 3010, 'REDE BOM PRECO MATRIZ', 'Rede Bom Preco Supermercados S.A.', 'REDE BOM PRECO',
   '40.100.200/0001-10', 'Av. Paulista', '1500', 'Bela Vista', '01310-100', 'SAO PAULO', 'SP', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, nome, nome_fantazia, tipo_pessoa, cgc, uf,
                               sequencial_situacao_cliente) VALUES
  (3010, 3010, 'Rede Bom Preco Supermercados S.A.', 'REDE BOM PRECO', 'J', '40.100.200/0001-10', 'SP', 1)
ON CONFLICT (codigo_cliente) DO NOTHING;

UPDATE ordax_fin.cliente SET limite_credito = 80000, limite_pedido = 25000, bloqueio_limite = 1
 WHERE codigo_cliente = 3010;
UPDATE ordax_fin.cliente SET cgc_matriz = '40.100.200/0001-10', limite_credito = 6000, limite_pedido = 0,
       bloqueio_limite = 1, inscricao_estadual = '104.220.330.115'
 WHERE codigo_cliente = 3002;
UPDATE ordax_fin.cliente SET limite_credito = 150000, limite_pedido = 50000, bloqueio_limite = 1
 WHERE codigo_cliente = 3001;
UPDATE ordax_fin.cliente SET limite_credito = 20000, forma_analise_credito = 2, id_tipo_analise_credito = 1
 WHERE codigo_cliente = 3003;

-- Open titles: the store owes more than its credit.
INSERT INTO ordax_fin.titulo_receber (id_titulo_receber, numero_titulo, codigo_cliente, codigo_empresa_local, valor,
                                      data_vencimento, data_baixa) VALUES
  (321001, '88001-1', 3001, 1, 4200, current_date + 10, NULL),
  (321002, '88002-1', 3002, 1, 6800, current_date - 5, NULL),
  (321003, '88003-1', 3002, 1, 1500, current_date - 40, current_date - 30)
ON CONFLICT DO NOTHING;
