// Day planning on the manifest list: the open orders per delivery sector, one released manifest per
// chosen sector, orders moved onto a planned manifest and off it, and their loading sequence.
// Every change is written at once, each in its own transaction.
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "framework/base_dados.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "manifests/atribuicao_romaneio.h"
#include "manifests/planejamento_sql.h"
#include "manifests/tf_romaneio.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/num_edit.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests {

namespace pl = planejamento;

namespace {

using framework::base;

using framework::deData;
using framework::paraData;

using framework::numero;

using framework::comoTexto;

// An order or sector the database refused: told, and the loop goes on with the next.
void mostraRecusaPlanejamento(const db::DbError& e) {
    ui::messageDlg(QString::fromUtf8(e.what()), ui::DlgType::Error, ui::mbOK);
}

}  // namespace

// Builds the page in four steps: filters, the three panes, the datasets, the signals. No query is
// opened here; PageControl1Change does that when the page is first entered, so the list form does
// not pay for planning that nobody uses.
void TF_Romaneio::montaPlanejamento() {
    TabPlanejamento = new QWidget;
    TabPlanejamento->setObjectName("TabPlanejamento");
    auto* pagina = new QVBoxLayout(TabPlanejamento);

    auto* filtros = new QHBoxLayout;
    labelDataBase_ = new QLabel(TabPlanejamento);
    filtros->addWidget(labelDataBase_);
    // Each call appends its field to the filter row, so the order of the calls is the order on
    // screen.
    auto data = [&](const char* nome) {
        auto* d = new QDateEdit(TabPlanejamento);
        d->setObjectName(nome);
        d->setDisplayFormat("dd/MM/yyyy");
        d->setCalendarPopup(true);
        filtros->addWidget(d);
        return d;
    };
    edtplanDataBase = data("edtplanDataBase");
    // Empty until the page is first entered, which gives it the server's date.
    edtplanDataBase->setSpecialValueText(" ");
    // Qt shows the special text instead of the date while the field is at its minimum, so
    // 1900-01-01 stands for "empty". PageControl1Change tests for this same value.
    edtplanDataBase->setMinimumDate(QDate(1900, 1, 1));
    edtplanDataBase->setDate(edtplanDataBase->minimumDate());
    ckbplanDataEntrega = new QCheckBox(TabPlanejamento);
    filtros->addWidget(ckbplanDataEntrega);
    edtplanDataEntregaInicial = data("edtplanDataEntregaInicial");
    labelAte_ = new QLabel(TabPlanejamento);
    filtros->addWidget(labelAte_);
    edtplanDataEntregaFinal = data("edtplanDataEntregaFinal");
    // Emptied while the delivery-date box is off.
    for (QDateEdit* d : {edtplanDataEntregaInicial, edtplanDataEntregaFinal}) {
        d->setSpecialValueText(" ");
        d->setMinimumDate(QDate(1900, 1, 1));
        d->setDate(d->minimumDate());
        d->setEnabled(false);
    }
    // Radio buttons exclude each other within one parent, so each pair gets its own group box; in
    // a common parent, choosing a customer name would clear the sector choice. The first button of
    // each pair starts checked.
    auto grupo = [&](QRadioButton*& a, QRadioButton*& b) {
        auto* g = new QGroupBox(TabPlanejamento);
        auto* l = new QHBoxLayout(g);
        a = new QRadioButton(g);
        b = new QRadioButton(g);
        a->setChecked(true);
        l->addWidget(a);
        l->addWidget(b);
        filtros->addWidget(g);
        return g;
    };
    grupoSetor_ = grupo(rbSetorComPedidos, rbSetorTodos);
    grupoNome_ = grupo(rbNomeFantasia, rbRazaoSocial);
    cbJanela = new QCheckBox(TabPlanejamento);
    filtros->addWidget(cbJanela);
    edtJanela = new ui::TNumEdit(TabPlanejamento);
    edtJanela->setObjectName("edtJanela");
    // Window numbers are whole; numeroJanela still drops any fraction when it reads the value.
    edtJanela->SetDecimals(0);
    edtJanela->setMaximumWidth(60);
    filtros->addWidget(edtJanela);
    btnJanela = new QToolButton(TabPlanejamento);
    btnJanela->setText("...");
    filtros->addWidget(btnJanela);
    lblJanela = new QLabel(TabPlanejamento);
    filtros->addWidget(lblJanela);
    filtros->addStretch();
    pagina->addLayout(filtros);

    auto botao = [&](QWidget* pai, const char* nome, const QString& texto) {
        auto* b = new QToolButton(pai);
        b->setObjectName(nome);
        b->setText(texto);
        b->setMinimumWidth(32);
        return b;
    };
    // Creates the three selection buttons and leaves them in s, through which they are later
    // connected, translated and enabled together.
    auto selecao = [&](QWidget* pai, QBoxLayout* l, BotoesSelecao& s) {
        s.todos = new QPushButton(pai);
        s.nenhum = new QPushButton(pai);
        s.inverte = new QPushButton(pai);
        l->addWidget(s.todos);
        l->addWidget(s.nenhum);
        l->addWidget(s.inverte);
        l->addStretch();
    };
    // The grid keeps the address of the data source, so ds has to be one that lives as long as the
    // page, such as the form's members used here.
    auto grade = [&](QWidget* pai, const char* nome, db::DataSource& ds) {
        auto* g = new ui::DataGrid(pai);
        g->setObjectName(nome);
        g->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setDataSource(&ds);
        return g;
    };
    // The tick column is left writable, unlike those added by somente, so the user can tick single
    // rows as well as use the selection buttons.
    auto marca = [](ui::DataGrid* g) {
        ui::GridColumn& c = g->addColumn("SELECIONADO");
        c.checkBox = true;
        c.width = 28;
        c.caption = QStringLiteral(" ");
    };
    // Returns the new column so that a width or visibility can be set in the same statement.
    // Without a format, the column's own default stays.
    auto somente = [](ui::DataGrid* g, const char* campo, const char* formato = nullptr) -> ui::GridColumn& {
        ui::GridColumn& c = g->addColumn(campo);
        c.readOnly = true;
        if (formato) c.displayFormat = formato;
        return c;
    };

    auto* divisor = new QSplitter(Qt::Horizontal, TabPlanejamento);

    // Left: the sectors and the orders of the current one.
    auto* esquerda = new QWidget(divisor);
    auto* le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    auto* barraSetor = new QHBoxLayout;
    selecao(esquerda, barraSetor, selSetor);
    btnAdicionarRomaneio = botao(esquerda, "btnAdicionarRomaneio", "+");
    barraSetor->addWidget(btnAdicionarRomaneio);
    le->addLayout(barraSetor);
    grdSetorEntrega = grade(esquerda, "grdSetorEntrega", DS_SetorEntrega);
    marca(grdSetorEntrega);
    somente(grdSetorEntrega, "CODIGO_SETOR_ENTREGA");
    somente(grdSetorEntrega, "DESCRICAO").width = 170;
    somente(grdSetorEntrega, "QTDE_PEDIDO", "##,##0");
    somente(grdSetorEntrega, "TOTAL_ENTREGAS", "##,##0");
    somente(grdSetorEntrega, "PESO_BRUTO", "##,##0.0");
    le->addWidget(grdSetorEntrega, 1);
    auto* barraDisponivel = new QHBoxLayout;
    selecao(esquerda, barraDisponivel, selDisponivel);
    le->addLayout(barraDisponivel);
    grdPedidoDisponivel = grade(esquerda, "grdPedidoDisponivel", DS_PedidoDisponivel);
    marca(grdPedidoDisponivel);
    somente(grdPedidoDisponivel, "NUMERO_PEDIDO");
    somente(grdPedidoDisponivel, "DATA_EMISSAO", "dd/mm/yyyy");
    somente(grdPedidoDisponivel, "DATA_ENTREGA", "dd/mm/yyyy");
    somente(grdPedidoDisponivel, "VALOR", "##,##0.00").width = 90;
    somente(grdPedidoDisponivel, "CODIGO_CLIENTE");
    somente(grdPedidoDisponivel, "NOME_FANTAZIA");
    // Hidden at first because the trade name button starts checked;
    // rgdFiltroIdentificarClientesClick swaps the two name columns.
    somente(grdPedidoDisponivel, "RAZAO_SOCIAL").visible = false;
    for (const char* c : {"LOCAL_ENTREGA", "FRETE", "CEP", "CIDADE", "BAIRRO", "TIPO_COMISSAO"})
        somente(grdPedidoDisponivel, c);
    somente(grdPedidoDisponivel, "PESO_BRUTO", "##,##0.0");
    somente(grdPedidoDisponivel, "DATA_EMBARQUE", "dd/mm/yyyy");
    for (const char* c : {"SETOR_ENTREGA", "HORARIO_RECEBIMENTO", "ESPECIE_COBRANCA"})
        somente(grdPedidoDisponivel, c);
    le->addWidget(grdPedidoDisponivel, 2);

    // Middle: onto the planned manifest and off it.
    auto* meio = new QWidget(divisor);
    auto* lm = new QVBoxLayout(meio);
    lm->addStretch();
    btnAdicionarPedidosRomaneio = botao(meio, "btnAdicionarPedidosRomaneio", ">");
    btnRemoverPedidosRomaneio = botao(meio, "btnRemoverPedidosRomaneio", "<");
    lm->addWidget(btnAdicionarPedidosRomaneio);
    lm->addWidget(btnRemoverPedidosRomaneio);
    lm->addStretch();

    // Right: the planned manifests, and the orders of the current one.
    cxPageControl1 = new QTabWidget(divisor);
    cxPageControl1->setObjectName("cxPageControl1");
    tabPlanRomaneios = new QWidget;
    auto* lr = new QVBoxLayout(tabPlanRomaneios);
    grdRomaneioPlanejado = grade(tabPlanRomaneios, "grdRomaneioPlanejado", DS_RomaneioPlanejado);
    somente(grdRomaneioPlanejado, "SEQUENCIAL_ROMANEIO");
    somente(grdRomaneioPlanejado, "DATA", "dd/mm/yyyy").width = 80;
    // The only column of this grid that accepts typing. What is typed is written by the update
    // statement set further down, which changes nothing but the description.
    grdRomaneioPlanejado->addColumn("OBSERVACOES").width = 200;
    somente(grdRomaneioPlanejado, "QUANTIDADE_TOTAL", "##,##0");
    somente(grdRomaneioPlanejado, "QUANTIDADE_ENTREGAS", "##,##0");
    somente(grdRomaneioPlanejado, "VALOR_TOTAL", "##,##0.00").width = 90;
    somente(grdRomaneioPlanejado, "PESO_BRUTO", "##,##0.0");
    somente(grdRomaneioPlanejado, "PESO_LIQUIDO", "##,##0.0");
    somente(grdRomaneioPlanejado, "CAPACIDADE_CARGA", "##,##0.0");
    somente(grdRomaneioPlanejado, "CAPACIDADE_DISPONIVEL", "##,##0.0");
    somente(grdRomaneioPlanejado, "VOLUME_M3", "##,##0");
    somente(grdRomaneioPlanejado, "CAPACIDADE_M3", "##,##0");
    somente(grdRomaneioPlanejado, "CAPACIDADE_DISPONIVEL_M3", "##,##0");
    lr->addWidget(grdRomaneioPlanejado);
    tabPlanPedidos = new QWidget;
    auto* lp = new QVBoxLayout(tabPlanPedidos);
    auto* barraPlanejado = new QHBoxLayout;
    btnRomaneioAnterior = botao(tabPlanPedidos, "btnRomaneioAnterior", QString());
    btnRomaneioAnterior->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    btnRomaneioProximo = botao(tabPlanPedidos, "btnRomaneioProximo", QString());
    btnRomaneioProximo->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    btnAdiantarOrdem = botao(tabPlanPedidos, "btnAdiantarOrdem", QString());
    btnAdiantarOrdem->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnRetardarOrdem = botao(tabPlanPedidos, "btnRetardarOrdem", QString());
    btnRetardarOrdem->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    barraPlanejado->addWidget(btnRomaneioAnterior);
    barraPlanejado->addWidget(btnRomaneioProximo);
    barraPlanejado->addSpacing(12);
    barraPlanejado->addWidget(btnAdiantarOrdem);
    barraPlanejado->addWidget(btnRetardarOrdem);
    barraPlanejado->addSpacing(12);
    selecao(tabPlanPedidos, barraPlanejado, selPlanejado);
    lp->addLayout(barraPlanejado);
    grdPedidoRomaneioPlanejado =
        grade(tabPlanPedidos, "grdPedidoRomaneioPlanejado", DS_PedidoRomaneioPlanejado);
    marca(grdPedidoRomaneioPlanejado);
    somente(grdPedidoRomaneioPlanejado, "ORDEM_CARREGAMENTO");
    somente(grdPedidoRomaneioPlanejado, "NUMERO_PEDIDO");
    somente(grdPedidoRomaneioPlanejado, "DATA_EMISSAO", "dd/mm/yyyy");
    somente(grdPedidoRomaneioPlanejado, "VALOR", "##,##0.00").width = 90;
    somente(grdPedidoRomaneioPlanejado, "CODIGO_CLIENTE");
    somente(grdPedidoRomaneioPlanejado, "RAZAO_SOCIAL").visible = false;
    somente(grdPedidoRomaneioPlanejado, "NOME_FANTAZIA");
    for (const char* c : {"CEP", "LOCAL_ENTREGA", "FRETE", "CIDADE", "BAIRRO"})
        somente(grdPedidoRomaneioPlanejado, c);
    somente(grdPedidoRomaneioPlanejado, "PESO_PEDIDO", "##,##0.0");
    somente(grdPedidoRomaneioPlanejado, "HORARIO_RECEBIMENTO");
    somente(grdPedidoRomaneioPlanejado, "ESPECIE_COBRANCA");
    lp->addWidget(grdPedidoRomaneioPlanejado);
    cxPageControl1->addTab(tabPlanRomaneios, QString());
    cxPageControl1->addTab(tabPlanPedidos, QString());
    // The orders tab stays hidden until AbreRomaneioPlanejado finds at least one planned manifest
    // to show orders for.
    cxPageControl1->setTabVisible(1, false);
    // The outer panes share extra width three to two. The middle pane, index 1, is given no share,
    // so its two buttons do not spread.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(2, 2);
    pagina->addWidget(divisor, 1);
    PageControl->addTab(TabPlanejamento, QString());

    // The datasets: the selection column lives only in memory (cached, never applied); the
    // description of a planned manifest is written at once, over the row as it was read.
    Q_SetorEntrega.name = "Q_SetorEntrega";
    Q_SetorEntrega.sql() = pl::kSetorEntrega.text();
    Q_SetorEntrega.setCachedUpdates(true);
    DS_SetorEntrega.setDataset(&Q_SetorEntrega);
    Q_PedidoDisponivel.name = "Q_PedidoDisponivel";
    Q_PedidoDisponivel.sql() = pl::kPedidoDisponivel.text();
    Q_PedidoDisponivel.setCachedUpdates(true);
    DS_PedidoDisponivel.setDataset(&Q_PedidoDisponivel);
    Q_RomaneioPlanejado.name = "Q_RomaneioPlanejado";
    Q_RomaneioPlanejado.sql() = pl::kRomaneioPlanejado.text();
    // The row is found by the key it had when it was read, and only the description is set, so the
    // totals shown in the same row are never written back.
    Upd_RomaneioPlanejado.modifySql =
        "/*PRG # 4232*/\n"
        "UPDATE ordax_ven.romaneio SET observacoes = :OBSERVACOES\n"
        " WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
    Upd_RomaneioPlanejado.insertSql = "";
    Upd_RomaneioPlanejado.deleteSql = "";
    Q_RomaneioPlanejado.setUpdateObject(&Upd_RomaneioPlanejado);
    DS_RomaneioPlanejado.setDataset(&Q_RomaneioPlanejado);
    Q_PedidoRomaneioPlanejado.name = "Q_PedidoRomaneioPlanejado";
    Q_PedidoRomaneioPlanejado.sql() = pl::kPedidoRomaneioPlanejado.text();
    Q_PedidoRomaneioPlanejado.setCachedUpdates(true);
    DS_PedidoRomaneioPlanejado.setDataset(&Q_PedidoRomaneioPlanejado);

    // The order list follows the current sector. Selecionando silences this while code moves the
    // cursor by itself; without it, marking 30 sectors would run the order query for each row
    // passed.
    Q_SetorEntrega.afterScroll = [this](db::Dataset&) {
        if (!Selecionando) AbrePedidoDisponivel();
    };
    // Orders of a planned manifest are read only while their tab is in front. When the tab is
    // opened later, cxPageControl1Change reads them.
    Q_RomaneioPlanejado.afterScroll = [this](db::Dataset&) {
        if (!Selecionando && cxPageControl1->currentWidget() == tabPlanPedidos) AbrePedidoRomaneioPlanejado();
    };

    ui::connectGuarded(PageControl, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    ui::connectGuarded(cxPageControl1, &QTabWidget::currentChanged, this, [this] { cxPageControl1Change(); });
    ui::connectGuarded(edtplanDataBase, &QDateEdit::editingFinished, this, [this] {
        AbreSetorEntrega();
        AbreRomaneioPlanejado();
    });
    ui::connectGuarded(ckbplanDataEntrega, &QCheckBox::clicked, this, [this] { ckbplanDataEntregaClick(); });
    ui::connectGuarded(edtplanDataEntregaFinal, &QDateEdit::editingFinished, this,
                       [this] { AbreSetorEntrega(); });
    // Connected to clicked and not to toggled: one choice toggles both buttons of the pair, which
    // would open the list twice.
    ui::connectGuarded(rbSetorComPedidos, &QRadioButton::clicked, this, [this] { AbreSetorEntrega(); });
    ui::connectGuarded(rbSetorTodos, &QRadioButton::clicked, this, [this] { AbreSetorEntrega(); });
    ui::connectGuarded(rbNomeFantasia, &QRadioButton::clicked, this,
                       [this] { rgdFiltroIdentificarClientesClick(); });
    ui::connectGuarded(rbRazaoSocial, &QRadioButton::clicked, this,
                       [this] { rgdFiltroIdentificarClientesClick(); });
    ui::connectGuarded(cbJanela, &QCheckBox::clicked, this, [this] { cbJanelaClick(); });
    ui::connectGuarded(btnJanela, &QToolButton::clicked, this, [this] { btnJanelaClick(); });
    ui::connectGuarded(edtJanela, &ui::TNumEdit::editingFinished, this, [this] { edtJanelaExit(); });
    // A click on the row that is already current causes no scroll, so the order list is opened
    // from here as well.
    ui::connectGuarded(grdSetorEntrega->view(), &QAbstractItemView::clicked, this,
                       [this] { AbrePedidoDisponivel(); });
    // Only the tab is changed here; the change signal then opens the orders of the manifest that
    // was double clicked.
    ui::connectGuarded(grdRomaneioPlanejado->view(), &QAbstractItemView::doubleClicked, this,
                       [this] { cxPageControl1->setCurrentWidget(tabPlanPedidos); });
    ui::connectGuarded(btnAdicionarRomaneio, &QToolButton::clicked, this,
                       [this] { btnAdicionarRomaneioClick(); });
    ui::connectGuarded(btnAdicionarPedidosRomaneio, &QToolButton::clicked, this,
                       [this] { btnAdicionarPedidosRomaneioClick(); });
    ui::connectGuarded(btnRemoverPedidosRomaneio, &QToolButton::clicked, this,
                       [this] { btnRemoverPedidosRomaneioClick(); });
    ui::connectGuarded(btnAdiantarOrdem, &QToolButton::clicked, this, [this] { btnAdiantarOrdemClick(); });
    ui::connectGuarded(btnRetardarOrdem, &QToolButton::clicked, this, [this] { btnRetardarOrdemClick(); });
    // Moves to a neighbouring manifest without leaving the orders tab and opens its orders.
    // Nothing happens while the manifest list has not been opened.
    auto vizinho = [this](int passo) {
        if (!Q_RomaneioPlanejado.active()) return;
        Q_RomaneioPlanejado.moveBy(passo);
        AbrePedidoRomaneioPlanejado();
    };
    ui::connectGuarded(btnRomaneioAnterior, &QToolButton::clicked, this, [vizinho] { vizinho(-1); });
    ui::connectGuarded(btnRomaneioProximo, &QToolButton::clicked, this, [vizinho] { vizinho(1); });
    // The handlers keep a reference to the query, which holds because all three queries are
    // members of this form. The values 1, 0 and -1 mean mark, unmark and invert in MarcaSelecao.
    auto liga = [this](BotoesSelecao& s, db::Query& q) {
        ui::connectGuarded(s.todos, &QPushButton::clicked, this, [this, &q] { MarcaSelecao(q, 1); });
        ui::connectGuarded(s.nenhum, &QPushButton::clicked, this, [this, &q] { MarcaSelecao(q, 0); });
        ui::connectGuarded(s.inverte, &QPushButton::clicked, this, [this, &q] { MarcaSelecao(q, -1); });
    };
    liga(selSetor, Q_SetorEntrega);
    liga(selDisponivel, Q_PedidoDisponivel);
    liga(selPlanejado, Q_PedidoRomaneioPlanejado);
    // The box starts unchecked, so this first call disables the window fields and sets the number
    // to 0, the same state that unchecking gives later.
    cbJanelaClick();
    // With no query open yet, this disables every action and selection button.
    atualizaBotoesPlanejamento();
}

// Texts can be set again at any time, so nothing here resets a filter or a choice.
void TF_Romaneio::retranslatePlanejamento() {
    // The tab is found by its widget and not by a fixed number, so pages added before it do not
    // matter.
    PageControl->setTabText(PageControl->indexOf(TabPlanejamento), tr("Planejamento do Dia"));
    labelDataBase_->setText(tr("Data Base"));
    ckbplanDataEntrega->setText(tr("   Data Entrega"));
    labelAte_->setText(tr("a"));
    grupoSetor_->setTitle(tr("Setor Entrega"));
    rbSetorComPedidos->setText(tr("Com Pedidos"));
    rbSetorTodos->setText(tr("Todos"));
    grupoNome_->setTitle(tr("Cliente"));
    rbNomeFantasia->setText(tr("Nome Fantasia"));
    rbRazaoSocial->setText(tr("Razão Social"));
    cbJanela->setText(tr(" Janela Entrega"));
    // With a window chosen, the label holds a description read from the database, which must not
    // be overwritten by a change of language.
    if (janelaEscolhida() <= 0) lblJanela->setText(tr("<Todas>"));
    cxPageControl1->setTabText(0, tr("Romaneios"));
    cxPageControl1->setTabText(1, tr("Pedidos"));
    for (BotoesSelecao* s : {&selSetor, &selDisponivel, &selPlanejado}) {
        s->todos->setText(tr("Selecionar Todos"));
        s->nenhum->setText(tr("Desmarcar Todos"));
        s->inverte->setText(tr("Inverter Seleção"));
    }
    btnAdicionarRomaneio->setToolTip(tr("Gerar romaneio para os setores selecionados"));
    btnAdicionarPedidosRomaneio->setToolTip(tr("Adicionar os pedidos selecionados ao romaneio"));
    btnRemoverPedidosRomaneio->setToolTip(tr("Remover os pedidos selecionados do romaneio"));
    btnAdiantarOrdem->setToolTip(tr("Adiantar na ordem de carregamento"));
    btnRetardarOrdem->setToolTip(tr("Retardar na ordem de carregamento"));
    btnRomaneioAnterior->setToolTip(tr("Romaneio anterior"));
    btnRomaneioProximo->setToolTip(tr("Próximo romaneio"));
    // A field without a column is skipped. The captions are stored first and passed to the grid
    // once, at the end of the list.
    auto titulos = [](ui::DataGrid* g, std::initializer_list<std::pair<const char*, QString>> l) {
        for (const auto& [campo, texto] : l)
            if (ui::GridColumn* c = g->columnByField(campo)) c->caption = texto;
        g->applyColumns();
    };
    titulos(grdSetorEntrega, {{"SELECIONADO", QStringLiteral(" ")},
                              {"CODIGO_SETOR_ENTREGA", tr("Código")},
                              {"DESCRICAO", tr("Setor Entrega")},
                              {"QTDE_PEDIDO", tr("Pedidos")},
                              {"TOTAL_ENTREGAS", tr("Entregas")},
                              {"PESO_BRUTO", tr("Peso Bruto")}});
    titulos(grdPedidoDisponivel, {{"SELECIONADO", QStringLiteral(" ")},
                                  {"NUMERO_PEDIDO", tr("Pedido")},
                                  {"DATA_EMISSAO", tr("Emissão")},
                                  {"DATA_ENTREGA", tr("Entrega")},
                                  {"VALOR", tr("Valor")},
                                  {"CODIGO_CLIENTE", tr("Código")},
                                  {"NOME_FANTAZIA", tr("Nome Fantasia")},
                                  {"RAZAO_SOCIAL", tr("Razão Social")},
                                  {"LOCAL_ENTREGA", tr("Local de Entrega")},
                                  {"FRETE", tr("Frete")},
                                  {"CEP", tr("CEP")},
                                  {"CIDADE", tr("Cidade")},
                                  {"BAIRRO", tr("Bairro")},
                                  {"TIPO_COMISSAO", tr("Tipo Comissão")},
                                  {"PESO_BRUTO", tr("Peso Bruto")},
                                  {"DATA_EMBARQUE", tr("Previsão Embarque")},
                                  {"SETOR_ENTREGA", tr("Setor Entrega")},
                                  {"HORARIO_RECEBIMENTO", tr("Horário de Entrega")},
                                  {"ESPECIE_COBRANCA", tr("Espécie de Cobrança")}});
    titulos(grdRomaneioPlanejado, {{"SEQUENCIAL_ROMANEIO", tr("Romaneio")},
                                   {"DATA", tr("Data")},
                                   {"OBSERVACOES", tr("Descrição")},
                                   {"QUANTIDADE_TOTAL", tr("Pedidos")},
                                   {"QUANTIDADE_ENTREGAS", tr("Entregas")},
                                   {"VALOR_TOTAL", tr("Valor")},
                                   {"PESO_BRUTO", tr("Peso Bruto")},
                                   {"PESO_LIQUIDO", tr("Peso Líquido")},
                                   {"CAPACIDADE_CARGA", tr("Capacidade")},
                                   {"CAPACIDADE_DISPONIVEL", tr("Disponível")},
                                   {"VOLUME_M3", tr("Volume M3")},
                                   {"CAPACIDADE_M3", tr("Capacidade M3")},
                                   {"CAPACIDADE_DISPONIVEL_M3", tr("Disponível M3")}});
    titulos(grdPedidoRomaneioPlanejado, {{"SELECIONADO", QStringLiteral(" ")},
                                         {"ORDEM_CARREGAMENTO", tr("Ord.")},
                                         {"NUMERO_PEDIDO", tr("Pedido")},
                                         {"DATA_EMISSAO", tr("Emissão")},
                                         {"VALOR", tr("Valor")},
                                         {"CODIGO_CLIENTE", tr("Código")},
                                         {"RAZAO_SOCIAL", tr("Razão Social")},
                                         {"NOME_FANTAZIA", tr("Nome Fantasia")},
                                         {"CEP", tr("CEP")},
                                         {"LOCAL_ENTREGA", tr("Local de Entrega")},
                                         {"FRETE", tr("Frete")},
                                         {"CIDADE", tr("Cidade")},
                                         {"BAIRRO", tr("Bairro")},
                                         {"PESO_PEDIDO", tr("Peso Pedido")},
                                         {"HORARIO_RECEBIMENTO", tr("Horário de Entrega")},
                                         {"ESPECIE_COBRANCA", tr("Espécie de Cobrança")}});
}

bool TF_Romaneio::planejamentoAtivo() const {
    return PageControl->currentWidget() == TabPlanejamento;
}

namespace {

// The window number typed, as a whole number: a number past any window's (the column holds ten
// digits) stays past them all, whatever its size.
int64_t numeroJanela(const ui::TNumEdit* e) {
    const double v = e->GetValue();
    // An infinite value or one that is not a number counts as no window; converting it to an
    // integer would be undefined.
    if (!std::isfinite(v)) return 0;
    // The limit comes before the conversion because a double beyond the integer's range has no
    // defined result. 12.7 gives 12, and 1e20 gives 1e15, which a double holds exactly and which
    // is still longer than ten digits.
    return int64_t(std::trunc(std::clamp(v, -1e15, 1e15)));
}

}  // namespace

// 0 means no window is chosen, whatever the number field holds. The list queries receive this
// value as their JANELA parameter.
int64_t TF_Romaneio::janelaEscolhida() const {
    return cbJanela->isChecked() ? numeroJanela(edtJanela) : 0;
}

// Runs on every change of the main tab and acts only when this page comes to the front.
void TF_Romaneio::PageControl1Change() {
    if (!planejamentoAtivo()) return;
    // The minimum date marks a field not filled yet. Setting the date from code does not emit
    // editingFinished, so the lists are not opened twice; a date the user chose is kept on later
    // visits.
    if (edtplanDataBase->date() == edtplanDataBase->minimumDate())
        edtplanDataBase->setDate(deData(framework::DataHoraServidor().date()));
    // The lists are opened on the first visit only. Coming back shows what was there, with its
    // ticks.
    if (!Q_SetorEntrega.active()) {
        AbreSetorEntrega();
        AbreRomaneioPlanejado();
    }
    cxPageControl1->setCurrentWidget(tabPlanRomaneios);
}

// The tab in front decides the direction: sectors and orders are added from the manifests tab,
// while removing and reordering belong to the orders tab. Each action also needs rows in its own
// query, so everything that opens a list ends here.
void TF_Romaneio::atualizaBotoesPlanejamento() {
    const bool pedidos = cxPageControl1->currentWidget() == tabPlanPedidos;
    // An open query without rows counts as nothing to act on, the same as a closed one.
    auto temLinhas = [](const db::Query& q) { return q.active() && !q.isEmpty(); };
    btnAdicionarRomaneio->setEnabled(!pedidos && temLinhas(Q_SetorEntrega));
    btnAdicionarPedidosRomaneio->setEnabled(!pedidos && temLinhas(Q_PedidoDisponivel));
    btnRemoverPedidosRomaneio->setEnabled(pedidos && temLinhas(Q_PedidoRomaneioPlanejado));
    // The selection buttons depend only on their own list and not on the tab in front.
    for (auto [s, q] : {std::pair{&selSetor, &Q_SetorEntrega}, std::pair{&selDisponivel, &Q_PedidoDisponivel},
                        std::pair{&selPlanejado, &Q_PedidoRomaneioPlanejado}}) {
        const bool on = temLinhas(*q);
        s->todos->setEnabled(on);
        s->nenhum->setEnabled(on);
        s->inverte->setEnabled(on);
    }
    const bool ordem = pedidos && temLinhas(Q_PedidoRomaneioPlanejado);
    btnAdiantarOrdem->setEnabled(ordem);
    btnRetardarOrdem->setEnabled(ordem);
}

// The afterScroll handler skips the orders while their tab is hidden, so the switch to that tab
// reads them. The buttons are updated on a switch in either direction.
void TF_Romaneio::cxPageControl1Change() {
    if (cxPageControl1->currentWidget() == tabPlanPedidos && Q_RomaneioPlanejado.active())
        AbrePedidoRomaneioPlanejado();
    atualizaBotoesPlanejamento();
}

// Reads the sectors with the current filters, goes back to the sector that was current, and then
// reads that sector's orders once.
void TF_Romaneio::AbreSetorEntrega() {
    // The key is remembered and not the row number, because other filters can put the same sector
    // on another row or leave it out.
    const db::Value atual = Q_SetorEntrega.active() && !Q_SetorEntrega.isEmpty()
                                ? Q_SetorEntrega.fieldByName("ID_SETOR_ENTREGA").value()
                                : db::Value();
    // Closing, opening and locating can all move the cursor. While this flag is set, afterScroll
    // does not read orders for rows that are only passed.
    Selecionando = true;
    try {
        Q_SetorEntrega.close();
        Q_SetorEntrega.paramByName("EMPRESA").setValue(empresaEscolhida());
        // This flag says whether the delivery dates count. The dates are bound in both cases, and
        // with the box off they hold the 1900 value.
        Q_SetorEntrega.paramByName("FLAG_ENTREGA").setInt(ckbplanDataEntrega->isChecked() ? 1 : 0);
        Q_SetorEntrega.paramByName("DATA_ENTREGA_INICIAL")
            .setDate(paraData(edtplanDataEntregaInicial->date()));
        Q_SetorEntrega.paramByName("DATA_ENTREGA_FINAL").setDate(paraData(edtplanDataEntregaFinal->date()));
        Q_SetorEntrega.paramByName("JANELA").setInt(janelaEscolhida());
        Q_SetorEntrega.paramByName("TODOS").setInt(rbSetorTodos->isChecked() ? 1 : 0);
        Q_SetorEntrega.open();
        // The answer is not needed: if the sector is no longer listed, the cursor stays where the
        // dataset leaves it and that row's orders are shown.
        if (!atual.isNull()) Q_SetorEntrega.locate("ID_SETOR_ENTREGA", atual);
    } catch (...) {
        // Without this, a failed open would leave the flag set, and the order list would stop
        // following the sectors.
        Selecionando = false;
        throw;
    }
    Selecionando = false;
    // Called explicitly because afterScroll was silent during the open.
    AbrePedidoDisponivel();
}

// Closing first means that with no current sector the list stays empty instead of showing the
// orders of an earlier one.
void TF_Romaneio::AbrePedidoDisponivel() {
    Q_PedidoDisponivel.close();
    if (Q_SetorEntrega.active() && !Q_SetorEntrega.isEmpty()) {
        Q_PedidoDisponivel.paramByName("EMPRESA").setValue(empresaEscolhida());
        Q_PedidoDisponivel.paramByName("SETOR").setDouble(
            numero(Q_SetorEntrega.fieldByName("ID_SETOR_ENTREGA").value()));
        // Delivery dates and window are the same filters that AbreSetorEntrega binds. A filter
        // added to one of the two must be added to the other, or the sectors and the orders under
        // them would be selected by different conditions.
        Q_PedidoDisponivel.paramByName("FLAG_ENTREGA").setInt(ckbplanDataEntrega->isChecked() ? 1 : 0);
        Q_PedidoDisponivel.paramByName("DATA_ENTREGA_INICIAL")
            .setDate(paraData(edtplanDataEntregaInicial->date()));
        Q_PedidoDisponivel.paramByName("DATA_ENTREGA_FINAL")
            .setDate(paraData(edtplanDataEntregaFinal->date()));
        Q_PedidoDisponivel.paramByName("JANELA").setInt(janelaEscolhida());
        Q_PedidoDisponivel.open();
    }
    atualizaBotoesPlanejamento();
}

// Works like AbreSetorEntrega, with the base date as filter, and also decides whether the orders
// tab can be reached.
void TF_Romaneio::AbreRomaneioPlanejado() {
    const db::Value atual = Q_RomaneioPlanejado.active() && !Q_RomaneioPlanejado.isEmpty()
                                ? Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").value()
                                : db::Value();
    Selecionando = true;
    try {
        Q_RomaneioPlanejado.close();
        Q_RomaneioPlanejado.paramByName("EMPRESA").setValue(empresaEscolhida());
        Q_RomaneioPlanejado.paramByName("DATA_BASE").setDate(paraData(edtplanDataBase->date()));
        Q_RomaneioPlanejado.paramByName("JANELA").setInt(janelaEscolhida());
        Q_RomaneioPlanejado.open();
        if (!atual.isNull()) Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", atual);
    } catch (...) {
        // Clears the flag before the error goes on, so that scrolling keeps working after a failed
        // open.
        Selecionando = false;
        throw;
    }
    Selecionando = false;
    const bool vazio = Q_RomaneioPlanejado.isEmpty();
    // The current tab is changed before the orders tab is hidden, so the tab being hidden is not
    // the one in front.
    if (vazio) cxPageControl1->setCurrentWidget(tabPlanRomaneios);
    cxPageControl1->setTabVisible(1, !vazio);
    // afterScroll was silent during the reopening, so if the orders tab is in front its rows still
    // belong to the earlier read and are read again here.
    if (cxPageControl1->currentWidget() == tabPlanPedidos) AbrePedidoRomaneioPlanejado();
    atualizaBotoesPlanejamento();
}

// With no planned manifest the query stays closed, which empties the grid and, through the last
// call, disables removing and reordering.
void TF_Romaneio::AbrePedidoRomaneioPlanejado() {
    Q_PedidoRomaneioPlanejado.close();
    if (Q_RomaneioPlanejado.active() && !Q_RomaneioPlanejado.isEmpty()) {
        Q_PedidoRomaneioPlanejado.paramByName("EMPRESA").setValue(empresaEscolhida());
        Q_PedidoRomaneioPlanejado.paramByName("ROMANEIO")
            .setDouble(Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").asDouble());
        Q_PedidoRomaneioPlanejado.open();
    }
    atualizaBotoesPlanejamento();
}

// Reads the orders again and returns to the same order by its key. After a change of sequence that
// order is on another row, and keeping the cursor on it lets the user press the same button again
// to move it further.
void TF_Romaneio::AtualizaPedidosPlanejados() {
    const db::Value pedido = Q_PedidoRomaneioPlanejado.active() && !Q_PedidoRomaneioPlanejado.isEmpty()
                                 ? Q_PedidoRomaneioPlanejado.fieldByName("SEQUENCIAL_PEDIDO").value()
                                 : db::Value();
    AbrePedidoRomaneioPlanejado();
    if (!pedido.isNull()) Q_PedidoRomaneioPlanejado.locate("SEQUENCIAL_PEDIDO", pedido);
}

// A modo of 1 or 0 is written to every row; a negative modo inverts each row. The change stays in
// memory because all three queries cache their updates.
void TF_Romaneio::MarcaSelecao(db::Query& q, int modo) {
    if (!q.active() || q.isEmpty()) return;
    Selecionando = true;
    // A row number is enough here: the query is not reopened, so the rows stay in place.
    const int atual = q.currentRow();
    // The grid is not redrawn for each row the loop visits; each way out below must enable it
    // again.
    q.disableControls();
    try {
        for (int i = 0; i < q.rowCount(); ++i) {
            q.moveTo(i);
            q.edit();
            db::Field& f = q.fieldByName("SELECIONADO");
            // When inverting, 1 becomes 0 and every other value becomes 1, so ticks of 1, 0, 1
            // turn into 0, 1, 0.
            f.setInt(modo >= 0 ? modo : (numero(f.value()) == 1 ? 0 : 1));
            q.post();
        }
        // The cursor returns while the flag is still set, so the row the user was on is restored
        // without another read of its orders.
        q.moveTo(atual);
    } catch (...) {
        // An error in any row must not leave the grid frozen or afterScroll silent, so both are
        // restored before the exception goes on.
        q.enableControls();
        Selecionando = false;
        throw;
    }
    q.enableControls();
    Selecionando = false;
}

// Checking the box starts with a range of one day, the base date at both ends. Unchecking puts
// both fields back to the minimum date, which shows them empty.
void TF_Romaneio::ckbplanDataEntregaClick() {
    const bool on = ckbplanDataEntrega->isChecked();
    for (QDateEdit* d : {edtplanDataEntregaInicial, edtplanDataEntregaFinal}) {
        d->setEnabled(on);
        d->setDate(on ? edtplanDataBase->date() : d->minimumDate());
    }
    AbreSetorEntrega();
}

// Switches visibility only; both names are always in the result, so no query is opened.
void TF_Romaneio::rgdFiltroIdentificarClientesClick() {
    const bool fantasia = rbNomeFantasia->isChecked();
    for (ui::DataGrid* g : {grdPedidoDisponivel, grdPedidoRomaneioPlanejado}) {
        // The columns are used without a test, so both grids must keep both name columns.
        // montaPlanejamento adds them.
        g->columnByField("NOME_FANTAZIA")->visible = fantasia;
        g->columnByField("RAZAO_SOCIAL")->visible = !fantasia;
        g->applyColumns();
    }
}

void TF_Romaneio::cbJanelaClick() {
    const bool on = cbJanela->isChecked();
    edtJanela->setEnabled(on);
    btnJanela->setEnabled(on);
    lblJanela->setEnabled(on);
    // The background is set by hand so that the field takes the window's colour while no number
    // can be typed in it.
    QPalette p = edtJanela->palette();
    p.setColor(QPalette::Base, on ? Qt::white : palette().color(QPalette::Window));
    edtJanela->setPalette(p);
    // Unchecking forgets the number, so checking the box again starts from no window instead of
    // the earlier one.
    if (!on) {
        edtJanela->SetValue(0);
        lblJanela->setText(tr("<Todas>"));
    }
}

// Closing the search without a choice gives Null, which becomes 0 and so clears the window. The
// last call gives a picked number its description in the same way as a typed one.
void TF_Romaneio::btnJanelaClick() {
    edtJanela->setFocus();
    framework::TF_PesquisaGlobal5 pesquisa(this);
    const db::Value escolhido = pesquisa.Open(pl::kJanelas.text(), 2, 1, 1, framework::pgWordSearch, "", {});
    edtJanela->SetValue(escolhido.isNull() ? 0 : escolhido.asDouble());
    edtJanelaExit();
}

// Updates only the description beside the number. The lists take the number through
// janelaEscolhida the next time they are opened.
void TF_Romaneio::edtJanelaExit() {
    const int64_t janela = numeroJanela(edtJanela);
    QString descricao = tr("<Todas>");
    // 0 or less keeps the text for all windows and saves a query. A number that no window has
    // leaves the label blank, which tells the user it was not found.
    if (janela > 0) {
        const auto linha = db::atMostOne(base(), pl::kDescricaoJanela, {{"janela", janela}});
        descricao = linha ? comoTexto((*linha)[0]) : QString();
    }
    lblJanela->setText(descricao);
}

// A sector key of 0 is sent as Null, so no manifest is tied to a sector number 0. The departure
// date is the server's day, not the base date of the filter.
void TF_Romaneio::GeraRomaneioSetor(const db::Value& setor, const QString& observacoes) {
    db::run(base(), pl::kGeraRomaneioSetor,
            {{"empresa", empresaEscolhida()},
             {"data_saida", db::Value(framework::DataHoraServidor().date())},
             {"setor", numero(setor) == 0 ? db::Value() : setor},
             {"observacoes", observacoes.toStdString()}});
}

void TF_Romaneio::btnAdicionarRomaneioClick() {
    // A disabled button means there is no sector to act on, so the question is not asked.
    if (!btnAdicionarRomaneio->isEnabled()) return;
    if (ui::messageDlg("Confirma a geração do(s) romaneio(s) para o(s) Setor(es) Selecionado(s)? ",
                       ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    // Settles a row still being edited, so that a box ticked just before the click is read with
    // its new value.
    Q_SetorEntrega.checkBrowseMode();
    const int atual = Q_SetorEntrega.currentRow();
    // The loop visits each sector, and afterScroll would otherwise read the orders of every one of
    // them.
    Selecionando = true;
    // Declared before fim, whose destructor uses it: locals are destroyed in reverse order, so
    // acao still exists when the final refresh runs.
    ui::PerItemAction acao;
    // The closing steps sit in a destructor so that they run on every way out of the loop, an
    // exception included.
    struct Fim {
        TF_Romaneio* f;
        int atual;
        ui::PerItemAction& acao;
        ~Fim() {
            // Cleared before the refresh, so that the move back to the starting row fires
            // afterScroll and brings that sector's orders onto the screen.
            f->Selecionando = false;
            acao.refresh([this] {
                // The starting row is checked against the present row count before the cursor is
                // moved to it.
                if (f->Q_SetorEntrega.active() && atual >= 0 && atual < f->Q_SetorEntrega.rowCount())
                    f->Q_SetorEntrega.moveTo(atual);
                f->AbreRomaneioPlanejado();
            });
        }
    } fim{this, atual, acao};
    for (int i = 0; i < Q_SetorEntrega.rowCount(); ++i) {
        Q_SetorEntrega.moveTo(i);
        if (numero(Q_SetorEntrega.fieldByName("SELECIONADO").value()) != 1) continue;
        // The sector becomes the manifest's description: code 12 and description CENTRO give "12 -
        // CENTRO".
        const QString obs = comoTexto(Q_SetorEntrega.fieldByName("CODIGO_SETOR_ENTREGA").value()) + " - " +
                            comoTexto(Q_SetorEntrega.fieldByName("DESCRICAO").value());
        // Tells the code after the item whether the sector went through, since a refusal is handed
        // to the callback and does not leave acao.item as an exception.
        bool gerado = false;
        acao.item(
            [&] {
                GeraRomaneioSetor(Q_SetorEntrega.fieldByName("ID_SETOR_ENTREGA").value(), obs);
                gerado = true;
            },
            mostraRecusaPlanejamento);
        // A refused sector keeps its tick, so the user can correct the cause and press the button
        // again for just those left over.
        if (!gerado) continue;
        Q_SetorEntrega.edit();
        // Clears the tick of a sector that has its manifest, so a second press does not create
        // another one for it.
        Q_SetorEntrega.fieldByName("SELECIONADO").setInt(0);
        Q_SetorEntrega.post();
    }
}

bool TF_Romaneio::AtribuiPedidoPlanejado(double pedido, double romaneio) {
    // Through the assignment service: attached only while it is still on no manifest and still one
    // this page offers; an order taken or changed meanwhile is shown as this loop shows any failed
    // order, as an error. Its position is taken with the manifest locked.
    AtribuicaoRomaneio servico(base(), ListaDeOrigem::Planejamento);
    servico.travaRomaneioDestino();
    return servico.atribui(pedido, romaneio, {framework::UsuarioBanco(), framework::DataHoraServidor()}, {},
                           &pl::kAtribuiPedidoPlanejado, {}, ui::DlgType::Error);
}

// Goes through the same service as the assignment, with this page's own removal statement. Both
// keys are passed, so the removal names the manifest the order is expected to be on.
bool TF_Romaneio::RemovePedidoPlanejado(double pedido, double romaneio) {
    AtribuicaoRomaneio servico(base());
    return servico.desfaz(pedido, romaneio, {}, &pl::kRemovePedidoPlanejado);
}

// Collects the keys of the ticked orders first and assigns them afterwards, one item each, so an
// order the database refuses does not hold back the others.
void TF_Romaneio::btnAdicionarPedidosRomaneioClick() {
    if (!btnAdicionarPedidosRomaneio->isEnabled()) return;
    if (!Q_RomaneioPlanejado.active() || Q_RomaneioPlanejado.isEmpty()) {
        ui::messageDlg("Selecione um romaneio para antes de adicionar o pedido!", ui::DlgType::Error,
                       ui::mbOK);
        return;
    }
    // A tick still being edited is settled before the rows are read.
    Q_PedidoDisponivel.checkBrowseMode();
    // Read once before the loop, so every order of this click goes to the same manifest.
    const double romaneio = Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").asDouble();
    std::vector<double> pedidos;
    for (int i = 0; i < Q_PedidoDisponivel.rowCount(); ++i) {
        const int c = Q_PedidoDisponivel.fieldByName("SELECIONADO").index();
        // Values are read by row and column without moving the cursor. Ticks of 1, 0, 1 put the
        // keys of the first and third rows in the list.
        if (numero(Q_PedidoDisponivel.valueAt(i, c)) == 1)
            pedidos.push_back(
                Q_PedidoDisponivel.valueAt(i, Q_PedidoDisponivel.fieldByName("SEQUENCIAL_PEDIDO").index())
                    .asDouble());
    }
    ui::PerItemAction acao;
    struct Fim {
        TF_Romaneio* f;
        ui::PerItemAction& acao;
        // Runs after the last order or on an exception. The sectors are read first, which also
        // reads the orders still available, and then the manifests with their new totals.
        ~Fim() {
            acao.refresh([this] {
                f->AbreSetorEntrega();
                f->AbreRomaneioPlanejado();
            });
        }
    } fim{this, acao};
    for (double pedido : pedidos) {
        acao.item([&] { AtribuiPedidoPlanejado(pedido, romaneio); }, mostraRecusaPlanejamento);
    }
}

// Mirrors the adding method but returns silently without a manifest, because the button is enabled
// only on the orders tab, which is hidden while no manifest is planned.
void TF_Romaneio::btnRemoverPedidosRomaneioClick() {
    if (!btnRemoverPedidosRomaneio->isEnabled() || !Q_RomaneioPlanejado.active() ||
        Q_RomaneioPlanejado.isEmpty())
        return;
    Q_PedidoRomaneioPlanejado.checkBrowseMode();
    const double romaneio = Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").asDouble();
    std::vector<double> pedidos;
    // The column positions are the same for every row, so they are looked up once before the loop.
    const int sel = Q_PedidoRomaneioPlanejado.fieldByName("SELECIONADO").index();
    const int ped = Q_PedidoRomaneioPlanejado.fieldByName("SEQUENCIAL_PEDIDO").index();
    for (int i = 0; i < Q_PedidoRomaneioPlanejado.rowCount(); ++i)
        if (numero(Q_PedidoRomaneioPlanejado.valueAt(i, sel)) == 1)
            pedidos.push_back(Q_PedidoRomaneioPlanejado.valueAt(i, ped).asDouble());
    ui::PerItemAction acao;
    struct Fim {
        TF_Romaneio* f;
        ui::PerItemAction& acao;
        ~Fim() {
            // A removed order may be offered again under its sector, so the left side is read
            // again together with the manifests and the remaining orders.
            acao.refresh([this] {
                f->AbreSetorEntrega();
                f->AbreRomaneioPlanejado();
                f->AbrePedidoRomaneioPlanejado();
            });
        }
    } fim{this, acao};
    for (double pedido : pedidos)
        acao.item([&] { RemovePedidoPlanejado(pedido, romaneio); }, mostraRecusaPlanejamento);
}

// The service changes the stored sequence; the grid shows it only after the reread, which also
// keeps the cursor on the order that was moved.
void TF_Romaneio::btnAdiantarOrdemClick() {
    if (!Q_PedidoRomaneioPlanejado.active() || Q_PedidoRomaneioPlanejado.isEmpty()) return;
    AtribuicaoRomaneio(base()).adiantaOrdem(
        numero(Q_PedidoRomaneioPlanejado.fieldByName("SEQUENCIAL_PEDIDO").value()),
        numero(Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").value()));
    AtualizaPedidosPlanejados();
}

// The counterpart of btnAdiantarOrdemClick, with the same conditions and the same reread; only the
// direction asked of the service differs.
void TF_Romaneio::btnRetardarOrdemClick() {
    if (!Q_PedidoRomaneioPlanejado.active() || Q_PedidoRomaneioPlanejado.isEmpty()) return;
    AtribuicaoRomaneio(base()).retardaOrdem(
        numero(Q_PedidoRomaneioPlanejado.fieldByName("SEQUENCIAL_PEDIDO").value()),
        numero(Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").value()));
    AtualizaPedidosPlanejados();
}

// Makes the main manifest list stand on the manifest selected in the planning page, so that code
// written for that list can act on it. False means it could not, and the user has already been
// told why.
bool TF_Romaneio::SincronizaRomaneioPlanejado() {
    if (!Q_RomaneioPlanejado.active() || Q_RomaneioPlanejado.isEmpty()) {
        ui::messageDlg("Selecione um romaneio para realizar esta operação!", ui::DlgType::Error, ui::mbOK);
        return false;
    }
    // The key and the day are copied before the search runs, because they are needed afterwards to
    // find the manifest in both lists.
    const db::Value romaneio = Q_RomaneioPlanejado.fieldByName("SEQUENCIAL_ROMANEIO").value();
    const QDate dia = deData(Q_RomaneioPlanejado.fieldByName("DATA").value().asDate());
    // The range is only widened, never narrowed. From the 10th to the 12th, a manifest of the 15th
    // gives 10th to 15th, and one of the 8th gives 8th to 12th.
    if (AdrockDateTimeEdit1->date() > dia) AdrockDateTimeEdit1->setDate(dia);
    if (AdrockDateTimeEdit2->date() < dia) AdrockDateTimeEdit2->setDate(dia);
    B_LocalizaClick();
    // Puts the planning list back on the same manifest after the search, whatever the search did
    // to its cursor.
    Q_RomaneioPlanejado.locate("SEQUENCIAL_ROMANEIO", romaneio);
    // A matching date does not guarantee that the search returned the manifest, so the result is
    // tested before anything relies on the list's current row.
    if (!Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", romaneio)) {
        ui::messageDlg(
            "Romaneio não localizado! Por favor abra a aba Romaneios e altere o romaneio desejado por esta "
            "aba.",
            ui::DlgType::Error, ui::mbOK);
        return false;
    }
    // Called directly so that the list's own handling of a new current row has run for this
    // manifest before the caller goes on.
    Q_RomaneioAfterScroll();
    return true;
}

}  // namespace ordax::manifests
