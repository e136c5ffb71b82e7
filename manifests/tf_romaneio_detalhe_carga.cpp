// The manifest editor's load tab: the orders of the manifest and of its transshipment children
// (the manifests are carried under key 1 of the session's IN-list), the re-delivered ones in red,
// the expedition place written as soon as it changes, and the load's weight against the capacity.
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/u_ordax.h"
#include "manifests/peso_romaneio_sql.h"
#include "manifests/regras_romaneio_transbordo.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/valores.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

const char* const kCaixaTotal = "###,##0.00";
const char* const kCaixaM3 = ",0.00";

// The manifests shown: the edited one and its children.
const char* const kRomaneiosDaChave = "(SELECT numero FROM ordax.clausula_in WHERE chave = 1)";

// Builds the grid's query from two halves over the manifests in the IN-list, which must be filled
// before the query opens. The first half takes orders that now belong to those manifests. The
// second takes orders that left them for re-delivery, with REENTREGA_PEDIDO 1 and the manifest
// they went to as SEQUENCIAL_ROMANEIO. An order moved from one listed manifest to another shows up
// in both halves, as UNION ALL removes no duplicates.
std::string sqlPedidos(bool decrescente) {
    // Both halves of the union share these columns because UNION ALL matches them by position: a
    // column added to one half alone breaks the query. A null LOCAL_EXPEDICAO reads as 'L', and
    // MARCAR starts at 0 in each row.
    const std::string comuns =
        "       p.codigo_empresa, p.numero_pedido, p.data_emissao, p.codigo_cliente, "
        "p.codigo_representante,\n"
        "       COALESCE(p.ordem_carregamento, 0) AS ordem_carregamento, p.situacao,\n"
        "       p.sequencial_regiao_venda AS sq_regiao_venda_pedido,\n"
        "       ordax_ven.valor_pedido(p.sequencial_pedido) AS valor_pedido,\n"
        "       c.sequencial_regiao_venda, c.nome AS razao_social, c.nome_fantazia, c.endereco, c.bairro, "
        "c.cgc,\n"
        "       c.cgc_matriz, c.telefone, c.contato,\n"
        "       CASE WHEN COALESCE(p.local_expedicao, 'L') = 'L' THEN 'Local' ELSE 'Armazem' END AS "
        "descricao_local,\n"
        "       COALESCE(p.local_expedicao, 'L') AS local_expedicao, 0 AS marcar,\n"
        "       c.horario_recebimento, c.id_setor_entrega, se.descricao AS descricao_setor_entrega,\n"
        "       CASE WHEN p.sequencial_local_entrega IS NOT NULL THEN le.cidade ELSE ci.descricao END AS "
        "cidade,\n"
        "       (SELECT ordem_carregamento_romaneio FROM ordax.config_ordax LIMIT 1) AS "
        "ordem_carregamento_romaneio,\n"
        "       CASE WHEN p.reentrega = 1 THEN 'Sim' ELSE 'Não' END AS descricao_reentrega,\n"
        "       COALESCE(p.reentrega, 0) AS reentrega,\n";
    // Left joins keep an order in the grid when its client, sector, delivery place or city is not
    // found. CIDADE comes from the delivery place as soon as the order names one, with no fallback
    // to the client's city.
    const std::string juncoes =
        "  LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
        "  LEFT JOIN ordax_ven.setor_entrega se ON se.id_setor_entrega = c.id_setor_entrega\n"
        "  LEFT JOIN ordax_fin.local_entrega le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
        "  LEFT JOIN ordax_fin.cidade ci ON ci.id_cidade = c.id_cidade\n";
    // Loading order 0 means not set and sorts as 9999. Orders 0, 1, 2 come out as 1, 2, 0
    // ascending and as 0, 2, 1 descending; DESC applies to the first key alone, so ties still go
    // by rising SEQUENCIAL_PEDIDO.
    return "/*PRG # 4233*/\n"
           "SELECT x.* FROM (\n"
           "SELECT p.sequencial_pedido, p.sequencial_romaneio,\n" +
           comuns +
           "       0 AS reentrega_pedido,\n"
           "       (SELECT max(ce.id_boletim_ocorrencia_dev) FROM ordax_ven.controle_pedido_entregas ce\n"
           "         WHERE ce.sequencial_pedido = p.sequencial_pedido\n"
           "           AND ce.sequencial_romaneio_reentrega = p.sequencial_romaneio) AS "
           "id_boletim_ocorrencia_dev\n"
           "  FROM ordax_ven.pedido p\n" +
           juncoes + " WHERE p.sequencial_romaneio IN " + kRomaneiosDaChave +
           "\n"
           "   AND p.sequencial_pedido > 0\n"
           "UNION ALL\n"
           "SELECT p.sequencial_pedido, ce.sequencial_romaneio_reentrega AS sequencial_romaneio,\n" +
           comuns +
           "       1 AS reentrega_pedido, ce.id_boletim_ocorrencia_dev\n"
           "  FROM ordax_ven.controle_pedido_entregas ce\n"
           "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = ce.sequencial_pedido\n" +
           juncoes + " WHERE ce.sequencial_romaneio IN " + kRomaneiosDaChave +
           "\n"
           ") x\n"
           " ORDER BY CASE WHEN x.ordem_carregamento = 0 THEN 9999 ELSE x.ordem_carregamento END" +
           (decrescente ? " DESC" : "") + ", x.sequencial_pedido";
}

