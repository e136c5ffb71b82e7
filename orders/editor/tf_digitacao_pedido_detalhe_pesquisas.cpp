// The order editor's header lookups: agent, sales team, section, category, price table, payment
// condition, charge species, return note, export port and remittance client (each handler
// delegates to RegrasPesquisasPedido over the editor), the discounts the order gets from its agent,
// client and discount conditions, and the complete header that opens the line editor.
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

#include "framework/base_dados.h"
#include "framework/valores.h"
#include "orders/core/descontos_pedido.h"
#include "orders/core/pesquisas_pedido_sql.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/ui/guard.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"

namespace ordax::orders {

namespace {

// What the lookups read of the editor and its list beyond the header context.
class PesquisasDoEditor : public ContextoPesquisasPedido {
  public:
    explicit PesquisasDoEditor(TF_DigitacaoPedidoDetalhe& e) : e_(e) {}
    // A closed or empty permission query gives 0, so the rules see "no permission row" and a
    // stored zero as the same answer.
    int visualizarPedidos() const override {
        const db::Query& p = e_.lista().Q_VerificaPermissao;
        return p.active() && !p.isEmpty() ? framework::inteiro(p.fieldByName("VISUALIZAR_PEDIDOS").value()) : 0;
    }
    bool representanteDigitando() const override { return e_.vRepresentanteDigitando; }
    QString equipeVendaDoUsuario(double agente) override { return e_.EquipeVendaDoUsuario(agente); }
    // Calls back into the editor's own exit handler, which goes through comPesquisas again. A
    // second rules object then runs to its end while the first is still inside its method, so
    // values the outer rule read before this call may be stale after it.
    void saidaEquipeVenda() override { e_.dbEquipeVendaExit(); }
    void saidaCliente() override { e_.DBEdit4Exit(); }
    void aplicaConfiguracaoCategoria() override { e_.AplicaConfiguracaoCategoria(); }
    // The query is closed first because a changed parameter takes effect on the next open. Opening
    // it fires Q_CategoriaAfterOpen, so the editor's two category flags follow the new category
    // without a further call.
    void reabreCategoria() override {
        e_.Q_Categoria.close();
        e_.Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(e_.campo("SEQUENCIAL_CATEGORIA_PEDIDO").value());
        e_.Q_Categoria.open();
    }
    void ajustaPaineisCategoria() override {
        e_.UsaNumeracaoNFReservada();
        e_.AjustaAlturaPaineis();
    }
    bool ativaConsultaSEFAZ(double categoria) override { return e_.ativaConsultaSEFAZ(categoria); }
    void grupoConsultaSefaz(bool visivel) override { e_.gbConsultaSefaz->setVisible(visivel); }
    void ajustaPainelSituacao() override { e_.AjustaPainelSituacao(); }
    void painelNotaDevolucao(bool visivel) override { e_.pnlNotaDevolucao->setVisible(visivel); }
    void consultaRemessaSefaz() override { e_.lista().ConsultaClienteNotaRemessaSituacaoSEFAZ(); }
    void painelAvisoRemessa(bool visivel) override { e_.tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(visivel); }
    double paisEmpresa() override { return e_.v_codigo_pais_empresa; }
    void indiceDolar(double indice) override { IndiceDolar = indice; }
    void focaCaixaDataEntrega() override {
        if (e_.CheckBox1->isEnabled() && e_.CheckBox1->isVisible()) e_.CheckBox1->setFocus();
    }

