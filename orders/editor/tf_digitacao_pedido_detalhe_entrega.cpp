// The order editor's delivery controls: the optional delivery date, the delivery place (the
// client's main address or one of its other places) and the freight charge with the freight
// modality.
#include <QGroupBox>
#include <QLabel>
#include <QEvent>
#include <QToolButton>
#include <functional>
#include <utility>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "orders/core/pesquisas_pedido_sql.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/error.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::inteiro;

// A check box put in a state without running its click rule.
void marcaSemRegra(ui::CheckBox* caixa, bool marcada) {
    // The rule is moved out, the box set, and the rule put back. The explicit null matters because
    // a moved-from std::function is not guaranteed to be empty. Just onClick is silenced: slots
    // connected to the box's Qt signals still run.
    std::function<void()> regra = std::move(caixa->onClick);
    caixa->onClick = nullptr;
    caixa->setChecked(marcada);
    caixa->onClick = std::move(regra);
}

// Entering the delivery-date edit is an event of its own.
class EntradaDataEntrega : public QObject {
  public:
    // Owned by the watched field through Qt's parent link, like the filter's registration on it.
    EntradaDataEntrega(QWidget* campo, std::function<void()> entrada) : QObject(campo), entrada_(std::move(entrada)) {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) ui::guarded(entrada_);
        return false;
    }

  private:
    std::function<void()> entrada_;
};

// A null column becomes an empty string, which blanks the label that shows it.
QString texto(const db::Field& f) {
    return f.isNull() ? QString() : QString::fromStdString(f.asString());
}

}  // namespace

// To be called once: the onClick rules would merely be replaced, but the date's entry filter would
// be added a second time.
void TF_DigitacaoPedidoDetalhe::ligaEventosEntrega() {
    // Both queries are prepared before the wiring, so that no handler can open one that is not
    // ready.
    preparaLocalEntrega(Q_LocalEntrega);
    preparaModalidadePadrao(Q_ModalidadePadrao);
    check_enderecoprincipal->onClick = [this] { check_enderecoprincipalClick(); };
    check_outro->onClick = [this] { check_outroClick(); };
    // Qt emits activated for a choice of the user, not for setCurrentIndex, so the code below can
    // reset the box without running the close-up rule.
    ui::connectGuarded(DBLookupComboBox2, qOverload<int>(&QComboBox::activated), this,
                       [this](int) { DBLookupComboBox2CloseUp(); });
    setExitRule(DBLookupComboBox2, [this] { DBLookupComboBox2Exit(); });
    ui::connectGuarded(B_Local_Entrega, &QToolButton::clicked, this, [this](bool) { B_Local_EntregaClick(); });
    setExitRule(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Exit(); });
    new EntradaDataEntrega(AdrockDBDateTimeEdit1, [this] { AdrockDBDateTimeEdit1Enter(); });
    // Unlike activated, dateChanged also fires when code sets the date, so the handler itself must
    // tell a real change from a mere display.
    ui::connectGuarded(AdrockDBDateTimeEdit1, &QDateEdit::dateChanged, this,
                       [this](const QDate&) { AdrockDBDateTimeEdit1PropertiesChange(); });
    chkCobrarFrete->onClick = [this] { cxDBCheckBox1PropertiesChange(); };
    ui::connectGuarded(dblkModalidadeFrete, qOverload<int>(&QComboBox::activated), this,
                       [this](int) { dblkModalidadeFreteCloseUp(); });
}

// --- delivery date ---

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    // The box governs the date: unticked, the edit is disabled and recoloured and a stored date is
    // removed from the order.
    const bool marcada = CheckBox1->isChecked();
    AdrockDBDateTimeEdit1->setEnabled(marcada);
    ui::setEditColour(AdrockDBDateTimeEdit1, marcada);
    // An empty date ends here, so that showing an order without one does not put it in edit mode.
    if (marcada || campo("DATA_ENTREGA").isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("DATA_ENTREGA").clear();
}

// The credit is refreshed after the date has been settled, because unticking may have just cleared
// it.
void TF_DigitacaoPedidoDetalhe::CheckBox1Click() {
    HabilitaDataEntrega();
    AtualizaCreditoCliente();
}

