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
</TS>
