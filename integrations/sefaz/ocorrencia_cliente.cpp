/*
 * Two inserts on the base connection, whose keys come from database sequences and whose dates and
 * user names come from database functions, so the caller supplies only the client and the texts.
 * Neither function looks for an earlier row: calling one twice writes two rows.
 */
#include "integrations/sefaz/ocorrencia_cliente.h"

#include "framework/base_dados.h"
#include "platform/db/db.h"

namespace ordax::integrations {

namespace {

const db::Statement kRegistraOcorrencia{
    "integrations.registra_ocorrencia",
    "INSERT /*PRG #9001*/ INTO ORDAX_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, "
    "DATA,\n"
    "  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)\n"
    "VALUES (nextval('ordax_fin.sq_ocorrencia_cliente'), :CODIGO_CLIENTE, ordax.sysdate(), 'Z', 0, "
    ":HISTORICO,\n"
    "  ordax.sysdate(), ordax.usuario_banco(), :NOME_ARQUIVO, :ARQUIVO)"};
// TIPO 'B' is what the expedition check looks for in a client's newest history row. A client
// blocked here is therefore reported as blocked, without a new query, the next time one of its
// orders is checked.
const db::Statement kRegistraBloqueio{"integrations.registra_bloqueio",
                                      "INSERT /*PRG #9001*/ INTO ORDAX_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                      "(ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,\n"
                                      "  CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)\n"
                                      "VALUES (nextval('ordax_fin.sq_historico_bloqueio_cliente'), "
                                      "ordax.sysdate(), 'NEGATIVADO - INATIVO NA SEFAZ', 'B',\n"
                                      "  :CODIGO_CLIENTE, ordax.usuario_banco(), 7)"};

}  // namespace

void registraOcorrenciaCliente(double cliente, const QString& historico, const QString& nomeArquivo,
                               const QString& xml) {
    // The client code arrives as a double and is bound as a decimal; whole codes up to 2^53 pass
    // through unchanged.
    db::run(framework::base(), kRegistraOcorrencia,
            {{"CODIGO_CLIENTE", db::Decimal::fromDouble(cliente)},
             {"HISTORICO", historico.toStdString()},
             {"NOME_ARQUIVO", nomeArquivo.toStdString()},
             {"ARQUIVO", xml.toStdString()}});
}

void registraBloqueioCliente(double cliente) {
    db::run(framework::base(), kRegistraBloqueio, {{"CODIGO_CLIENTE", db::Decimal::fromDouble(cliente)}});
}

}  // namespace ordax::integrations
