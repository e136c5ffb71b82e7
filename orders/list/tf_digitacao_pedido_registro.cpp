// The order header as the list and the order editor read and save it: the list's datasets, its
// post events (delegated to the header's rules, orders/core/regras_pedido.h, with the list as
// their context), the remarks applied at each post, and the lines of the listed orders.
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "orders/core/pedido_sql.h"
#include "orders/core/regras_pedido.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;

// The list as the header's rules read it.
class ContextoDaLista : public ContextoPedido {
  public:
    // Holds only a reference, so the list must outlive the context. The event handlers build one
    // on the stack for a single call, and contextoRegras() builds one on the heap for callers that
    // need a pointer.
    explicit ContextoDaLista(TF_DigitacaoPedido& lista) : lista_(lista) {}
    db::Value empresaEscolhida() const override { return lista_.empresaEscolhida(); }
    // With no company row loaded this answers a null value instead of reading a field of an empty
    // dataset, so a rule must take null as "no default known".
    db::Value modalidadeFreteEmpresa() const override {
        const db::Query& empresa = lista_.Q_Empresa;
        return empresa.isEmpty() ? db::Value() : empresa.fieldByName("CODIGO_MODALIDADE_FRETE").value();
    }
    std::string origem() const override { return lista_.origem.toStdString(); }
    double clienteRefaturamento() const override { return lista_.CODIGO_CLIENTE_REFATURAMENTO; }
    // The region's text has to be a whole number. toLongLong returns 0 both for "0" and for text
    // it cannot read, so the flag is what tells them apart: "12" gives 12, while "12a" raises the
    // AppError with the text quoted.
    int64_t regiaoVenda() const override {
        bool inteiro = false;
        const QString regiao = lista_.RegVenda();
        const qlonglong codigo = regiao.toLongLong(&inteiro);
        if (!inteiro) throw framework::AppError("'" + regiao.toStdString() + "' is not a valid integer value");
        return codigo;
    }
    std::string equipeVenda() const override { return lista_.EqpVenda().trimmed().toStdString(); }
    std::string descricaoRegiao() const override { return lista_.lbRegiaoVenda->text().toStdString(); }
    std::string descricaoEquipe() const override { return lista_.lblEqpVenda->text().toStdString(); }
    std::string filtroDigitacao() const override { return lista_.vFiltro_digitacao_pedido.toStdString(); }
    std::optional<db::Date> inicioPeriodo() const override {
        // The lowest date stands for no period.
        if (lista_.Data->date() == lista_.Data->minimumDate()) return std::nullopt;
        const QDate inicio = lista_.Data->date();
        return db::Date::fromYmd(inicio.year(), inicio.month(), inicio.day());
    }
    bool soMarcaSelecao() const override { return lista_.vSelecao; }
    bool validaGravacao() const override { return lista_.validarGravacaoPedido; }
    double proximoSequencial(const std::string& sequencia) override { return framework::ProximoSequencial(sequencia); }
    db::DateTime dataHoraServidor() override { return framework::DataHoraServidor(); }
    std::string usuarioBanco() override { return framework::UsuarioBanco().toStdString(); }

    // Answers null while the parameters are closed or hold no row. Nothing is opened here, so a
    // rule cannot tell an unloaded parameter from one stored as null. permissaoUsuario works the
    // same way on the permissions.
    db::Value parametroLista(const char* coluna) const override {
        const db::Query& p = lista_.Q_Parametros;
        return p.active() && !p.isEmpty() ? p.fieldByName(coluna).value() : db::Value();
    }
    // Only Erro and Aviso have an icon of their own; every other kind is shown as information.
    void mensagem(const std::string& texto, TipoMensagem tipo) override {
        const ui::DlgType t = tipo == TipoMensagem::Erro      ? ui::DlgType::Error
                              : tipo == TipoMensagem::Aviso   ? ui::DlgType::Warning
                                                              : ui::DlgType::Information;
        ui::messageDlg(QString::fromStdString(texto), t, ui::mbOK);
    }

