/*
 * Shows the active orders of one manifest in a grid, lets the user type a loading position on
 * them, and prints the list. formShow opens the cached query and posts the rows with no previous
 * manifest. Every post ends in Q_Pedido_RomaneioAfterPost, which locks the order, writes its
 * position and may renumber the others. Closing posts a pending edit first and, for one line of
 * business, refuses repeated positions. The print buttons go through relatorio(), which reruns the
 * same SELECT under another ordering and rebuilds the layout. The manifest number and the loading
 * configuration are read from editor_, so they must be set before the form is shown.
 */
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"

#include <QHBoxLayout>
#include <QPrinter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>
#include <set>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/traducoes.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/report/dataset_source.h"
#include "platform/report/document.h"
#include "platform/report/preview.h"
#include "platform/report/report.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

// The manifest's active orders as the editor and its printout show them. A position of 0 (none
// yet) shows the client's delivery sequence, which a post then writes. Values are less the order's
// discounts, each applied to the undiscounted value.
std::string sqlPedidos(const std::string& ordem) {
    // The ordering text goes outside the subquery x, so it can sort by computed columns such as
    // valor_total or cidade. The three discounts are added up before they are applied: 200.00 with
    // 5, 3 and 2 percent gives 200 * (1 - 0.05 - 0.03 - 0.02) = 180.00, where one after another
    // would give about 180.61. An order with its own delivery place takes street and district from
    // there, otherwise from the client.
    return "/*PRG # 6076*/\n"
           "SELECT x.* FROM (\n"
           "SELECT CAST(CASE WHEN COALESCE(p.ordem_carregamento, 0) = 0 THEN c.sequencia_entrega\n"
           "                 ELSE p.ordem_carregamento END AS numeric(5)) AS ordem_carregamento,\n"
           "       ra.sequencial_romaneio AS romaneio,\n"
           "       p.numero_pedido, p.data_chegada, p.sequencial_pedido, p.codigo_representante,\n"
           "       p.sequencial_categoria_pedido, p.preferencia_faturamento,\n"
           "       p.codigo_cliente, c.cgc, c.nome AS razao_social, c.nome_fantazia, "
           "c.sequencial_regiao_venda,\n"
           "       c.id_setor_entrega, COALESCE(le.id_cidade, c.id_cidade) AS codigo_cidade, "
           "c.horario_recebimento,\n"
           "       CASE WHEN le.sequencial_local_entrega IS NOT NULL\n"
           "            THEN concat_ws(' ', le.endereco, le.numero) ELSE concat_ws(' ', c.endereco, "
           "c.numero) END\n"
           "         AS endereco,\n"
           "       CASE WHEN le.sequencial_local_entrega IS NOT NULL THEN le.bairro ELSE c.bairro END AS "
           "bairro,\n"
           "       concat(ci.descricao, CASE WHEN ci.uf IS NOT NULL THEN concat(' (', ci.uf, ')') END) AS cidade,\n"
           "       se.descricao AS descricao_setor_entrega,\n"
           "       v.valor * (1 - COALESCE(p.desconto_promocional, 0) / 100 - COALESCE(p.desconto_concedido, "
           "0) / 100\n"
           "                    - COALESCE(p.desconto_especial, 0) / 100) AS valor_total,\n"
           "       v.faturar * (1 - COALESCE(p.desconto_promocional, 0) / 100 - "
           "COALESCE(p.desconto_concedido, 0) / 100\n"
           "                      - COALESCE(p.desconto_especial, 0) / 100) AS valor_total_faturar,\n"
           "       ordax_ven.calcula_peso_itens_pedido(p.sequencial_pedido) AS peso_bruto,\n"
           "       p.sequencial_romaneio AS numero_romaneio\n"
           "  FROM ordax_ven.pedido p\n"
           "  CROSS JOIN LATERAL (SELECT ordax_ven.valor_pedido(p.sequencial_pedido) AS valor,\n"
           "                             ordax_ven.valor_pedido_faturar(p.sequencial_pedido) AS faturar) v\n"
           "  LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
           "  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = "
           "p.sequencial_local_entrega\n"
           "  LEFT JOIN ordax_fin.cidade ci ON ci.id_cidade = COALESCE(le.id_cidade, c.id_cidade)\n"
           "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
           "  LEFT JOIN ordax_ven.romaneio ra ON ra.sequencial_romaneio = p.sequencial_romaneio_anterior\n"
           " WHERE p.sequencial_romaneio = :SEQUENCIAL_ROMANEIO AND p.situacao = 'A'\n"
           ") x\n" +
           ordem;
}

// The grid: the order loaded first comes last when the configuration delivers in reverse.
const std::string kOrdemGrade =
    " ORDER BY CASE WHEN COALESCE(CAST(:ORDEM_CARREGAMENTO_ROMANEIO AS numeric), 0) = 0 THEN "
    "x.ordem_carregamento END,\n"
    "          CASE WHEN COALESCE(CAST(:ORDEM_CARREGAMENTO_ROMANEIO AS numeric), 0) <> 0 THEN "
    "x.ordem_carregamento END "
    "DESC,\n"
    "          x.numero_pedido";

