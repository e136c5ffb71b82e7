// The load tab's actions on the orders of the manifest: marking them, taking the marked ones off the
// manifest with an authorisation, a reason and a history row, moving one earlier or later in the
// loading order, and opening one in the order editor. Every change is written at once, through
// the assignment service, whatever becomes of the manifest itself.
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "manifests/atribuicao_romaneio.h"
#include "manifests/tf_informar_motivo_remocao_pedido.h"
#include "manifests/tf_login_romaneio.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests {

namespace {

const char* const kCancelado = "Não é possível fazer alterações de carga em Romaneios cancelados!";
// Shown by both removal paths, the order-by-order one and the whole-manifest one, when at least
// one picked lot is found.
const char* const kItensExpedidos =
    "Não é possível concluir a operação, pois existem Pedidos com Itens Expedidos para esse Romaneio!";

// A row for this company and the user the database reports is the permission itself; no row means
// no permission.
const db::Statement kPermiteRemover{"manifests.permite_remover_pedido",
                                    "/*PRG # 4233*/ SELECT 1 FROM ordax_ven.permissao_remover_pedido_rom\n"
                                    " WHERE codigo_empresa = :empresa AND usuario = ordax.usuario_banco()"};
// Lots picked for the lines of one order; a re-delivery's lots belong to its earlier trip.
const db::Statement kConsultaItemSelecionado{
    "manifests.itens_expedidos_do_pedido",
    "/*PRG # 4233*/ SELECT count(*) AS quantidade FROM ordax_ven.item_pedido_lote l\n"
    "  JOIN ordax_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido\n"
    " WHERE p.sequencial_pedido = :pedido AND COALESCE(p.reentrega, 0) = 0"};
// Counts picked lots over all the orders on the manifest at once, so a single lot on one order is
// enough to refuse the whole removal.
const db::Statement kConsultaItensExpedidos{
    "manifests.itens_expedidos_do_romaneio",
    "/*PRG # 4233*/ SELECT count(*) AS quantidade FROM ordax_ven.item_pedido_lote l\n"
    "  JOIN ordax_ven.item_pedido i ON i.sequencial_item_pedido = l.sequencial_item_pedido\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido\n"
    " WHERE p.sequencial_romaneio = :romaneio"};
const db::Statement kRemocaoPedidos{"manifests.pedidos_a_remover",
                                    "/*PRG # 4233*/ SELECT sequencial_pedido FROM ordax_ven.pedido\n"
                                    " WHERE sequencial_romaneio = :romaneio ORDER BY sequencial_pedido"};
// Removal takes the order off its manifest and leaves the rest of the order as it was.
const db::Statement kDesvincula{"manifests.desvincula_pedido",
                                "/*PRG # 4233*/ UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL\n"
                                " WHERE sequencial_pedido = :pedido"};
// The manifest test in the WHERE protects orders that moved after the list was filled. If 10, 11
// and 12 were listed and 11 now sits on another manifest, only 10 and 12 are unlinked.
const db::Statement kDesvinculaChave55{
    "manifests.desvincula_pedidos_da_chave",
    "/*PRG # 4233*/ UPDATE ordax_ven.pedido SET sequencial_romaneio = NULL\n"
    " WHERE sequencial_pedido IN (SELECT numero FROM ordax.clausula_in WHERE chave = 55)\n"
    "   AND sequencial_romaneio = :romaneio"};
// The caller gives only the order, the manifest and the reason; the id, the user and the time are
// worked out by the database in the same insert.
const db::Statement kHistorico{
    "manifests.historico_remocao",
    "/*PRG # 4233*/ INSERT INTO ordax_ven.historico_remocao_pedidos (id_historico_remocao_pedidos,\n"
    "       sequencial_pedido, romaneio, id_motivo_remocao_rom, usuario, data)\n"
    "VALUES (nextval('ordax_ven.sq_historico_remocao_ped'), :pedido, :romaneio, :motivo,\n"
    "        ordax.usuario_banco(), ordax.sysdate())"};
// Tests only for existence: LIMIT 1 gives one row whether the manifest holds one order or forty,
// and none when it is empty.
const db::Statement kPedidoCancelamento{"manifests.romaneio_tem_pedido",
                                        "/*PRG # 4233*/ SELECT 1 FROM ordax_ven.pedido\n"
                                        " WHERE sequencial_romaneio = :romaneio LIMIT 1"};
// Deletes every item row of the manifest, whichever order it came from, so it may run only once no
// order is left on it.
const db::Statement kLimpaItemRomaneio{"manifests.limpa_item_romaneio",
                                       "/*PRG # 4233*/ DELETE FROM ordax_ven.item_romaneio\n"
                                       " WHERE sequencial_romaneio = :romaneio"};

using framework::base;

// The manifest's items go with its last order.
void limpaItensSemPedido(double romaneio) {
    // Must run after the unlink and in the same transaction, or the order being removed would
    // still be found and the items would stay. With two orders on a manifest, removing the first
    // finds the other and deletes nothing; removing the second finds none and clears the items.
    if (!db::atMostOne(base(), kPedidoCancelamento, {{"romaneio", romaneio}}))
        db::run(base(), kLimpaItemRomaneio, {{"romaneio", romaneio}});
}

}  // namespace

