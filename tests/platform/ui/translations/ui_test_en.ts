<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TranslatedForm</name>
    <message>
        <source>Clientes</source>
        <translation>Customers</translation>
    </message>
    <message>
        <source>Código do cliente</source>
        <translation>Customer code</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Exit</translation>
    </message>
</context>
</TS>