// The printout: no order of its own; one of the optional blocks is switched on.
const std::string kOrdemRelatorio =
    "/*P_ORDER_CARREGAMENTO(R) ORDER BY x.ordem_carregamento, x.numero_pedido P_ORDER_CARREGAMENTO(R)*/\n"
    "/*P_ORDER_PEDIDO(R) ORDER BY x.numero_pedido P_ORDER_PEDIDO(R)*/\n"
    "/*P_ORDER_CLIENTE(R) ORDER BY x.codigo_cliente P_ORDER_CLIENTE(R)*/\n"
    "/*P_ORDER_FANTAZIA(R) ORDER BY x.nome_fantazia P_ORDER_FANTAZIA(R)*/\n"
    "/*P_ORDER_RAZAO(R) ORDER BY x.razao_social P_ORDER_RAZAO(R)*/\n"
    "/*P_ORDER_ENTREGA(R) ORDER BY x.descricao_setor_entrega P_ORDER_ENTREGA(R)*/\n"
    "/*P_ORDER_ENDERECO(R) ORDER BY x.endereco P_ORDER_ENDERECO(R)*/\n"
    "/*P_ORDER_BAIRRO(R) ORDER BY x.bairro P_ORDER_BAIRRO(R)*/\n"
    "/*P_ORDER_PESO(R) ORDER BY x.peso_bruto P_ORDER_PESO(R)*/\n"
    "/*P_ORDER_CIDADE(R) ORDER BY x.cidade P_ORDER_CIDADE(R)*/\n"
    "/*P_ORDER_VALOR_TOTAL(R) ORDER BY x.valor_total P_ORDER_VALOR_TOTAL(R)*/\n"
    "/*P_ORDER_VALOR_FATURAR(R) ORDER BY x.valor_total_faturar P_ORDER_VALOR_FATURAR(R)*/";

// The names of the optional blocks in kOrdemRelatorio. preparaRelatorio switches this list off
// before it picks one, so a block added above must be added here too; left out, it could stay on
// beside another and give the statement two ORDER BY clauses.
const QStringList kBlocos = {"P_ORDER_CARREGAMENTO", "P_ORDER_PEDIDO",      "P_ORDER_CLIENTE",
                             "P_ORDER_FANTAZIA",     "P_ORDER_RAZAO",       "P_ORDER_ENTREGA",
                             "P_ORDER_ENDERECO",     "P_ORDER_BAIRRO",      "P_ORDER_PESO",
                             "P_ORDER_CIDADE",       "P_ORDER_VALOR_TOTAL", "P_ORDER_VALOR_FATURAR"};

// The order row locked while it is still on this manifest: a position is never written on an
// order another clerk has meanwhile taken off it.
const db::Statement kTravaNoRomaneio{
    "manifests.ordem_carregamento_trava",
    "SELECT numero_pedido FROM ordax_ven.pedido\n"
    " WHERE sequencial_pedido = :pedido AND sequencial_romaneio = :romaneio\n"
    " FOR UPDATE"};
// The edited order is left out, or it would find itself. One row is enough because the question to
// the user names a single order. A null position equals nothing in SQL, so clearing a cell finds
// no repeat.
const db::Statement kOutroNaMesmaOrdem{"manifests.ordem_carregamento_repetida",
                                       "/*PRG # 6076*/ SELECT numero_pedido FROM ordax_ven.pedido\n"
                                       " WHERE sequencial_romaneio = :romaneio AND situacao = 'A'\n"
                                       "   AND ordem_carregamento = :ordem AND sequencial_pedido <> :pedido\n"
                                       " ORDER BY numero_pedido LIMIT 1"};
// Every other active order from the typed position on moves one place down, in position order.
const db::Statement kReorganizaOrdem{
    "manifests.reorganiza_ordem",
    "/*PRG # 6076*/ UPDATE ordax_ven.pedido p SET ordem_carregamento = CAST(:ordem AS numeric) + n.passo\n"
    "  FROM (SELECT sequencial_pedido,\n"
    "               row_number() OVER (ORDER BY ordem_carregamento, sequencial_pedido) AS passo\n"
    "          FROM ordax_ven.pedido\n"
    "         WHERE sequencial_romaneio = :romaneio AND situacao = 'A' AND sequencial_pedido <> :pedido\n"
    "           AND ordem_carregamento >= :ordem) n\n"
    " WHERE p.sequencial_pedido = n.sequencial_pedido"};

using framework::base;

