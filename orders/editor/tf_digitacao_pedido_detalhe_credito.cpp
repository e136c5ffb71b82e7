// The order editor's client credit: the credit panel (the client's or its network's figures, the
// replicated history's note and refresh button, the outside analysis' logo, the request button),
// and the checks the header and line saves ask of the credit, which RegrasCreditoPedido decides.
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <chrono>
#include <thread>

#include "framework/base_dados.h"
#include "framework/valores.h"
#include "orders/core/credito_pedido_sql.h"
#include "orders/core/regras_credito_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/error.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

// The editor as the credit rules see it.
class ContextoCreditoDoEditor final : public ContextoCreditoPedido {
  public:
    explicit ContextoCreditoDoEditor(TF_DigitacaoPedidoDetalhe& e) : e_(e) {}

    // Replicated credit is on for the value 1 and off for other numbers;
    // Q_Credito_ClienteAfterOpen makes the same test before it shows the note and the refresh
    // button.
    bool utilizaLimiteCreditoRpl() const override { return framework::inteiro(e_.vUtilizaLimiteCreditoRpl) == 1; }
    bool executouAtualizacaoLimiteCredito() const override { return e_.vExecutouAtualizacaoLimiteCredCliente; }
    // The flag is kept in the editor because this object lasts for a single call.
    // btnAtualizaLimiteCreditoClick clears it when the user agrees to repeat the update.
    void marcaAtualizacaoLimiteCredito(bool executou) override { e_.vExecutouAtualizacaoLimiteCredCliente = executou; }
    void ajustaPainelSituacao() override { e_.AjustaPainelSituacao(); }
    // The editor's hook, when set, replaces the wait. Without it the calling thread sleeps, and
    // the window does not repaint meanwhile if that is the interface's thread.
    void aguarda(int milissegundos) override {
        if (e_.aguardaTentativaCredito)
            e_.aguardaTentativaCredito(milissegundos);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
    }
    // The editor's own line query, lent and not handed over: the rules work on the same cursor
    // that the editor uses.
    db::Dataset* itens() override { return &e_.Q_Item_Pedido; }
    // A setting that is null is given as an empty string, so the rules need no null test.
    std::string calculoFaturamento() override {
        const db::Value v = e_.lista().configuracao("CALCULO_FATURAMENTO");
        return v.isNull() ? std::string() : v.asString();
    }
    void avisa(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Warning, ui::mbOK);
    }

  private:
    TF_DigitacaoPedidoDetalhe& e_;
};

// The rules over the editor's rows, for one call.
template <typename F>
auto comRegrasCredito(TF_DigitacaoPedidoDetalhe& e, F&& f) {
    // Context and rules end with this call, and the result of f is returned by value. The lambda
    // must not let a pointer or reference to the rules escape.
    ContextoCreditoDoEditor tela(e);
    RegrasCreditoPedido regras(*e.MainTable, e.Q_Cliente, e.Q_Credito_Cliente, e.Q_Categoria, tela,
                               framework::base());
    return f(regras);
}

// Both roles are set because Qt widgets differ in the one they draw with: labels use WindowText,
// edits use Text.
void pintaTexto(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::Text, cor);
    w->setPalette(p);
}

}  // namespace

// The common refresh of the credit, also called after a cut, after a change of the delivery date
// and by the refresh button.
void TF_DigitacaoPedidoDetalhe::AtualizaCreditoCliente() {
    comRegrasCredito(*this, [](RegrasCreditoPedido& r) { r.atualizaCreditoCliente(); });
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem) {
    return comRegrasCredito(*this, [&](RegrasCreditoPedido& r) {
        return r.ultrapassouLimiteCredito(valorPendente, atualizaItem);
    });
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente) {
    return comRegrasCredito(*this, [&](RegrasCreditoPedido& r) { return r.ultrapassouLimitePedido(valorPendente); });
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente) {
    return comRegrasCredito(*this, [&](RegrasCreditoPedido& r) { return r.ultrapassouLimiteDia(valorPendente); });
}

// The four prices are all doubles, so two of them swapped would still compile: the order is typed,
// table, released, maximum.
void TF_DigitacaoPedidoDetalhe::VerificaValorMaximoAprovacao(double precoDigitado, double precoTabela,
                                                             double precoLiberado, double precoMaximo) {
    comRegrasCredito(*this, [&](RegrasCreditoPedido& r) {
        r.verificaValorMaximoAprovacao(precoDigitado, precoTabela, precoLiberado, precoMaximo);
    });
}

