/*
 * Fills the header of a new order, reacts to its post, reserves its invoice number and records the
 * tax status of its clients. The methods share the header row q_, the screen context tela_ and the
 * connection base_; values go straight onto the row, and a refusal is a message through tela_
 * followed by db::SilentAbort. aposGravacao leads to dataEntregaNoPrazo, which counts business
 * days through dataUtilProrrogada. consultaSituacaoClienteSEFAZ gives back a one-letter status and
 * leaves storing it to its callers.
 */
#include "orders/core/regras_pedido.h"

#include <cstdio>

#include "orders/core/pedido_sql.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ordax::orders {

// Expects the dataset to stand on a new row already: fields are set here, but nothing is inserted
// or posted. Reading the company stays outside the try, so a failure there leaves the row as it
// is.
void RegrasPedido::preencheNovo() {
    const db::Value empresa = tela_.empresaEscolhida();
    try {
        // The company's own sequence wins. No row, or a row with a null name, falls back to
        // Ordax_Ven.SQ_Pedido, so a company without a sequence of its own still gets a number.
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
        // Both an empty text and "0" stand for no team, and then the three team columns stay
        // unset.
        if (tela_.filtroDigitacao() == "E" && !equipe.empty() && equipe != "0") {
            q_.fieldByName("CODIGO_EQUIPE_VENDA").setText(equipe);
            const db::Row id = db::one(base_, kIdEquipeVenda, {{"codigo", db::Value(equipe)}});
            q_.fieldByName("ID_EQUIPE_VENDA").setValue(id[0]);
            q_.fieldByName("DESCRICAO_EQUIPE_VENDA").setText(tela_.descricaoEquipe());
        }

        // Emitted today, or on the first day of the list's period when that lies ahead.
        const db::DateTime agora = tela_.dataHoraServidor();
        // The server's clock gives the day for arrival, creation and emission, so the
        // workstation's date plays no part.
        const db::Date hoje = agora.date();
        db::Date emissao = hoje;
        // If today is the 10th, a period starting on the 15th gives emission on the 15th and one
        // starting on the 1st gives the 10th. DATA_CHEGADA stays at today in both cases.
        if (const auto inicio = tela_.inicioPeriodo(); inicio && *inicio > hoje) emissao = *inicio;
        q_.fieldByName("MERCADO").setText("I");
        q_.fieldByName("SITUACAO").setText("A");
        q_.fieldByName("DATA_CHEGADA").setDateTime(db::DateTime(hoje));
        int hora = 0, minuto = 0, segundo = 0, micro = 0;
        agora.hms(hora, minuto, segundo, micro);
        // The text is zero-padded with the day before the month, so 9:07:03 is written 09:07:03.
        // It takes 19 characters and a terminator, which 32 bytes hold; micro is there because hms
        // fills four values.
        char criacao[32];
        std::snprintf(criacao, sizeof criacao, "%02d/%02d/%04d %02d:%02d:%02d", hoje.day(), hoje.month(),
                      hoje.year(), hora, minuto, segundo);
        q_.fieldByName("CRIACAO").setText(criacao);
        q_.fieldByName("DATA_EMISSAO").setDateTime(db::DateTime(emissao));
        q_.fieldByName("PERCENTUAL_FATURAMENTO").setText("0");
        q_.fieldByName("PERCENTUAL_RECEBIMENTO").setText("0");
        // The order number is the key itself. The cast to a whole number keeps to_string from
        // writing 1234 as 1234.000000.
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
        // The cancel comes before the rethrow, or the dataset would stay on a half-filled new row.
        q_.cancel();
        throw;
    }
}

// Obeys the same two switches as validaGravacao, so a post that skips the save rules skips this
// too. With the delivery box ticked a bad date throws; otherwise the focus moves on.
void RegrasPedido::aposGravacao() {
    if (tela_.soMarcaSelecao() || !tela_.validaGravacao()) return;
    tela_.travaTabelaPreco();
    if (tela_.dataEntregaMarcada())
        dataEntregaNoPrazo();
    else
        tela_.focaAgente();
}