// Shows the expedition place by its description and offers the list of places.
class DelegateLocal : public QStyledItemDelegate {
  public:
    // Keeps a reference to the query, not a copy of its rows, so the query must outlive the
    // delegate.
    DelegateLocal(db::Query& locais, QObject* pai) : QStyledItemDelegate(pai), locais_(locais) {}
    // Looks the code up in the list on each call, column 0 being the code and column 1 the
    // description. A code that is not listed, or a closed list, falls back to the plain value.
    QString displayText(const QVariant& valor, const QLocale& locale) const override {
        const QString codigo = valor.toString();
        for (int i = 0; locais_.active() && i < locais_.rowCount(); ++i)
            if (QString::fromStdString(locais_.valueAt(i, 0).asString()) == codigo)
                return QString::fromStdString(locais_.valueAt(i, 1).asString());
        return QStyledItemDelegate::displayText(valor, locale);
    }
    // Each entry shows the description and carries the code as its item data, which setEditorData
    // searches and setModelData writes back.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* lista = new QComboBox(pai);
        for (int i = 0; locais_.active() && i < locais_.rowCount(); ++i)
            lista->addItem(QString::fromStdString(locais_.valueAt(i, 1).asString()),
                           QString::fromStdString(locais_.valueAt(i, 0).asString()));
        return lista;
    }
    // findData gives -1 for a code that is not in the list, which leaves the combo with nothing
    // selected.
    void setEditorData(QWidget* editor, const QModelIndex& indice) const override {
        auto* lista = static_cast<QComboBox*>(editor);
        lista->setCurrentIndex(lista->findData(indice.data(Qt::EditRole).toString()));
    }
    // Writes the code, not the text shown: choosing "Armazem" stores 'A', the form that the
    // beforePost comparison and the UPDATE work with.
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        modelo->setData(indice, static_cast<QComboBox*>(editor)->currentData(), Qt::EditRole);
    }

  private:
    db::Query& locais_;
};

}  // namespace

