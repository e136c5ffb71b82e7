// The request editor's construction: the client with its document and names, the amount and the
// reason, the request's own state, and the client's credit position in a "Cliente" and a "Rede"
// column; their captions in each language.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito.h"
#include "order_lines/credit_requests/tf_solicita_alteracao_limite_credito_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"

namespace ordax::order_lines {

namespace {

// Shared by the client's document and name lines on the left and by the client's situation line on
// the right, so the two halves of the form pick out the client's identity and standing in the same
// style.
const QString kNegritoAzul = QStringLiteral("font-weight: bold; color: navy;");

// Builds one data-bound text and leaves placing it in a layout to the caller. The text belongs to
// `pai`, so nothing frees it by hand. The default alignment suits names and dates; the credit
// columns pass right alignment so that their amounts line up.
ui::DBText* texto(QWidget* pai, const char* nome, db::DataSource* fonte, const char* campo,
                  Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* t = new ui::DBText(pai);
    t->setObjectName(nome);
    t->setDataSource(fonte);
    t->setFieldName(campo);
    t->setAlignment(alinhamento);
    return t;
}

}  // namespace

// Creates every control before `retranslateUi` can run, since that method dereferences all
// fourteen `rotulos_` entries. Indexes 0 to 3 are made with the request, 4 to 7 in its state group
// and 8 to 13 in the credit rows; leaving one out would leave a null pointer in that loop.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::montaTela() {
    setMinimumWidth(760);
    // This is the list's own source, so the left-hand controls show and edit the row the list's
    // dataset stands on, not a copy. The credit group further down reads `DS_Situacao_Cliente`
    // instead.
    db::DataSource* registro = &lista_.DS_MainTable;
    auto* corpo = new QHBoxLayout;
    corpo->setContentsMargins(8, 4, 8, 8);
    corpo->setSpacing(12);
    bodyLayout()->addLayout(corpo);

    // The request.
    auto* esquerda = new QGridLayout;
    esquerda->setHorizontalSpacing(10);
    // Together with the 2 given to the credit group at the end, this shares out spare width 3 to 2
    // in favour of the request.
    corpo->addLayout(esquerda, 3);
    // Row cursor of the left grid. A row's caption uses `linha` as it is and the last widget of
    // that row uses `linha++`, so a new row has to keep this order or the caption and its value
    // end up on different rows.
    int linha = 0;
    // Makes a caption without text; `retranslateUi` fills it later by the same index, so the
    // number given here must match the position in its `textos`. The label starts as a child of
    // the form, and a layout inside a group box moves it to that box when it is added.
    auto rotulo = [&](int i) {
        rotulos_[i] = new QLabel(this);
        return rotulos_[i];
    };
    esquerda->addWidget(rotulo(0), linha, 0);
    {
        auto* h = new QHBoxLayout;
        DBE_Codigo = new ui::DBEdit(this);
        DBE_Codigo->setObjectName("DBE_Codigo");
        DBE_Codigo->setDataSource(registro);
        DBE_Codigo->setFieldName("CODIGO_CLIENTE");
        DBE_Codigo->setFixedWidth(100);
        rotulos_[0]->setBuddy(DBE_Codigo);
        h->addWidget(DBE_Codigo);
        B_ProcuraCliente = new QToolButton(this);
        B_ProcuraCliente->setObjectName("B_ProcuraCliente");
        B_ProcuraCliente->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        // Without focus of its own, a click on the button leaves the focus where it was, normally
        // in the client code, instead of making the field lose it.
        B_ProcuraCliente->setFocusPolicy(Qt::NoFocus);
        h->addWidget(B_ProcuraCliente);
        // Takes the rest of the cell, so the code and its button stay together on the left.
        h->addStretch();
        esquerda->addLayout(h, linha++, 1);
    }
    // This caption and `LBL_RazaoSocial` are kept outside `rotulos_` because their wording depends
    // on the client's person type. The loop in `retranslateUi` would otherwise overwrite it on
    // every language change.
    LBL_CNPJ = new QLabel(this);
    LBL_CNPJ->setObjectName("LBL_CNPJ");
    esquerda->addWidget(LBL_CNPJ, linha, 0);
    DBT_CNPJ = texto(this, "DBT_CNPJ", registro, "CGC");
    esquerda->addWidget(DBT_CNPJ, linha++, 1);
    LBL_RazaoSocial = new QLabel(this);
    LBL_RazaoSocial->setObjectName("LBL_RazaoSocial");
    esquerda->addWidget(LBL_RazaoSocial, linha, 0);
    DBT_RazaoSocial = texto(this, "DBT_RazaoSocial", registro, "RAZAO_SOCIAL");
    esquerda->addWidget(DBT_RazaoSocial, linha++, 1);
    esquerda->addWidget(rotulo(1), linha, 0);
    DBT_NomeFantasia = texto(this, "DBT_NomeFantasia", registro, "NOME_FANTAZIA");
    esquerda->addWidget(DBT_NomeFantasia, linha++, 1);
    // The casts give the list a single element type, as labels and data texts are different
    // classes. The loop needs all six widgets to exist, so it comes after the last of these rows.
    for (QWidget* w : {static_cast<QWidget*>(LBL_CNPJ), static_cast<QWidget*>(DBT_CNPJ),
                       static_cast<QWidget*>(LBL_RazaoSocial), static_cast<QWidget*>(DBT_RazaoSocial),
                       static_cast<QWidget*>(rotulos_[1]), static_cast<QWidget*>(DBT_NomeFantasia)})
        w->setStyleSheet(kNegritoAzul);

