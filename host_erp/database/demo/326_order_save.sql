-- What the demo's orders need for their headers to save: every login's regions, and the products'
-- ICMS group with a row for each category and destination, so that an order's category can change.
INSERT INTO ordax_fin.regiao_usuario VALUES ('ORDAX_HOST', 1), ('ORDAX_HOST', 2), ('ORDAX_SUPERVISOR', 1),
  ('ORDAX_SUPERVISOR', 2) ON CONFLICT DO NOTHING;

INSERT INTO ordax_ven.grupo_icms (id_grupo_icms, codigo_grupo_icms, descricao) VALUES (1, '18', 'ICMS 18%')
ON CONFLICT DO NOTHING;
UPDATE ordax_ven.produto SET id_grupo_icms = 1 WHERE id_grupo_icms IS NULL;
INSERT INTO ordax_ven.item_grupo_icms (id_item_grupo_icms, id_grupo_icms, sequencial_categoria_pedido, destino)
  SELECT 326000 + row_number() OVER (ORDER BY c.sequencial_categoria_pedido, e.codigo_regiao_uf), 1,
         c.sequencial_categoria_pedido, e.codigo_regiao_uf
    FROM ordax_ven.categoria_pedido c
   CROSS JOIN (SELECT DISTINCT codigo_regiao_uf FROM ordax_mat.estado WHERE codigo_regiao_uf IS NOT NULL) e
ON CONFLICT DO NOTHING;

-- The agent of the tax-status and traceability demos' orders serves their clients and categories
-- (both come with those demos, later).
INSERT INTO ordax_fin.cliente_representante (codigo_cliente, codigo_representante)
  SELECT c, 3101 FROM unnest(ARRAY[5001, 5002, 5003, 5004, 5005, 5201, 5202]) c
   WHERE NOT EXISTS (SELECT 1 FROM ordax_fin.cliente_representante x
                      WHERE x.codigo_cliente = c AND x.codigo_representante = 3101);
INSERT INTO ordax_ven.categoria_pedido_representante (codigo_representante, sequencial_categoria_pedido)
  SELECT 3101, c FROM unnest(ARRAY[501, 502, 503, 504]) c ON CONFLICT DO NOTHING;

-- The units-sold table takes every payment condition.
UPDATE ordax_ven.tabela_preco SET tipo_preco = 'UN' WHERE sequencial_tabela_preco = 3 AND tipo_preco = 'N';
