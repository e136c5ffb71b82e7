/*
 * Puts together the load of one manifest: candidate orders, redeliveries, orders of other
 * manifests and delivery sectors above, the current load below. The caller hands over its data
 * through prepara or abre(dados), and formShow then opens the lists. Queries opened here go
 * through abre(q, sql), which gives them one common set of parameters. B_AdicionaClick and
 * B_RemoveClick attach or detach the selected orders through AtribuicaoRomaneio, take the rows off
 * their list, reopen what changed and refresh the weights held by editor_. AtualizaBotoes derives
 * the state of the buttons from the permission and the open lists, so it follows each reopening.
 */
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "manifests/cliente_inadimplente.h"
#include "manifests/criterios_montagem.h"
#include "manifests/legenda_montagem.h"
#include "manifests/listas_montagem.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/traducoes.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests {

namespace {

using montagem::defineParametro;
using montagem::emOrdem;
using montagem::larguras;
using montagem::retiraLinhas;
using montagem::valorNaLinha;

using framework::base;

const char* const kTituloAtencao = ".:: ATENÇÃO ::.";
const char* const kTituloAdvertencia = ".:: Advertência ::.";
// Added to the messages that ask for a selection; the leading carriage return starts a new line.
const char* const kCtrl =
    "\rCaso deseje selecionar vários pedidos, mantenha a tecla \"Ctrl\" pressionada e clique nos pedidos "
    "desejados.";





}  // namespace

// Creates the widgets and ties the data sources to their queries; the lists themselves are opened
// by formShow, once the manifest's data is known.
TF_Romaneio_Detalhe_Pedido_Romaneio::TF_Romaneio_Detalhe_Pedido_Romaneio(TF_Romaneio_Detalhe& editor)
    : TF_Single_Form(ComTraducoes(&editor)), editor_(editor) {
    setObjectName("F_Romaneio_Detalhe_Pedido_Romaneio");
    // The strict list is the starting text. paginaAvulsoMudou and formClose replace it later.
    sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::Estrita);
    // Changes to the rows of these lists stay in each query's cache. Attaching and detaching
    // orders is the work of AtribuicaoRomaneio, not of posting a list row.
    for (db::Query* q : {&Q_Pedido_Disponivel, &Q_Reentrega, &Q_Carga, &Q_Setor}) {
        q->setCachedUpdates(true);
        q->setUpdateObject(&Upd_Lista);
    }
    DS_Pedido_Disponivel.setDataset(&Q_Pedido_Disponivel);
    DS_Reentrega.setDataset(&Q_Reentrega);
    DS_Carga.setDataset(&Q_Carga);
    DS_Setor.setDataset(&Q_Setor);
    Q_Carga.sql() = montagem::kCarga.text();
    Q_Setor.sql() = montagem::kSetores.text();

    // The order matters: ligaAcoes connects widgets that the two calls before it create.
    montaPaginas();
    montaRodape();
    ligaAcoes();
    ligaCores();
    resize(1100, 760);
    // During construction a virtual call does not go past this class; the qualified name makes
    // that plain.
    TF_Romaneio_Detalhe_Pedido_Romaneio::retranslateUi();
}

TF_Romaneio_Detalhe_Pedido_Romaneio::~TF_Romaneio_Detalhe_Pedido_Romaneio() = default;

// The pages are reset while the window is still hidden. paginaMudou and paginaAvulsoMudou ignore
// that, so no query runs before formShow.
void TF_Romaneio_Detalhe_Pedido_Romaneio::prepara(const DadosMontagem& dados) {
    dados_ = dados;
    permitiAdicionarPedido = dados.permiteAdicionar;
    PageControl->setCurrentWidget(TabAvulso);
    PageControlAvulso->setCurrentWidget(TabPedidosDisponiveis);
}

