<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ordax::manifests::MotivoDialog</name>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Reason</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_InformaMotivoCancelamento</name>
    <message>
        <source>Informe o Motivo do Cancelamento</source>
        <translation>Enter the Cancellation Reason</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_InformarMotivoRemocaoPedido</name>
    <message>
        <source>Informe o Motivo da Remoção de Pedidos Romaneio</source>
        <translation>Enter the Reason for Removing Orders from the Manifest</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Login_Romaneio</name>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Enter the User's name and Password</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio</name>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Legend</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Cancela o Romaneio</source>
        <translation>Cancels the Manifest</translation>
    </message>
    <message>
        <source>Cancelados</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Embarcação</source>
        <translation>Vessel</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Freight</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Mestre</source>
        <translation>Master</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>Placa Veículo</source>
        <translation>Vehicle Plate</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Remessa</source>
        <translation>Shipment</translation>
    </message>
    <message>
        <source>Romaneios</source>
        <translation>Manifests</translation>
    </message>
    <message>
        <source>Safe Trace</source>
        <translation>Safe Trace</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Departure</translation>
    </message>
    <message>
        <source>Transbordo</source>
        <translation>Transshipment</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Planejamento do Dia</source>
        <translation>Day Planning</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Base Date</translation>
    </message>
    <message>
        <source>   Data Entrega</source>
        <translation>   Delivery Date</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Com Pedidos</source>
        <translation>With Orders</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source> Janela Entrega</source>
        <translation> Delivery Window</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Gerar romaneio para os setores selecionados</source>
        <translation>Create a manifest for the selected sectors</translation>
    </message>
    <message>
        <source>Adicionar os pedidos selecionados ao romaneio</source>
        <translation>Add the selected orders to the manifest</translation>
    </message>
    <message>
        <source>Remover os pedidos selecionados do romaneio</source>
        <translation>Remove the selected orders from the manifest</translation>
    </message>
    <message>
        <source>Adiantar na ordem de carregamento</source>
        <translation>Move earlier in the loading order</translation>
    </message>
    <message>
        <source>Retardar na ordem de carregamento</source>
        <translation>Move later in the loading order</translation>
    </message>
    <message>
        <source>Romaneio anterior</source>
        <translation>Previous manifest</translation>
    </message>
    <message>
        <source>Próximo romaneio</source>
        <translation>Next manifest</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Entregas</source>
        <translation>Deliveries</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Entrega</source>
        <translation>Delivery</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Local de Entrega</source>
        <translation>Delivery Place</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Tipo Comissão</source>
        <translation>Commission Type</translation>
    </message>
    <message>
        <source>Previsão Embarque</source>
        <translation>Expected Shipping</translation>
    </message>
    <message>
        <source>Horário de Entrega</source>
        <translation>Delivery Hours</translation>
    </message>
    <message>
        <source>Espécie de Cobrança</source>
        <translation>Charge Species</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Net Weight</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Volume M3</source>
        <translation>Volume M3</translation>
    </message>
    <message>
        <source>Capacidade M3</source>
        <translation>Capacity M3</translation>
    </message>
    <message>
        <source>Disponível M3</source>
        <translation>Available M3</translation>
    </message>
    <message>
        <source>Ord.</source>
        <translation>Seq.</translation>
    </message>
    <message>
        <source>Peso Pedido</source>
        <translation>Order Weight</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Itens_Pedido</name>
    <message>
        <source>Itens Pedido</source>
        <translation>Order Items</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>UN</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Qtde. Faturar</source>
        <translation>Qty. to Invoice</translation>
    </message>
    <message>
        <source>Qtde. Corte</source>
        <translation>Qty. Cut</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Valor Faturar</source>
        <translation>Value to Invoice</translation>
    </message>
    <message>
        <source>Valor Corte</source>
        <translation>Value Cut</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado</name>
    <message>
        <source>Feriados</source>
        <translation>Holidays</translation>
    </message>
    <message>
        <source>Pedidos Disponíveis</source>
        <translation>Available Orders</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Feriado</source>
        <translation>Holiday</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Legenda</name>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Em Montagem</source>
        <translation>Being Assembled</translation>
    </message>
    <message>
        <source>Liberado para Faturamento</source>
        <translation>Released for Invoicing</translation>
    </message>
    <message>
        <source>Faturado</source>
        <translation>Invoiced</translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelled</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_VisualizaMotivoCancelamentoPedido</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Motivo de Cancelamento do Pedido</source>
        <translation>Order Cancellation Reason</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe</name>
    <message>
        <source>Inclui Romaneio Transbordo</source>
        <translation>Adds Transshipment Manifest</translation>
    </message>
    <message>
        <source>Exclui Romaneio Transbordo</source>
        <translation>Deletes Transshipment Manifest</translation>
    </message>
    <message>
        <source>Altera Romaneio Transbordo</source>
        <translation>Changes Transshipment Manifest</translation>
    </message>
    <message>
        <source>Razão Social Transportadora</source>
        <translation>Carrier Legal Name</translation>
    </message>
    <message>
        <source>Descrição Veículo</source>
        <translation>Vehicle Description</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Plate</translation>
    </message>
    <message>
        <source>Nome Motorista</source>
        <translation>Driver Name</translation>
    </message>
    <message>
        <source>Nome Entregador</source>
        <translation>Deliverer Name</translation>
    </message>
    <message>
        <source>Data geração XML</source>
        <translation>XML Generation Date</translation>
    </message>
    <message>
        <source>Usuário geração XML</source>
        <translation>XML Generated By</translation>
    </message>
    <message>
        <source>Data envio XML</source>
        <translation>XML Sent Date</translation>
    </message>
    <message>
        <source>Usuário envio XML</source>
        <translation>XML Sent By</translation>
    </message>
    <message>
        <source>Regerar XML</source>
        <translation>Regenerate XML</translation>
    </message>
    <message>
        <source>Enviar XML</source>
        <translation>Send XML</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data Envio</source>
        <translation>Sent On</translation>
    </message>
    <message>
        <source>Usuário Envio</source>
        <translation>Sent By</translation>
    </message>
    <message>
        <source>Data Cancelamento</source>
        <translation>Cancelled On</translation>
    </message>
    <message>
        <source>Usuário Cancelamento</source>
        <translation>Cancelled By</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operations</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>Marcar Enviado</source>
        <translation>Mark as Sent</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Exportar XML</source>
        <translation>Export XML</translation>
    </message>
    <message>
        <source>Envio</source>
        <translation>Request</translation>
    </message>
    <message>
        <source>Retorno</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>&amp;Adicionar</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation>&amp;Change</translation>
    </message>
    <message>
        <source>&amp;Carga</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Controle Pallet</source>
        <translation>&amp;Pallet Control</translation>
    </message>
    <message>
        <source>&amp;Enviar Arquivo</source>
        <translation>S&amp;end File</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Include</translation>
    </message>
    <message>
        <source>&amp;Salvar Arquivo</source>
        <translation>&amp;Save File</translation>
    </message>
    <message>
        <source>&amp;Transbordo Carga</source>
        <translation>&amp;Load Transshipment</translation>
    </message>
    <message>
        <source>A mensagem contida neste campo será impressa em todas </source>
        <translation>The message in this field will be printed on all </translation>
    </message>
    <message>
        <source>Adianta Ordem de Carregamento do Pedido</source>
        <translation>Move the Order Earlier in the Loading Order</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Ambos</source>
        <translation>Both</translation>
    </message>
    <message>
        <source>Armazém</source>
        <translation>Warehouse</translation>
    </message>
    <message>
        <source>Bruto (kg)</source>
        <translation>Gross (kg)</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>CSN</source>
        <translation>CSN</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancellation</translation>
    </message>
    <message>
        <source>Capacidade (kg)</source>
        <translation>Capacity (kg)</translation>
    </message>
    <message>
        <source>Capacidade (m³)</source>
        <translation>Capacity (m³)</translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation>Loading</translation>
    </message>
    <message>
        <source>Carretas</source>
        <translation>Trailers</translation>
    </message>
    <message>
        <source>Ce&amp;rtificado Sanitário Nacional</source>
        <translation>National Health Ce&amp;rtificate</translation>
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
        <source>Data Saída (Simples Remessa)</source>
        <translation>Departure Date (Simple Shipment)</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Departure Date</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unmark All</translation>
    </message>
    <message>
        <source>Detalhes Romaneio</source>
        <translation>Manifest Details</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Detalhes do Pedido</source>
        <translation>Order Details</translation>
    </message>
    <message>
        <source>Disponível (kg)</source>
        <translation>Available (kg)</translation>
    </message>
    <message>
        <source>Disponível (m³)</source>
        <translation>Available (m³)</translation>
    </message>
    <message>
        <source>E&amp;xcluir</source>
        <translation>De&amp;lete</translation>
    </message>
    <message>
        <source>Embarcação</source>
        <translation>Vessel</translation>
    </message>
    <message>
        <source>Entregador 2</source>
        <translation>Deliverer 2</translation>
    </message>
    <message>
        <source>Entregador</source>
        <translation>Deliverer</translation>
    </message>
    <message>
        <source>Expedir</source>
        <translation>Ship From</translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation>Shipping</translation>
    </message>
    <message>
        <source>Exportação</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>G&amp;eral</source>
        <translation>G&amp;eneral</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Receiving Hours</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Seal</translation>
    </message>
    <message>
        <source>Liberar para a Expedição</source>
        <translation>Release for Shipping</translation>
    </message>
    <message>
        <source>Liberar para o Faturamento</source>
        <translation>Release for Invoicing</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Marcar Todos</source>
        <translation>Mark All</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Freight Terms</translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation>Monitoring</translation>
    </message>
    <message>
        <source>Montagem</source>
        <translation>Assembly</translation>
    </message>
    <message>
        <source>Motivo do Cancelamento</source>
        <translation>Cancellation Reason</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>Obs. Nota Fiscal</source>
        <translation>Invoice Notes</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Loading Order</translation>
    </message>
    <message>
        <source>Ordem Embarque</source>
        <translation>Boarding Order</translation>
    </message>
    <message>
        <source>Pedido CT-e</source>
        <translation>CT-e Order</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Weighing</translation>
    </message>
    <message>
        <source>Peso Balanção</source>
        <translation>Scale Weight</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Plate / State</translation>
    </message>
    <message>
        <source>Próprio</source>
        <translation>Own</translation>
    </message>
    <message>
        <source>Reentrega</source>
        <translation>Re-delivery</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Remover Pedido do Romaneio</source>
        <translation>Remove Order from the Manifest</translation>
    </message>
    <message>
        <source>Remover</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Retarda Ordem de Carregamento do Pedido</source>
        <translation>Move the Order Later in the Loading Order</translation>
    </message>
    <message>
        <source>Romaneio Mestre</source>
        <translation>Master Manifest</translation>
    </message>
    <message>
        <source>Romaneio removido para Reentrega</source>
        <translation>Manifest removed for re-delivery</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <source>Safe Trace</source>
        <translation>Safe Trace</translation>
    </message>
    <message>
        <source>Selo Fiscal</source>
        <translation>Fiscal Seal</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Terceiros</source>
        <translation>Third Party</translation>
    </message>
    <message>
        <source>Tipo Operação</source>
        <translation>Operation Type</translation>
    </message>
    <message>
        <source>Tipo Transporte</source>
        <translation>Transport Type</translation>
    </message>
    <message>
        <source>Transbordo de Carga</source>
        <translation>Load Transshipment</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Ver Motivo do Cancelamento</source>
        <translation>See the Cancellation Reason</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Volume (m³)</source>
        <translation>Volume (m³)</translation>
    </message>
    <message>
        <source>as notas fiscais do romaneio.</source>
        <translation>invoices of the manifest.</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Ordem_Carregamento</name>
    <message>
        <source>Detalhes Ordem Carregamento</source>
        <translation>Loading Order Details</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Loading Order</translation>
    </message>
    <message>
        <source>Ordem Embarque</source>
        <translation>Shipping Order</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Company Name</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Endereço </source>
        <translation>Address </translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Total a Faturar</source>
        <translation>Total to Invoice</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Receiving Hours</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_RomaneioDetalheMonitoramento</name>
    <message>
        <source>Informe o número do Protocolo Monitoramento </source>
        <translation>Enter the Monitoring Protocol number </translation>
    </message>
    <message>
        <source>Número Protocolo</source>
        <translation>Protocol Number</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirm</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancel</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Pedido_Romaneio</name>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Loading Order</translation>
    </message>
    <message>
        <source>Ordem Embarque</source>
        <translation>Shipping Order</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>Avulso</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Pedidos Disponíveis</source>
        <translation>Available Orders</translation>
    </message>
    <message>
        <source>Reentregas</source>
        <translation>Redeliveries</translation>
    </message>
    <message>
        <source>Pedidos Montados</source>
        <translation>Assembled Orders</translation>
    </message>
    <message>
        <source>Observação Faturamento</source>
        <translation>Billing Note</translation>
    </message>
    <message>
        <source>Observação Expedição</source>
        <translation>Shipping Note</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Seleciona Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>&amp;Itens Pedido</source>
        <translation>Order &amp;Items</translation>
    </message>
    <message>
        <source>&amp;Ordem Carregamento</source>
        <translation>Loading &amp;Order</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>F&amp;iltro</source>
        <translation>F&amp;ilter</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Executa o filtro</source>
        <translation>Runs the filter</translation>
    </message>
    <message>
        <source>Preferência Faturamento</source>
        <translation>Billing Preference</translation>
    </message>
    <message>
        <source>Vencidas</source>
        <translation>Due</translation>
    </message>
    <message>
        <source>A Vencer</source>
        <translation>Not Yet Due</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Legend</translation>
    </message>
    <message>
        <source>Feriado no local de entrega</source>
        <translation>Holiday at the delivery place</translation>
    </message>
    <message>
        <source>Pref. Fat. maior que data atual</source>
        <translation>Billing pref. later than today</translation>
    </message>
    <message>
        <source>Faturamento Antecipado</source>
        <translation>Advance Billing</translation>
    </message>
    <message>
        <source>Exibir Feriados</source>
        <translation>Show Holidays</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Gross</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Entregas</source>
        <translation>Deliveries</translation>
    </message>
    <message>
        <source>Volume (m³)</source>
        <translation>Volume (m³)</translation>
    </message>
    <message>
        <source>Capacidade (m³)</source>
        <translation>Capacity (m³)</translation>
    </message>
    <message>
        <source>Disponível (m³)</source>
        <translation>Available (m³)</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
    </message>
    <message>
        <source>Pref. Fat.</source>
        <translation>Billing Pref.</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>City</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Total Volumes</source>
        <translation>Total Packages</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>P. Bruto</source>
        <translation>Gross Wt.</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Cod. Cliente</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Cód. Setor</source>
        <translation>Sector Code</translation>
    </message>
    <message>
        <source>Cód. Ordem</source>
        <translation>Order Code</translation>
    </message>
    <message>
        <source>Setor Venda</source>
        <translation>Sales Sector</translation>
    </message>
    <message>
        <source>Gerente/Supervisor</source>
        <translation>Manager/Supervisor</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Receiving Hours</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <source>Reentrega</source>
        <translation>Redelivery</translation>
    </message>
    <message>
        <source>Faturado</source>
        <translation>Invoiced</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Peso (Kg)</source>
        <translation>Weight (Kg)</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Sales Region</translation>
    </message>
    <message>
        <source>Agente de Vendas</source>
        <translation>Sales Agent</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Categoria Pedido</source>
        <translation>Order Category</translation>
    </message>
    <message>
        <source>Data Preferência Faturamento</source>
        <translation>Billing Preference Date</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Setor de Venda</source>
        <translation>Sales Sector</translation>
    </message>
    <message>
        <source>&lt; Nenhum &gt;</source>
        <translation>&lt; None &gt;</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Transbordo</name>
    <message>
        <source>Detalhes Romaneio Transbordo</source>
        <translation>Transshipment Manifest Details</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>G&amp;eral</source>
        <translation>G&amp;eneral</translation>
    </message>
    <message>
        <source>&amp;Carga</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Carrier</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Plate / State</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Driver</translation>
    </message>
    <message>
        <source>Entregador</source>
        <translation>Deliverer</translation>
    </message>
    <message>
        <source>Entregador 2</source>
        <translation>Deliverer 2</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Observações Nota</source>
        <translation>Invoice Notes</translation>
    </message>
    <message>
        <source>&amp;Montagem</source>
        <translation>&amp;Assembly</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Bruto (kg)</source>
        <translation>Gross (kg)</translation>
    </message>
    <message>
        <source>Líquido (kg)</source>
        <translation>Net (kg)</translation>
    </message>
    <message>
        <source>Capacidade (kg)</source>
        <translation>Capacity (kg)</translation>
    </message>
    <message>
        <source>Disponível (kg)</source>
        <translation>Available (kg)</translation>
    </message>
    <message>
        <source>Volume (m³)</source>
        <translation>Volume (m³)</translation>
    </message>
    <message>
        <source>Disponível (m³)</source>
        <translation>Available (m³)</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Pedido_Transbordo</name>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Ordem Carregamento</source>
        <translation>&amp;Loading Order</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agent</translation>
    </message>
    <message>
        <source>Avulso</source>
        <translation>Single</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Postal Code</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>Tax ID</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacity</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Arrival</translation>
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
        <source>Cód. Cidade</source>
        <translation>City Code</translation>
    </message>
    <message>
        <source>Cód. Cliente</source>
        <translation>Customer Code</translation>
    </message>
    <message>
        <source>Cód. Setor</source>
        <translation>Sector Code</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Available</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Issued</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Entregas</source>
        <translation>Deliveries</translation>
    </message>
    <message>
        <source>Espécie de Cobrança</source>
        <translation>Payment Type</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Trade Name</translation>
    </message>
    <message>
        <source>Notas Fiscais Autorizadas</source>
        <translation>Authorised Invoices</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Pedidos Disponíveis</source>
        <translation>Available Orders</translation>
    </message>
    <message>
        <source>Pedidos Montados</source>
        <translation>Assembled Orders</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Orders</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Gross Weight</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Pref. Faturamento</source>
        <translation>Billing Pref.</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Legal Name</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Sales Agent</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Manifest</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Setor Venda</source>
        <translation>Sales Sector</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Delivery Sector</translation>
    </message>
    <message>
        <source>Transbordo de Notas Autorizadas</source>
        <translation>Authorised Invoice Transshipment</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Total Value</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volume</translation>
    </message>
</context>
</TS>
