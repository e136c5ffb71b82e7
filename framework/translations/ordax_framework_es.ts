<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ordax::framework::ToolBarForm</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Login_Confirmacao</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Digite el nombre del usuario y la contraseña</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Clasificación</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Campos disponibles</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterio</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operadores</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Clasificar por</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restaurar</translation>
    </message>
    <message>
        <source>E</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>O</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Finalizado por</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Agrega &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Quita</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Decreciente</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Valor igual a</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Diferente de</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Menor que</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Menor o igual a</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Mayor que</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Mayor o igual a</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Valor Inicial</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Valor Final</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;Inserir</source>
        <translation>&amp;Insertar</translation>
    </message>
    <message>
        <source>Inserir um critério</source>
        <translation>Insertar un criterio</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Borrar</translation>
    </message>
    <message>
        <source>Excluir o critério</source>
        <translation>Borrar el criterio</translation>
    </message>
    <message>
        <source>Conector</source>
        <translation>Conector</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Valor final</source>
        <translation>Valor final</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Especie</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>ordax::framework::ListForm</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprimir</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_EntryGrid2</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualizar</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permisos</translation>
    </message>
</context>
<context>
    <name>ordax::framework::RecordEditor</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Grabar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grabar</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Grabar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Agregar</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modificar</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Eliminar</translation>
    </message>
</context>
<context>
    <name>ordax::framework::LookupForm</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>Selecionar todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Limpar seleção</source>
        <translation>Limpiar selección</translation>
    </message>
    <message>
        <source>Inverter seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Visualiza</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Mostrar el informe en pantalla</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo electrónico</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se informó la ruta para guardar el archivo. Por favor, ¡verifique!</translation>
    </message>
</context>
</TS>