// The data has to be in place before the window shows, because formShow opens the queries with the
// dates in dados_.
ui::ModalResult TF_Romaneio_Detalhe_Pedido_Romaneio::abre(const DadosMontagem& dados) {
    prepara(dados);
    return showModal();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::montaPaginas() {
    // The company and the date are passed as functions, not values: the window is built once,
    // while prepara may change them before each showing.
    const montagem::PaginasMontagem p = montagem::montaPaginas(
        this, {[this] { return empresa(); }, [this] { return dados_.dataSaida; }, [this] { Filtrar(); }},
        true);
    PageControl = p.PageControl;
    TabAvulso = p.TabAvulso;
    TabSetorEntrega = p.TabSetorEntrega;
    GB_Filtro = p.GB_Filtro;
    PageControlAvulso = p.PageControlAvulso;
    TabPedidosDisponiveis = p.TabPedidosDisponiveis;
    TabReentregas = p.TabReentregas;
    TabPedidosMontados = p.TabPedidosMontados;

    // Each inner page: its list above the current row's two notes.
    int n = 0;
    // n runs on through the three calls: the first page fills slots 0 and 1, the second 2 and 3,
    // the third 4 and 5. mostraObservacoes relies on this, with even slots for the order's note
    // and odd ones for OBSERVACAO_NOTA.
    auto pagina = [&](QWidget* tab, ui::DataGrid* grade, db::DataSource* fonte) {
        auto* l = new QVBoxLayout(tab);
        l->addWidget(grade, 1);
        auto* notas = new QHBoxLayout;
        for (int i = 0; i < 2; ++i) {
            auto* caixa = new QGroupBox(tab);
            auto* memo = new QPlainTextEdit(caixa);
            memo->setReadOnly(true);
            memo->setMaximumHeight(48);
            (new QVBoxLayout(caixa))->addWidget(memo);
            notas->addWidget(caixa);
            caixasObservacao_[n] = caixa;
            fontesObservacao_[n] = fonte;
            observacoes_[n++] = memo;
        }
        l->addLayout(notas);
        // Two of the pages share one data source, so the handler is assigned to it twice. It makes
        // no difference, as the handler refreshes all six notes.
        fonte->onDataChange = [this](db::DataSource&, const db::Field*) { mostraObservacoes(); };
    };
    grdPedidosDisponiveis =
        montagem::gradePedidos(TabPedidosDisponiveis, &DS_Pedido_Disponivel, {.detalhes = true});
    grdPedidosDisponiveis->setObjectName("grdPedidosDisponiveis");
    pagina(TabPedidosDisponiveis, grdPedidosDisponiveis, &DS_Pedido_Disponivel);
    grdReentregas =
        montagem::gradePedidos(TabReentregas, &DS_Reentrega, {.reentregas = true, .detalhes = true});
    grdReentregas->setObjectName("grdReentregas");
    pagina(TabReentregas, grdReentregas, &DS_Reentrega);
    // This grid reads the same source as the available orders. The two pages therefore share one
    // query, and paginaAvulsoMudou changes its text when the user goes from one to the other.
    grdPedidosMontados = montagem::gradePedidos(TabPedidosMontados, &DS_Pedido_Disponivel,
                                                {.montados = true, .detalhes = true});
    grdPedidosMontados->setObjectName("grdPedidosMontados");
    grdPedidosMontados->setGroupColumn("ROMANEIO");
    pagina(TabPedidosMontados, grdPedidosMontados, &DS_Pedido_Disponivel);

    auto* setor = new QVBoxLayout(TabSetorEntrega);
    caixaSetor_ = new QGroupBox(TabSetorEntrega);
    grdSetor = montagem::gradeSetores(caixaSetor_, &DS_Setor, false);
    grdSetor->setObjectName("grdSetor");
    (new QVBoxLayout(caixaSetor_))->addWidget(grdSetor);
    setor->addWidget(caixaSetor_);

    // Between the pages and the load: Add and Remove.
    auto* barra = new QHBoxLayout;
    B_Adiciona = new QPushButton(this);
    B_Adiciona->setObjectName("B_Adiciona");
    B_Adiciona->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    B_Remove = new QPushButton(this);
    B_Remove->setObjectName("B_Remove");
    B_Remove->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    barra->addStretch();
    barra->addWidget(B_Adiciona);
    barra->addWidget(B_Remove);
    barra->addStretch();

    GB_Carga = new QGroupBox(this);
    GB_Carga->setObjectName("GB_Carga");
    grdCarga = new ui::DataGrid(GB_Carga);
    grdCarga->setObjectName("grdCarga");
    for (const char* f : {"ORDEM_CARREGAMENTO", "NUMERO_PEDIDO", "DESCRICAO_REENTREGA", "SETOR_ENTREGA",
                          "DATA_CHEGADA", "PREFERENCIA_FATURAMENTO", "NOME_FANTAZIA", "RAZAO_SOCIAL", "VALOR_TOTAL",
                          "VALOR_TOTAL_FATURAR", "CODIGO_REPRESENTANTE", "PESO_BRUTO", "CODIGO_SETOR_ENTREGA",
                          "ORDEM", "CIDADE", "BAIRRO", "SETOR_VENDA", "REPRESENTANTE", "HORARIO_RECEBIMENTO"})
        grdCarga->addColumn(f);
    grdCarga->columnByField("DATA_CHEGADA")->displayFormat = "dd/mm/yyyy";
    grdCarga->columnByField("PREFERENCIA_FATURAMENTO")->displayFormat = "dd/mm/yyyy";
    for (const char* f : {"VALOR_TOTAL", "VALOR_TOTAL_FATURAR", "PESO_BRUTO"})
        grdCarga->columnByField(f)->displayFormat = ",0.00";
    // Kept off the screen but needed: the double-click and the removal read the order's key from
    // the dataset, and undoing a redelivery needs its occurrence number.
    for (const char* f : {"FERIADO_CIDADE", "SEQUENCIAL_PEDIDO", "ID_BOLETIM_OCORRENCIA_DEV"})
        grdCarga->addColumn(f).visible = false;
    larguras(grdCarga);
    // The load is not typed into here; its rows are selected, several at a time if wanted, to be
    // removed or looked at.
    grdCarga->setReadOnly(true);
    grdCarga->setMultiSelect(true);
    grdCarga->setDataSource(&DS_Carga);
    (new QVBoxLayout(GB_Carga))->addWidget(grdCarga);

    auto* cima = new QWidget;
    auto* lc = new QVBoxLayout(cima);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->addWidget(PageControl, 1);
    lc->addLayout(barra);
    // The pages and the load share the height through a movable divider. Extra height goes 3 to 2:
    // of 100 more pixels, about 60 go to the pages and 40 to the load.
    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(cima);
    divisor->addWidget(GB_Carga);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 2);
    bodyLayout()->addWidget(divisor, 1);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::montaRodape() {
    auto* rodape = new QHBoxLayout;
    auto* pesos = new QGridLayout;
    // Addresses of the label members, so that the loop can create all eight. The position in this
    // list also fixes the place on screen and the title beside the label.
    QLabel** valores[] = {&lblPesoBruto, &lblCapacidade, &lblDisponivel, &lblValorTotal,
                          &lblEntregas,  &lblVolume,     &lblCapacidadeM3, &lblDisponivelM3};
    for (int i = 0; i < 8; ++i) {
        titulosPeso_[i] = new QLabel(this);
        auto* v = new QLabel(this);
        v->setObjectName(QStringLiteral("lblPeso%1").arg(i));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(90);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        *valores[i] = v;
        // Five pairs in the first row and three in the second, each a title and a value. Index 3
        // goes to row 0, columns 6 and 7; index 5 starts row 1 at columns 0 and 1; index 7 ends at
        // columns 4 and 5.
        const int linha = i < 5 ? 0 : 1, coluna = i < 5 ? i : i - 5;
        pesos->addWidget(titulosPeso_[i], linha, coluna * 2);
        pesos->addWidget(v, linha, coluna * 2 + 1);
    }
    rodape->addLayout(pesos);
    rodape->addStretch();

    // The legend receives abre as a function, so a query it opens gets the same parameters as the
    // lists here.
    legenda_ = new LegendaMontagem(this, [this](db::Query& q, const std::string& sql) { abre(q, sql); });
    // The button is created by the legend; this pointer only lets ligaAcoes connect it.
    B_Feriados = legenda_->B_Feriados;
    rodape->addWidget(legenda_);

    auto* botoes = new QVBoxLayout;
    B_ItensPedido = new QPushButton(this);
    B_ItensPedido->setObjectName("B_ItensPedido");
    B_OrdemCarregamento = new QPushButton(this);
    B_OrdemCarregamento->setObjectName("B_OrdemCarregamento");
    botoes->addWidget(B_ItensPedido);
    botoes->addWidget(B_OrdemCarregamento);
    rodape->addLayout(botoes);
    bodyLayout()->addLayout(rodape);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ligaAcoes() {
    ui::connectGuarded(B_Adiciona, &QPushButton::clicked, this, [this] { B_AdicionaClick(); });
    ui::connectGuarded(B_Remove, &QPushButton::clicked, this, [this] { B_RemoveClick(); });
    ui::connectGuarded(B_ItensPedido, &QPushButton::clicked, this, [this] { B_ItensPedidoClick(); });
    ui::connectGuarded(B_OrdemCarregamento, &QPushButton::clicked, this, [this] { B_OrdemCarregamentoClick(); });
    ui::connectGuarded(B_Feriados, &QToolButton::clicked, this, [this] { B_FeriadosClick(); });
    ui::connectGuarded(PageControl, &QTabWidget::currentChanged, this, [this](int i) { paginaMudou(i); });
    ui::connectGuarded(PageControlAvulso, &QTabWidget::currentChanged, this,
                       [this](int i) { paginaAvulsoMudou(i); });

    // Pop-up menus with their shortcuts.
    auto acao = [this](QWidget* grade, const QKeySequence& tecla) {
        auto* a = new QAction(grade);
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grade->addAction(a);
        grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        return a;
    };
    // One action serves the three order grids, so AtualizaBotoes switches Insert for all of them
    // at once.
    acAdiciona = new QAction(this);
    acAdiciona->setShortcut(Qt::Key_Insert);
    ui::connectGuarded(acAdiciona, &QAction::triggered, this, [this] { B_AdicionaClick(); });
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdReentregas, grdPedidosMontados}) {
        g->addAction(acAdiciona);
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        QAction* todos = acao(g, QKeySequence(Qt::CTRL | Qt::Key_T));
        todos->setObjectName("acSelecionaTodos");
        ui::connectGuarded(todos, &QAction::triggered, this, [this] {
            // On "Reentregas" selecting every row does nothing.
            QWidget* p = PageControlAvulso->currentWidget();
            if (p == TabPedidosDisponiveis) SelecionaTodos(grdPedidosDisponiveis);
            if (p == TabPedidosMontados) SelecionaTodos(grdPedidosMontados);
        });
    }
    // Limits Insert to the three order grids. With the default scope, the whole window, it would
    // also add orders while the focus is in the load.
    acAdiciona->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    acAdicionaSetor = acao(grdSetor, Qt::Key_Insert);
    ui::connectGuarded(acAdicionaSetor, &QAction::triggered, this, [this] { B_AdicionaClick(); });
    QAction* todosSetor = acao(grdSetor, QKeySequence(Qt::CTRL | Qt::Key_T));
    todosSetor->setObjectName("acSelecionaTodos");
    ui::connectGuarded(todosSetor, &QAction::triggered, this, [this] { SelecionaTodos(grdSetor); });
    acRemove = acao(grdCarga, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ui::connectGuarded(acRemove, &QAction::triggered, this, [this] { B_RemoveClick(); });
    QAction* todosCarga = acao(grdCarga, QKeySequence(Qt::CTRL | Qt::Key_T));
    todosCarga->setObjectName("acSelecionaTodos");
    ui::connectGuarded(todosCarga, &QAction::triggered, this, [this] { SelecionaTodos(grdCarga); });

    // A double-click shows the items of that grid's order.
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdReentregas, grdCarga}) {
        // g is captured by value because the loop variable is gone by the time of a double-click.
        // The order comes from the current row of that grid's dataset.
        ui::connectGuarded(g->view(), &QTableView::doubleClicked, this, [this, g](const QModelIndex&) {
            // A double-click obeys the same condition as the button, which AtualizaBotoes enables
            // when the load has rows and may be changed.
            if (!B_ItensPedido->isEnabled()) return;
            db::Dataset* d = g->dataSource()->dataset();
            if (d && d->active() && !d->isEmpty()) ItensDoPedido(d->fieldByName("SEQUENCIAL_PEDIDO").value());
        });
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::SelecionaTodos(ui::DataGrid* grade) {
    grade->view()->selectAll();
}

// Goes back to the first pages, sets the filter, and only then runs the queries, so the lists open
// with the filter already in force.
void TF_Romaneio_Detalhe_Pedido_Romaneio::formShow() {
    TF_Single_Form::formShow();
    {
        // Tells paginaAvulsoMudou that the page change is not the user's. Without it the change
        // could run Filtrar before the filter below is set.
        paginaPorPrograma_ = true;
        // Clears the flag at the end of the block, also when an exception leaves it early. Left
        // on, it would make every later page change by the user do nothing.
        struct Fim {
            bool& f;
            ~Fim() { f = false; }
        } fim{paginaPorPrograma_};
        PageControl->setCurrentWidget(TabAvulso);
        PageControlAvulso->setCurrentWidget(TabPedidosDisponiveis);
    }
    GB_Filtro->ckFiltro->setChecked(true);
    // Called by hand because setChecked does not emit Qt's clicked signal.
    GB_Filtro->ckFiltroClick();
    Filtrar();
    reabreCarga();
    GB_Filtro->MontaCriterios();
    PosicionaColunas();
    // The weights come from the editor's query, which is not reopened here; the labels show what
    // it holds.
    mostraPesos();
}

// The window can be shown again after closing. From then on it starts with the wide list and not
// with the strict one set by the constructor.
void TF_Romaneio_Detalhe_Pedido_Romaneio::formClose(ui::CloseAction& action) {
    sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::Ampla);
    TF_Single_Form::formClose(action);
}

