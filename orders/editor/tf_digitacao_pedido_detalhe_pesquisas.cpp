// The order editor's header lookups: the discounts the order gets from its agent, client and
// discount conditions, and the complete header that opens the line editor.
#include <QLabel>

#include "framework/base_dados.h"
#include "framework/valores.h"
#include "orders/core/descontos_pedido.h"
#include "orders/core/pesquisas_pedido_sql.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "platform/db/statement.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"

namespace ordax::orders {

bool TF_DigitacaoPedidoDetalhe::CabecalhoCompleto() const {
    return Agente_OK && Cliente_OK && Categoria_OK && DataEntrega_OK && TabelaPreco_OK && CondicaoPagamento_OK &&
           EspeciePagamento_OK && NotaDevolucao_Ok && QuantidadePrevista_OK;
}

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    using framework::numero;
    const db::Row r = db::one(framework::base(), kDescontosDoPedido,
                              {{"agente", campo("CODIGO_REPRESENTANTE").value()},
                               {"cliente", campo("CODIGO_CLIENTE").value()},
                               {"empresa", campo("CODIGO_EMPRESA").value()},
                               {"especie", campo("ID_ESPECIE_COBRANCA").value()},
                               {"condicao", campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                               {"categoria", campo("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    EntradaDescontos e;
    e.agentePromocional = framework::inteiro(r["AGENTE_PROMOCIONAL"]);
    e.agenteFinanceiro = framework::inteiro(r["AGENTE_CONCEDIDO"]);
    e.agenteEspecial = framework::inteiro(r["AGENTE_ESPECIAL"]);
    e.clienteEspecial = framework::inteiro(r["PERMITIR_DESCONTO_ESPECIAL"]);
    e.promocional = numero(r["PROMOCIONAL"]);
    e.promocionalAte = numero(r["PROMOCIONAL_ATE"]);
    e.especial = numero(r["ESPECIAL"]);
    e.especialAte = numero(r["ESPECIAL_ATE"]);
    e.financeiro = numero(r["FINANCEIRO"]);
    e.financeiroAte = numero(r["FINANCEIRO_ATE"]);
    e.taxaSuframa = numero(r["TAXA_SUFRAMA"]);
    // Suframa applies up to its validity day, that day included.
    const db::Value suframa = r["SUFRAMA"];
    const db::Value validade = r["DATA_VALIDADE_SUFRAMA"];
    const db::Field& emissao = campo("DATA_EMISSAO");
    e.suframa = !suframa.isNull() && !suframa.asString().empty() && !validade.isNull() && !emissao.isNull() &&
                emissao.asDateTime().date() <= validade.asDateTime().date();
    e.faturado = !campo("SITUACAO").isNull() && campo("SITUACAO").asString() == "F";

    const LayoutDescontos l = descontosPedido(e);
    promocional_ate = l.promocionalAte;
    especial_ate = l.especialAte;
    financeiro_ate = l.financeiroAte;
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), l.aba);
    if (!l.aba) return;
    struct Aplica {
        const CampoDesconto& c;
        QLabel* rotulo;
        ui::DBEdit* edit;
        QLabel* percentual;
        const char* coluna;
    };
    const Aplica campos[] = {
        {l.promocional, lblDescontoPromocional, DBEdit2, lblPercentualPromocional, "DESCONTO_PROMOCIONAL"},
        {l.financeiro, lblDescontoFinanceiro, DBEdit8, lblPercentualFinanceiro, "DESCONTO_DUPLICATA"},
        {l.especial, lblDescontoEspecial, DBEdit7, lblPercentualEspecial, "DESCONTO_ESPECIAL"}};
    for (const Aplica& a : campos) {
        for (QWidget* w : std::initializer_list<QWidget*>{a.rotulo, a.edit, a.percentual}) w->setVisible(a.c.visivel);
        if (a.c.habilitado) {
            a.edit->setEnabled(*a.c.habilitado);
            ui::setEditColour(a.edit, *a.c.habilitado);
        }
        // A value the order holds already is not written again.
        db::Field& f = campo(a.coluna);
        if (a.c.valor && (f.isNull() || f.asDouble() != *a.c.valor)) {
            if (!MainTable->editing()) MainTable->edit();
            f.setDouble(*a.c.valor);
        }
    }
    lblSuframa->setVisible(l.notaSuframa);
}

}  // namespace ordax::orders
