/*
 * Drives the editor of one order line, working on the current row of the order's Q_Item_Pedido and
 * reading the order's header through pedido_. FormShow loads the user's rights and the parameters,
 * sets the locks and ends with a snapshot of the row in mostrada_. Both save buttons run
 * validaQuantidadeExpIndireta and Valor_Total before they save, and Gravou records whether the
 * save went through. The save rules see the form through EditorDaLinha. On closing, a row in edit
 * that equals the snapshot is cancelled quietly, while a changed one goes on to the base form's
 * close query.
 */
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"

#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QToolBar>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/item_pedido_sql.h"
#include "order_lines/core/regras_item_pedido.h"
#include "order_lines/core/regras_item_pedido_editor.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

TF_DigitacaoPedidoDetalheProduto* F_DigitacaoPedidoDetalheProduto = nullptr;

namespace {

using framework::base;
using framework::inteiro;
using framework::numero;

// A control the focus may be given to now.
bool podeFocar(const QWidget* w) {
    // isVisible() is false for a control on a tab page that is not current, so such a box is
    // refused until its page is brought forward.
    return w && w->isEnabled() && w->isVisible() && w->focusPolicy() != Qt::NoFocus;
}

void focaSePuder(QWidget* w) {
    if (podeFocar(w)) w->setFocus();
}

// A number as the average label shows it ("1.234,5"); nothing when it is not one.
std::optional<double> numeroDoRotulo(const QString& texto) {
    // The thousands dots must go before the comma becomes the decimal point: "1.234,5" turns into
    // "1234,5" and then "1234.5". In the reverse order both dots would be removed and 12345 would
    // come out.
    QString t = texto.trimmed();
    t.remove('.');
    t.replace(',', '.');
    bool ok = false;
    const double n = t.toDouble(&ok);
    if (!ok) return std::nullopt;
    return n;
}

}  // namespace

// The line editor as the line's save rules read it.
class TF_DigitacaoPedidoDetalheProduto::EditorDaLinha : public EditorItemPedido {
  public:
    explicit EditorDaLinha(TF_DigitacaoPedidoDetalheProduto& f) : f_(f) {}
    // A label that holds no number, a blank one included, counts as an average of 0, so the rules
    // get a figure in either case.
    double media() const override { return numeroDoRotulo(f_.lbMedia->text()).value_or(0); }
    double mediaQuantidade() const override { return f_.MediaQuantidade; }
    double mediaPeso() const override { return f_.MediaPeso; }
    double xPeso() const override { return f_.xPeso; }
    double quantidade() const override { return f_.Quantidade; }
    int vVisualizaCriterioFat() const override { return f_.vVisualizaCriterioFat; }
    std::string vUnidadeMedida() const override { return f_.vUnidadeMedida.toStdString(); }
    bool visivel() const override { return f_.isVisible(); }
    void validaTabelaPrecoItem() override { f_.validaTabelaPrecoItem(); }
    void focaEditAposMensagem() override { f_.FocaEditAposMensagem(); }
    void foca(const std::string& coluna) override {
        // Maps the column a rule complains about to the box that edits it. A column not listed
        // here moves neither the page nor the focus.
        const std::pair<const char*, QWidget*> campos[] = {
            {"VALOR_UNITARIO", f_.DBEdit3},
            {"CODIGO_PRODUTO", f_.Codigo_Produto},
            {"UNIDADE_MEDIDA_FATURAMENTO", f_.DBEdit6},
            {"CODIGO_ITEM_PEDIDO_CLIENTE", f_.edtItemPedidoCliente},
            {"CODIGO_PRODUTO_CLIENTE", f_.edtCodigoProdutoCliente},
            {"QUANTIDADE_AUXILIAR", f_.DBEdit10}};
        for (const auto& [nome, controle] : campos) {
            if (coluna != nome) continue;
            // A box of another page is brought forward when its page is shown.
            for (int i = 0; i < f_.PageControl1->count(); ++i)
                if (f_.PageControl1->isTabVisible(i) && f_.PageControl1->widget(i)->isAncestorOf(controle))
                    f_.PageControl1->setCurrentIndex(i);
            // Has to follow the page switch, because focaSePuder passes over a box that is not
            // visible. A disabled box leaves the focus where it was.
            focaSePuder(controle);
        }
    }
    void verificaExpedicao() override { f_.VerificaExpedicao(); }
    bool validaPermissaoUsuario(double comissao) override { return f_.ValidaPermissaoUsuario(comissao); }
    std::optional<double> estoqueDisponivel(bool unidade) const override { return f_.estoqueDisponivel(unidade); }