// One hook shared by all instances of the form. While it is empty, the details button ends without
// opening anything.
std::function<void(TF_Romaneio_Detalhe&, const PedidoDoRomaneio&)> TF_Romaneio_Detalhe::abrePedido;

// Mark-all and unmark-all share one method, told apart by 1 and 0, and the two loading-order
// buttons end in moveOrdemCarregamento, told apart by its flag.
void TF_Romaneio_Detalhe::ligaPedidos() {
    ui::connectGuarded(b_SelecionarTodos, &QPushButton::clicked, this, [this] { MarcaTodosPedidos(1); });
    ui::connectGuarded(b_DesmarcarTodos, &QPushButton::clicked, this, [this] { MarcaTodosPedidos(0); });
    ui::connectGuarded(b_InverterSelecao, &QPushButton::clicked, this, [this] { InverteMarcacaoPedidos(); });
    ui::connectGuarded(B_RemoverPedido, &QToolButton::clicked, this, [this] { B_RemoverPedidoClick(); });
    ui::connectGuarded(B_AdiantarOrdemCarregamento, &QToolButton::clicked, this,
                       [this] { B_AdiantarOrdemCarregamentoClick(); });
    ui::connectGuarded(B_RetardarOrdemCarregamento, &QToolButton::clicked, this,
                       [this] { B_RetardarOrdemCarregamentoClick(); });
    ui::connectGuarded(B_DetalhesCarga, &QToolButton::clicked, this, [this] { B_DetalhesCargaClick(); });
}

// Asked before removing, moving or opening an order; only the exact letter C in SITUACAO counts as
// cancelled.
bool TF_Romaneio_Detalhe::romaneioCancelado() const {
    return campo("SITUACAO").asString() == "C";
}

// Remembers the order by its number, not its row index, because after the reload the same order
// may be on another row. With no rows the key stays null and nothing is searched for; an order no
// longer in the list is simply not found.
void TF_Romaneio_Detalhe::AtualizaPedidosMantendoPosicao() {
    const db::Value pedido = Q_Pedido.active() && !Q_Pedido.isEmpty()
                                 ? Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").value()
                                 : db::Value();
    AtualizaPedidosRomaneio();
    if (!pedido.isNull()) Q_Pedido.locate("SEQUENCIAL_PEDIDO", pedido);
}

