<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ordax::integrations::TF_SEFAZ</name>
    <message>
        <source>Consulta Cadastro</source>
        <translation>Consulta de Registro</translation>
    </message>
    <message>
        <source>&amp;Prosseguir</source>
        <translation>&amp;Continuar</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>C&amp;onfirmar</source>
        <translation>C&amp;onfirmar</translation>
    </message>
</context>
<context>
    <name>ordax::integrations::TF_ExpedicaoNovoConsultaClienteSefaz</name>
    <message>
        <source>Consulta Cliente Sefaz</source>
        <translation>Consulta Cliente Sefaz</translation>
    </message>
</context>
<context>
    <name>ordax::integrations::TF_ExpedicaoLogin</name>
    <message>
        <source>Login</source>
        <translation>Inicio de sesión</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Escriba el nombre de usuario y la contraseña</translation>
    </message>
    <message>
        <source>&amp;Usuário</source>
        <translation>&amp;Usuario</translation>
    </message>
    <message>
        <source>&amp;Senha</source>
        <translation>&amp;Contraseña</translation>
    </message>
</context>
<context>
    <name>ordax::integrations::TF_CEP</name>
    <message>
        <source>Pesquisa CEP</source>
        <translation>Búsqueda de código postal</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Município</source>
        <translation>Municipio</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>UF</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>Barrio</translation>
    </message>
    <message>
        <source>Limitar ao máximo</source>
        <translation>Limitar a un máximo de</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Resultados</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Código postal</translation>
    </message>
    <message>
        <source>Endereco</source>
        <translation>Dirección</translation>
    </message>
    <message>
        <source>Municipio</source>
        <translation>Municipio</translation>
    </message>
</context>
</TS>
