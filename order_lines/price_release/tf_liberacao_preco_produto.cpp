/*
 * Edits price releases as a sheet, one product per row, for the company, client, agent, price
 * table, condition and date range chosen in the header. Leaving a header field copies the texts
 * into `cab_`, runs a rule over it and shows the result; `termos` then turns `cab_`, the dates and
 * the box into the parameters used to open, save and delete rows. Row rules run from the dataset's
 * events and reach the form back through `contexto_`. A pending row has to be posted before the
 * dataset is reopened, which is why refreshes go through `b_executeClick`. The flag `carregando_`
 * keeps fields set by a rule from triggering the rules again.
 */
#include "order_lines/price_release/tf_liberacao_preco_produto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/liberacao_preco_produto_sql.h"
#include "order_lines/core/liberacao_preco_sql.h"
#include "order_lines/price_release/tf_liberacao_preco_produto_padrao.h"
#include "orders/traducoes.h"
#include "platform/db/error.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/num_edit.h"

namespace ordax::order_lines {

namespace {

// Carries over year, month and day only, so the terms hold whole dates without a time of day.
db::Date dataDoCampo(const QDateEdit* d) {
    const QDate q = d->date();
    return db::Date::fromYmd(q.year(), q.month(), q.day());
}

}  // namespace

// The rules' view of the sheet: its terms, its dialogs and its list.
class ContextoDaPlanilha : public ContextoPlanilhaLiberacao {
  public:
    // Keeps a reference, not a copy. The form owns this object through `contexto_`, so the
    // reference cannot outlive the form.
    explicit ContextoDaPlanilha(TF_LiberacaoPrecoProduto& planilha) : p_(planilha) {}
    // Built afresh at each call, so a rule sees the header as it stands at that moment.
    TermosPlanilha termos() const override { return p_.termos(); }
    void erro(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Error, ui::mbOK);
    }
    void aviso(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Warning, ui::mbOK);
    }
    void atencao(const std::string& texto) override {
        ui::interaction().messageBox(QString::fromStdString(texto), QStringLiteral("Atenção"),
                                     ui::BoxIcon::Warning, ui::mbOK);
    }
    // Posts the pending row and reopens the dataset, so a rule that calls this must not count on
    // still being on the same row afterwards.
    void reexecuta() override { p_.b_executeClick(); }

  private:
    TF_LiberacaoPrecoProduto& p_;
};

// The handlers are attached before anything is opened, because the first open in `FormShow`
// already depends on them for its parameters and column setup. `montaTela` comes before
// `retranslateUi`, which needs the controls.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget* parent)
    : framework::TF_Single_Form5(orders::ComTraducoes(parent)),
      DS_Produtos(&Q_Produtos),
      contexto_(std::make_unique<ContextoDaPlanilha>(*this)) {
    setObjectName("F_LiberacaoPrecoProduto");
    preparaPlanilhaEmpresas(QEmpresa);
    Q_Parametros.name = "Q_Parametros";
    Q_Parametros.sql() = kPlanilhaParametros.text();
    preparaPlanilhaProdutos(Q_Produtos);
    // Posted rows are held as cached changes, and the `afterPost` handler below settles them one
    // row at a time.
    Q_Produtos.setCachedUpdates(true);
    Q_Produtos.beforeOpen = [this](db::Dataset&) { Q_ProdutosBeforeOpen(); };
    Q_Produtos.afterOpen = [this](db::Dataset&) { Q_ProdutosAfterOpen(); };
    Q_Produtos.afterScroll = [this](db::Dataset&) { Q_ProdutosAfterScroll(); };
    // The new row's defaults leave it unmodified: a row left untouched goes without a save.
    Q_Produtos.onNewRecord = [this](db::Dataset&) { Q_ProdutosAfterInsert(); };
    Q_Produtos.afterInsert = [this](db::Dataset&) { ajustaBotoes(); };
    Q_Produtos.beforePost = [this](db::Dataset&) { Q_ProdutosBeforePost(); };
    // Each row is written by its save as it posts: nothing stays pending in the list.
    Q_Produtos.afterPost = [](db::Dataset& d) { d.commitUpdates(); };
    Q_Produtos.afterCancel = [this](db::Dataset&) { ajustaBotoes(); };
    montaTela();
    retranslateUi();
}

TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto() {
    // Closing in the destructor body happens while the members are still alive; they are destroyed
    // only after the body ends, so any handler fired by the close finds them intact.
    Q_Produtos.close();
}

// The codes come from `cab_`, where the exit rules leave them, and not from the edits. A number
// typed in a field that has not been left yet is therefore not part of the terms. The dates and
// the box are read straight from their controls.
TermosPlanilha TF_LiberacaoPrecoProduto::termos() const {
    TermosPlanilha t;
    t.empresa = cab_.v_codigo_empresa;
    t.cliente = cab_.v_codigo_cliente;
    t.representante = cab_.v_codigo_representante;
    t.tabela = cab_.v_sequencial_tabela_preco;
    t.condicao = cab_.v_sequencial_condicao_pagamento;
    t.inicio = dataDoCampo(AdrockDateTimeEdit1);
    t.fim = dataDoCampo(AdrockDateTimeEdit2);
    t.rede = CheckBox1->isChecked();
    return t;
}

void TF_LiberacaoPrecoProduto::formShow() {
    framework::TF_Single_Form5::formShow();
    FormShow();
}

// The order matters: the company and both dates are set before `Q_Produtos` opens, because its
// `beforeOpen` handler reads them as parameters.
void TF_LiberacaoPrecoProduto::FormShow() {
    cab_.v_codigo_empresa = framework::numero(framework::EmpresaAtual());
    // The date comes from the server, so a workstation with a wrong clock still starts on the
    // right day. Both ends of the range get it, giving a one-day period.
    const db::DateTime agora = framework::DataHoraServidor();
    int y, m, d;
    agora.date().ymd(y, m, d);
    AdrockDateTimeEdit1->setDate(QDate(y, m, d));
    AdrockDateTimeEdit2->setDate(QDate(y, m, d));
    QEmpresa.close();
    QEmpresa.open();
    preencheEmpresas();
    Q_Produtos.close();
    Q_Produtos.open();
    dblEmpresa->setFocus();
    abreParametros();
    Panel1->clear();
}

// Signals are blocked while the list is refilled, because clearing a combo box and adding its
// first item change the current index as if the user had chosen. When the current company is not
// among the rows, `atual` stays -1 and nothing is selected.
void TF_LiberacaoPrecoProduto::preencheEmpresas() {
    const QSignalBlocker calado(dblEmpresa);
    dblEmpresa->clear();
    int atual = -1;
    for (int i = 0; i < QEmpresa.rowCount(); ++i) {
        const double codigo = QEmpresa.valueAt(i, 0).asDouble();
        // The code travels as the item's data; `dblEmpresaClick` reads it back from there, so the
        // visible name can repeat without confusion.
        dblEmpresa->addItem(QString::fromStdString(QEmpresa.valueAt(i, 1).asString()),
                            QVariant::fromValue(codigo));
        if (codigo == cab_.v_codigo_empresa) atual = i;
    }
    dblEmpresa->setCurrentIndex(atual);
}

// The parameters belong to one company, so the query is closed and opened again with the current
// code; `liberaQuantidadeAcordo` reads the row it leaves open.
void TF_LiberacaoPrecoProduto::abreParametros() {
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA").setValue(db::Value(cab_.v_codigo_empresa));
    Q_Parametros.open();
}

