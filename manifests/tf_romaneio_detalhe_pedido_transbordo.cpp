/*
 * Puts orders on a child manifest and takes them off again or, in its other mode, moves authorised
 * invoices with their orders between the master manifest and the child. The master's current row
 * decides the mode at show and supplies the company and dates; the editor supplies the child's
 * number. Order lists are opened through one routine that binds those values and the filter's, and
 * invoice lists through another. Changes to orders go through AtribuicaoRomaneio, after which the
 * affected lists and the weights are brought up to date. The candidate grids share one query,
 * whose statement must be set before it is read again.
 */
#include "manifests/tf_romaneio_detalhe_pedido_transbordo.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/base_dados.h"
#include "framework/title_sort.h"
#include "framework/u_ordax.h"
#include "manifests/atribuicao_romaneio.h"
#include "manifests/cliente_inadimplente.h"
#include "manifests/criterios_montagem.h"
#include "manifests/legenda_montagem.h"
#include "manifests/listas_montagem.h"
#include "manifests/montagem_carga_sql.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "manifests/traducoes.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests {

namespace {

using framework::base;
using montagem::defineParametro;
using montagem::emOrdem;
using montagem::larguras;
using montagem::retiraLinhas;
using montagem::valorNaLinha;

const char* const kTituloAdvertencia = ".:: Advertência ::.";
const char* const kCtrl =
    "\rCaso deseje selecionar vários pedidos, mantenha a tecla \"Ctrl\" pressionada e clique nos pedidos "
    "desejados.";

// The authorised invoices whose order is on the manifest (:romaneio) of the company (:empresa),
// but for re-deliveries already controlled on that manifest.
const db::Statement kNotasAutorizadas{
    "manifests.transbordo_notas_autorizadas",
    "SELECT /*PRG #4712*/ 0 AS seleciona, n.sequencial_pedido, n.nota_saida, n.especie, n.data_emissao,\n"
    "       n.valor_total, n.codigo_cliente, c.nome AS razao_social, c.nome_fantazia,\n"
    "       c.id_setor_entrega AS codigo_setor_entrega, se.descricao AS setor_entrega,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.cep ELSE c.cep END AS cep,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN concat(le.endereco, ', ', le.numero)\n"
    "            ELSE concat(c.endereco, ', ', c.numero) END AS endereco,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.bairro ELSE c.bairro END AS bairro,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN cle.codigo ELSE cc.codigo END AS cidade,\n"
    "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN cle.uf ELSE cc.uf END AS uf,\n"
    "       p.id_especie_cobranca, ec.descricao AS especie_cobranca,\n"
    "       c.id_cidade AS codigo_cidade, n.sequencial_nota_saida, p.sequencial_romaneio AS romaneio_pedido\n"
    "  FROM ordax_mat.nota_saida n\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido\n"
    "  JOIN ordax_ven.romaneio r ON r.sequencial_romaneio = n.sequencial_romaneio AND r.codigo_empresa = :empresa\n"
    "  LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = n.codigo_cliente\n"
    "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
    "  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "        AND le.codigo_cliente = p.codigo_cliente\n"
    "  LEFT JOIN ordax_fin.cidade cle ON cle.id_cidade = le.id_cidade\n"
    "  LEFT JOIN ordax_fin.cidade cc ON cc.id_cidade = c.id_cidade\n"
    "  LEFT JOIN ordax_fin.especie_cobranca ec ON ec.id_especie_cobranca = p.id_especie_cobranca\n"
    " WHERE n.situacao = 'I'\n"
    "   AND p.sequencial_romaneio = :romaneio\n"
    "   AND NOT (COALESCE(p.reentrega, 0) = 1\n"
    "            AND EXISTS (SELECT 1 FROM ordax_ven.controle_pedido_entregas ce\n"
    "                         WHERE ce.sequencial_pedido = p.sequencial_pedido\n"
    "                           AND ce.sequencial_romaneio_reentrega = :romaneio))"};

// An authorised invoice of the order standing on the manifest the order is on: such an order goes
// to a child only with its invoices.
const db::Statement kNotaAutorizadaDoPedido{
    "manifests.transbordo_nota_autorizada_do_pedido",
    "SELECT /*PRG #4712*/ 1 FROM ordax_mat.nota_saida n\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido\n"
    " WHERE n.sequencial_pedido = :pedido AND n.situacao = 'I'\n"
    "   AND n.sequencial_romaneio = p.sequencial_romaneio LIMIT 1"};

// The invoice follows its order inside the order's move (same transaction).
const db::Statement kMoveNota{
    "manifests.transbordo_move_nota",
    "UPDATE /*PRG #4712*/ ordax_mat.nota_saida SET sequencial_romaneio = :romaneio\n"
    " WHERE sequencial_nota_saida = :nota"};
// Order numbers among :pedidos (an array) with lots picked, re-deliveries included.
const db::Statement kPedidosComLote{
    "manifests.transbordo_pedidos_com_lote",
    "SELECT /*PRG #4712*/ DISTINCT p.numero_pedido FROM ordax_ven.item_pedido_lote lo\n"
    "  JOIN ordax_ven.item_pedido i ON i.sequencial_item_pedido = lo.sequencial_item_pedido\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido\n"
    " WHERE p.sequencial_pedido = ANY (CAST(:pedidos AS numeric[]))\n"
    " ORDER BY p.numero_pedido"};





// The marked rows of a multi-select grid, else the current row.
std::vector<int> marcadasOuAtual(ui::DataGrid* grade, const db::Query& q) {
    // Falls back to the current row when nothing is marked, so adding works without an explicit
    // selection. The result is empty when the query is closed or has no rows. Removal does not use
    // this and insists on marked rows.
    std::vector<int> linhas = emOrdem(grade->selectedRows());
    if (linhas.empty() && q.active() && !q.isEmpty()) linhas.push_back(q.currentRow());
    return linhas;
}

}  // namespace