  private:
    TF_DigitacaoPedidoDetalheProduto& f_;
};

orders::TF_DigitacaoPedido& TF_DigitacaoPedidoDetalheProduto::lista() const {
    return pedido_.lista();
}

db::Field& TF_DigitacaoPedidoDetalheProduto::item(const char* nome) const {
    return pedido_.Q_Item_Pedido.fieldByName(nome);
}

db::Field& TF_DigitacaoPedidoDetalheProduto::cabecalho(const char* nome) const {
    return pedido_.campo(nome);
}

// This and edicao() are not opposites: a row that is merely browsed answers false to both, so code
// must test the state it needs.
bool TF_DigitacaoPedidoDetalheProduto::insercao() const {
    return pedido_.Q_Item_Pedido.state() == db::DatasetState::Insert;
}

bool TF_DigitacaoPedidoDetalheProduto::edicao() const {
    return pedido_.Q_Item_Pedido.state() == db::DatasetState::Edit;
}

void TF_DigitacaoPedidoDetalheProduto::FormCreate() {
    // The export entry-note dialog joins the editor with the export boxes.
    PnlItemPedidoCampanhaFIFO->setVisible(false);
}

void TF_DigitacaoPedidoDetalheProduto::FormDestroy() {}

// The order of the steps matters, because several of them set the enabled state of the same
// controls and the later one wins: aplicaTravas, then the insert or edit settings, the order's
// permission, the campaign locks and at last the shipping mode. Moving a step changes which lock
// survives.
void TF_DigitacaoPedidoDetalheProduto::FormShow() {
    db::Query& q = pedido_.Q_Item_Pedido;
    const orders::TF_DigitacaoPedido& l = lista();
    const db::Value empresa = cabecalho("CODIGO_EMPRESA").value();

    mostraTabelaPrecoItem();
    const auto almoxarifado = db::atMostOne(base(), kAlmoxarifadoPadraoItem, {{"empresa", empresa}});
    Codigo_Almoxarifado = almoxarifado ? numero((*almoxarifado)[0]) : 0;
    Old_produto = framework::texto(item("CODIGO_PRODUTO").value());
    abreDisponibilidade();
    sequencial_produto = numero(item("SEQUENCIAL_PRODUTO").value());
    pedido_.old_sequencial_produto = sequencial_produto;
    PageControl1->setCurrentWidget(TabSheet1);
    AlteraPreco = PermiteAlterarPreco(vSequencialTabelaPreco);
    if (Codigo_Produto->isEnabled()) focaSePuder(Codigo_Produto);
    if (edicao()) {
        // The stored unit type, as the line shows it: no change of the user's.
        const std::string tipo = item("TIPO_UNIDADE_MEDIDA").asString();
        if (tipoUnidadeGravado(tipo) != tipo) q.takeStoredValue("TIPO_UNIDADE_MEDIDA", db::Value(tipoUnidadeGravado(tipo)));
    }
    MediaPesoExpedido();
    aplicaTravas();
    // A stored line starts from its saved quantity, which the save rules read through
    // EditorDaLinha::quantidade().
    if (edicao()) Quantidade = numero(item("QUANTIDADE").value());

    // The user's commission rights and tabs, and the commission box.
    mostraComissao(false);
    const auto usuario = db::atMostOne(base(), kFuncionarioItemPedido, {});
    // The four rights fall back to 0, so a user without a row here gets neither the commission
    // box, nor pnlDesativarValidacao, nor TabSheet2.
    permiteVisualizarComissao = usuario ? inteiro((*usuario)[0]) : 0;
    modoAlteracaoComissao = usuario ? inteiro((*usuario)[1]) : 0;
    permiteDesativarValidacao = usuario ? inteiro((*usuario)[2]) : 0;
    visualizaCriterioExpedicao = usuario ? inteiro((*usuario)[3]) : 0;
    if (edicao()) {
        const auto comissao =
            db::atMostOne(base(), kComissaoPedidoItem, {{"pedido", cabecalho("SEQUENCIAL_PEDIDO").value()}});
        // The order's commission row and the user's right must both be 1; a row with 1 and a right
        // of 0 leaves the box hidden. For a new line the row is not asked for at all.
        if (comissao && inteiro((*comissao)[3]) == 1 && permiteVisualizarComissao == 1) mostraComissao(true);
        // A changed line's rights are judged against the commission it holds.
        OldComissao = numero(item("COMISSAO").value());
    }
    pnlDesativarValidacao->setVisible(permiteDesativarValidacao == 1);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), visualizaCriterioExpedicao == 1);
    abreCriterioExpedicao();
    AtualizaDadosReserva();
    situacao_alteracao = 0;

    const auto parametros = db::atMostOne(base(), kParametrosItemPedido, {{"empresa", empresa}});
    vVisualizaCriterioFat = parametros ? inteiro((*parametros)[0]) : 0;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet3), vVisualizaCriterioFat == 1);
    lb_descricao_preco->clear();
    vUnidadeMedida = QString::fromStdString(unidadeMedidaItem(insercao(), item("TIPO_UNIDADE_MEDIDA").asString()));
    configuraEstoques();
    if (!insercao()) item("QUANTIDADE").setDisplayFormat("###,###,##0.000");

    const bool cco = item("TIPO_CLASSIFICACAO").asString() == "CCO";
    for (QWidget* w : std::initializer_list<QWidget*>{lblMercadoDestino, dbedtDestinoAbate, btnDestinoAbate,
                                                      lblDescDestinoAbate})
        w->setVisible(cco);

    // A stored line keeps the product and unit type it was saved with; a new one has them open for
    // choice.
    if (edicao()) {
        for (QWidget* w : std::initializer_list<QWidget*>{AdrockDBRadioGroup2, dbRgTipoUnidadeMedida, Codigo_Produto,
                                                          B_Produto})
            w->setEnabled(false);
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{dbRgTipoUnidadeMedida, Codigo_Produto, B_Produto})
            w->setEnabled(true);
        AdrockDBRadioGroup2->setEnabled(!l.ProcessoSimplificadoExpedicaoManual);
    }
    // Any shipped quantity is enough to lock the criteria: EXPEDIDO at 0 leaves them open, 0.5
    // closes them.
    const bool naoExpedido = numero(item("EXPEDIDO").value()) <= 0;
    habilitaCriterios(naoExpedido);
    Gravou = false;

    pnlProdutoCliente->setVisible(pedido_.vExigeInfPedidoCompraXML == 1);
    pnlItemPedidoQtdeAuxiliar->setVisible(pedido_.vExigeInfQtdeAuxiliar == 1 &&
                                          item("MODO_EMBARQUE").asString() == "B");
    ConfiguraEdicaoItem();
    // The order's edit permission opens the criteria tab again: a shipped line keeps its
    // criteria locked.
    if (!naoExpedido) habilitaCriterios(false);
    ConfiguraCriterioFIFO();
    ConfiguraExportacao();

    // A line tied to a campaign has its campaign and unit price fixed here. Its quantity box keeps
    // the state set so far, unless the order is closed (FECHADO is 1).
    if (numero(item("ID_CAMPANHA_FIFO").value()) > 0) {
        edtI_CamanhaFIFO->setEnabled(false);
        DBEdit3->setEnabled(false);
        B_Campanha->setEnabled(edtI_CamanhaFIFO->isEnabled());
        if (inteiro(cabecalho("FECHADO").value()) == 1) DBEdit2->setEnabled(false);
        PnlItemPedidoCampanhaFIFO->setVisible(true);
    }
    ChkFormaExpedicaoOLD = AdrockDBRadioGroup2;
    HabilitaFormaExpedicao();
    // In the simplified process the shipping mode stays locked whatever HabilitaFormaExpedicao has
    // just decided.
    if (l.ProcessoSimplificadoExpedicaoManual) AdrockDBRadioGroup2->setEnabled(false);
    if (edicao() && DBEdit2->isEnabled()) focaSePuder(DBEdit2);
    // Taken last, so that values the show itself put into the row, such as the unit type, belong
    // to the snapshot and do not count as the user's change on closing. A step that fills fields
    // on show has to run before this one.
    mostrada_ = linhaMostrada();
}

