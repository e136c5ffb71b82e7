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
</TS>
