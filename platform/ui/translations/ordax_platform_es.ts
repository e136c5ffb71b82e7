<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ordax::ui::Dialogs</name>
    <message>
        <source>Aviso</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Informação</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirmação</source>
        <translation>Confirmación</translation>
    </message>
    <message>
        <source>&amp;Sim</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;Não</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abortar</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Repetir</source>
        <translation>&amp;Reintentar</translation>
    </message>
    <message>
        <source>&amp;Ignorar</source>
        <translation>&amp;Ignorar</translation>
    </message>
    <message>
        <source>&amp;Todos</source>
        <translation>&amp;Todos</translation>
    </message>
    <message>
        <source>N&amp;ão para todos</source>
        <translation>N&amp;o a todos</translation>
    </message>
    <message>
        <source>S&amp;im para todos</source>
        <translation>S&amp;í a todos</translation>
    </message>
</context>
<context>
    <name>ordax::ui::Guard</name>
    <message>
        <source>Erro desconhecido.</source>
        <translation>Error desconocido.</translation>
    </message>
</context>
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>S&amp;í a todos</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o a todos</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abortar</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translation>Ignorar</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>Aplicar</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Descartar</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Restablecer</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translation>Restaurar predeterminados</translation>
    </message>
</context>
</TS>
