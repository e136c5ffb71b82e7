<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ordax::orders::TF_DigitacaoPedido</name>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Gerar Romaneio</source>
        <translation>&amp;Generate Manifest</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>CNPJ/CPF Cliente</source>
        <translation>Customer Tax ID</translation>
    </message>
    <message>
        <source>Cancelar Pedido</source>
        <translation>Cancel Order</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Digitação Pedido Venda</source>
        <translation>Sales Order Entry</translation>
    </message>
    <message>
        <source>Emp&amp;resa</source>
        <translation>Comp&amp;any</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Sales Team</translation>
    </message>
    <message>
        <source>Gerar Romaneio</source>
        <translation>Generate Manifest</translation>
    </message>
    <message>
        <source>Número Pedido</source>
        <translation>Order Number</translation>
    </message>
    <message>
        <source>Perío&amp;do</source>
        <translation>Perio&amp;d</translation>
    </message>
    <message>
        <source>Região de Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_DigitacaoPedidoDetalhe</name>
    <message>
        <source> Observações Faturamento</source>
        <translation> Invoicing Notes</translation>
    </message>
    <message>
        <source> Observações de Expedição </source>
        <translation> Dispatch Notes </translation>
    </message>
    <message>
        <source> Observações do Corpo da Nota  </source>
        <translation> Invoice Body Notes  </translation>
    </message>
    <message>
        <source> Observações do Pedido </source>
        <translation> Order Notes </translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Calcular</source>
        <translation>&amp;Calculate</translation>
    </message>
    <message>
        <source>&amp;Descontos</source>
        <translation>&amp;Discounts</translation>
    </message>
    <message>
        <source>&amp;Entrega</source>
        <translation>&amp;Delivery</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Fretes</source>
        <translation>&amp;Freight</translation>
    </message>
    <message>
        <source>&amp;Habilitar Pedido</source>
        <translation>&amp;Enable Order</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Produtos</source>
        <translation>&amp;Products</translation>
    </message>
    <message>
        <source>Aliquota (%)</source>
        <translation>Rate (%)</translation>
    </message>
    <message>
        <source>Boletim Ocorrência</source>
        <translation>Occurrence Report</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>Categoria</source>
        <translation>Category</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Cliente Remessa</source>
        <translation>Shipment Customer</translation>
    </message>
    <message>
        <source>Cobrar Frete do Cliente</source>
        <translation>Charge Freight to Customer</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Condição Pagamento</source>
        <translation>Payment Terms</translation>
    </message>
    <message>
        <source>Cortar Produto</source>
        <translation>Cut Product</translation>
    </message>
    <message>
        <source>Cortar Produto do Pedido</source>
        <translation>Cut Product from Order</translation>
    </message>
    <message>
        <source>Criar Solicitação de Crédito</source>
        <translation>Create Credit Request</translation>
    </message>
    <message>
        <source>Criação</source>
        <translation>Created</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Código Produto</source>
        <translation>Product Code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Creation Date</translation>
    </message>
    <message>
        <source>Data Embarque</source>
        <translation>Shipping Date</translation>
    </message>
    <message>
        <source>Data Entrega</source>
        <translation>Delivery Date</translation>
    </message>
    <message>
        <source>Data Liberação</source>
        <translation>Release Date</translation>
    </message>
    <message>
        <source>Detalhe Pedido</source>
        <translation>Order Detail</translation>
    </message>
    <message>
        <source>Distribuição Rede</source>
        <translation>Network Distribution</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>E&amp;xportação</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Equipe de Venda</source>
        <translation>Sales Team</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Espécie Cobrança</source>
        <translation>Charge Kind</translation>
    </message>
    <message>
        <source>Exclui</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Fechar Pedido</source>
        <translation>Close Order</translation>
    </message>
    <message>
        <source>Histórico Pagamento</source>
        <translation>Payment History</translation>
    </message>
    <message>
        <source>Consultar Histórico das Transações de Pagamento</source>
        <translation>View the Payment Transaction History</translation>
    </message>
    <message>
        <source>Histórico Reentrega</source>
        <translation>Redelivery History</translation>
    </message>
    <message>
        <source>Incluir Produto Composição</source>
        <translation>Add Composition Product</translation>
    </message>
    <message>
        <source>Incluir Produto do Boletim Ocorrência</source>
        <translation>Add Product from Occurrence Report</translation>
    </message>
    <message>
        <source>Liberar Preço</source>
        <translation>Release Price</translation>
    </message>
    <message>
        <source>Liberar Preço de Venda</source>
        <translation>Release Sale Price</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Limite p/ Dia</source>
        <translation>Limit per Day</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Limit per Order</translation>
    </message>
    <message>
        <source>Lista de Cortes de Produtos</source>
        <translation>Product Cuts List</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Freight Mode</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Nota Devolução</source>
        <translation>Return Invoice</translation>
    </message>
    <message>
        <source>Nº Itens</source>
        <translation>No. Items</translation>
    </message>
    <message>
        <source>Número Nota  Fiscal</source>
        <translation>Invoice  Number</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Observação Nota Remessa</source>
        <translation>Shipment Invoice Note</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Loading Order</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Pedido Cliente</source>
        <translation>Customer Order</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Peso Bruto: %1</source>
        <translation>Gross Weight: %1</translation>
    </message>
    <message>
        <source>Porto</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Prevista</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>Preço Mínimo</source>
        <translation>Minimum Price</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Quantidade Negociada Por Pedido (Mix de Produtos)</source>
        <translation>Negotiated Quantity per Order (Product Mix)</translation>
    </message>
    <message>
        <source>Calcula Preço Mínimo para os itens do pedido</source>
        <translation>Calculates the minimum price for the order&apos;s items</translation>
    </message>
    <message>
        <source>Região</source>
        <translation>Region</translation>
    </message>
    <message>
        <source>Remessa por Conta e Ordem</source>
        <translation>Shipment on Behalf</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Restante</source>
        <translation>Remaining</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <source>Seção Comercial</source>
        <translation>Sales Section</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Situação Cliente Sefaz</source>
        <translation>Customer Tax Registry Status</translation>
    </message>
    <message>
        <source>Situação SEFAZ</source>
        <translation>Tax Registry Status</translation>
    </message>
    <message>
        <source>Situação do Cliente </source>
        <translation>Customer Status </translation>
    </message>
    <message>
        <source>Solicitar &amp;Crédito</source>
        <translation>Request &amp;Credit</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Tabela de Preço</source>
        <translation>Price Table</translation>
    </message>
    <message>
        <source>Total: %1</source>
        <translation>Total: %1</translation>
    </message>
    <message>
        <source>Título Liberação</source>
        <translation>Release Title</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Un.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Valor Base</source>
        <translation>Base Value</translation>
    </message>
    <message>
        <source>Valor Comissão</source>
        <translation>Commission Value</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Value</translation>
    </message>
    <message>
        <source>Valor do Frete </source>
        <translation>Freight Value </translation>
    </message>
    <message>
        <source>Você não possui permissão para Solicitar Crédito!</source>
        <translation>You are not allowed to request credit!</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debt</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Tolerância Categ.</source>
        <translation>Category Tolerance</translation>
    </message>
    <message>
        <source>Situação Cliente</source>
        <translation>Customer Status</translation>
    </message>
    <message>
        <source>Vencimentos</source>
        <translation>Due Dates</translation>
    </message>
    <message>
        <source>Atualizar Situação do Cliente</source>
        <translation>Refresh Customer Status</translation>
    </message>
    <message>
        <source>Desconto Promocional</source>
        <translation>Promotional Discount</translation>
    </message>
    <message>
        <source>Desconto Financeiro</source>
        <translation>Financial Discount</translation>
    </message>
    <message>
        <source>Desconto Especial</source>
        <translation>Special Discount</translation>
    </message>
    <message>
        <source>* Desconto referênte ao Suframa</source>
        <translation>* Suframa discount</translation>
    </message>
    <message>
        <source>Endereço do Cliente</source>
        <translation>Client&apos;s Address</translation>
    </message>
    <message>
        <source>Local de Entrega</source>
        <translation>Delivery Place</translation>
    </message>
    <message>
        <source>Endereço Principal</source>
        <translation>Main Address</translation>
    </message>
    <message>
        <source>Outro</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>Total Descontos</source>
        <translation>Total Discounts</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Validade</source>
        <translation>Expiry</translation>
    </message>
    <message>
        <source>Und</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Qtde Original</source>
        <translation>Original Qty</translation>
    </message>
    <message>
        <source>* Preço unitário venda menor que o preço mínimo permitido</source>
        <translation>* Unit sale price below the minimum price allowed</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Add Order Items</translation>
    </message>
    <message>
        <source>Altera Itens Pedido</source>
        <translation>Change Order Items</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Delete Order Items</translation>
    </message>
    <message>
        <source>Liberar Preço de Venda</source>
        <translation>Release Sale Price</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_DigitacaoPedidoCorteProduto</name>
    <message>
        <source>Cortar Produto do Pedido</source>
        <translation>Cut Product from Order</translation>
    </message>
    <message>
        <source>&amp;Cortar Produto</source>
        <translation>&amp;Cut Product</translation>
    </message>
    <message>
        <source>Cortar Produto</source>
        <translation>Cut Product</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Quantidade Original</source>
        <translation>Original Quantity</translation>
    </message>
    <message>
        <source>Quantidade Já Cortada</source>
        <translation>Quantity Already Cut</translation>
    </message>
    <message>
        <source>Quantidade à Cortar</source>
        <translation>Quantity to Cut</translation>
    </message>
    <message>
        <source>Justificativa</source>
        <translation>Justification</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_DigitacaoPedidoListaCortesProdutos</name>
    <message>
        <source>Lista de Cortes de Produtos</source>
        <translation>Product Cuts List</translation>
    </message>
    <message>
        <source>&amp;Descartar</source>
        <translation>&amp;Discard</translation>
    </message>
    <message>
        <source>Descartar Produto</source>
        <translation>Discard Product</translation>
    </message>
    <message>
        <source>&amp;Recuperar</source>
        <translation>&amp;Recover</translation>
    </message>
    <message>
        <source>Recuperar Produto</source>
        <translation>Recover Product</translation>
    </message>
    <message>
        <source>Descartar</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Recuperar </source>
        <translation>Recover </translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Meu Pedido</source>
        <translation>My Order</translation>
    </message>
    <message>
        <source>Pendentes</source>
        <translation>Pending</translation>
    </message>
    <message>
        <source>Descartados</source>
        <translation>Discarded</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Corte</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Estoque Diponível</source>
        <translation>Available Stock</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>KG</source>
        <translation>KG</translation>
    </message>
    <message>
        <source>Unid.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Vlr. Unit.</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Vlr. Total Item</source>
        <translation>Item Total</translation>
    </message>
    <message>
        <source>Data Corte</source>
        <translation>Cut Date</translation>
    </message>
    <message>
        <source>Usuário Corte</source>
        <translation>Cut User</translation>
    </message>
    <message>
        <source>Justificativa Corte</source>
        <translation>Cut Justification</translation>
    </message>
    <message>
        <source>Data Descarte</source>
        <translation>Discard Date</translation>
    </message>
    <message>
        <source>Usuário Descarte</source>
        <translation>Discard User</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_Solicita_Alteracao_Limite_Credito</name>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Aprovação</source>
        <translation>Approval</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Código Cliente</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ID</source>
        <translation>ID</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Solicitação</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Solicitação de Limite de Crédito</source>
        <translation>Credit Limit Request</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_Solicita_Alteracao_Limite_Credito_Detalhe</name>
    <message>
        <source>Aprovado Por</source>
        <translation>Approved By</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Detalhes Solicitação de Limite de Crédito</source>
        <translation>Credit Limit Request Details</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debt</translation>
    </message>
    <message>
        <source>Esta Solicitação</source>
        <translation>This Request</translation>
    </message>
    <message>
        <source>Limite Crédito</source>
        <translation>Credit Limit</translation>
    </message>
    <message>
        <source>Limite Solicitado</source>
        <translation>Requested Limit</translation>
    </message>
    <message>
        <source>Limite p/ Pedido</source>
        <translation>Limit per Order</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Pedidos Pendentes</source>
        <translation>Pending Orders</translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Saldo</source>
        <translation>Balance</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Situação do Cliente</source>
        <translation>Customer Status</translation>
    </message>
    <message>
        <source>Solicitado Por</source>
        <translation>Requested By</translation>
    </message>
    <message>
        <source>Tolerância Categ.</source>
        <translation>Category Tolerance</translation>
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
        <translation>Change Order Items</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Atualizar Situação do Cliente</source>
        <translation>Refresh Client Status</translation>
    </message>
    <message>
        <source>Campanha</source>
        <translation>Campaign</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Critério Expedição</source>
        <translation>Shipping Criteria</translation>
    </message>
    <message>
        <source>Critério Faturamento</source>
        <translation>Billing Criteria</translation>
    </message>
    <message>
        <source>Código Produto Cliente</source>
        <translation>Customer Product Code</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Data de Validade</source>
        <translation>Expiry Date</translation>
    </message>
    <message>
        <source>Desativar Validação da Ordem de Venda</source>
        <translation>Disable Sales Order Validation</translation>
    </message>
    <message>
        <source>Desconto</source>
        <translation>Discount</translation>
    </message>
    <message>
        <source>Detalhe Itens</source>
        <translation>Item Details</translation>
    </message>
    <message>
        <source>Drawback</source>
        <translation>Drawback</translation>
    </message>
    <message>
        <source>Estoque Comercial</source>
        <translation>Commercial Stock</translation>
    </message>
    <message>
        <source>Estoque Vendas (Cota)</source>
        <translation>Sales Stock (Quota)</translation>
    </message>
    <message>
        <source>Exclui Itens Pedido</source>
        <translation>Delete Order Items</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Exportação</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Faltam:</source>
        <translation>Missing:</translation>
    </message>
    <message>
        <source>Forma de Expedição</source>
        <translation>Shipping Mode</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Inclui Itens Pedido</source>
        <translation>Add Order Items</translation>
    </message>
    <message>
        <source>Incluir</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Item Pedido Cliente</source>
        <translation>Customer Order Item</translation>
    </message>
    <message>
        <source>Leitor</source>
        <translation>Reader</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Manual</translation>
    </message>
    <message>
        <source>Mercado Destino</source>
        <translation>Destination Market</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Ordem de Venda</source>
        <translation>Sales Order</translation>
    </message>
    <message>
        <source>Permite Carregar Produção Dia</source>
        <translation>Allow Loading Day's Production</translation>
    </message>
    <message>
        <source>Peso Médio :</source>
        <translation>Average Weight :</translation>
    </message>
    <message>
        <source>Unidade Média :</source>
        <translation>Average Units :</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Qtde Expedida</source>
        <translation>Shipped Qty</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Quantidade Auxiliar</source>
        <translation>Auxiliary Quantity</translation>
    </message>
    <message>
        <source>Quilos</source>
        <translation>Kilos</translation>
    </message>
    <message>
        <source>Reservas</source>
        <translation>Reservations</translation>
    </message>
    <message>
        <source>Tabela Preço</source>
        <translation>Price Table</translation>
    </message>
    <message>
        <source>Tipo de Medida</source>
        <translation>Measure Type</translation>
    </message>
    <message>
        <source>Total do Item</source>
        <translation>Item Total</translation>
    </message>
    <message>
        <source>Total do Pedido</source>
        <translation>Order Total</translation>
    </message>
    <message>
        <source>Total do Ítem:</source>
        <translation>Item Total:</translation>
    </message>
    <message>
        <source>Unidade</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Valor Unitário</source>
        <translation>Unit Price</translation>
    </message>
    <message>
        <source>Volumes</source>
        <translation>Packages</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold store</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Qtde.</source>
        <translation>Qty.</translation>
    </message>
    <message>
        <source>Reserva</source>
        <translation>Reserved</translation>
    </message>
    <message>
        <source>Número Caixa</source>
        <translation>Box Number</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_MotivoSintegra</name>
    <message>
        <source>Motivo para Liberação do Pedido</source>
        <translation>Reason for Releasing the Order</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
    </message>
    <message>
        <source>Ok e Fechar a tela</source>
        <translation>Ok and Close the screen</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPreco</name>
    <message>
        <source>Liberação de Preço</source>
        <translation>Price Release</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Planilha de Liberação</source>
        <translation>Release Sheet</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Liberado</source>
        <translation>Released</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Agent</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPrecoDetalhe</name>
    <message>
        <source>Detalhes da Liberação de Preço</source>
        <translation>Price Release Details</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Tabela de Preço</source>
        <translation>Price Table</translation>
    </message>
    <message>
        <source>Condição</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Quantidade Prevista</source>
        <translation>Expected Quantity</translation>
    </message>
    <message>
        <source>Preço Anterior</source>
        <translation>Previous Price</translation>
    </message>
    <message>
        <source>Preço Liberado</source>
        <translation>Released Price</translation>
    </message>
    <message>
        <source>Preço Custo Liberado</source>
        <translation>Released Cost Price</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>Preço Custo Anterior</source>
        <translation>Previous Cost Price</translation>
    </message>
    <message>
        <source>Usuário Liberação</source>
        <translation>Released By</translation>
    </message>
    <message>
        <source>Desconto Fixo</source>
        <translation>Fixed Discount</translation>
    </message>
    <message>
        <source>Valor Tabela</source>
        <translation>Table Value</translation>
    </message>
    <message>
        <source>Liberar Rede</source>
        <translation>Release Network</translation>
    </message>
    <message>
        <source>Forçar Venda Liberada</source>
        <translation>Force Released Sale</translation>
    </message>
    <message>
        <source>A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços</source>
        <translation>The product may be sold even where the price table blocks it</translation>
    </message>
    <message>
        <source>Altera Preço Custo</source>
        <translation>Change Cost Price</translation>
    </message>
    <message>
        <source>Altera Comissão</source>
        <translation>Change Commission</translation>
    </message>
    <message>
        <source>Acordo Comercial</source>
        <translation>Commercial Agreement</translation>
    </message>
    <message>
        <source>Desconto Acrescido</source>
        <translation>Added Discount</translation>
    </message>
    <message>
        <source>Pesquisa Representantes</source>
        <translation>Search Agents</translation>
    </message>
    <message>
        <source>Pesquisa Clientes</source>
        <translation>Search Customers</translation>
    </message>
    <message>
        <source>Pesquisa Tabela de Preços</source>
        <translation>Search Price Tables</translation>
    </message>
    <message>
        <source>Pesquisa Condições de Pagamento</source>
        <translation>Search Payment Conditions</translation>
    </message>
    <message>
        <source>Pesquisa Produtos</source>
        <translation>Search Products</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::SelecaoReserva</name>
    <message>
        <source>&amp;Reservar</source>
        <translation>&amp;Reserve</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheReservaPallet</name>
    <message>
        <source>&amp;Pesquisar Pallet</source>
        <translation>&amp;Search Pallet</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold store</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Menor Data Produção</source>
        <translation>Earliest Production Date</translation>
    </message>
    <message>
        <source>Menor Data Validade</source>
        <translation>Earliest Expiry Date</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Detalhe - Seleção de Pallet</source>
        <translation>Detail - Pallet Selection</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheReservaCaixa</name>
    <message>
        <source>&amp;Pesquisar Caixa</source>
        <translation>&amp;Search Box</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cold store</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source> Data Validade</source>
        <translation> Expiry Date</translation>
    </message>
    <message>
        <source>Detalhe - Seleção de Caixas</source>
        <translation>Detail - Box Selection</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao</name>
    <message>
        <source>Detalhes Critério Expedição</source>
        <translation>Shipping Criterion Details</translation>
    </message>
    <message>
        <source>Data Inicial</source>
        <translation>Start Date</translation>
    </message>
    <message>
        <source>Data Final</source>
        <translation>End Date</translation>
    </message>
    <message>
        <source>Número Lote</source>
        <translation>Lot Number</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
