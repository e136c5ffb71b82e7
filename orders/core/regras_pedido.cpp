#include "orders/core/regras_pedido.h"

#include <cstdio>

#include "orders/core/pedido_sql.h"
#include "platform/db/statement.h"

namespace ordax::orders {

void RegrasPedido::preencheNovo() {
    const db::Value empresa = tela_.empresaEscolhida();
    try {
        const auto sq = db::atMostOne(base_, kSequenciaPedidoDaEmpresa, {{"empresa", empresa}});
        const std::string sequencia =
            sq && !(*sq)[0].isNull() ? (*sq)[0].asString() : std::string("Ordax_Ven.SQ_Pedido");
        const double sequencial = tela_.proximoSequencial(sequencia);
        q_.fieldByName("SEQUENCIAL_PEDIDO").setDouble(sequencial);
        q_.fieldByName("CODIGO_EMPRESA").setValue(empresa);
        q_.fieldByName("USUARIO_DIGITACAO").setText(tela_.usuarioBanco());

        // The search text, when the list searches by region or team; a team code without a team
        // stops the new order.
        q_.fieldByName("SEQUENCIAL_REGIAO_VENDA").setInt(tela_.regiaoVenda());
        const std::string equipe = tela_.equipeVenda();
        if (tela_.filtroDigitacao() == "E" && !equipe.empty() && equipe != "0") {
            q_.fieldByName("CODIGO_EQUIPE_VENDA").setText(equipe);
            const db::Row id = db::one(base_, kIdEquipeVenda, {{"codigo", db::Value(equipe)}});
            q_.fieldByName("ID_EQUIPE_VENDA").setValue(id[0]);
            q_.fieldByName("DESCRICAO_EQUIPE_VENDA").setText(tela_.descricaoEquipe());
        }

        // Emitted today, or on the first day of the list's period when that lies ahead.
        const db::DateTime agora = tela_.dataHoraServidor();
        const db::Date hoje = agora.date();
        db::Date emissao = hoje;
        if (const auto inicio = tela_.inicioPeriodo(); inicio && *inicio > hoje) emissao = *inicio;
        q_.fieldByName("MERCADO").setText("I");
        q_.fieldByName("SITUACAO").setText("A");
        q_.fieldByName("DATA_CHEGADA").setDateTime(db::DateTime(hoje));
        int hora = 0, minuto = 0, segundo = 0, micro = 0;
        agora.hms(hora, minuto, segundo, micro);
        char criacao[32];
        std::snprintf(criacao, sizeof criacao, "%02d/%02d/%04d %02d:%02d:%02d", hoje.day(), hoje.month(),
                      hoje.year(), hora, minuto, segundo);
        q_.fieldByName("CRIACAO").setText(criacao);
        q_.fieldByName("DATA_EMISSAO").setDateTime(db::DateTime(emissao));
        q_.fieldByName("PERCENTUAL_FATURAMENTO").setText("0");
        q_.fieldByName("PERCENTUAL_RECEBIMENTO").setText("0");
        q_.fieldByName("NUMERO_PEDIDO").setText(std::to_string(int64_t(sequencial)));
        q_.fieldByName("ORDEM_CARREGAMENTO").setInt(0);
        q_.fieldByName("REGIAO_VENDA").setText(tela_.descricaoRegiao());
        q_.fieldByName("TIPO_FRETE").setText("C");
        for (const char* campo :
             {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
              "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
            q_.fieldByName(campo).setInt(0);
        q_.fieldByName("SITUACAO_PED").setText("Incompleto");
        q_.fieldByName("CODIGO_MODALIDADE_FRETE").setValue(tela_.modalidadeFreteEmpresa());
        q_.fieldByName("DESCRICAO_CARTAO_SITUACAO").setText("Aguardando geração do link.");
        // An order for a return bulletin is the bulletin client's.
        if (tela_.origem() == "BO" && tela_.clienteRefaturamento() > 0)
            q_.fieldByName("CODIGO_ENTIDADE_CLIENTE").setDouble(tela_.clienteRefaturamento());
        marcaOrigemRefaturamento();
    } catch (...) {
        q_.cancel();
        throw;
    }
}

void RegrasPedido::validaGravacao() {
    if (tela_.soMarcaSelecao() || !tela_.validaGravacao()) return;
}

void RegrasPedido::aposGravacao() {
    if (tela_.soMarcaSelecao() || !tela_.validaGravacao()) return;
}

void RegrasPedido::marcaOrigemRefaturamento() {
    if (tela_.origem() == "BO") q_.fieldByName("ORIGEM").setText("R");
}

}  // namespace ordax::orders
