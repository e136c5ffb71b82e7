<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ordax::report::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Entera</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
</context>
<context>
    <name>ordax::textprint::TextPreview</name>
    <message>
        <source>Visualização</source>
        <translation>Visualización</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
</TS>
