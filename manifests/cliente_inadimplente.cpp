/*
 * Decides whether a customer's order may go onto a manifest and fills in the stamp it will carry.
 * One query brings the oldest open default together with the connected user and the server's time.
 * Without a default those two become the stamp at once; with one, the user must say Yes and
 * someone holding the right must log in, and that person is stamped instead. The stamp is written
 * only on the paths that return true.
 */
#include "manifests/cliente_inadimplente.h"

#include <QLineEdit>
#include <memory>

#include "framework/tf_login_confirmacao.h"
#include "framework/u_ordax.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/format.h"
#include "platform/db/statement.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

// The customer's oldest default in the company, when the company checks its customers: a
// receivable of a cheque or bank-slip species due before today and not settled, or a post-dated
// cheque returned with a reason and not settled (whatever its due date). The connected user and the
// server's time come with it, for the stamp of a customer without defaults.
const db::Statement kInadimplencia{
    "manifests.cliente_inadimplente",
    "SELECT ordax.usuario_banco() AS usuario, ordax.sysdate() AS agora,\n"
    "       x.codigo_cliente, x.razao_social, x.numero_titulo, x.data_vencimento, x.valor\n"
    "  FROM (SELECT 1) um LEFT JOIN (\n"
    "  SELECT t.codigo_cliente, c.nome AS razao_social, t.numero_titulo, t.data_vencimento, t.valor\n"
    "    FROM ordax_fin.titulo_receber t\n"
    "    JOIN ordax_fin.especie_cobranca e ON e.id_especie_cobranca = t.id_especie_cobranca\n"
    "    JOIN ordax_fin.cliente c ON c.codigo_cliente = t.codigo_cliente\n"
    "    JOIN ordax_ven.parametros pr ON pr.codigo_empresa = t.codigo_empresa_local\n"
    "   WHERE t.codigo_cliente = :cliente AND t.codigo_empresa_local = :empresa\n"
    "     AND e.tipo IN ('CO', 'CA') AND t.data_baixa IS NULL\n"
    "     AND t.data_vencimento < CAST(CAST(ordax.sysdate() AS date) AS timestamp)\n"
    "     AND pr.valida_cliente_dev_romaneio = 1\n"
    "  UNION\n"
    "  SELECT ch.codigo_cliente, c.nome, CAST(ch.numero_cheque AS varchar), ch.vencimento, ch.valor\n"
    "    FROM ordax_fin.cheque_pre ch\n"
    "    JOIN ordax_fin.cliente c ON c.codigo_cliente = ch.codigo_cliente\n"
    "    JOIN ordax_ven.parametros pr ON pr.codigo_empresa = ch.codigo_empresa_local\n"
    "   WHERE ch.codigo_cliente = :cliente AND ch.codigo_empresa_local = :empresa AND ch.data_baixa IS NULL\n"
    "     AND EXISTS (SELECT 1 FROM ordax_fin.movimento_cheque_pre m\n"
    "                   JOIN ordax_fin.motivo_devolucao md ON md.codigo_motivo_devolucao = "
    "m.codigo_motivo_devolucao\n"
    "                  WHERE m.sequencial_cheque_pre = ch.sequencial_cheque_pre AND m.tipo = 2)\n"
    "     AND pr.valida_cliente_dev_romaneio = 1\n"
    "  ORDER BY 4\n"
    "  LIMIT 1) x ON true"};

// Asks for the server's time afresh: the question and the login may have stood open long after the
// query read its own.
void carimba(CarimboInclusao& carimbo, const QString& usuario) {
    carimbo.usuarioInclusaoRomaneio = usuario;
    carimbo.dataInclusaoRomaneio = framework::DataHoraServidor();
}

}  // namespace

bool validaClienteInadimplenteRomaneio(QWidget* dono, double codigoCliente, double codigoEmpresa,
                                       CarimboInclusao& carimbo) {
    const db::Row titulo = db::one(db::Connection::named("Data_Base"), kInadimplencia,
                                   {{"cliente", codigoCliente}, {"empresa", codigoEmpresa}});
    // The query joins onto a one-row table, so a row comes back even without a default, and a Null
    // customer is what tells that case. A company that does not check its customers ends here too,
    // because both halves of the union require its parameter to be 1.
    if (titulo["codigo_cliente"].isNull()) {
        carimbo.usuarioInclusaoRomaneio = texto(titulo["usuario"]);
        carimbo.dataInclusaoRomaneio = titulo["agora"].asDateTime();
        return true;
    }
    const db::Value vencimento = titulo["data_vencimento"];
    // A returned cheque is picked whatever its due date, so the date can be missing; the question
    // then simply shows none.
    const QString desde = vencimento.isNull()
                              ? QString()
                              : QString::fromStdString(db::formatDate(vencimento.asDateTime().date()));
    const QString pergunta = "O cliente \"" + texto(titulo["codigo_cliente"]) + " - " +
                             texto(titulo["razao_social"]) + "\" possui título vencido desde " + desde +
                             ". Confirma a inclusão deste pedido no Romaneio?";
    // Any answer other than Yes refuses the order, before a login is asked for.
    if (ui::interaction().messageBox(pergunta, ".:Aviso:.", ui::BoxIcon::Question, ui::mbYesNo) != ui::mrYes)
        return false;

    // The authorisation is asked after every Yes, also when the connected user holds the right.
    auto login = std::make_unique<framework::TF_Login_Confirmacao>(dono);
    // The global pointer names this dialog while it is in use, and the former value is kept so
    // that a dialog already registered there gets its place back.
    framework::TF_Login_Confirmacao* anterior = framework::F_Login_Confirmacao;
    framework::F_Login_Confirmacao = login.get();
    // Restores the pointer on every way out, exceptions included. Being declared after `login` it
    // is destroyed first, so the global never points at a dialog already deleted.
    struct Restaura {
        framework::TF_Login_Confirmacao* anterior;
        ~Restaura() { framework::F_Login_Confirmacao = anterior; }
    } restaura{anterior};
    // Only showing the dialog is covered: a failure of the query above or of the permission test
    // below reaches the caller as it was thrown.
    try {
        login->showModal();
    } catch (const std::exception&) {
        throw db::SilentAbort();
    }
    // Leaving the dialog without connecting refuses the order with no further message.
    if (!login->conectou) return false;
    // Connecting is not enough: the right is tested on the user who logged in here, who may be
    // another than the connected one.
    if (!login->permiteClienteDevRomaneio()) {
        ui::interaction().messageBox(
            "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de "
            "Romaneio!",
            ".:Aviso:.", ui::BoxIcon::Error, ui::mbOK);
        return false;
    }
    carimba(carimbo, login->current_user);
    return true;
}

}  // namespace ordax::manifests