// Prepares the tab's queries and ties them to their data sources. The SQL given to Q_Pedido here
// is only a starting point, since AtualizaPedidosRomaneio sets it again with the configured
// direction before opening.
void TF_Romaneio_Detalhe::montaConsultasCarga() {
    Q_Pedido.name = "Q_Pedido";
    Q_Pedido.sql() = sqlPedidos(false);
    // Only the expedition place is written, at once, and only when the row's place changed: the
    // grid reads from a union, which the row guard cannot check, and a post that only ticks
    // "Remover" would otherwise write the place read at open over another clerk's change.
    uptPedido.insertSql = " ";
    uptPedido.deleteSql = " ";
    Q_Pedido.setUpdateObject(&uptPedido);
    // Picks the statement anew for each post, so the choice made for one row cannot carry over to
    // the next. Changing 'L' to 'A' issues the UPDATE; ticking MARCAR alone leaves both values
    // equal and the statement blank. A null place was read as 'L', so leaving it at Local writes
    // nothing either.
    Q_Pedido.beforePost = [this](db::Dataset& q) {
        const db::Field& local = q.fieldByName("LOCAL_EXPEDICAO");
        uptPedido.modifySql = local.value() == local.oldValue()
                                  ? " "
                                  : "/*PRG # 6076*/\n"
                                    "UPDATE ordax_ven.pedido SET local_expedicao = :LOCAL_EXPEDICAO\n"
                                    " WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO";
    };
    // Runs at each opening, so the format is set again after AtualizaPedidosRomaneio closes and
    // reopens the query.
    Q_Pedido.afterOpen = [](db::Dataset& q) {
        if (db::Field* f = q.findField("VALOR_PEDIDO")) f->setDisplayFormat("#,###,###,##0.00");
    };
    DS_Pedido.setDataset(&Q_Pedido);

    Q_Peso.name = "Q_Peso";
    Q_Peso.sql() = sqlPesoRomaneio(false);
    // ReabrePeso fills its labels from displayText, so these formats must be in place as soon as
    // the query is open.
    Q_Peso.afterOpen = [](db::Dataset& q) {
        for (const char* f :
             {"VALOR_TOTAL", "CAPACIDADE_CARGA", "PESO_BRUTO", "PESO_LIQUIDO", "CAPACIDADE_DISPONIVEL"})
            q.fieldByName(f).setDisplayFormat(kCaixaTotal);
        for (const char* f : {"CAPACIDADE_M3", "VOLUME_M3", "CAPACIDADE_DISPONIVEL_M3"})
            q.fieldByName(f).setDisplayFormat(kCaixaM3);
    };
    DS_Peso.setDataset(&Q_Peso);

    Q_DescricaoLocal.name = "Q_DescricaoLocal";
    // DelegateLocal reads this list by position, so the code must stay first and the description
    // second. The codes match the 'L' and 'A' that sqlPedidos tells apart.
    Q_DescricaoLocal.sql() =
        "/*PRG # 4233*/\n"
        "SELECT 'L' AS local_expedicao, 'Local' AS descricao\n"
        "UNION ALL SELECT 'A', 'Armazem'";

    // The first column of this query must be the child manifest's number, because
    // AtualizaPedidosRomaneio copies column 0 into the IN-list.
    RegrasRomaneioTransbordo::prepara(Q_RomaneioTransbordo, Upd_RomaneioTransbordo);
    DS_RomaneioTransbordo.setDataset(&Q_RomaneioTransbordo);
}

