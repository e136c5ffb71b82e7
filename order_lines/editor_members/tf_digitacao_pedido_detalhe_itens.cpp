// The order editor's line members: the lines' dataset events, the price pipeline, the negotiated
// mix with its recomputation, the grid's minimum prices, the lot and store-distribution checks,
// and the line buttons that open the line editor. The distribution columns join them with the line
// screens.
#include <QAbstractItemView>
#include <QAction>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "order_lines/core/item_pedido_sql.h"
#include "order_lines/core/regras_item_pedido.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/core/grade_itens.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;
using framework::inteiro;
using framework::numero;

// A number of the configuration, or nothing when it is empty.
std::optional<double> numeroOpcional(const db::Value& v) {
    // Empty is kept apart from 0, so `totaisEmTresCasas` can tell a setting that was never filled
    // in from one that holds zero.
    if (v.isNull()) return std::nullopt;
    return v.asDouble();
}

// Hands the line grid's events to the editor, inside the handler guard; true takes the event.
class FiltroGradeItens : public QObject {
  public:
    // The filter belongs to `pai`, the widget it watches, so the two go away together and the
    // captured editor is not called for a widget that no longer exists.
    FiltroGradeItens(QObject* pai, std::function<bool(QEvent*)> trata)
        : QObject(pai), trata_(std::move(trata)) {}
    bool eventFilter(QObject*, QEvent* evento) override {
        // Stays false if `trata_` throws before it returns, so the event is not reported as taken
        // and can still reach the grid.
        bool tomado = false;
        ui::guarded([&] { tomado = trata_(evento); });
        return tomado;
    }

  private:
    std::function<bool(QEvent*)> trata_;
};

// The line grid paints each line in the colours its drawing rule gives, the selected line too: the
// style's own selection colour would hide a price below the minimum.
class DelegadoGradeItens : public ui::FieldDelegate {
  public:
    using ui::FieldDelegate::FieldDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        ui::FieldDelegate::initStyleOption(option, index);
        // Only the paint options lose these flags; the view's real selection and focus are
        // untouched. `cxGridItensDBTVCustomDrawCell` therefore has to pass the selected state on
        // to the colour rule itself.
        option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    }
};

// The line grid's column of that name, as the view numbers its columns (-1 when none).
int colunaGradeItens(ui::DataGrid* grade, const char* nome) {
    // The names are those of the grid's columns, such as "cxGridItensDBTVVALOR_UNITARIO", not of
    // the dataset's fields. The result -1 equals no valid index's column, so the mouse handler
    // simply treats a missing column as not hovered.
    const auto& colunas = grade->columns();
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].name == QLatin1String(nome)) return int(i);
    return -1;
}

}  // namespace

// One static instance, shared by all order editors and not held per form.
TF_DigitacaoPedidoDetalhe::FormulariosItens TF_DigitacaoPedidoDetalhe::formulariosItens;

// Gets the line queries ready before they are opened. `Q_UpdateItemPedido` receives only a name
// here: `aplicaComissaoDosItens` uses it as the place where the modify statement with commission
// is put together.
void TF_DigitacaoPedidoDetalhe::preparaConsultasItens() {
    order_lines::preparaItemPedido(Q_Item_Pedido, UpdQ_Item_Pedido);
    Q_UpdateItemPedido.name = "Q_UpdateItemPedido";
    order_lines::preparaPeso(Q_Peso);
    order_lines::preparaPrecoTabelaPPL(Q_PPL_TABELA_PRECO);
    order_lines::preparaItemDistribuicaoRede(Q_ItemDistribuicaoRede, UPD_ItemDistribuicaoRede);
}

// Call once for each editor, because connections and event filters add up and a second call would
// run each click twice. Posting a line goes through BeforePost, which checks it and opens the
// transaction, then AfterPost, which writes and commits. Deleting goes through BeforeDelete, which
// writes the header, then AfterDelete, which writes the line.
void TF_DigitacaoPedidoDetalhe::ligaEventosItens() {
    Q_Item_Pedido.afterOpen = [this](db::Dataset&) { Q_Item_PedidoAfterOpen(); };
    Q_Item_Pedido.beforeInsert = [this](db::Dataset&) { Q_Item_PedidoBeforeInsert(); };
    Q_Item_Pedido.afterInsert = [this](db::Dataset&) { Q_Item_PedidoAfterInsert(); };
    Q_Item_Pedido.beforePost = [this](db::Dataset&) { Q_Item_PedidoBeforePost(); };
    Q_Item_Pedido.afterPost = [this](db::Dataset&) { Q_Item_PedidoAfterPost(); };
    Q_Item_Pedido.beforeDelete = [this](db::Dataset&) { Q_Item_PedidoBeforeDelete(); };
    Q_Item_Pedido.afterDelete = [this](db::Dataset&) { Q_Item_PedidoAfterDelete(); };
    // The grid's minimum price lives in the editor only: no row goes into edit for it.
    Q_Item_Pedido.onCalcFields = [this](db::Dataset& d) {
        const db::Field& chave = d.fieldByName("SEQUENCIAL_ITEM_PEDIDO");
        const auto p = chave.isNull() ? precosMinimos.end() : precosMinimos.find(chave.asInt());
        d.fieldByName(order_lines::kCampoPrecoMinimo).setValue(p == precosMinimos.end() ? 0.0 : p->second);
    };
    Q_Peso.afterOpen = [this](db::Dataset&) { Q_PesoAfterOpen(); };
    ui::connectGuarded(B_Calcular, &QPushButton::clicked, this, [this](bool) { btnCalcularClick(); });

    // The line buttons that open the line editor (each connected once, here).
    ui::connectGuarded(B_Altera, &QPushButton::clicked, this, [this](bool) { B_AlteraClick(); });
    ui::connectGuarded(cxGridItens->view(), &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { cxGridItensDBTVDblClick(); });
    // The delete button and the grid's menu; its shortcuts answer while the grid has the focus.
    ui::connectGuarded(B_Exclui, &QPushButton::clicked, this, [this](bool) { B_ExcluiClick(); });
    // Menu entries are addressed by position, and the key filter below depends on the same order:
    // 0 is Insert, 1 is Ctrl+Return and 2 is Ctrl+Delete.
    itensMenu[0]->setShortcut(QKeySequence(Qt::Key_Insert));
    itensMenu[1]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    itensMenu[2]->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // "&Modifica" does nothing.
    ui::connectGuarded(itensMenu[2], &QAction::triggered, this, [this](bool) { B_ExcluiClick(); });
    QWidget* vista = cxGridItens->view();
    vista->installEventFilter(new FiltroGradeItens(vista, [this](QEvent* e) {
        // Qt offers a key as `ShortcutOverride` before it looks for shortcuts. Accepting it there
        // makes Qt deliver the key as an ordinary `KeyPress`, and that second event triggers the
        // action. Both types are needed: handling the press alone would let a form shortcut take
        // the key first.
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        const QKeyCombination tecla = static_cast<QKeyEvent*>(e)->keyCombination();
        QAction* acao = nullptr;
        // The Return key and the keypad's Enter are different keys to Qt. The second test lets
        // Ctrl with the keypad's Enter reach entry 1 as well.
        for (int i : {0, 1, 2})
            if (itensMenu[i]->shortcut().matches(QKeySequence(tecla)) == QKeySequence::ExactMatch ||
                (i == 1 && tecla == QKeyCombination(Qt::CTRL, Qt::Key_Enter)))
                acao = itensMenu[i];
        if (!acao) return false;
        // The grid's menu keys are the grid's, not the form's (Insert is also the form's "new").
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        acao->trigger();
        return true;
    }));
    cxGridItens->setRowStyle([this](int row, ui::RowStyle& s) { cxGridItensDBTVCustomDrawCell(row, s); });
    // The view does not take ownership of a delegate, so the view is also given as its parent,
    // which frees it.
    cxGridItens->view()->setItemDelegate(new DelegadoGradeItens(cxGridItens->view()));
    // Keys arrive at the view but mouse events arrive at its viewport, hence a second filter on
    // another widget. Mouse tracking is switched on because moves are otherwise reported only
    // while a button is held down.
    QWidget* area = cxGridItens->view()->viewport();
    area->setMouseTracking(true);
    area->installEventFilter(new FiltroGradeItens(area, [this](QEvent* e) {
        if (e->type() == QEvent::MouseMove) cxGridItensDBTVMouseMove(static_cast<QMouseEvent*>(e));
        if (e->type() == QEvent::Leave) cxGridItensDBTVMouseLeave();
        // The filter only watches: returning false leaves each mouse event to the grid, so
        // selecting and scrolling keep working.
        return false;
    }));
}

