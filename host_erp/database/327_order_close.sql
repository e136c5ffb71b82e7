-- Closing, reopening and enabling an order in the order editor.

-- Who may reopen a closed order (enabling without the tax registry is LIBERA_PEDIDO_SEM_SINTEGRA).
ALTER TABLE ordax_rh.funcionario ADD COLUMN IF NOT EXISTS permite_reabrir_pedido numeric(1) DEFAULT 0;

-- Raises an application error as the host's routines do: SQLSTATE P0001 with the given text as
-- the message, the number as its detail. A statement calls it where a refusal ends the block.
CREATE OR REPLACE FUNCTION ordax.raise_application_error(p_numero integer, p_mensagem text)
RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = p_mensagem, DETAIL = 'ORA' || p_numero;
END $$;