    esquerda->addWidget(rotulo(2), linha, 0);
    DBE_LimiteSolicitado = new ui::DBEdit(this);
    DBE_LimiteSolicitado->setObjectName("DBE_LimiteSolicitado");
    DBE_LimiteSolicitado->setDataSource(registro);
    DBE_LimiteSolicitado->setFieldName("VALOR_SOLICITADO");
    DBE_LimiteSolicitado->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DBE_LimiteSolicitado->setFixedWidth(140);
    rotulos_[2]->setBuddy(DBE_LimiteSolicitado);
    // The explicit alignment holds the 140-pixel field at the left; a fixed-width widget without
    // one is centred in a wider cell.
    esquerda->addWidget(DBE_LimiteSolicitado, linha++, 1, Qt::AlignLeft);
    // Puts the caption beside the first line of the reason, not halfway down its 70 pixels.
    esquerda->addWidget(rotulo(3), linha, 0, Qt::AlignTop);
    DBM_Motivo = new ui::DBMemo(this);
    DBM_Motivo->setObjectName("DBM_Motivo");
    DBM_Motivo->setDataSource(registro);
    DBM_Motivo->setFieldName("MOTIVO");
    // Typing stops at 128 characters, so a longer reason is cut short at entry and not when it is
    // saved.
    DBM_Motivo->setMaxLength(128);
    DBM_Motivo->setFixedHeight(70);
    rotulos_[3]->setBuddy(DBM_Motivo);
    esquerda->addWidget(DBM_Motivo, linha++, 1);