  private:
    // Borrowed, not owned: the adapter lives for one comPesquisas call, inside the editor's own
    // life.
    TF_DigitacaoPedidoDetalhe& e_;
};

// Runs `regra` on the lookup rules over the editor.
template <typename F>
auto comPesquisas(TF_DigitacaoPedidoDetalhe& e, F regra) {
    // The screen context, the adapter and the rules are built for this one call and destroyed on
    // return. The rules are declared last because they are given the other two, and so are
    // destroyed first. Nothing kept in a rules object survives to the next handler: what must last
    // belongs in the dataset or in the editor.
    const std::unique_ptr<ContextoCabecalhoPedido> tela = e.contextoCabecalho();
    PesquisasDoEditor editor(e);
    RegrasPesquisasPedido regras(*e.MainTable, *tela, editor, framework::base());
    // The plain auto return type hands the result back by value, so nothing returned refers into
    // the rules object that ends here.
    return regra(regras);
}

}  // namespace

// Copies the control pointers into a table and into the handlers, so the controls must have been
// created by montaTela before this runs.
void TF_DigitacaoPedidoDetalhe::ligaEventosPesquisas() {
    Q_Categoria.afterOpen = [this](db::Dataset&) { Q_CategoriaAfterOpen(); };
    // One row per code field: its search button, the handler that opens the search and the handler
    // that checks a typed code on leaving. A new lookup needs one row here and its two handlers.
    struct Campo {
        QWidget* campo;
        QToolButton* botao;
        void (TF_DigitacaoPedidoDetalhe::*pesquisa)();
        void (TF_DigitacaoPedidoDetalhe::*saida)();
    };
    const Campo campos[] = {
        {DBEdit1, b_representante, &TF_DigitacaoPedidoDetalhe::b_representanteClick, &TF_DigitacaoPedidoDetalhe::DBEdit1Exit},
        {dbEquipeVenda, b_EquipeVenda, &TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick,
         &TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit},
        {DBEdit9, b_secao, &TF_DigitacaoPedidoDetalhe::b_secaoClick, &TF_DigitacaoPedidoDetalhe::DBEdit9Exit},
        {DBEdit3, B_Categoria, &TF_DigitacaoPedidoDetalhe::B_CategoriaClick, &TF_DigitacaoPedidoDetalhe::DBEdit3Exit},
        {DBEdit5, B_TabelaPreco, &TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick, &TF_DigitacaoPedidoDetalhe::DBEdit5Exit},
        {DBEdit6, B_CondicaoPagamento, &TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick,
         &TF_DigitacaoPedidoDetalhe::DBEdit6Exit},
        {DBEdit11, B_EspeciePagamento, &TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick,
         &TF_DigitacaoPedidoDetalhe::DBEdit11Exit},
        {DBNotaDevolucao, b_nota_dev, &TF_DigitacaoPedidoDetalhe::b_nota_devClick,
         &TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit},
        {DBEdit14, b_porto, &TF_DigitacaoPedidoDetalhe::b_portoClick, &TF_DigitacaoPedidoDetalhe::DBEdit14Exit},
    };
    // The handlers are captured by value because the table is a local array and is gone by the
    // time a button is clicked or a field is left.
    for (const Campo& c : campos) {
        ui::connectGuarded(c.botao, &QToolButton::clicked, this, [this, f = c.pesquisa](bool) { (this->*f)(); });
        setExitRule(c.campo, [this, f = c.saida] { (this->*f)(); });
        // F3 searches when the search button may.
        setLookup(c.campo, [this, b = c.botao] {
            // Going through click() runs the handler connected to the button above, so key and
            // button cannot drift apart. The test is made at the moment of the key press, so later
            // enabling or locking of the button counts.
            if (b->isEnabled()) b->click();
        });
    }
    // The remittance client has just its exit rule here. Its search button, SpeedButton4, is not
    // in the table, so this method gives the field neither a button handler nor the search key.
    setExitRule(DBEdit15, [this] { DBEdit15Exit(); });
}

// The handlers from here on come in pairs: the Click half starts the search for a value, the Exit
// half deals with a code typed by hand. Both work on the editor's current row through a fresh
// rules object.
void TF_DigitacaoPedidoDetalhe::b_representanteClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaRepresentante(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit1Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaRepresentante(); });
}
void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaEquipeVenda(); });
}
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaEquipeVenda(); });
}
void TF_DigitacaoPedidoDetalhe::b_secaoClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaSecao(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaSecao(); });
}
void TF_DigitacaoPedidoDetalhe::B_CategoriaClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaCategoria(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit3Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaCategoria(); });
}

