#pragma once
// The decisions of an order's close, reopen and enabling without the tax registry, without
// windows: the minimum value of the charge species, the refusals of a reopen and of an enabling,
// what a closed network order tells, and the statements these actions run. The order editor
// (tf_digitacao_pedido_detalhe_fechamento.cpp) gathers the input, asks and writes.
#include <QString>
#include <optional>
#include <string>

#include "platform/db/statement.h"

namespace ordax::orders {

enum class TipoAviso { Aviso, Erro, Informacao };

struct AvisoFechamento {
    QString texto;
    TipoAviso tipo = TipoAviso::Aviso;
};

// The minimum order value of the charge species.
struct EntradaMinimoEspecie {
    int especiePagamentoCliente = 0;  // the client has species of its own: never held
    int itensExpedidosSemQuantidade = 0;
    bool temMinimo = false;           // the agent has a row for the order's species
    double pedidoMinimo = 0;
    bool temItens = false;
    double valorTotal = 0;            // the lines' total
    bool gravandoOuFechando = false;  // a save or a close is running
    bool sair = false;                // the editor is being left
};
enum class DecisaoMinimo {
    NadaAVerificar,  // no minimum applies: nothing is settled
    Abaixo,          // below the minimum while the editor stays: refused
    AbaixoAoSair,    // below the minimum on the way out: keep typing, or drop the lines and leave
    Atende,          // the order reaches the minimum (or is not held by it)
};
DecisaoMinimo decideMinimoEspecie(const EntradaMinimoEspecie& e);
// "O Valor do pedido está abaixo do valor mínimo ( 1.234,50 ) para a Espécie Pagamento ( 3 )!",
// with the question of leaving on a second line when the editor is being left.
QString textoMinimoEspecie(double minimo, const QString& especie, bool aoSair);

// What a reopen reads of the order and the connected user.
struct EntradaReabertura {
    int permiteReabrir = 0;         // the user's PERMITE_REABRIR_PEDIDO, 0 without a staff row
    std::string tipoEspecie;        // TIPO of the order's charge species
    bool cartaoEnviado = false;     // CARTAO_SITUACAO not empty
    bool transferencia = false;     // a transfer order points to the order
    bool pedidoBoletim = false;     // the order re-invoices a return bulletin
    bool romaneioComPlaca = false;  // the order's manifest has a plate...
    bool romaneioComLacre = false;  // ...and a seal
    QString numeroPedido;
};
// The first refusal of a reopen, in the order the checks run; nothing when the order may reopen.
std::optional<AvisoFechamento> recusaReabertura(const EntradaReabertura& e);

// The enabling without the tax registry is refused for these situations ('B', 'H', 'F'): the
// warning names the situation as its label shows it.
std::optional<QString> recusaHabilitacaoPorSituacao(const std::string& situacaoSintegra,
                                                    const QString& textoSituacao);
extern const char* const kSemPermissaoHabilitar;

// What a closed network order tells by its situation after the close: "Pendente" awaits the
// approval that generates its distribution, "Cancelado" generated it.
std::optional<AvisoFechamento> avisoDistribuicaoRede(const QString& situacaoPed);

// Statements of the close, the reopen and the enabling.
extern const db::Statement kItensExpedidosSemQuantidade;
extern const db::Statement kPedidoMinimoEspecie;
extern const db::Statement kExcluiItensDoPedido;
extern const db::Statement kValidaPedido;
extern const db::Statement kFechaPedido;
extern const db::Statement kGeraDistribuicaoRede;
extern const db::Statement kReabrePedidoDistribuido;
extern const db::Statement kDesfazDistribuicaoRede;
extern const db::Statement kReabrePedido;
extern const db::Statement kPermiteReabrirPedido;
extern const db::Statement kTipoEspecieCobranca;
extern const db::Statement kRomaneioPlacaLacre;
extern const db::Statement kMarcaBoletimRefaturamento;
extern const db::Statement kLiberaPedidoSemSintegra;
extern const db::Statement kConectadoLiberaPedidoSemSintegra;
extern const db::Statement kExcluiBoletimPedido;
extern const db::Statement kExcluiPedidoBoletim;

}  // namespace ordax::orders