    gbEstaSolicitacao = new QGroupBox(this);
    gbEstaSolicitacao->setObjectName("gbEstaSolicitacao");
    {
        auto* g = new QGridLayout(gbEstaSolicitacao);
        g->addWidget(rotulo(4), 0, 0);
        DBT_Situacao = texto(gbEstaSolicitacao, "DBT_Situacao", registro, "INFO_SITUACAO");
        // Spans two columns because the next row needs both, the user in column 1 and the date in
        // column 2. The approver and origin rows span them for the same reason.
        g->addWidget(DBT_Situacao, 0, 1, 1, 2);
        g->addWidget(rotulo(5), 1, 0);
        DBT_User = texto(gbEstaSolicitacao, "DBT_User", registro, "USUARIO");
        g->addWidget(DBT_User, 1, 1);
        DBT_DataUser = texto(gbEstaSolicitacao, "DBT_DataUser", registro, "DATA_SITUACAO");
        g->addWidget(DBT_DataUser, 1, 2);
        g->addWidget(rotulo(6), 2, 0);
        DBT_AprovadoPor = texto(gbEstaSolicitacao, "DBT_AprovadoPor", registro, "USUARIO_APROVACAO");
        g->addWidget(DBT_AprovadoPor, 2, 1, 1, 2);
        g->addWidget(rotulo(7), 3, 0);
        DBT_Origem = texto(gbEstaSolicitacao, "DBT_Origem", registro, "ORIGEM_SOLICITACAO");
        g->addWidget(DBT_Origem, 3, 1, 1, 2);
        g->setColumnStretch(2, 1);
    }
    esquerda->addWidget(gbEstaSolicitacao, linha++, 0, 1, 2);
    esquerda->setColumnStretch(1, 1);
    // By now `linha` is past the last row: the group box took row 6, so the empty row 7 gets the
    // stretch. It absorbs spare height and keeps the fields packed at the top.
    esquerda->setRowStretch(linha, 1);

    // The client's credit position.
    gbSituacaoCliente = new QGroupBox(this);
    gbSituacaoCliente->setObjectName("gbSituacaoCliente");
    // A plain group box takes no focus by default. This lets Tab and the mouse reach it, although
    // its contents are only displayed.
    gbSituacaoCliente->setFocusPolicy(Qt::StrongFocus);
    {
        auto* g = new QGridLayout(gbSituacaoCliente);
        lblColunaCliente = new QLabel(gbSituacaoCliente);
        lblColunaCliente->setAlignment(Qt::AlignRight);
        lblColunaCliente->setStyleSheet(QStringLiteral("font-weight: bold;"));
        g->addWidget(lblColunaCliente, 0, 1);
        lblColunaRede = new QLabel(gbSituacaoCliente);
        lblColunaRede->setAlignment(Qt::AlignRight);
        lblColunaRede->setStyleSheet(QStringLiteral("font-weight: bold;"));
        g->addWidget(lblColunaRede, 0, 2);
        db::DataSource* s = &DS_Situacao_Cliente;
        const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
        // Each entry pairs the client's text with the network's text for one caption. The two
        // pointers are held by reference to the class members, so the loop's assignments set
        // `dbLimitePedidoC` and the others; plain pointers here would leave the members unset.
        struct Linha {
            ui::DBText*& cliente;
            const char* nomeCliente;
            const char* campoCliente;
            ui::DBText*& rede;
            const char* nomeRede;
            const char* campoRede;
        } linhas[] = {
            {dbLimitePedidoC, "dbLimitePedidoC", "VALOR_LIMITE_PEDIDO", dbLimitePedidoR, "dbLimitePedidoR",
             "VALOR_LIMITE_PEDIDO_REDE"},
            {dbLimiteCreditoC, "dbLimiteCreditoC", "VALOR_CREDITO_TOTAL", dbLimiteCreditoR, "dbLimiteCreditoR",
             "VALOR_CREDITO_TOTAL"},
            {dbTolLimiteCreditoC, "dbTolLimiteCreditoC", "VALOR_TOLERANCIA_CTG", dbTolLimiteCreditoR,
             "dbTolLimiteCreditoR", "VALOR_TOLERANCIA_CTG"},
            {dbDebitoC, "dbDebitoC", "VALOR_DEBITO_FINANCEIRO", dbDebitoR, "dbDebitoR", "VALOR_DEBITO_FINANCEIRO"},
            {dbPedPendenteC, "dbPedPendenteC", "VALOR_DEBITO_PED_EXIBICAO", dbPedPendenteR, "dbPedPendenteR",
             "VALOR_DEBITO_PED_EXIBICAO"},
            {dbSaldoC, "dbSaldoC", "VALOR_DISPONIVEL_EXIBICAO", dbSaldoR, "dbSaldoR", "VALOR_DISPONIVEL_EXIBICAO"},
        };
        // Row 0 holds the column headings, so the amounts start at 1. The caption index is `7 +
        // l`: the first row takes `rotulos_[8]` and the sixth `rotulos_[13]`, the last one. A
        // seventh entry in `linhas` also needs a larger `kRotulos` and one more text.
        int l = 1;
        for (Linha& x : linhas) {
            g->addWidget(rotulo(7 + l), l, 0);
            x.cliente = texto(gbSituacaoCliente, x.nomeCliente, s, x.campoCliente, direita);
            x.cliente->setMinimumWidth(110);
            g->addWidget(x.cliente, l, 1);
            x.rede = texto(gbSituacaoCliente, x.nomeRede, s, x.campoRede, direita);
            x.rede->setMinimumWidth(110);
            g->addWidget(x.rede, l, 2);
            ++l;
        }
        DBT_SituacaoCliente = texto(gbSituacaoCliente, "DBT_SituacaoCliente", s, "DESCRICAO_SITUACAO");
        DBT_SituacaoCliente->setStyleSheet(kNegritoAzul);
        // After six rows `l` is 7, so the situation line takes row 7 across all three columns and
        // the stretch below goes to row 8.
        g->addWidget(DBT_SituacaoCliente, l++, 0, 1, 3);
        g->setRowStretch(l, 1);
    }
    corpo->addWidget(gbSituacaoCliente, 2);

