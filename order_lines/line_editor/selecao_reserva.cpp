/*
 * Runs a modal pick list over one query, narrowed by a search text and by the product of the order
 * line open in the editor. abre() fills the list through B_PesquisaClick before showing it, and
 * later searches take the same path: close, rebuild the text from SQL_Original, bind, open. Marks
 * go row by row into the SELECIONADO field of Q_Selecao, where a derived dialog's B_GravaClick can
 * read them; concluiReserva then brings the editor up to date and closes.
 */
#include "order_lines/line_editor/selecao_reserva.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/sql_text.h"
#include "order_lines/core/estoque_item_sql.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/traducoes.h"
#include "platform/db/statement.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::order_lines {

// The buttons get no text here: captions and column titles come from retranslateUi, which calls
// tituloPesquisa() and titulosColunas(). Both are pure virtual in this class, so they cannot be
// called before the derived object exists.
SelecaoReserva::SelecaoReserva(TF_DigitacaoPedidoDetalheProduto& editor, const db::Statement& lista,
                               const char* nome)
    : framework::TF_DetailGrid5(orders::ComTraducoes(&editor)), editor_(editor) {
    setObjectName(nome);
    setMinimumSize(680, 420);
    Q_Selecao.name = "Q_Selecao";
    Q_Selecao.sql() = lista.text();
    Q_Selecao.setCachedUpdates(true);
    Q_Selecao.setUpdateObject(&Upd_Selecao);
    // Kept apart because B_PesquisaClick overwrites the query's own text; starting from that would
    // build on the previous search.
    SQL_Original = QString::fromStdString(lista.text());

    // "&Novo" has no place here.
    Panel_ToolBar->setButtonVisible(B_Novo, false);
    Novo1->setEnabled(false);

    auto* pesquisa = new QHBoxLayout;
    Word_Search = new QLineEdit(this);
    Word_Search->setObjectName("Word_Search");
    pesquisa->addWidget(Word_Search, 1);
    B_Pesquisa = new QPushButton(this);
    B_Pesquisa->setObjectName("B_Pesquisa");
    pesquisa->addWidget(B_Pesquisa);
    b_SelecionarTodos = new QPushButton(this);
    b_SelecionarTodos->setObjectName("b_SelecionarTodos");
    pesquisa->addWidget(b_SelecionarTodos);
    b_DesmarcarTodos = new QPushButton(this);
    b_DesmarcarTodos->setObjectName("b_DesmarcarTodos");
    pesquisa->addWidget(b_DesmarcarTodos);
    bodyLayout()->addLayout(pesquisa);
    DBGridSelecao = new ui::DataGrid(this);
    DBGridSelecao->setObjectName("DBGridSelecao");
    DBGridSelecao->setDataSource(&DS_Selecao);
    bodyLayout()->addWidget(DBGridSelecao, 1);

    ui::connectGuarded(B_Pesquisa, &QPushButton::clicked, this, [this](bool) { B_PesquisaClick(); });
    ui::connectGuarded(Word_Search, &QLineEdit::returnPressed, this, [this] { B_PesquisaClick(); });
    ui::connectGuarded(b_SelecionarTodos, &QPushButton::clicked, this, [this](bool) { b_SelecionarTodosClick(); });
    ui::connectGuarded(b_DesmarcarTodos, &QPushButton::clicked, this, [this](bool) { b_DesmarcarTodosClick(); });
    FirstTabField = Word_Search;
}

SelecaoReserva::~SelecaoReserva() = default;

void SelecaoReserva::retranslateUi() {
    framework::TF_DetailGrid5::retranslateUi();
    framework::setButtonTexts(B_Grava, tr("&Reservar"), tr("Gravar e fechar a tela"));
    Grava1->setText(tr("&Reservar"));
    B_Pesquisa->setText(tituloPesquisa());
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    titulosColunas();
}

void SelecaoReserva::abre() {
    B_PesquisaClick();
    showModal();
}

void SelecaoReserva::B_PesquisaClick() {
    db::Query& q = Q_Selecao;
    q.close();
    const QString texto = Word_Search->text().trimmed();
    // The searched text is a value of the statement, never part of its text.
    q.sql() = framework::AtivaBlocosTexto(SQL_Original, {kBlocoPesquisa}, !texto.isEmpty()).toStdString();
    // Bound under the same condition that switches the search block on. Typing " caixa " binds
    // "%caixa%".
    if (!texto.isEmpty()) q.paramByName("pesquisa").setValue(db::Value(('%' + texto + '%').toStdString()));
    q.paramByName("sequencial_produto").setValue(editor_.pedido().Q_Item_Pedido.fieldByName("SEQUENCIAL_PRODUTO").value());
    q.open();
}

void SelecaoReserva::MarcaTodos(int valor) {
    db::Query& q = Q_Selecao;
    // Without a row there is nothing to mark and no position to remember.
    if (!q.active() || q.isEmpty()) return;
    const db::Bookmark marca = q.bookmark();
    q.first();
    while (!q.eof()) {
        // Rows that already hold the mark are not edited: with rows at 1, 0, 1, MarcaTodos(1)
        // posts just the second.
        if (q.fieldByName("SELECIONADO").value() != db::Value(valor)) {
            q.edit();
            q.fieldByName("SELECIONADO").setValue(db::Value(valor));
            q.post();
        }
        q.next();
    }
    // The walk ends past the last row; this returns the cursor to the row the user was on.
    if (q.bookmarkValid(marca)) q.gotoBookmark(marca);
}

void SelecaoReserva::concluiReserva() {
    // Refreshed before closing, so the editor's figures are current once the dialog is gone.
    editor_.AtualizaDadosReserva();
    close();
}

}  // namespace ordax::order_lines