void TF_DigitacaoPedidoDetalhe::colunasLojasDistribuicao() {
    // Store numbers start at 1, so the first column reads QUANTIDADE_1 under the caption "1" and
    // the last ends in `kLojasDistribuicao`. Each call appends the whole set again, so it is meant
    // for a grid that does not have these columns yet.
    for (int i = 1; i <= order_lines::kLojasDistribuicao; ++i)
        cxGridDistribuicaoRede->addColumn(QStringLiteral("QUANTIDADE_%1").arg(i), QString::number(i), 60);
}

void TF_DigitacaoPedidoDetalhe::aplicaComissaoDosItens(bool alteraComissao) {
    // The modify statement as it stands; with commission editing it writes the commission too.
    vUpdateItemPedido = UpdQ_Item_Pedido.modifySql.text();
    UpdQ_Item_Pedido.modifySql.clear();
    if (alteraComissao) {
        Q_UpdateItemPedido.sql() = order_lines::comComissao(vUpdateItemPedido);
        UpdQ_Item_Pedido.modifySql = Q_UpdateItemPedido.sql().text();
    } else {
        UpdQ_Item_Pedido.modifySql = vUpdateItemPedido;
    }
}

// Has to run before each opening of the lines, since it supplies the dollar index parameter.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeOpen() {
    const db::Value pais = configuracao("CODIGO_PAIS_EMPRESA");
    if (!pais.isNull() && pais.asDouble() == 5860) {
        Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setDouble(IndiceDolar);
    } else {
        // For any other country code, or none, the parameter and the member both become 0.
        // Clearing the member matters too, because `Q_Item_PedidoAfterOpen` passes `IndiceDolar`
        // on when it chooses the decimals of the totals.
        Q_Item_Pedido.paramByName("V_INDICE_DOLAR").setDouble(0);
        IndiceDolar = 0;
    }
}

