-- Stand-in of the host ERP's price-item package: how many items the price table bills for a given
-- count. No table of this module bills otherwise than item for item.
CREATE FUNCTION ordax_ven.pkg_item_preco__calcula_fator(p_tabela_preco numeric, p_produto numeric, p_quantidade numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT p_quantidade $$;