void TF_DigitacaoPedidoDetalheProduto::aplicaTravas() {
    // The method gathers facts about the order and the line, lets travasItem decide, and applies
    // the answer to the controls.
    EntradaTravasItem e;
    e.fechado = inteiro(cabecalho("FECHADO").value()) == 1;
    e.gerado = !cabecalho("SEQUENCIAL_PEDIDO_ORIGEM").isNull();
    // The returns are asked only of an order neither closed nor generated.
    if (!e.fechado && !e.gerado)
        e.refaturamento = lista().origem == "BO" ||
                          db::atMostOne(base(), kPedidoRefaturadoDevolucao,
                                        {{"pedido", cabecalho("SEQUENCIAL_PEDIDO").value()}})
                              .has_value();
    e.linhaEmQuilos = tipoUnidadeGravado(item("TIPO_UNIDADE_MEDIDA").asString()) == "P";
    e.travaQtdeRefaturado = inteiro(item("TRAVA_QTDE_ITEM_REFATURADO").value()) == 1;
    e.processoSimplificado = lista().ProcessoSimplificadoExpedicaoManual;
    const TravasItem t = travasItem(e);
    Codigo_Produto->setEnabled(t.produto);
    B_Produto->setEnabled(t.produto);
    dbRgTipoUnidadeMedida->setEnabled(t.tipoUnidade);
    AdrockDBRadioGroup2->setEnabled(t.formaExpedicao);
    // Remembered for HabilitaFormaExpedicao, which runs later and could otherwise reopen the radio
    // group. For a closed or generated order one of the first two terms already settles it, so it
    // makes no difference that the returns were not asked.
    formaExpedicaoTravada_ = e.fechado || e.gerado || e.refaturamento;
    // An empty optional means the rules have no say on that control: it keeps its present state
    // instead of being opened or closed.
    if (t.quantidade) DBEdit2->setEnabled(*t.quantidade);
    if (t.precoUnitario) DBEdit3->setEnabled(*t.precoUnitario);
    pnlRefaturamento->setVisible(t.painelRefaturamento);
    if (t.quantidadeExpedida) edtQtdeExpedido->setEnabled(*t.quantidadeExpedida);
    if (t.botoesExportacao) pnlBotoesExportacao->setEnabled(*t.botoesExportacao);
}