// Without the tick the date may not be entered: the edit is disabled, which makes Qt take the
// focus from it, and a date left in the row is cleared.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Enter() {
    if (CheckBox1->isChecked()) return;
    AdrockDBDateTimeEdit1->setEnabled(false);
    if (campo("DATA_ENTREGA").isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("DATA_ENTREGA").clear();
}

// Besides refreshing the credit, leaving the date can move a new order on to its lines: in insert
// state, with a date and a complete header, it presses B_Adiciona. Without a date, DataEntrega_OK
// becomes false and the header is not checked.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1Exit() {
    AtualizaCreditoCliente();
    DataEntrega_OK = !campo("DATA_ENTREGA").isNull();
    if (MainTable->state() == db::DatasetState::Insert && DataEntrega_OK && CabecalhoCompleto()) B_Adiciona->click();
}

// Saving can set the date again and re-enter this handler; the static flag stops that. Being
// static, it is shared by all open editors.
void TF_DigitacaoPedidoDetalhe::AdrockDBDateTimeEdit1PropertiesChange() {
    // An order generated from another one whose close button is off keeps a new delivery date at
    // once.
    static bool gravando = false;
    if (gravando || !MainTable->editing() || campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() ||
        B_FecharPedido->isEnabled())
        return;
    const db::Field& data = campo("DATA_ENTREGA");
    // The signal also comes when the stored date is merely displayed. A value equal to the old
    // one, or a row without changes, needs no save.
    if (data.value() == data.oldValue() || !framework::DataSetAlterado(MainTable)) return;
    gravando = true;
    try {
        Grava();
        // Returns the header to edit mode if the save ended it, so the user can go on typing.
        if (!MainTable->editing()) MainTable->edit();
    } catch (...) {
        // Released on failure too: the static flag would otherwise stay set and block this save in
        // every editor until the program ends.
        gravando = false;
        throw;
    }
    gravando = false;
}

// --- delivery place ---

