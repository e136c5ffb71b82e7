// Load assembly's reading aids: two criteria and the billing preference narrowing the "Avulso"
// candidates (each value bound with its type), the row colours and their legend, the holidays in
// the delivery window, the column arrangement the company chooses, and the items and
// loading-order viewers.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <memory>

#include "framework/u_ordax.h"
#include "manifests/criterios_montagem.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/legenda_montagem.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"
#include "framework/base_dados.h"

namespace ordax::manifests {

namespace {

using framework::base;

QDate hoje() {
    return QDate::currentDate();
}

}  // namespace

// Red (a holiday in the delivery window) over green (billing preference after today) over blue
// (invoiced in advance, where the grid shows it); each colour only where the list uses it.
void corPedidoMontagem(const db::Query& q, int linha, bool verde, bool azul, ui::RowStyle& s) {
    // A list lacking the column yields a default value instead of a failed lookup, so lists with
    // different columns can share this colouring.
    auto valor = [&](const char* campo) {
        const db::Field* f = q.findField(campo);
        return f ? q.valueAt(linha, f->index()) : db::Value();
    };
    s.foreground = QColor(Qt::black);
    // Returning here is what puts the holiday first: a row with a holiday and a billing preference
    // next week stays red, not green.
    if (numero(valor("FERIADO_CIDADE")) >= 1) {
        s.foreground = QColor(Qt::red);
        return;
    }
    const db::Value pref = valor("PREFERENCIA_FATURAMENTO");
    // The null test comes before the date conversion. The comparison below is strict and ignores
    // the time of day, so a preference for today at 18:00 does not turn the row green.
    if (verde && !pref.isNull()) {
        const db::Date d = pref.asDateTime().date();
        if (QDate(d.year(), d.month(), d.day()) > hoje()) {
            s.foreground = QColor(0, 128, 0);
            return;
        }
    }
    if (azul && texto(valor("FATURAMENTO_ANTECIPADO")) == "1") s.foreground = QColor(Qt::blue);
}

// The rows are coloured from the query behind each grid, not from its visible columns. The
// available and assembled grids both show Q_Pedido_Disponivel, while the load passes false for
// blue.
void TF_Romaneio_Detalhe_Pedido_Romaneio::ligaCores() {
    grdPedidosDisponiveis->setRowStyle(
        [this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Pedido_Disponivel, linha, true, true, s); });
    grdPedidosMontados->setRowStyle(
        [this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Pedido_Disponivel, linha, true, true, s); });
    grdReentregas->setRowStyle([this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Reentrega, linha, true, true, s); });
    grdCarga->setRowStyle([this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Carga, linha, true, false, s); });
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdPedidosMontados, grdReentregas, grdCarga, grdSetor}) {
        QPalette p = g->view()->palette();
        // Setting the inactive group as well keeps the selected rows in the same colours when
        // focus moves to another control, such as a button about to act on them.
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
            p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        }
        g->view()->setPalette(p);
    }
}