// The position cell in the tooltip colour while positions may be changed; its editor takes what
// the column holds (whole numbers of five digits at most).
class DelegatePosicao : public ui::FieldDelegate {
  public:
    DelegatePosicao(const bool& alteravel, QObject* pai) : ui::FieldDelegate(pai), alteravel_(alteravel) {}
    // The base call comes first because it fills the option from the cell; a brush set before it
    // could be overwritten.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        ui::FieldDelegate::initStyleOption(opcao, indice);
        opcao->backgroundBrush = opcao->palette.brush(alteravel_ ? QPalette::ToolTipBase : QPalette::Window);
    }

  private:
    // Held by reference because the form creates the delegate in its constructor and learns the
    // real value later, in formShow. A copy would keep the colour of the initial value.
    const bool& alteravel_;
};

// Builds a fixed label in 8-point type. Other kinds of element start from it as well: campo and
// the footer's date and page number pass an empty text and then change the kind.
report::Element texto(const QString& t, double x, double y, double largura, double altura = 5,
                      Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter, bool negrito = false) {
    report::Element e;
    e.kind = report::ElementKind::Label;
    e.text = t;
    e.rect = QRectF(x, y, largura, altura);
    e.alignment = alinhamento;
    e.font.setPointSizeF(8);
    e.font.setBold(negrito);
    return e;
}

// Builds an element that prints a field of the current row. It sits at the top of its band, y = 0,
// which suits the detail line; a caller that needs it lower moves the rectangle afterwards, as the
// weight total does.
report::Element campo(const QString& nome, double x, double largura,
                      Qt::Alignment alinhamento = Qt::AlignLeft, const QString& formato = {}) {
    report::Element e = texto({}, x, 0, largura, 5, alinhamento | Qt::AlignVCenter);
    e.kind = report::ElementKind::DataText;
    e.field = nome;
    e.displayFormat = formato;
    return e;
}

}  // namespace

// Sets up queries, handlers and widgets but opens no data; formShow does that for the manifest
// then set in the editor. retranslateUi comes last because it writes to the buttons and grid
// columns created here.
TF_Romaneio_Detalhe_Ordem_Carregamento::TF_Romaneio_Detalhe_Ordem_Carregamento(TF_Romaneio_Detalhe& editor)
    : framework::TF_Single_Form(ComTraducoes(&editor)), editor_(editor) {
    setObjectName("F_Romaneio_Detalhe_Ordem_Carregamento");
    Q_Pedido_Romaneio.name = "Q_Pedido_Romaneio";
    Q_Pedido_Romaneio.sql() = sqlPedidos(kOrdemGrade);
    // With cached updates a post changes only the row in memory. That leaves
    // Q_Pedido_RomaneioAfterPost to decide whether the position goes to the database or is taken
    // back.
    Q_Pedido_Romaneio.setCachedUpdates(true);
    // The manifest is part of the condition, with the value the row had when it was read, so an
    // order that has since moved to another manifest is not matched. The loading position is the
    // one column this form writes.
    Upd_Pedido_Romaneio.modifySql =
        "/*PRG # 6076*/\n"
        "UPDATE ordax_ven.pedido SET ordem_carregamento = :ORDEM_CARREGAMENTO\n"
        " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO AND sequencial_romaneio = :OLD_NUMERO_ROMANEIO";
    Upd_Pedido_Romaneio.insertSql = " ";
    Upd_Pedido_Romaneio.deleteSql = " ";
    Q_Pedido_Romaneio.setUpdateObject(&Upd_Pedido_Romaneio);
    // Set on opening, so the formats are also in place after the close and open that follow a
    // renumbering.
    Q_Pedido_Romaneio.afterOpen = [](db::Dataset& q) {
        q.fieldByName("ORDEM_CARREGAMENTO").setDisplayFormat(",0.000");
        for (const char* f : {"VALOR_TOTAL", "VALOR_TOTAL_FATURAR"})
            q.fieldByName(f).setDisplayFormat(",0.00");
        q.fieldByName("PESO_BRUTO").setDisplayFormat("###,##0.00");
    };
    Q_Pedido_Romaneio.afterPost = [this](db::Dataset&) { Q_Pedido_RomaneioAfterPost(); };
    // Orders are not added here: a new row goes at once.
    Q_Pedido_Romaneio.afterInsert = [](db::Dataset& q) { q.cancel(); };
    DS_Pedido_Romaneio.setDataset(&Q_Pedido_Romaneio);
    Q_Relatorio.name = "Q_Relatorio";
    Q_Relatorio.sql() = sqlPedidos(kOrdemRelatorio);

    B_Visualiza = Panel_ToolBar->addButton("B_Visualiza",
                                           style()->standardIcon(QStyle::SP_FileDialogContentsView), B_Sair);
    B_Print = Panel_ToolBar->addButton("B_Print", style()->standardIcon(QStyle::SP_DialogSaveButton), B_Sair);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    // The position must stay the first column: the delegate, the click handler and the read-only
    // switch in formShow address it as index 0. formShow moves another column, but from a place
    // after this one.
    DBGrid1->addColumn("ORDEM_CARREGAMENTO");
    for (const char* f : {"NUMERO_PEDIDO", "CODIGO_CLIENTE", "NOME_FANTAZIA", "RAZAO_SOCIAL",
                          "DESCRICAO_SETOR_ENTREGA", "HORARIO_RECEBIMENTO", "ENDERECO", "BAIRRO",
                          "PESO_BRUTO", "CIDADE", "VALOR_TOTAL", "VALOR_TOTAL_FATURAR"})
        DBGrid1->addColumn(f).readOnly = true;
    {
        // Sums the weight of the listed orders in the grid's footer, in the same format as the
        // cells.
        ui::GridColumn* peso = DBGrid1->columnByField("PESO_BRUTO");
        peso->summary = ui::Summary::Sum;
        peso->summaryFormat = "###,##0.00";
    }
    DBGrid1->setFooterVisible(true);
    DBGrid1->setDataSource(&DS_Pedido_Romaneio);
    bodyLayout()->addWidget(DBGrid1, 1);
    resize(1000, 520);

    DBGrid1->view()->setItemDelegateForColumn(0, new DelegatePosicao(alteravel_, DBGrid1));
    // A click anywhere edits that row's position.
    ui::connectGuarded(DBGrid1->view(), &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        // formShow makes this column read-only when the manifest may not be changed; a click then
        // just selects.
        if (DBGrid1->columns()[0].readOnly) return;
        // Takes the clicked row but column 0, so a click on a client's name opens the position
        // editor of that order.
        const QModelIndex posicao = DBGrid1->model()->index(i.row(), 0);
        DBGrid1->view()->setFocus();
        DBGrid1->view()->setCurrentIndex(posicao);
        DBGrid1->view()->edit(posicao);
    });
    // Only remembers the field. The grid keeps its order; preparaRelatorio uses the name when it
    // has no position to sort by.
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) { vNomeCampoOrdenacao = c.fieldName; };
    ui::connectGuarded(B_Visualiza, &QToolButton::clicked, this, [this] { B_VisualizaClick(); });
    ui::connectGuarded(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    retranslateUi();
}

