-- The order header's client in order entry: the clients' regions, postal codes and links with the
-- agents (one link deleted), the agents' regions, and what a chosen client brings: a category by
-- agent and by client, one price table (3001) or two with a default (3204), the payment conditions
-- of the clients' situation, charge species with a default card that goes with cash only, and a
-- client that sells by commercial sections (3203). Two clients cannot be used until their address
-- is completed: 3201's entity has no postal code, 3202's postal code has no city.

INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (3550308, 3550308, 'SAO PAULO', 'SP', 3550308),
  (4106902, 4106902, 'CURITIBA', 'PR', 4106902)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO ordax_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES
  ('01010-000', 'Rua das Flores', 3550308, 'Centro'),
  ('80230-000', 'Av. Sete de Setembro', 4106902, 'Batel'),
  ('01305-000', 'Rua Augusta', 3550308, 'Consolacao'),
  ('04101-000', 'Rua Vergueiro', 3550308, 'Paraiso'),
  ('80020-310', 'Rua XV de Novembro', 4106902, 'Centro'),
  ('09999-000', 'Rua Sem Cidade', NULL, NULL)
ON CONFLICT (cep) DO NOTHING;

INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, razao_social, nome_fantasia, cpf_cnpj,
                                endereco, numero, bairro, cep, cidade, uf, ativa) VALUES
  (3201, 3201, 'ACOUGUE SEM CEP', 'Acougue Sem Cep Ltda', 'ACOUGUE SEM CEP',
   '32.010.000/0001-01', 'Rua Sem Numero', NULL, 'Centro', NULL, 'SAO PAULO', 'SP', 1),
  (3202, 3202, 'MERCEARIA CEP SEM CIDADE', 'Mercearia Cep Sem Cidade Ltda', 'MERCEARIA SEM CIDADE',
   '32.020.000/0001-02', 'Rua Sem Cidade', '10', 'Centro', '09999-000', 'SAO PAULO', 'SP', 1),
  (3203, 3203, 'ATACADAO SECOES', 'Atacadao Secoes S.A.', 'ATACADAO SECOES',
   '32.030.000/0001-03', 'Rua Augusta', '800', 'Consolacao', '01305-000', 'SAO PAULO', 'SP', 1),
  (3204, 3204, 'EMPORIO DUAS TABELAS', 'Emporio Duas Tabelas Ltda', 'EMPORIO DUAS TABELAS',
   '32.040.000/0001-04', 'Rua das Flores', '300', 'Centro', '01010-000', 'SAO PAULO', 'SP', 1)
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_fin.cliente (codigo_cliente, id_entidade, nome, nome_fantazia, tipo_pessoa, cgc, uf,
                               sequencial_situacao_cliente) VALUES
  (3201, 3201, 'Acougue Sem Cep Ltda', 'ACOUGUE SEM CEP', 'J', '32.010.000/0001-01', 'SP', 1),
  (3202, 3202, 'Mercearia Cep Sem Cidade Ltda', 'MERCEARIA SEM CIDADE', 'J', '32.020.000/0001-02', 'SP', 1),
  (3203, 3203, 'Atacadao Secoes S.A.', 'ATACADAO SECOES', 'J', '32.030.000/0001-03', 'SP', 1),
  (3204, 3204, 'Emporio Duas Tabelas Ltda', 'EMPORIO DUAS TABELAS', 'J', '32.040.000/0001-04', 'SP', 1)
ON CONFLICT (codigo_cliente) DO NOTHING;
UPDATE ordax_fin.cliente c
   SET cep = v.cep, sequencial_regiao_venda = v.regiao
  FROM (VALUES (3001, '01010-000', 1), (3002, '80230-000', 2), (3003, '01305-000', 1), (3201, '01010-000', 1),
               (3202, '09999-000', 1), (3203, '01305-000', 1), (3204, '01010-000', 1)) v(codigo, cep, regiao)
 WHERE c.codigo_cliente = v.codigo;

-- Agents and their regions; the regions' users.
INSERT INTO ordax_fin.regiao_representante VALUES (3101, 1), (3101, 2), (3102, 2) ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.regiao_usuario VALUES ('ORDAX_CLERK', 1), ('ORDAX_CLERK', 2) ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante, data_exclusao, usuario_exclusao) VALUES
  (3001, 3101, NULL, NULL), (3003, 3101, NULL, NULL), (3002, 3102, NULL, NULL), (3002, 3101, NULL, NULL),
  (3201, 3101, NULL, NULL), (3202, 3101, NULL, NULL), (3203, 3101, NULL, NULL), (3204, 3101, NULL, NULL),
  (3003, 3102, current_date - 30, 'ORDAX_SUPERVISOR');

-- Categories: the agents' default sale; the client 3204 may also take a bonus order.
INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (302, 'BONIFICACAO')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.categoria_pedido_representante VALUES (3101, 301, 1), (3102, 301, 1) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.categoria_pedido_cliente VALUES (3204, 301, 1), (3204, 302, 0) ON CONFLICT DO NOTHING;

-- Price tables: the retail table by unit, the wholesale mix table by condition.
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'UN' WHERE sequencial_tabela_preco = 1;
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'CA' WHERE sequencial_tabela_preco = 2;
INSERT INTO ordax_ven.tabela_preco_condicao VALUES (2, 1), (2, 2) ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cliente_tabela_preco VALUES (3001, 1, 1), (3204, 1, 0), (3204, 2, 1), (3201, 1, 1),
  (3202, 1, 1)
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.secao_comercial VALUES (3201, 'ACOUGUE'), (3202, 'FRIOS') ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.secao_comercial_cliente VALUES (3203, 3201, 1), (3203, 3202, 2) ON CONFLICT DO NOTHING;

-- Payment conditions of the active situation: 28 days first, cash as well.
INSERT INTO ordax_fin.condicao_situacao VALUES (1, 1, 1), (1, 2, 0) ON CONFLICT DO NOTHING;

-- Charge species: the bank slip for 3001; 3204 pays by slip or, by default, by card, which goes
-- with cash only.
INSERT INTO ordax_fin.especie_cobranca_condicao VALUES (2, 2) ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.especie_cobranca_cliente (codigo_cliente, id_especie_cobranca, padrao) VALUES
  (3001, 1, 1), (3204, 1, 0), (3204, 2, 1)
ON CONFLICT (codigo_cliente, id_especie_cobranca) DO UPDATE SET padrao = EXCLUDED.padrao;