    FirstTabField = DBE_Codigo;
    // Leaving the client code runs `DBE_CodigoExit`, while the field's lookup and the button next
    // to it both end in `B_ProcuraClienteClick`. A change to the search therefore belongs in that
    // method and covers both ways in.
    setExitRule(DBE_Codigo, [this] { DBE_CodigoExit(); });
    setLookup(DBE_Codigo, [this] { B_ProcuraClienteClick(); });
    ui::connectGuarded(B_ProcuraCliente, &QToolButton::clicked, this, [this](bool) { B_ProcuraClienteClick(); });
}

// Can run again whenever the language changes, so it only sets texts and creates nothing. It must
// follow `montaTela`, whose controls it uses without testing them.
void TF_Solicita_Alteracao_Limite_Credito_Detalhe::retranslateUi() {
    framework::TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes Solicitação de Limite de Crédito"));
    // The order is that of the `rotulos_` indexes, not of importance: position 0 is the client
    // code's caption and position 13 the balance. The loop below reads exactly `kRotulos` entries,
    // so the array must not be shorter than that.
    const QString textos[] = {tr("Cliente"),           tr("Nome Fantasia"),   tr("Limite Solicitado"),
                              tr("Motivo"),            tr("Situação"),        tr("Solicitado Por"),
                              tr("Aprovado Por"),      tr("Origem"),          tr("Limite p/ Pedido"),
                              tr("Limite Crédito"),    tr("Tolerância Categ."), tr("Débito"),
                              tr("Pedidos Pendentes"), tr("Saldo")};
    for (int i = 0; i < kRotulos; ++i) rotulos_[i]->setText(textos[i]);
    B_ProcuraCliente->setToolTip(tr("Pesquisa"));
    gbEstaSolicitacao->setTitle(tr("Esta Solicitação"));
    gbSituacaoCliente->setTitle(tr("Situação do Cliente"));
    lblColunaCliente->setText(tr("Cliente"));
    lblColunaRede->setText(tr("Rede"));
    // The document captions follow the client's person type once one is known.
    if (LBL_CNPJ->text().isEmpty()) LBL_CNPJ->setText(QStringLiteral("CNPJ"));
    if (LBL_RazaoSocial->text().isEmpty()) LBL_RazaoSocial->setText(tr("Razão Social"));
}

}  // namespace ordax::order_lines
