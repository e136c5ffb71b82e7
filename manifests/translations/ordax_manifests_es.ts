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
    <message>
        <source>Planejamento do Dia</source>
        <translation>Planificación del Día</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Base</translation>
    </message>
    <message>
        <source>   Data Entrega</source>
        <translation>   Fecha Entrega</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Sector Entrega</translation>
    </message>
    <message>
        <source>Com Pedidos</source>
        <translation>Con Pedidos</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Fantasía</translation>
    </message>
    <message>
        <source> Janela Entrega</source>
        <translation> Ventana Entrega</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Pedidos</translation>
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
        <source>Gerar romaneio para os setores selecionados</source>
        <translation>Generar romaneo para los sectores seleccionados</translation>
    </message>
    <message>
        <source>Adicionar os pedidos selecionados ao romaneio</source>
        <translation>Agregar los pedidos seleccionados al romaneo</translation>
    </message>
    <message>
        <source>Remover os pedidos selecionados do romaneio</source>
        <translation>Quitar los pedidos seleccionados del romaneo</translation>
    </message>
    <message>
        <source>Adiantar na ordem de carregamento</source>
        <translation>Adelantar en el orden de carga</translation>
    </message>
    <message>
        <source>Retardar na ordem de carregamento</source>
        <translation>Atrasar en el orden de carga</translation>
    </message>
    <message>
        <source>Romaneio anterior</source>
        <translation>Romaneo anterior</translation>
    </message>
    <message>
        <source>Próximo romaneio</source>
        <translation>Próximo romaneo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Entregas</source>
        <translation>Entregas</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Entrega</source>
        <translation>Entrega</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Local de Entrega</source>
        <translation>Lugar de Entrega</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Código Postal</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Tipo Comissão</source>
        <translation>Tipo Comisión</translation>
    </message>
    <message>
        <source>Previsão Embarque</source>
        <translation>Previsión Embarque</translation>
    </message>
    <message>
        <source>Horário de Entrega</source>
        <translation>Horario de Entrega</translation>
    </message>
    <message>
        <source>Espécie de Cobrança</source>
        <translation>Especie de Cobranza</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Peso Líquido</source>
        <translation>Peso Neto</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacidad</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Volume M3</source>
        <translation>Volumen M3</translation>
    </message>
    <message>
        <source>Capacidade M3</source>
        <translation>Capacidad M3</translation>
    </message>
    <message>
        <source>Disponível M3</source>
        <translation>Disponible M3</translation>
    </message>
    <message>
        <source>Ord.</source>
        <translation>Ord.</translation>
    </message>
    <message>
        <source>Peso Pedido</source>
        <translation>Peso Pedido</translation>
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
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe</name>
    <message>
        <source>Inclui Romaneio Transbordo</source>
        <translation>Incluye Romaneo de Transbordo</translation>
    </message>
    <message>
        <source>Exclui Romaneio Transbordo</source>
        <translation>Excluye Romaneo de Transbordo</translation>
    </message>
    <message>
        <source>Altera Romaneio Transbordo</source>
        <translation>Modifica Romaneo de Transbordo</translation>
    </message>
    <message>
        <source>Razão Social Transportadora</source>
        <translation>Razón Social Transportadora</translation>
    </message>
    <message>
        <source>Descrição Veículo</source>
        <translation>Descripción Vehículo</translation>
    </message>
    <message>
        <source>Placa</source>
        <translation>Placa</translation>
    </message>
    <message>
        <source>Nome Motorista</source>
        <translation>Nombre Conductor</translation>
    </message>
    <message>
        <source>Nome Entregador</source>
        <translation>Nombre Repartidor</translation>
    </message>
    <message>
        <source>Data geração XML</source>
        <translation>Fecha generación XML</translation>
    </message>
    <message>
        <source>Usuário geração XML</source>
        <translation>Usuario generación XML</translation>
    </message>
    <message>
        <source>Data envio XML</source>
        <translation>Fecha envío XML</translation>
    </message>
    <message>
        <source>Usuário envio XML</source>
        <translation>Usuario envío XML</translation>
    </message>
    <message>
        <source>Regerar XML</source>
        <translation>Regenerar XML</translation>
    </message>
    <message>
        <source>Enviar XML</source>
        <translation>Enviar XML</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Data Envio</source>
        <translation>Fecha Envío</translation>
    </message>
    <message>
        <source>Usuário Envio</source>
        <translation>Usuario Envío</translation>
    </message>
    <message>
        <source>Data Cancelamento</source>
        <translation>Fecha Cancelación</translation>
    </message>
    <message>
        <source>Usuário Cancelamento</source>
        <translation>Usuario Cancelación</translation>
    </message>
    <message>
        <source>Protocolo</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Operações</source>
        <translation>Operaciones</translation>
    </message>
    <message>
        <source>Enviar</source>
        <translation>Enviar</translation>
    </message>
    <message>
        <source>Marcar Enviado</source>
        <translation>Marcar Enviado</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Exportar XML</source>
        <translation>Exportar XML</translation>
    </message>
    <message>
        <source>Envio</source>
        <translation>Envío</translation>
    </message>
    <message>
        <source>Retorno</source>
        <translation>Respuesta</translation>
    </message>
    <message>
        <source>Progresso</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>&amp;Adicionar</source>
        <translation>&amp;Añadir</translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Carga</source>
        <translation>&amp;Carga</translation>
    </message>
    <message>
        <source>&amp;Controle Pallet</source>
        <translation>&amp;Control de Pallets</translation>
    </message>
    <message>
        <source>&amp;Enviar Arquivo</source>
        <translation>&amp;Enviar Archivo</translation>
    </message>
    <message>
        <source>&amp;Incluir</source>
        <translation>&amp;Incluir</translation>
    </message>
    <message>
        <source>&amp;Salvar Arquivo</source>
        <translation>&amp;Guardar Archivo</translation>
    </message>
    <message>
        <source>&amp;Transbordo Carga</source>
        <translation>&amp;Transbordo de Carga</translation>
    </message>
    <message>
        <source>A mensagem contida neste campo será impressa em todas </source>
        <translation>El mensaje de este campo se imprimirá en todas </translation>
    </message>
    <message>
        <source>Adianta Ordem de Carregamento do Pedido</source>
        <translation>Adelanta el Orden de Carga del Pedido</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Ambos</source>
        <translation>Ambos</translation>
    </message>
    <message>
        <source>Armazém</source>
        <translation>Almacén</translation>
    </message>
    <message>
        <source>Bruto (kg)</source>
        <translation>Bruto (kg)</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>CSN</source>
        <translation>CSN</translation>
    </message>
    <message>
        <source>Cancelamento</source>
        <translation>Cancelación</translation>
    </message>
    <message>
        <source>Capacidade (kg)</source>
        <translation>Capacidad (kg)</translation>
    </message>
    <message>
        <source>Capacidade (m³)</source>
        <translation>Capacidad (m³)</translation>
    </message>
    <message>
        <source>Carregamento</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Carretas</source>
        <translation>Remolques</translation>
    </message>
    <message>
        <source>Ce&amp;rtificado Sanitário Nacional</source>
        <translation>Ce&amp;rtificado Sanitario Nacional</translation>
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
        <source>Data Saída (Simples Remessa)</source>
        <translation>Fecha Salida (Simple Remesa)</translation>
    </message>
    <message>
        <source>Data Saída</source>
        <translation>Fecha Salida</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Detalhes Romaneio</source>
        <translation>Detalles del Romaneo</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Detalhes do Pedido</source>
        <translation>Detalles del Pedido</translation>
    </message>
    <message>
        <source>Disponível (kg)</source>
        <translation>Disponible (kg)</translation>
    </message>
    <message>
        <source>Disponível (m³)</source>
        <translation>Disponible (m³)</translation>
    </message>
    <message>
        <source>E&amp;xcluir</source>
        <translation>E&amp;liminar</translation>
    </message>
    <message>
        <source>Embarcação</source>
        <translation>Embarcación</translation>
    </message>
    <message>
        <source>Entregador 2</source>
        <translation>Repartidor 2</translation>
    </message>
    <message>
        <source>Entregador</source>
        <translation>Repartidor</translation>
    </message>
    <message>
        <source>Expedir</source>
        <translation>Expedir</translation>
    </message>
    <message>
        <source>Expedição</source>
        <translation>Expedición</translation>
    </message>
    <message>
        <source>Exportação</source>
        <translation>Exportación</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>G&amp;eral</source>
        <translation>G&amp;eneral</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Horario de Recepción</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Lacre</source>
        <translation>Precinto</translation>
    </message>
    <message>
        <source>Liberar para a Expedição</source>
        <translation>Liberar para la Expedición</translation>
    </message>
    <message>
        <source>Liberar para o Faturamento</source>
        <translation>Liberar para la Facturación</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Local</translation>
    </message>
    <message>
        <source>Marcar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Modalidade Frete</source>
        <translation>Modalidad de Flete</translation>
    </message>
    <message>
        <source>Monitoramento</source>
        <translation>Monitoreo</translation>
    </message>
    <message>
        <source>Montagem</source>
        <translation>Montaje</translation>
    </message>
    <message>
        <source>Motivo do Cancelamento</source>
        <translation>Motivo de la Cancelación</translation>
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
        <source>Obs. Nota Fiscal</source>
        <translation>Obs. Factura</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Orden de Carga</translation>
    </message>
    <message>
        <source>Ordem Embarque</source>
        <translation>Orden de Embarque</translation>
    </message>
    <message>
        <source>Pedido CT-e</source>
        <translation>Pedido CT-e</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Pesagem</source>
        <translation>Pesaje</translation>
    </message>
    <message>
        <source>Peso Balanção</source>
        <translation>Peso Báscula</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Matrícula / Estado</translation>
    </message>
    <message>
        <source>Próprio</source>
        <translation>Propio</translation>
    </message>
    <message>
        <source>Reentrega</source>
        <translation>Reentrega</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Región de Venta</translation>
    </message>
    <message>
        <source>Remover Pedido do Romaneio</source>
        <translation>Quitar Pedido del Romaneo</translation>
    </message>
    <message>
        <source>Remover</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Retarda Ordem de Carregamento do Pedido</source>
        <translation>Retrasa el Orden de Carga del Pedido</translation>
    </message>
    <message>
        <source>Romaneio Mestre</source>
        <translation>Romaneo Maestro</translation>
    </message>
    <message>
        <source>Romaneio removido para Reentrega</source>
        <translation>Romaneo retirado para Reentrega</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Safe Trace</source>
        <translation>Safe Trace</translation>
    </message>
    <message>
        <source>Selo Fiscal</source>
        <translation>Sello Fiscal</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Sector de Entrega</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Série</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Terceiros</source>
        <translation>Terceros</translation>
    </message>
    <message>
        <source>Tipo Operação</source>
        <translation>Tipo de Operación</translation>
    </message>
    <message>
        <source>Tipo Transporte</source>
        <translation>Tipo de Transporte</translation>
    </message>
    <message>
        <source>Transbordo de Carga</source>
        <translation>Transbordo de Carga</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportista</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Ver Motivo do Cancelamento</source>
        <translation>Ver Motivo de la Cancelación</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Volume (m³)</source>
        <translation>Volumen (m³)</translation>
    </message>
    <message>
        <source>as notas fiscais do romaneio.</source>
        <translation>las facturas del romaneo.</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Ordem_Carregamento</name>
    <message>
        <source>Detalhes Ordem Carregamento</source>
        <translation>Detalles Orden de Carga</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Orden Carga</translation>
    </message>
    <message>
        <source>Ordem Embarque</source>
        <translation>Orden Embarque</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Sector Entrega</translation>
    </message>
    <message>
        <source>Endereço </source>
        <translation>Dirección </translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Total a Faturar</source>
        <translation>Total a Facturar</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Horario Recepción</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_RomaneioDetalheMonitoramento</name>
    <message>
        <source>Informe o número do Protocolo Monitoramento </source>
        <translation>Informe el número de Protocolo de Monitoreo </translation>
    </message>
    <message>
        <source>Número Protocolo</source>
        <translation>Número Protocolo</translation>
    </message>
    <message>
        <source>&amp;Confirmar</source>
        <translation>&amp;Confirmar</translation>
    </message>
    <message>
        <source>Confirmar</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>C&amp;ancelar</source>
        <translation>C&amp;ancelar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Pedido_Romaneio</name>
    <message>
        <source>Ordem Carregamento</source>
        <translation>Orden Carga</translation>
    </message>
    <message>
        <source>Ordem Embarque</source>
        <translation>Orden Embarque</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Pedidos</translation>
    </message>
    <message>
        <source>Avulso</source>
        <translation>Individual</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Sector Entrega</translation>
    </message>
    <message>
        <source>Pedidos Disponíveis</source>
        <translation>Pedidos Disponibles</translation>
    </message>
    <message>
        <source>Reentregas</source>
        <translation>Reentregas</translation>
    </message>
    <message>
        <source>Pedidos Montados</source>
        <translation>Pedidos Montados</translation>
    </message>
    <message>
        <source>Observação Faturamento</source>
        <translation>Observación Facturación</translation>
    </message>
    <message>
        <source>Observação Expedição</source>
        <translation>Observación Expedición</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quita</translation>
    </message>
    <message>
        <source>Seleciona Todos</source>
        <translation>Selecciona Todos</translation>
    </message>
    <message>
        <source>&amp;Itens Pedido</source>
        <translation>&amp;Ítems Pedido</translation>
    </message>
    <message>
        <source>&amp;Ordem Carregamento</source>
        <translation>&amp;Orden Carga</translation>
    </message>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>F&amp;iltro</source>
        <translation>F&amp;iltro</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>&amp;Filtrar</source>
        <translation>&amp;Filtrar</translation>
    </message>
    <message>
        <source>Executa o filtro</source>
        <translation>Ejecuta el filtro</translation>
    </message>
    <message>
        <source>Preferência Faturamento</source>
        <translation>Preferencia Facturación</translation>
    </message>
    <message>
        <source>Vencidas</source>
        <translation>Vencidas</translation>
    </message>
    <message>
        <source>A Vencer</source>
        <translation>Por Vencer</translation>
    </message>
    <message>
        <source>Legenda</source>
        <translation>Leyenda</translation>
    </message>
    <message>
        <source>Feriado no local de entrega</source>
        <translation>Feriado en el lugar de entrega</translation>
    </message>
    <message>
        <source>Pref. Fat. maior que data atual</source>
        <translation>Pref. Fact. mayor que fecha actual</translation>
    </message>
    <message>
        <source>Faturamento Antecipado</source>
        <translation>Facturación Anticipada</translation>
    </message>
    <message>
        <source>Exibir Feriados</source>
        <translation>Mostrar Feriados</translation>
    </message>
    <message>
        <source>Bruto</source>
        <translation>Bruto</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacidad</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Entregas</source>
        <translation>Entregas</translation>
    </message>
    <message>
        <source>Volume (m³)</source>
        <translation>Volumen (m³)</translation>
    </message>
    <message>
        <source>Capacidade (m³)</source>
        <translation>Capacidad (m³)</translation>
    </message>
    <message>
        <source>Disponível (m³)</source>
        <translation>Disponible (m³)</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
    </message>
    <message>
        <source>Pref. Fat.</source>
        <translation>Pref. Fact.</translation>
    </message>
    <message>
        <source>Cidade</source>
        <translation>Ciudad</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Fantasía</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Total Volumes</source>
        <translation>Total Volúmenes</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>P. Bruto</source>
        <translation>P. Bruto</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Cod. Cliente</source>
        <translation>Cód. Cliente</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Cód. Setor</source>
        <translation>Cód. Sector</translation>
    </message>
    <message>
        <source>Cód. Ordem</source>
        <translation>Cód. Orden</translation>
    </message>
    <message>
        <source>Setor Venda</source>
        <translation>Sector Venta</translation>
    </message>
    <message>
        <source>Gerente/Supervisor</source>
        <translation>Gerente/Supervisor</translation>
    </message>
    <message>
        <source>Horário Recebimento</source>
        <translation>Horario Recepción</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Reentrega</source>
        <translation>Reentrega</translation>
    </message>
    <message>
        <source>Faturado</source>
        <translation>Facturado</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Nome</source>
        <translation>Nombre</translation>
    </message>
    <message>
        <source>Quantidade</source>
        <translation>Cantidad</translation>
    </message>
    <message>
        <source>Peso (Kg)</source>
        <translation>Peso (Kg)</translation>
    </message>
    <message>
        <source>Região Venda</source>
        <translation>Región Venta</translation>
    </message>
    <message>
        <source>Agente de Vendas</source>
        <translation>Agente de Ventas</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Fantasía</translation>
    </message>
    <message>
        <source>Categoria Pedido</source>
        <translation>Categoría Pedido</translation>
    </message>
    <message>
        <source>Data Preferência Faturamento</source>
        <translation>Fecha Preferencia Facturación</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Sector de Entrega</translation>
    </message>
    <message>
        <source>Setor de Venda</source>
        <translation>Sector de Venta</translation>
    </message>
    <message>
        <source>&lt; Nenhum &gt;</source>
        <translation>&lt; Ninguno &gt;</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Transbordo</name>
    <message>
        <source>Detalhes Romaneio Transbordo</source>
        <translation>Detalles Romaneo de Transbordo</translation>
    </message>
    <message>
        <source>Número</source>
        <translation>Número</translation>
    </message>
    <message>
        <source>G&amp;eral</source>
        <translation>G&amp;eneral</translation>
    </message>
    <message>
        <source>&amp;Carga</source>
        <translation>&amp;Carga</translation>
    </message>
    <message>
        <source>Transportadora</source>
        <translation>Transportadora</translation>
    </message>
    <message>
        <source>Veículo</source>
        <translation>Vehículo</translation>
    </message>
    <message>
        <source>Placa / UF</source>
        <translation>Placa / UF</translation>
    </message>
    <message>
        <source>Motorista</source>
        <translation>Conductor</translation>
    </message>
    <message>
        <source>Entregador</source>
        <translation>Repartidor</translation>
    </message>
    <message>
        <source>Entregador 2</source>
        <translation>Repartidor 2</translation>
    </message>
    <message>
        <source>Observações</source>
        <translation>Observaciones</translation>
    </message>
    <message>
        <source>Observações Nota</source>
        <translation>Observaciones Factura</translation>
    </message>
    <message>
        <source>&amp;Montagem</source>
        <translation>&amp;Montaje</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Bruto (kg)</source>
        <translation>Bruto (kg)</translation>
    </message>
    <message>
        <source>Líquido (kg)</source>
        <translation>Neto (kg)</translation>
    </message>
    <message>
        <source>Capacidade (kg)</source>
        <translation>Capacidad (kg)</translation>
    </message>
    <message>
        <source>Disponível (kg)</source>
        <translation>Disponible (kg)</translation>
    </message>
    <message>
        <source>Volume (m³)</source>
        <translation>Volumen (m³)</translation>
    </message>
    <message>
        <source>Disponível (m³)</source>
        <translation>Disponible (m³)</translation>
    </message>
