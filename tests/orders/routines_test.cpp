// The alerts shown when a new order is started, the audit log and the order routines other
// modules call.
#include "fixture.h"
#include "pedidos.h"

namespace ordax::test {
namespace {

// Compared whole with the dialog's text, so a change of wording there has to be made here too.
const QString kPendentes = QStringLiteral(
    "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
    "infromações.");
// The pending alert with the cancellation notice added: "4" ends it in "cancelado em 4 dias!".
QString pendentesCancelados(const char* dias) {
    return kPendentes + " Não havendo atualizações o pedido será cancelado em " + dias + " dias!";
}
const QString kEntregaFutura = QStringLiteral(
    "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos "
    "para "
    "evitar futuros problemas!");

// Tests of the alerts read what the scripted dialogs recorded; those of the log and of the
// deletions count rows in the database after calling the list's routines.
class OrderRoutines : public OrdersFixture {
  protected:
    // The list of company 4, whose orders only these cases write.
    void criaListaEmpresa4() {
        // The session must be on company 4 while the list is created; afterwards it goes back to 1
        // so that later statements do not run under company 4.
        exec(session_, "SELECT ordax.pkg_ordax__set_empresa(4)");
        criaLista();
        exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
    }
    // Texts in the order the dialogs appeared, so a comparison also checks which alert came first.
    // Nothing is cleared here; the caller empties the record before each case.
    std::vector<QString> alertas() {
        std::vector<QString> r;
        for (const auto& q : script_->questions()) r.push_back(q.text);
        return r;
    }
};

TEST_F(OrderRoutines, NewOrderAlerts) {
    // ORDAX_HOST is the agent 7003; 7002 is someone else.
    const std::string ontem = "data_emissao = current_date - 1, codigo_representante = 7003";
    struct Caso {
        const char* caso;
        // SQL that runs right after the reset, in the same script, so it can override any
        // parameter the reset has set.
        std::string dados;
        // The days named are the limit less the order's age, never below 0: limit 5 and issued
        // yesterday gives 4, the agent's own 10 gives 9, and limit 3 with an age of 10 days gives
        // 0. With several orders the smallest number counts, so one delivered 6 days ahead does
        // not hide the other's 4. The future delivery alert needs a date after today; delivery
        // today raises none.
        std::vector<QString> esperado;
    } casos[] = {
        {"an order of another agent", sqlPedido(4001, 4, "data_emissao = current_date - 1"), {}},
        {"a pending order of an earlier day", sqlPedido(4001, 4, ontem), {kPendentes}},
        {"an order of today, and one on a manifest",
         sqlPedido(4001, 4, "codigo_representante = 7003") +
             sqlPedido(4002, 4, ontem + ", sequencial_romaneio = 7100"),
         {}},
        {"an approved order cancelled long ago names 0 days, never fewer",
         "UPDATE ordax_ven.parametros SET cancelar_aut_pedidos = 1, dias_cancelamento_pedido = 3 WHERE "
         "codigo_empresa = 4;" +
             sqlPedido(4001, 4, "data_emissao = current_date - 10, codigo_representante = 7003"),
         {pendentesCancelados("0")}},
        {"an agent exception without days falls back to the company's",
         "UPDATE ordax_ven.parametros SET cancelar_aut_pedidos = 1, dias_cancelamento_pedido = 5 WHERE "
         "codigo_empresa = 4;"
         "INSERT INTO ordax_ven.parametros_excecao_agente_can VALUES (7003, 4, NULL);" +
             sqlPedido(4001, 4, ontem),
         {pendentesCancelados("4")}},
        {"the agent's own days",
         "UPDATE ordax_ven.parametros SET cancelar_aut_pedidos = 1, dias_cancelamento_pedido = 5 WHERE "
         "codigo_empresa = 4;"
         "INSERT INTO ordax_ven.parametros_excecao_agente_can VALUES (7003, 4, 10);" +
             sqlPedido(4001, 4, ontem),
         {pendentesCancelados("9")}},
        {"no days anywhere count as 0",
         "UPDATE ordax_ven.parametros SET cancelar_aut_pedidos = 1 WHERE codigo_empresa = 4;" +
             sqlPedido(4001, 4, ontem),
         {pendentesCancelados("0")}},
        {"the soonest cancellation is named",
         "UPDATE ordax_ven.parametros SET cancelar_aut_pedidos = 1, dias_cancelamento_pedido = 5 WHERE "
         "codigo_empresa = 4;" +
             sqlPedido(4001, 4, ontem + ", data_entrega = current_date + 6") + sqlPedido(4002, 4, ontem),
         {pendentesCancelados("4")}},
        {"created yesterday, delivered tomorrow",
         "UPDATE ordax_ven.parametros SET emitir_alerta_pedido_pendente = 0, emitir_alert_pedido_dt_futura = "
         "1 "
         "WHERE codigo_empresa = 4;" +
             sqlPedido(4001, 4, ontem + ", data_criacao = current_date - 1, data_entrega = current_date + 1"),
         {kEntregaFutura}},
        {"created yesterday, delivered today",
         "UPDATE ordax_ven.parametros SET emitir_alerta_pedido_pendente = 0, emitir_alert_pedido_dt_futura = "
         "1 "
         "WHERE codigo_empresa = 4;" +
             sqlPedido(4001, 4, ontem + ", data_criacao = current_date - 1, data_entrega = current_date"),
         {}},
        {"both alerts, pending first",
         "UPDATE ordax_ven.parametros SET emitir_alert_pedido_dt_futura = 1 WHERE codigo_empresa = 4;" +
             sqlPedido(4001, 4, ontem + ", data_criacao = current_date - 1, data_entrega = current_date + 1"),
         {kPendentes, kEntregaFutura}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Removing company 4's orders lets each case insert 4001 again. Only the pending alert is
        // left on, without automatic cancellation, and the case's own SQL comes last.
        admin(
            "DELETE FROM ordax_ven.pedido WHERE codigo_empresa = 4;"
            "DELETE FROM ordax_ven.parametros_excecao_agente_can;"
            "UPDATE ordax_ven.parametros SET emitir_alerta_pedido_pendente = 1, "
            "emitir_alert_pedido_dt_futura = 0, "
            "cancelar_aut_pedidos = 0, dias_cancelamento_pedido = NULL WHERE codigo_empresa = 4;" +
            c.dados);
        // Without this, alertas would also return the dialogs of the previous case.
        script_->clearQuestions();
        // One answer is queued for each alert expected, so a case that expects none queues none.
        for (size_t i = 0; i < c.esperado.size(); ++i) script_->answer(ui::mrOk);
        // Built anew after the parameters are written, so nothing read for an earlier case can
        // carry over.
        criaListaEmpresa4();
        // The alerts come with a new order.
        abreEmpresa(4);
        lista_->MainTable.append();
        // Drops the started row again; only the alerts matter, and no order is to be stored.
        lista_->MainTable.cancel();
        EXPECT_EQ(alertas(), c.esperado);
        // Checks the kind of dialog apart from its text, as alertas keeps the text alone.
        for (const auto& q : script_->questions()) EXPECT_EQ(q.type, ui::DlgType::Warning);
    }
}

TEST_F(OrderRoutines, AuditLogWhenSwitchedOn) {
    criaLista();
    auto linhas = [this] { return sql("SELECT count(*) FROM ordax.log_ordax"); };
    // Held in a variable because the call empties the text it is given, whether or not a row is
    // written. It has to be filled again before every call.
    QString log = "Alterou a data de entrega";
    admin("UPDATE ordax.config_ordax SET ativa_log_auditoria = 0");
    lista_->Registra_Log_Ordax(log, "ALTERAR", "F_DigitacaoPedido");
    // With the switch off there is no row, yet the text is still consumed.
    EXPECT_EQ(linhas(), "0");
    EXPECT_TRUE(log.isEmpty());

    admin("UPDATE ordax.config_ordax SET ativa_log_auditoria = 1");
    log = "Alterou a data de entrega";
    lista_->Registra_Log_Ordax(log, "ALTERAR", "F_DigitacaoPedido");
    // The second argument lands in action and the third in form. The time of the entry varies, so
    // only its presence is checked.
    EXPECT_EQ(rows(admin_, "SELECT usuario, form, action, observacao, data IS NOT NULL FROM ordax.log_ordax"),
              (std::vector<std::vector<std::string>>{
                  {"ORDAX_HOST", "F_DigitacaoPedido", "ALTERAR", "Alterou a data de entrega", "t"}}));
    EXPECT_TRUE(log.isEmpty());

    // A failing insert reaches nobody, and work already begun in the session goes on.
    admin("ALTER TABLE ordax.log_ordax ADD CONSTRAINT log_curto CHECK (length(observacao) < 5) NOT VALID");
    // The constraint refuses texts of 5 characters or more, and NOT VALID lets it be added
    // although the row already stored is longer. The open transaction stands for the work in
    // progress.
    dm_->Database1.startTransaction();
    log = "Texto longo demais";
    lista_->Registra_Log_Ordax(log, "ALTERAR", "F_DigitacaoPedido");
    EXPECT_TRUE(log.isEmpty());
    // PostgreSQL refuses further statements in a transaction after an error until it is rolled
    // back. That this count can be read shows the failed insert did not spoil the transaction; the
    // 1 is the earlier row.
    EXPECT_EQ(scalar(session_, "SELECT count(*) FROM ordax.log_ordax"), "1");
    // Has to come before the constraint is dropped: a transaction that has read the table keeps a
    // lock on it, and ALTER TABLE from another connection would wait for that lock.
    dm_->Database1.rollback();
    admin(
        "ALTER TABLE ordax.log_ordax DROP CONSTRAINT log_curto; UPDATE ordax.config_ordax SET "
        "ativa_log_auditoria = 0");
}

// A description past the log column's 4,000 characters is cut to them, and the row is written.
TEST_F(OrderRoutines, AuditLogCutsALongDescriptionToTheColumn) {
    criaLista();
    // Emptied first, because the check below expects the table to hold exactly one row.
    admin("DELETE FROM ordax.log_ordax; UPDATE ordax.config_ordax SET ativa_log_auditoria = 1");
    // 4,500 characters, of which the last 499 "é" and the "!" must go. "é" takes two bytes in
    // UTF-8, so a cut at 4,000 bytes would keep only 2,000 characters and fail the check.
    QString log = QString(4499, QChar(u'é')) + "!";
    lista_->Registra_Log_Ordax(log, "ALTERAR", "F_DigitacaoPedido");
    EXPECT_EQ(rows(admin_, "SELECT length(observacao), observacao = repeat('é', 4000) FROM ordax.log_ordax"),
              (std::vector<std::vector<std::string>>{{"4000", "t"}}));
    admin("DELETE FROM ordax.log_ordax; UPDATE ordax.config_ordax SET ativa_log_auditoria = 0");
}

TEST_F(OrderRoutines, DeletingAnOrderIsAllOrNothing) {
    // Both orders get one line and one integration row. Only 4102 also gets a route-planner
    // answer, number 41, which keeps its header from being deleted.
    admin(sqlPedido(4101, 1) + sqlItem(41011, 4101, 2, "U", 1, 1) + sqlPedido(4102, 1) +
          sqlItem(41021, 4102, 2, "U", 1, 1) +
          "INSERT INTO ordax_ven.pedido_integracao (sequencial_pedido) VALUES (4101), (4102);"
          "INSERT INTO ordax_ven.retorno_roteirizador_pedido (id_retorno, sequencial_pedido, codigo_empresa) "
          "VALUES (41, 4102, 1);");
    // Counts what is left of an order as lines/integration/header, so "1/1/1" is untouched and
    // "0/0/0" is gone. A deletion that stopped halfway would show as a mix such as "0/1/1".
    auto resta = [this](int64_t p) {
        const std::string n = std::to_string(p);
        return sql(
            "SELECT (SELECT count(*) FROM ordax_ven.item_pedido WHERE sequencial_pedido = " + n +
            ") || '/' || (SELECT count(*) FROM ordax_ven.pedido_integracao WHERE sequencial_pedido = " + n +
            ") || '/' || (SELECT count(*) FROM ordax_ven.pedido WHERE sequencial_pedido = " + n + ")");
    };
    criaLista();
    lista_->excluiPedido(1, 4101);
    EXPECT_EQ(resta(4101), "0/0/0");

    // The header cannot go (a route-planner answer refers to it): nothing goes.
    EXPECT_THROW(lista_->excluiPedido(1, 4102), db::DbError);
    EXPECT_EQ(resta(4102), "1/1/1");
    // Nor when the header is not of the company given.
    EXPECT_THROW(lista_->excluiPedido(2, 4102), db::DbError);
    EXPECT_EQ(resta(4102), "1/1/1");

    // Another company's number removes nothing here and raises no error, unlike excluiPedido,
    // which throws when the company does not match.
    lista_->excluiPedidoRoteirizador(2, 41);
    EXPECT_EQ(sql("SELECT count(*) FROM ordax_ven.retorno_roteirizador_pedido WHERE id_retorno = 41"), "1");
    lista_->excluiPedidoRoteirizador(1, 41);
    // Takes away the integration row alone, even with 0 as its first argument; the line and the
    // header stay, hence "1/0/1".
    lista_->excluiIntegracao(0, 4102);
    EXPECT_EQ(resta(4102), "1/0/1");
}

}  // namespace
}  // namespace ordax::test
