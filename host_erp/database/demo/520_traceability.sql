-- Traceability of the invoiced manifest 1004: company 1 integrates it; client 5201 takes part
-- itself, client 5202 through its head office 5203. Order 52001 ships boxes of this plant's own
-- slaughter, 52002 lower cuts deboned again, 52003 boxes of a quarter received from unit 2, whose
-- slaughter records are read through the unit's database link.
UPDATE ordax_fis.empresa SET sif = '1234', cgc = coalesce(cgc, '12.345.678/0001-95'), uf = 'SP', cidade = 'SAO PAULO'
 WHERE codigo_empresa = 1;
UPDATE ordax_ven.parametros SET integra_safe_trace = 1, destinatario_safe_trace = 'rastreabilidade@frigorifico.local'
 WHERE codigo_empresa = 1;
INSERT INTO ordax_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, sif, uf, cidade)
VALUES (2, 'Frigorifico Modelo Unidade Sul', 'Unidade Sul', '12.345.678/0002-76', '4321', 'RS', 'PORTO ALEGRE')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO ordax.unidade (codigo_empresa, descricao, dblink) VALUES (2, 'Unidade Sul', upper(:'unit_link'))
ON CONFLICT (codigo_empresa) DO UPDATE SET dblink = excluded.dblink;

INSERT INTO ordax_fin.cliente (codigo_cliente, nome, nome_fantazia, tipo_pessoa, cgc, cgc_matriz, uf, ativo_safe_trace) VALUES
  (5201, 'Casa de Carnes Primor Ltda', 'PRIMOR', 'J', '06.111.222/0001-30', NULL, 'SP', 1),
  (5202, 'Rede Bom Corte Filial Santos', 'BOM CORTE SANTOS', 'J', '07.333.444/0002-41', '07.333.444/0001-60', 'SP', 0),
  (5203, 'Rede Bom Corte Matriz', 'BOM CORTE', 'J', '07.333.444/0001-60', NULL, 'SP', 1)
ON CONFLICT (codigo_cliente) DO NOTHING;

INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, codigo_cliente, fechado, expedido)
VALUES (52001, 1, 'P-52001', 1004, 5201, 1, 1), (52002, 1, 'P-52002', 1004, 5202, 1, 1),
       (52003, 1, 'P-52003', 1004, 5201, 1, 1)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_mat.nota_saida (sequencial_nota_saida, sequencial_romaneio, sequencial_pedido, nota_saida, situacao)
VALUES (52001, 1004, 52001, 152001, 'I'), (52002, 1004, 52002, 152002, 'I'), (52003, 1004, 52003, 152003, 'I')
ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_barra) VALUES
  (5201, 5201, 'Contrafile bovino resfriado', '7891000052017'), (5202, 5202, 'Recorte bovino resfriado', '7891000052024')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.produto_ean (codigo_produto, codigo_empresa, padrao, codigo_ean)
VALUES (5201, 1, '13', '7891000052017') ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto) VALUES
  (520011, 52001, 5201), (520021, 52002, 5202), (520031, 52003, 5201)
ON CONFLICT DO NOTHING;

INSERT INTO ordax_pcp.familia (id_familia, descricao) VALUES (5201, 'Traseiro'), (5202, 'Recortes');
INSERT INTO ordax_pcp.tabela_pcp (id_tabela_pcp, id_familia) VALUES (52010, 5201), (52020, 5202), (52021, 5201), (52030, 5201);
INSERT INTO ordax_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data_abate, sif) VALUES
  (52010, 52010, current_date - 5, '1234'), (52020, 52020, NULL, '1234'), (52021, 52021, NULL, '1234'),
  (52030, 52030, current_date - 9, '1234');

-- Boxes.
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, numero_caixa, data_producao, data_abate, codigo_sif,
                                    id_pallet_expedicao, id_tabela_pcp) VALUES
  (5200101, 5201, '52001000101', localtimestamp(0) - interval '3 days', current_date - 5, '1234', 52001, 52010),
  (5200102, 5201, '52001000102', localtimestamp(0) - interval '3 days', current_date - 5, '1234', 52001, 52010),
  (5200201, 5202, '52002000101', localtimestamp(0) - interval '2 days', current_date - 5, '1234', 52002, 52020),
  (5200301, 5201, '52003000101', localtimestamp(0) - interval '1 day', NULL, '1234', 52003, 52030);
INSERT INTO ordax_ven.item_pedido_lote (sequencial_item_pedido_lote, sequencial_item_pedido, id_lote_entrada, peso) VALUES
  (5200101, 520011, 5200101, 18.45), (5200102, 520011, 5200102, 19.2), (5200201, 520021, 5200201, 12.7),
  (5200301, 520031, 5200301, 21.05);