// Each page of orders has its own candidate text, so the change picks the text and then runs the
// filter. The redelivery page leaves the text as it was.
void TF_Romaneio_Detalhe_Pedido_Romaneio::paginaAvulsoMudou(int) {
    // Leaves out page changes made by formShow and by prepara, which happen before the parameters
    // or the filter are ready.
    if (paginaPorPrograma_ || !isVisible()) return;
    QWidget* p = PageControlAvulso->currentWidget();
    if (p == TabPedidosDisponiveis)
        sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::Ampla);
    else if (p == TabPedidosMontados)
        sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::OutrosRomaneios);
    Filtrar();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::paginaMudou(int) {
    if (!isVisible()) return;
    // The sectors are read when their page comes up, so they take in what was added or removed
    // meanwhile on the other page.
    if (PageControl->currentWidget() == TabSetorEntrega) reabreSetores();
    // Needed when leaving the sector page as well, since the Add button depends on the list in
    // front.
    AtualizaBotoes();
}

// The one place where parameters are set, so that lists, load and legend agree on manifest,
// company and dates. The query is closed first because its text changes.
void TF_Romaneio_Detalhe_Pedido_Romaneio::abre(db::Query& q, const std::string& sql) {
    q.close();
    q.sql() = sql;
    defineParametro(q, "data_saida", dados_.dataSaida);
    defineParametro(q, "codigo_empresa", empresa());
    defineParametro(q, "sequencial_romaneio", romaneio());
    defineParametro(q, "ordem_carregamento_romaneio", editor_.v_ordem_carregamento_romaneio);
    GB_Filtro->defineParametros(q);
    // Set after the filter's own parameters, so this date is the one that stands if both give it.
    defineParametro(q, "data_preferencia", dados_.data);
    q.open();
}

