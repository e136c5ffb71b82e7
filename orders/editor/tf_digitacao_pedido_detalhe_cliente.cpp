// The order editor's client field (its lookup, entry and exit), the client row's after-open rule, the
// remittance client lookup, the client occurrence and the category's tax-status switch. Each handler
// delegates to RegrasClientePedido over the editor as ContextoCabecalhoPedido.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>
#include <utility>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

// Adapts the editor to ContextoCabecalhoPedido, so that RegrasClientePedido can read the header,
// move the focus, lock fields and call back the editor's own rules without knowing a widget. The
// handlers below build one on the stack, pass it to comRegras with the rule to run, and drop it on
// return; contextoCabecalho hands out one on the heap instead. What has to last between calls
// therefore lives in the editor or the list window, not here. The adapter keeps a plain reference
// to the editor and must not outlive it.
class TF_DigitacaoPedidoDetalhe::ContextoDoEditor : public ContextoCabecalhoPedido {
  public:
    explicit ContextoDoEditor(TF_DigitacaoPedidoDetalhe& e) : e_(e) {}

    // The editor itself is the state, so what a rule writes here is seen at once by the editor's
    // other handlers.
    EstadoCabecalhoPedido& estado() override { return e_; }
    bool cabecalhoAlterado() const override { return framework::DataSetAlterado(e_.MainTable); }
    std::string origem() const override { return e_.lista().origem.toStdString(); }
    db::Value parametroEmpresa(const char* coluna) override { return e_.parametroEmpresa(coluna); }
    // With the list's company query closed or empty the answer is an empty db::Value, and the
    // column is not read at all.
    db::Value empresaLista() const override {
        const db::Query& empresa = e_.lista().Q_Empresa;
        return empresa.active() && !empresa.isEmpty() ? empresa.fieldByName("CODIGO_EMPRESA").value() : db::Value();
    }
    // Reads the control, not the dataset field, so text not yet taken into the row is seen. A
    // control that is no QLineEdit gives an empty string: the delivery date, a date edit, is one
    // such case.
    QString textoDigitado(CampoCabecalho c) const override {
        if (auto* l = qobject_cast<QLineEdit*>(campo(c))) return l->text();
        return {};
    }

    void mensagem(const QString& texto, TipoMensagem tipo) override {
        const ui::DlgType t = tipo == TipoMensagem::Erro    ? ui::DlgType::Error
                              : tipo == TipoMensagem::Aviso ? ui::DlgType::Warning
                                                            : ui::DlgType::Information;
        ui::messageDlg(texto, t, ui::mbOK);
    }
    // False means that the focus did not move, because the control is missing, disabled or hidden
    // (also when a parent of it is hidden). The caller then picks another target, as
    // DBEdit4KeyDown does with the panel.
    bool focaCampo(CampoCabecalho c) override {
        QWidget* w = campo(c);
        if (!w || !w->isVisible() || !w->isEnabled()) return false;
        // The rules move the focus: the control it passes through on the way runs no exit rule.
        ui::FocusRefusal quieto;
        w->setFocus(Qt::OtherFocusReason);
        return true;
    }
    // Aberto undoes both other states. Travado disables and recolours but leaves the read-only
    // flag alone; SomenteLeitura sets that flag and leaves the enabled state and colour as they
    // were.
    void travaCampo(CampoCabecalho c, TravaCampo trava) override {
        auto* edit = qobject_cast<QLineEdit*>(campo(c));
        QWidget* pesquisa = botao(c);
        // A field whose control is no QLineEdit is left untouched, its search button included.
        if (!edit) return;
        switch (trava) {
            case TravaCampo::Aberto:
                edit->setEnabled(true);
                edit->setReadOnly(false);
                ui::setEditColour(edit, true);
                break;
            case TravaCampo::Travado:
                edit->setEnabled(false);
                ui::setEditColour(edit, false);
                break;
            case TravaCampo::SomenteLeitura:
                edit->setReadOnly(true);
                break;
        }
        // Read-only closes the search as well, since a search would change the value that the lock
        // protects. Fields without a button give null here.
        if (pesquisa) pesquisa->setEnabled(trava == TravaCampo::Aberto);
    }

    db::Value pesquisa(const db::Statement& sql, int resultado, int coluna, int operador,
                       const std::vector<std::pair<std::string, db::Value>>& parametros) override {
        framework::TF_PesquisaGlobal5 dialogo(&e_);
        return dialogo.Open(sql.text(), resultado, coluna, operador, framework::pgWordSearch, "", parametros);
    }
    void substituiClausulaIn(int chave, const std::vector<int64_t>& numeros) override {
        framework::SubstituiClausulaIn(chave, numeros);
    }
    int entidadeAtiva(double idEntidade) override { return framework::EntidadeAtiva(idEntidade); }