// Builds the tab without texts. retranslateCarga fills them in afterwards through the pointers and
// object names set here, so it must not run before this method.
void TF_Romaneio_Detalhe::montaCarga() {
    auto* pagina = new QVBoxLayout(TabSheet2);
    auto* botoes = new QHBoxLayout;
    // Buttons line up in the order of the calls, because each call appends to the same layout.
    auto botao = [&](const char* nome, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(TabSheet2);
        b->setObjectName(nome);
        b->setIcon(style()->standardIcon(icone));
        botoes->addWidget(b);
        return b;
    };
    B_MontagemCarga = botao("B_MontagemCarga", QStyle::SP_FileDialogNewFolder);
    B_DetalhesCarga = botao("B_DetalhesCarga", QStyle::SP_FileDialogContentsView);
    B_RemoverPedido = botao("B_RemoverPedido", QStyle::SP_TrashIcon);
    B_AdiantarOrdemCarregamento = botao("B_AdiantarOrdemCarregamento", QStyle::SP_ArrowUp);
    B_RetardarOrdemCarregamento = botao("B_RetardarOrdemCarregamento", QStyle::SP_ArrowDown);
    ui::connectGuarded(B_MontagemCarga, &QToolButton::clicked, this, [this] { B_MontagemCargaClick(); });
    botoes->addSpacing(16);
    auto marca = [&](const char* nome) {
        auto* b = new QPushButton(TabSheet2);
        b->setObjectName(nome);
        botoes->addWidget(b);
        return b;
    };
    b_SelecionarTodos = marca("b_SelecionarTodos");
    b_DesmarcarTodos = marca("b_DesmarcarTodos");
    b_InverterSelecao = marca("b_InverterSelecao");
    botoes->addStretch();
    pagina->addLayout(botoes);

    grdCarga = new ui::DataGrid(TabSheet2);
    grdCarga->setObjectName("grdCargaDBTableView1");
    {
        // The tick and the expedition place are the two visible columns the user can edit; the
        // ones added in the loop below are read-only.
        ui::GridColumn& c = grdCarga->addColumn("MARCAR");
        c.checkBox = true;
    }
    grdCarga->addColumn("LOCAL_EXPEDICAO");
    for (const char* f : {"ORDEM_CARREGAMENTO", "SEQUENCIAL_ROMANEIO", "NUMERO_PEDIDO", "DESCRICAO_REENTREGA",
                          "CGC", "NOME_FANTAZIA", "RAZAO_SOCIAL", "VALOR_PEDIDO", "CODIGO_REPRESENTANTE",
                          "DESCRICAO_SETOR_ENTREGA", "HORARIO_RECEBIMENTO", "CIDADE"})
        grdCarga->addColumn(f).readOnly = true;
    grdCarga->addColumn("REENTREGA_PEDIDO").visible = false;
    // Column 1 is LOCAL_EXPEDICAO, the second one added. The index stays right because
    // configuraColunasCarga moves only columns further to the right; a column inserted before it
    // would need a new index here.
    grdCarga->view()->setItemDelegateForColumn(1, new DelegateLocal(Q_DescricaoLocal, grdCarga));
    grdCarga->setDataSource(&DS_Pedido);
    // Orders that left for a re-delivery in red; the selected row white on blue.
    grdCarga->setRowStyle([this](int row, ui::RowStyle& s) {
        const db::Field* f = Q_Pedido.findField("REENTREGA_PEDIDO");
        const db::Value v = f ? Q_Pedido.valueAt(row, f->index()) : db::Value();
        s.foreground = !v.isNull() && v.asDouble() >= 1 ? QColor(Qt::red) : QColor(Qt::black);
    });
    {
        QPalette p = grdCarga->view()->palette();
        // Setting the inactive group too keeps the selection in the same colours when the focus
        // leaves the grid's window.
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Highlight, QColor(0x0A, 0x24, 0x6A));
            p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        }
        grdCarga->view()->setPalette(p);
        grdCarga->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    pagina->addWidget(grdCarga, 1);
    // The pop-up's "&Detalhes" (and Enter, in formKeyPress) assemble the load while the button may.
    acDetalhesCarga = new QAction(grdCarga);
    grdCarga->addAction(acDetalhesCarga);
    // With this policy Qt builds the pop-up from the grid's own actions, so the addAction above is
    // what puts the entry in the menu.
    grdCarga->setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::connectGuarded(acDetalhesCarga, &QAction::triggered, this, [this] {
        if (B_MontagemCarga->isEnabled()) B_MontagemCargaClick();
    });

    auto* rodape = new QHBoxLayout;
    auto* legenda = new QLabel(TabSheet2);
    legenda->setObjectName("lblLegendaReentrega");
    rodape->addWidget(legenda);
    rodape->addStretch();
    auto* pesos = new QGridLayout;
    auto valor = [&](const char* nome, int linha, int coluna) {
        return ui::addFigure(pesos, TabSheet2, nome, linha, coluna);
    };
    // The first row holds the kilogram figures and the second the cubic metres, each as used,
    // capacity and available. ReabrePeso fills all six.
    lblBruto = valor("lblBruto", 0, 0);
    lblCapacidade = valor("lblCapacidade", 0, 1);
    lblDisponivel = valor("lblDisponivel", 0, 2);
    lblVolume = valor("lblVolume", 1, 0);
    lblCapacidadeM3 = valor("lblCapacidadeM3", 1, 1);
    lblDisponivelM3 = valor("lblDisponivelM3", 1, 2);
    rodape->addLayout(pesos);
    pagina->addLayout(rodape);
}