// Swaps two sets of figures so that one of them shows. The network's set needs a client row, a
// CGC_MATRIZ that is not blank (spaces alone count as blank) and IGNORAR_LIMITE_CREDITO_MATRIZ
// other than 1. The distribution box follows the same decision.
void TF_DigitacaoPedidoDetalhe::ExibeCreditoRede() {
    // A store of a network shows its network's figures, unless it is set to keep its own.
    bool rede = false;
    if (Q_Cliente.active() && !Q_Cliente.isEmpty()) {
        // Looked up with findField because the column may be absent from the client's row; the
        // client then counts as not ignoring its network's limit.
        const db::Field* ignora = Q_Cliente.findField("IGNORAR_LIMITE_CREDITO_MATRIZ");
        rede = !framework::comoTexto(Q_Cliente.fieldByName("CGC_MATRIZ").value()).trimmed().isEmpty() &&
               !(ignora && framework::inteiro(ignora->value()) == 1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{lblCreditoRede, dbLimiteCreditoR, dbDebitoR, dbSaldoR,
                                                      dbLimitePedidoR, dbPedPendenteR, dbTolLimiteCreditoR})
        w->setVisible(rede);
    // The client's own debt shows in both cases.
    for (QWidget* w : std::initializer_list<QWidget*>{dbLimiteCreditoC, dbSaldoC, dbLimitePedidoC, dbPedPendenteC,
                                                      dbTolLimiteCreditoC})
        w->setVisible(!rede);
    // In network mode this stands beside dbDebitoR, which is why it is in neither of the two lists
    // above.
    dbDebitoC->setVisible(true);
    if (rede) {
        // An order generated from another is not distributed over the network again.
        ckbDistribuicaoRede->setEnabled(campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
    } else {
        // Unticked as well as disabled, so that a tick made for an earlier client of a network
        // does not stay on the order. In the network case the tick is left as it is.
        ckbDistribuicaoRede->setChecked(false);
        ckbDistribuicaoRede->setEnabled(false);
    }
}

// Dresses the panel for the credit row just opened. The formats come before the refresh, so that
// the labels are redrawn with them; colours, logo and buttons need a row and come after the empty
// test.
void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen() {
    static const char* const valores[] = {"VALOR_CREDITO_TOTAL",       "VALOR_DEBITO_FINANCEIRO",
                                          "VALOR_DISPONIVEL_EXIBICAO", "VALOR_LIMITE_PEDIDO",
                                          "VALOR_LIMITE_PEDIDO_REDE",  "VALOR_DEBITO_PED_EXIBICAO",
                                          "VALOR_TOLERANCIA_CTG",      "VALOR_DISPONIVEL",
                                          "VALOR_DEBITO_TOTAL",        "VALOR_DEBITO_PEDIDOS_PENDENTES"};
    // The zeros of the mask are fixed places: a zero amount shows its unit and two decimals
    // instead of a blank.
    for (const char* c : valores) Q_Credito_Cliente.fieldByName(c).setDisplayFormat("#,###,###,##0.00");
    for (ui::DBText* t : {dbLimiteCreditoC, dbLimiteCreditoR, dbDebitoC, dbDebitoR, dbSaldoC, dbSaldoR, dbLimitePedidoC,
                          dbLimitePedidoR, dbPedPendenteC, dbPedPendenteR, dbTolLimiteCreditoC, dbTolLimiteCreditoR})
        t->refresh();
    // Without a row the labels have been refreshed, but colours, logo and buttons stay as the
    // previous client left them.
    if (Q_Credito_Cliente.isEmpty()) return;

    // A history that is not up to date shows its note in red; a balance used up shows in red.
    const bool atualizado = framework::inteiro(Q_Credito_Cliente.fieldByName("SITUACAO_ATUALIZACAO").value()) != 0;
    pintaTexto(dbObsAtualizacaoLimiteCredito, atualizado ? QColor(Qt::black) : QColor(Qt::red));
    // Zero already counts as used up: 0.00 is red and 0.01 is blue. The test reads
    // VALOR_DISPONIVEL, not VALOR_DISPONIVEL_EXIBICAO, and both balance labels are painted because
    // ExibeCreditoRede may show either.
    const bool semSaldo = framework::numero(Q_Credito_Cliente.fieldByName("VALOR_DISPONIVEL").value()) <= 0;
    for (QWidget* w : {dbSaldoC, dbSaldoR}) pintaTexto(w, semSaldo ? QColor(Qt::red) : QColor(0, 0, 128));

    if (framework::inteiro(Q_Credito_Cliente.fieldByName("FORMA_ANALISE_CREDITO").value()) == 2) {
        // An outside analysis: its provider's logo instead of the note and the buttons. Bytes that
        // are no picture show nothing.
        Q_LogoAnaliseCredito.close();
        // The query is closed first and reopened with the client of the credit row, not with the
        // header's field.
        Q_LogoAnaliseCredito.paramByName("CODIGO_CLIENTE").setValue(Q_Credito_Cliente.fieldByName("CODIGO_CLIENTE").value());
        Q_LogoAnaliseCredito.open();
        QPixmap logo;
        if (!Q_LogoAnaliseCredito.isEmpty() && !Q_LogoAnaliseCredito.field(0).isNull()) {
            const std::string bytes = Q_LogoAnaliseCredito.field(0).value().asBytes().data;
            if (!logo.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), uint(bytes.size()))) logo = QPixmap();
        }
        // Clearing removes the logo of the client shown before. Otherwise the picture is fitted
        // inside the label without distortion: one of 200 by 100 in a label of 100 by 100 is drawn
        // 100 by 50.
        if (logo.isNull())
            imgLogoAnaliseCredito->clear();
        else
            imgLogoAnaliseCredito->setPixmap(
                logo.scaled(imgLogoAnaliseCredito->width(), imgLogoAnaliseCredito->height(), Qt::KeepAspectRatio,
                            Qt::SmoothTransformation));
        // The panel takes the place of the note and the button even when there is no picture to
        // show in it.
        pnlLogoAnaliseCredito->setVisible(true);
        dbObsAtualizacaoLimiteCredito->setVisible(false);
        btnAtualizaLimiteCredito->setVisible(false);
        aplicaSolicitaCredito();
    } else {
        pnlLogoAnaliseCredito->setVisible(false);
        // Brings back what an outside analysis had hidden. With the flag off, this branch leaves
        // the visibility of both as it was.
        if (framework::inteiro(vUtilizaLimiteCreditoRpl) == 1) {
            dbObsAtualizacaoLimiteCredito->setVisible(true);
            btnAtualizaLimiteCredito->setVisible(true);
        }
        aplicaSolicitaCredito();
    }
    // Comes last because the layout depends on which of the controls above ended up visible.
    AjustaPainelSituacao();
}