TF_Romaneio_Detalhe_Ordem_Carregamento::~TF_Romaneio_Detalhe_Ordem_Carregamento() = default;

// Read from the editor at each call and not stored, so the same form can be shown again for
// another manifest.
double TF_Romaneio_Detalhe_Ordem_Carregamento::romaneio() const {
    return editor_.numero_romaneio;
}

// Runs in the constructor and again from formShow, because the position column's title and width
// depend on a setting of the editor that may have changed in between.
void TF_Romaneio_Detalhe_Ordem_Carregamento::retranslateUi() {
    framework::TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Detalhes Ordem Carregamento"));
    framework::setButtonTexts(B_Visualiza, tr("&Visualiza"));
    framework::setButtonTexts(B_Print, tr("&Imprime"));
    // Finds the column by field name, as formShow can change its place in the grid. A field
    // without a column is skipped.
    auto titulo = [this](const char* f, const QString& t) {
        if (ui::GridColumn* c = DBGrid1->columnByField(f)) c->caption = t;
    };
    // A setting of 1 gives "Ordem Carregamento" at width 100; any other value gives the shorter
    // "Ordem Embarque" at width 70.
    const bool carregamento = editor_.v_ordem_carregamento_romaneio == 1;
    if (ui::GridColumn* c = DBGrid1->columnByField("ORDEM_CARREGAMENTO")) {
        c->caption = carregamento ? tr("Ordem Carregamento") : tr("Ordem Embarque");
        c->width = carregamento ? 100 : 70;
    }
    titulo("NUMERO_PEDIDO", tr("Pedido"));
    titulo("CODIGO_CLIENTE", tr("Cliente"));
    titulo("NOME_FANTAZIA", tr("Fantasia"));
    titulo("RAZAO_SOCIAL", tr("Razão Social"));
    titulo("DESCRICAO_SETOR_ENTREGA", tr("Setor Entrega"));
    titulo("ENDERECO", tr("Endereço "));
    titulo("BAIRRO", tr("Bairro"));
    titulo("PESO_BRUTO", tr("Peso Bruto"));
    titulo("CIDADE", tr("Cidade"));
    titulo("VALOR_TOTAL", tr("Valor Total"));
    titulo("VALOR_TOTAL_FATURAR", tr("Total a Faturar"));
    titulo("HORARIO_RECEBIMENTO", tr("Horário Recebimento"));
    // Comes after the captions and the width are set, so that one call brings the grid up to date
    // with all of them.
    DBGrid1->applyColumns();
}

