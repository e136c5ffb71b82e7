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
</TS>
