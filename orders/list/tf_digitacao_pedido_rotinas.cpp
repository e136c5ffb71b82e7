// The list's alerts on a new order, its audit log and the order routines other modules call.
#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "orders/core/pedido_sql.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/messages.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;

// A company parameter of the list's Q_Parametros read as a number (empty and unknown as 0).
double parametro(db::Query& parametros, const db::Value& empresa, const char* coluna) {
    if (!parametros.active()) {
        parametros.paramByName("CODIGO_EMPRESA").setValue(empresa);
        parametros.open();
    }
    if (parametros.isEmpty()) return 0;
    const db::Field& f = parametros.fieldByName(coluna);
    return f.isNull() ? 0 : f.asDouble();
}

}  // namespace

void TF_DigitacaoPedido::verificaPedidoPedentes() {
    const db::Value empresa =
        Q_Empresa.isEmpty() ? db::Value() : Q_Empresa.fieldByName("CODIGO_EMPRESA").value();
    if (parametro(Q_Parametros, empresa, "EMITIR_ALERTA_PEDIDO_PENDENTE") != 1) return;
    const db::Rows pendentes = db::all(base(), kPedidosPendentes, {{"empresa", empresa}});
    if (pendentes.empty()) return;
    QString texto = QStringLiteral(
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
        "infromações.");
    if (parametro(Q_Parametros, empresa, "CANCELAR_AUT_PEDIDOS") == 1)
        texto += QStringLiteral(" Não havendo atualizações o pedido será cancelado em ") +
                 QString::fromStdString(pendentes[0][0].asString()) + QStringLiteral(" dias!");
    ui::messageDlg(texto, ui::DlgType::Warning, ui::mbOK);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    const db::Value empresa =
        Q_Empresa.isEmpty() ? db::Value() : Q_Empresa.fieldByName("CODIGO_EMPRESA").value();
    if (parametro(Q_Parametros, empresa, "EMITIR_ALERT_PEDIDO_DT_FUTURA") != 1) return;
    if (!db::atMostOne(base(), kPedidosEntregaFutura, {{"empresa", empresa}})) return;
    ui::messageDlg(
        QStringLiteral("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, "
                       "verifique os pedidos para evitar futuros problemas!"),
        ui::DlgType::Warning, ui::mbOK);
}

void TF_DigitacaoPedido::Registra_Log_Ordax(QString& Log, const QString& acao, const QString& form) {
    // Auditing is on when the setting is 1.
    const db::Value ativa = framework::ValorConfiguracao("ATIVA_LOG_AUDITORIA");
    if (!ativa.isNull() && ativa.asDouble() == 1) {
        // A failing insert never reaches the caller: the log is a record, not part of the work.
        try {
            db::Transaction t(base());
            db::run(base(), kRegistraLog,
                    {{"form", db::Value(form.toStdString())},
                     {"action", db::Value(acao.toStdString())},
                     {"observacao", db::Value(Log.toStdString())}});
            t.commit();
        } catch (const db::DbError&) {
        }
    }
    Log.clear();
}

void TF_DigitacaoPedido::excluiPedido(int64_t codigoEmpresa, int64_t sequencialPedido) {
    // Lines, route-planner export and header go together or not at all.
    db::Transaction t(base());
    db::run(base(), kExcluiItensPedido, {{"pedido", sequencialPedido}});
    db::run(base(), kExcluiIntegracaoPedido, {{"pedido", sequencialPedido}});
    // A header of another company, or one already gone, is a failure like any other: the lines
    // and the export stay with it.
    if (db::run(base(), kExcluiCabecalhoPedido, {{"empresa", codigoEmpresa}, {"pedido", sequencialPedido}}) !=
        1)
        throw db::DbError(db::kRowDeletedMessage, db::kSqlStateRowChanged);
    t.commit();
}

void TF_DigitacaoPedido::excluiIntegracao(int64_t, int64_t sequencialPedido) {
    db::Transaction t(base());
    db::run(base(), kExcluiIntegracaoPedido, {{"pedido", sequencialPedido}});
    t.commit();
}

void TF_DigitacaoPedido::excluiPedidoRoteirizador(int64_t codigoEmpresa, int64_t idRoteirizadorPedido) {
    db::Transaction t(base());
    db::run(base(), kExcluiRetornoRoteirizador, {{"empresa", codigoEmpresa}, {"id", idRoteirizadorPedido}});
    t.commit();
}

}  // namespace ordax::orders