    // These exit rules are called directly because a focus move made through focaCampo runs none
    // of them.
    void saidaRepresentante() override { e_.DBEdit1Exit(); }
    void saidaCategoria() override { e_.DBEdit3Exit(); }
    void saidaEspecieCobranca() override { e_.DBEdit11Exit(); }
    void saidaClienteRemessa() override { e_.DBEdit15Exit(); }
    db::Value especieCobrancaPadrao(const db::Value& empresa, double cliente, double categoria,
                                    const db::Value& condicao) override {
        return db::Value(e_.buscaEspecieCobrancaPadrao(framework::numero(empresa), cliente, categoria,
                                                       framework::numero(condicao)));
    }
    void visualizaDescontos() override { e_.Visualiza_Descontos(); }
    void mostraLocalEntrega() override { e_.MostraLocalEntrega(); }
    void modalidadeFretePadrao() override { e_.ModalidadeFretePadrao(); }
    void exibeCreditoRede() override { e_.ExibeCreditoRede(); }
    void atualizaCreditoCliente() override { e_.AtualizaCreditoCliente(); }
    void legendaLimite() override { e_.aplicaLegendaLimite(e_.limiteDoClientePorDia()); }
    void atualizaGrupoMix() override { e_.AtualizaGrupoMix(); }
    // The tab's index is looked up at the call, so the order of the pages can change without
    // touching this.
    void paginaExportacao(bool visivel) override {
        e_.PageControl1->setTabVisible(e_.PageControl1->indexOf(e_.Tab_Exp), visivel);
    }
    void painelSecao(bool visivel) override {
        e_.Panel_Secao->setVisible(visivel);
        e_.AjustaAlturaPaineis();
    }
    void painelSituacaoPagamento(bool visivel) override {
        e_.pnlSituacaoPagamento->setVisible(visivel);
        e_.AjustaPainelSituacao();
    }
    // The two quantity flags are kept in the list window, not in the editor. The columns' new
    // visibility is set on the grid's column objects first and put on screen by applyColumns; a
    // column the grid lacks is skipped.
    void mixDaTabela(bool exibirMix, bool porItem, bool variacao) override {
        e_.lista().vExibirQtdeNegociadaMixProduto = exibirMix;
        e_.lista().vQtdeNegociadaPorItem = porItem;
        for (const char* c : {"cxGridItensDBTVUNIDADES_VENDIDAS", "cxGridItensDBTVPRECO_MINIMO"})
            if (ui::GridColumn* g = e_.cxGridItens->columnByName(c)) g->visible = variacao;
        e_.cxGridItens->applyColumns();
    }
    // Goes through the button, so its click rule runs as for the user, and a disabled button does
    // nothing.
    void clicaAdiciona() override { e_.B_Adiciona->click(); }
    void mostraPainelBoletim() override { e_.aplicaPainelBoletim(); }

  private:
    // The one place that ties a CampoCabecalho to its control. Without a default case the compiler
    // can warn when an enumerator has no case; null is what callers get for one, and focaCampo,
    // textoDigitado and travaCampo all accept it.
    QWidget* campo(CampoCabecalho c) const {
        switch (c) {
            case CampoCabecalho::Representante: return e_.DBEdit1;
            case CampoCabecalho::Cliente: return e_.DBEdit4;
            case CampoCabecalho::Secao: return e_.DBEdit9;
            case CampoCabecalho::Categoria: return e_.DBEdit3;
            case CampoCabecalho::TabelaPreco: return e_.DBEdit5;
            case CampoCabecalho::CondicaoPagamento: return e_.DBEdit6;
            case CampoCabecalho::EspecieCobranca: return e_.DBEdit11;
            case CampoCabecalho::NotaDevolucao: return e_.DBNotaDevolucao;
            case CampoCabecalho::DataEntrega: return e_.AdrockDBDateTimeEdit1;
            case CampoCabecalho::QuantidadePrevista: return e_.edtQuantidadePrevista;
            case CampoCabecalho::ClienteRemessa: return e_.DBEdit15;
        }
        return nullptr;
    }
    // NotaDevolucao, DataEntrega and QuantidadePrevista have no search button and fall to the null
    // default.
    QWidget* botao(CampoCabecalho c) const {
        switch (c) {
            case CampoCabecalho::Representante: return e_.b_representante;
            case CampoCabecalho::Cliente: return e_.B_Cliente;
            case CampoCabecalho::Secao: return e_.b_secao;
            case CampoCabecalho::Categoria: return e_.B_Categoria;
            case CampoCabecalho::TabelaPreco: return e_.B_TabelaPreco;
            case CampoCabecalho::CondicaoPagamento: return e_.B_CondicaoPagamento;
            case CampoCabecalho::EspecieCobranca: return e_.B_EspeciePagamento;
            case CampoCabecalho::ClienteRemessa: return e_.SpeedButton4;
            default: return nullptr;
        }
    }