void TF_DigitacaoPedidoDetalheProduto::habilitaCriterios(bool habilitar) {
    for (QWidget* w : std::initializer_list<QWidget*>{DBCheckBox1, lblOrdemVenda, DBEdit9, b_OrdemVenda,
                                                      lblDescOrdemVenda, lblMercadoDestino, dbedtDestinoAbate,
                                                      btnDestinoAbate, lblDescDestinoAbate, B_Adiciona, B_Altera,
                                                      B_Exclui})
        w->setEnabled(habilitar);
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraEdicaoItem() {
    // When edicaoDeBoletim answers yes, the order's edit permission is not consulted: saving is
    // open and starting another line is not. Otherwise the listed tabs and the toolbar follow
    // alterarPedido().
    if (edicaoDeBoletim(lista().origem.toStdString(), cabecalho("SITUACAO_PED").asString())) {
        B_Novo->setEnabled(false);
        B_Grava->setEnabled(true);
    } else {
        const bool alterar = pedido_.alterarPedido();
        for (QWidget* w : std::initializer_list<QWidget*>{TabSheet2, TabSheet3, Panel_ToolBar, tabObs})
            framework::HabilitaControles(w, alterar);
    }
    // Opened whichever branch ran, so a line that may not be changed can still be left.
    if (QAbstractButton* sair = exitButton()) sair->setEnabled(true);
    if (pedido_.pnlNotaDevolucao->isVisible()) AdrockDBRadioGroup2->setEnabled(false);
}

int TF_DigitacaoPedidoDetalheProduto::ParametroBloqueiaFormaExpedicao(const db::Value& codigoEmpresa) {
    const auto p = db::atMostOne(base(), kParametrosItemPedido, {{"empresa", codigoEmpresa}});
    // A company without a parameter row yields 0, and PermiteAlterarFormaExpedicao then skips the
    // lookup of the user's release.
    return p ? inteiro((*p)[1]) : 0;
}

bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarFormaExpedicao() {
    const db::Value empresa = cabecalho("CODIGO_EMPRESA").value();
    const int bloqueia = ParametroBloqueiaFormaExpedicao(empresa);
    // The user's release is asked of the database only when the company's parameter is 1; with
    // another value the && stops before the query.
    const bool liberado =
        bloqueia == 1 && db::atMostOne(base(), kUsuarioFormaExpedicao, {{"empresa", empresa}}).has_value();
    const db::Field* doPedido = pedido_.MainTable->findField("BLOQUEIA_FORMA_EXPEDICAO");
    // MainTable may lack the order's own flag; findField then gives null, which counts as 0 here.
    return permiteAlterarFormaExpedicao(bloqueia, liberado, doPedido ? inteiro(doPedido->value()) : 0);
}

void TF_DigitacaoPedidoDetalheProduto::HabilitaFormaExpedicao() {
    // Relies on aplicaTravas having set formaExpedicaoTravada_ first. Both a locked mode and the
    // simplified process cut the evaluation short, so the permission queries are not run for them.
    const bool simplificado = lista().ProcessoSimplificadoExpedicaoManual;
    // What the order's state locked stays locked: a closed, generated or re-invoicing order's line
    // keeps its shipping mode whoever may change it elsewhere.
    AdrockDBRadioGroup2->setEnabled(
        !formaExpedicaoTravada_ &&
        order_lines::habilitaFormaExpedicao(simplificado, !simplificado && PermiteAlterarFormaExpedicao()));
}

void TF_DigitacaoPedidoDetalheProduto::FocaEditAposMensagem() {
    // The focus goes where the user can act: the product on a new line, the quantity on a stored
    // one, whose product box FormShow disabled. A row in neither state leaves the focus alone.
    if (insercao())
        focaSePuder(Codigo_Produto);
    else if (edicao())
        focaSePuder(DBEdit2);
}

void TF_DigitacaoPedidoDetalheProduto::mostraComissao(bool visivel) {
    for (QWidget* w : std::initializer_list<QWidget*>{lblComissao, DBEdit1, lblComissaoPerc}) w->setVisible(visivel);
}

void TF_DigitacaoPedidoDetalheProduto::formActivate() {
    TF_DetailGrid5::formActivate();
    FormActivate();
}

void TF_DigitacaoPedidoDetalheProduto::FormActivate() {
    ConfiguraExportacao();
}

// --- saving ---

void TF_DigitacaoPedidoDetalheProduto::B_NovoClick() {
    // Unlike in B_GravaClick, an empty product raises no message and no abort here: the focus goes
    // to the box and nothing is saved.
    if (Codigo_Produto->text().trimmed().isEmpty()) {
        focaSePuder(Codigo_Produto);
        return;
    }
    try {
        validaQuantidadeExpIndireta();
        Codigo_Produto->setEnabled(true);
        Valor_Total();
        if (numero(item("ID_CAMPANHA_FIFO").value()) == 0) PnlItemPedidoCampanhaFIFO->setVisible(false);
        // Runs the current box's exit rule first, so what was typed is in its field when Grava
        // writes the row. Novo is reached only if Grava did not throw, so a refused line is not
        // replaced by a blank one.
        ExecutaOnExit();
        Grava();
        Novo();
        Gravou = true;
        focaPrimeiroCampo();
        executaShow();
    } catch (const db::SilentAbort&) {
        // The rule that refused has spoken; the line stays as typed.
        if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(numero(item("CODIGO_PRODUTO").value()));
        Gravou = false;
    } catch (...) {
        // A failure nothing has told yet (another clerk's change, a lost session) is told.
        Gravou = false;
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_GravaClick() {
    // Goes back to its former value on every way out of the method, the early return and the
    // exceptions included.
    const QScopedValueRollback<bool> salvando(gravando, true);
    // Taking the focus to the product box makes the box being typed in lose it before the save
    // begins. On a stored line the product box is normally disabled, and the focus then stays put.
    focaSePuder(Codigo_Produto);
    // A line already saved is not saved a second time; FormShow clears the flag for the next one.
    if (Gravou) return;
    if (Codigo_Produto->text().trimmed().isEmpty()) {
        ui::messageDlg("Informe os dados antes de gravar !", ui::DlgType::Warning, ui::mbOK);
        FocaEditAposMensagem();
        // Thrown rather than returned, so that a caller does not go on as if the line had been
        // saved.
        throw db::SilentAbort();
    }
    try {
        validaQuantidadeExpIndireta();
        Valor_Total();
        // Set before the base form saves, so a call that comes back in meanwhile ends at the check
        // above. The catch clears it again when the save fails.
        Gravou = true;
        TF_DetailGrid5::B_GravaClick();
    } catch (...) {
        if (!Codigo_Produto->text().trimmed().isEmpty()) Estoque_Vendas(numero(item("CODIGO_PRODUTO").value()));
        Gravou = false;
        throw;
    }
}

void TF_DigitacaoPedidoDetalheProduto::B_SairClick() {
    close();
    // Only a close that was accepted drops what the line cache still holds.
    if (!isVisible()) Cancela();
}

void TF_DigitacaoPedidoDetalheProduto::Novo1Click() {
    // The menu entry goes through the button, so both share one handler and one enabled state.
    if (B_Novo->isEnabled()) B_Novo->click();
}

void TF_DigitacaoPedidoDetalheProduto::Grava1Click() {
    if (B_Grava->isEnabled()) B_Grava->click();
}

std::map<std::string, std::string> TF_DigitacaoPedidoDetalheProduto::linhaMostrada() const {
    std::map<std::string, std::string> linha;
    const db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.active() || q.isEmpty()) return linha;
    for (int i = 0; i < q.fieldCount(); ++i) {
        const db::Field& f = q.field(i);
        if (f.calculated()) continue;
        // The "\x01" keeps null apart from an empty text, so a field that goes from null to ""
        // counts as changed. Calculated fields are left out above, since they are derived and not
        // typed.
        linha[f.name()] = f.isNull() ? std::string("\x01") : f.asString();
    }
    return linha;
}

bool TF_DigitacaoPedidoDetalheProduto::formCloseQuery() {
    validaQuantidadeExpIndireta();
    saidaExecutada_ = false;
    db::Query& q = pedido_.Q_Item_Pedido;
    // Just a row in edit or insert can hold unsaved typing. A read-only form, or one with
    // NO_Update set, goes straight to the base form's close query.
    if (q.active() && q.editing() && !somenteLeitura() && !NO_Update) {
        // The typed value reaches its field and the box's exit rule runs once, before the
        // question; a line nobody touched since the show closes without one.
        ExecutaOnExit();
        saidaExecutada_ = true;
        // Compared after the exit rule has run, so text still in the box counts: typing 5 over a
        // quantity of 3 and closing at once differs from the snapshot and is not dropped.
        if (linhaMostrada() == mostrada_) {
            Cancela();
            return true;
        }
    }
    // Its destructor clears saidaExecutada_ when the function ends, also when the base form's
    // close query throws. The flag therefore stays set for the length of that call.
    struct Fim {
        bool& executada;
        ~Fim() { executada = false; }
    } fim{saidaExecutada_};
    return TF_DetailGrid5::formCloseQuery();
}

void TF_DigitacaoPedidoDetalheProduto::formClose(ui::CloseAction&) {
    orders::TF_DigitacaoPedidoDetalhe& e = pedido_;
    db::Query& q = e.Q_Item_Pedido;
    if (q.active()) item("QUANTIDADE").setDisplayFormat("###,###,##0.000");
    e.inseriu = true;
    // The order editor gets the focus back on the first of these that can take it, in the order
    // listed; the rest are not tried.
    for (QWidget* w : std::initializer_list<QWidget*>{e.DBEdit1, e.dbEquipeVenda, e.Panel_AgenteCliente, e.PageControl1})
        if (podeFocar(w)) {
            w->setFocus();
            break;
        }
    // The query is reopened only when no row is being edited, because closing it now would take
    // the pending row away. On the B_SairClick path that row is dropped afterwards by Cancela.
    if (!q.editing()) {
        // The lines as saved.
        q.close();
        q.paramByName("Sequencial_pedido").setValue(cabecalho("SEQUENCIAL_PEDIDO").value());
        q.open();
    }
}

bool TF_DigitacaoPedidoDetalheProduto::formKeyPress(QKeyEvent* event) {
    // Enter on the numeric keypad arrives with KeypadModifier set, so that bit is masked out;
    // Enter with Ctrl, Shift or Alt does not count as plain.
    const bool simples = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool enter = simples && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
    if (enter && activeControl() == Codigo_Produto && Codigo_Produto->text().trimmed().isEmpty()) {
        // Enter in an empty product box leaves the editor.
        setKeyPreview(false);
        if (QAbstractButton* sair = exitButton()) sair->click();
        if (isVisible()) setKeyPreview(true);
        return true;
    }
    // Enter in the discount saves the line and starts the next before it moves on.
    if (enter && activeControl() == DBEdit5) {
        DBEdit5KeyDown(event->key());
        // If the handler moved the focus, the key is used up. If the focus is still in the
        // discount box, Enter goes on to the base form's usual handling.
        if (activeControl() != DBEdit5) return true;
    }
    const bool tratada = TF_DetailGrid5::formKeyPress(event);
    // Enter passes over a radio group to the control after it.
    if (enter && tratada && qobject_cast<QRadioButton*>(activeControl())) focusNextChild();
    return tratada;
}

// --- billing criterion tab ---

void TF_DigitacaoPedidoDetalheProduto::b_DescFaturamentoClick() {
    const db::Value escolhido = framework::TF_PesquisaGlobal5(this).Open(kPesquisaProdutoFaturamento.text(), 2, 2, 3,
                                                                         framework::pgWordSearch, "");
    // No choice made in the search: the row is not even put in edit.
    if (escolhido.isNull()) return;
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    item("CODIGO_PRODUTO_FATURAMENTO").setValue(escolhido);
    DBEdit4->refresh();
    // Called by hand because the value was set from code and the box did not lose the focus;
    // without it the name would still belong to the former product.
    DBEdit4Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit4Exit() {
    const db::Value codigo = item("CODIGO_PRODUTO_FATURAMENTO").value();
    const db::Value nome =
        codigo.isNull() ? db::Value() : framework::BuscaValor("ORDAX_VEN.PRODUTO", "DESCRICAO", "CODIGO_PRODUTO", "", codigo);
    // Passing through the box without a change must not put the row in edit, so an equal name ends
    // here. A cleared code gives a null name, which clears the old one.
    if (item("NOME_PRODUTO_FATURAMENTO").value() == nome) return;
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    item("NOME_PRODUTO_FATURAMENTO").setValue(nome);
}

namespace {

// The billing product's code, or the line's product's when there is none, trimmed.
std::string produtoDoFaturamento(const db::Field& faturamento, const db::Field& produto) {
    // A code made of blanks counts as none: billing "  " with product " 120 " gives "120". With
    // neither filled the result is an empty text, which btnUnidadeClick passes on as null.
    std::string codigo = faturamento.isNull() ? std::string() : faturamento.asString();
    if (QString::fromStdString(codigo).trimmed().isEmpty()) codigo = produto.isNull() ? std::string() : produto.asString();
    return QString::fromStdString(codigo).trimmed().toStdString();
}

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick() {
    const std::string produto = produtoDoFaturamento(item("CODIGO_PRODUTO_FATURAMENTO"), item("CODIGO_PRODUTO"));
    const db::Value escolhido = framework::TF_PesquisaGlobal5(this).Open(
        kPesquisaUnidadeFaturamento.text(), 2, 1, 3, framework::pgSingle, "",
        {{"codigo_produto", produto.empty() ? db::Value() : db::Value(produto)}});
    if (escolhido.isNull()) return;
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    item("UNIDADE_MEDIDA_FATURAMENTO").setValue(escolhido);
    DBEdit6->refresh();
    DBEdit6Exit();
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit() {
    db::Query& q = pedido_.Q_Item_Pedido;
    const std::string unidade = framework::texto(item("UNIDADE_MEDIDA_FATURAMENTO").value()).trimmed().toStdString();
    // Writes the description only when it differs, so checking an unchanged unit leaves the row's
    // state alone.
    const auto descricao = [&](const db::Value& v) {
        if (item("DESC_UNIDADE_MEDIDA_FAT").value() == v) return;
        if (!q.editing()) q.edit();
        item("DESC_UNIDADE_MEDIDA_FAT").setValue(v);
    };
    if (unidade.empty()) {
        descricao(db::Value());
        return;
    }
    const std::string produto = produtoDoFaturamento(item("CODIGO_PRODUTO_FATURAMENTO"), item("CODIGO_PRODUTO"));
    const auto conversao = db::atMostOne(base(), kUnidadeConversao, {{"unidade", unidade}, {"codigo_produto", produto}});
    // The unit must have a conversion for the product. When it has none, the description is
    // cleared but the typed unit stays in its field, and the abort stops the action that ran this
    // exit rule.
    if (!conversao) {
        ui::messageDlg("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de "
                       "unidade do cadastro de produto.",
                       ui::DlgType::Warning, ui::mbOK);
        descricao(db::Value());
        throw db::SilentAbort();
    }
    descricao((*conversao)[0]);
}

void TF_DigitacaoPedidoDetalheProduto::CalculaValorFaturamento() {
    const db::Field& quantidade = item("QUANTIDADE_FATURAMENTO");
    const db::Field& valor = item("VALOR_UNITARIO_FATURAMENTO");
    // Keeps an empty field apart from a zero, so that valorTotalFaturamento can tell the two
    // cases.
    const auto opcional = [](const db::Field& f) {
        return f.isNull() ? std::optional<double>() : std::optional<double>(f.asDouble());
    };
    const double total = valorTotalFaturamento(opcional(quantidade), opcional(valor));
    const db::Field& atual = item("VALOR_TOTAL_FATURAMENTO");
    // An equal total is not written again, which keeps the row out of edit. A null total is always
    // written: with null stored and 0 computed, the field becomes 0.
    if (!atual.isNull() && atual.asDouble() == total) return;
    db::Query& q = pedido_.Q_Item_Pedido;
    if (!q.editing()) q.edit();
    item("VALOR_TOTAL_FATURAMENTO").setDouble(total);
}

}  // namespace ordax::order_lines