db::Value TF_DigitacaoPedidoDetalhe::chaveLocalEntrega() const {
    // Reads the key by the box's row number without moving the query's cursor, which relies on the
    // box listing the rows in the query's order. Three rows accept 0 to 2; -1, nothing chosen,
    // gives an empty value.
    const int linha = DBLookupComboBox2->currentIndex();
    if (linha < 0 || !Q_LocalEntrega.active() || linha >= Q_LocalEntrega.rowCount()) return {};
    return Q_LocalEntrega.valueAt(linha, Q_LocalEntrega.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").index());
}

// Reopens the places for the order's client. A null key is sent as 0; MostraLocalEntrega also asks
// with key 0 and LOCAL_ENTREGA 1, and then locates the order's place among the rows.
void TF_DigitacaoPedidoDetalhe::abreLocalEntrega(const db::Value& sequencial, int local) {
    Q_LocalEntrega.close();
    Q_LocalEntrega.paramByName("CODIGO_CLIENTE").setValue(campo("CODIGO_CLIENTE").value());
    Q_LocalEntrega.paramByName("SEQUENCIAL_LOCAL_ENTREGA").setValue(sequencial.isNull() ? db::Value(int64_t(0)) : sequencial);
    Q_LocalEntrega.paramByName("LOCAL_ENTREGA").setInt(local);
    Q_LocalEntrega.open();
}

// The texts come from the query's current row, so the caller has to locate the place first. False,
// a closed query or no rows blanks all four labels.
void TF_DigitacaoPedidoDetalhe::mostraRotulosLocal(bool comLocal) {
    const bool mostra = comLocal && Q_LocalEntrega.active() && !Q_LocalEntrega.isEmpty();
    const std::pair<QLabel*, const char*> rotulos[] = {{lb_bairro_local_entrega, "BAIRRO_LOCAL_ENTREGA"},
                                                       {lb_cidade_local_entrega, "CIDADE_LOCAL_ENTREGA"},
                                                       {lb_cep_local_entrega, "CEP_LOCAL_ENTREGA"},
                                                       {lb_uf_local_entrega, "UF_LOCAL_ENTREGA"}};
    for (const auto& [rotulo, coluna] : rotulos)
        rotulo->setText(mostra ? texto(Q_LocalEntrega.fieldByName(coluna)) : QString());
}

// Derives the enabled states from the ticks alone, changing neither ticks nor query. Of the two
// boxes just the one in force can be clicked, so the user switches by unticking it.
void TF_DigitacaoPedidoDetalhe::ajustaControlesEntrega() {
    AdrockDBDateTimeEdit1->setEnabled(CheckBox1->isChecked());
    const bool outro = check_outro->isChecked();
    check_enderecoprincipal->setEnabled(!outro);
    check_outro->setEnabled(outro);
    DBLookupComboBox2->setEnabled(outro);
    B_Local_Entrega->setEnabled(outro);
}

void TF_DigitacaoPedidoDetalhe::MostraLocalEntrega() {
    // The pair as its two click rules leave it, read once: the main address with the place box and
    // its search off and empty, or another place with both on.
    const db::Field& local = campo("SEQUENCIAL_LOCAL_ENTREGA");
    // Null and 0 both mean the main address. A stored 7 means another place: the query opens with
    // LOCAL_ENTREGA 1 and is then moved to row 7.
    const bool outro = !local.isNull() && local.asDouble() != 0;
    // Set silently, because the click rules change the opposite box and reopen the query, which
    // this method does itself.
    marcaSemRegra(check_enderecoprincipal, !outro);
    marcaSemRegra(check_outro, outro);
    check_enderecoprincipal->setEnabled(!outro);
    check_outro->setEnabled(outro);
    DBLookupComboBox2->setEnabled(outro);
    B_Local_Entrega->setEnabled(outro);
    abreLocalEntrega(db::Value(int64_t(0)), outro ? 1 : 0);
    if (outro) {
        // Has to come before the labels are filled, since they read the row located here.
        Q_LocalEntrega.locate("SEQUENCIAL_LOCAL_ENTREGA", local.value());
        DBLookupComboBox2->refresh();
    } else {
        DBLookupComboBox2->setCurrentIndex(-1);
    }
    mostraRotulosLocal(true);
}

// The two boxes exclude each other: a change of this one sets the other to the opposite. If the
// other's rule runs in turn, it sets this box to the state it already has, and so the exchange
// ends.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick() {
    int local = 0;
    if (check_enderecoprincipal->isChecked()) {
        check_outro->setChecked(false);
        check_outro->setEnabled(false);
        B_Local_Entrega->setEnabled(false);
        mostraRotulosLocal(false);
        DBLookupComboBox2->setCurrentIndex(-1);
    } else {
        check_outro->setEnabled(true);
        check_outro->setChecked(true);
        B_Local_Entrega->setEnabled(true);
        local = 1;
    }
    abreLocalEntrega(db::Value(int64_t(0)), local);
    // No rows blank the labels and a chosen place fills them; with rows but no choice they stay as
    // set above.
    if (Q_LocalEntrega.isEmpty())
        mostraRotulosLocal(false);
    else if (!chaveLocalEntrega().isNull())
        mostraRotulosLocal(true);
}

