// The order header as the list and the order editor read and save it: the list's datasets, the
// numbering and defaults of a new order, the remarks applied at each post, and the lines of the
// listed orders.
#include <QDateEdit>
#include <QLabel>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "orders/core/pedido_sql.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"

namespace ordax::orders {

namespace {

using framework::base;

void setTexto(db::Dataset& d, const char* campo, const QString& texto) {
    d.fieldByName(campo).setText(texto.toStdString());
}

}  // namespace

void TF_DigitacaoPedido::montaConsultas() {
    preparaPedidos(MainTable, UPD_MainTable);
    MainTable.afterInsert = [this](db::Dataset&) { MainTableAfterInsert(); };
    MainTable.onNewRecord = [this](db::Dataset&) { MainTableNewRecord(); };
    MainTable.beforeEdit = [this](db::Dataset&) { MainTableBeforeEdit(); };
    MainTable.beforePost = [this](db::Dataset&) { MainTableBeforePost(); };
    MainTable.afterPost = [this](db::Dataset&) {
        Ativa_Desativa_Botoes();
        MainTableAfterPost();
    };
    MainTable.afterCancel = [this](db::Dataset&) { MainTableAfterCancel(); };
    MainTable.beforeDelete = [this](db::Dataset&) { MainTableBeforeDelete(); };
    MainTable.afterOpen = [this](db::Dataset&) {
        Ativa_Desativa_Botoes();
        MainTableAfterOpen();
    };
    MainTable.afterScroll = [this](db::Dataset&) { MainTableAfterScroll(); };

    preparaObservacoes(Q_Observacoes, UPD_Observacoes);
    Q_Observacoes.afterPost = [this](db::Dataset&) { Q_ObservacoesAfterPost(); };

    preparaEmpresas(Q_Empresa);
    Q_Empresa.afterOpen = [this](db::Dataset&) { Q_EmpresaAfterOpen(); };
    Q_Empresa.afterScroll = [this](db::Dataset&) { Q_EmpresaAfterScroll(); };
    preparaParametros(Q_Parametros);
    preparaVerificaPermissao(Q_VerificaPermissao);
    preparaFuncionario(Q_Funcionario);
    preparaItensPedido(Q_ItemPedido);
    Q_ItemPedido.beforeOpen = [this](db::Dataset&) { Q_ItemPedidoBeforeOpen(); };
    preparaAcordoComercial(Q_AcordoComercial);
    preparaEspecieCobranca(Q_EspecieCobranca);
}

void TF_DigitacaoPedido::MainTableAfterInsert() {
    IndiceDolar = 0;
    Log.clear();
    const db::Value empresa = empresaEscolhida();
    try {
        const auto sq = db::atMostOne(base(), kSequenciaPedidoDaEmpresa, {{"empresa", empresa}});
        const std::string sequencia =
            sq && !(*sq)[0].isNull() ? (*sq)[0].asString() : std::string("Ordax_Ven.SQ_Pedido");
        vExibirQtdeNegociadaMixProduto = false;
        vQtdeNegociadaPorItem = false;
        const double sequencial = framework::ProximoSequencial(sequencia);
        MainTable.fieldByName("SEQUENCIAL_PEDIDO").setDouble(sequencial);
        MainTable.fieldByName("CODIGO_EMPRESA").setValue(empresa);
        setTexto(MainTable, "USUARIO_DIGITACAO", framework::UsuarioBanco());

        // The search text, when the list searches by region or team; a text that is no number, or
        // a team code without a team, stops the new order.
        bool inteiro = false;
        const QString regiao = RegVenda();
        const qlonglong codigoRegiao = regiao.toLongLong(&inteiro);
        if (!inteiro)
            throw framework::AppError("'" + regiao.toStdString() + "' is not a valid integer value");
        MainTable.fieldByName("SEQUENCIAL_REGIAO_VENDA").setInt(codigoRegiao);
        const QString equipe = EqpVenda().trimmed();
        if (vFiltro_digitacao_pedido == "E" && !equipe.isEmpty() && equipe != "0") {
            setTexto(MainTable, "CODIGO_EQUIPE_VENDA", equipe);
            const db::Row id = db::one(base(), kIdEquipeVenda, {{"codigo", db::Value(equipe.toStdString())}});
            MainTable.fieldByName("ID_EQUIPE_VENDA").setValue(id[0]);
            setTexto(MainTable, "DESCRICAO_EQUIPE_VENDA", lblEqpVenda->text());
        }

        const db::DateTime agora = framework::DataHoraServidor();
        const db::Date hoje = agora.date();
        db::Date emissao = hoje;
        if (Data->date() != Data->minimumDate()) {
            const QDate inicio = Data->date();
            const db::Date periodo = db::Date::fromYmd(inicio.year(), inicio.month(), inicio.day());
            if (periodo > hoje) emissao = periodo;
        }
        MainTable.fieldByName("MERCADO").setText("I");
        MainTable.fieldByName("SITUACAO").setText("A");
        MainTable.fieldByName("DATA_CHEGADA").setDateTime(db::DateTime(hoje));
        int hora = 0, minuto = 0, segundo = 0, micro = 0;
        agora.hms(hora, minuto, segundo, micro);
        setTexto(MainTable, "CRIACAO",
                 QString::asprintf("%02d/%02d/%04d %02d:%02d:%02d", hoje.day(), hoje.month(), hoje.year(),
                                   hora, minuto, segundo));
        MainTable.fieldByName("DATA_EMISSAO").setDateTime(db::DateTime(emissao));
        MainTable.fieldByName("PERCENTUAL_FATURAMENTO").setText("0");
        MainTable.fieldByName("PERCENTUAL_RECEBIMENTO").setText("0");
        MainTable.fieldByName("NUMERO_PEDIDO").setText(std::to_string(int64_t(sequencial)));
        MainTable.fieldByName("ORDEM_CARREGAMENTO").setInt(0);
        setTexto(MainTable, "REGIAO_VENDA", lbRegiaoVenda->text());
        MainTable.fieldByName("TIPO_FRETE").setText("C");
        for (const char* campo :
             {"DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA",
              "VALOR_FRETE", "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
            MainTable.fieldByName(campo).setInt(0);
        MainTable.fieldByName("SITUACAO_PED").setText("Incompleto");
        MainTable.fieldByName("CODIGO_MODALIDADE_FRETE")
            .setValue(Q_Empresa.isEmpty() ? db::Value()
                                          : Q_Empresa.fieldByName("CODIGO_MODALIDADE_FRETE").value());
        MainTable.fieldByName("DESCRICAO_CARTAO_SITUACAO").setText("Aguardando geração do link.");
        if (origem == "BO" && CODIGO_CLIENTE_REFATURAMENTO > 0)
            MainTable.fieldByName("CODIGO_ENTIDADE_CLIENTE").setDouble(CODIGO_CLIENTE_REFATURAMENTO);
        MarcaOrigemRefaturamento(MainTable);
    } catch (...) {
        // An order that could not be numbered is not started.
        MainTable.cancel();
        throw;
    }

    if (v_controla_numeracao_pedido == 1)
        db::run(base(), kInsereOcorrenciaPedido,
                {{"id", framework::ProximoSequencial("ORDAX_VEN.SQ_OCORRENCIA_PEDIDO")},
                 {"pedido", MainTable.fieldByName("SEQUENCIAL_PEDIDO").value()},
                 {"empresa", empresaEscolhida()}});

    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

void TF_DigitacaoPedido::MainTableNewRecord() {
    if (DBEdit1) DBEdit1->setEnabled(true);
}

void TF_DigitacaoPedido::MainTableBeforeEdit() {
    vSelecao = false;
}

void TF_DigitacaoPedido::MainTableBeforePost() {
    // A selection mark only, or a post the editor asked to take as it is: no rule runs.
    if (vSelecao || !validarGravacaoPedido) return;
}

void TF_DigitacaoPedido::MainTableAfterPost() {
    if (vSelecao || !validarGravacaoPedido) {
        vSelecao = false;
        return;
    }
    vSelecao = false;
}

void TF_DigitacaoPedido::MainTableAfterCancel() {
    if (Q_Observacoes.active() && Q_Observacoes.editing()) Q_Observacoes.cancel();
}

void TF_DigitacaoPedido::MainTableBeforeDelete() {
    db::run(base(), kExcluiReservasNota, {{"pedido", MainTable.fieldByName("SEQUENCIAL_PEDIDO").value()}});
}

void TF_DigitacaoPedido::MainTableAfterOpen() {
    MainTable.fieldByName("DESCONTO_PROMOCIONAL").setDisplayFormat(",0.000000");
    for (const char* campo : {"DESCONTO_ESPECIAL", "DESCONTO_DUPLICATA", "VALOR_FRETE"})
        MainTable.fieldByName(campo).setDisplayFormat(",0.00");
    CarregaItensPedidosListados();
}

void TF_DigitacaoPedido::CarregaItensPedidosListados() {
    if (MainTable.isEmpty()) {
        Q_ItemPedido.close();
        return;
    }
    // Every listed order from the current one on, in one statement.
    std::string pedidos = "{";
    MainTable.disableControls();
    try {
        const int coluna = MainTable.fieldByName("SEQUENCIAL_PEDIDO").index();
        for (int row = MainTable.currentRow(); row < MainTable.rowCount(); ++row) {
            const db::Value v = MainTable.valueAt(row, coluna);
            if (v.isNull()) continue;
            if (pedidos.size() > 1) pedidos += ',';
            pedidos += std::to_string(v.asInt());
        }
        pedidos += '}';
        framework::LimpaClausulaIn(2);
        db::run(base(), kListadosNaClausulaIn, {{"pedidos", db::Value(pedidos)}});
        MainTable.first();
    } catch (...) {
        MainTable.enableControls();
        throw;
    }
    MainTable.enableControls();
    Q_ItemPedido.close();
    Q_ItemPedido.sql() = SqlItemPedido;
    framework::SubstituiNoSQL(Q_ItemPedido, "/*FILTRO*/", kFiltroItensListados);
    Q_ItemPedido.open();
}

void TF_DigitacaoPedido::Q_EmpresaAfterOpen() {
    Q_EmpresaAfterScroll();
}

void TF_DigitacaoPedido::Q_EmpresaAfterScroll() {
    ProcessoSimplificadoExpedicaoManual =
        !Q_Empresa.isEmpty() && Q_Empresa.fieldByName("EXPEDICAO_MANUAL_SIMPLIFICADA").asDouble() == 1;
}

void TF_DigitacaoPedido::Q_ItemPedidoBeforeOpen() {
    const bool temPedido = MainTable.active() && !MainTable.isEmpty();
    Q_ItemPedido.paramByName("SEQUENCIAL_PEDIDO").setDataType(db::FieldType::Numeric);
    Q_ItemPedido.paramByName("CODIGO_EMPRESA")
        .setValue(temPedido ? MainTable.fieldByName("CODIGO_EMPRESA").value() : db::Value());
    Q_ItemPedido.paramByName("CODIGO_INDICE")
        .setValue(temPedido ? MainTable.fieldByName("CODIGO_INDICE").value() : db::Value());
}

void TF_DigitacaoPedido::Q_ObservacoesAfterPost() {
    Q_Observacoes.applyUpdates();
    Q_Observacoes.commitUpdates();
}

void TF_DigitacaoPedido::MarcaOrigemRefaturamento(db::Dataset& dataset) {
    if (origem == "BO") dataset.fieldByName("ORIGEM").setText("R");
}

}  // namespace ordax::orders
