-- Stand-in of the host ERP's client package.

-- The name a company shows for a client: its legal name when the company's TIPO_NOME_CLIENTE is
-- 'R', its trade name otherwise.
CREATE FUNCTION ordax_fin.pkg_cliente__retorna_nome_cliente(p_cliente numeric, p_empresa numeric)
RETURNS text LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN coalesce((SELECT pa.tipo_nome_cliente FROM ordax_ven.parametros pa
                              WHERE pa.codigo_empresa = p_empresa), 'R') = 'R'
              THEN e.razao_social ELSE e.nome_fantasia END
    FROM ordax_fin.cliente c
    JOIN ordax_ven.entidade e ON e.id_entidade = c.id_entidade
   WHERE c.codigo_cliente = p_cliente
$$;
