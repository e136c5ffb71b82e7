-- Stand-in of the host ERP's financial package.

-- The given day when the company works on it, else the company's next working day (Saturdays,
-- Sundays and the company's holidays are not).
CREATE OR REPLACE FUNCTION ordax_fin.pkg_financeiro__vencimento_prorrogado(p_empresa numeric, p_data date)
RETURNS date LANGUAGE plpgsql STABLE AS $$
DECLARE
  d date := p_data;
BEGIN
  IF d IS NULL THEN
    RETURN NULL;
  END IF;
  WHILE extract(isodow FROM d) IN (6, 7)
     OR EXISTS (SELECT 1 FROM ordax_fin.feriado_empresa f WHERE f.codigo_empresa = p_empresa AND f.data = d) LOOP
    d := d + 1;
  END LOOP;
  RETURN d;
END
$$;