</context>
<context>
    <name>ordax::orders::TF_HistoricoTransacaoPagamento</name>
    <message>
        <source>Histórico Transação Pagamento</source>
        <translation>Payment Transaction History</translation>
    </message>
    <message>
        <source>Operação</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Data Evento</source>
        <translation>Event Date</translation>
    </message>
    <message>
        <source>Vigência</source>
        <translation>Valid Until</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPrecoProduto</name>
    <message>
        <source>Planilha de Liberação</source>
        <translation>Release Sheet</translation>
    </message>
    <message>
        <source>Execute</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>Execute (F9)</source>
        <translation>Execute (F9)</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Client</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Tabela de Preço</source>
        <translation>Price Table</translation>
    </message>
    <message>
        <source>Condição</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Rede</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Pesquisa (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Incluir</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Produtos Padrão</source>
        <translation>Default Products</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Produtos Padrão</source>
        <translation>Default &amp;Products</translation>
    </message>
    <message>
        <source>Clique aqui para incluir um novo registro</source>
        <translation>Click here to add a new record</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Peso Mínimo</source>
        <translation>Minimum Weight</translation>
    </message>
    <message>
        <source>Qtde Prevista</source>
        <translation>Expected Qty</translation>
    </message>
    <message>
        <source>Preço Tabela</source>
        <translation>Table Price</translation>
    </message>
    <message>
        <source>Preço Liberado</source>
        <translation>Released Price</translation>
    </message>
    <message>
        <source>Forçar Venda Liberada</source>
        <translation>Force Released Sale</translation>
    </message>
    <message>
        <source>Comissão</source>
        <translation>Commission</translation>
    </message>
    <message>
        <source>* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela de preço </source>
        <translation>* Force Released Sale: the product may be sold even when the price table blocks it </translation>
    </message>
</context>
<context>
    <name>ordax::order_lines::TF_LiberacaoPrecoProdutoPadrao</name>
    <message>
        <source>Produtos Padrão</source>
        <translation>Default Products</translation>
    </message>
    <message>
        <source>Incluir</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Excluir</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
</TS>
