-- Unit 2 (company 2) of the group: the slaughter of registration 92001, whose quarter was received
-- and deboned by the main plant for order 52003.
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, sif, uf, cidade)
VALUES (2, 'Frigorifico Modelo Unidade Sul', 'Unidade Sul', '12.345.678/0002-76', '4321', 'RS', 'PORTO ALEGRE')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO ordax_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, 'Uniforme') ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, latitude, longitude) VALUES
  (4300406, 'ALEGRETE', 'RS', -29.7831, -55.7919) ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('97541-000', 4300406) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.entidade (id_entidade, descricao, nome, cpf_cnpj) VALUES
  (9201, 'PECUARISTA', 'Agropecuaria Campanha Ltda', '08.765.432/0001-10') ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cnpj_propriedade, nirf, numero_car, cep)
VALUES (9201, 'Estancia Campanha', 9201, '08.765.432/0001-10', '3.210.987-6', 'RS-4300406-9Z8Y7X6W', '97541-000');
INSERT INTO ordax_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)
VALUES (9201, 9201, 9201);
INSERT INTO ordax_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) VALUES (9201, current_date - 9, 4, 9201);
INSERT INTO ordax_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, sequencia_abate, sexo, numero_dentes)
VALUES (92001, 2, 9201, 8, 'F', 2);
INSERT INTO ordax_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, id_qualidade_carcaca, peso1, peso2)
VALUES (92001, 92001, 2, 121.4, 120.9);
INSERT INTO ordax_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (9201, 9201);
INSERT INTO ordax_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor)
VALUES (9201, 9201, 7781);
INSERT INTO ordax_pec.gta (id_gta, id_recebimento_gado, numero_gta) VALUES (9201, 9201, 556677);
INSERT INTO ordax_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'BOVINOS') ON CONFLICT DO NOTHING;
INSERT INTO ordax_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) VALUES (1, 'BOVINO', 1) ON CONFLICT DO NOTHING;
INSERT INTO ordax_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado) VALUES (9201, 9201, 1);
