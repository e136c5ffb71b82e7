<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ordax::manifests::MotivoDialog</name>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Motivo</source>
        <translation>Motivo</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_InformaMotivoCancelamento</name>
    <message>
        <source>Informe o Motivo do Cancelamento</source>
        <translation>Informe el Motivo de la Cancelación</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_InformarMotivoRemocaoPedido</name>
    <message>
        <source>Informe o Motivo da Remoção de Pedidos Romaneio</source>
        <translation>Informe el Motivo de la Retirada de Pedidos de la Carga</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Login_Romaneio</name>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Digite o nome e a Senha do Usuário</source>
        <translation>Escriba el nombre y la Contraseña del Usuario</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio</name>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>&amp;Legenda</source>
        <translation>&amp;Leyenda</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Cancela o Romaneio</source>
        <translation>Cancela la Carga</translation>
    </message>
    <message>
        <source>Cancelados</source>
        <translation>Cancelados</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Embarcação</source>
        <translation>Embarcación</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Frete</source>
        <translation>Flete</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>Mestre</source>
        <translation>Maestro</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>Placa Veículo</source>
        <translation>Matrícula Vehículo</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Remessa</source>
        <translation>Remesa</translation>
    </message>
    <message>
        <source>Romaneios</source>
        <translation>Cargas</translation>
    </message>
    <message>
        <source>Safe Trace</source>
        <translation>Safe Trace</translation>
    </message>
    <message>
        <source>Saída</source>
        <translation>Salida</translation>
    </message>
    <message>
        <source>Transbordo</source>
        <translation>Transbordo</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Itens_Pedido</name>
    <message>
        <source>Itens Pedido</source>
        <translation>Ítems del Pedido</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>UN</source>
        <translation>UN</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Qtde. Faturar</source>
        <translation>Cant. a Facturar</translation>
    </message>
    <message>
        <source>Qtde. Corte</source>
        <translation>Cant. Cortada</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Valor Faturar</source>
        <translation>Valor a Facturar</translation>
    </message>
    <message>
        <source>Valor Corte</source>
        <translation>Valor Cortado</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado</name>
    <message>
        <source>Feriados</source>
        <translation>Feriados</translation>
    </message>
    <message>
        <source>Pedidos Disponíveis</source>
        <translation>Pedidos Disponibles</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Feriado</source>
        <translation>Feriado</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Legenda</name>
    <message>
        <source>Legenda</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Em Montagem</source>
        <translation>En Montaje</translation>
    </message>
    <message>
        <source>Liberado para Faturamento</source>
        <translation>Liberado para Facturación</translation>
    </message>
    <message>
        <source>Faturado</source>
        <translation>Facturado</translation>
    </message>
    <message>
        <source>Cancelado</source>
        <translation>Cancelado</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_VisualizaMotivoCancelamentoPedido</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Motivo de Cancelamento do Pedido</source>
        <translation>Motivo de Cancelación del Pedido</translation>
    </message>
</context>
</TS>