// Without a category row both flags fall back to off, so a flag of the former category never
// lingers. The auxiliary quantity also depends on the list's calculation method: a category
// holding 1 gives 1 under METODO_M and 0 under another method.
void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen() {
    const bool linha = Q_Categoria.active() && !Q_Categoria.isEmpty();
    vExigeInfQtdeAuxiliar = linha && lista().vCalculoFaturamento == "METODO_M"
                                ? framework::inteiro(Q_Categoria.fieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").value())
                                : 0;
    vValidarCotaEstoqueComercial = linha && framework::inteiro(Q_Categoria.fieldByName("UTILIZA_COTA_ESTOQUE").value()) == 1;
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaTabelaPreco(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaTabelaPreco(); });
}
// The type is captured by reference, which holds because the lambda runs before this method
// returns. The query description itself comes back by value.
ConsultaTabelaPreco TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString& pTipo) {
    return comPesquisas(*this, [&](RegrasPesquisasPedido& r) { return r.consultaTabelaPreco(pTipo.toStdString()); });
}
// A setting that cannot be read counts as "price table not used", so the editor goes on without
// it. A lost database session is the exception: it is thrown on, since carrying on would hide that
// the connection is gone.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco() {
    try {
        return framework::inteiro(configuracao("UTILIZA_TABELA_PRECO")) == 1;
    } catch (...) {
        if (db::sessionLost(std::current_exception())) throw;
        return false;
    }
}
void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaCondicaoPagamento(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaCondicaoPagamento(); });
}
int TF_DigitacaoPedidoDetalhe::QuantidadeItensPedido(double seqPedido) {
    return comPesquisas(*this, [&](RegrasPesquisasPedido& r) { return r.quantidadeItensPedido(db::Value(seqPedido)); });
}
void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.habilitaCondicaoPagamento(); });
}
void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaEspecieCobranca(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaEspecieCobranca(); });
}
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double codigoEmpresa, double codigoCliente,
                                                              double codigoCategoria, double sequencialCondicaoPagamento) {
    return comPesquisas(*this, [&](RegrasPesquisasPedido& r) {
        return r.especieCobrancaPadrao(codigoEmpresa, codigoCliente, codigoCategoria, sequencialCondicaoPagamento);
    });
}
void TF_DigitacaoPedidoDetalhe::b_nota_devClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaNotaDevolucao(); });
}
void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaNotaDevolucao(); });
}
void TF_DigitacaoPedidoDetalhe::b_portoClick() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.pesquisaPorto(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit14Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaPorto(); });
}
void TF_DigitacaoPedidoDetalhe::DBEdit15Exit() {
    comPesquisas(*this, [](RegrasPesquisasPedido& r) { r.saidaClienteRemessa(); });
}

// Only reads the nine flags, it validates nothing itself. A single false one makes the header
// incomplete, so code that changes a header field must keep its flag up to date.
bool TF_DigitacaoPedidoDetalhe::CabecalhoCompleto() const {
    return Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK &&
           EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK;
}