// Asks for confirmation, then requires a client, then asks again if the client was already
// updated, and refreshes at the end. Declining the first question or having no client leaves
// everything untouched.
void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick() {
    ui::Interaction& ui = ui::interaction();
    if (ui.messageBox("Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?",
                      ".:: Atenção ::.", ui::BoxIcon::Warning, ui::mbYesNo) != ui::mrYes)
        return;
    if (campo("CODIGO_CLIENTE").isNull()) {
        ui.messageBox("É necessário informar o cliente para poder atualizar a Situação !!", ".:: Advertência ::.",
                      ui::BoxIcon::Warning, ui::mbOK);
        // isVisibleTo tells whether the field would show whenever the editor does, whatever the
        // window's own state. A field that cannot take the focus gives it to the panel.
        if (DBEdit4->isEnabled() && DBEdit4->isVisibleTo(this))
            DBEdit4->setFocus();
        else
            Panel_AgenteCliente->setFocus();
        return;
    }
    // Declining here does not stop the refresh below: the flag stays set, and the rules find it
    // through executouAtualizacaoLimiteCredito. Agreeing clears it first.
    if (vExecutouAtualizacaoLimiteCredCliente &&
        ui.messageBox("O cliente deste pedido já atualizou os dados recentemente. Deseja realmente atualizar os "
                      "dados novamente?",
                      ".:: Atenção ::.", ui::BoxIcon::Warning, ui::mbYesNo) == ui::mrYes)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// Requires CODIGO_ENTIDADE_CLIENTE, whereas the refresh button tests CODIGO_CLIENTE.
void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick() {
    if (campo("CODIGO_ENTIDADE_CLIENTE").isNull()) {
        ui::messageDlg("É Necessário Selecionar um Cliente Para Solicitar Crédito", ui::DlgType::Information, ui::mbOK);
        DBEdit4->setFocus();
        // The user has already been told, so the exception just ends the click before a request is
        // opened.
        throw db::SilentAbort();
    }
    // The request list and its editor are the order lines', installed at library start: they make
    // one request of the order's client and are gone when the request editor has closed.
    if (formulariosItens.solicitacaoCredito) formulariosItens.solicitacaoCredito(*this);
}

}  // namespace ordax::orders
