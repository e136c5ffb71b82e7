-- Every demo order that lies on a manifest opens in the order viewer: the order list reads each
-- order with its client's and agent's entities, client status, price table, payment condition,
-- category, charge species and region, on its emission day. The other demo files put orders on
-- manifests with only what their own screens read; this file runs after all of them and gives
-- those orders what the viewer needs, keeping whatever they already had.

-- The agent some manifest orders name, and a region the re-invoicing demo names.
INSERT INTO ordax_fin.representante (codigo_representante, razao_social) VALUES (8, 'PAULO REPRESENTANTE')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (2601, 'REGIAO METROPOLITANA')
ON CONFLICT DO NOTHING;

-- Manifests without a date are listed on the day the demo is loaded.
UPDATE ordax_ven.romaneio SET data = ordax.sysdate() WHERE data IS NULL;

-- Orders on a manifest that lack a master take the demo's usual one.
UPDATE ordax_ven.pedido p
   SET codigo_representante = COALESCE(p.codigo_representante, 3101),
       sequencial_tabela_preco = COALESCE(p.sequencial_tabela_preco, 1),
       sequencial_condicao_pagamento = COALESCE(p.sequencial_condicao_pagamento, 1),
       sequencial_categoria_pedido = COALESCE(p.sequencial_categoria_pedido, 301),
       id_especie_cobranca = COALESCE(p.id_especie_cobranca, 1),
       sequencial_regiao_venda = COALESCE(p.sequencial_regiao_venda, 1),
       data_emissao = COALESCE(p.data_emissao, CAST(p.data_criacao AS date), CURRENT_DATE)
 WHERE p.sequencial_romaneio IS NOT NULL;

-- Clients and agents of those orders without an entity get one of their own, numbered apart from
-- the demo's other entities; the code shown is the client's or agent's own.
INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, nome, fantasia, razao_social, nome_fantasia,
                                cpf_cnpj, endereco, numero, bairro, cep, cidade, uf, ativa)
SELECT 900000 + c.codigo_cliente, c.codigo_cliente,
       LEFT(COALESCE(c.nome_fantazia, c.nome, 'CLIENTE ' || c.codigo_cliente), 60),
       COALESCE(c.nome, 'CLIENTE ' || c.codigo_cliente),
       COALESCE(c.nome_fantazia, c.nome, 'CLIENTE ' || c.codigo_cliente),
       COALESCE(c.nome, 'CLIENTE ' || c.codigo_cliente),
       LEFT(COALESCE(c.nome_fantazia, c.nome, 'CLIENTE ' || c.codigo_cliente), 60),
       c.cgc, LEFT(c.endereco, 100), c.numero, LEFT(c.bairro, 60), LEFT(c.cep, 9), c.cidade, COALESCE(c.uf, 'SP'), 1
  FROM ordax_fin.cliente c
 WHERE c.id_entidade IS NULL
   AND c.codigo_cliente IN (SELECT p.codigo_cliente FROM ordax_ven.pedido p WHERE p.sequencial_romaneio IS NOT NULL)
ON CONFLICT (id_entidade) DO NOTHING;
UPDATE ordax_fin.cliente c
   SET id_entidade = 900000 + c.codigo_cliente,
       sequencial_situacao_cliente = COALESCE(c.sequencial_situacao_cliente, 1)
 WHERE c.id_entidade IS NULL
   AND c.codigo_cliente IN (SELECT p.codigo_cliente FROM ordax_ven.pedido p WHERE p.sequencial_romaneio IS NOT NULL);
UPDATE ordax_fin.cliente c SET sequencial_situacao_cliente = 1
 WHERE c.sequencial_situacao_cliente IS NULL
   AND c.codigo_cliente IN (SELECT p.codigo_cliente FROM ordax_ven.pedido p WHERE p.sequencial_romaneio IS NOT NULL);

INSERT INTO ordax_ven.entidade (id_entidade, codigo_entidade, descricao, nome, fantasia, razao_social, nome_fantasia,
                                uf, ativa)
SELECT 950000 + r.codigo_representante, r.codigo_representante,
       LEFT(COALESCE(r.razao_social, 'REPRESENTANTE ' || r.codigo_representante), 60),
       COALESCE(r.razao_social, 'REPRESENTANTE ' || r.codigo_representante),
       COALESCE(r.razao_social, 'REPRESENTANTE ' || r.codigo_representante),
       COALESCE(r.razao_social, 'REPRESENTANTE ' || r.codigo_representante),
       LEFT(COALESCE(r.razao_social, 'REPRESENTANTE ' || r.codigo_representante), 60), 'SP', 1
  FROM ordax_fin.representante r
 WHERE r.id_entidade IS NULL
   AND r.codigo_representante IN (SELECT p.codigo_representante FROM ordax_ven.pedido p
                                   WHERE p.sequencial_romaneio IS NOT NULL)
ON CONFLICT (id_entidade) DO NOTHING;
UPDATE ordax_fin.representante r SET id_entidade = 950000 + r.codigo_representante
 WHERE r.id_entidade IS NULL
   AND r.codigo_representante IN (SELECT p.codigo_representante FROM ordax_ven.pedido p
                                   WHERE p.sequencial_romaneio IS NOT NULL);
