-- Stand-in of the host ERP's discount-condition package: the discount values and ceilings an order
-- gets from the discount conditions. Each function takes the company, agent, client, charge species
-- and payment condition, and answers from the most specific condition that matches them (an empty
-- key column matches anything); Null when none matches.

CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__condicao(p_empresa numeric, p_representante numeric,
    p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS ordax_ven.condicao_desconto_limite LANGUAGE sql STABLE AS $$
  SELECT c.* FROM ordax_ven.condicao_desconto_limite c
   WHERE (c.codigo_empresa IS NULL OR c.codigo_empresa = p_empresa)
     AND (c.codigo_representante IS NULL OR c.codigo_representante = p_representante)
     AND (c.codigo_cliente IS NULL OR c.codigo_cliente = p_cliente)
     AND (c.id_especie_cobranca IS NULL OR c.id_especie_cobranca = p_especie)
     AND (c.sequencial_condicao_pagamento IS NULL OR c.sequencial_condicao_pagamento = p_condicao)
   ORDER BY (c.codigo_cliente IS NOT NULL)::int * 16 + (c.codigo_representante IS NOT NULL)::int * 8
          + (c.sequencial_condicao_pagamento IS NOT NULL)::int * 4 + (c.id_especie_cobranca IS NOT NULL)::int * 2
          + (c.codigo_empresa IS NOT NULL)::int DESC, c.id_condicao_desconto_limite
   LIMIT 1
$$;

CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__desconto_promocional(p_empresa numeric,
    p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (ordax_ven.pkg_condicao_desconto__condicao(p_empresa, p_representante, p_cliente, p_especie, p_condicao)).desconto_promocional
$$;
CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__desconto_promocional_ate(p_empresa numeric,
    p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (ordax_ven.pkg_condicao_desconto__condicao(p_empresa, p_representante, p_cliente, p_especie, p_condicao)).desconto_promocional_ate
$$;
CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__desconto_especial(p_empresa numeric,
    p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (ordax_ven.pkg_condicao_desconto__condicao(p_empresa, p_representante, p_cliente, p_especie, p_condicao)).desconto_especial
$$;
CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__desconto_especial_ate(p_empresa numeric,
    p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (ordax_ven.pkg_condicao_desconto__condicao(p_empresa, p_representante, p_cliente, p_especie, p_condicao)).desconto_especial_ate
$$;
CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__desconto_financeiro(p_empresa numeric,
    p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (ordax_ven.pkg_condicao_desconto__condicao(p_empresa, p_representante, p_cliente, p_especie, p_condicao)).desconto_financeiro
$$;
CREATE OR REPLACE FUNCTION ordax_ven.pkg_condicao_desconto__desconto_financeiro_ate(p_empresa numeric,
    p_representante numeric, p_cliente numeric, p_especie numeric, p_condicao numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT (ordax_ven.pkg_condicao_desconto__condicao(p_empresa, p_representante, p_cliente, p_especie, p_condicao)).desconto_financeiro_ate
$$;