// Runs on each reopening, so everything derived from the lines is refreshed here: the display
// formats, what is left of the negotiated mix and the minimum prices.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterOpen() {
    db::Query& q = Q_Item_Pedido;
    const std::pair<const char*, const char*> formatos[] = {
        {"DESCONTO", "#,###,###,##0.00"},          {"VALOR_UNITARIO", "###,##0.0000"},
        {"VALOR_UNITARIO_FATURAMENTO", "###,##0.0000"}, {"PRECO_CUSTO", "###,##0.00"},
        {"PESO_MINIMO_EXPEDICAO", "###,##0.00"},    {"VALOR_TOTAL_FATURAMENTO", "###,##0.00"},
        {"QUANTIDADE_FATURAMENTO", "###,###0.000"}, {"QUANTIDADE_AUXILIAR", "###,###0.000"},
        {"QUANTIDADE_EXPEDIDO", "###,###0.000"},    {"PESO_ITEM", "###,###0.000"},
        {"QUANTIDADE_ITEM", "###,##0.#"}};
    for (const auto& [campo, formato] : formatos) q.fieldByName(campo).setDisplayFormat(formato);
    q.fieldByName(order_lines::kCampoPrecoMinimo).setDisplayFormat("###,##0.0000");
    // One decision on three decimals or two is used for both totals below, so the line's total and
    // the order's total are shown alike.
    const bool tresCasas = order_lines::totaisEmTresCasas(numeroOpcional(configuracao("CODIGO_PAIS_EMPRESA")),
                                                          numeroOpcional(configuracao("MOEDA_ESTRANGEIRA1")),
                                                          IndiceDolar);
    q.fieldByName("VALOR_TOTAL").setDisplayFormat(tresCasas ? "###,###0.000" : "#,###,###,##0.00");
    q.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").setDisplayFormat(tresCasas ? "###,##0.000" : "###,##0.00");

    if (lista().vExibirQtdeNegociadaMixProduto) {
        // With no lines there is no row to read the total from, so 0 is used and `restanteMix`
        // compares the plan with nothing sold.
        const double total = q.isEmpty() ? 0 : numero(q.fieldByName("TOTAL_QUANTIDADE_ITEM").value());
        const double restante = order_lines::restanteMix(numero(campo("QUANTIDADE_PREVISTA").value()), total);
        // What the lines leave of the plan is read, not typed: a header being edited does not
        // count it as a change of its own.
        if (MainTable->state() == db::DatasetState::Insert)
            campo("RESTANTE_MIX_PRODUTO").setDouble(restante);
        else if (campo("RESTANTE_MIX_PRODUTO").isNull() || campo("RESTANTE_MIX_PRODUTO").asDouble() != restante)
            MainTable->takeStoredValue("RESTANTE_MIX_PRODUTO", restante);
    }
    // Comes last because it opens the price query once for each line and then recalculates the
    // lines just read.
    CalculaVariacaoUnidadeVendida();
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeInsert() {
    // The rule returns a text only when a new line is refused, for the order's situation or for
    // the planned quantity. The message has been shown by the time `SilentAbort` is thrown, so the
    // exception only has to stop the insert.
    if (const auto recusa = order_lines::recusaNovoItem(campo("SITUACAO_SINTEGRA").asString(),
                                                        lista().vExibirQtdeNegociadaMixProduto,
                                                        numero(campo("QUANTIDADE_PREVISTA").value()))) {
        ui::messageDlg(QString::fromStdString(*recusa), ui::DlgType::Error, ui::mbOK);
        throw db::SilentAbort();
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterInsert() {
    db::Query& q = Q_Item_Pedido;
    try {
        // The key is taken when the line is started, not when it is saved, so the price query can
        // already receive it as a parameter. A line given up afterwards leaves its number unused.
        q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").setDouble(framework::ProximoSequencial("ordax_ven.SQ_ITEM_PEDIDO"));
        q.fieldByName("SEQUENCIAL_PEDIDO").setValue(campo("SEQUENCIAL_PEDIDO").value());
        q.fieldByName("TIPO_UNIDADE_MEDIDA").setValue("U");
        q.fieldByName("DESCONTO").setDouble(0);
        q.fieldByName("PRECO_CUSTO").setDouble(0);
        q.fieldByName("DESATIVAR_CONTRATO").setDouble(0);
        // The shipping mode and the loading permission depend on the simplified process, on the
        // return-note panel being visible and on the billing setting. The panel must therefore be
        // in its final state before a line is added.
        const order_lines::NovoItem novo = order_lines::novoItem(
            lista().ProcessoSimplificadoExpedicaoManual, pnlNotaDevolucao->isVisible(),
            framework::texto(configuracao("CALCULO_FATURAMENTO")).toStdString());
        q.fieldByName("MODO_EMBARQUE").setValue(novo.modoEmbarque);
        q.fieldByName("PERMITE_CARREGAR_PRODUCAO_DIA").setDouble(novo.permiteCarregarProducaoDia);
        // The client's credit as it stands now, for the line's credit check.
        AtualizaCreditoCliente();
    } catch (...) {
        // A line that could not be started (no key) does not stay behind.
        if (q.state() == db::DatasetState::Insert) q.cancel();
        throw;
    }
}

// What the line rules read of the editor, the order list and the line editor.
class TF_DigitacaoPedidoDetalhe::ContextoItens : public order_lines::ContextoItemPedido {
  public:
    // Holds just a reference to the editor and is created for a single `validaGravacao` call. Its
    // answers are read live from the form, so they reflect the state at that moment.
    explicit ContextoItens(TF_DigitacaoPedidoDetalhe& e) : e_(e) {}
    db::Dataset& pedido() override { return *e_.MainTable; }
    // Hands over the global line editor. There may be none, so the pointer has to be tested before
    // use, as `Q_Item_PedidoAfterPost` does with the same global.
    order_lines::EditorItemPedido* editor() override { return order_lines::editorItemPedido; }
    bool mix() const override { return e_.lista().vExibirQtdeNegociadaMixProduto; }
    bool processoSimplificadoExpedicaoManual() const override { return e_.lista().ProcessoSimplificadoExpedicaoManual; }
    std::string origem() const override { return e_.lista().origem.toStdString(); }
    db::Value codigoEmpresa() const override { return e_.lista().Q_Empresa.fieldByName("CODIGO_EMPRESA").value(); }
    db::Value parametro(const char* coluna) override { return e_.parametroEmpresa(coluna); }
    db::Value configuracao(const char* coluna) override { return e_.configuracao(coluna); }
    int limiteItensPedido() const override { return e_.limite_itens_pedido; }
    double codigoPaisEmpresa() const override { return e_.v_codigo_pais_empresa; }
    double totalItensNota() const override { return e_.v_total_itens_nota; }
    int exigeInfPedidoCompraXML() const override { return e_.vExigeInfPedidoCompraXML; }
    int exigeInfQtdeAuxiliar() const override { return e_.vExigeInfQtdeAuxiliar; }
    double sequencialLinha() const override { return e_.sequencial_linha; }
    void marcaAtualizacaoLimiteCredito(bool executou) override {
        e_.vExecutouAtualizacaoLimiteCredCliente = executou;
    }
    int quantidadeItensPedido(const db::Value& pedido) override {
        // An order without a key is counted as order 0.
        return e_.QuantidadeItensPedido(pedido.isNull() ? 0 : pedido.asDouble());
    }
    bool validaTabelaPreco() override { return e_.ValidaTabelaPreco(); }
    db::Dataset& abrePrecoTabelaPPL(const db::Value& tabela, const db::Value& produto,
                                    const db::Value& quantidade) override {
        const db::Dataset& h = *e_.MainTable;
        // The header gives the client, payment and region, while the line's key and campaign come
        // from the current line. The product line comes from `sequencial_linha`, not from the
        // dataset as in the recomputations further down.
        e_.AbrePrecoTabelaPPL(tabela, produto, e_.lista().Q_Empresa.fieldByName("CODIGO_EMPRESA").value(),
                              h.fieldByName("CODIGO_CLIENTE").value(),
                              h.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(),
                              h.fieldByName("DATA_EMISSAO").value(), e_.sequencial_linha,
                              h.fieldByName("SEQUENCIAL_REGIAO_VENDA").value(),
                              h.fieldByName("CODIGO_REPRESENTANTE").value(), h.fieldByName("ID_ESPECIE_COBRANCA").value(),
                              h.fieldByName("ID_SECAO_COMERCIAL").value(), 0.0, quantidade,
                              e_.Q_Item_Pedido.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value(),
                              e_.Q_Item_Pedido.fieldByName("ID_CAMPANHA_FIFO").value());
        // The caller gets the shared query itself, not a copy. The next price opened replaces its
        // contents, so the values must be read before another line is priced.
        return e_.Q_PPL_TABELA_PRECO;
    }
    void verificaValorMaximoAprovacao(double digitado, double tabela, double liberado, double maximo) override {
        e_.VerificaValorMaximoAprovacao(digitado, tabela, liberado, maximo);
    }
    std::string tipoLimitePedido() override {
        db::Query& c = e_.Q_Cliente;
        // The client is read again each time, with the query closed first so that the new
        // parameters take effect and the answer is not that of an earlier client.
        c.close();
        c.paramByName("CODIGO_ENTIDADE").setValue(e_.campo("CODIGO_ENTIDADE_CLIENTE").value());
        c.paramByName("CODIGO_EMPRESA").setValue(e_.campo("CODIGO_EMPRESA").value());
        c.open();
        const db::Field* tipo = c.isEmpty() ? nullptr : c.findField("TIPO_LIMITE_PEDIDO");
        // No client row, no such column and an empty value all give an empty string, so the rules
        // need only one test for having no limit type.
        return tipo && !tipo->isNull() ? tipo->asString() : std::string();
    }
    bool ultrapassouLimiteCredito(double valor) override { return e_.UltrapassouLimiteCredito(valor, true); }
    bool ultrapassouLimitePedido(double valor) override { return e_.UltrapassouLimitePedido(valor); }
    bool ultrapassouLimiteDia(double valor) override { return e_.UltrapassouLimiteDia(valor); }
    void mensagem(order_lines::TipoMensagem tipo, const std::string& texto) override {
        // Only errors and information are told apart; every other kind is shown as a warning.
        const ui::DlgType t = tipo == order_lines::TipoMensagem::Erro        ? ui::DlgType::Error
                              : tipo == order_lines::TipoMensagem::Informacao ? ui::DlgType::Information
                                                                              : ui::DlgType::Warning;
        ui::messageDlg(QString::fromStdString(texto), t, ui::mbOK);
    }
    void caixaAdvertencia(const std::string& texto) override {
        ui::interaction().messageBox(QString::fromStdString(texto), QStringLiteral(".:: Advertência ::."),
                                     ui::BoxIcon::Warning, ui::mbOK);
    }

  private:
    TF_DigitacaoPedidoDetalhe& e_;
};

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforePost() {
    // The line's checks, its write and what follows it are one unit of work: the order row locked
    // to count its lines stays locked until the line is written.
    transacaoItem_.reset();
    // The line above drops any transaction left by an earlier post that never finished. It is a
    // separate step because `make_unique` runs before the assignment, so assigning alone would
    // have the old and the new one open together for a moment.
    transacaoItem_ = std::make_unique<db::Transaction>(base());
    try {
        ContextoItens contexto(*this);
        // Keeps the amount the header will gain, but does not add it yet. If the write fails
        // later, the header's total has not been touched.
        valorItemPendente_ = order_lines::RegrasItemPedido(Q_Item_Pedido, contexto, base()).validaGravacao();
    } catch (...) {
        // A refused line gives up the transaction at once, so the locked order row does not stay
        // held while the user corrects the line.
        transacaoItem_.reset();
        throw;
    }
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterPost() {
    db::Query& q = Q_Item_Pedido;
    try {
        // Sends the cached line to the database. It is not final yet: the transaction is committed
        // below, once the distribution has been written too.
        if (q.updatesPending()) q.applyUpdates();
        if (!transacaoItem_) transacaoItem_ = std::make_unique<db::Transaction>(base());
        // Orders distributed over the network also get the line's distribution, within the same
        // transaction, so a failure there takes the line back as well.
        if (inteiro(campo("DISTRIBUICAO_REDE").value()) == 1)
            db::run(base(), order_lines::kDistribuicaoItem,
                    {{"sequencial_item_pedido", q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()},
                     {"sequencial_pedido", q.fieldByName("SEQUENCIAL_PEDIDO").value()}});
        transacaoItem_->commit();
        transacaoItem_.reset();
    } catch (...) {
        // On failure the transaction is given up and the method leaves before `commitUpdates` and
        // before the header's total changes, so the line is still pending and the total still
        // matches the saved lines.
        transacaoItem_.reset();
        throw;
    }
    // Clears the pending state only after the database commit. Done earlier, a failed commit would
    // leave the dataset believing that an unsaved line had been saved.
    q.commitUpdates();
    // The order's total gains the line's value now that the line is written.
    if (!MainTable->editing()) MainTable->edit();
    // With a total of 500 and a pending amount of 20 the header goes to 520. The change stays in
    // the header's edit buffer, so the header still has to be saved afterwards.
    campo("VALOR_TOTAL").setDouble(numero(campo("VALOR_TOTAL").value()) + valorItemPendente_);
    // Cleared so that the same amount cannot be counted again by a later event.
    valorItemPendente_ = 0;

    Q_Peso.close();
    // The weight query is closed and opened again because the line just written changes the
    // order's gross weight.
    Q_Peso.paramByName("sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_Peso.open();
    vExecutouAtualizacaoLimiteCredCliente = false;
    HabilitaCondicaoPagamento();
    AtualizaCreditoCliente();

    // The stock notice: the remainder the stock cannot cover goes to the order cuts.
    order_lines::EditorItemPedido* editor = order_lines::editorItemPedido;
    // The notice needs the line editor, as that is what knows the stock. It also needs automatic
    // cuts switched on and shipping mode "L". It informs without refusing anything, because the
    // line is already committed.
    if (editor && inteiro(parametroEmpresa("CORTE_AUTOMATICO_PEDIDO")) == 1 &&
        q.fieldByName("MODO_EMBARQUE").asString() == "L") {
        const std::string unidade = q.fieldByName("TIPO_UNIDADE_MEDIDA").asString();
        // An unknown stock counts as 0, so any positive quantity brings up the notice.
        double disponivel = editor->estoqueDisponivel(unidade == "U" || unidade == "UN").value_or(0);
        // When a line is changed, its old quantity counts as available again. With 30 in stock and
        // an old quantity of 50, up to 80 passes without a notice and 81 brings it up.
        if (modifica_item) disponivel += numero(q.fieldByName("QUANTIDADE").oldValue());
        if (numero(q.fieldByName("QUANTIDADE").value()) > disponivel)
            ui::messageDlg("Estoque disponível insuficiente, a quantidade remanescente será incluída no corte de pedidos!",
                           ui::DlgType::Information, ui::mbOK);
    }
}

// Starts no transaction itself, so the caller must have one open for the header, the dependent
// rows and the line to be removed together. The header's total is lowered first, and is put back
// if anything here fails.
void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoBeforeDelete() {
    db::Query& q = Q_Item_Pedido;
    db::Dataset& h = *MainTable;
    const double valorItem = numero(q.fieldByName("VALOR_TOTAL").value());
    // Stays 0 until all the writes below have succeeded, so an amount from an earlier action is
    // not mistaken for this line's.
    valorItemPendente_ = 0;
    if (!h.editing()) h.edit();
    campo("VALOR_TOTAL").setDouble(numero(campo("VALOR_TOTAL").value()) - valorItem);
    try {
        // The header is written in the delete's unit of work, and taken as saved only once the
        // line is gone as well (after the delete); a refused delete leaves it in edit as it was.
        h.post();
        h.applyUpdates();
        if (OnCommit) OnCommit(0);
        const db::Value item = q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
        // The line's export and distribution rows go first, while the line still exists. The
        // line's own delete is written afterwards, in `Q_Item_PedidoAfterDelete`.
        db::run(base(), order_lines::kExcluiExportacaoItem, {{"sequencial_item_pedido", item}});
        db::run(base(), order_lines::kExcluiDistribuicaoItem, {{"sequencial_item_pedido", item}});
    } catch (...) {
        // The header was already posted, so it is put back into edit before the value is returned.
        // With a total of 500 and a line of 80, 420 had been posted and 500 is restored.
        if (!h.editing()) h.resumeEditing();
        campo("VALOR_TOTAL").setDouble(numero(campo("VALOR_TOTAL").value()) + valorItem);
        throw;
    }
    // Remembered so that `Q_Item_PedidoAfterDelete` can return it to the total if the line's own
    // delete is refused.
    valorItemPendente_ = valorItem;
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterDelete() {
    db::Query& q = Q_Item_Pedido;
    db::Dataset& h = *MainTable;
    try {
        if (q.updatesPending()) q.applyUpdates();
    } catch (...) {
        // The same repair as in BeforeDelete, needed again because the line's delete reaches the
        // database only here. The amount comes from `valorItemPendente_`, as the deleted line is
        // no longer there to be read.
        if (!h.editing()) h.resumeEditing();
        campo("VALOR_TOTAL").setDouble(numero(campo("VALOR_TOTAL").value()) + valorItemPendente_);
        valorItemPendente_ = 0;
        throw;
    }
    valorItemPendente_ = 0;
    // The line's delete is written once: the delete's own apply that follows finds nothing left.
    q.commitUpdates();
    h.commitUpdates();
    // The header goes straight back into edit, the state in which the screen keeps it while the
    // lines are being worked on.
    h.edit();
    HabilitaCondicaoPagamento();
    vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::Q_PesoAfterOpen() {
    Q_Peso.fieldByName("PESO_BRUTO").setDisplayFormat("#,###,###,##0.000");
}

// The single place where a line is priced, used by the save rules, the mix recomputation and the
// grid's minimum prices. The result stays in `Q_PPL_TABELA_PRECO` until the next call, so callers
// read it straight away and do not keep a reference to it across lines.
void TF_DigitacaoPedidoDetalhe::AbrePrecoTabelaPPL(
    const db::Value& tabela, const db::Value& produto, const db::Value& empresa, const db::Value& cliente,
    const db::Value& condicao, const db::Value& data, const db::Value& linha, const db::Value& regiao,
    const db::Value& representante, const db::Value& especie, const db::Value& secao, const db::Value& peso,
    const db::Value& quantidadePrevista, const db::Value& item, const db::Value& campanha) {
    db::Query& p = Q_PPL_TABELA_PRECO;
    p.close();
    // Each parameter name sits beside its value, so the order of the entries does not matter. They
    // are pointers to the arguments, which stay valid because the table is used only within this
    // call.
    const std::pair<const char*, const db::Value*> parametros[] = {
        {"SEQ_TABELA_PRECO", &tabela},          {"SEQ_PRODUTO", &produto},
        {"CODIGO_EMPRESA", &empresa},           {"CODIGO_CLIENTE", &cliente},
        {"SEQ_CONDICAO_PAGAMENTO", &condicao},  {"DATA", &data},
        {"SEQUENCIAL_LINHA", &linha},           {"SEQUENCIAL_REGIAO_VENDA", &regiao},
        {"CODIGO_REPRESENTANTE", &representante}, {"SEQ_ESPECIE_COBRANCA", &especie},
        {"ID_SECAO_COMERCIAL", &secao},         {"PESO", &peso},
        {"QUANTIDADE_PREVISTA", &quantidadePrevista}, {"SEQUENCIAL_ITEM_PEDIDO", &item},
        {"ID_CAMPANHA_FIFO", &campanha}};
    for (const auto& [nome, valor] : parametros) p.paramByName(nome).setValue(*valor);
    p.open();
}

void TF_DigitacaoPedidoDetalhe::AtualizaGrupoMix() {
    // The negotiated mix applies only to an order that does not come from another one, and only
    // when the list has the feature switched on.
    const bool visivel = campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull() && lista().vExibirQtdeNegociadaMixProduto;
    gbQtdeNegociadaMixProduto->setVisible(visivel);
    const bool aberto = inteiro(campo("FECHADO").value()) != 1;
    if (visivel) {
        QuantidadePrevista_OK = numero(campo("QUANTIDADE_PREVISTA").value()) > 0;
        // Recalculating needs an open order with at least one line. `btnCalcularClick` tests this
        // state again before it does anything.
        B_Calcular->setEnabled(aberto && Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty());
        edtQuantidadePrevista->setReadOnly(!aberto);
        ui::setEditColour(edtQuantidadePrevista, aberto);
    } else {
        // With the group hidden nobody can type a planned quantity, so the mark is set and cannot
        // hold back the checks that ask for it.
        QuantidadePrevista_OK = true;
    }
    // The button offers the opposite of the order's present state: an open order can be closed and
    // a closed one reopened. The tooltip is passed back unchanged.
    framework::setButtonTexts(B_FecharPedido, aberto ? QStringLiteral("&Fechar") : QStringLiteral("&Reabrir"),
                              B_FecharPedido->toolTip());
}

void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit() {
    if (lista().vExibirQtdeNegociadaMixProduto) {
        if (!MainTable->editing()) MainTable->edit();
        const double prevista = numero(campo("QUANTIDADE_PREVISTA").value());
        // The lines may not be open yet when the field is left on a new order; the total sold is
        // then 0.
        const double itens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty()
                                 ? numero(Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").value())
                                 : 0;
        campo("RESTANTE_MIX_PRODUTO").setDouble(order_lines::restanteMix(prevista, itens));
        QuantidadePrevista_OK = prevista > 0;
        // On a new order, leaving this field with all the other required marks set goes straight
        // on to the first line, as if the add button had been pressed. That click also saves the
        // header, so a missing mark has to stop it here.
        if (MainTable->state() == db::DatasetState::Insert && Agente_OK && Cliente_OK && Categoria_OK &&
            DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK && EspeciePagamento_OK && NotaDevolucao_Ok &&
            prevista > 0)
            B_Adiciona->click();
    }
    // The planned quantity takes part in choosing the quantity that sets the minimum price, so the
    // grid's minimums are worked out again.
    CalculaVariacaoUnidadeVendida();
}

// Settles the planned quantity first, then saves the header, and only then prices each line again.
// The header must be settled before the walk because its client, payment terms and other fields
// are parameters of each price.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick() {
    if (!B_Calcular->isEnabled()) return;
    db::Dataset& h = *MainTable;
    // Saves the header when it may be changed, or drops its pending changes, and edits it again.
    const auto gravaOuCancela = [&] {
        // Both branches end the current edit, and the header is then opened for editing again, so
        // the code after each call can set fields or test `editing()`.
        if (alterarPedido())
            Grava();
        else
            h.cancel();
        h.edit();
    };
    // A positive remainder means the lines fall short of the plan. Answering no aborts before
    // anything has been changed.
    if (numero(campo("RESTANTE_MIX_PRODUTO").value()) > 0) {
        if (ui::messageDlg("ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                           "prevista e prosseguir?\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                           "quantidade prevista).",
                           ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
            throw db::SilentAbort();
        if (h.editing()) {
            modifica_item = true;
            gravaOuCancela();
            const double total = Q_Item_Pedido.isEmpty()
                                     ? 0
                                     : numero(Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").value());
            // The plan is lowered to what was actually sold: with 100 planned and 80 in the lines,
            // the remainder of 20 leads here and the order ends with 80 planned and 0 remaining.
            // This is set after the first save, which would otherwise be followed by the old plan.
            campo("QUANTIDADE_PREVISTA").setDouble(arredondaInteiro(total));
            campo("RESTANTE_MIX_PRODUTO").setDouble(0);
        }
    }
    // When the plan was lowered above, the header is in edit again and this second pass handles
    // the new figures. When it was not, this is the only pass.
    if (h.editing()) {
        modifica_item = false;
        gravaOuCancela();
    }

    cxGridItens->setFocus();
    db::Query& q = Q_Item_Pedido;
    // Unsaved line changes are dropped first, so the walk works on the lines as they were read.
    q.cancelUpdates();
    // Every line's prices change together or none does: a line another clerk changed since it was
    // read refuses the whole recomputation.
    q.disableControls();
    try {
        // Declared inside the `try`, so an error in any line leaves the block without reaching the
        // commit.
        db::Transaction t(base());
        for (q.first(); !q.eof(); q.next()) {
            AbrePrecoTabelaPPL(campo("SEQUENCIAL_TABELA_PRECO").value(), q.fieldByName("SEQUENCIAL_PRODUTO").value(),
                               lista().Q_Empresa.fieldByName("CODIGO_EMPRESA").value(),
                               campo("CODIGO_CLIENTE").value(), campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value(),
                               campo("DATA_EMISSAO").value(), q.fieldByName("SEQUENCIAL_LINHA").value(),
                               campo("SEQUENCIAL_REGIAO_VENDA").value(), campo("CODIGO_REPRESENTANTE").value(),
                               campo("ID_ESPECIE_COBRANCA").value(), campo("ID_SECAO_COMERCIAL").value(), 0.0,
                               q.fieldByName("TOTAL_QUANTIDADE_ITEM").value(),
                               q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value(),
                               q.fieldByName("ID_CAMPANHA_FIFO").value());
            const db::Query& p = Q_PPL_TABELA_PRECO;
            // A line for which the table gives no minimum, or zero, keeps the prices it has.
            if (numero(p.fieldByName("PRECO_MINIMO").value()) > 0) {
                q.lockCurrentRow();
                db::run(base(), order_lines::kAtualizaPrecoMinimoItem,
                        {{"PRECO_MINIMO", p.fieldByName("PRECO_MINIMO").value()},
                         {"PESO_MINIMO_NEGOCIADO", p.fieldByName("PESO_MINIMO_NEGOCIADO").value()},
                         {"PRECO_MINIMO_TABELA", p.fieldByName("PRECO_MINIMO_TABELA").value()},
                         {"SEQUENCIAL_ITEM_PEDIDO", q.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
            }
            // The prices were written directly by the statement, so nothing may be left pending on
            // the line to be written a second time.
            q.cancelUpdates();
        }
        t.commit();
    } catch (...) {
        // The controls are switched on again on the error path too; otherwise the grid would stay
        // frozen after a refused recomputation.
        q.enableControls();
        throw;
    }
    q.enableControls();
    // The new prices went straight to the database, so the lines are read again to show them.
    // Opening them also refreshes the minimum prices through `Q_Item_PedidoAfterOpen`.
    q.close();
    q.open();
}

// Rebuilds `precosMinimos` from nothing, with one price query for each line, so its cost grows
// with the order. The grid then takes the figures from the map when fields are calculated and does
// not query while painting.
void TF_DigitacaoPedidoDetalhe::CalculaVariacaoUnidadeVendida() {
    precosMinimos.clear();
    if (!Q_Item_Pedido.active()) return;
    // A closed order gets no minimum prices. The map is already empty, so the recalculation makes
    // its lines show 0.
    if (inteiro(campo("FECHADO").value()) > 0) {
        Q_Item_Pedido.recalculate();
        return;
    }
    const db::Query& q = Q_Item_Pedido;
    const bool mix = lista().vExibirQtdeNegociadaMixProduto;
    const double prevista = numero(campo("QUANTIDADE_PREVISTA").value());
    // Column positions are looked up once, before the loop. Together with `valueAt` this reads
    // every row without moving the dataset's cursor, so the current line and any edit on it are
    // left alone.
    const auto coluna = [&](const char* nome) { return q.fieldByName(nome).index(); };
    const int cItem = coluna("SEQUENCIAL_ITEM_PEDIDO"), cTotal = coluna("TOTAL_QUANTIDADE_ITEM"),
              cFator = coluna("QUANTIDADE_ITEM_FATOR"), cTabela = coluna("SEQUENCIAL_TABELA_PRECO"),
              cProduto = coluna("SEQUENCIAL_PRODUTO"), cLinha = coluna("SEQUENCIAL_LINHA"),
              cCampanha = coluna("ID_CAMPANHA_FIFO");
    for (int row = 0; row < q.rowCount(); ++row) {
        const db::Value item = q.valueAt(row, cItem);
        // A line without a key cannot be found in the map again, so it is not priced.
        if (item.isNull()) continue;
        const double quantidade = order_lines::quantidadePrecoMinimo(mix, prevista, numero(q.valueAt(row, cTotal)),
                                                                     numero(q.valueAt(row, cFator)));
        // A price table recorded on the line wins over the order's; the order's is used only when
        // the line has none.
        const db::Value tabelaLinha = q.valueAt(row, cTabela);
        AbrePrecoTabelaPPL(tabelaLinha.isNull() ? campo("SEQUENCIAL_TABELA_PRECO").value() : tabelaLinha,
                           q.valueAt(row, cProduto), campo("CODIGO_EMPRESA").value(), campo("CODIGO_CLIENTE").value(),
                           campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value(), campo("DATA_EMISSAO").value(),
                           q.valueAt(row, cLinha), campo("SEQUENCIAL_REGIAO_VENDA").value(),
                           campo("CODIGO_REPRESENTANTE").value(), campo("ID_ESPECIE_COBRANCA").value(),
                           campo("ID_SECAO_COMERCIAL").value(), 0.0, quantidade, item, q.valueAt(row, cCampanha));
        precosMinimos[item.asInt()] = numero(Q_PPL_TABELA_PRECO.fieldByName("PRECO_MINIMO").value());
    }
    // The other rows read their minimum as they are drawn; the current row holds the one it had.
    Q_Item_Pedido.recalculate();
    // The stored minimums are not a data change the view would notice, so a repaint is asked for
    // explicitly.
    cxGridItens->view()->viewport()->update();
}

// True means that the cut may go on. A line with lots shows the message and gives false, and a
// line that the query does not find counts as having none.
bool TF_DigitacaoPedidoDetalhe::ItemExpedidoOuComLote(const QString&, double item) {
    // The line's own product is named, whichever line the grid is on.
    const auto linha = db::atMostOne(base(), order_lines::kLotesDoItem, {{"item", item}});
    if (!linha || (*linha)["TEM_ITEM_LOTE"].asInt() == 0) return true;
    ui::messageDlg("ATENÇÃO: O produto " + QString::fromStdString((*linha)["DESCRICAO"].asString()) +
                       " encontra-se em expedição! Não será possível realizar o corte de produtos.",
                   ui::DlgType::Information, ui::mbOK);
    return false;
}

bool TF_DigitacaoPedidoDetalhe::OrigemEhDistribuicaoRede() {
    // An order without an origin cannot come from a distribution, so the database is not asked.
    if (campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    const auto origem =
        db::atMostOne(base(), order_lines::kOrigemDistribuicaoRede, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}});
    return origem && (*origem)[0].asDouble() == 1;
}

bool TF_DigitacaoPedidoDetalhe::PedidoTemFilhosDistribuicao() {
    // The mirror image of `OrigemEhDistribuicaoRede`: only an order that has no origin and is
    // marked for distribution can have children. The two cheap tests come first and the query runs
    // only for the few orders left.
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) return false;
    if (campo("DISTRIBUICAO_REDE").isNull() || campo("DISTRIBUICAO_REDE").asDouble() != 1) return false;
    return db::atMostOne(base(), order_lines::kFilhosDistribuicao, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}})
        .has_value();
}

// Opens the four note fields again for an order that came from a distribution. It has to be called
// after any general locking of the form, which would otherwise close them again.
void TF_DigitacaoPedidoDetalhe::LiberaObservacoesDistribuicao() {
    if (!OrigemEhDistribuicaoRede()) return;
    for (ui::DBMemo* m : {DBMemo5, memoCorpoNota, memoExpedicao, memoFaturamento}) {
        m->setEnabled(true);
        m->setReadOnly(false);
    }
}

// --- the line buttons: each action creates the line editor, runs it over the current line and
// frees it, also after an error; the lines and the order's weight are read again afterwards ---

// Marks a line action as running for its whole life: while it runs, a second click of any line
// button does nothing (each button returns at once while the mark is set).
struct TF_DigitacaoPedidoDetalhe::AcaoItem {
    // The mark is tied to this object's lifetime, so it is cleared however the action ends, by a
    // return or by an exception.
    explicit AcaoItem(TF_DigitacaoPedidoDetalhe& e) : e_(e) { e_.acaoItemEmCurso_ = true; }
    ~AcaoItem() { e_.acaoItemEmCurso_ = false; }
    // A copy would clear the mark when it died, while the original action was still running.
    AcaoItem(const AcaoItem&) = delete;
    AcaoItem& operator=(const AcaoItem&) = delete;

  private:
    TF_DigitacaoPedidoDetalhe& e_;
};

// The lines are closed and opened again, not just refreshed, so `Q_Item_PedidoAfterOpen` runs and
// the mix remainder and the minimum prices follow the action.
void TF_DigitacaoPedidoDetalhe::reabreItensAposAcao() {
    mostraPesoBruto();
    Q_Item_Pedido.close();
    Q_Item_Pedido.paramByName("Sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
    Q_Item_Pedido.open();
}

// The line editor of the action is the global instance and the save rules' line editor while it
// lives, freed (and both cleared) on every way out.
void TF_DigitacaoPedidoDetalhe::executaAcaoItem(
    const std::function<void(order_lines::TF_DigitacaoPedidoDetalheProduto&)>& acao) {
    // Declared outside the `try`, so it outlives the line editor and still covers the reopening of
    // the lines. A click that arrives in between is ignored.
    const AcaoItem marca(*this);
    try {
        // Lives only inside the `try` block, so the editor is gone before the lines are reopened,
        // on success and on error alike.
        const auto editor = std::make_unique<order_lines::TF_DigitacaoPedidoDetalheProduto>(*this);
        acao(*editor);
    } catch (...) {
        // A second failure while reopening is swallowed on purpose: the user should see the error
        // that stopped the action, which is rethrown below.
        try {
            reabreItensAposAcao();
        } catch (...) {
        }
        throw;
    }
    reabreItensAposAcao();
}

// The agent and the client are both parameters of each line's price, so they are locked as soon as
// one line exists and opened again when none is left.
void TF_DigitacaoPedidoDetalhe::habilitaAgenteClientePorItens() {
    const bool comItens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        w->setEnabled(!comItens);
    ui::setEditColour(DBEdit1, !comItens);
    ui::setEditColour(DBEdit4, !comItens);
    if (comItens) {
        realiza_consulta = 0;
        return;
    }
    // An agent entering its own orders keeps its button off unless it is a supervisor or a manager.
    if (vFiltro_digitacao_pedido == "E" && vRepresentanteDigitando && vTipoRepresentante != "S" &&
        vTipoRepresentante != "G")
        b_representante->setEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::B_AdicionaClick() {
    // Refuses a click while another line action runs, since a second line editor would take over
    // the global instance the first one is using.
    if (acaoItemEmCurso_) return;
    if (lista().vExibirQtdeNegociadaMixProduto) {
        const QString prevista = edtQuantidadePrevista->text().trimmed();
        if (prevista.isEmpty() || prevista == "0") {
            ui::messageDlg("Por favor Informe a Quantidade Prevista, não pode ser 0", ui::DlgType::Information,
                           ui::mbOK);
            return;
        }
    }
    Visualiza_Descontos();
    executaAcaoItem([this](order_lines::TF_DigitacaoPedidoDetalheProduto& editor) {
        // Tested once the line editor exists. Returning here still frees it and reopens the lines,
        // so a button that is off costs no more than a refresh.
        if (!B_Adiciona->isEnabled()) return;
        if (MainTable->editing()) {
            // Marks a new line, so the stock notice after the save does not add an old quantity
            // back to the stock.
            modifica_item = false;
            // The header is saved before the line is started, so a new order already exists when
            // its first line is written. It is then edited again because saving the line changes
            // its total.
            Grava();
            MainTable->edit();
        }
        // Leftovers of an earlier action are dropped so that they are not written along with the
        // new line.
        Q_Item_Pedido.cancelUpdates();
        editor.NovoRegistro(Q_Item_Pedido);
    });
    // The first line may just have been added, so the agent and client fields are locked now.
    habilitaAgenteClientePorItens();
}

void TF_DigitacaoPedidoDetalhe::B_AlteraClick() {
    if (acaoItemEmCurso_) return;
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) {
        // With no line to work on, this flag is all that changes and no line editor is created.
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    executaAcaoItem([this](order_lines::TF_DigitacaoPedidoDetalheProduto& editor) {
        if (!B_Altera->isEnabled()) return;
        if (MainTable->editing()) {
            // Marks a change to an existing line; `Q_Item_PedidoAfterPost` then counts the line's
            // old quantity as available stock.
            modifica_item = true;
            // If the order may not be changed, the header's edits are given up instead of saved,
            // and the line is still opened in the editor.
            if (alterarPedido())
                Grava();
            else
                MainTable->cancel();
            MainTable->edit();
        }
        editor.AlteraRegistro(Q_Item_Pedido);
    });
    habilitaAgenteClientePorItens();
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVDblClick() {
    B_AlteraClick();
}

void TF_DigitacaoPedidoDetalhe::B_ExcluiClick() {
    if (acaoItemEmCurso_) return;
    // The agent and client fields follow the lines as the previous action left them: deleting the
    // last line frees them at the next action.
    habilitaAgenteClientePorItens();
    if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) {
        realiza_consulta = 1;
        return;
    }
    realiza_consulta = 0;
    executaAcaoItem([this](order_lines::TF_DigitacaoPedidoDetalheProduto& editor) {
        if (!B_Exclui->isEnabled()) return;
        if (MainTable->editing()) {
            Grava();
            // The header must be in edit because `Q_Item_PedidoBeforeDelete` takes the line's
            // value off its total.
            MainTable->edit();
        }
        // The line editor deletes the line as it saves one: the session's delete right, the
        // delete question, then the row removed in a unit of work of its own (the line's write
        // is applied by its after-delete rule, once).
        editor.ExcluiRegistro(Q_Item_Pedido, true, ui::mrNo);
    });
}

void TF_DigitacaoPedidoDetalhe::Q_Item_PedidoAfterScroll() {
    // Scrolling can happen while the form is still being set up or the header is closed, and the
    // order's state cannot be read then.
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return;
    const db::Query& q = Q_Item_Pedido;
    const bool temItens = q.active() && !q.isEmpty();
    const EstadoPedido p = estadoPedido();
    // Everything the rule needs is gathered into one plain structure, so the decision in
    // `habilitacaoItens` does not touch the form. A new condition needs a field here and its use
    // there.
    EntradaHabilitacaoItens e;
    e.calculoFaturamento = framework::texto(configuracao("CALCULO_FATURAMENTO")).toStdString();
    e.formaFaturamento = framework::texto(configuracao("FORMA_FATURAMENTO")).toStdString();
    e.origem = p.origem;
    e.fechado = p.fechado;
    e.gerado = p.gerado;
    e.condicaoPedido = p.condicaoPedido;
    e.situacaoPed = p.situacaoPed;
    e.pedidoRefaturado = p.pedidoRefaturado;
    e.lacreVazio = !p.lacrado;
    e.modoEmbarque = numero(campo("MODO_EMBARQUE").value());
    // Without a line there is no row to read, so the count of lots is 0.
    e.lotesItem = temItens ? inteiro(q.fieldByName("EXPEDIDO").value()) : 0;
    e.mix = lista().vExibirQtdeNegociadaMixProduto;
    e.temItens = temItens;
    const HabilitacaoItens h = habilitacaoItens(e);
    // An empty answer leaves that control as it is, which differs from switching it off. The panel
    // and the grid are handled first and single buttons after them, so a button's own answer has
    // the last word over that of the area around it.
    if (h.painel) framework::HabilitaControles(Panel2, *h.painel);
    if (h.grade) framework::HabilitaControles(cxGridItens, *h.grade);
    if (h.adiciona) B_Adiciona->setEnabled(*h.adiciona);
    if (h.altera) B_Altera->setEnabled(*h.altera);
    if (h.exclui) B_Exclui->setEnabled(*h.exclui);
    if (h.cortes)
        for (QPushButton* b : {btnListaCortesProdutos, btnCortarProdutoPedido}) b->setEnabled(*h.cortes);
    if (h.calcular) B_Calcular->setEnabled(*h.calcular);
}

// Runs for each row painted, so it only reads: `valueAt` takes the row being drawn and the current
// line stays where it is.
void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVCustomDrawCell(int row, ui::RowStyle& s) {
    const db::Query& q = Q_Item_Pedido;
    const auto valor = [&](const char* nome) {
        const db::Field* f = q.findField(nome);
        return f ? q.valueAt(row, f->index()) : db::Value();
    };
    EntradaCorItem e;
    e.rotulo = framework::texto(valor("ROTULO")).toStdString();
    e.quantidade = numero(valor("QUANTIDADE"));
    e.quantidadeCorte = numero(valor("QUANTIDADE_CORTE"));
    // Worked out from the dataset's current row, because `DelegadoGradeItens` hides the view's own
    // selected state while painting.
    e.selecionada = row == q.currentRow();
    e.permiteLiberarPreco = vPERMITE_LIBERAR_PRECO_VENDA;
    e.itensEmEdicao = q.editing();
    // The two price texts are fetched only when the user may release prices and no line is being
    // edited; otherwise they stay empty and the colour rule receives no prices.
    if (e.permiteLiberarPreco && !e.itensEmEdicao) {
        const ui::DatasetModel* m = cxGridItens->model();
        // The prices are handed over as the grid displays them, with its formats applied, so the
        // rule works on the figures the user sees.
        e.textoValorUnitario =
            m->displayText(row, colunaGradeItens(cxGridItens, "cxGridItensDBTVVALOR_UNITARIO")).toStdString();
        e.textoPrecoMinimo =
            m->displayText(row, colunaGradeItens(cxGridItens, "cxGridItensDBTVPRECO_MINIMO")).toStdString();
    }
    const CorItem c = corItem(e);
    s.foreground = QColor::fromRgb(QRgb(c.fonte));
    // Only set when the rule gives a background; other rows keep the grid's own.
    if (c.fundo) s.background = QColor::fromRgb(QRgb(*c.fundo));
    // After the paint: showing the panel lays the page out again.
    if (c.abaixoDoMinimo && pnlMensagemGrid->isHidden())
        QMetaObject::invokeMethod(
            pnlMensagemGrid, [p = pnlMensagemGrid] { p->show(); }, Qt::QueuedConnection);
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseMove(QMouseEvent* event) {
    QAbstractItemView* v = cxGridItens->view();
    // The event comes from the filter on the viewport, so its position is already in the
    // coordinates that `indexAt` expects.
    const QModelIndex i = v->indexAt(event->position().toPoint());
    const bool naColuna =
        i.isValid() && i.column() == colunaGradeItens(cxGridItens, "cxGridItensDBTVUNIDADES_VENDIDAS");
    // `dicaItens` remembers where the mouse was and says whether the hint has to appear, disappear
    // or stay as it is. Over empty space the index is invalid and `naColuna` is false.
    switch (dicaItens.move(naColuna, i.row())) {
        case DicaItens::Acao::Mostra:
            // The hint is placed in screen coordinates, unlike the cell lookup above, which needs
            // those of the viewport.
            QToolTip::showText(event->globalPosition().toPoint(), QString::fromUtf8(kDicaUnidadesVendidas),
                               v->viewport());
            break;
        case DicaItens::Acao::Esconde:
            QToolTip::hideText();
            break;
        case DicaItens::Acao::Nada:
            break;
    }
}

void TF_DigitacaoPedidoDetalhe::cxGridItensDBTVMouseLeave() {
    // The remembered position is cleared together with the visible hint, so that `dicaItens` does
    // not go on believing that a hint is shown after the mouse has left.
    dicaItens.sai();
    QToolTip::hideText();
}

}  // namespace ordax::orders