// Reads again the candidates of the page in view. Focus goes to that page's grid first, then the
// statement, the filter condition and the ordering are joined and opened.
void TF_Romaneio_Detalhe_Pedido_Romaneio::Filtrar() {
    // Both tests are needed: the inner tab keeps its current page while the outer one shows the
    // sectors, so the inner page alone does not prove that re-deliveries are in view.
    if (PageControl->currentWidget() == TabAvulso && PageControlAvulso->currentWidget() == TabReentregas) {
        grdReentregas->view()->setFocus();
        reabreReentregas();
        return;
    }
    (PageControlAvulso->currentWidget() == TabPedidosMontados ? grdPedidosMontados : grdPedidosDisponiveis)
        ->view()
        ->setFocus();
    std::string sql = sql_pedido_disponivel + GB_Filtro->condicao();
    // The ordering follows the statement held at this moment rather than the visible tab, so
    // whoever changes page must set sql_pedido_disponivel before calling this method.
    const bool montados = sql_pedido_disponivel == montagem::sqlCandidatos(montagem::Lista::OutrosRomaneios);
    sql += montagem::ordemCandidatos(montados ? montagem::Lista::OutrosRomaneios : montagem::Lista::Estrita);
    abre(Q_Pedido_Disponivel, sql);
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::PosicionaColunas() {
    // The receiving time follows the manager, or the delivery sector where the company makes it
    // compulsory.
    const bool obriga = editor_.v_obriga_inf_horario_recebimento == 1;
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdReentregas, grdPedidosMontados, grdCarga}) {
        auto& colunas = g->columns();
        // Returns the column's index, or the number of columns when it is absent; callers treat
        // that last value as "not found".
        auto posicao = [&colunas](const char* campo) {
            for (size_t i = 0; i < colunas.size(); ++i)
                if (colunas[i].fieldName == QLatin1String(campo)) return i;
            return colunas.size();
        };
        const size_t i = posicao("HORARIO_RECEBIMENTO");
        // A grid without the receiving time is left as it is, without being applied again.
        if (i == colunas.size()) continue;
        // Copied before the erase, which destroys the element in the vector.
        const ui::GridColumn coluna = colunas[i];
        colunas.erase(colunas.begin() + std::ptrdiff_t(i));
        const char* depois = !obriga ? "REPRESENTANTE" : g == grdCarga ? "SETOR_ENTREGA" : "DESCRICAO_SETOR_ENTREGA";
        // The anchor is looked up after the erase, so its index already allows for the gap: with
        // the time at 2 and the anchor at 5, the anchor is now at 4 and the time goes in at 5. A
        // missing anchor gives size + 1, which the minimum turns into an append.
        const size_t j = std::min(posicao(depois) + 1, colunas.size());
        colunas.insert(colunas.begin() + std::ptrdiff_t(j), coluna);
        g->model()->columnsChanged();
        g->applyColumns();
    }
    // Caption and width change together, the longer caption taking 100 instead of 70.
    // retranslateColunas repeats the caption choice, so the two must agree.
    if (ui::GridColumn* c = grdCarga->columnByField("ORDEM_CARREGAMENTO")) {
        const bool carregamento = editor_.v_ordem_carregamento_romaneio == 1;
        c->caption = carregamento ? tr("Ordem Carregamento") : tr("Ordem Embarque");
        c->width = carregamento ? 100 : 70;
        grdCarga->applyColumns();
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_FeriadosClick() {
    const bool reentregas =
        PageControl->currentWidget() == TabAvulso && PageControlAvulso->currentWidget() == TabReentregas;
    // The text handed over is the one last opened, filter condition included, so the holidays are
    // those of the candidates listed and not of the whole table.
    legenda_->MostraFeriados(reentregas ? Q_Reentrega.sql().text() : Q_Pedido_Disponivel.sql().text(),
                             montagem::kCarga.text(), QSize(484, 401));
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_ItensPedidoClick() {
    // The button acts on the load's current row; with the load closed or empty there is no order
    // to read and the click does nothing.
    if (Q_Carga.active() && !Q_Carga.isEmpty()) ItensDoPedido(Q_Carga.fieldByName("SEQUENCIAL_PEDIDO").value());
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ItensDoPedido(const db::Value& pedido) {
    MostraItensPedido(this, pedido);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_OrdemCarregamentoClick() {
    // The loading-order editor reads the manifest from the editor's number: the one assembled.
    editor_.numero_romaneio = romaneio();
    auto ordem = std::make_unique<TF_Romaneio_Detalhe_Ordem_Carregamento>(editor_);
    ordem->showModal();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::retranslateUi() {
    TF_Single_Form::retranslateUi();
    // A title already present is kept, so a language change does not overwrite a caption set
    // elsewhere.
    if (windowTitle().isEmpty()) setWindowTitle(tr("Pedidos"));
    PageControl->setTabText(0, tr("Avulso"));
    PageControl->setTabText(1, tr("Setor Entrega"));
    PageControlAvulso->setTabText(0, tr("Pedidos Disponíveis"));
    PageControlAvulso->setTabText(1, tr("Reentregas"));
    PageControlAvulso->setTabText(2, tr("Pedidos Montados"));
    // The boxes alternate: 0, 2 and 4 hold the dispatch note, 1, 3 and 5 the billing note.
    // Building them in another order would swap the titles.
    for (int i = 0; i < 6; ++i)
        caixasObservacao_[i]->setTitle(i % 2 ? tr("Observação Faturamento") : tr("Observação Expedição"));
    caixaSetor_->setTitle(tr("Pedidos Disponíveis"));
    GB_Carga->setTitle(tr("Carga"));
    B_Adiciona->setText(tr("&Adiciona"));
    B_Remove->setText(tr("&Remove"));
    acAdiciona->setText(tr("&Adiciona"));
    acAdicionaSetor->setText(tr("&Adiciona"));
    acRemove->setText(tr("&Remove"));
    // Several grids own an action under this same object name, hence the search instead of a
    // member.
    for (QAction* a : findChildren<QAction*>("acSelecionaTodos")) a->setText(tr("Seleciona Todos"));
    B_ItensPedido->setText(tr("&Itens Pedido"));
    B_OrdemCarregamento->setText(tr("&Ordem Carregamento"));
    GB_Filtro->retranslate();
    legenda_->retranslate();
    const QString pesos[] = {tr("Bruto"),    tr("Capacidade"),      tr("Disponível"), tr("Valor Total"),
                             tr("Entregas"), tr("Volume (m³)"), tr("Capacidade (m³)"), tr("Disponível (m³)")};
    // The unit is added to the first three titles, giving "Bruto (Kg)"; the remaining ones are
    // shown as translated, with m³ already in the text where it applies.
    for (int i = 0; i < 8; ++i) titulosPeso_[i]->setText(i < 3 ? pesos[i] + " (Kg)" : pesos[i]);
    retranslateColunas();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::retranslateColunas() {
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdReentregas, grdPedidosMontados, grdCarga}) titulosPedidos(g);
    // titulosPedidos has no entry for this column because its caption depends on the company's
    // setting, so it is set afterwards and the load's columns are applied once more.
    if (ui::GridColumn* c = grdCarga->columnByField("ORDEM_CARREGAMENTO"))
        c->caption = editor_.v_ordem_carregamento_romaneio == 1 ? tr("Ordem Carregamento") : tr("Ordem Embarque");
    grdCarga->applyColumns();
    titulosSetor(grdSetor);
}

// One table serves grids with different columns, and fields a grid lacks are skipped.
// TF_Romaneio_Detalhe_Pedido_Transbordo captions its grids from here too, so a change shows in
// both forms.
void TF_Romaneio_Detalhe_Pedido_Romaneio::titulosPedidos(ui::DataGrid* g) {
    const std::pair<const char*, QString> titulos[] = {
        {"NUMERO_PEDIDO", tr("Pedido")},
        {"DESCRICAO_SETOR_ENTREGA", tr("Setor Entrega")},
        {"SETOR_ENTREGA", tr("Setor Entrega")},
        {"DATA_CHEGADA", tr("Chegada")},
        {"PREFERENCIA_FATURAMENTO", tr("Pref. Fat.")},
        {"CIDADE", tr("Cidade")},
        {"NOME_FANTAZIA", tr("Fantasia")},
        {"RAZAO_SOCIAL", tr("Cliente")},
        {"VALOR_TOTAL", tr("Total")},
        {"TOTAL_VOLUME", tr("Total Volumes")},
        {"CODIGO_REPRESENTANTE", tr("Agente")},
        {"PESO_BRUTO", tr("P. Bruto")},
        {"CGC", tr("CNPJ")},
        {"CODIGO_CLIENTE", tr("Cod. Cliente")},
        {"BAIRRO", tr("Bairro")},
        {"ENDERECO", tr("Endereço")},
        {"CODIGO_SETOR_ENTREGA", tr("Cód. Setor")},
        {"ORDEM", tr("Cód. Ordem")},
        {"SETOR_VENDA", tr("Setor Venda")},
        {"REPRESENTANTE", tr("Gerente/Supervisor")},
        {"HORARIO_RECEBIMENTO", tr("Horário Recebimento")},
        {"ROMANEIO", tr("Romaneio")},
        {"DESCRICAO_REENTREGA", tr("Reentrega")},
        {"VALOR_TOTAL_FATURAR", tr("Faturado")},
    };
    // Setting a caption changes just the column's description; applyColumns after the loop passes
    // the whole set to the view at once.
    for (const auto& [campo, titulo] : titulos)
        if (ui::GridColumn* c = g->columnByField(campo)) c->caption = titulo;
    g->applyColumns();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::titulosSetor(ui::DataGrid* g) {
    // Kept apart from the order captions because shared field names read differently here: ORDEM
    // is "Ordem" rather than "Cód. Ordem", and VALOR_TOTAL is "Valor Total" rather than "Total".
    const std::pair<const char*, QString> setores[] = {
        {"NOME_SETOR", tr("Setor Entrega")}, {"ORDEM", tr("Ordem")},          {"CODIGO_CIDADE", tr("Cidade")},
        {"NOME_CIDADE", tr("Nome")},         {"TOTAL_ENTREGAS", tr("Entregas")}, {"QUANTIDADE", tr("Quantidade")},
        {"VALOR_TOTAL", tr("Valor Total")},  {"PESO", tr("Peso (Kg)")},
    };
    for (const auto& [campo, titulo] : setores)
        if (ui::GridColumn* c = g->columnByField(campo)) c->caption = titulo;
    g->applyColumns();
}

}  // namespace ordax::manifests