// Mirror of check_enderecoprincipalClick, and the one of the two that switches the place box on
// and off.
void TF_DigitacaoPedidoDetalhe::check_outroClick() {
    int local = 0;
    if (check_outro->isChecked()) {
        DBLookupComboBox2->setEnabled(true);
        check_enderecoprincipal->setChecked(false);
        check_enderecoprincipal->setEnabled(false);
        local = 1;
    } else {
        DBLookupComboBox2->setEnabled(false);
        check_enderecoprincipal->setEnabled(true);
        check_enderecoprincipal->setChecked(true);
        mostraRotulosLocal(false);
        DBLookupComboBox2->setCurrentIndex(-1);
    }
    abreLocalEntrega(db::Value(int64_t(0)), local);
    // Repeated after the reopening, because a Qt combo box that is filled again can select a row
    // by itself.
    if (!local) DBLookupComboBox2->setCurrentIndex(-1);
    if (Q_LocalEntrega.isEmpty())
        mostraRotulosLocal(false);
    else if (!chaveLocalEntrega().isNull())
        mostraRotulosLocal(true);
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp() {
    const db::Value chave = chaveLocalEntrega();
    if (chave.isNull()) {
        mostraRotulosLocal(false);
        return;
    }
    // Moves the query's cursor to the chosen row; chaveLocalEntrega read the key without moving
    // it, and the labels show the current row.
    Q_LocalEntrega.locate("SEQUENCIAL_LOCAL_ENTREGA", chave);
    mostraRotulosLocal(true);
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick() {
    if (campo("CODIGO_CLIENTE").isNull()) {
        ui::messageDlg(QStringLiteral("É necessário informar o Cliente!"), ui::DlgType::Warning, ui::mbOK);
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        else
            Panel_AgenteCliente->setFocus();
        // Ends the click after the message, before a search is made without a client.
        throw db::SilentAbort();
    }
    DBLookupComboBox2->setFocus();
    const db::Value escolhido = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaLocalEntrega.text(), 1, 1, 3, framework::pgWordSearch, "",
        {{"cliente", db::Value(int64_t(campo("CODIGO_CLIENTE").asDouble()))}});
    // Nothing chosen: the order is left before it enters edit mode and keeps its place.
    if (escolhido.isNull()) return;
    if (!MainTable->editing()) MainTable->edit();
    campo("SEQUENCIAL_LOCAL_ENTREGA").setValue(escolhido);
    abreLocalEntrega(escolhido, campo("SEQUENCIAL_LOCAL_ENTREGA").isNull() ? 0 : 1);
    DBLookupComboBox2->refresh();
    // Run by hand because the place came from the search and not from the user leaving the box.
    DBLookupComboBox2Exit();
}

// --- freight ---

void TF_DigitacaoPedidoDetalhe::cxDBCheckBox1PropertiesChange() {
    // The field decides, not the box. Uncharged freight locks the amount and, in edit mode, brings
    // a positive one to zero: 25 becomes 0. Outside edit mode the stored amount stays. Charged
    // freight unlocks it while FECHADO is 0.
    if (inteiro(campo("COBRAR_FRETE_VENDA").value()) != 1) {
        edtValorFrete->setReadOnly(true);
        if (MainTable->editing() && framework::numero(campo("VALOR_FRETE").value()) > 0)
            campo("VALOR_FRETE").setInt(0);
    } else if (inteiro(campo("FECHADO").value()) == 0) {
        edtValorFrete->setReadOnly(false);
    }
}

void TF_DigitacaoPedidoDetalhe::ModalidadeFretePadrao() {
    Q_ModalidadePadrao.close();
    Q_ModalidadePadrao.paramByName("CODIGO_CLIENTE").setValue(campo("CODIGO_CLIENTE").value());
    Q_ModalidadePadrao.paramByName("CODIGO_EMPRESA").setValue(campo("CODIGO_EMPRESA").value());
    Q_ModalidadePadrao.open();
    dblkModalidadeFrete->refresh();
    // The query is reopened in all cases, but its default goes into new orders alone: an order
    // already saved keeps its own modality.
    if (Q_ModalidadePadrao.isEmpty() || MainTable->state() != db::DatasetState::Insert) return;
    Q_ModalidadePadrao.first();
    campo("CODIGO_MODALIDADE_FRETE").setValue(Q_ModalidadePadrao.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    // Run before the box is ticked, because it decides from the new modality whether the box is
    // enabled at all.
    dblkModalidadeFreteCloseUp();
    // A box the modality switched off keeps the freight uncharged (a check box has no read-only
    // state of its own here).
    if (chkCobrarFrete->isEnabled())
        chkCobrarFrete->setChecked(inteiro(Q_ModalidadePadrao.fieldByName("COBRAR_FRETE_VENDA").value()) == 1);
}

// Modalities 0 and 3 leave the charge to the user. Another one, such as 1, unticks and disables
// the box, and the rule for the amount then clears and locks the freight.
void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp() {
    const int modalidade = inteiro(campo("CODIGO_MODALIDADE_FRETE").value());
    if (modalidade != 0 && modalidade != 3) {
        chkCobrarFrete->setChecked(false);
        if (inteiro(campo("COBRAR_FRETE_VENDA").value()) != 0) {
            // Edit mode is entered here just when the stored charge has to change, so an order
            // that already has 0 is not touched by this step.
            if (!MainTable->editing()) MainTable->edit();
            campo("COBRAR_FRETE_VENDA").setInt(0);
        }
        chkCobrarFrete->setEnabled(false);
        cxDBCheckBox1PropertiesChange();
        return;
    }
    // On a closed order the box is not enabled again; it stays as it was.
    if (inteiro(campo("FECHADO").value()) == 0) chkCobrarFrete->setEnabled(true);
    cxDBCheckBox1PropertiesChange();
}

}  // namespace ordax::orders