namespace {

// Null reads as 0 and a fraction is cut toward zero, so 2.9 counts as 2. The value must fit an
// int.
int inteiroDe(const db::Value& v) {
    return v.isNull() ? 0 : int(v.asDouble());
}

// Null becomes the empty text, so callers can compare with "U" or "J" without a null test.
std::string textoDe(const db::Value& v) {
    return v.isNull() ? std::string() : v.asString();
}

}  // namespace

void RegrasPedido::dataEntregaNoPrazo() {
    // A missing parameter gives 0 days, and then a delivery passes on the emission day alone.
    const int dias = inteiroDe(tela_.parametroLista("DIAS_MAXIMO_ENTREGA"));
    // Any type other than "U", null included, counts calendar days.
    const bool uteis = textoDe(tela_.parametroLista("TIPO_DIAS_MAXIMO_ENTREGA")) == "U";
    const db::Field& emissaoCampo = q_.fieldByName("DATA_EMISSAO");
    const db::Field& entregaCampo = q_.fieldByName("DATA_ENTREGA");
    // A ticked box without a date is refused as a date out of the period.
    bool fora = entregaCampo.isNull() || emissaoCampo.isNull();
    if (!fora) {
        const db::Date emissao = emissaoCampo.asDateTime().date();
        const db::Date entrega = entregaCampo.asDateTime().date();
        // Emission on the 10th with 5 calendar days gives the 15th as the limit: the 15th passes,
        // the 16th and the 9th are refused. Both sides are plain dates, so the hour of day has no
        // effect.
        const db::Date limite = uteis ? dataUtilProrrogada(dias, emissao) : emissao.addDays(dias);
        fora = entrega > limite || emissao > entrega;
    }
    if (!fora) return;
    tela_.mensagem("Data de Entrega ultrapassou o limite permitido de " + std::to_string(dias) + " dias" +
                       (uteis ? " úteis" : "") +
                       "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!",
                   TipoMensagem::Erro);
    throw db::SilentAbort();
}

// Each step asks for the day after the current one and goes on from the date the query answers. If
// the calendar moves weekends to Monday, 2 days from a Friday go to Monday and then Tuesday. It
// costs one query per day, and a negative count returns the date unchanged.
db::Date RegrasPedido::dataUtilProrrogada(int dias, db::Date data) {
    const db::Value empresa = q_.fieldByName("CODIGO_EMPRESA").value();
    for (int i = 0; i < dias; ++i) {
        const db::Row r = db::one(base_, kVencimentoProrrogado,
                                  {{"empresa", empresa}, {"data", db::Value(data.addDays(1))}});
        data = r[0].asDate();
    }
    return data;
}

void RegrasPedido::geraRegistroNumeroReservado() {
    const db::Value pedido = q_.fieldByName("SEQUENCIAL_PEDIDO").value();
    db::Transaction t(base_);
    // The old rows go before the number is looked at, so an order whose number was emptied or set
    // to 0 ends with no reservation.
    db::run(base_, kExcluiReservasNota, {{"pedido", pedido}});
    const db::Field& numero = q_.fieldByName("NUMERO_RESERVADO_NOTA");
    if (numero.isNull() || numero.asDouble() == 0) {
        t.commit();
        return;
    }
    const db::Value serie = q_.fieldByName("SERIE_RESERVADO_NOTA").value();
    // Run for its effect, as its row is discarded: the number and series are locked before asking
    // who holds them. Asked first, two sessions could both find the number free.
    db::one(base_, kTravaNumeroReservado, {{"serie", serie}, {"numero", numero.value()}});
    if (const auto outro = db::atMostOne(base_, kNumeroReservadoDeOutro,
                                         {{"serie", serie}, {"numero", numero.value()}, {"pedido", pedido}})) {
        const std::string motivo = textoDe((*outro)[0]);
        // The first column is either "0", which lets the reservation go on, or the reason shown to
        // the user. A null reads as empty text, which is not "0", so it refuses too.
        if (motivo != "0") {
            tela_.mensagem("Numeração de Nota Fiscal Reservada não permitida! " + motivo + "! Verifique!",
                           TipoMensagem::Aviso);
            throw db::SilentAbort();
        }
    }
    const std::string motivo =
        "Numeração Reservada para o Pedido " + (pedido.isNull() ? std::string() : std::to_string(pedido.asInt()));
    // The sequence is drawn after the checks, so a refused number uses up no id.
    db::run(base_, kInsereNumeroReservado,
            {{"id", tela_.proximoSequencial("ORDAX_MAT.SQ_INUTILIZACAO_NFE")},
             {"serie", serie},
             {"numero", numero.value()},
             {"motivo", db::Value(motivo)},
             {"empresa", q_.fieldByName("CODIGO_EMPRESA").value()},
             {"pedido", pedido}});
    t.commit();
}

