/*
 * Edits one shipping rule of an order line in a dialog whose boxes are bound directly to the line
 * editor's criteria dataset, so there is no copy of the row here. On show, the line editor's
 * radios decide between the date panel and the lot panel, and the save checks whichever panel is
 * showing. A post on that dataset then runs the line editor's own handler, which writes the
 * criterion and checks the quantity limit. The dialog holds a reference to the line editor, which
 * must outlive it.
 */
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto_criterio_expedicao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "framework/u_ordax.h"
#include "order_lines/core/regras_estoque_item.h"
#include "order_lines/line_editor/tf_digitacao_pedido_detalhe_produto.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/traducoes.h"
#include "order_lines/core/regras_item_pedido_editor.h"
#include "platform/db/error.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/interaction.h"

namespace ordax::order_lines {

TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
    TF_DigitacaoPedidoDetalheProduto& editor)
    : framework::TF_DetailGrid5(orders::ComTraducoes(&editor)), editor_(editor) {
    setObjectName("F_DigitacaoPedidoDetalheProdutoCriterioExpedicao");
    setMinimumWidth(380);
    db::DataSource* fonte = &editor.DS_CriterioExpedicao;
    const auto data = [&](const char* nome, const char* campo) {
        auto* d = new ui::DBDateEdit(this);
        d->setObjectName(nome);
        d->setDataSource(fonte);
        d->setFieldName(campo);
        return d;
    };
    const auto edita = [&](QWidget* pai, const char* nome, const char* campo, int largura) {
        auto* e = new ui::DBEdit(pai);
        e->setObjectName(nome);
        e->setDataSource(fonte);
        e->setFieldName(campo);
        e->setFixedWidth(largura);
        return e;
    };
    // Created first because the layouts below place them by index: 0 and 1 for the dates, 2 for
    // the lot, 3 for the quantity. retranslateUi uses the same order. A label put in a panel's
    // layout becomes that panel's child and is hidden with it.
    for (QLabel*& l : rotulos_) l = new QLabel(this);

    pnlData = new QWidget(this);
    pnlData->setObjectName("pnlData");
    {
        auto* g = new QGridLayout(pnlData);
        g->setContentsMargins(0, 0, 0, 0);
        edtDataInicial = data("edtDataInicial", "DATA_INICIAL");
        edtDataFinal = data("edtDataFinal", "DATA_FINAL");
        g->addWidget(rotulos_[0], 0, 0);
        g->addWidget(edtDataInicial, 0, 1);
        g->addWidget(rotulos_[1], 1, 0);
        g->addWidget(edtDataFinal, 1, 1);
        g->setColumnStretch(2, 1);
    }
    bodyLayout()->addWidget(pnlData);
    pnlNumeroLote = new QWidget(this);
    pnlNumeroLote->setObjectName("pnlNumeroLote");
    {
        auto* h = new QHBoxLayout(pnlNumeroLote);
        h->setContentsMargins(0, 0, 0, 0);
        edtNumeroLote = edita(pnlNumeroLote, "edtNumeroLote", "NUMERO_LOTE", 160);
        h->addWidget(rotulos_[2]);
        h->addWidget(edtNumeroLote);
        h->addStretch();
    }
    bodyLayout()->addWidget(pnlNumeroLote);
    auto* q = new QHBoxLayout;
    edtQuantidade = edita(this, "edtQuantidade", "QUANTIDADE", 100);
    q->addWidget(rotulos_[3]);
    q->addWidget(edtQuantidade);
    q->addStretch();
    bodyLayout()->addLayout(q);
    bodyLayout()->addStretch();
    // Named with its class because a virtual call in a constructor does not reach further derived
    // classes. It must come after the labels exist.
    TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::retranslateUi();
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::retranslateUi() {
    framework::TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes Critério Expedição"));
    const char* textos[] = {QT_TR_NOOP("Data Inicial"), QT_TR_NOOP("Data Final"), QT_TR_NOOP("Número Lote"),
                            QT_TR_NOOP("Quantidade")};
    for (int i = 0; i < 4; ++i) rotulos_[i]->setText(tr(textos[i]));
}

void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::FormShow() {
    // The line editor's radios say whether the rule goes by dates or by lot.
    const bool datas = editor_.RBDataProducao->isChecked() || editor_.RbDataValidade->isChecked();
    pnlData->setVisible(datas);
    pnlNumeroLote->setVisible(!datas);
    // The first box has to be one on the visible panel, and it is set before focaPrimeiroCampo is
    // called.
    FirstTabField = datas ? static_cast<QWidget*>(edtDataInicial) : edtNumeroLote;
    db::Query& q = editor_.Q_CriterioExpedicao;
    // Only a new date rule starts with the server's current date in both boxes. A rule being
    // changed keeps its saved dates, and a lot rule gets none.
    if (datas && q.state() == db::DatasetState::Insert) {
        const db::Value hoje(framework::DataHoraServidor().date());
        q.fieldByName("DATA_INICIAL").setValue(hoje);
        q.fieldByName("DATA_FINAL").setValue(hoje);
    }
    focaPrimeiroCampo();
}

// Runs the pending exit rule first, so the checks see what was last typed. Each refusal shows its
// message, focuses the box and throws, so the base save at the end is reached only when all checks
// pass.
void TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao::B_GravaClick() {
    ExecutaOnExit();
    const db::Query& q = editor_.Q_CriterioExpedicao;
    const auto recusa = [](const std::string& mensagem, QWidget* campo) {
        ui::messageDlg(QString::fromStdString(mensagem), ui::DlgType::Information, ui::mbOK);
        campo->setFocus();
        throw db::SilentAbort();
    };
    // isHidden tells which panel FormShow hid, without depending on whether the dialog itself is
    // on screen. Exactly one of the two panels is hidden, so either the dates or the lot number
    // are checked.
    if (!pnlData->isHidden()) {
        // Field 0 in the answer stands for the initial date; another value sends the focus to the
        // final date.
        if (const auto falha = validaDatasCriterio(q.fieldByName("DATA_INICIAL").value(), q.fieldByName("DATA_FINAL").value()))
            recusa(falha->mensagem, falha->campo == 0 ? edtDataInicial : edtDataFinal);
    } else if (!pnlNumeroLote->isHidden() && edtNumeroLote->text().trimmed().isEmpty()) {
        recusa("Número do Lote dev ser Preenchido.", edtNumeroLote);
    }
    // A unit line's rule counts against the line's quantity: it needs one.
    if (tipoUnidadeGravado(editor_.pedido().Q_Item_Pedido.fieldByName("TIPO_UNIDADE_MEDIDA").asString()) == "U" &&
        q.fieldByName("QUANTIDADE").isNull())
        recusa(kQuantidadeCriterioObrigatoria, edtQuantidade);
    framework::TF_DetailGrid5::B_GravaClick();
}

}  // namespace ordax::order_lines
