<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ordax::framework::ToolBarForm</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Single_Form</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Consult_Form5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query's data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query's chart</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TFilter</name>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical information</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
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
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_FiltroGlobal</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criterion</translation>
    </message>
    <message>
        <source>Classificação</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>Campos disponíveis</source>
        <translation>Available fields</translation>
    </message>
    <message>
        <source>Critério</source>
        <translation>Criterion</translation>
    </message>
    <message>
        <source>Operadores</source>
        <translation>Operators</translation>
    </message>
    <message>
        <source>Classificar por</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Restaurar</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <source>E</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>OU</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>&amp;Adiciona &gt;&gt;</source>
        <translation>&amp;Add &gt;&gt;</translation>
    </message>
    <message>
        <source>&lt;&lt; &amp;Remove</source>
        <translation>&lt;&lt; &amp;Remove</translation>
    </message>
    <message>
        <source>Decrescente</source>
        <translation>Descending</translation>
    </message>
    <message>
        <source>Valor igual a</source>
        <translation>Value equal to</translation>
    </message>
    <message>
        <source>Diferente de</source>
        <translation>Different from</translation>
    </message>
    <message>
        <source>Menor que</source>
        <translation>Less than</translation>
    </message>
    <message>
        <source>Menor ou igual a</source>
        <translation>Less than or equal to</translation>
    </message>
    <message>
        <source>Maior que</source>
        <translation>Greater than</translation>
    </message>
    <message>
        <source>Maior ou igual a</source>
        <translation>Greater than or equal to</translation>
    </message>
    <message>
        <source>Valor Inicial</source>
        <translation>Initial Value</translation>
    </message>
    <message>
        <source>Valor Final</source>
        <translation>Final Value</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;Inserir</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>Inserir um critério</source>
        <translation>Insert a criterion</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Excluir o critério</source>
        <translation>Delete the criterion</translation>
    </message>
    <message>
        <source>Conector</source>
        <translation>Connector</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Valor final</source>
        <translation>Final value</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>ordax::framework::ListForm</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_EntryGrid2</name>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Permissões</source>
        <translation>Permissions</translation>
    </message>
</context>
<context>
    <name>ordax::framework::RecordEditor</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Add</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modify</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>ordax::framework::LookupForm</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Lower &amp;case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal5</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>Selecionar todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Limpar seleção</source>
        <translation>Clear selection</translation>
    </message>
    <message>
        <source>Inverter seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Preview</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Show the report on screen</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xport</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send e-mail</translation>
    </message>
</context>
<context>
    <name>ordax::framework::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
</context>
</TS>