std::string RegrasPedido::consultaSituacaoClienteSEFAZ(double cliente, double empresa) {
    const auto doc = db::atMostOne(base_, kDocumentoDoCliente, {{"cliente", cliente}});
    const std::string cnpj = doc ? textoDe((*doc)[0]) : std::string();
    const std::string uf = doc ? textoDe((*doc)[1]) : std::string();
    // A client without a row, or of a type other than "J", leaves here with no query sent and no
    // occurrence recorded.
    if (!doc || textoDe((*doc)[2]) != "J") return "H";
    std::string resposta;
    int resultado = 0;
    try {
        resultado = tela_.consultaCNPJ(empresa, cnpj, uf, resposta);
    } catch (...) {
        // A lost session ends the save; any other failure of the query is an unread status.
        if (db::sessionLost(std::current_exception())) throw;
        return "N";
    }
    // Both 0 and -1 leave the client enabled, and 1 alone blocks it. A 9 or any other result gives
    // "N" and records nothing.
    switch (resultado) {
        case 0:
        case -1:
            tela_.registraOcorrenciaCliente(cnpj, resposta, cliente);
            return "H";
        case 1:
            tela_.registraOcorrenciaCliente(cnpj, resposta, cliente);
            tela_.registraBloqueioCliente(cliente);
            return "B";
        default:
            return "N";
    }
}

void RegrasPedido::consultaClienteNotaRemessaSituacaoSEFAZ() {
    const db::Field& remessa = q_.fieldByName("CODIGO_CLIENTE_REMESSA");
    const db::Field& categoria = q_.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO");
    const double cliente = remessa.isNull() ? 0 : remessa.asDouble();
    const double cat = categoria.isNull() ? 0 : categoria.asDouble();
    db::Field& situacao = q_.fieldByName("SITUACAO_SEFAZ_REMESSA");
    // Without both a client and a category the old status is cleared and the warning hidden, so
    // removing the remittance client leaves nothing stale behind.
    if (cliente <= 0 || cat <= 0) {
        situacao.clear();
        tela_.mostraAvisoRemessa(false);
        return;
    }
    const auto gera = db::atMostOne(base_, kCategoriaGeraRemessa, {{"categoria", cat}});
    if (gera && inteiroDe((*gera)[0]) == 1 && tela_.ativaConsultaSEFAZ(cat)) {
        const db::Value empresa = tela_.empresaEscolhida();
        situacao.setText(consultaSituacaoClienteSEFAZ(cliente, empresa.isNull() ? 0 : empresa.asDouble()));
    } else {
        situacao.clear();
    }
    // Counted after the query, so that a block registered by it can show, and counted even when no
    // query ran, so an earlier block still raises the warning.
    const db::Row bloqueios = db::one(base_, kClienteBloqueadoNaSefaz, {{"cliente", cliente}});
    tela_.mostraAvisoRemessa(bloqueios[0].asInt() > 0);
}

// Called when the order is created and again at each save by origemComEquipe. Any other origin
// leaves the column untouched rather than clearing it.
void RegrasPedido::marcaOrigemRefaturamento() {
    if (tela_.origem() == "BO") q_.fieldByName("ORIGEM").setText("R");
}

}  // namespace ordax::orders