// Editing works on the current row, so the cursor has to visit each row and is put back at the
// end. With three rows and the second one current, it goes through 0, 1 and 2 and returns to 1. An
// empty or closed query is left alone.
void TF_Romaneio_Detalhe::MarcaTodosPedidos(int valor) {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty()) return;
    const int atual = Q_Pedido.currentRow();
    for (int i = 0; i < Q_Pedido.rowCount(); ++i) {
        Q_Pedido.moveTo(i);
        Q_Pedido.edit();
        Q_Pedido.fieldByName("MARCAR").setInt(valor);
        Q_Pedido.post();
    }
    Q_Pedido.moveTo(atual);
}

// Same walk as MarcaTodosPedidos, but each row's new mark depends on its old one: 1 becomes 0 and
// any other number becomes 1, so marks of 1, 0, 1 end as 0, 1, 0.
void TF_Romaneio_Detalhe::InverteMarcacaoPedidos() {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty()) return;
    const int atual = Q_Pedido.currentRow();
    for (int i = 0; i < Q_Pedido.rowCount(); ++i) {
        Q_Pedido.moveTo(i);
        Q_Pedido.edit();
        db::Field& f = Q_Pedido.fieldByName("MARCAR");
        f.setInt(numero(f.value()) == 1 ? 0 : 1);
        Q_Pedido.post();
    }
    Q_Pedido.moveTo(atual);
}

bool TF_Romaneio_Detalhe::PermiteRemoverPedido() {
    return db::atMostOne(base(), kPermiteRemover, {{"empresa", lista_.empresaEscolhida()}}).has_value();
}

