/*
 * Lists one company's price releases and routes new, change and delete to the editor it owns.
 * Q_Empresa's current row is the company in force: the combo mirrors it, empresa reads it, and
 * both the release query and the parameter query take it as their key. Moving that row therefore
 * has to be followed by reopening whatever depends on it. The events of MainTable hand defaults
 * and save checks to rules objects, which reach the list, its editor and the dialogs through a
 * context object.
 */
#include "order_lines/price_release/tf_liberacao_preco.h"

#include <QComboBox>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/liberacao_preco_sql.h"
#include "order_lines/core/regras_liberacao_preco.h"
#include "order_lines/price_release/tf_liberacao_preco_detalhe.h"
#include "order_lines/price_release/tf_liberacao_preco_produto.h"
#include "orders/traducoes.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

// The rules' view of the list and its editor: the company, its parameters, the dialogs, the
// editor's fields and the host's routines.
class ContextoDaLiberacao : public ContextoLiberacaoPreco {
  public:
    // Only stores the reference, which matters because the list creates this object while it is
    // still being constructed.
    explicit ContextoDaLiberacao(TF_LiberacaoPreco& lista) : lista_(lista) {}
    db::Value empresa() const override { return lista_.empresa(); }
    bool tabelaDescentralizada() const override { return lista_.tabelaDescentralizada(); }
    void erro(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Error, ui::mbOK);
    }
    void aviso(const std::string& texto) override {
        ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Warning, ui::mbOK);
    }
    // Focus goes through focaSePuder, so a rule may ask for it even when the editor is not
    // visible.
    void focaProduto() override { lista_.detalhe().focaSePuder(lista_.detalhe().DBEdit2); }
    void focaPrecoLiberado() override { lista_.detalhe().focaSePuder(lista_.detalhe().DBEdit4); }
    bool dadosAlterados() override { return framework::DataSetAlterado(&lista_.MainTable); }
    double proximoSequencial(const std::string& sequencia) override {
        return framework::ProximoSequencial(sequencia);
    }
    db::DateTime dataHoraServidor() override { return framework::DataHoraServidor(); }
    std::string usuarioBanco() override { return framework::UsuarioBanco().toStdString(); }
    db::Value calculoFaturamento() override { return framework::ValorConfiguracao("CALCULO_FATURAMENTO"); }

  private:
    TF_LiberacaoPreco& lista_;
};

TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* parent)
    : framework::TF_EntryGrid5(orders::ComTraducoes(parent)), contexto_(std::make_unique<ContextoDaLiberacao>(*this)) {
    setObjectName("F_LiberacaoPreco");
    preparaLiberacoes(MainTable, UPD_MainTable);
    preparaEmpresasLiberacao(Q_Empresa);
    Q_Parametros.name = "Q_Parametros";
    Q_Parametros.sql() = kParametrosLiberacao.text();
    // The handlers are in place before anything opens MainTable, so the first open also gets its
    // formats and button states.
    MainTable.afterOpen = [this](db::Dataset&) { MainTableAfterOpen(); };
    MainTable.afterInsert = [this](db::Dataset&) { MainTableAfterInsert(); };
    MainTable.beforePost = [this](db::Dataset&) { MainTableBeforePost(); };
    montaTela();
    retranslateUi();
    // The list owns its editor: it goes with the list.
    detalhe_ = std::make_unique<TF_LiberacaoPrecoDetalhe>(*this, this);
}

// The companies and the chosen one's parameters are read when the list is first used, not when the
// order editor that hosts it is created: most orders are opened without a release.
void TF_LiberacaoPreco::abreEmpresas() {
    // An active query means the companies were already read, so later calls cost nothing and keep
    // the current row.
    if (Q_Empresa.active()) return;
    Q_Empresa.open();
    preencheEmpresas();
    abreParametros();
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    // The editor holds a reference to this list and works on its dataset, so it is destroyed
    // before the dataset is closed.
    detalhe_.reset();
    MainTable.close();
}

ContextoLiberacaoPreco& TF_LiberacaoPreco::contexto() const {
    return *contexto_;
}

void TF_LiberacaoPreco::preencheEmpresas() {
    // Refilling the combo would otherwise emit index changes while it is only half filled.
    const QSignalBlocker calado(DBLookupComboBox1);
    DBLookupComboBox1->clear();
    for (int i = 0; i < Q_Empresa.rowCount(); ++i)
        DBLookupComboBox1->addItem(QString::fromStdString(Q_Empresa.valueAt(i, 1).asString()),
                                   QVariant::fromValue(Q_Empresa.valueAt(i, 0).asDouble()));
    // Record numbers start at 1 and combo indexes at 0, so record 3 selects index 2. This holds
    // because the items were added in row order. An empty query selects nothing.
    DBLookupComboBox1->setCurrentIndex(Q_Empresa.isEmpty() ? -1 : Q_Empresa.recNo() - 1);
}