// The order of construction matters: the pages come first because the grids are placed inside
// them, and retranslateUi comes last because it uses widgets that montaPedidos and montaNotas
// create.
TF_Romaneio_Detalhe_Pedido_Transbordo::TF_Romaneio_Detalhe_Pedido_Transbordo(TF_Romaneio_Detalhe_Transbordo& editor)
    : framework::TF_Single_Form(ComTraducoes(&editor)), editor_(editor) {
    setObjectName("F_Romaneio_Detalhe_Pedido_Transbordo");
    // The first show reads the strict candidates; changing the inner page or closing the form
    // replaces this text with another list's.
    sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::Estrita);
    for (db::Query* q : {&Q_Pedido_Disponivel, &Q_Carga, &Q_Setor, &Q_NotasMestre, &Q_NotasTransbordo}) {
        // Tick marks and withdrawn rows are edits to these lists. The manifests of orders and
        // invoices are changed separately, by AtribuicaoRomaneio and kMoveNota.
        q->setCachedUpdates(true);
        q->setUpdateObject(&Upd_Lista);
    }
    DS_Pedido_Disponivel.setDataset(&Q_Pedido_Disponivel);
    DS_Carga.setDataset(&Q_Carga);
    DS_Setor.setDataset(&Q_Setor);
    DS_NotasMestre.setDataset(&Q_NotasMestre);
    DS_NotasTransbordo.setDataset(&Q_NotasTransbordo);
    Q_Setor.sql() = montagem::kSetores.text();
    // Both invoice lists keep this one statement for the life of the form; abreNotas changes just
    // the manifest and company bound to it.
    Q_NotasMestre.sql() = kNotasAutorizadas.text();
    Q_NotasTransbordo.sql() = kNotasAutorizadas.text();
    // The format is set after each open, when the result's fields can be looked up, and so
    // survives every re-reading.
    for (db::Query* q : {&Q_NotasMestre, &Q_NotasTransbordo})
        q->afterOpen = [](db::Dataset& d) {
            if (db::Field* f = d.findField("VALOR_TOTAL")) f->setDisplayFormat(",0.00");
        };

    // The company and departure date are passed as functions, so they are read from the master's
    // row when needed rather than fixed at construction. The third function lets the filter
    // trigger a new reading of the candidates.
    const montagem::PaginasMontagem p = montagem::montaPaginas(
        this,
        {[this] { return empresa(); }, [this] { return mestre().fieldByName("DATA_SAIDA").value(); },
         [this] { Filtrar(); }},
        false);
    PageControl = p.PageControl;
    TabAvulso = p.TabAvulso;
    TabSetorEntrega = p.TabSetorEntrega;
    GB_Filtro = p.GB_Filtro;
    PageControlAvulso = p.PageControlAvulso;
    TabPedidosDisponiveis = p.TabPedidosDisponiveis;
    TabPedidosMontados = p.TabPedidosMontados;
    TabNotas = new QWidget;
    TabNotas->setObjectName("TabNotas");
    // Added after the two pages already built, this one gets index 2, the index retranslateUi uses
    // for its title. addTab also makes the tab control its parent.
    PageControl->addTab(TabNotas, QString());
    montaPedidos();
    montaNotas();
    resize(1100, 760);
    retranslateUi();
}

TF_Romaneio_Detalhe_Pedido_Transbordo::~TF_Romaneio_Detalhe_Pedido_Transbordo() = default;

// Returns the live list query of the master editor, not a copy: the company, dates and master
// number used here follow whichever row is current in it.
db::Query& TF_Romaneio_Detalhe_Pedido_Transbordo::mestre() const {
    return editor_.mestre().lista().Q_Romaneio;
}

db::Value TF_Romaneio_Detalhe_Pedido_Transbordo::romaneioMestre() const {
    return mestre().fieldByName("SEQUENCIAL_ROMANEIO").value();
}

// Asked of the editor at each call rather than stored, so lists and assignments use the number the
// editor holds at that time.
db::Value TF_Romaneio_Detalhe_Pedido_Transbordo::romaneioFilho() const {
    return editor_.numeroRomaneio();
}

double TF_Romaneio_Detalhe_Pedido_Transbordo::empresa() const {
    return numero(mestre().fieldByName("CODIGO_EMPRESA").value());
}

// Offers the maximise button in invoice mode alone. Qt hides a visible window when its flags
// change, so this belongs before the form is on screen.
void TF_Romaneio_Detalhe_Pedido_Transbordo::defineBordas() {
    setWindowFlag(Qt::WindowMaximizeButtonHint, modoNotas());
}