    // The methods that look at the order editor go through editorAberto(), which is null when no
    // editor belongs to this list. The rules also run for posts made from the list alone, so each
    // method needs an answer for that case; here it is false.
    bool dataEntregaMarcada() const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->CheckBox1->isChecked();
    }
    // Tries the controls in order and stops at the first one that is enabled and not hidden within
    // the editor. The page control comes last as the fallback; if it cannot take the focus either,
    // the focus stays where it was.
    void focaAgente() override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        if (!e) return;
        // The first of these that can take the focus.
        for (QWidget* w : {static_cast<QWidget*>(e->DBEdit1), static_cast<QWidget*>(e->dbEquipeVenda),
                           e->Panel_AgenteCliente, static_cast<QWidget*>(e->PageControl1)})
            if (w->isEnabled() && w->isVisibleTo(e)) {
                // isVisibleTo(e) asks whether the control would show if the editor did, so the
                // test also works before the editor is on screen. A control on a tab page that is
                // not the current one fails it.
                w->setFocus();
                return;
            }
    }
    void travaTabelaPreco() override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        if (!e) return;
        e->DBEdit5->setEnabled(false);
        ui::setEditColour(e->DBEdit5, false);
        e->B_TabelaPreco->setEnabled(false);
    }
    bool ativaConsultaSEFAZ(double categoria) override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->ativaConsultaSEFAZ(categoria);
    }
    void mostraAvisoRemessa(bool visivel) override {
        if (TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto())
            e->tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(visivel);
    }
    int consultaCNPJ(double empresa, const std::string& cnpj, const std::string& uf, std::string& resposta) override {
        return lista_.consultaCNPJ(empresa, cnpj, uf, resposta);
    }
    void registraOcorrenciaCliente(const std::string& cnpj, const std::string& resposta, double cliente) override {
        lista_.RegistraOcorrenciaClienteLista(QString::fromStdString(cnpj),
                                              QString::fromStdString(resposta).split('\n'), cliente);
    }
    void registraBloqueioCliente(double cliente) override { lista_.RegistraBloqueioCliente(cliente); }

    db::Value permissaoUsuario(const char* coluna) const override {
        const db::Query& p = lista_.Q_VerificaPermissao;
        return p.active() && !p.isEmpty() ? p.fieldByName(coluna).value() : db::Value();
    }
    db::Value configuracao(const char* coluna) const override { return lista_.configuracao(coluna); }
    std::string tituloLista() const override { return lista_.windowTitle().toStdString(); }
    void lembraAgente(double agente) override { lista_.codigo_agente = agente; }
    void caixaAviso(const std::string& texto, const std::string& titulo) override {
        ui::interaction().messageBox(QString::fromStdString(texto), QString::fromStdString(titulo),
                                     ui::BoxIcon::Warning, ui::mbOK);
    }
    bool pergunta(const std::string& texto) override {
        return ui::messageDlg(QString::fromStdString(texto), ui::DlgType::Confirmation, ui::mbYesNo) ==
               ui::mrYes;
    }
    bool categoriaAtiva(double categoria) override { return framework::CategoriaPedidoAtiva(categoria); }
    bool entidadeAtiva(double entidade) override { return framework::EntidadeAtiva(entidade) == 1; }

    // The two panels are tested with isHidden(), which is true only when the panel itself was
    // hidden. A panel on a tab page that is not in front therefore still counts as visible;
    // isVisible() would make the answer depend on the page the user has open.
    bool painelVisivel(PainelGravacao painel) const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        if (!e) return false;
        switch (painel) {
            case PainelGravacao::NumeroReservado:
                return !e->pnlNumeroReservado->isHidden();
            case PainelGravacao::NotaDevolucao:
                return !e->pnlNotaDevolucao->isHidden();
            case PainelGravacao::Exportacao:
                // The export page is judged by its tab, because a page that is not the current one
                // is hidden even when its tab is available to the user.
                return e->PageControl1->isTabVisible(e->PageControl1->indexOf(e->Tab_Exp));
        }
        // Reached only by a value outside the three cases above.
        return false;
    }
    bool tabelaPrecoHabilitada() const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->B_TabelaPreco->isEnabled();
    }
    bool especiePagamentoCliente() const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->especie_pagamento_cliente != 0;
    }
    bool modificaItem() const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->modifica_item;
    }
    bool editorTemItens() const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->Q_Item_Pedido.active() && !e->Q_Item_Pedido.isEmpty();
    }
    // The three ceilings are copied from the editor at the moment of the call. Without an editor
    // the rules get a default-built TetosDesconto.
    TetosDesconto tetosDesconto() const override {
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e ? TetosDesconto{e->promocional_ate, e->especial_ate, e->financeiro_ate} : TetosDesconto{};
    }
    db::Value localEntregaEscolhido() const override {
        // Without the editor the row keeps its place.
        const TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e ? e->chaveLocalEntrega() : lista_.MainTable.fieldByName("SEQUENCIAL_LOCAL_ENTREGA").value();
    }
    // Without an editor there is nothing to measure, so the limit counts as not exceeded.
    // ultrapassouLimitePedido answers in the same way.
    bool ultrapassouLimiteCredito() override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->UltrapassouLimiteCredito(0, false);
    }
    bool ultrapassouLimitePedido() override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        return e && e->UltrapassouLimitePedido(0);
    }
    // Takes the user to the field a rule refused. Some cases change the editor first, because a
    // control that is disabled or on a hidden page cannot take the focus.
    void focaCampo(CampoGravacao campo) override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        if (!e) return;
        // Tells whether the focus was really given. Only the representative's case uses the
        // answer, to fall back to the page control.
        const auto foca = [e](QWidget* w) {
            if (!w->isEnabled() || !w->isVisibleTo(e)) return false;
            w->setFocus();
            return true;
        };
        switch (campo) {
            case CampoGravacao::Categoria:
                foca(e->DBEdit3);
                break;
            case CampoGravacao::Equipe:
                foca(e->dbEquipeVenda);
                break;
            case CampoGravacao::Representante:
                if (!foca(e->DBEdit1)) foca(e->PageControl1);
                break;
            case CampoGravacao::EspecieCobranca:
                // Enabling has to come before foca, which refuses a disabled control; the colour
                // is set along with it so that the field looks editable.
                e->DBEdit11->setEnabled(true);
                ui::setEditColour(e->DBEdit11, true);
                foca(e->DBEdit11);
                break;
            case CampoGravacao::NotaDevolucao:
                foca(e->DBNotaDevolucao);
                break;
            case CampoGravacao::Porto:
                // The page is brought to the front first: on a page that is not current the field
                // would fail isVisibleTo and the focus would not move. The page is chosen by
                // position, so reordering the editor's tabs means changing this index.
                e->PageControl1->setCurrentIndex(5);
                foca(e->DBEdit14);
                break;
            case CampoGravacao::DataEntrega:
                e->CheckBox1->setChecked(true);
                foca(e->AdrockDBDateTimeEdit1);
                break;
        }
    }
    void categoriaInvalida() override {
        if (TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto()) e->Categoria_OK = false;
    }
    // "F", "H" and "B" have a text of their own and any other code gets the last one. The button
    // follows "N" alone: "B" shows the blocked text with the button off, while "N" shows the last
    // text with the button on.
    void mostraSituacaoSefaz(const std::string& situacao) override {
        TF_DigitacaoPedidoDetalhe* e = lista_.editorAberto();
        if (!e) return;
        e->txtSituacaoConsultaSefaz->setText(situacao == "F"   ? QStringLiteral("HABILITADO PELO USUÁRIO")
                                             : situacao == "H" ? QStringLiteral("HABILITADO")
                                             : situacao == "B"
                                                 ? QStringLiteral("NÃO HABILITADO - VENDA BLOQUEADA!")
                                                 : QStringLiteral("Não foi possível consultar..."));
        e->btnHabilitaPedido->setEnabled(situacao == "N");
    }

  private:
    // Not owned. Each answer is read from the list when it is asked for, so a rule sees changes
    // made to the controls during the same call.
    TF_DigitacaoPedido& lista_;
};

}  // namespace