-- Raw lots: two quarters of registration 52001 (batch 52010); a quarter deboned into batch 52021,
-- whose lower cuts were deboned again into 52020; a quarter received from unit 2 (batch 52030).
INSERT INTO ordax_ven.item_recepcao_produto (id_item_recepcao_produto, data_abate, sif) VALUES (52001, current_date - 9, '4321');
INSERT INTO ordax_ven.consistencia_item_recepcao (id_consistencia_item_recepcao, id_item_recepcao_produto, codigo_empresa_origem)
VALUES (52001, 52001, 2);
INSERT INTO ordax_pcp.lote_entrada (id_lote_entrada, codigo_produto, id_tabela_pcp, codigo_sif, id_item_recepcao_produto) VALUES
  (5201001, 5202, NULL, '1234', NULL), (5201002, 5202, NULL, '1234', NULL), (5202101, 5202, 52021, '1234', NULL),
  (5202102, 5202, NULL, '1234', NULL), (5203001, 5202, NULL, '4321', 52001);
INSERT INTO ordax_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda) VALUES
  (5201001, 5201001, 52001, 1), (5201002, 5201002, 52001, 2), (5202102, 5202102, 52001, 1), (5203001, 5203001, 92001, 1);
INSERT INTO ordax_pec.pesagem_desossa (id_pesagem_desossa, id_lote_entrada, id_ordem_producao, id_registro_abate, data_movimento) VALUES
  (5201001, 5201001, 52010, 52001, localtimestamp(0) - interval '4 days'),
  (5201002, 5201002, 52010, 52001, localtimestamp(0) - interval '4 days'),
  (5202101, 5202101, 52020, NULL, localtimestamp(0) - interval '3 days'),
  (5202102, 5202102, 52021, 52001, localtimestamp(0) - interval '4 days'),
  (5203001, 5203001, 52030, 92001, localtimestamp(0) - interval '2 days');

-- This plant's slaughter of registration 52001.
INSERT INTO ordax_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES (1, 'Mediana'), (2, 'Uniforme')
ON CONFLICT DO NOTHING;
INSERT INTO ordax_fin.cidade (id_cidade, descricao, uf, latitude, longitude) VALUES
  (5002407, 'ARACATUBA', 'SP', -21.2089, -50.4328) ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO ordax_fin.cep (cep, codigo_cidade) VALUES ('16010-000', 5002407) ON CONFLICT DO NOTHING;
INSERT INTO ordax_ven.entidade (id_entidade, descricao, nome, cpf_cnpj) VALUES
  (5201, 'PECUARISTA', 'Antonio Pereira', '321.654.987-00') ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO ordax_pec.propriedade_rural (id_propriedade_rural, descricao, id_entidade, cnpj_propriedade, nirf, numero_car, cep)
VALUES (5201, 'Fazenda Santa Rita', 5201, NULL, '7.123.456-8', 'SP-3502804-0A1B2C3D', '16010-000');
INSERT INTO ordax_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade_rural, id_entidade_proprietario)
VALUES (5201, 5201, 5201);
INSERT INTO ordax_pec.lote_abate (id_lote_abate, data, sequencia, id_ordem_compra_gado) VALUES (5201, current_date - 5, 12, 5201);
INSERT INTO ordax_pec.registro_abate (id_registro_abate, codigo_empresa, id_lote_abate, sequencia_abate, sexo, numero_dentes)
VALUES (52001, 1, 5201, 31, 'M', 4);
INSERT INTO ordax_pec.carcaca_pesagem (id_carcaca_pesagem, id_registro_abate, id_qualidade_carcaca, peso1, peso2)
VALUES (52001, 52001, 1, 142.3, 140.85);
INSERT INTO ordax_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (5201, 5201);
INSERT INTO ordax_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_recebimento_gado, numero_nota_fiscal_produtor)
VALUES (5201, 5201, 48213);
INSERT INTO ordax_pec.gta (id_gta, id_recebimento_gado, numero_gta) VALUES (5201, 5201, 902114);
INSERT INTO ordax_pec.grupo_especie (id_grupo_especie, descricao) VALUES (1, 'BOVINOS') ON CONFLICT DO NOTHING;
INSERT INTO ordax_pec.especie_gado (id_especie_gado, descricao, id_grupo_especie) VALUES (1, 'BOVINO', 1) ON CONFLICT DO NOTHING;
INSERT INTO ordax_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, id_especie_gado) VALUES (5201, 5201, 1);