// Invoice mode needs an open master list with a row, the column present in it and a value above
// zero. Whenever one of these is missing the form works with orders.
bool TF_Romaneio_Detalhe_Pedido_Transbordo::modoNotas() const {
    const db::Query& q = mestre();
    const db::Field* f = q.active() && !q.isEmpty() ? q.findField("ALTERA_TRANSBORDO") : nullptr;
    return f && numero(f->value()) > 0;
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::montaPedidos() {
    // This grid and grdPedidosMontados are two views of Q_Pedido_Disponivel, each with its own
    // columns. Opening the query for one page therefore changes the content of both.
    grdPedidosDisponiveis =
        montagem::gradePedidos(TabPedidosDisponiveis, &DS_Pedido_Disponivel, {.ordenavel = true});
    grdPedidosDisponiveis->setObjectName("grdPedidosDisponiveis");
    (new QVBoxLayout(TabPedidosDisponiveis))->addWidget(grdPedidosDisponiveis);
    grdPedidosMontados =
        montagem::gradePedidos(TabPedidosMontados, &DS_Pedido_Disponivel,
                               {.montados = true, .romaneioVisivel = true, .ordenavel = true});
    grdPedidosMontados->setObjectName("grdPedidosMontados");
    (new QVBoxLayout(TabPedidosMontados))->addWidget(grdPedidosMontados);
    grdSetor = montagem::gradeSetores(TabSetorEntrega, &DS_Setor, true);
    grdSetor->setObjectName("grdSetor");
    (new QVBoxLayout(TabSetorEntrega))->addWidget(grdSetor);

    PanelBotoes = new QWidget(this);
    auto* barra = new QHBoxLayout(PanelBotoes);
    B_Adiciona = new QPushButton(PanelBotoes);
    B_Adiciona->setObjectName("B_Adiciona");
    B_Remove = new QPushButton(PanelBotoes);
    B_Remove->setObjectName("B_Remove");
    B_ItensPedido = new QPushButton(PanelBotoes);
    B_ItensPedido->setObjectName("B_ItensPedido");
    B_OrdemCarregamento = new QPushButton(PanelBotoes);
    B_OrdemCarregamento->setObjectName("B_OrdemCarregamento");
    barra->addWidget(B_Adiciona);
    barra->addWidget(B_Remove);
    barra->addStretch();
    barra->addWidget(B_ItensPedido);
    barra->addWidget(B_OrdemCarregamento);

    PanelRomaneio = new QWidget(this);
    auto* cabeca = new QHBoxLayout(PanelRomaneio);
    lblRomaneio = new QLabel(PanelRomaneio);
    lblRomaneio->setObjectName("lblRomaneio");
    lblRomaneio->setMinimumHeight(20);
    cabeca->addWidget(lblRomaneio);
    cabeca->addStretch();

    GB_Carga = new QGroupBox(this);
    GB_Carga->setObjectName("GB_Carga");
    grdCarga = new ui::DataGrid(GB_Carga);
    grdCarga->setObjectName("grdCarga");
    for (const char* f : {"NUMERO_PEDIDO", "NOME_FANTAZIA", "RAZAO_SOCIAL", "CIDADE", "VALOR_TOTAL", "PESO_BRUTO",
                          "CODIGO_REPRESENTANTE"})
        grdCarga->addColumn(f);
    grdCarga->columnByField("VALOR_TOTAL")->displayFormat = ",0.00";
    grdCarga->columnByField("PESO_BRUTO")->displayFormat = ",0.00";
    grdCarga->addColumn("FERIADO_CIDADE").visible = false;
    larguras(grdCarga);
    montagem::listaSomenteLeitura(grdCarga, &DS_Carga, true);
    (new QVBoxLayout(GB_Carga))->addWidget(grdCarga);

    PanelPeso = new QWidget(this);
    auto* pesos = new QHBoxLayout(PanelPeso);
    // Builds a caption and a value label side by side and returns the value label. The caption is
    // not kept in a member: retranslateUi finds it by the name plus "Titulo", for example
    // lblCapacidadeTitulo, so both places must use the same suffix.
    auto valor = [&](const char* nome) {
        auto* t = new QLabel(PanelPeso);
        t->setObjectName(QString::fromLatin1(nome) + "Titulo");
        auto* v = new QLabel(PanelPeso);
        v->setObjectName(nome);
        v->setMinimumWidth(90);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setFrameShape(QFrame::Panel);
        v->setFrameShadow(QFrame::Sunken);
        pesos->addWidget(t);
        pesos->addWidget(v);
        return v;
    };
    lblPesoBruto = valor("lblPesoBruto");
    lblCapacidade = valor("lblCapacidade");
    lblDisponivel = valor("lblDisponivel");
    pesos->addStretch();
    // The legend receives abre as its way of opening queries, so its statements get the same
    // manifest, company and date parameters as the lists here.
    GB_Legenda = new LegendaMontagem(PanelPeso, [this](db::Query& q, const std::string& sql) { abre(q, sql); });
    B_Feriados = GB_Legenda->B_Feriados;
    pesos->addWidget(GB_Legenda);

    // Widgets appear in the order added. The stretch factors share spare height between pages and
    // load at 3 to 2, while the panels without a factor keep to what they need.
    bodyLayout()->addWidget(PanelRomaneio);
    bodyLayout()->addWidget(PageControl, 3);
    bodyLayout()->addWidget(PanelBotoes);
    bodyLayout()->addWidget(GB_Carga, 2);
    bodyLayout()->addWidget(PanelPeso);

    // Colours: red a holiday in the delivery window, green a later billing preference, blue an
    // advance billing (available orders only); the load only red.
    grdPedidosDisponiveis->setRowStyle(
        [this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Pedido_Disponivel, linha, true, true, s); });
    grdPedidosMontados->setRowStyle(
        [this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Pedido_Disponivel, linha, true, false, s); });
    // With green and blue both off, a load row is either red or black.
    grdCarga->setRowStyle([this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Carga, linha, false, false, s); });

    ui::connectGuarded(B_Adiciona, &QPushButton::clicked, this, [this] { B_AdicionaClick(); });
    ui::connectGuarded(B_Remove, &QPushButton::clicked, this, [this] { B_RemoveClick(); });
    ui::connectGuarded(B_OrdemCarregamento, &QPushButton::clicked, this, [this] { B_OrdemCarregamentoClick(); });
    // The items of the load's current order, from the button or a double click on the load.
    auto itens = [this] {
        // The double click does not pass through the button, so the button's state is tested here
        // to hold both routes to the same condition.
        if (B_ItensPedido->isEnabled() && Q_Carga.active() && !Q_Carga.isEmpty())
            MostraItensPedido(this, Q_Carga.fieldByName("SEQUENCIAL_PEDIDO").value());
    };
    ui::connectGuarded(B_ItensPedido, &QPushButton::clicked, this, itens);
    ui::connectGuarded(grdCarga->view(), &QTableView::doubleClicked, this,
                       [itens](const QModelIndex&) { itens(); });
    ui::connectGuarded(B_Feriados, &QToolButton::clicked, this, [this] { B_FeriadosClick(); });
    ui::connectGuarded(PageControlAvulso, &QTabWidget::currentChanged, this, [this](int) { paginaAvulsoMudou(); });
    // "Seleciona Todos" (Ctrl+T) in the pop-up menu of the order grids: the candidate grid of the
    // active inner page, the sector grid, the load grid.
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdPedidosMontados, grdSetor, grdCarga}) {
        auto* todos = new QAction(g);
        todos->setObjectName("acSelecionaTodos");
        todos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
        // Four grids use the same key. Limiting each shortcut to its own grid and that grid's
        // children stops Qt from finding it ambiguous, and makes the focused grid the one that
        // answers.
        todos->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        g->addAction(todos);
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        // The loop's grid is captured by value because the action fires long after the loop has
        // ended. For the two candidate grids, the visible inner page picks the target.
        ui::connectGuarded(todos, &QAction::triggered, this, [this, g] {
            if (g == grdPedidosDisponiveis || g == grdPedidosMontados)
                SelecionaTodos(PageControlAvulso->currentWidget() == TabPedidosMontados ? grdPedidosMontados
                                                                                        : grdPedidosDisponiveis);
            else
                SelecionaTodos(g);
        });
    }
    ui::connectGuarded(PageControl, &QTabWidget::currentChanged, this, [this](int) {
        // The sector page shows the sectors as they are now.
        if (PageControl->currentWidget() == TabSetorEntrega) reabreSetores();
        // The add button depends on the list of the visible page, so it is worked out again on
        // every change, including those that open no query.
        atualizaBotoes();
    });
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::montaNotas() {
    auto* pagina = new QVBoxLayout(TabNotas);
    // Builds one invoice box, used once for the master and once for the child. The grid comes back
    // through a reference to the member, and the three mark buttons fill the array whose first
    // element is passed.
    auto caixa = [&](const char* nome, db::DataSource* fonte, db::Query& q, ui::DataGrid*& grade, QToolButton** marcas) {
        auto* g = new QGroupBox(TabNotas);
        g->setObjectName(nome);
        auto* l = new QVBoxLayout(g);
        grade = new ui::DataGrid(g);
        // The check box is the one column open to editing. The statement selects it as 0, so every
        // reading starts with nothing marked, and transfereNotas goes by this value and not by the
        // highlighted rows.
        grade->addColumn("SELECIONA").checkBox = true;
        for (const char* f : {"SEQUENCIAL_PEDIDO", "NOTA_SAIDA", "ESPECIE", "DATA_EMISSAO", "VALOR_TOTAL",
                              "CODIGO_CLIENTE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CODIGO_SETOR_ENTREGA",
                              "SETOR_ENTREGA", "CEP", "ENDERECO", "BAIRRO", "CIDADE", "UF", "ID_ESPECIE_COBRANCA",
                              "ESPECIE_COBRANCA"})
            grade->addColumn(f).readOnly = true;
        grade->columnByField("DATA_EMISSAO")->displayFormat = "dd/mm/yyyy";
        // Hidden from the user; SEQUENCIAL_NOTA_SAIDA is the key by which transfereNotas moves the
        // invoice.
        for (const char* f : {"CODIGO_CIDADE", "SEQUENCIAL_NOTA_SAIDA"}) grade->addColumn(f).visible = false;
        grade->columnByField("SELECIONA")->caption = " ";
        larguras(grade);
        grade->setMultiSelect(true);
        grade->setDataSource(fonte);
        l->addWidget(grade);
        auto* botoes = new QHBoxLayout;
        const QStyle::StandardPixmap icones[3] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogResetButton,
                                                  QStyle::SP_BrowserReload};
        for (int i = 0; i < 3; ++i) {
            marcas[i] = new QToolButton(g);
            marcas[i]->setIcon(style()->standardIcon(icones[i]));
            botoes->addWidget(marcas[i]);
            // Button 0 passes 1 to mark all, button 1 passes 0 to clear all, and button 2 passes
            // -1, which MarcaNotas takes as invert.
            const int valor = i == 0 ? 1 : i == 1 ? 0 : -1;
            // The query reference outlives this function because both callers pass a member of the
            // form. The value is copied, since it changes with each turn of the loop.
            ui::connectGuarded(marcas[i], &QToolButton::clicked, this, [this, &q, valor] { MarcaNotas(q, valor); });
        }
        botoes->addStretch();
        l->addLayout(botoes);
        // Both boxes get a factor of 1, so the two invoice lists share the page's height evenly
        // with the button bar between them.
        pagina->addWidget(g, 1);
        return g;
    };
    GB_NotasMestre = caixa("GB_NotasMestre", &DS_NotasMestre, Q_NotasMestre, grdNotasMestre, B_MarcaMestre);
    auto* barra = new QHBoxLayout;
    B_AdicionaNota = new QPushButton(TabNotas);
    B_AdicionaNota->setObjectName("B_AdicionaNota");
    B_RemoveNota = new QPushButton(TabNotas);
    B_RemoveNota->setObjectName("B_RemoveNota");
    barra->addStretch();
    barra->addWidget(B_AdicionaNota);
    barra->addWidget(B_RemoveNota);
    barra->addStretch();
    pagina->addLayout(barra);
    GB_NotasTransbordo =
        caixa("GB_NotasTransbordo", &DS_NotasTransbordo, Q_NotasTransbordo, grdNotasTransbordo, B_MarcaTransbordo);
    ui::connectGuarded(B_AdicionaNota, &QPushButton::clicked, this, [this] { B_AdicionaNotaClick(); });
    ui::connectGuarded(B_RemoveNota, &QPushButton::clicked, this, [this] { B_RemoveNotaClick(); });
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::retranslateUi() {
    framework::TF_Single_Form::retranslateUi();
    // Until the pages have been built there is nothing here to caption.
    if (!PageControl) return;
    setWindowTitle(modoNotas() ? tr("Transbordo de Notas Autorizadas") : tr("Pedidos"));
    PageControl->setTabText(0, tr("Avulso"));
    // Titles are given by index, so they rely on the order in which the pages were added: loose
    // orders, sectors, invoices.
    PageControl->setTabText(1, tr("Setor Entrega"));
    PageControl->setTabText(2, tr("Notas Fiscais Autorizadas"));
    PageControlAvulso->setTabText(0, tr("Pedidos Disponíveis"));
    PageControlAvulso->setTabText(1, tr("Pedidos Montados"));
    GB_Filtro->retranslate();
    GB_Legenda->retranslate();
    // The text comes from the load-assembly form's translation context, so the same action reads
    // alike in both forms without a second translation.
    for (QAction* a : findChildren<QAction*>("acSelecionaTodos"))
        a->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Seleciona Todos"));
    GB_Carga->setTitle(tr("Carga"));
    B_Adiciona->setText(tr("&Adiciona"));
    B_Remove->setText(tr("&Remove"));
    B_ItensPedido->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("&Itens Pedido"));
    B_OrdemCarregamento->setText(tr("&Ordem Carregamento"));
    B_AdicionaNota->setText(tr("&Adiciona"));
    B_RemoveNota->setText(tr("&Remove"));
    for (QToolButton** marcas : {B_MarcaMestre, B_MarcaTransbordo}) {
        marcas[0]->setToolTip(tr("Selecionar Todos"));
        marcas[1]->setToolTip(tr("Desmarcar Todos"));
        marcas[2]->setToolTip(tr("Inverter Seleção"));
    }
    // The weights panel and the order lists are captioned as in the load-assembly dialog.
    using Montagem = TF_Romaneio_Detalhe_Pedido_Romaneio;
    // The caption labels have no members and are looked up by the names given in montaPedidos; a
    // name not found is skipped.
    if (auto* t = PanelPeso->findChild<QLabel*>("lblPesoBrutoTitulo")) t->setText(Montagem::tr("Bruto") + " (Kg)");
    if (auto* t = PanelPeso->findChild<QLabel*>("lblCapacidadeTitulo"))
        t->setText(Montagem::tr("Capacidade") + " (Kg)");
    if (auto* t = PanelPeso->findChild<QLabel*>("lblDisponivelTitulo"))
        t->setText(Montagem::tr("Disponível") + " (Kg)");
    auto titulos = [this](ui::DataGrid* g, std::initializer_list<std::pair<const char*, QString>> l) {
        for (const auto& [campo, texto] : l)
            if (ui::GridColumn* c = g->columnByField(campo)) c->caption = texto;
        g->applyColumns();
    };
    // The same field captions as in load assembly, taken from its table. Columns that one of these
    // grids lacks are passed over.
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdPedidosMontados, grdCarga}) Montagem::titulosPedidos(g);
    Montagem::titulosSetor(grdSetor);
    for (ui::DataGrid* g : {grdNotasMestre, grdNotasTransbordo})
        titulos(g, {{"SEQUENCIAL_PEDIDO", tr("Pedido")},
                    {"NOTA_SAIDA", tr("Documento")},
                    {"ESPECIE", tr("Espécie")},
                    {"DATA_EMISSAO", tr("Emissão")},
                    {"VALOR_TOTAL", tr("Valor")},
                    {"CODIGO_CLIENTE", tr("Código")},
                    {"RAZAO_SOCIAL", tr("Razão Social")},
                    {"NOME_FANTAZIA", tr("Nome Fantasia")},
                    {"CODIGO_SETOR_ENTREGA", tr("Código")},
                    {"SETOR_ENTREGA", tr("Setor de Entrega")},
                    {"CEP", tr("CEP")},
                    {"ENDERECO", tr("Endereço")},
                    {"BAIRRO", tr("Bairro")},
                    {"CIDADE", tr("Cidade")},
                    {"UF", tr("UF")},
                    {"ID_ESPECIE_COBRANCA", tr("Código")},
                    {"ESPECIE_COBRANCA", tr("Espécie de Cobrança")}});
}