// Reads one row for the order's agent, client, company, charge species, condition and category,
// lets descontosPedido decide from it, and then applies the decision to the controls and the
// order's fields. The keys come from the current row, so the method has to run again after one of
// them changes.
void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    using framework::numero;
    const db::Row r = db::one(framework::base(), kDescontosDoPedido,
                              {{"agente", campo("CODIGO_REPRESENTANTE").value()},
                               {"cliente", campo("CODIGO_CLIENTE").value()},
                               {"empresa", campo("CODIGO_EMPRESA").value()},
                               {"especie", campo("ID_ESPECIE_COBRANCA").value()},
                               {"condicao", campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                               {"categoria", campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    EntradaDescontos e;
    e.agentePromocional = framework::inteiro(r["AGENTE_PROMOCIONAL"]);
    e.agenteFinanceiro = framework::inteiro(r["AGENTE_CONCEDIDO"]);
    e.agenteEspecial = framework::inteiro(r["AGENTE_ESPECIAL"]);
    e.clienteEspecial = framework::inteiro(r["PERMITIR_DESCONTO_ESPECIAL"]);
    e.promocional = numero(r["PROMOCIONAL"]);
    e.promocionalAte = numero(r["PROMOCIONAL_ATE"]);
    e.especial = numero(r["ESPECIAL"]);
    e.especialAte = numero(r["ESPECIAL_ATE"]);
    e.financeiro = numero(r["FINANCEIRO"]);
    e.financeiroAte = numero(r["FINANCEIRO_ATE"]);
    e.taxaSuframa = numero(r["TAXA_SUFRAMA"]);
    // Suframa applies up to its validity day, that day included.
    const db::Value suframa = r["SUFRAMA"];
    const db::Value validade = r["DATA_VALIDADE_SUFRAMA"];
    const db::Field& emissao = campo("DATA_EMISSAO");
    // An empty registration text counts as none, and a missing validity or issue date rules the
    // discount out. Just the days are compared: an order issued at 15:00 on the validity day still
    // qualifies, though its timestamp is later than that day's midnight.
    e.suframa = !suframa.isNull() && !suframa.asString().empty() && !validade.isNull() && !emissao.isNull() &&
                emissao.asDateTime().date() <= validade.asDateTime().date();
    e.faturado = !campo("SITUACAO").isNull() && campo("SITUACAO").asString() == "F";

    const LayoutDescontos l = descontosPedido(e);
    // The three upper limits are stored before the early return below, so they are current even
    // when the discounts tab is hidden.
    promocional_ate = l.promocionalAte;
    especial_ate = l.especialAte;
    financeiro_ate = l.financeiroAte;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), l.aba);
    // With the tab hidden the controls keep their last state and no discount is written to the
    // order.
    if (!l.aba) return;
    struct Aplica {
        // Refers into the local layout result, which outlives the loop below.
        const CampoDesconto& c;
        QLabel* rotulo;
        ui::DBEdit* edit;
        QLabel* percentual;
        const char* coluna;
    };
    const Aplica campos[] = {
        {l.promocional, lblDescontoPromocional, DBEdit2, lblPercentualPromocional, "DESCONTO_PROMOCIONAL"},
        {l.financeiro, lblDescontoFinanceiro, DBEdit8, lblPercentualFinanceiro, "DESCONTO_DUPLICATA"},
        {l.especial, lblDescontoEspecial, DBEdit7, lblPercentualEspecial, "DESCONTO_ESPECIAL"}};
    const bool visualizador = lista().somenteVisualizacao() || somenteVisualizacao(lista().origem.toStdString());
    for (const Aplica& a : campos) {
        for (QWidget* w : std::initializer_list<QWidget*>{a.rotulo, a.edit, a.percentual}) w->setVisible(a.c.visivel);
        // No value here means the rules have no opinion, and the field keeps whatever enabling the
        // order's situation gave it.
        if (a.c.habilitado) {
            a.edit->setEnabled(*a.c.habilitado);
            ui::setEditColour(a.edit, *a.c.habilitado);
        }
        // A value the order holds already is not written again; a viewer, which saves nothing,
        // shows the values the order was saved with.
        db::Field& f = campo(a.coluna);
        // Writing would put the row into edit mode, hence the comparison first. A null field with
        // a decided value of 0 is written, since null and 0 differ here; a field holding 5 with a
        // decided 5 is left alone.
        if (a.c.valor && !visualizador && (f.isNull() || f.asDouble() != *a.c.valor)) {
            if (!MainTable->editing()) MainTable->edit();
            f.setDouble(*a.c.valor);
        }
    }
    lblSuframa->setVisible(l.notaSuframa);
}

}  // namespace ordax::orders