</context>
<context>
    <name>ordax::manifests::TF_Romaneio_Detalhe_Pedido_Transbordo</name>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agrega</translation>
    </message>
    <message>
        <source>&amp;Ordem Carregamento</source>
        <translation>&amp;Orden de Carga</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Quita</translation>
    </message>
    <message>
        <source>Agente</source>
        <translation>Agente</translation>
    </message>
    <message>
        <source>Avulso</source>
        <translation>Suelto</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>CP</translation>
    </message>
    <message>
        <source>CNPJ</source>
        <translation>CNPJ</translation>
    </message>
    <message>
        <source>Capacidade</source>
        <translation>Capacidad</translation>
    </message>
    <message>
        <source>Carga</source>
        <translation>Carga</translation>
    </message>
    <message>
        <source>Chegada</source>
        <translation>Llegada</translation>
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
        <source>Cód. Cidade</source>
        <translation>Cód. Ciudad</translation>
    </message>
    <message>
        <source>Cód. Cliente</source>
        <translation>Cód. Cliente</translation>
    </message>
    <message>
        <source>Cód. Setor</source>
        <translation>Cód. Sector</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Disponível</source>
        <translation>Disponible</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Emissão</source>
        <translation>Emisión</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Entregas</source>
        <translation>Entregas</translation>
    </message>
    <message>
        <source>Espécie de Cobrança</source>
        <translation>Especie de Cobranza</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Nome Fantasia</source>
        <translation>Nombre Comercial</translation>
    </message>
    <message>
        <source>Notas Fiscais Autorizadas</source>
        <translation>Facturas Autorizadas</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Pedido</source>
        <translation>Pedido</translation>
    </message>
    <message>
        <source>Pedidos Disponíveis</source>
        <translation>Pedidos Disponibles</translation>
    </message>
    <message>
        <source>Pedidos Montados</source>
        <translation>Pedidos Montados</translation>
    </message>
    <message>
        <source>Pedidos</source>
        <translation>Pedidos</translation>
    </message>
    <message>
        <source>Peso Bruto</source>
        <translation>Peso Bruto</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>Pref. Faturamento</source>
        <translation>Pref. Facturación</translation>
    </message>
    <message>
        <source>Razão Social</source>
        <translation>Razón Social</translation>
    </message>
    <message>
        <source>Representante</source>
        <translation>Representante</translation>
    </message>
    <message>
        <source>Romaneio</source>
        <translation>Romaneo</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Setor Entrega</source>
        <translation>Sector Entrega</translation>
    </message>
    <message>
        <source>Setor Venda</source>
        <translation>Sector Venta</translation>
    </message>
    <message>
        <source>Setor de Entrega</source>
        <translation>Sector de Entrega</translation>
    </message>
    <message>
        <source>Transbordo de Notas Autorizadas</source>
        <translation>Transbordo de Facturas Autorizadas</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Valor Total</source>
        <translation>Valor Total</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Volume</source>
        <translation>Volumen</translation>
    </message>
</context>
</TS>
