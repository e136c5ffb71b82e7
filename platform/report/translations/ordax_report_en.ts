<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ordax::report::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
</context>
<context>
    <name>ordax::textprint::TextPreview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
</TS>
