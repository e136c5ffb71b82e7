-- The export warehouse's item file: manifest 2401, released for expedition from the Santos
-- warehouse, with one order shipped from the warehouse (a line with two stock reservations, one
-- without any) and one shipped locally; the warehouse's and the company's mail settings.

UPDATE ordax_ven.armazem_exportacao SET e_mail = 'recebimento@armazem-santos.test' WHERE id_armazem_exportacao = 1;
UPDATE ordax_fis.empresa SET smtp = 'smtp.frigorifico-modelo.test', pop3 = 995, porta = 587,
       mail_faturamento_saida = 'faturamento@frigorifico-modelo.test', senha_faturamento = 'demo-mail-password',
       utiliza_autenticacao_servidor = 1, possui_conexao_segura_ssl = 1
 WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora,
    placa_veiculo, uf_placa, frete, codigo_modalidade_frete, liberado, expedido, local_expedicao,
    id_armazem_exportacao, id_setor_entrega, observacoes, transbordo_carga, possui_romaneio_transbordo) VALUES
  (2401, 1, 'A', ordax.sysdate(), 10, 'ABC1D23', 'SP', 'CF', 0, 1, 1, 'A', 1, 2,
   'Exportacao pelo armazem de Santos', 0, 0)
ON CONFLICT (sequencial_romaneio) DO NOTHING;
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, numero_pedido, sequencial_romaneio, situacao,
    codigo_cliente, local_expedicao, data_emissao, expedido, ordem_carregamento) VALUES
  (24011, 1, 'P-24011', 2401, 'A', 3001, 'A', ordax.sysdate(), 1, 1),
  (24012, 1, 'P-24012', 2401, 'A', 3002, 'L', ordax.sysdate(), 1, 2)
ON CONFLICT (sequencial_pedido) DO NOTHING;
INSERT INTO ordax_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,
    tipo_unidade_medida, expedido, quantidade, quantidade_expedido, quantidade_peso, quantidade_faturar,
    valor_unitario) VALUES
  (240111, 24011, 9101, 'U', 1, 80, 0, 0, 80, 39.9),
  (240112, 24011, 9102, 'P', 1, 1250.5, 0, 0, 1250.5, 12.5),
  (240121, 24012, 9102, 'U', 1, 40, 40, 200, 40, 12.5)
ON CONFLICT (sequencial_item_pedido) DO NOTHING;
INSERT INTO ordax_ven.estoque_reservado (id_estoque_reservado, sequencial_item_pedido, quantidade_reservada,
    quantidade_reservada_peso) VALUES
  (2401, 240111, 50, 930), (2402, 240111, 30, 552.6)
ON CONFLICT (id_estoque_reservado) DO NOTHING;
SELECT setval('ordax_ven.sq_estoque_reservado', 10000);
