/*
 * Runs the dialog that cuts part of the order line the editor stands on. When it is shown, the
 * number formats follow the line's unit. A cut takes the two inputs through
 * RegrasCortePedido::decideCorte, which either names a refusal, answered with a message, or gives
 * the decision that corta writes before the dialog closes with mrOk. The toolbar button, the menu
 * action and the key releases caught by eventFilter all end in the button's click, so one handler
 * holds the checks.
 */
#include "orders/dialogs/tf_digitacao_pedido_corte_produto.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include "framework/base_dados.h"
#include "orders/core/regras_corte_pedido.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/num_edit.h"

namespace ordax::orders {

namespace {

// A null quantity counts as zero, so a line with a null QUANTIDADE_CORTE enters the decision as
// having nothing cut yet.
double quantidadeDaLinha(const db::Query& itens, const char* campo) {
    const db::Field& f = itens.fieldByName(campo);
    return f.isNull() ? 0.0 : f.asDouble();
}

// The justification as it is kept: without the blanks and line breaks around it (Enter in the memo
// may cut, after the memo took its line break).
QString justificativaDigitada(const QPlainTextEdit* memo) {
    return memo->toPlainText().trimmed();
}

}  // namespace

void TF_DigitacaoPedidoCorteProduto::formShow() {
    TF_Single_Form5::formShow();
    FormShow();
}

void TF_DigitacaoPedidoCorteProduto::FormShow() {
    // A line sold by weight shows and takes three decimals; any other whole units.
    // The lines show the unit as stored ('P') or by its name ('KG').
    const db::Field& tipo = itens_.fieldByName("TIPO_UNIDADE_MEDIDA");
    // A null unit becomes an empty text, matches neither name and so takes whole units.
    const std::string unidade = tipo.isNull() ? std::string() : tipo.asString();
    const bool porPeso = unidade == "P" || unidade == "KG";
    const char* mascara = porPeso ? "###,##0.000" : "###,##0";
    for (const char* campo : {"QUANTIDADE", "QUANTIDADE_ORIGINAL", "QUANTIDADE_CORTE"})
        itens_.fieldByName(campo).setDisplayFormat(mascara);
    edtQuantidadeCortar->SetDecimals(porPeso ? 3 : 0);
    edtQuantidadeCortar->clear();
    edtQuantidadeCortar->setFocus();
}

void TF_DigitacaoPedidoCorteProduto::btnCortarProdutoClick() {
    if (!btnCortarProduto->isEnabled()) return;
    const double quantidade = edtQuantidadeCortar->GetValue();
    const QString justificativa = justificativaDigitada(memJustificativa);
    const LinhaCortada linha{quantidadeDaLinha(itens_, "QUANTIDADE"), quantidadeDaLinha(itens_, "QUANTIDADE_ORIGINAL"),
                             quantidadeDaLinha(itens_, "QUANTIDADE_CORTE")};
    // Decided before anything is written; the same decision is then handed on to corta.
    const DecisaoCorte decisao = RegrasCortePedido::decideCorte(linha, quantidade, justificativa.toStdString());
    switch (decisao.recusa) {
        case RecusaCorte::QuantidadeNaoPositiva:
            ui::messageDlg(QStringLiteral("A quantidade à cortar deve ser maior que zero!"), ui::DlgType::Information,
                           ui::mbOK);
            return;
        case RecusaCorte::SemJustificativa:
            ui::messageDlg(QStringLiteral("A Justificativa deve ser preenchida!"), ui::DlgType::Information, ui::mbOK);
            memJustificativa->setFocus();
            return;
        case RecusaCorte::AcimaDoOriginal:
            ui::messageDlg(QStringLiteral("Operação não permitida! A Quantidade de Corte não pode ser maior que a "
                                          "Quantidade Original do item do pedido!"),
                           ui::DlgType::Warning, ui::mbOK);
            return;
        case RecusaCorte::Nenhuma:
            break;
    }
    // Reached only with RecusaCorte::Nenhuma. If the write throws, setModalResult is skipped and
    // the dialog stays open.
    RegrasCortePedido(framework::base()).corta(itens_, quantidade, justificativa.toStdString(), decisao);
    setModalResult(ui::mrOk);
}

void TF_DigitacaoPedidoCorteProduto::FormKeyUp(int key) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab) return;
    // Until both inputs are filled the key is ignored, so a Tab from the quantity to a still empty
    // justification raises no message.
    if (edtQuantidadeCortar->GetValue() > 0 && !justificativaDigitada(memJustificativa).isEmpty())
        btnCortarProduto->click();
}

bool TF_DigitacaoPedidoCorteProduto::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // A held key sends repeated releases too; these are skipped, as are releases while the
        // dialog is hidden.
        if (!tecla->isAutoRepeat() && isVisible()) {
            const int key = tecla->key();
            ui::guarded([this, key] { FormKeyUp(key); });
        }
    }
    // The release is not consumed after a cut: the base class still decides whether it goes on to
    // the input.
    return TF_Single_Form5::eventFilter(watched, event);
}

}  // namespace ordax::orders