// Sets the tab's texts and column titles. The titles only change the column records; the
// applyColumns call at the end of configuraColunasCarga hands them to the view, so they must be
// set before that call.
void TF_Romaneio_Detalhe::retranslateCarga() {
    B_MontagemCarga->setToolTip(tr("Montagem"));
    acDetalhesCarga->setText(tr("&Detalhes"));
    B_DetalhesCarga->setToolTip(tr("Detalhes do Pedido"));
    B_RemoverPedido->setToolTip(tr("Remover Pedido do Romaneio"));
    B_AdiantarOrdemCarregamento->setToolTip(tr("Adianta Ordem de Carregamento do Pedido"));
    B_RetardarOrdemCarregamento->setToolTip(tr("Retarda Ordem de Carregamento do Pedido"));
    b_SelecionarTodos->setText(tr("Marcar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
    // A field without a column is skipped. ORDEM_CARREGAMENTO is absent from the list below
    // because configuraColunasCarga chooses its title by the configuration.
    auto titulo = [this](const char* campo, const QString& texto) {
        if (ui::GridColumn* c = grdCarga->columnByField(campo)) c->caption = texto;
    };
    titulo("MARCAR", tr("Remover"));
    titulo("LOCAL_EXPEDICAO", tr("Expedir"));
    titulo("SEQUENCIAL_ROMANEIO", tr("Romaneio"));
    titulo("NUMERO_PEDIDO", tr("Pedido"));
    titulo("DESCRICAO_REENTREGA", tr("Reentrega"));
    titulo("CGC", tr("CNPJ"));
    titulo("NOME_FANTAZIA", tr("Fantasia"));
    titulo("RAZAO_SOCIAL", tr("Cliente"));
    titulo("VALOR_PEDIDO", tr("Valor Total"));
    titulo("CODIGO_REPRESENTANTE", tr("Agente"));
    titulo("DESCRICAO_SETOR_ENTREGA", tr("Setor Entrega"));
    titulo("HORARIO_RECEBIMENTO", tr("Horário Recebimento"));
    titulo("CIDADE", tr("Cidade"));
    configuraColunasCarga();
    // The label holds rich text for the red square, so the translated part is escaped to keep its
    // characters from being read as markup.
    if (auto* l = TabSheet2->findChild<QLabel*>("lblLegendaReentrega"))
        l->setText("<span style=\"color:red\">&#9632;</span> " +
                   tr("Romaneio removido para Reentrega").toHtmlEscaped());
    auto texto = [this](const char* nome, const QString& t) {
        if (auto* l = TabSheet2->findChild<QLabel*>(QString::fromLatin1(nome))) l->setText(t);
    };
    texto("lblBruto", tr("Bruto (kg)"));
    texto("lblCapacidade", tr("Capacidade (kg)"));
    texto("lblDisponivel", tr("Disponível (kg)"));
    texto("lblVolume", tr("Volume (m³)"));
    texto("lblCapacidadeM3", tr("Capacidade (m³)"));
    texto("lblDisponivelM3", tr("Disponível (m³)"));
}

// Adapts the columns to the two configuration values and may run repeatedly, since the moved
// columns are taken out and put back each time. If the receiving time is compulsory,
// DESCRICAO_REENTREGA is at index 5 and the three go to 6, 7 and 8, pushing CGC to 9; otherwise
// they follow CODIGO_REPRESENTANTE at index 10.
void TF_Romaneio_Detalhe::configuraColunasCarga() {
    auto& colunas = grdCarga->columns();
    // Returns the number of columns when the field has none; the callers below rely on that value
    // as "not found".
    auto posicao = [&colunas](const char* campo) {
        for (size_t i = 0; i < colunas.size(); ++i)
            if (colunas[i].fieldName == QLatin1String(campo)) return i;
        return colunas.size();
    };
    if (ui::GridColumn* c = grdCarga->columnByField("ORDEM_CARREGAMENTO")) {
        const bool carregamento = v_ordem_carregamento_romaneio == 1;
        c->caption = carregamento ? tr("Ordem Carregamento") : tr("Ordem Embarque");
        c->width = carregamento ? 100 : 70;
    }
    // Sector, receiving time and city follow the agent, or the re-delivery column when the
    // company makes the receiving time compulsory.
    std::vector<ui::GridColumn> movidas;
    // The order of this list becomes the order on screen. Each column is copied before it is
    // erased, which keeps its caption, width and flags.
    for (const char* campo : {"DESCRICAO_SETOR_ENTREGA", "HORARIO_RECEBIMENTO", "CIDADE"}) {
        const size_t i = posicao(campo);
        if (i == colunas.size()) continue;
        movidas.push_back(colunas[i]);
        colunas.erase(colunas.begin() + std::ptrdiff_t(i));
    }
    // The anchor is looked up only after the erasing, which may have shifted it. If it is missing,
    // posicao returns the size, and the min turns size + 1 back into the end of the list, so the
    // columns are appended.
    const size_t depois =
        posicao(v_obriga_inf_horario_recebimento == 1 ? "DESCRICAO_REENTREGA" : "CODIGO_REPRESENTANTE");
    colunas.insert(colunas.begin() + std::ptrdiff_t(std::min(depois + 1, colunas.size())), movidas.begin(),
                   movidas.end());
    // The list was edited directly, so the model is told first and the view's columns are set up
    // after it.
    grdCarga->model()->columnsChanged();
    grdCarga->applyColumns();
}

// Refills the IN-list and reopens the orders. The sequence matters: the list is cleared so that no
// earlier manifest stays in it, then takes the manifest and its children, and only then is
// Q_Pedido opened, as its SQL reads the list. Manifest 500 with children 501 and 502 leaves 500,
// 501 and 502 under key 1.
void TF_Romaneio_Detalhe::AtualizaPedidosRomaneio() {
    const db::Value numero = campo("SEQUENCIAL_ROMANEIO").value();
    framework::LimpaClausulaIn(1);
    framework::InsereClausulaIn(1, numero);
    Q_RomaneioTransbordo.close();
    Q_RomaneioTransbordo.paramByName("SEQUENCIAL_ROMANEIO").setValue(numero);
    Q_RomaneioTransbordo.open();
    for (int i = 0; i < Q_RomaneioTransbordo.rowCount(); ++i)
        framework::InsereClausulaIn(1, Q_RomaneioTransbordo.valueAt(i, 0));
    Q_Pedido.close();
    // Any value other than 0 sorts descending, whereas the column title in configuraColunasCarga
    // changes only for the value 1.
    Q_Pedido.sql() = sqlPedidos(v_ordem_carregamento_romaneio != 0);
    Q_Pedido.open();
}

// Reads the weight again for the vehicle, transport type and carrier now in the record. The labels
// are plain text and do not follow the dataset, so a change to any of the three shows only after
// another call.
void TF_Romaneio_Detalhe::ReabrePeso() {
    Q_Peso.close();
    Q_Peso.paramByName("CODIGO_VEICULO").setValue(campo("CODIGO_VEICULO").value());
    Q_Peso.paramByName("TIPO_TRANSPORTE").setValue(campo("TIPO_TRANSPORTE").value());
    Q_Peso.paramByName("SEQUENCIAL_TRANSPORTADORA").setValue(campo("SEQUENCIAL_TRANSPORTADORA").value());
    Q_Peso.open();
    // With no row the label is emptied, so the figures of an earlier vehicle do not stay on
    // screen.
    auto mostra = [this](QLabel* l, const char* f) {
        l->setText(Q_Peso.isEmpty() ? QString()
                                    : QString::fromStdString(Q_Peso.fieldByName(f).displayText()));
    };
    mostra(lblBruto, "PESO_BRUTO");
    mostra(lblCapacidade, "CAPACIDADE_CARGA");
    mostra(lblDisponivel, "CAPACIDADE_DISPONIVEL");
    mostra(lblVolume, "VOLUME_M3");
    mostra(lblCapacidadeM3, "CAPACIDADE_M3");
    mostra(lblDisponivelM3, "CAPACIDADE_DISPONIVEL_M3");
}

// Opens the load assembly for the current manifest and afterwards brings the tab up to date. A
// cancelled manifest is turned away before anything is saved.
void TF_Romaneio_Detalhe::B_MontagemCargaClick() {
    if (romaneioCancelado()) {
        ui::messageDlg(QStringLiteral("Não é possível fazer alterações de carga em Romaneios cancelados!"),
                       ui::DlgType::Error, ui::mbOK);
        return;
    }
    // The record is saved before the dialog reads its number, company and dates, and then put back
    // into edit mode so that the editor can go on.
    Grava();
    romaneio().edit();
    // The last argument is true only while the manifest has no outgoing invoice, that is, while
    // SEQUENCIAL_NOTA_SAIDA comes out as 0.
    F_Romaneio_Detalhe_Pedido_Romaneio->abre({numero(campo("SEQUENCIAL_ROMANEIO").value()),
                                              numero(campo("CODIGO_EMPRESA").value()),
                                              campo("DATA_SAIDA").value(), campo("DATA").value(),
                                              numero(campo("SEQUENCIAL_NOTA_SAIDA").value()) == 0});
    AtualizaPedidosRomaneio();
    lista_.LiberadoOld = 0;
    // Which clients are in the load may have changed in the dialog, so whether the tab shows is
    // decided again after it.
    PageControl1->setTabVisible(PageControl1->indexOf(tabSafeTrace), RomaneioPossuiClienteSafeTrace());
}

}  // namespace ordax::manifests