// Loads the manifest, writes the first positions, then adapts the grid. The permission and the
// column layout are worked out at each showing, since both can differ from one manifest to the
// next.
void TF_Romaneio_Detalhe_Ordem_Carregamento::formShow() {
    framework::TF_Single_Form::formShow();
    // A title clicked during an earlier showing must not decide how this manifest prints.
    vNomeCampoOrdenacao.clear();
    // Closed before the parameters change, so that the open below runs the query again for the
    // current manifest.
    Q_Pedido_Romaneio.close();
    Q_Pedido_Romaneio.paramByName("SEQUENCIAL_ROMANEIO").setDouble(romaneio());
    Q_Pedido_Romaneio.paramByName("ORDEM_CARREGAMENTO_ROMANEIO")
        .setDouble(editor_.v_ordem_carregamento_romaneio);
    Q_Pedido_Romaneio.open();
    // Orders that never travelled get the position shown (their client's delivery sequence).
    InicializandoForm = true;
    // The flag has to be cleared on failure too. Left on, Q_Pedido_RomaneioAfterPost would go on
    // skipping the check for repeats when the user types positions.
    try {
        for (int i = 0; i < Q_Pedido_Romaneio.rowCount(); ++i) {
            Q_Pedido_Romaneio.moveTo(i);
            // ROMANEIO is the order's previous manifest, not the current one. An order that has
            // one is left as it is stored.
            if (!Q_Pedido_Romaneio.fieldByName("ROMANEIO").isNull()) continue;
            // Nothing is typed into the row: the post alone starts the write in afterPost. An
            // order stored with position 0 whose client has delivery sequence 12 is listed with
            // 12, and 12 is what gets written.
            Q_Pedido_Romaneio.edit();
            Q_Pedido_Romaneio.post();
        }
    } catch (...) {
        InicializandoForm = false;
        throw;
    }
    InicializandoForm = false;
    // The loop leaves the cursor on the last row; the user starts at the top. An empty manifest
    // has no row to go to.
    if (Q_Pedido_Romaneio.rowCount() > 0) Q_Pedido_Romaneio.first();

    // The delegate holds a reference to this member, so the colour of the position cells follows
    // the new value.
    alteravel_ = framework::RomaneioIntegradoAlteravel(romaneio());
    retranslateUi();
    DBGrid1->columns()[0].readOnly = !alteravel_;
    // The receiving time goes beside the sector when the company makes it compulsory.
    auto& colunas = DBGrid1->columns();
    // Gives the index of a field's column, or the number of columns when it is not there.
    auto posicao = [&colunas](const char* campo) {
        for (size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i].fieldName == QLatin1String(campo)) return i;
        return colunas.size();
    };
    const size_t horario = posicao("HORARIO_RECEBIMENTO");
    // Copied before the erase, which destroys the element in the vector.
    ui::GridColumn coluna = colunas[horario];
    colunas.erase(colunas.begin() + std::ptrdiff_t(horario));
    // Searched after the erase, since the columns behind the removed one have moved down by one.
    // From the initial layout the time is at 6. When it is compulsory the sector is found at 5 and
    // the time goes back to 6; otherwise the total to invoice is found at 11 and the time goes to
    // 12, the last place.
    const size_t depois = posicao(editor_.v_obriga_inf_horario_recebimento == 1 ? "DESCRICAO_SETOR_ENTREGA"
                                                                                : "VALOR_TOTAL_FATURAR");
    colunas.insert(colunas.begin() + std::ptrdiff_t(depois + 1), coluna);
    // The vector was changed directly, so the model is told before the columns are applied to the
    // view.
    DBGrid1->model()->columnsChanged();
    DBGrid1->applyColumns();
}

