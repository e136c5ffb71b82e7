<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TranslatedForm</name>
    <message>
        <source>Clientes</source>
        <translation>Clientes</translation>
    </message>
    <message>
        <source>Código do cliente</source>
        <translation>Código del cliente</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
</TS>