// A closed query or a company without a parameter row counts as not allowed; only a stored value
// of 1 allows it.
bool TF_LiberacaoPrecoProduto::liberaQuantidadeAcordo() const {
    return Q_Parametros.active() && !Q_Parametros.isEmpty() &&
           framework::inteiro(Q_Parametros.fieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG").value()) == 1;
}

// The pending row is posted first. If the post is refused by an exception, the base call is not
// reached and the form stays open with the row.
void TF_LiberacaoPrecoProduto::B_SairClick() {
    postaPendente();
    framework::TF_Single_Form5::B_SairClick();
}

// Text in an open cell editor is not in the dataset yet, so it is committed first. The editing
// test has to come after that, since the commit itself can be what changes the row.
void TF_LiberacaoPrecoProduto::postaPendente() {
    DTVProduto->commitOpenEditor();
    if (Q_Produtos.active() && Q_Produtos.editing()) Q_Produtos.post();
}

// --- header ---

void TF_LiberacaoPrecoProduto::leCabecalho() {
    // The edit numbers do not follow the order of the fields: 2 is the client, 1 the agent, 3 the
    // table and 4 the condition.
    cab_.cliente = NumEdit2->text().trimmed().toStdString();
    cab_.representante = NumEdit1->text().trimmed().toStdString();
    cab_.tabela = NumEdit3->text().trimmed().toStdString();
    cab_.condicao = NumEdit4->text().trimmed().toStdString();
}

void TF_LiberacaoPrecoProduto::mostraCabecalho() {
    NumEdit2->setText(QString::fromStdString(cab_.cliente));
    NumEdit1->setText(QString::fromStdString(cab_.representante));
    NumEdit3->setText(QString::fromStdString(cab_.tabela));
    NumEdit4->setText(QString::fromStdString(cab_.condicao));
    lblNomeCliente->setText(QString::fromStdString(cab_.nomeCliente));
    lblNomeRepresentante->setText(QString::fromStdString(cab_.nomeRepresentante));
    lblDescricaoTabela->setText(QString::fromStdString(cab_.descricaoTabela));
    lblDescricaoCondicao->setText(QString::fromStdString(cab_.descricaoCondicao));
    // The condition's edit and its search button are switched together, so a condition that is
    // locked cannot be changed through the lookup either.
    NumEdit4->setEnabled(cab_.condicaoAtiva);
    SpeedButton4->setEnabled(cab_.condicaoAtiva);
}

// Runs one header rule, given as a pointer to member, between reading the edits and showing the
// result. The rule works on `cab_` alone and does not touch controls. When it throws, the header
// is still shown first, so the screen matches whatever the rule left in `cab_`, and the same
// exception then continues.
template <typename F>
void TF_LiberacaoPrecoProduto::noCabecalho(F&& regra) {
    leCabecalho();
    try {
        RegrasCabecalhoPlanilha r(cab_, *contexto_, framework::base());
        (r.*regra)();
    } catch (...) {
        mostraCabecalho();
        throw;
    }
    mostraCabecalho();
}

void TF_LiberacaoPrecoProduto::NumEdit2Exit() {
    noCabecalho(&RegrasCabecalhoPlanilha::saiCliente);
}

void TF_LiberacaoPrecoProduto::NumEdit1Exit() {
    noCabecalho(&RegrasCabecalhoPlanilha::saiRepresentante);
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit() {
    noCabecalho(&RegrasCabecalhoPlanilha::saiTabela);
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit() {
    noCabecalho(&RegrasCabecalhoPlanilha::saiCondicao);
}

void TF_LiberacaoPrecoProduto::AdrockDateTimeEdit2Exit() {
    b_executeClick();
}

// With no item selected the index is -1 and the previous company is kept; the sheet is reopened in
// both cases.
void TF_LiberacaoPrecoProduto::dblEmpresaClick() {
    const int i = dblEmpresa->currentIndex();
    if (i >= 0) cab_.v_codigo_empresa = dblEmpresa->itemData(i).toDouble();
    b_executeClick();
}

// Ticking the box only changes whether the quantity can be typed. It does not reopen the sheet;
// `termos` picks up the new state the next time it is called.
void TF_LiberacaoPrecoProduto::CheckBox1Click() {
    ajustaQuantidade();
}

// Posting comes before closing so that typed changes are not dropped. If the post throws, the
// dataset stays open as it was. The reopen takes the current terms through `beforeOpen`.
void TF_LiberacaoPrecoProduto::b_executeClick() {
    postaPendente();
    Q_Produtos.close();
    Q_Produtos.open();
}

// The inner block destroys the dialog before the sheet is reopened. The reopen does not depend on
// how the dialog was closed.
void TF_LiberacaoPrecoProduto::b_produtosClick() {
    {
        TF_LiberacaoPrecoProdutoPadrao padrao(this);
        padrao.showModal();
    }
    b_executeClick();
}

// --- lookups ---

void TF_LiberacaoPrecoProduto::SpeedButton8Click() {
    NumEdit2->setFocus();
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(kPlanilhaPesquisaCliente.text(), 1, 2, 3,
                                                                 framework::pgWordSearch, "");
    // A null result means nothing was picked, and the header stays as it was. Otherwise the exit
    // rule is called directly, since filling the edit from code does not leave the field. The
    // other header lookups work the same way.
    if (v.isNull()) return;
    NumEdit2->setText(QString::fromStdString(v.asString()));
    NumEdit2Exit();
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click() {
    NumEdit1->setFocus();
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPlanilhaPesquisaRepresentante.text(), 1, 2, 3, framework::pgWordSearch, "",
        {{"CODIGO_CLIENTE", db::Value(cab_.v_codigo_cliente)}});
    if (v.isNull()) return;
    NumEdit1->setText(QString::fromStdString(v.asString()));
    NumEdit1Exit();
}

// The search receives the agent and the company already chosen, so a change to either calls for a
// new search.
void TF_LiberacaoPrecoProduto::SpeedButton3Click() {
    NumEdit3->setFocus();
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPlanilhaPesquisaTabela.text(), 1, 1, 3, framework::pgWordSearch, "",
        {{"CODIGO_REPRESENTANTE", db::Value(cab_.v_codigo_representante)},
         {"CODIGO_EMPRESA", db::Value(cab_.v_codigo_empresa)}});
    if (v.isNull()) return;
    NumEdit3->setText(QString::fromStdString(v.asString()));
    NumEdit3Exit();
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click() {
    NumEdit4->setFocus();
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaCondicaoLiberacao.text(), 2, 1, 3, framework::pgWordSearch, "",
        {{"CODIGO_CLIENTE", db::Value(cab_.v_codigo_cliente)},
         {"SEQUENCIAL_TABELA_PRECO", db::Value(cab_.v_sequencial_tabela_preco)}});
    if (v.isNull()) return;
    NumEdit4->setText(QString::fromStdString(v.asString()));
    NumEdit4Exit();
}

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesButtonClick() {
    if (!Q_Produtos.active() || !DTVProduto->isEnabled()) return;
    const db::Value v = framework::TF_PesquisaGlobal5(this).Open(kPlanilhaPesquisaProduto.text(), 1, 2, 1,
                                                                 framework::pgWordSearch, "");
    if (v.isNull()) return;
    // The row has to be in edit state before the code is set, otherwise the validation that
    // follows would return at its `editing` test and the product would not load.
    if (!Q_Produtos.editing()) Q_Produtos.edit();
    // Setting the code runs its validation, which loads the product.
    Q_Produtos.fieldByName("CODIGO_PRODUTO").setValue(v);
}

// --- rows ---

void TF_LiberacaoPrecoProduto::DTVProdutoCODIGO_PRODUTOPropertiesValidate() {
    // While `carregando_` is set, the change comes from a rule filling the row and not from the
    // user; without this test, loading a product could start itself again.
    if (carregando_ || !Q_Produtos.editing()) return;
    CarregaProduto();
}

// The flag is lowered on both the normal and the failing path. If an exception left it set, later
// product codes and quantities would be ignored without notice.
void TF_LiberacaoPrecoProduto::CarregaProduto() {
    carregando_ = true;
    try {
        RegrasPlanilhaProdutos(Q_Produtos, *contexto_, framework::base()).carregaProduto();
    } catch (...) {
        carregando_ = false;
        throw;
    }
    carregando_ = false;
}

void TF_LiberacaoPrecoProduto::DTVProdutoPESO_MINIMOPropertiesValidate() {
    // Typed quantities are processed only when the header's `v_variacao_unidade_vendida` is 1;
    // otherwise the value stays as typed until the post checks the row.
    if (carregando_ || !Q_Produtos.editing() || cab_.v_variacao_unidade_vendida != 1) return;
    carregando_ = true;
    try {
        RegrasPlanilhaProdutos(Q_Produtos, *contexto_, framework::base()).quantidadeDigitada();
    } catch (...) {
        carregando_ = false;
        throw;
    }
    carregando_ = false;
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedRecordChanged() {
    ajustaBotoes();
}

// The explanation appears only while the cursor is in the column bound to VENDA_LIBERADA. The
// column is found by field name, so moving columns in the layout does not break it, and an invalid
// index clears the text.
void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged() {
    const QModelIndex i = DTVProduto->view()->currentIndex();
    const bool forcar =
        i.isValid() && i.column() < int(DTVProduto->columns().size()) &&
        DTVProduto->columns()[size_t(i.column())].fieldName == QLatin1String("VENDA_LIBERADA");
    Panel1->setText(
        forcar ? tr("* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente "
                    "de estar bloqueada na tabela de preço ")
               : QString());
}

// Every open takes its parameters from the present terms. The company parameters are refreshed
// here too, so that `ajustaQuantidade`, called after the open, decides with the right company.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforeOpen() {
    const TermosPlanilha t = termos();
    for (const db::Arg& a : argumentosTermos(t)) Q_Produtos.paramByName(a.name).setValue(a.value);
    abreParametros();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen() {
    for (const char* c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        Q_Produtos.fieldByName(c).setDisplayFormat(",0.00");
    Q_Produtos.fieldByName("PESO_MINIMO_LIBERACAO").setDisplayFormat(",0.000");
    // The change handlers are attached at each open, once the fields can be found. They also catch
    // values set from code, which is how the product lookup gets its row filled.
    Q_Produtos.fieldByName("CODIGO_PRODUTO").onChange = [this](db::Field&) {
        DTVProdutoCODIGO_PRODUTOPropertiesValidate();
    };
    Q_Produtos.fieldByName("PESO_MINIMO_LIBERACAO").onChange = [this](db::Field&) {
        DTVProdutoPESO_MINIMOPropertiesValidate();
    };
    ajustaQuantidade();
    ajustaBotoes();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterScroll() {
    ajustaBotoes();
}

// PADRAO at 0 is what lets `ajustaBotoes` offer deletion for the new row.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert() {
    Q_Produtos.fieldByName("PADRAO").setInt(0);
    Q_Produtos.fieldByName("ALTERA_COMISSAO").setInt(0);
    Q_Produtos.fieldByName("VENDA_LIBERADA").setInt(0);
}

// A refusal leaves this handler as an exception, which stops the post and keeps the row in
// editing.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost() {
    RegrasPlanilhaProdutos(Q_Produtos, *contexto_, framework::base()).validaGravacao();
}

// A code of 0 means not chosen. Agent, client and table are required, while the condition is not:
// agent 12, client 340 and table 0 leave the grid and all the actions disabled. Deletion also
// needs a current row whose PADRAO is 0.
void TF_LiberacaoPrecoProduto::ajustaBotoes() {
    const bool escolhidos =
        cab_.v_codigo_representante != 0 && cab_.v_codigo_cliente != 0 && cab_.v_sequencial_tabela_preco != 0;
    B_Adiciona->setEnabled(escolhidos);
    Incluir1->setEnabled(escolhidos);
    DTVProduto->setEnabled(escolhidos);
    const bool exclui = escolhidos && Q_Produtos.active() && !Q_Produtos.isEmpty() &&
                        framework::inteiro(Q_Produtos.fieldByName("PADRAO").value()) == 0;
    B_Exclui->setEnabled(exclui);
    Excluir1->setEnabled(exclui);
}

// The quantity can be typed for either of two reasons, and the variation wins when both hold. With
// variation 1 and the box ticked, `acordo` is false, `readOnly` becomes false and the column reads
// "Qtde Prevista" without decimals. When neither holds, the column turns read-only and keeps its
// caption.
void TF_LiberacaoPrecoProduto::ajustaQuantidade() {
    ui::GridColumn* q = DTVProduto->columnByField("PESO_MINIMO_LIBERACAO");
    if (!q) return;
    const bool variacao = cab_.v_variacao_unidade_vendida == 1;
    const bool acordo = !CheckBox1->isChecked() && liberaQuantidadeAcordo();
    q->readOnly = !(acordo || variacao);
    if (variacao) {
        q->caption = tr("Qtde Prevista");
        q->displayFormat = QStringLiteral(",0");
    } else if (acordo) {
        q->caption = tr("Peso Mínimo");
        q->displayFormat = QStringLiteral(",0.000");
    }
    DTVProduto->applyColumns();
    DTVProduto->model()->columnsChanged();
}

void TF_LiberacaoPrecoProduto::B_AdicionaClick() {
    if (DTVProduto->appendRow()) DTVProduto->focusFirstEditableColumn();
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick() {
    // The button's state carries the rule from `ajustaBotoes`, so testing it here covers calls
    // that do not come from the button itself.
    if (!B_Exclui->isEnabled()) return;
    if (ui::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::DlgType::Confirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    DTVProduto->commitOpenEditor();
    if (Q_Produtos.state() == db::DatasetState::Insert) {
        // A row never saved has no release: dropping it is all, the row before it keeps its own.
        Q_Produtos.cancel();
        return;
    }
    // A changed row is posted before its releases are deleted. If its validation refuses, the
    // exception ends the method and nothing is deleted.
    if (Q_Produtos.state() == db::DatasetState::Edit) {
        Q_Produtos.post();
    }
    if (Q_Produtos.isEmpty()) return;
    // The deletion is addressed by the header terms plus the row's product, not by the grid row,
    // so the sheet is reopened afterwards to show what remains.
    excluiLiberacoesPlanilha(framework::base(), termos(),
                             Q_Produtos.fieldByName("SEQUENCIAL_PRODUTO").value());
    b_executeClick();
}

bool TF_LiberacaoPrecoProduto::formKeyPress(QKeyEvent* event) {
    // Tab or Enter in the commission of a new row posts it and starts the next one.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int k = event->key();
    // The keypad flag is masked out above because the numeric Enter carries it. Shift+Tab does not
    // qualify, so the user can still move backwards out of the commission.
    if (plain && (k == Qt::Key_Tab || k == Qt::Key_Return || k == Qt::Key_Enter) && Q_Produtos.active() &&
        Q_Produtos.state() == db::DatasetState::Insert) {
        QWidget* foco = activeControl();
        // While a cell is being edited the focus is on the editor, a descendant of the view, so
        // both the view and its descendants count as being in the grid.
        const bool naGrade = foco && (foco == DTVProduto->view() || DTVProduto->view()->isAncestorOf(foco));
        const QModelIndex i = DTVProduto->view()->currentIndex();
        if (naGrade && i.isValid() &&
            DTVProduto->columns()[size_t(i.column())].fieldName == QLatin1String("COMISSAO")) {
            // The commission just typed is still in the cell editor and has to reach the row
            // before it is posted.
            DTVProduto->commitOpenEditor();
            try {
                // Only a silent abort is absorbed here; any other error passes on to the caller
                // and no new row is started. Returning true consumes the key, so the cursor does
                // not move as well.
                Q_Produtos.post();
            } catch (const db::SilentAbort&) {
                // Refused: the row stays as typed, the cursor where it was.
                return true;
            }
            B_AdicionaClick();
            return true;
        }
    }
    return framework::TF_Single_Form5::formKeyPress(event);
}

}  // namespace ordax::order_lines
