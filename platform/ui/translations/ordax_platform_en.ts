<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ordax::ui::Dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>N&amp;ão para todos</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>S&amp;im para todos</source>
        <translation>Yes to &amp;All</translation>
    </message>
</context>
<context>
    <name>ordax::ui::Guard</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Unknown error.</translation>
    </message>
</context>
</TS>