// The caller owns the context, but it still points at this list and must not be kept longer than
// the list lives.
std::unique_ptr<ContextoPedido> TF_DigitacaoPedido::contextoRegras() {
    return std::make_unique<ContextoDaLista>(*this);
}

// Prepares each dataset and ties its events to the list's methods. The handlers capture this, so
// the datasets must not fire once the list is gone. It has to run before any of these datasets is
// opened, or the first open would miss its handlers.
void TF_DigitacaoPedido::montaConsultas() {
    preparaPedidos(MainTable, UPD_MainTable);
    MainTable.afterInsert = [this](db::Dataset&) { MainTableAfterInsert(); };
    MainTable.onNewRecord = [this](db::Dataset&) { MainTableNewRecord(); };
    MainTable.beforeEdit = [this](db::Dataset&) { MainTableBeforeEdit(); };
    MainTable.beforePost = [this](db::Dataset&) { MainTableBeforePost(); };
    // The buttons are refreshed before the rules run, so they already match the saved row if
    // MainTableAfterPost throws.
    MainTable.afterPost = [this](db::Dataset&) {
        Ativa_Desativa_Botoes();
        MainTableAfterPost();
    };
    MainTable.afterCancel = [this](db::Dataset&) { MainTableAfterCancel(); };
    MainTable.beforeDelete = [this](db::Dataset&) { MainTableBeforeDelete(); };
    MainTable.afterOpen = [this](db::Dataset&) {
        Ativa_Desativa_Botoes();
        MainTableAfterOpen();
    };
    MainTable.afterScroll = [this](db::Dataset&) { MainTableAfterScroll(); };

    preparaObservacoes(Q_Observacoes, UPD_Observacoes);
    Q_Observacoes.afterPost = [this](db::Dataset&) { Q_ObservacoesAfterPost(); };

    preparaEmpresas(Q_Empresa);
    Q_Empresa.afterOpen = [this](db::Dataset&) { Q_EmpresaAfterOpen(); };
    Q_Empresa.afterScroll = [this](db::Dataset&) { Q_EmpresaAfterScroll(); };
    preparaParametros(Q_Parametros);
    preparaVerificaPermissao(Q_VerificaPermissao);
    preparaFuncionario(Q_Funcionario);
    preparaItensPedido(Q_ItemPedido);
    Q_ItemPedido.beforeOpen = [this](db::Dataset&) { Q_ItemPedidoBeforeOpen(); };
    preparaAcordoComercial(Q_AcordoComercial);
    preparaEspecieCobranca(Q_EspecieCobranca);
}