// Settles the mode for this show, hides what belongs to the other mode and reads the lists anew.
// Invoice mode returns early, so no order list is opened there.
void TF_Romaneio_Detalhe_Pedido_Transbordo::formShow() {
    framework::TF_Single_Form::formShow();
    const bool notas = modoNotas();
    // The load, weights, buttons and manifest number concern orders alone; hiding them leaves the
    // whole window to the invoice boxes.
    for (QWidget* w : {static_cast<QWidget*>(GB_Carga), PanelPeso, PanelBotoes, PanelRomaneio})
        w->setVisible(!notas);
    PageControl->setTabVisible(PageControl->indexOf(TabAvulso), !notas);
    PageControl->setTabVisible(PageControl->indexOf(TabSetorEntrega), !notas);
    PageControl->setTabVisible(PageControl->indexOf(TabNotas), notas);
    if (notas) {
        PageControl->setCurrentWidget(TabNotas);
        setWindowTitle(tr("Transbordo de Notas Autorizadas"));
        // Each list is bound to its own manifest: the master's invoices still to be moved above,
        // the child's transferred ones below.
        abreNotas(Q_NotasMestre, romaneioMestre());
        abreNotas(Q_NotasTransbordo, romaneioFilho());
        GB_NotasMestre->setTitle(" Romaneio " + texto(romaneioMestre()) + " - Notas Fiscais Disponíveis ");
        GB_NotasTransbordo->setTitle(" Romaneio " + texto(romaneioFilho()) +
                                     " (Novo Romaneio) - Notas Transferidas ");
        return;
    }
    setWindowTitle(tr("Pedidos"));
    lblRomaneio->setText(tr("Romaneio") + ": " + texto(romaneioFilho()));
    // The panel keeps room for the whole text, whatever the window's layout made of it before.
    lblRomaneio->setMinimumWidth(lblRomaneio->sizeHint().width());
    PageControl->setCurrentWidget(TabAvulso);
    // Returning to the first page would otherwise run paginaAvulsoMudou, which replaces the
    // candidate statement and reads the list before the filter has been reset. Filtrar below does
    // the reading once.
    PageControlAvulso->blockSignals(true);
    PageControlAvulso->setCurrentWidget(TabPedidosDisponiveis);
    PageControlAvulso->blockSignals(false);
    GB_Filtro->ckFiltro->setChecked(true);
    // Called directly because setChecked does not emit clicked, so the filter's own handling would
    // not run.
    GB_Filtro->ckFiltroClick();
    // The candidates are read after the filter reset, since reabrePedidos takes both condition and
    // parameters from GB_Filtro.
    Filtrar();
    reabreCarga();
    GB_Filtro->MontaCriterios();
    reabreSetores();
    mostraPesos();
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::formClose(ui::CloseAction& action) {
    // The next show opens on "Pedidos Disponíveis": its list, whatever page this show ended on.
    sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::Ampla);
    framework::TF_Single_Form::formClose(action);
}