    TF_DigitacaoPedidoDetalhe& e_;
};

namespace {

// Entering the client field is an event of its own.
class EntradaCampo : public QObject {
  public:
    // The filter is a child of the field it watches, so Qt deletes it with the field and nobody
    // has to keep the pointer.
    EntradaCampo(QWidget* campo, std::function<void()> entrada) : QObject(campo), entrada_(std::move(entrada)) {
        campo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // A field that keeps the focus after refusing to lose it is not entered again.
        if (event->type() == QEvent::FocusIn && !ui::FocusRefusal::active()) ui::guarded(entrada_);
        // The event is observed, not consumed: the field still has to receive its focus.
        return false;
    }

  private:
    std::function<void()> entrada_;
};

// Runs `regra` on the client rules over the editor.
template <typename F>
void comRegras(TF_DigitacaoPedidoDetalhe& e, TF_DigitacaoPedidoDetalhe::ContextoDoEditor& tela, F regra) {
    // The rules object is built anew over the live datasets for this one call, so a rule must not
    // keep a pointer to it. MainTable is dereferenced here and must exist.
    RegrasClientePedido regras(*e.MainTable, e.Q_Cliente, e.Q_Entidade, tela, framework::base());
    regra(regras);
}

}  // namespace

// To be called once, after the controls exist. A second call would install a second entry filter
// on DBEdit4 and run its entry rule twice for one focus.
void TF_DigitacaoPedidoDetalhe::ligaEventosCliente() {
    Q_Entidade.name = "Q_Entidade";
    ui::connectGuarded(B_Cliente, &QToolButton::clicked, this, [this](bool) { B_ClienteClick(); });
    ui::connectGuarded(SpeedButton4, &QToolButton::clicked, this, [this](bool) { SpeedButton4Click(); });
    setExitRule(DBEdit4, [this] { DBEdit4Exit(); });
    // The lookup goes in as an F3 key press, so the test for an enabled B_Cliente in
    // DBEdit4KeyDown holds for it too.
    setLookup(DBEdit4, [this] { DBEdit4KeyDown(Qt::Key_F3); });
    new EntradaCampo(DBEdit4, [this] { DBEdit4Enter(); });
}

void TF_DigitacaoPedidoDetalhe::B_ClienteClick() {
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [](RegrasClientePedido& r) { r.pesquisaCliente(); });
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Enter() {
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [](RegrasClientePedido& r) { r.entradaCliente(); });
}

// True tells the caller that the key was used. F3 counts as used even when the search button is
// disabled and nothing opens. Escape goes back to the representative field, or to the panel when
// that field cannot take the focus.
bool TF_DigitacaoPedidoDetalhe::DBEdit4KeyDown(int key) {
    if (key == Qt::Key_F3) {
        if (B_Cliente->isEnabled()) B_ClienteClick();
        return true;
    }
    if (key == Qt::Key_Escape) {
        ContextoDoEditor tela(*this);
        if (!tela.focaCampo(CampoCabecalho::Representante)) Panel_AgenteCliente->setFocus();
        return true;
    }
    return false;
}

void TF_DigitacaoPedidoDetalhe::DBEdit4Exit() {
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [](RegrasClientePedido& r) { r.saidaCliente(); });
}

void TF_DigitacaoPedidoDetalhe::BuscaRegiaoRepresentanteCliente() {
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [](RegrasClientePedido& r) { r.buscaRegiaoRepresentanteCliente(); });
}

// The client query can open while there is no header dataset yet; comRegras would dereference the
// null pointer.
void TF_DigitacaoPedidoDetalhe::Q_ClienteAfterOpen() {
    if (!MainTable) return;
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [](RegrasClientePedido& r) { r.aposAbrirCliente(); });
}

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click() {
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [](RegrasClientePedido& r) { r.pesquisaClienteRemessa(); });
}

void TF_DigitacaoPedidoDetalhe::RegistraOcorrenciaCliente(const QString& historico, double cliente) {
    ContextoDoEditor tela(*this);
    comRegras(*this, tela, [&](RegrasClientePedido& r) { r.registraOcorrenciaCliente(historico, cliente); });
}

// comRegras returns nothing, so the answer leaves the lambda through the captured variable, which
// stays false until the rule has answered.
bool TF_DigitacaoPedidoDetalhe::ativaConsultaSEFAZ(double categoria) {
    ContextoDoEditor tela(*this);
    bool ativa = false;
    comRegras(*this, tela, [&](RegrasClientePedido& r) { ativa = r.ativaConsultaSEFAZ(categoria); });
    return ativa;
}

// The caller owns the context and must drop it before the editor goes, because it holds a
// reference to the editor.
std::unique_ptr<ContextoCabecalhoPedido> TF_DigitacaoPedidoDetalhe::contextoCabecalho() {
    return std::make_unique<ContextoDoEditor>(*this);
}

}  // namespace ordax::orders
