-- Unit 2 (company 2), whose registration 50001 gave the quarter that this plant received and deboned
-- into batch 130.
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, cgc, sif, uf, cidade)
VALUES (2, 'Frigorifico Sul S.A.', '22.333.444/0001-55', '9999', 'RS', 'Porto Alegre');
INSERT INTO ordax_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (2, 'Gorda');
INSERT INTO ordax_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado)
VALUES (70001, '2026-11-19', 9, 90001);
INSERT INTO ordax_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, sequencia_abate, sexo,
                                      numero_dentes) VALUES (50001, 2, 70001, 7, 'F', 2);
INSERT INTO ordax_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, id_qualidade_carcaca, peso1, peso2)
VALUES (80001, 50001, 2, 110, 111.111);
INSERT INTO ordax_ven.entidade (id_entidade, descricao, nome, cpf_cnpj) VALUES (110001, 'Pedro', 'Pedro Lima', '111.222.333-44');
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, latitude, longitude)
VALUES (120001, 'Porto Alegre', 'RS', -30.0346, -51.2177);
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('90000-000', 120001);
INSERT INTO ordax_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cnpj_propriedade, nirf,
                                         numero_car, cep) VALUES
  (100001, 'Estancia Sul', 110001, '11.222.333/0001-81', '999', 'RS-4314902-XYZ', '90000-000');
INSERT INTO ordax_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)
VALUES (90001, 100001, 110001);
INSERT INTO ordax_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (130001, 90001);
INSERT INTO ordax_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor)
VALUES (140001, 130001, 777);
INSERT INTO ordax_pec.gta (id_gta, id_recebimento_gado, numero_gta) VALUES (150001, 130001, 888);
INSERT INTO ordax_pec.grupo_especie (id_grupo_especie, descricao) VALUES (2, 'BUBALINOS');
INSERT INTO ordax_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) VALUES (2, 'Bufalo', 2);
INSERT INTO ordax_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado)
VALUES (160001, 130001, 2);