// The common way to open an order list. The query is closed before its text changes, the
// parameters are bound to the new text, and the buttons are refreshed once the row count is known,
// so callers need not do it.
void TF_Romaneio_Detalhe_Pedido_Transbordo::abre(db::Query& q, const std::string& sql) {
    q.close();
    q.sql() = sql;
    // The same set of values goes to candidates, load and sectors alike, so all of them describe
    // one departure, company and child manifest.
    defineParametro(q, "data_saida", mestre().fieldByName("DATA_SAIDA").value());
    defineParametro(q, "codigo_empresa", empresa());
    defineParametro(q, "sequencial_romaneio", romaneioFilho());
    defineParametro(q, "ordem_carregamento_romaneio", db::Value(int64_t(0)));
    defineParametro(q, "data_preferencia", mestre().fieldByName("DATA").value());
    // Binds the values that belong to the condition reabrePedidos appended; it has to come after
    // the new text is in place and before the opening.
    GB_Filtro->defineParametros(q);
    q.open();
    atualizaBotoes();
}

// The text stays as set in the constructor, so rebinding is enough. One value of :romaneio serves
// both its uses in the statement: the order's manifest and the exclusion of re-deliveries already
// controlled there. Reading again also clears the tick marks.
void TF_Romaneio_Detalhe_Pedido_Transbordo::abreNotas(db::Query& q, const db::Value& romaneio) {
    q.close();
    q.paramByName("empresa").setValue(db::Value(empresa()));
    q.paramByName("romaneio").setValue(romaneio);
    q.open();
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::reabreCarga() {
    abre(Q_Carga, montagem::kCargaTransbordo.text());
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::reabreSetores() {
    abre(Q_Setor, montagem::kSetores.text());
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::paginaAvulsoMudou() {
    // Moving to a page swaps the list's statement: the wide available list, or the orders on other
    // manifests (the master's among them) by arrival, newest first.
    if (PageControlAvulso->currentWidget() == TabPedidosMontados)
        sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::OutrosRomaneios);
    else
        sql_pedido_disponivel = montagem::sqlCandidatos(montagem::Lista::Ampla);
    // Called after the statement is chosen, because reabrePedidos derives the ordering from it.
    Filtrar();
}

// Focus goes to the grid of the inner page in view, even when the sector page is on top, and then
// the shared candidate query is read again.
void TF_Romaneio_Detalhe_Pedido_Transbordo::Filtrar() {
    (PageControlAvulso->currentWidget() == TabPedidosMontados ? grdPedidosMontados : grdPedidosDisponiveis)
        ->view()
        ->setFocus();
    reabrePedidos();
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::reabrePedidos() {
    // The list is recognised by comparing its text with the statement for other manifests, so no
    // separate flag has to be kept in step. Any other text, the strict one included, takes the
    // wide list's ordering.
    const bool montados = sql_pedido_disponivel == montagem::sqlCandidatos(montagem::Lista::OutrosRomaneios);
    // The filter's condition goes between the candidate statement and the ORDER BY, so the
    // statement must end where a further condition can follow.
    abre(Q_Pedido_Disponivel, sql_pedido_disponivel + GB_Filtro->condicao() +
                                  (montados ? "\n ORDER BY V.data_chegada DESC"
                                            : montagem::ordemCandidatos(montagem::Lista::Ampla)));
}

// Adding needs a row in the list of the page in view, with any page but the loose orders counted
// as the sector list. Removing and viewing items both need a row in the load.
void TF_Romaneio_Detalhe_Pedido_Transbordo::atualizaBotoes() {
    const bool avulso = PageControl->currentWidget() == TabAvulso;
    const db::Query& q = avulso ? Q_Pedido_Disponivel : Q_Setor;
    B_Adiciona->setEnabled(q.active() && !q.isEmpty());
    B_Remove->setEnabled(Q_Carga.active() && !Q_Carga.isEmpty());
    B_ItensPedido->setEnabled(B_Remove->isEnabled());
}

// Has the editor read the weights again before showing them, so it must run after the assignments
// are made. With no row the labels go blank rather than keep the old figures.
void TF_Romaneio_Detalhe_Pedido_Transbordo::mostraPesos() {
    editor_.ReabrePeso();
    const db::Query& p = editor_.Q_Peso;
    auto mostra = [&p](QLabel* l, const char* f) {
        l->setText(p.active() && !p.isEmpty() ? QString::fromStdString(p.fieldByName(f).displayText()) : QString());
    };
    mostra(lblPesoBruto, "PESO_BRUTO");
    mostra(lblCapacidade, "CAPACIDADE_CARGA");
    mostra(lblDisponivel, "CAPACIDADE_DISPONIVEL");
}

bool TF_Romaneio_Detalhe_Pedido_Transbordo::validaClienteInadimplenteRomaneio(double codigoCliente,
                                                                              double codigoEmpresa) {
    // The check works on a copy of the user and date stamp, which is stored back whether or not
    // the customer is accepted. B_AdicionaClick reads these members when it assigns the order, so
    // the check has to run first.
    CarimboInclusao carimbo{usuarioInclusaoRomaneio, dataInclusaoRomaneio};
    const bool aceita = manifests::validaClienteInadimplenteRomaneio(this, codigoCliente, codigoEmpresa, carimbo);
    usuarioInclusaoRomaneio = carimbo.usuarioInclusaoRomaneio;
    dataInclusaoRomaneio = carimbo.dataInclusaoRomaneio;
    return aceita;
}

// Attaches the marked rows of the page in view, or its current row, to the child: single orders on
// the loose page, whole sectors on the other. Afterwards the load and weights are read again.
void TF_Romaneio_Detalhe_Pedido_Transbordo::B_AdicionaClick() {
    AtribuicaoRomaneio atribuicao(base());
    // The mode was chosen at show: an invoice authorised since then on the order's manifest keeps
    // the order there, or order and invoice would end on different manifests.
    atribuicao.defineImpedimento([](double pedido, const QString& numeroPedido) -> std::optional<QString> {
        // No row means no obstacle and the assignment goes on; a row gives the refusal text. The
        // query runs for the order in hand, so it sees the invoices as they are then, not as they
        // were when the list was opened.
        if (!db::atMostOne(base(), kNotaAutorizadaDoPedido, {{"pedido", pedido}})) return std::nullopt;
        return "Atenção! O Pedido " + numeroPedido +
               " possui nota fiscal autorizada e só pode ir para o romaneio de transbordo com suas notas "
               "fiscais. Verifique!";
    });
    ui::PerItemAction acao;
    // The child and the company are read once before the loop, so every row of this click goes to
    // the same manifest.
    const double filho = numero(romaneioFilho());
    const double companhia = empresa();
    if (PageControl->currentWidget() == TabAvulso) {
        ui::DataGrid* grade =
            PageControlAvulso->currentWidget() == TabPedidosMontados ? grdPedidosMontados : grdPedidosDisponiveis;
        db::Query& q = Q_Pedido_Disponivel;
        const std::vector<int> linhas = marcadasOuAtual(grade, q);
        // Brings back the rows that were attached, to be taken off the list, and the last order
        // attached, null if there was none.
        const montagem::Adicionados feitos = montagem::adicionaPedidos(
            q, linhas, acao,
            [&](double cliente) { return validaClienteInadimplenteRomaneio(cliente, companhia); },
            [&](int linha, double pedido) {
                // The stamp is built at the moment of assignment, from what the latest customer
                // check left in the members. The manifest shown on the row goes along as the last
                // argument.
                return atribuicao.atribui(pedido, filho,
                                          CarimboInclusao{usuarioInclusaoRomaneio, dataInclusaoRomaneio},
                                          valorNaLinha(q, linha, "SEQUENCIAL_ROMANEIO"));
            });
        // Refused rows stay in the list.
        retiraLinhas(q, grade, feitos.linhas);
        reabreCarga();
        // Opening the load again loses its position, so the order just attached is sought after
        // that, provided one was attached.
        if (!feitos.ultimo.isNull()) Q_Carga.locate("SEQUENCIAL_PEDIDO", feitos.ultimo);
    } else {
        // Every customer the sector puts on the manifest passes the overdue check, or the row
        // attaches nothing; each customer's orders carry the stamp of its own check.
        const montagem::Adicionados feitos =
            montagem::adicionaSetores(Q_Setor, marcadasOuAtual(grdSetor, Q_Setor), acao, atribuicao,
                                      companhia, filho, verificaClientesPela(*this, companhia));
        retiraLinhas(Q_Setor, grdSetor, feitos.linhas);
        reabreCarga();
    }
    mostraPesos();
    atualizaBotoes();
}

// Takes the marked orders off the child after a warning if lots were picked for them. The
// candidate and sector lists are then read again, because the released orders may belong there.
void TF_Romaneio_Detalhe_Pedido_Transbordo::B_RemoveClick() {
    // There is no fallback to the current row here, so an order leaves the load just when it has
    // been marked explicitly.
    const std::vector<int> linhas = emOrdem(grdCarga->selectedRows());
    if (linhas.empty()) {
        ui::interaction().messageBox(QString("Selecione pelo menos 1 pedido para ser removido da carga!") + kCtrl,
                                     kTituloAdvertencia, ui::BoxIcon::Warning, ui::mbOK);
        return;
    }
    // The shipped check counts every marked order, re-deliveries included.
    std::string pedidos;
    // Builds the inside of an array literal: orders 101 and 102 become "101,102" and are bound as
    // "{101,102}". The cast to an integer matters because to_string on a double would write
    // 101.000000.
    for (int linha : linhas) {
        if (!pedidos.empty()) pedidos += ",";
        pedidos += std::to_string(int64_t(numero(valorNaLinha(Q_Carga, linha, "SEQUENCIAL_PEDIDO"))));
    }
    QStringList numeros;
    // The statement is distinct by order number, so an order with several lots is listed once.
    // With lots on 2 of 5 marked orders, the question names those 2 but its answer covers all 5.
    for (const db::Row& r : db::all(base(), kPedidosComLote, {{"pedidos", "{" + pedidos + "}"}}))
        numeros << texto(r[0]);
    if (!numeros.isEmpty()) {
        const QString pergunta =
            "Existem " + QString::number(numeros.size()) +
            " pedidos selecionados com situação \"expedido/em expedição\".\rPedidos => " + numeros.join(", ") +
            "\rDeseja remover esses pedidoS desse romaneio?\r\rOBSERVAÇÃO: Retirar esses pedidos não anulará a "
            "expedição dos mesmos que já se encontra baixado no estoque.";
        // Any answer other than Yes leaves before the first order is touched.
        if (ui::interaction().messageBox(pergunta, kTituloAdvertencia, ui::BoxIcon::Warning, ui::mbYesNo) != ui::mrYes)
            return;
    }
    AtribuicaoRomaneio atribuicao(base());
    ui::PerItemAction acao;
    const double filho = numero(romaneioFilho());
    // The row numbers were collected beforehand and stay valid because no row leaves the list
    // during the loop; retiraLinhas takes them out afterwards.
    for (int linha : linhas) {
        acao.item([&] {
            Q_Carga.moveTo(linha);
            atribuicao.desfaz(numero(valorNaLinha(Q_Carga, linha, "SEQUENCIAL_PEDIDO")), filho);
        });
    }
    // The load list is not read again: the rows leave it as they are.
    retiraLinhas(Q_Carga, grdCarga, linhas);
    // Besides bringing back the released orders, this refreshes the buttons through abre. By then
    // the rows have left the load, so removing the last one disables the remove button.
    reabrePedidos();
    reabreSetores();
    mostraPesos();
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::B_OrdemCarregamentoClick() {
    // The loading-order editor reads its manifest from the master editor's number: the child's for
    // this once.
    TF_Romaneio_Detalhe& mestreEditor = editor_.mestre();
    const double anterior = mestreEditor.numero_romaneio;
    mestreEditor.numero_romaneio = numero(romaneioFilho());
    // The destructor puts the master's number back on a normal return and on an exception alike;
    // otherwise the master editor would go on working with the child's number.
    struct Restaura {
        TF_Romaneio_Detalhe& e;
        double n;
        ~Restaura() { e.numero_romaneio = n; }
    } restaura{mestreEditor, anterior};
    // Declared after the restoring object and so destroyed before it: the dialog sees the child's
    // number for its whole life.
    auto ordem = std::make_unique<TF_Romaneio_Detalhe_Ordem_Carregamento>(mestreEditor);
    ordem->showModal();
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::B_FeriadosClick() {
    // The "Avulso" list whatever its inner page, and the child's load; the dialog at its own size.
    GB_Legenda->MostraFeriados(Q_Pedido_Disponivel.sql().text(), montagem::kCargaTransbordo.text());
}

// Marks all rows of a grid in addition to those already marked. A grid without a dataset, or with
// a closed or empty one, is left alone.
void TF_Romaneio_Detalhe_Pedido_Transbordo::SelecionaTodos(ui::DataGrid* grade) {
    db::Dataset* d = grade->dataSource()->dataset();
    if (!d || !d->active() || d->isEmpty()) return;
    QItemSelectionModel* marcas = grade->view()->selectionModel();
    // Going from last to first leaves the dataset on the first row: with three rows the visits are
    // 2, 1, 0.
    for (int linha = d->rowCount() - 1; linha >= 0; --linha) {
        d->moveTo(linha);
        // Selecting column 0 with the Rows flag extends the mark to the whole line, and Select
        // adds to the selection without clearing what earlier turns marked.
        marcas->select(grade->model()->index(linha, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

// Writes the mark into every row of the list: 1 or 0 as given, or the opposite of the present one
// when the value is negative.
void TF_Romaneio_Detalhe_Pedido_Transbordo::MarcaNotas(db::Query& q, int valor) {
    if (!q.active() || q.isEmpty()) return;
    const int atual = q.currentRow();
    // Display updates are held while the cursor visits each row. The original row is made current
    // again before they resume, so the user's place in the list is kept.
    q.disableControls();
    for (int i = 0; i < q.rowCount(); ++i) {
        q.moveTo(i);
        db::Field& f = q.fieldByName("SELECIONA");
        // With -1 a row at 1 becomes 0 and any other value becomes 1, so marks of 1, 0, 1 turn
        // into 0, 1, 0.
        const int novo = valor >= 0 ? valor : (numero(f.value()) == 1 ? 0 : 1);
        q.edit();
        f.setInt(novo);
        q.post();
    }
    q.moveTo(atual);
    q.enableControls();
}

// Moves the marked invoices and their orders from one manifest to the other. Both directions use
// it: the source list is passed in and the destination list is worked out from it.
void TF_Romaneio_Detalhe_Pedido_Transbordo::transfereNotas(db::Query& origem, const db::Value& de,
                                                           const db::Value& para, const char* aviso) {
    // A box ticked a moment ago may still be an unposted edit; posting it first makes that row
    // count as marked.
    if (origem.active() && origem.editing()) origem.post();
    // The marked rows are gathered before anything moves, so an empty choice ends with the warning
    // and without reading either list again.
    std::vector<int> marcadas;
    for (int i = 0; origem.active() && i < origem.rowCount(); ++i)
        if (numero(valorNaLinha(origem, i, "SELECIONA")) == 1) marcadas.push_back(i);
    if (marcadas.empty()) {
        ui::messageDlg(QString::fromUtf8(aviso), ui::DlgType::Warning, ui::mbOK);
        return;
    }
    // The moving list's display stays frozen until it is read again; the other list follows,
    // whatever happened on the way.
    db::Query& destino = &origem == &Q_NotasMestre ? Q_NotasTransbordo : Q_NotasMestre;
    origem.disableControls();
    ui::PerItemAction acao;
    // Runs when the method ends, even through an exception. It is declared after acao and before
    // atribuicao, so it is destroyed after the latter and can still use the former for both
    // readings.
    struct Rele {
        TF_Romaneio_Detalhe_Pedido_Transbordo& f;
        ui::PerItemAction& acao;
        db::Query& origem;
        db::Query& destino;
        const db::Value& de;
        const db::Value& para;
        ~Rele() {
            acao.refresh([this] { f.abreNotas(origem, de); });
            // Display resumes between the two readings, once the source shows its new content.
            origem.enableControls();
            acao.refresh([this] { f.abreNotas(destino, para); });
        }
    } rele{*this, acao, origem, destino, de, para};
    AtribuicaoRomaneio atribuicao(base());
    // The row numbers hold through the loop because the source list is not read again until Rele
    // is destroyed.
    for (int linha : marcadas) {
        const db::Value nota = valorNaLinha(origem, linha, "SEQUENCIAL_NOTA_SAIDA");
        // The order moves only while it is still on the manifest the list showed, and its invoice
        // with it in the same transaction.
        acao.item([&] {
            atribuicao.transfere(numero(valorNaLinha(origem, linha, "SEQUENCIAL_PEDIDO")), numero(de),
                                 numero(para), [&nota, &para] {
                                     // The invoice's update is handed to transfere as a callback,
                                     // so it takes part in the order's move instead of running on
                                     // its own afterwards.
                                     db::run(base(), kMoveNota, {{"romaneio", para}, {"nota", nota}});
                                 });
        });
    }
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::B_AdicionaNotaClick() {
    // From master to child. The two numbers are temporaries that last until the call returns, long
    // enough for the references Rele keeps.
    transfereNotas(Q_NotasMestre, romaneioMestre(), romaneioFilho(),
                   "Atenção! É ncessário selecionar ao menos um pedido para realizar o Transbordo.");
}

void TF_Romaneio_Detalhe_Pedido_Transbordo::B_RemoveNotaClick() {
    // The reverse trip: the child's list is the source, and the marked invoices return to the
    // master with their orders.
    transfereNotas(Q_NotasTransbordo, romaneioFilho(), romaneioMestre(),
                   "Atenção! É ncessário selecionar ao menos um pedido para Desfazer o Transbordo.");
}

}  // namespace ordax::manifests