// Runs after each post, both from the loop in formShow and from the user's typing. It writes the
// position, then, for typed ones, looks for another order in the same place and offers to move the
// rest down.
void TF_Romaneio_Detalhe_Ordem_Carregamento::Q_Pedido_RomaneioAfterPost() {
    // Kept in a variable because the query may be closed further down, and the order has to be
    // found again afterwards.
    const db::Value pedido = Q_Pedido_Romaneio.fieldByName("SEQUENCIAL_PEDIDO").value();
    bool aindaNoRomaneio = false;
    {
        // Lock and update share one transaction. The row lock lasts until it ends, so nobody can
        // take the order off the manifest between the check and the write.
        db::Transaction t(base());
        aindaNoRomaneio =
            db::atMostOne(base(), kTravaNoRomaneio, {{"pedido", pedido}, {"romaneio", romaneio()}})
                .has_value();
        if (aindaNoRomaneio) {
            Q_Pedido_Romaneio.applyUpdates();
            t.commit();
        }
    }
    if (!aindaNoRomaneio) {
        const QString numero =
            QString::fromStdString(Q_Pedido_Romaneio.fieldByName("NUMERO_PEDIDO").asString());
        // Undoes the edit in memory, so the grid does not go on showing a position that was not
        // written.
        Q_Pedido_Romaneio.revertRecord();
        ui::messageDlg("Atenção! O Pedido " + numero + " não está mais neste Romaneio. Verifique!",
                       ui::DlgType::Warning, ui::mbOK);
        return;
    }
    // Marks the cached change as done only after the database commit. If the write throws, this
    // line is not reached and the change is still pending.
    Q_Pedido_Romaneio.commitUpdates();
    // The positions written by formShow come from the clients' delivery sequences and may well
    // repeat. Without this exit the opening form would ask about renumbering row by row.
    if (InicializandoForm) return;
    const db::Value ordem = Q_Pedido_Romaneio.fieldByName("ORDEM_CARREGAMENTO").value();
    const auto outro = db::atMostOne(base(), kOutroNaMesmaOrdem,
                                     {{"romaneio", romaneio()}, {"ordem", ordem}, {"pedido", pedido}});
    if (!outro) return;
    if (ui::messageDlg("Existe outro pedido com esta mesma ordem (Pedido: " +
                           QString::fromStdString((*outro)[0].asString()) +
                           "), deseja reorganizar o mesmo e o(s) demais subsequente(s) ?",
                       ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    {
        // With 3 typed and other orders at 1, 3, 4 and 7, the last three become 3 + 1, 3 + 2 and 3
        // + 3, that is 4, 5 and 6. The one at 1 stays, the edited order keeps 3, and the gap
        // before 7 closes.
        db::Transaction t(base());
        db::run(
            base(), kReorganizaOrdem,
            {{"ordem", ordem.isNull() ? db::Value(1) : ordem}, {"romaneio", romaneio()}, {"pedido", pedido}});
        t.commit();
    }
    // The renumbering went straight to the database, so the rows in memory hold old positions.
    // They are read again and the cursor returns to the edited order.
    Q_Pedido_Romaneio.close();
    Q_Pedido_Romaneio.open();
    Q_Pedido_Romaneio.locate("SEQUENCIAL_PEDIDO", pedido);
    ui::messageDlg("Pedidos reorganizados !", ui::DlgType::Information, ui::mbOK);
}

// Returning false keeps the form open. The check for repeats applies to companies whose line of
// business is "FRIG"; for others, or with no rows, the form may close.
bool TF_Romaneio_Detalhe_Ordem_Carregamento::formCloseQuery() {
    // A position still being typed is posted first, so it is written and the check below sees it.
    if (Q_Pedido_Romaneio.active() && Q_Pedido_Romaneio.editing()) Q_Pedido_Romaneio.post();
    // With no company chosen the line of business is looked up for company 0.
    const double empresa =
        editor_.lista().empresaEscolhida().isNull() ? 0 : editor_.lista().empresaEscolhida().asDouble();
    if (framework::RamoAtividadeEmpresa(empresa) != "FRIG" || !Q_Pedido_Romaneio.active() ||
        Q_Pedido_Romaneio.isEmpty())
        return true;
    // valueAt reads by row and column index, so the scan leaves the user's cursor where it is.
    const int coluna = Q_Pedido_Romaneio.fieldByName("ORDEM_CARREGAMENTO").index();
    std::set<double> vistas;
    for (int i = 0; i < Q_Pedido_Romaneio.rowCount(); ++i) {
        const db::Value v = Q_Pedido_Romaneio.valueAt(i, coluna);
        const double posicao = v.isNull() ? 0 : v.asDouble();
        // Looked up before it is added, so a position stops the closing at its second appearance:
        // 1, 2, 2 fails on the third row. Null counts as 0, and 0 is not put in the set, so 1, 0,
        // 0, 2 passes: orders without a position do not clash.
        if (vistas.count(posicao)) {
            ui::interaction().messageBox("Existem várias Ordens de Carregamento na Posição \"" +
                                             QString::fromStdString(v.asString()) + "\" !\r\n\r\n" +
                                             "Corrija as ordens antes de Confirmar ou sair da Tela.",
                                         ".:: Advertência ::.", ui::BoxIcon::Warning, ui::mbOK);
            return false;
        }
        if (posicao > 0) vistas.insert(posicao);
    }
    return true;
}

// A row still in edit is posted before the base class closes the form, so its position goes
// through Q_Pedido_RomaneioAfterPost like any other.
void TF_Romaneio_Detalhe_Ordem_Carregamento::formClose(ui::CloseAction& action) {
    if (Q_Pedido_Romaneio.active() && Q_Pedido_Romaneio.editing()) Q_Pedido_Romaneio.post();
    framework::TF_Single_Form::formClose(action);
}

// Chooses the ordering, runs the printout's query and builds the report. It reads the grid's query
// to choose, so that one must be open.
void TF_Romaneio_Detalhe_Ordem_Carregamento::preparaRelatorio() {
    // The query keeps its text from one print to the next, so the block chosen last time is
    // switched off before another is chosen.
    framework::AtivaBlocosSQL(Q_Relatorio, kBlocos, false);
    Q_Relatorio.close();
    Q_Relatorio.paramByName("SEQUENCIAL_ROMANEIO").setDouble(romaneio());
    bool algumaPosicao = false;
    const int coluna = Q_Pedido_Romaneio.fieldByName("ORDEM_CARREGAMENTO").index();
    // One order with a position is enough to print in loading order. The test is for null, so a 0
    // counts as a position.
    for (int i = 0; i < Q_Pedido_Romaneio.rowCount(); ++i)
        if (!Q_Pedido_Romaneio.valueAt(i, coluna).isNull()) algumaPosicao = true;
    if (algumaPosicao) {
        framework::AtivaBlocosSQL(Q_Relatorio, {"P_ORDER_CARREGAMENTO"}, true);
    } else {
        // Ties the grid's fields to the block that sorts by them. A title without a pair here, or
        // no click at all, leaves every block off and the rows in no set order.
        static const std::vector<std::pair<const char*, const char*>> kPorCampo = {
            {"NUMERO_PEDIDO", "P_ORDER_PEDIDO"},
            {"CODIGO_CLIENTE", "P_ORDER_CLIENTE"},
            {"NOME_FANTAZIA", "P_ORDER_FANTAZIA"},
            {"RAZAO_SOCIAL", "P_ORDER_RAZAO"},
            {"DESCRICAO_SETOR_ENTREGA", "P_ORDER_ENTREGA"},
            {"ENDERECO", "P_ORDER_ENDERECO"},
            {"BAIRRO", "P_ORDER_BAIRRO"},
            {"PESO_BRUTO", "P_ORDER_PESO"},
            {"CIDADE", "P_ORDER_CIDADE"},
            {"VALOR_TOTAL", "P_ORDER_VALOR_TOTAL"},
            {"VALOR_TOTAL_FATURAR", "P_ORDER_VALOR_FATURAR"}};
        for (const auto& [nome, bloco] : kPorCampo)
            if (vNomeCampoOrdenacao.toUpper() == QLatin1String(nome))
                framework::AtivaBlocosSQL(Q_Relatorio, {QString::fromLatin1(bloco)}, true);
    }
    Q_Relatorio.open();
    montaRelatorio();
}

// Builds the whole layout again at each call, because the manifest number and the title of the
// first column may have changed since the last print.
void TF_Romaneio_Detalhe_Ordem_Carregamento::montaRelatorio() {
    // The old report goes before fonte_ is replaced, since it points to that source without owning
    // it. The members are declared in the matching order, so relatorio_ is also destroyed first.
    relatorio_ = std::make_unique<report::Report>();
    report::Report& r = *relatorio_;
    r.jobName = "Listagem Detalhes Ordem Carregamento";
    r.page.orientation = report::Orientation::Landscape;
    r.beforePrint = [this](report::Report& rel) {
        // The logo is read once; a company without one prints without it.
        if (!logotipoLido_) {
            // Set before the read, so a failed attempt is not repeated at the next print.
            logotipoLido_ = true;
            try {
                logotipo_ = framework::LogotipoEmpresa();
            } catch (const std::exception&) {
                logotipo_ = QImage();
            }
        }
        if (report::Element* logo = rel.pageHeader.find("Logotipo")) logo->image = logotipo_;
    };
    fonte_ = std::make_unique<report::DatasetRowSource>(Q_Relatorio);
    r.main.source = fonte_.get();

    report::Element logo;
    logo.kind = report::ElementKind::Image;
    logo.name = "Logotipo";
    logo.rect = QRectF(0, 0, 30, 14);
    r.pageHeader.height = 18;
    r.pageHeader.add(logo);
    // add returns the element as stored in the band, which allows the last adjustments on it; the
    // separator lines below get their own rectangles in the same way.
    r.pageHeader.add(texto("Listagem Detalhes Ordem Carregamento", 60, 2, 157, 7, Qt::AlignCenter, true))
        .font.setPointSizeF(12);
    r.pageHeader.add(texto("Romaneio:", 222, 2, 20, 6, Qt::AlignRight | Qt::AlignVCenter, true));
    r.pageHeader.add(
        texto(QString::number(qlonglong(romaneio())), 243, 2, 34, 6, Qt::AlignLeft | Qt::AlignVCenter, true));

    struct Coluna {
        const char* titulo;
        const char* campo;
        double largura;
        Qt::Alignment alinhamento;
        const char* formato;
    };
    // One table drives both the titles and the detail line, so they stay aligned. The widths add
    // up to 275, which becomes the length of the separator lines.
    const std::vector<Coluna> colunas = {
        {editor_.v_ordem_carregamento_romaneio != 1 ? "Ordem Embarque" : "Ordem Carregamento",
         "ORDEM_CARREGAMENTO", 36, Qt::AlignRight, "0"},
        {"Pedido", "NUMERO_PEDIDO", 20, Qt::AlignLeft, ""},
        {"Cliente", "CODIGO_CLIENTE", 15, Qt::AlignRight, ""},
        {"Razão Social", "RAZAO_SOCIAL", 45, Qt::AlignLeft, ""},
        {"Setor Entrega", "DESCRICAO_SETOR_ENTREGA", 28, Qt::AlignLeft, ""},
        {"Endereço", "ENDERECO", 42, Qt::AlignLeft, ""},
        {"Bairro", "BAIRRO", 28, Qt::AlignLeft, ""},
        {"Cidade", "CIDADE", 36, Qt::AlignLeft, ""},
        {"Peso Bruto", "PESO_BRUTO", 25, Qt::AlignRight, "###,##0.00"},
    };
    r.main.columnHeader.height = 6;
    r.main.detail.height = 5;
    double x = 0;
    double xPeso = 0;
    for (const Coluna& c : colunas) {
        // A number keeps a gap before the next column's text.
        const double largura = c.largura - (c.alinhamento & Qt::AlignRight ? 4 : 1);
        // The position's head is longer than its numbers: it starts at the column's left.
        const Qt::Alignment titulo = x == 0 ? Qt::AlignLeft : c.alinhamento;
        // x is the left edge of the column: 0, 36, 56, 71 and so on up to 250 for the weight. The
        // first title gets its full 36, since the field under it is cut to 32.
        r.main.columnHeader.add(
            texto(c.titulo, x, 0, x == 0 ? c.largura : largura, 6, titulo | Qt::AlignVCenter, true));
        r.main.detail.add(campo(c.campo, x, largura, c.alinhamento, c.formato));
        // Remembered so that the total can be placed under the weights.
        if (QLatin1String(c.campo) == QLatin1String("PESO_BRUTO")) xPeso = x;
        x += c.largura;
    }
    // Built after the loop because it needs the final x, the full width of the table.
    report::Element linha;
    linha.kind = report::ElementKind::Line;
    linha.rect = QRectF(0, 5.8, x, 0.2);
    r.main.columnHeader.add(linha);

    r.main.summary.height = 8;
    r.main.summary.add(linha).rect = QRectF(0, 0.5, x, 0.2);
    r.main.summary.add(texto("TOTAL", 0, 1.5, 40, 5, Qt::AlignLeft | Qt::AlignVCenter, true));
    // The width of 21 is the weight column's 25 less the gap of 4 used for right-aligned fields,
    // so the total lines up with the weights. Change it together with the table above.
    report::Element total = campo("PESO_BRUTO", xPeso, 21, Qt::AlignRight, "###,##0.00");
    // campo starts at the top of the band; this puts the total level with its "TOTAL" label.
    total.rect.moveTop(1.5);
    total.aggregate = report::Aggregate::Sum;
    total.font.setBold(true);
    r.main.summary.add(total);

    r.pageFooter.height = 7;
    r.pageFooter.add(linha).rect = QRectF(0, 0.5, x, 0.2);
    r.pageFooter.add(texto("KANDIMOR Software", 0, 1.5, 60));
    r.pageFooter.add(texto("Emissão:", 100, 1.5, 16, 5, Qt::AlignRight | Qt::AlignVCenter));
    // The label's text stays empty because a system value, here the date, takes its place in
    // print. The page number below works the same way.
    report::Element data = texto({}, 117, 1.5, 40);
    data.kind = report::ElementKind::SystemValue;
    data.system = report::SystemKind::Date;
    r.pageFooter.add(data);
    r.pageFooter.add(texto("Pag.:", 240, 1.5, 12, 5, Qt::AlignRight | Qt::AlignVCenter));
    report::Element pagina = texto({}, 253, 1.5, 20);
    pagina.kind = report::ElementKind::SystemValue;
    pagina.system = report::SystemKind::PageNumber;
    r.pageFooter.add(pagina);
}

// Queries the database again at each call, so the printout has the positions as written. The
// reference is good until the next call, which replaces the report.
report::Report& TF_Romaneio_Detalhe_Ordem_Carregamento::relatorio() {
    preparaRelatorio();
    return *relatorio_;
}

// The preview has this form as parent but belongs to the local pointer, so it is destroyed at the
// end of the click and does not pile up with each use.
void TF_Romaneio_Detalhe_Ordem_Carregamento::B_VisualizaClick() {
    report::Report& r = relatorio();
    auto preview = std::make_unique<report::TF_Preview>(this);
    preview->Execute(r);
}

// The report is prepared before the printer is asked for; cancelling the dialog prints nothing.
void TF_Romaneio_Detalhe_Ordem_Carregamento::B_PrintClick() {
    report::Report& r = relatorio();
    QPrinter printer;
    printer.setOutputFileName({});
    if (!ui::interaction().printDialog(printer)) return;
    report::produce(r).print(printer);
}

}  // namespace ordax::manifests
