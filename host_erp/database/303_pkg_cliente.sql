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

-- The client's credit limit: its LIMITE_CREDITO (0 when none is set).
CREATE FUNCTION ordax_fin.pkg_cliente__limite_credito(p_cliente numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce((SELECT c.limite_credito FROM ordax_fin.cliente c WHERE c.codigo_cliente = p_cliente), 0);
END $$;

-- The client's open debt: the value of its receivable titles not yet settled.
CREATE FUNCTION ordax_fin.pkg_cliente__valor_debito(p_cliente numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce((SELECT sum(t.valor) FROM ordax_fin.titulo_receber t
                    WHERE t.codigo_cliente = p_cliente AND t.data_baixa IS NULL), 0);
END $$;

-- The value of the client's orders still to be invoiced: its orders neither cancelled nor
-- invoiced ('C', 'F'), each by the value of its lines. The module passes 0 for the host's two
-- further arguments; the stand-in reads nothing of them.
CREATE FUNCTION ordax_fin.pkg_cliente__pedidos_pendentes(p_cliente numeric, p_pedido numeric, p_empresa numeric)
RETURNS numeric LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN coalesce((SELECT round(sum(ordax_ven.valor_itens_pedido(p.sequencial_pedido, false)), 2)
                     FROM ordax_ven.pedido p
                    WHERE p.codigo_cliente = p_cliente AND p.situacao NOT IN ('C', 'F')), 0);
END $$;