// Runs the refusals first, then the confirmation, the login and the reason; leaving at any of
// these steps changes no order. Only after the reason is accepted does it choose between emptying
// the manifest and removing the marked orders one by one.
void TF_Romaneio_Detalhe::B_RemoverPedidoClick() {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty()) {
        ui::messageDlg("Não existem pedidos para serem removidos!", ui::DlgType::Information, ui::mbOK);
        return;
    }
    if (romaneioCancelado()) {
        ui::messageDlg("Não é possível fazer alterações de em Romaneios cancelados!", ui::DlgType::Error,
                       ui::mbOK);
        return;
    }
    if (!PermiteRemoverPedido()) {
        ui::messageDlg(
            "Usuário sem permissão para Remover Pedidos do Romaneios! Por favor, verifique as Permissões nos "
            "Parâmetros Comerciais!",
            ui::DlgType::Error, ui::mbOK);
        return;
    }
    // A mark still being edited is posted first, so that the row scan further down reads it.
    if (Q_Pedido.editing()) Q_Pedido.post();
    if (ui::messageDlg("Deseja remover o(s) Pedido do Romaneio selecionado?", ui::DlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;

    // A second authorisation on top of the permission test: the Connected flag, not the dialog's
    // result, decides whether the removal goes on.
    auto login = std::make_unique<TF_Login_Romaneio>(this);
    login->showModal();
    if (!login->Connected) return;

    // From here on the grid is read again however the removal ends, but for a lost session.
    ui::PerItemAction acao;
    // The destructor does the reload, so it also covers the early returns and exceptions below. It
    // must be declared after acao, which it holds by reference: locals are destroyed in reverse
    // order, so acao is still alive when the reload runs.
    struct Releitura {
        TF_Romaneio_Detalhe* e;
        ui::PerItemAction& acao;
        ~Releitura() {
            acao.refresh([this] { e->AtualizaPedidosRomaneio(); });
        }
    } releitura{this, acao};
    // The dialog is given the manifest number before it asks for the reason, and the number it
    // returns is used only if the dialog was closed with OK.
    auto dialogo = std::make_unique<TF_InformarMotivoRemocaoPedido>(this);
    dialogo->romaneio = numero(Q_Pedido.fieldByName("SEQUENCIAL_ROMANEIO").value());
    const double motivo = dialogo->MotivoRemocao();
    if (dialogo->modalResult() != ui::mrOk) return;

    // With this flag set the marks are ignored and every order leaves the manifest, so the test
    // for an empty selection is never reached.
    if (dialogo->FRoteirizado) {
        RemoveTodosPedidosRomaneio(motivo);
        return;
    }
    // The marked rows as the user sees them; the grid is read again only at the end.
    std::vector<PedidoMarcado> marcados;
    // Reads the cells by row index without moving the cursor, so the user's current row stays put.
    // Marks of 1, 0, 1 give two entries, each a copy with all that the removal needs.
    for (int i = 0; i < Q_Pedido.rowCount(); ++i) {
        auto valor = [&](const char* f) { return Q_Pedido.valueAt(i, Q_Pedido.fieldByName(f).index()); };
        if (numero(valor("MARCAR")) != 1) continue;
        marcados.push_back({numero(valor("SEQUENCIAL_PEDIDO")), numero(valor("SEQUENCIAL_ROMANEIO")),
                            numero(valor("REENTREGA")), valor("ID_BOLETIM_OCORRENCIA_DEV")});
    }
    if (marcados.empty()) {
        ui::messageDlg("Não existe nenhum Pedido Selecionado, verifique!", ui::DlgType::Warning, ui::mbOK);
        return;
    }
    // Each order goes through its own service call, so a refused one is undone alone and those
    // removed before it stay removed.
    for (const PedidoMarcado& p : marcados) acao.item([&] { RemovePedidoRomaneio(p, motivo); });
}

// Takes one order off through the service, passing the extra writes as a callback so that they run
// inside the service's own transaction.
void TF_Romaneio_Detalhe::RemovePedidoRomaneio(const PedidoMarcado& p, double motivo) {
    // The unlink, its history row and the manifest's items stand or fall together.
    AtribuicaoRomaneio atribuicao(base());
    // Shared by both branches below. It captures the order and the reason by reference, which
    // holds because the service calls it before this method returns.
    auto historico = [&] {
        db::run(base(), kHistorico, {{"pedido", p.pedido}, {"romaneio", p.romaneio}, {"motivo", motivo}});
    };
    // A re-delivery is undone by its own service call, which also needs its occurrence report;
    // only the history row is added here, with no lot count and no item clean-up.
    if (p.reentrega != 0) {
        atribuicao.desfazReentrega(p.pedido, p.romaneio, p.boletim, historico);
        return;
    }
    // Picked lots are counted under the order's lock, so a lot picked while the clerk answered
    // the questions is seen, and undoes the unlink.
    bool expedido = false;
    // The flag separates the refusal raised in the callback from a SilentAbort coming from the
    // service itself: only the first shows the picked-lots message, and both are passed on to the
    // caller.
    try {
        atribuicao.desfaz(
            p.pedido, p.romaneio,
            [&] {
                if (db::one(base(), kConsultaItemSelecionado, {{"pedido", p.pedido}})[0].asInt() > 0) {
                    expedido = true;
                    throw db::SilentAbort();
                }
                // Reached only with a lot count of zero. The items come last because their test
                // looks for orders still linked to the manifest.
                historico();
                limpaItensSemPedido(p.romaneio);
            },
            &kDesvincula);
    } catch (const db::SilentAbort&) {
        // Told once the transaction is rolled back, not while it holds the order.
        if (expedido) ui::messageDlg(kItensExpedidos, ui::DlgType::Error, ui::mbOK);
        // Rethrown so that the caller's per-item action does not take the order for a removed one.
        throw;
    }
}

// Empties the manifest in one service call instead of order by order. The order numbers travel to
// the UPDATE through the clausula_in table under key 55, which must be filled before desfazTodos
// runs the statement.
void TF_Romaneio_Detalhe::RemoveTodosPedidosRomaneio(double motivo) {
    const double romaneio = numero(Q_Pedido.fieldByName("SEQUENCIAL_ROMANEIO").value());
    // Cleared first, since numbers left from an earlier use of the key would join the IN list.
    framework::LimpaClausulaIn(55);
    for (const db::Row& r : db::all(base(), kRemocaoPedidos, {{"romaneio", romaneio}}))
        framework::InsereClausulaIn(55, r[0]);
    // Aborts before the service is called, so with a picked lot no order is unlinked and no
    // history is written.
    if (db::one(base(), kConsultaItensExpedidos, {{"romaneio", romaneio}})[0].asInt() > 0) {
        ui::messageDlg(kItensExpedidos, ui::DlgType::Error, ui::mbOK);
        throw db::SilentAbort();
    }
    // The callback writes one history row for each order the service hands back, all with the same
    // reason, and then tests the items once: three orders give three rows and a single clean-up.
    AtribuicaoRomaneio(base()).desfazTodos(
        romaneio, kDesvinculaChave55, [&](const std::vector<double>& pedidos) {
            for (double pedido : pedidos)
                db::run(base(), kHistorico, {{"pedido", pedido}, {"romaneio", romaneio}, {"motivo", motivo}});
            limpaItensSemPedido(romaneio);
        });
}

// Both arrow buttons come here. The service does the reordering; this method only refuses the
// cases where the order may not change and refreshes the grid afterwards.
void TF_Romaneio_Detalhe::moveOrdemCarregamento(bool adianta) {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty()) {
        ui::messageDlg("Não existem pedidos à serem alterados!", ui::DlgType::Information, ui::mbOK);
        return;
    }
    if (romaneioCancelado()) {
        ui::messageDlg(kCancelado, ui::DlgType::Error, ui::mbOK);
        return;
    }
    const double romaneio = numero(Q_Pedido.fieldByName("SEQUENCIAL_ROMANEIO").value());
    // Asked again at each click, so a manifest that can no longer be altered is refused even if
    // the grid was loaded earlier.
    if (!framework::RomaneioIntegradoAlteravel(romaneio)) {
        ui::messageDlg("Operação não permitida para Romaneios Roteirizados Automaticamente!",
                       ui::DlgType::Error, ui::mbOK);
        return;
    }
    const double pedido = numero(Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").value());
    AtribuicaoRomaneio servico(base());
    adianta ? servico.adiantaOrdem(pedido, romaneio) : servico.retardaOrdem(pedido, romaneio);
    // Keeps the moved order selected on its new row, so repeated clicks go on moving the same
    // order.
    AtualizaPedidosMantendoPosicao();
}

void TF_Romaneio_Detalhe::B_AdiantarOrdemCarregamentoClick() {
    moveOrdemCarregamento(true);
}

void TF_Romaneio_Detalhe::B_RetardarOrdemCarregamentoClick() {
    moveOrdemCarregamento(false);
}

// Collects what identifies the order on the current row and hands it to the abrePedido hook;
// nothing is written here.
void TF_Romaneio_Detalhe::B_DetalhesCargaClick() {
    if (!Q_Pedido.active() || Q_Pedido.isEmpty()) {
        ui::messageDlg("Não existem pedidos para serem visualizados!", ui::DlgType::Information, ui::mbOK);
        return;
    }
    if (romaneioCancelado()) {
        ui::messageDlg(kCancelado, ui::DlgType::Error, ui::mbOK);
        return;
    }
    if (!abrePedido) return;
    // A re-delivered row opens its order by number and emission day, whatever manifest it is on now.
    PedidoDoRomaneio p;
    p.sequencialPedido = Q_Pedido.fieldByName("SEQUENCIAL_PEDIDO").value();
    p.regiaoVenda = Q_Pedido.fieldByName("SQ_REGIAO_VENDA_PEDIDO").value();
    p.empresa = lista_.empresaEscolhida();
    // The emission day is optional: a null leaves dataEmissao as it was constructed, and otherwise
    // only the date part is passed, without the time.
    const db::Value emissao = Q_Pedido.fieldByName("DATA_EMISSAO").value();
    if (!emissao.isNull()) p.dataEmissao = emissao.asDateTime().date();
    abrePedido(*this, p);
}

}  // namespace ordax::manifests
