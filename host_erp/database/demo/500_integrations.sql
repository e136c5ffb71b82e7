-- Demo rows of the registration check and the postal-code lookup: clients of both kinds, order
-- categories with and without the check, a manifest whose clients are checked at release and one
-- whose categories need no check.

INSERT INTO ordax_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha)
VALUES (1, 'https://127.0.0.1', 8443, 'MATRIZ', 'edoc', 'edoc-demo')
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO ordax_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (3550308, 3550308, 'SAO PAULO', 'SP', 3550308),
  (4106902, 4106902, 'CURITIBA', 'PR', 4106902)
ON CONFLICT (id_cidade) DO NOTHING;

INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, tipo_pessoa, cgc, inscricao_estadual, uf) VALUES
  (5001, 'Mercado Bom Preco Ltda',        'MERCADO BOM PRECO',    'J', '11.222.333/0001-81', '110.042.490.114', 'SP'),
  (5002, 'Acougue Sao Jorge Ltda',        'ACOUGUE SAO JORGE',    'J', '22.333.444/0001-90', '9012345678',      'PR'),
  (5003, 'Joao da Silva',                 'JOAO DA SILVA',        'F', '123.456.789-09',     NULL,              'SP'),
  (5004, 'Supermercado Estrela Ltda',     'SUPERMERCADO ESTRELA', 'J', '33.444.555/0001-02', '111.222.333.444', 'SP'),
  (5005, 'Distribuidora Centro Oeste SA', 'DISTRIB CENTRO OESTE', 'J', '44.555.666/0001-13', '10.123.456-7',    'GO'),
  (5006, 'Frios Litoral Ltda',            'FRIOS LITORAL',        'J', '55.666.777/0001-24', '123.456.789',     'SC')
ON CONFLICT (codigo_cliente) DO NOTHING;

-- The client 5004 was blocked earlier.
INSERT INTO ordax_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario, tipo_motivo)
VALUES (nextval('ordax_fin.sq_historico_bloqueio_cliente'), localtimestamp(0) - interval '10 days',
        'NEGATIVADO - INATIVO NA SEFAZ', 'B', 5004, 'ORDAX_HOST', 7);

INSERT INTO ordax_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz, gerar_nota_remessa) VALUES
  (501, 'VENDA',                    1,    0),
  (502, 'BONIFICACAO',              0,    0),
  (503, 'VENDA CONTA E ORDEM',      1,    1),
  (504, 'VENDA SEM CONFIGURACAO',   NULL, 0)
ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;

INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, local_expedicao) VALUES
  (500, 1, 'L'),
  (501, 1, 'L')
ON CONFLICT (sequencial_romaneio) DO NOTHING;

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, codigo_cliente,
                              codigo_cliente_remessa, sequencial_categoria_pedido, local_expedicao) VALUES
  (50001, 1, 500, 5001, NULL, 501, 'L'),
  (50002, 1, 500, 5002, NULL, 501, 'L'),
  (50003, 1, 500, 5003, NULL, 504, 'L'),
  (50004, 1, 500, 5004, NULL, 501, 'L'),
  (50005, 1, 500, 5005, 5006, 503, 'L'),
  (50006, 1, 501, 5001, NULL, 502, 'L'),
  (50007, 1, 501, 5002, NULL, 502, 'L')
ON CONFLICT (sequencial_pedido) DO NOTHING;
