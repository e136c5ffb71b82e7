<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ordax::integrations::TF_SEFAZ</name>
    <message>
        <source>Consulta Cadastro</source>
        <translation>Registration Query</translation>
    </message>
    <message>
        <source>&amp;Prosseguir</source>
        <translation>&amp;Continue</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>C&amp;onfirmar</source>
        <translation>C&amp;onfirm</translation>
    </message>
</context>
<context>
    <name>ordax::integrations::TF_ExpedicaoNovoConsultaClienteSefaz</name>
    <message>
        <source>Consulta Cliente Sefaz</source>
        <translation>Customer Tax Registry Check</translation>
    </message>
</context>
<context>
    <name>ordax::integrations::TF_ExpedicaoLogin</name>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Digite o nome do usuário e a senha</source>
        <translation>Type the user name and the password</translation>
    </message>
    <message>
        <source>&amp;Usuário</source>
        <translation>&amp;User</translation>
    </message>
    <message>
        <source>&amp;Senha</source>
        <translation>&amp;Password</translation>
    </message>
</context>
<context>
    <name>ordax::integrations::TF_CEP</name>
    <message>
        <source>Pesquisa CEP</source>
        <translation>Postal Code Search</translation>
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
        <source>Município</source>
        <translation>City</translation>
    </message>
    <message>
        <source>UF</source>
        <translation>State</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Bairro</source>
        <translation>District</translation>
    </message>
    <message>
        <source>Limitar ao máximo</source>
        <translation>Limit to at most</translation>
    </message>
    <message>
        <source>Resultados</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>CEP</source>
        <translation>Postal code</translation>
    </message>
    <message>
        <source>Endereco</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Municipio</source>
        <translation>City</translation>
    </message>
</context>
</TS>