// State left by the previous order is cleared before preencheNovo fills the new row, so the rules
// and the log start clean for each order.
void TF_DigitacaoPedido::MainTableAfterInsert() {
    IndiceDolar = 0;
    Log.clear();
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    ContextoDaLista tela(*this);
    RegrasPedido(MainTable, tela, base()).preencheNovo();

    // Written to the database at once, while the header is still an unposted row. It takes the
    // order's number from that row, so it has to stay after preencheNovo.
    if (v_controla_numeracao_pedido == 1)
        db::run(base(), kInsereOcorrenciaPedido,
                {{"id", framework::ProximoSequencial("ORDAX_VEN.SQ_OCORRENCIA_PEDIDO")},
                 {"pedido", MainTable.fieldByName("SEQUENCIAL_PEDIDO").value()},
                 {"empresa", empresaEscolhida()}});

    // The alerts come last, when the row is already filled. Each one returns without a message
    // unless its company parameter is 1, and the first opens Q_Parametros if it is still closed.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

void TF_DigitacaoPedido::MainTableNewRecord() {
    if (DBEdit1) DBEdit1->setEnabled(true);
}

// The flag reaches the rules as soMarcaSelecao(). It is cleared when an edit begins, so code that
// wants a post treated as a mere selection has to set it between the edit and the post.
void TF_DigitacaoPedido::MainTableBeforeEdit() {
    vSelecao = false;
}

// Nothing that validaGravacao returns is looked at, so a refusal can reach the dataset only as an
// exception.
void TF_DigitacaoPedido::MainTableBeforePost() {
    ContextoDaLista tela(*this);
    RegrasPedido(MainTable, tela, base()).validaGravacao();
}

void TF_DigitacaoPedido::MainTableAfterPost() {
    ContextoDaLista tela(*this);
    RegrasPedido(MainTable, tela, base()).aposGravacao();
    // Cleared only after aposGravacao, which may still ask for it through the context. If the
    // rules throw, the flag stays set until the next edit clears it.
    vSelecao = false;
}

// A remark still being edited belongs to the header edit just abandoned, so it is dropped too. A
// closed dataset, or one that is not in edit, is left alone.
void TF_DigitacaoPedido::MainTableAfterCancel() {
    if (Q_Observacoes.active() && Q_Observacoes.editing()) Q_Observacoes.cancel();
}

// Runs before the delete because the order's number can still be read from the row, and because
// the invoice reservations hang on that number.
void TF_DigitacaoPedido::MainTableBeforeDelete() {
    db::run(base(), kExcluiReservasNota, {{"pedido", MainTable.fieldByName("SEQUENCIAL_PEDIDO").value()}});
}

// Display formats are set on the fields, which are looked up by name in the open dataset, so this
// belongs to the open event. The promotional discount keeps six decimals; the other amounts show
// two.
void TF_DigitacaoPedido::MainTableAfterOpen() {
    MainTable.fieldByName("DESCONTO_PROMOCIONAL").setDisplayFormat(",0.000000");
    for (const char* campo : {"DESCONTO_CONCEDIDO", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "TOTAL_DESCONTOS", "VALOR_FRETE"})
        MainTable.fieldByName(campo).setDisplayFormat(",0.00");
    CarregaItensPedidosListados();
}

// Collects the order numbers, stores them as an IN clause and reopens the lines with a filter that
// uses it. With no order listed the lines are closed, so lines of an earlier search do not stay on
// screen.
void TF_DigitacaoPedido::CarregaItensPedidosListados() {
    if (MainTable.isEmpty()) {
        Q_ItemPedido.close();
        return;
    }
    // Every listed order from the current one on, in one statement.
    std::vector<int64_t> pedidos;
    // Keeps the grid from repainting while the list is read and moved. Every disableControls needs
    // its enableControls, which is why the catch block restores the controls before passing the
    // error on.
    MainTable.disableControls();
    try {
        const int coluna = MainTable.fieldByName("SEQUENCIAL_PEDIDO").index();
        // Reads by row number, which leaves the current row where it is during the loop. With five
        // rows and row 2 current, rows 2, 3 and 4 are collected.
        for (int row = MainTable.currentRow(); row < MainTable.rowCount(); ++row) {
            const db::Value v = MainTable.valueAt(row, coluna);
            // A row without a number yet, such as one just being inserted, has no lines to fetch
            // and is skipped.
            if (!v.isNull()) pedidos.push_back(v.asInt());
        }
        framework::SubstituiClausulaIn(2, pedidos);
        MainTable.first();
    } catch (...) {
        MainTable.enableControls();
        throw;
    }
    MainTable.enableControls();
    Q_ItemPedido.close();
    // The text is taken afresh from SqlItemPedido each time, so the marker is there to be replaced
    // again and filters do not pile up. Opening then fires Q_ItemPedidoBeforeOpen, which supplies
    // the parameters.
    Q_ItemPedido.sql() = SqlItemPedido;
    framework::SubstituiNoSQL(Q_ItemPedido, "/*FILTRO*/", kFiltroItensListados);
    Q_ItemPedido.open();
}

// Calls the scroll handler directly, so the flag is also set right when the query returns no
// company.
void TF_DigitacaoPedido::Q_EmpresaAfterOpen() {
    Q_EmpresaAfterScroll();
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll() {
    // Only the value 1 turns the simplified process on; with no company row the flag goes back to
    // false instead of keeping the last company's setting.
    ProcessoSimplificadoExpedicaoManual =
        !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asDouble() == 1;
}

// Gives the query its parameters just before it runs. The company and the index come from the
// header's current row, which after CarregaItensPedidosListados is the first one; with no order
// both are null. The order's number only gets its type here, not a value.
void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen() {
    const bool temPedido = MainTable.active() && !MainTable.isEmpty();
    Q_ItemPedido.paramByName("SEQUENCIAL_PEDIDO").setDataType(db::FieldType::Numeric);
    Q_ItemPedido.paramByName("CODIGO_EMPRESA")
        .setValue(temPedido ? MainTable.fieldByName("CODIGO_EMPRESA").value() : db::Value());
    Q_ItemPedido.paramByName("CODIGO_INDICE")
        .setValue(temPedido ? MainTable.fieldByName("CODIGO_INDICE").value() : db::Value());
}

// The header's dataset goes along by address, so the remarks are saved together with the order
// they belong to.
void TF_DigitacaoPedido::Q_ObservacoesAfterPost() {
    gravaObservacoes(base(), Q_Observacoes, &MainTable);
}

// Works on the dataset the caller passes, which need not be MainTable, while the context still
// answers from this list.
void TF_DigitacaoPedido::MarcaOrigemRefaturamento(db::Dataset& dataset) {
    ContextoDaLista tela(*this);
    RegrasPedido(dataset, tela, base()).marcaOrigemRefaturamento();
}

}  // namespace ordax::orders