// Gives a null value while the companies are unread or there are none, so callers must accept
// null.
db::Value TF_LiberacaoPreco::empresa() const {
    if (!Q_Empresa.active() || Q_Empresa.isEmpty()) return {};
    return Q_Empresa.fieldByName("CODIGO_EMPRESA").value();
}

// Parameters that are unread or have no row count as not decentralised.
bool TF_LiberacaoPreco::tabelaDescentralizada() const {
    return Q_Parametros.active() && !Q_Parametros.isEmpty() &&
           framework::inteiro(Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").value()) == 1;
}

void TF_LiberacaoPreco::abreParametros() {
    Q_Parametros.close();
    Q_Parametros.paramByName("CODIGO_EMPRESA").setValue(empresa());
    Q_Parametros.open();
}

// A null or unknown key leaves the current company in place. The parameters are read again in
// either case, because the read inside abreEmpresas was made before the move.
void TF_LiberacaoPreco::defineEmpresa(const db::Value& codigoEmpresa) {
    abreEmpresas();
    if (!codigoEmpresa.isNull() && Q_Empresa.locate("CODIGO_EMPRESA", codigoEmpresa)) {
        const QSignalBlocker calado(DBLookupComboBox1);
        DBLookupComboBox1->setCurrentIndex(Q_Empresa.recNo() - 1);
    }
    abreParametros();
}

void TF_LiberacaoPreco::formShow() {
    framework::TF_EntryGrid5::formShow();
    // The company has to be set before the search is clicked, since the search takes its key from
    // Q_Empresa.
    defineEmpresa(framework::EmpresaAtual());
    B_Localiza->click();
}

void TF_LiberacaoPreco::B_LocalizaClick() {
    framework::TF_EntryGrid5::B_LocalizaClick();
    // Without this, a first search would find Q_Empresa closed and run with a null company.
    abreEmpresas();
    MainTable.close();
    MainTable.paramByName("CODIGO_EMPRESA").setValue(empresa());
    MainTable.open();
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp() {
    const int i = DBLookupComboBox1->currentIndex();
    // The item data holds the key as a double, as preencheEmpresas stored it. Index -1 means
    // nothing is chosen and the company stays.
    if (i >= 0) Q_Empresa.locate("CODIGO_EMPRESA", db::Value(DBLookupComboBox1->itemData(i).toDouble()));
    B_LocalizaClick();
    abreParametros();
}

void TF_LiberacaoPreco::B_NovoClick() {
    B_NovoClick(B_Novo);
}

void TF_LiberacaoPreco::B_AlteraClick() {
    B_NovoClick(B_Altera);
}

void TF_LiberacaoPreco::B_ExcluiClick() {
    B_NovoClick(B_Exclui);
}

// Any sender other than the new and delete buttons means change, which is how the grid's
// double-click lands there.
void TF_LiberacaoPreco::B_NovoClick(QObject* Sender) {
    if (Sender == B_Novo) {
        detalhe_->NovoRegistro(MainTable);
    } else if (Sender == B_Exclui) {
        // A direct call is not stopped by a disabled button, so its state is tested here.
        if (B_Exclui->isEnabled()) detalhe_->ExcluiRegistro(MainTable, true, 0);
    } else {
        detalhe_->AlteraRegistro(MainTable);
    }
}

void TF_LiberacaoPreco::B_PrintClick() {
    Grid = DBGrid1;
    framework::TF_EntryGrid5::B_PrintClick();
}

void TF_LiberacaoPreco::SpeedButton1Click() {
    {
        // The inner block destroys the sheet before the list is read again. The reopening uses the
        // company key of the last search.
        TF_LiberacaoPrecoProduto planilha(this);
        planilha.showModal();
    }
    MainTable.close();
    MainTable.open();
}

void TF_LiberacaoPreco::MainTableAfterOpen() {
    Ativa_Desativa_Botoes();
    // Prices show four decimals and the commission two: 12.5 appears as 12.5000 or as 12.50.
    for (const char* c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        MainTable.fieldByName(c).setDisplayFormat("##,###,##0.0000");
    MainTable.fieldByName("COMISSAO").setDisplayFormat("##,###,##0.00");
}

void TF_LiberacaoPreco::MainTableAfterInsert() {
    // The rules object lives only for this call and works directly on the record being inserted.
    RegrasLiberacaoPreco(MainTable, *contexto_, framework::base()).preencheNovo();
}

void TF_LiberacaoPreco::MainTableBeforePost() {
    RegrasLiberacaoPreco(MainTable, *contexto_, framework::base()).validaGravacao();
}

}  // namespace ordax::order_lines