// Whether Remove is enabled depends on the rows of the load, so the buttons are worked out again
// after each reopening.
void TF_Romaneio_Detalhe_Pedido_Romaneio::reabreCarga() {
    abre(Q_Carga, montagem::kCarga.text());
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::reabreSetores() {
    abre(Q_Setor, montagem::kSetores.text());
    AtualizaBotoes();
}

// The text and its ordering are asked for the same list kind; keep the two in step.
void TF_Romaneio_Detalhe_Pedido_Romaneio::reabreReentregas() {
    abre(Q_Reentrega, montagem::sqlCandidatos(montagem::Lista::Reentregas) +
                          montagem::ordemCandidatos(montagem::Lista::Reentregas));
    AtualizaBotoes();
}

// The short form goes into the warnings and the long one into the window title. Code 1 gives
// "Roteirizador" in the short form; an unknown code gives an empty text.
QString TF_Romaneio_Detalhe_Pedido_Romaneio::legendaRoteirizador(int layout, bool descricao) const {
    switch (layout) {
        case 1: return descricao ? QStringLiteral("Integrado peLo Roteirizador") : QStringLiteral("Roteirizador");
        case 2:
            return descricao ? QStringLiteral("Integrado pelo Roteirizador Visilog")
                             : QStringLiteral("Roteirizador Visilog");
        case 3: return descricao ? QStringLiteral("Integrado pelo Pathfind") : QStringLiteral("Pathfind");
        default: return {};
    }
}

// Tells whether the load may be changed, and on the way sets roteirizador_ and the window title.
// The warnings of Add and Remove use roteirizador_, so this must run before them. It asks the
// database at each call, so a changed permission counts from the next click.
bool TF_Romaneio_Detalhe_Pedido_Romaneio::romaneioAlteravel() {
    const db::Row r = db::one(base(), montagem::kRoteirizacao, {{"romaneio", romaneio()}, {"codigo_empresa", empresa()}});
    const bool possui = numero(r["possui_roteirizacao"]) == 1;
    const int layout = int(numero(r["layout_exportacao_dados"]));
    roteirizador_ = legendaRoteirizador(layout, false);
    // A manifest without routing may be changed without further questions; the permission is read
    // only for one that has it.
    bool alteravel = true;
    if (possui) {
        const auto permite = db::atMostOne(base(), montagem::kPermiteAlterarIntegrado);
        // No permission row means no: the first operand is then false and the row is not read.
        alteravel = permite && numero((*permite)["permite"]) == 1;
    }
    QString titulo = "Montagem do Romaneio " + texto(db::Value(romaneio()));
    const QString descricao = possui ? legendaRoteirizador(layout, true) : QString();
    if (!descricao.trimmed().isEmpty()) titulo += "- " + descricao;
    setWindowTitle(titulo);
    return alteravel;
}

// Sets the buttons and their shortcuts from three things: the permission, prepara's
// permiteAdicionar, and whether the list concerned is open with rows. It also refreshes the window
// title through romaneioAlteravel.
void TF_Romaneio_Detalhe_Pedido_Romaneio::AtualizaBotoes() {
    const auto temLinhas = [](const db::Query& q) { return q.active() && !q.isEmpty(); };
    const bool alteravel = romaneioAlteravel();
    const bool listaAtiva = PageControl->currentWidget() == TabSetorEntrega ? temLinhas(Q_Setor)
                                                                            : temLinhas(Q_Pedido_Disponivel);
    const bool adiciona = alteravel && permitiAdicionarPedido && listaAtiva;
    const bool remove = alteravel && temLinhas(Q_Carga);
    B_Adiciona->setEnabled(adiciona);
    // The actions follow the button, or Insert would still work while Add is disabled.
    acAdiciona->setEnabled(adiciona);
    acAdicionaSetor->setEnabled(adiciona);
    B_Remove->setEnabled(remove);
    acRemove->setEnabled(remove);
    // The items button looks at the load and shares the condition for removing.
    B_ItensPedido->setEnabled(remove);
}

// Wraps the free function of the same name and carries the stamp in and out of the form's members.
// The stamp is copied back whatever the answer, and B_AdicionaClick reads it when it attaches the
// order.
bool TF_Romaneio_Detalhe_Pedido_Romaneio::validaClienteInadimplenteRomaneio(double codigoCliente,
                                                                            double codigoEmpresa) {
    CarimboInclusao carimbo{usuarioInclusaoRomaneio, dataInclusaoRomaneio};
    // The namespace is needed: inside the class the plain name would find this method and not the
    // function.
    const bool aceita = manifests::validaClienteInadimplenteRomaneio(this, codigoCliente, codigoEmpresa, carimbo);
    usuarioInclusaoRomaneio = carimbo.usuarioInclusaoRomaneio;
    dataInclusaoRomaneio = carimbo.dataInclusaoRomaneio;
    return aceita;
}


// Attaches the selected rows to the manifest, order by order or sector by sector depending on the
// page in front. Both ways end by reopening the load and refreshing the weights.
void TF_Romaneio_Detalhe_Pedido_Romaneio::B_AdicionaClick() {
    // Asked again at the click, because the permission may have changed since the buttons were
    // last set.
    if (!romaneioAlteravel()) {
        ui::messageDlg("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " +
                           roteirizador_ + "! Verifique!",
                       ui::DlgType::Warning, ui::mbOK);
        return;
    }
    framework::LimpaClausulaIn(99);
    AtribuicaoRomaneio atribuicao(base());
    ui::PerItemAction acao;
    const double manifesto = romaneio();
    const double companhia = empresa();
    if (PageControl->currentWidget() == TabAvulso) {
        QWidget* pagina = PageControlAvulso->currentWidget();
        const bool reentregas = pagina == TabReentregas;
        ui::DataGrid* grade = reentregas                          ? grdReentregas
                              : pagina == TabPedidosMontados ? grdPedidosMontados
                                                                  : grdPedidosDisponiveis;
        // The available orders and those of other manifests share a query, so only the
        // redeliveries need another.
        db::Query& q = reentregas ? Q_Reentrega : Q_Pedido_Disponivel;
        const std::vector<int> linhas = emOrdem(grade->selectedRows());
        if (linhas.empty()) {
            const QString qual = pagina == TabPedidosDisponiveis ? "Pedido Disponível" : "Pedido Montado";
            ui::interaction().messageBox("Selecione pelo menos 1 " + qual + " para ser adicionado a carga!" + kCtrl,
                                         kTituloAtencao, ui::BoxIcon::Warning, ui::mbOK);
            // Brings the user back to the page and grid where the selection is missing.
            PageControlAvulso->setCurrentWidget(pagina);
            grade->view()->setFocus();
            return;
        }
        // Receives two functions: one puts the customer through the overdue check, the other
        // attaches the order of a given row.
        const montagem::Adicionados feitos = montagem::adicionaPedidos(
            q, linhas, acao,
            [&](double cliente) { return validaClienteInadimplenteRomaneio(cliente, companhia); },
            [&](int linha, double pedido) {
                // Built at each call and not once before, so that it holds the stamp the members
                // have at that moment, as left by the customer's check.
                const CarimboInclusao carimbo{usuarioInclusaoRomaneio, dataInclusaoRomaneio};
                return reentregas ? atribuicao.atribuiReentrega(
                                        pedido, manifesto,
                                        valorNaLinha(q, linha, "ID_BOLETIM_OCORRENCIA_DEV"), carimbo)
                                  : atribuicao.atribui(pedido, manifesto, carimbo,
                                                       valorNaLinha(q, linha, "SEQUENCIAL_ROMANEIO"));
            });
        // Refused rows leave the list too.
        retiraLinhas(q, grade, linhas);
        reabreCarga();
        // Puts the cursor of the load on the last order added; the value is null when none was.
        if (!feitos.ultimo.isNull()) Q_Carga.locate("SEQUENCIAL_PEDIDO", feitos.ultimo);
    } else {
        const std::vector<int> linhas = emOrdem(grdSetor->selectedRows());
        if (linhas.empty()) {
            ui::interaction().messageBox(QString("Selecione pelo menos 1 Pedido Disponível!") + kCtrl, kTituloAtencao,
                                         ui::BoxIcon::Warning, ui::mbOK);
            PageControl->setCurrentWidget(TabSetorEntrega);
            grdSetor->view()->setFocus();
            return;
        }
        // Every customer the sector puts on the manifest passes the overdue check, or the row
        // attaches nothing; each customer's orders carry the stamp of its own check. Refused rows
        // leave the list all the same.
        montagem::adicionaSetores(Q_Setor, linhas, acao, atribuicao, companhia, manifesto,
                                  verificaClientesPela(*this, companhia));
        retiraLinhas(Q_Setor, grdSetor, linhas);
        reabreCarga();
    }
    // The labels read the editor's weight query, so it has to be reopened before they are filled.
    editor_.ReabrePeso();
    mostraPesos();
}

// Takes the selected orders off the manifest, closes the gaps in the loading order and brings the
// lists up to date. The row numbers in linhas stay in use until the rows are taken off the list,
// so the load is not reopened before that.
void TF_Romaneio_Detalhe_Pedido_Romaneio::B_RemoveClick() {
    if (!romaneioAlteravel()) {
        ui::messageDlg("Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no " +
                           roteirizador_ + "! Verifique!",
                       ui::DlgType::Warning, ui::mbOK);
        return;
    }
    // Empties list 99 before the loop below fills it with the positions of this removal, so none
    // from an earlier one is left in it.
    framework::LimpaClausulaIn(99);
    const std::vector<int> linhas = emOrdem(grdCarga->selectedRows());
    if (linhas.empty()) {
        ui::interaction().messageBox(QString("Selecione pelo menos 1 pedido para ser removido da carga!") + kCtrl,
                                     kTituloAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
        return;
    }
    std::string pedidos;
    for (int linha : linhas) {
        if (!pedidos.empty()) pedidos += ",";
        // Builds the keys as a comma list; with the braces added below it is a PostgreSQL array,
        // so orders 10 and 12 give "{10,12}". The cast to an integer keeps decimals out of the
        // text.
        pedidos += std::to_string(int64_t(numero(valorNaLinha(Q_Carga, linha, "SEQUENCIAL_PEDIDO"))));
        // The positions are noted now, while the load still has them; they show where the gaps
        // begin.
        framework::InsereClausulaIn(99, int64_t(numero(valorNaLinha(Q_Carga, linha, "ORDEM_CARREGAMENTO"))));
    }
    const db::Rows expedidos = db::all(base(), montagem::kPedidosExpedidos, {{"pedidos", "{" + pedidos + "}"}});
    if (!expedidos.empty()) {
        QStringList numeros;
        for (const db::Row& r : expedidos) numeros << texto(r[0]);
        const QString pergunta =
            "Existem " + QString::number(expedidos.size()) +
            " pedidos selecionados com situação \"expedido/em expedição\".\rPedidos => " + numeros.join(", ") +
            "\rDeseja remover esses pedidoS desse romaneio?\r\rOBSERVAÇÃO: Retirar esses pedidos não anulará a "
            "expedição dos mesmos que já se encontra baixado no estoque.";
        // The question comes before any order is detached, so an answer other than yes leaves the
        // manifest as it was.
        if (ui::interaction().messageBox(pergunta, kTituloAdvertencia, ui::BoxIcon::Warning, ui::mbYesNo) != ui::mrYes)
            return;
    }
    AtribuicaoRomaneio atribuicao(base());
    ui::PerItemAction acao;
    const double manifesto = romaneio();
    db::Value ultimo;
    for (int linha : linhas) {
        const double pedido = numero(valorNaLinha(Q_Carga, linha, "SEQUENCIAL_PEDIDO"));
        acao.item([&] {
            // "Não" marks an ordinary order. Any other text is a redelivery, which is undone with
            // its occurrence number as well.
            if (texto(valorNaLinha(Q_Carga, linha, "DESCRICAO_REENTREGA")) != "Não")
                atribuicao.desfazReentrega(pedido, manifesto,
                                           valorNaLinha(Q_Carga, linha, "ID_BOLETIM_OCORRENCIA_DEV"));
            else
                atribuicao.desfaz(pedido, manifesto);
        });
        // Kept so that the cursor can be placed on this order once the lists have been read again.
        ultimo = pedido;
    }
    // Close the gap the removed orders left in the loading order.
    if (int(linhas.size()) < Q_Carga.rowCount()) {
        // Q_Carga still counts the removed rows at this point. With 2 of 5 selected the other 3
        // are renumbered from the first position removed; with 5 of 5 nothing is left and the step
        // is skipped.
        const db::Value inicio = db::one(base(), montagem::kMenorOrdemRemovida)[0];
        db::Transaction t(base());
        db::run(base(), montagem::kRenumeraCarga, {{"inicio", inicio}, {"romaneio", manifesto}});
        t.commit();
    }
    // Done after the last use of the row numbers, which would no longer fit once rows have gone.
    retiraLinhas(Q_Carga, grdCarga, linhas);
    // Runs the candidate list again so that removed orders can appear in it, and then looks for
    // the last of them.
    Filtrar();
    if (!ultimo.isNull() && Q_Pedido_Disponivel.active()) Q_Pedido_Disponivel.locate("SEQUENCIAL_PEDIDO", ultimo);
    reabreSetores();
    editor_.ReabrePeso();
    mostraPesos();
    // The redeliveries are read again here when their page is in front, and the cursor goes to the
    // last order removed.
    if (PageControlAvulso->currentWidget() == TabReentregas) {
        reabreReentregas();
        if (!ultimo.isNull()) Q_Reentrega.locate("SEQUENCIAL_PEDIDO", ultimo);
    }
    // Comes last, so that the load shows the new positions and the buttons are set from the final
    // state of the lists.
    reabreCarga();
}

// Fills the six notes from the current row of their sources. Index 3, for example, is the second
// note of the redelivery page and reads OBSERVACAO_NOTA.
void TF_Romaneio_Detalhe_Pedido_Romaneio::mostraObservacoes() {
    for (int i = 0; i < 6; ++i) {
        const db::Dataset* d = fontesObservacao_[i] ? fontesObservacao_[i]->dataset() : nullptr;
        // A closed or empty list gives no field, and the note goes blank instead of keeping the
        // text of an earlier order.
        const db::Field* f =
            d && d->active() && !d->isEmpty() ? d->findField(i % 2 ? "OBSERVACAO_NOTA" : "OBSERVACAO") : nullptr;
        const QString t = f ? QString::fromStdString(f->displayText()) : QString();
        // Replacing the text resets the cursor and scrolling of the box, so it is done only when
        // the text differs.
        if (observacoes_[i]->toPlainText() != t) observacoes_[i]->setPlainText(t);
    }
}

// Copies the editor's weight row into the footer. Fields and labels are paired by index, so the
// two lists must keep the same order: index 4, QUANTIDADE_TOTAL, goes to lblEntregas.
void TF_Romaneio_Detalhe_Pedido_Romaneio::mostraPesos() {
    const db::Query& peso = editor_.Q_Peso;
    const char* campos[] = {"PESO_BRUTO",   "CAPACIDADE_CARGA", "CAPACIDADE_DISPONIVEL",   "VALOR_TOTAL",
                            "QUANTIDADE_TOTAL", "VOLUME_M3",    "CAPACIDADE_M3", "CAPACIDADE_DISPONIVEL_M3"};
    QLabel* valores[] = {lblPesoBruto, lblCapacidade, lblDisponivel,   lblValorTotal,
                         lblEntregas,  lblVolume,     lblCapacidadeM3, lblDisponivelM3};
    for (int i = 0; i < 8; ++i) {
        // Without an open row, or without the field, the label is cleared.
        const db::Field* f = peso.active() && !peso.isEmpty() ? peso.findField(campos[i]) : nullptr;
        valores[i]->setText(f ? QString::fromStdString(f->displayText()) : QString());
    }
}

}  // namespace ordax::manifests
