<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ordax::orders::TF_DigitacaoPedido</name>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Gerar Romaneio</source>
        <translation>&amp;Generar Romaneo</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>CNPJ/CPF Cliente</source>
        <translation>CNPJ/CPF Cliente</translation>
    </message>
    <message>
        <source>Cancelar Pedido</source>
        <translation>Cancelar Pedido</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Digitação Pedido Venda</source>
        <translation>Digitación Pedido Venta</translation>
    </message>
    <message>
        <source>Emp&amp;resa</source>
        <translation>Emp&amp;resa</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Equipo de Venta</translation>
    </message>
    <message>
        <source>Gerar Romaneio</source>
        <translation>Generar Romaneo</translation>
    </message>
    <message>
        <source>Número Pedido</source>
        <translation>Número Pedido</translation>
    </message>
    <message>
        <source>Perío&amp;do</source>
        <translation>Perío&amp;do</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Región de Venta</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_DigitacaoPedidoDetalhe</name>
    <message>
        <source> Observações Faturamento</source>
        <translation> Observaciones Facturación</translation>
    </message>
    <message>
        <source> Observações de Expedição </source>
        <translation> Observaciones de Expedición </translation>
    </message>
    <message>
        <source> Observações do Corpo da Nota  </source>
        <translation> Observaciones del Cuerpo de la Factura  </translation>
    </message>
    <message>
        <source> Observações do Pedido </source>
        <translation> Observaciones del Pedido </translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Calcular</source>
        <translation>&amp;Calcular</translation>
    </message>
    <message>
        <source>&amp;Descontos</source>
        <translation>&amp;Descuentos</translation>
    </message>
    <message>
        <source>&amp;Entrega</source>
        <translation>&amp;Entrega</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>&amp;Fretes</source>
        <translation>&amp;Fletes</translation>
    </message>
    <message>
        <source>&amp;Habilitar Pedido</source>
        <translation>&amp;Habilitar Pedido</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Produtos</source>
        <translation>&amp;Productos</translation>
    </message>
    <message>
        <source>Aliquota (%)</source>
        <translation>Alícuota (%)</translation>
    </message>
    <message>
        <source>Boletim Ocorrência</source>
        <translation>Boletín Ocurrencia</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Código Postal</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Cliente Remessa</source>
        <translation>Cliente Remesa</translation>
    </message>
    <message>
        <source>Cobrar Frete do Cliente</source>
        <translation>Cobrar Flete al Cliente</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Condición de Pago</translation>
    </message>
    <message>
        <source>Cortar Produto</source>
        <translation>Cortar Producto</translation>
    </message>
    <message>
        <source>Cortar Produto do Pedido</source>
        <translation>Cortar Producto del Pedido</translation>
    </message>
    <message>
        <source>Criar Solicitação de Crédito</source>
        <translation>Crear Solicitud de Crédito</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Creación</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Código Producto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Fecha Embarque</translation>
    </message>
    <message>
        <source>Data Entrega</source>
        <translation>Fecha Entrega</translation>
    </message>
    <message>
        <source>Data Liberação</source>
        <translation>Fecha Liberación</translation>
    </message>
    <message>
        <source>Detalhe Pedido</source>
        <translation>Detalle Pedido</translation>
    </message>
    <message>
        <source>Distribuição Rede</source>
        <translation>Distribución Red</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>E&amp;xportação</source>
        <translation>E&amp;xportación</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Equipo de Venta</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Especie Cobranza</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Borra</translation>
    </message>
    <message>
        <source>Fechar Pedido</source>
        <translation>Cerrar Pedido</translation>
    </message>
    <message>
        <source>Histórico Pagamento</source>
        <translation>Historial Pago</translation>
    </message>
    <message>
        <source>Consultar Histórico das Transações de Pagamento</source>
        <translation>Consultar Historial de las Transacciones de Pago</translation>
    </message>
    <message>
        <source>Histórico Reentrega</source>
        <translation>Historial Reentrega</translation>
    </message>
    <message>
        <source>Incluir Produto Composição</source>
        <translation>Incluir Producto Composición</translation>
    </message>
    <message>
        <source>Incluir Produto do Boletim Ocorrência</source>
        <translation>Incluir Producto del Boletín Ocurrencia</translation>
    </message>
    <message>
        <source>Liberar Preço</source>
        <translation>Liberar Precio</translation>
    </message>
    <message>
        <source>Liberar Preço de Venda</source>
        <translation>Liberar Precio de Venta</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Límite Crédito</translation>
    </message>
    <message>
        <source>Limite p/ Dia</source>
        <translation>Límite p/ Día</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Límite p/ Pedido</translation>
    </message>
    <message>
        <source>Lista de Cortes de Produtos</source>
        <translation>Lista de Cortes de Productos</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Modalidad Flete</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Nota Devolução</source>
        <translation>Factura Devolución</translation>
    </message>
    <message>
        <source>Nº Itens</source>
        <translation>Nº Ítems</translation>
    </message>
    <message>
        <source>Número Nota  Fiscal</source>
        <translation>Número Factura  Fiscal</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Observação Nota Remessa</source>
        <translation>Observación Factura Remesa</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Orden Carga</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Pedido Cliente</source>
        <translation>Pedido Cliente</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Peso Bruto: %1</source>
        <translation>Peso Bruto: %1</translation>
    </message>
    <message>
        <source>Porto</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Prevista</source>
        <translation>Prevista</translation>
    </message>
    <message>
        <source>Preço Mínimo</source>
        <translation>Precio Mínimo</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Quantidade Negociada Por Pedido (Mix de Produtos)</source>
        <translation>Cantidad Negociada por Pedido (Mix de Productos)</translation>
    </message>
    <message>
        <source>Calcula Preço Mínimo para os itens do pedido</source>
        <translation>Calcula el Precio Mínimo para los ítems del pedido</translation>
    </message>
    <message>
        <source>Região</source>
        <translation>Región</translation>
    </message>
    <message>
        <source>Remessa por Conta e Ordem</source>
        <translation>Remesa por Cuenta y Orden</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representante</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Restante</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Seção Comercial</source>
        <translation>Sección Comercial</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Situação Cliente Sefaz</source>
        <translation>Situación Cliente Sefaz</translation>
    </message>
    <message>
        <source>Situação SEFAZ</source>
        <translation>Situación SEFAZ</translation>
    </message>
    <message>
        <source>Situação do Cliente </source>
        <translation>Situación del Cliente </translation>
    </message>
    <message>
        <source>Solicitar &amp;Crédito</source>
        <translation>Solicitar &amp;Crédito</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Tabela de Preço</source>
        <translation>Tabla de Precio</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Título Liberação</source>
        <translation>Título Liberación</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Un.</source>
        <translation>Un.</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Valor Base</source>
        <translation>Valor Base</translation>
    </message>
    <message>
        <source>Valor Comissão</source>
        <translation>Valor Comisión</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Valor do Frete </source>
        <translation>Valor del Flete </translation>
    </message>
    <message>
        <source>Você não possui permissão para Solicitar Crédito!</source>
        <translation>¡Usted no tiene permiso para Solicitar Crédito!</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pedidos Pendientes</translation>
    </message>
    <message>
        <source>Tolerância Categ.</source>
        <translation>Tolerancia Categ.</translation>
    </message>
    <message>
        <source>Situação Cliente</source>
        <translation>Situación Cliente</translation>
    </message>
    <message>
        <source>Vencimentos</source>
        <translation>Vencimientos</translation>
    </message>
    <message>
        <source>Atualizar Situação do Cliente</source>
        <translation>Actualizar Situación del Cliente</translation>
    </message>
    <message>
        <source>Desconto Promocional</source>
        <translation>Descuento Promocional</translation>
    </message>
    <message>
        <source>Desconto Financeiro</source>
        <translation>Descuento Financiero</translation>
    </message>
    <message>
        <source>Desconto Especial</source>
        <translation>Descuento Especial</translation>
    </message>
    <message>
        <source>* Desconto referênte ao Suframa</source>
        <translation>* Descuento referente a Suframa</translation>
    </message>
    <message>
        <source>Endereço do Cliente</source>
        <translation>Dirección del Cliente</translation>
    </message>
    <message>
        <source>Local de Entrega</source>
        <translation>Lugar de Entrega</translation>
    </message>
    <message>
        <source>Endereço Principal</source>
        <translation>Dirección Principal</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Otro</translation>
    </message>
    <message>
        <source>Total Descontos</source>
        <translation>Total Descuentos</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Validez</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Und</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unitario</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Qtde Original</source>
        <translation>Cant. Original</translation>
    </message>
    <message>
        <source>* Preço unitário venda menor que o preço mínimo permitido</source>
        <translation>* Precio unitario de venta menor que el precio mínimo permitido</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Incluye Ítems del Pedido</translation>
    </message>
    <message>
        <source>Altera Itens Pedido</source>
        <translation>Modifica Ítems del Pedido</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Borra Ítems del Pedido</translation>
    </message>
    <message>
        <source>Liberar Preço de Venda</source>
        <translation>Liberar Precio de Venta</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_DigitacaoPedidoCorteProduto</name>
    <message>
        <source>Cortar Produto do Pedido</source>
        <translation>Cortar Producto del Pedido</translation>
    </message>
    <message>
        <source>&amp;Cortar Produto</source>
        <translation>&amp;Cortar Producto</translation>
    </message>
    <message>
        <source>Cortar Produto</source>
        <translation>Cortar Producto</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Quantidade Original</source>
        <translation>Cantidad Original</translation>
    </message>
    <message>
        <source>Quantidade Já Cortada</source>
        <translation>Cantidad Ya Cortada</translation>
    </message>
    <message>
        <source>Quantidade à Cortar</source>
        <translation>Cantidad a Cortar</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justificación</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_DigitacaoPedidoListaCortesProdutos</name>
    <message>
        <source>Lista de Cortes de Produtos</source>
        <translation>Lista de Cortes de Productos</translation>
    </message>
    <message>
        <source>&amp;Descartar</source>
        <translation>&amp;Descartar</translation>
    </message>
    <message>
        <source>Descartar Produto</source>
        <translation>Descartar Producto</translation>
    </message>
    <message>
        <source>&amp;Recuperar</source>
        <translation>&amp;Recuperar</translation>
    </message>
    <message>
        <source>Recuperar Produto</source>
        <translation>Recuperar Producto</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Recuperar </source>
        <translation>Recuperar </translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Meu Pedido</source>
        <translation>Mi Pedido</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pendientes</translation>
    </message>
    <message>
        <source>Descartados</source>
        <translation>Descartados</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Corte</source>
        <translation>Corte</translation>
    </message>
    <message>
        <source>Estoque Diponível</source>
        <translation>Stock Disponible</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>Unid.</source>
        <translation>Unid.</translation>
    </message>
    <message>
        <source>Vlr. Unit.</source>
        <translation>Vlr. Unit.</translation>
    </message>
    <message>
        <source>Vlr. Total Item</source>
        <translation>Vlr. Total Ítem</translation>
    </message>
    <message>
        <source>Data Corte</source>
        <translation>Fecha Corte</translation>
    </message>
    <message>
        <source>Usuário Corte</source>
        <translation>Usuario Corte</translation>
    </message>
    <message>
        <source>Justificativa Corte</source>
        <translation>Justificación Corte</translation>
    </message>
    <message>
        <source>Data Descarte</source>
        <translation>Fecha Descarte</translation>
    </message>
    <message>
        <source>Usuário Descarte</source>
        <translation>Usuario Descarte</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_Solicita_Alteracao_Limite_Credito</name>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localiza</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Aprobación</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Código Cliente</source>
        <translation>Código Cliente</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Solicitud</translation>
    </message>
    <message>
        <source>Solicitação de Limite de Crédito</source>
        <translation>Solicitud de Límite de Crédito</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_Solicita_Alteracao_Limite_Credito_Detalhe</name>
    <message>
        <source>Aprovado Por</source>
        <translation>Aprobado Por</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Detalhes Solicitação de Limite de Crédito</source>
        <translation>Detalles Solicitud de Límite de Crédito</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Esta Solicitação</source>
        <translation>Esta Solicitud</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Límite Crédito</translation>
    </message>
    <message>
        <source>Limite Solicitado</source>
        <translation>Límite Solicitado</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Límite p/ Pedido</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Fantasía</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pedidos Pendientes</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Saldo</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Situação do Cliente</source>
        <translation>Situación del Cliente</translation>
    </message>
    <message>
        <source>Solicitado Por</source>
        <translation>Solicitado Por</translation>
    </message>
    <message>
        <source>Tolerância Categ.</source>
        <translation>Tolerancia Categ.</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheProduto</name>
    <message>
        <source> FIFO / FEFO </source>
        <translation> FIFO / FEFO </translation>
    </message>
    <message>
        <source>Altera Itens Pedido</source>
        <translation>Modifica Ítems Pedido</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Atualizar Situação do Cliente</source>
        <translation>Actualizar Situación del Cliente</translation>
    </message>
    <message>
        <source>Campanha</source>
        <translation>Campaña</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Critério Expedição</source>
        <translation>Criterio Expedición</translation>
    </message>
    <message>
        <source>Critério Faturamento</source>
        <translation>Criterio Facturación</translation>
    </message>
    <message>
        <source>Código Produto Cliente</source>
        <translation>Código Producto Cliente</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Data de Validade</source>
        <translation>Fecha de Vencimiento</translation>
    </message>
    <message>
        <source>Desativar Validação da Ordem de Venda</source>
        <translation>Desactivar Validación de la Orden de Venta</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Descuento</translation>
    </message>
    <message>
        <source>Detalhe Itens</source>
        <translation>Detalle Ítems</translation>
    </message>
    <message>
        <source>Drawback</source>
        <translation>Drawback</translation>
    </message>
    <message>
        <source>Estoque Comercial</source>
        <translation>Stock Comercial</translation>
    </message>
    <message>
        <source>Estoque Vendas (Cota)</source>
        <translation>Stock Ventas (Cuota)</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Excluye Ítems Pedido</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Excluir</translation>
    </message>
    <message>
        <source>Exportação</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <source>Faltam:</source>
        <translation>Faltan:</translation>
    </message>
    <message>
        <source>Forma de Expedição</source>
        <translation>Forma de Expedición</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Incluye Ítems Pedido</translation>
    </message>
    <message>
        <source>Incluir</source>
        <translation>Incluir</translation>
    </message>
    <message>
        <source>Item Pedido Cliente</source>
        <translation>Ítem Pedido Cliente</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Lector</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Mercado Destino</source>
        <translation>Mercado Destino</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Ordem de Venda</source>
        <translation>Orden de Venta</translation>
    </message>
    <message>
        <source>Permite Carregar Produção Dia</source>
        <translation>Permite Cargar Producción del Día</translation>
    </message>
    <message>
        <source>Peso Médio :</source>
        <translation>Peso Medio :</translation>
    </message>
    <message>
        <source>Unidade Média :</source>
        <translation>Unidad Media :</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Qtde Expedida</source>
        <translation>Cant. Expedida</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Quantidade Auxiliar</source>
        <translation>Cantidad Auxiliar</translation>
    </message>
    <message>
        <source>Quilos</source>
        <translation>Kilos</translation>
    </message>
    <message>
        <source>Reservas</source>
        <translation>Reservas</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Tabla Precio</translation>
    </message>
    <message>
        <source>Tipo de Medida</source>
        <translation>Tipo de Medida</translation>
    </message>
    <message>
        <source>Total do Item</source>
        <translation>Total del Ítem</translation>
    </message>
    <message>
        <source>Total do Pedido</source>
        <translation>Total del Pedido</translation>
    </message>
    <message>
        <source>Total do Ítem:</source>
        <translation>Total del Ítem:</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unidad</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Valor Unitario</translation>
    </message>
    <message>
        <source>Volumes</source>
        <translation>Volúmenes</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Reserva</source>
        <translation>Reserva</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Número Caja</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_MotivoSintegra</name>
    <message>
        <source>Motivo para Liberação do Pedido</source>
        <translation>Motivo para Liberación del Pedido</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Ok e Fechar a tela</source>
        <translation>Ok y Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPreco</name>
    <message>
        <source>Liberação de Preço</source>
        <translation>Liberación de Precio</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Planilha de Liberação</source>
        <translation>Planilla de Liberación</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Liberado</source>
        <translation>Liberado</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representante</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPrecoDetalhe</name>
    <message>
        <source>Detalhes da Liberação de Preço</source>
        <translation>Detalles de la Liberación de Precio</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representante</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Tabela de Preço</source>
        <translation>Tabla de Precio</translation>
    </message>
    <message>
        <source>Condição</source>
        <translation>Condición</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Quantidade Prevista</source>
        <translation>Cantidad Prevista</translation>
    </message>
    <message>
        <source>Preço Anterior</source>
        <translation>Precio Anterior</translation>
    </message>
    <message>
        <source>Preço Liberado</source>
        <translation>Precio Liberado</translation>
    </message>
    <message>
        <source>Preço Custo Liberado</source>
        <translation>Precio Costo Liberado</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>Preço Custo Anterior</source>
        <translation>Precio Costo Anterior</translation>
    </message>
    <message>
        <source>Usuário Liberação</source>
        <translation>Usuario Liberación</translation>
    </message>
    <message>
        <source>Desconto Fixo</source>
        <translation>Descuento Fijo</translation>
    </message>
    <message>
        <source>Valor Tabela</source>
        <translation>Valor Tabla</translation>
    </message>
    <message>
        <source>Liberar Rede</source>
        <translation>Liberar Red</translation>
    </message>
    <message>
        <source>Forçar Venda Liberada</source>
        <translation>Forzar Venta Liberada</translation>
    </message>
    <message>
        <source>A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços</source>
        <translation>La venta del producto quedará liberada, independientemente de estar bloqueada en la tabla de precios</translation>
    </message>
    <message>
        <source>Altera Preço Custo</source>
        <translation>Altera Precio Costo</translation>
    </message>
    <message>
        <source>Altera Comissão</source>
        <translation>Altera Comisión</translation>
    </message>
    <message>
        <source>Acordo Comercial</source>
        <translation>Acuerdo Comercial</translation>
    </message>
    <message>
        <source>Desconto Acrescido</source>
        <translation>Descuento Añadido</translation>
    </message>
    <message>
        <source>Pesquisa Representantes</source>
        <translation>Buscar Representantes</translation>
    </message>
    <message>
        <source>Pesquisa Clientes</source>
        <translation>Buscar Clientes</translation>
    </message>
    <message>
        <source>Pesquisa Tabela de Preços</source>
        <translation>Buscar Tabla de Precios</translation>
    </message>
    <message>
        <source>Pesquisa Condições de Pagamento</source>
        <translation>Buscar Condiciones de Pago</translation>
    </message>
    <message>
        <source>Pesquisa Produtos</source>
        <translation>Buscar Productos</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::SelecaoReserva</name>
    <message>
        <source>&amp;Reservar</source>
        <translation>&amp;Reservar</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheReservaPallet</name>
    <message>
        <source>&amp;Pesquisar Pallet</source>
        <translation>&amp;Buscar Pallet</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Menor Data Produção</source>
        <translation>Menor Fecha Producción</translation>
    </message>
    <message>
        <source>Menor Data Validade</source>
        <translation>Menor Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Detalhe - Seleção de Pallet</source>
        <translation>Detalle - Selección de Pallet</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheReservaCaixa</name>
    <message>
        <source>&amp;Pesquisar Caixa</source>
        <translation>&amp;Buscar Caja</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Caja</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha Producción</translation>
    </message>
    <message>
        <source> Data Validade</source>
        <translation> Fecha Vencimiento</translation>
    </message>
    <message>
        <source>Detalhe - Seleção de Caixas</source>
        <translation>Detalle - Selección de Cajas</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao</name>
    <message>
        <source>Detalhes Critério Expedição</source>
        <translation>Detalles Criterio Expedición</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Fecha Inicial</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>Fecha Final</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Número Lote</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_HistoricoTransacaoPagamento</name>
    <message>
        <source>Histórico Transação Pagamento</source>
        <translation>Historial Transacción Pago</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operación</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Data Evento</source>
        <translation>Fecha Evento</translation>
    </message>
    <message>
        <source>Vigência</source>
        <translation>Vigencia</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPrecoProduto</name>
    <message>
        <source>Planilha de Liberação</source>
        <translation>Planilla de Liberación</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Execute (F9)</source>
        <translation>Ejecutar (F9)</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representante</translation>
    </message>
    <message>
        <source>Tabela de Preço</source>
        <translation>Tabla de Precio</translation>
    </message>
    <message>
        <source>Condição</source>
        <translation>Condición</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Incluir</source>
        <translation>Incluir</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Produtos Padrão</source>
        <translation>Productos Estándar</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Incluir</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Produtos Padrão</source>
        <translation>&amp;Productos Estándar</translation>
    </message>
    <message>
        <source>Clique aqui para incluir um novo registro</source>
        <translation>Haga clic aquí para incluir un nuevo registro</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Peso Mínimo</source>
        <translation>Peso Mínimo</translation>
    </message>
    <message>
        <source>Qtde Prevista</source>
        <translation>Cant. Prevista</translation>
    </message>
    <message>
        <source>Preço Tabela</source>
        <translation>Precio Tabla</translation>
    </message>
    <message>
        <source>Preço Liberado</source>
        <translation>Precio Liberado</translation>
    </message>
    <message>
        <source>Forçar Venda Liberada</source>
        <translation>Forzar Venta Liberada</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Comisión</translation>
    </message>
    <message>
        <source>* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela de preço </source>
        <translation>* Forzar Venta Liberada: La venta del producto quedará liberada aunque esté bloqueada en la tabla de precios </translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPrecoProdutoPadrao</name>
    <message>
        <source>Produtos Padrão</source>
        <translation>Productos Estándar</translation>
    </message>
    <message>
        <source>Incluir</source>
        <translation>Incluir</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Eliminar</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
</TS>
