/*
 * Puts orders on manifests, takes them off and moves them within the loading order, with each
 * change inside a transaction opened by the method that makes it. The methods for a single order's
 * attach, detach or transfer first lock its row, then test what the caller saw against what the
 * row says now, and only then write. A return before the commit leaves the rollback to the
 * transaction's destructor. A refusal is kept in a local variable and shown after the
 * transaction's block has closed, so no order stays locked while that warning waits for the user.
 */
#include "manifests/atribuicao_romaneio.h"

#include <map>
#include <optional>

#include "manifests/montagem_carga_sql.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

// The order row, locked until the transaction ends: what is decided from it stays true. With it
// what the lists' conditions read of the order.
const db::Statement kTravaPedido{
    "manifests.atribuicao_trava_pedido",
    "SELECT sequencial_romaneio, numero_pedido, situacao, COALESCE(fechado, 0) AS fechado\n"
    "  FROM ordax_ven.pedido WHERE sequencial_pedido = :pedido FOR UPDATE"};
// The order's lines, locked as well where the list offers nothing shipped: shipping writes the
// lines, not the order, so a line that starts shipping meanwhile is waited for and then seen.
const db::Statement kTravaItens{"manifests.atribuicao_trava_itens",
                                "SELECT quantidade_expedido FROM ordax_ven.item_pedido\n"
                                " WHERE sequencial_pedido = :pedido FOR SHARE"};
// Attaches of different orders hold different order rows and would not meet; this row is the one
// they share, so two of them onto the same manifest go one after the other.
const db::Statement kTravaRomaneioDestino{"manifests.atribuicao_trava_romaneio_destino",
                                          "SELECT 1 FROM ordax_ven.romaneio\n"
                                          " WHERE sequencial_romaneio = :romaneio FOR UPDATE"};
// A plain update of the manifest column: no package function runs, so nothing else of the order is
// recalculated by the statement itself.
const db::Statement kTransfere{"manifests.atribuicao_transfere",
                               "UPDATE ordax_ven.pedido SET sequencial_romaneio = :romaneio\n"
                               " WHERE sequencial_pedido = :pedido"};
const db::Statement kAtribui{"manifests.atribuicao_atribui",
                             "SELECT ordax_ven.pkg_pedido__atribui_romaneio(:pedido, :romaneio)"};
const db::Statement kCarimba{"manifests.atribuicao_carimba",
                             "UPDATE ordax_ven.pedido SET usuario_inclusao_romaneio = :usuario,\n"
                             "       data_inclusao_romaneio = :data\n"
                             " WHERE sequencial_pedido = :pedido"};
// IS NOT DISTINCT FROM lets a Null bulletin match a Null one, where an equals sign would find no
// row and the same re-delivery could go out again. With several control rows the one with the
// lowest id names the manifest in the warning.
const db::Statement kReentregaControlada{
    "manifests.atribuicao_reentrega_controlada",
    "SELECT sequencial_romaneio_reentrega FROM ordax_ven.controle_pedido_entregas\n"
    " WHERE sequencial_pedido = :pedido AND id_boletim_ocorrencia_dev IS NOT DISTINCT FROM :boletim\n"
    " ORDER BY id_controle LIMIT 1"};
// The casts give the user and date arguments fixed types, so finding the function does not depend
// on how the parameters are bound.
const db::Statement kAtribuiReentrega{
    "manifests.atribuicao_atribui_reentrega",
    "SELECT ordax_ven.pkg_pedido__atribui_romaneio_reentrega(:pedido, :romaneio, :boletim,\n"
    "       CAST(:usuario AS varchar), CAST(:data AS timestamp))"};
// The select does the attaching: the function returns a row for each order it put on the manifest.
// `atribuiSetor` reads the columns by position, order first and customer second.
const db::Statement kAtribuiSetor{
    "manifests.atribuicao_atribui_setor",
    "SELECT p.sequencial_pedido, p.codigo_cliente\n"
    "  FROM ordax_ven.pkg_pedido__atribui_romaneio_setor(:empresa, :setor, :cidade, :romaneio) p\n"
    " ORDER BY p.codigo_cliente, p.sequencial_pedido"};
const db::Statement kDesfaz{"manifests.atribuicao_desfaz",
                            "SELECT ordax_ven.pkg_pedido__desfaz_atribui_romaneio(:pedido)"};
const db::Statement kDesfazReentrega{
    "manifests.atribuicao_desfaz_reentrega",
    "SELECT ordax_ven.pkg_pedido__desfaz_romaneio_reentrega(:pedido, :romaneio, :boletim)"};
const db::Statement kLimpaCarimbo{"manifests.atribuicao_limpa_carimbo",
                                  "UPDATE ordax_ven.pedido SET usuario_inclusao_romaneio = NULL,\n"
                                  "       data_inclusao_romaneio = NULL\n"
                                  " WHERE sequencial_pedido = :pedido"};
// Rows are locked in ascending order id, so two calls over the same orders wait for one another
// instead of each holding what the other needs.
const db::Statement kTravaRomaneio{"manifests.atribuicao_trava_romaneio",
                                   "SELECT sequencial_pedido FROM ordax_ven.pedido\n"
                                   " WHERE sequencial_romaneio = :romaneio\n"
                                   " ORDER BY sequencial_pedido FOR UPDATE"};
// Asked after a detach statement in the same transaction, so it sees that statement's effect: a
// row back means the order did not leave.
const db::Statement kAindaNoRomaneio{
    "manifests.atribuicao_ainda_no_romaneio",
    "SELECT 1 FROM ordax_ven.pedido\n"
    " WHERE sequencial_pedido = :pedido AND sequencial_romaneio = :romaneio"};

// Null equals no manifest, so an order on none fails the comparison whatever `b` is, and asDouble
// is reached only with a value present.
bool mesmoRomaneio(const db::Value& a, double b) {
    return !a.isNull() && a.asDouble() == b;
}

// Why the locked order no longer meets its list's conditions; the available lists' lines are locked
// and read here too.
std::optional<QString> foraDaListaDa(db::Connection& c, ListaDeOrigem lista, double pedido,
                                     const db::Row& linha) {
    // Stays false for the other lists, whose lines are not read; `foraDaLista` looks at it for
    // Disponiveis alone.
    bool expedido = false;
    // One shipped line is enough: quantities 0, 3, 0 give true. The lines stay share-locked until
    // the caller's transaction ends, so the answer still holds when the attach is written.
    if (lista == ListaDeOrigem::Disponiveis)
        for (const db::Row& item : db::all(c, kTravaItens, {{"pedido", pedido}}))
            if (numero(item[0]) > 0) expedido = true;
    // The query turns a Null `fechado` into 0, so an order without the mark counts as not closed.
    return foraDaLista(lista, texto(linha["numero_pedido"]), texto(linha["situacao"]),
                       numero(linha["fechado"]) == 1, expedido);
}

// Example: a statement that names only :romaneio gets one argument. The names are found by plain
// text search, so a longer parameter name that begins with :pedido or :romaneio would count as a
// match too; a caller's statement has to avoid such names.
db::Args argsDa(const db::Statement& instrucao, double pedido, double romaneio) {
    // The caller's statement names only what it uses of the two.
    db::Args args;
    const std::string& t = instrucao.text();
    if (t.find(":pedido") != std::string::npos) args.push_back({"pedido", pedido});
    if (t.find(":romaneio") != std::string::npos) args.push_back({"romaneio", romaneio});
    return args;
}

// The function takes the manifest before the order, the reverse of the methods below; binding by
// name keeps the two from being swapped.
const db::Statement kAdiantaOrdem{
    "manifests.adianta_ordem_carregamento",
    "SELECT ordax_ven.pkg_pedido__adianta_ordem_carregamento(:romaneio, :pedido)"};
const db::Statement kRetardaOrdem{
    "manifests.retarda_ordem_carregamento",
    "SELECT ordax_ven.pkg_pedido__retarda_ordem_carregamento(:romaneio, :pedido)"};

}  // namespace

// The first matching reason wins, so the order of the tests decides the text. A planning order in
// situation 'E' that is also not closed reads "está na situação E"; an available order in 'F'
// reads "foi faturado", though the general situation test would catch it as well. A re-delivery in
// 'A' is refused, since that list takes only 'F'.
std::optional<QString> foraDaLista(ListaDeOrigem lista, const QString& numeroPedido, const QString& situacao,
                                   bool fechado, bool expedido) {
    // Cancelled first: it says most about why the order cannot go.
    QString motivo;
    if (situacao == "C")
        motivo = "foi cancelado";
    else if (lista == ListaDeOrigem::Disponiveis && situacao == "F")
        motivo = "foi faturado";
    else if ((lista == ListaDeOrigem::Disponiveis && situacao != "A") ||
             (lista == ListaDeOrigem::Reentregas && situacao != "F") ||
             (lista == ListaDeOrigem::Planejamento && (situacao == "R" || situacao == "E")))
        motivo = "está na situação " + situacao;
    else if (lista == ListaDeOrigem::Disponiveis && expedido)
        motivo = "está em expedição";
    else if (lista == ListaDeOrigem::Planejamento && !fechado)
        motivo = "não está fechado";
    // No branch matched: the order still meets its list's conditions.
    if (motivo.isEmpty()) return std::nullopt;
    return "Atenção! O Pedido " + numeroPedido + " " + motivo + " e não pode ir para o romaneio. Verifique!";
}

AtribuicaoRomaneio::AtribuicaoRomaneio(db::Connection& c, ListaDeOrigem lista) : c_(c), lista_(lista) {}

QString AtribuicaoRomaneio::avisoJaNoRomaneio(const QString& numeroPedido, const QString& romaneio) {
    return "Atenção! O Pedido " + numeroPedido + " já está no Romaneio " + romaneio + ". Verifique!";
}

// The checks run from place to list conditions to the caller's own impediment, and the first
// refusal stops the rest. An order that no longer exists gives false without a warning, so false
// alone does not tell the caller that the user saw a message.
bool AtribuicaoRomaneio::atribui(double pedido, double romaneio, const CarimboInclusao& carimbo,
                                 const db::Value& vistoNoRomaneio, const db::Statement* instrucao,
                                 const db::Args& extras, ui::DlgType tipoAviso) {
    std::optional<QString> aviso;
    {
        db::Transaction t(c_);
        const auto linha = db::atMostOne(c_, kTravaPedido, {{"pedido", pedido}});
        if (!linha) return false;
        const db::Value agora = (*linha)["sequencial_romaneio"];
        // Where the list showed it, or free again: attaching undoes nobody's work. On any other
        // manifest (this one included) someone else has put it there meanwhile.
        const bool ondeVisto = agora.isNull() || (!vistoNoRomaneio.isNull() &&
                                                  mesmoRomaneio(agora, vistoNoRomaneio.asDouble()) &&
                                                  !mesmoRomaneio(agora, romaneio));
        // Seen on 10 with target 20: free or still on 10 goes ahead, while 20 or 30 is refused.
        // Seen on none: only a free order goes ahead. With 10 both seen and target, an order still
        // on 10 is refused as already there.
        if (!ondeVisto)
            aviso = avisoJaNoRomaneio(texto((*linha)["numero_pedido"]), texto(agora));
        else
            aviso = foraDaListaDa(c_, lista_, pedido, *linha);
        // Runs inside the transaction, so whatever it reads is judged while the order cannot
        // change. With none defined the std::function is empty and tests false.
        if (!aviso && impedimento_) aviso = impedimento_(pedido, texto((*linha)["numero_pedido"]));
        if (!aviso) {
            // Comes after the checks, so a refused order never makes others wait for the manifest,
            // and before the attach, so the statement reads positions that no other attach holding
            // this lock can be changing.
            if (travaRomaneio_) db::run(c_, kTravaRomaneioDestino, {{"romaneio", romaneio}});
            if (instrucao) {
                // `argsDa` leaves out whichever of the two ids the statement does not name;
                // `extras` go in unfiltered.
                db::Args args = argsDa(*instrucao, pedido, romaneio);
                args.insert(args.end(), extras.begin(), extras.end());
                db::run(c_, *instrucao, args);
            } else
                db::run(c_, kAtribui, {{"pedido", pedido}, {"romaneio", romaneio}});
            // Follows either way of attaching, so a caller's statement need not write the stamps.
            // For an order coming from another manifest they replace the earlier ones.
            db::run(c_, kCarimba,
                    {{"usuario", carimbo.usuarioInclusaoRomaneio.toStdString()},
                     {"data", carimbo.dataInclusaoRomaneio},
                     {"pedido", pedido}});
            t.commit();
            return true;
        }
    }
    ui::messageDlg(*aviso, tipoAviso, ui::mbOK);
    return false;
}

// The list's conditions and the impediment are not asked here: only the place counts. With `de` 10
// and `para` 20, an order on 10 is updated, one on 20 skips the update, and one on 30 or on none
// is refused.
bool AtribuicaoRomaneio::transfere(double pedido, double de, double para, const Junto& junto) {
    std::optional<QString> aviso;
    {
        db::Transaction t(c_);
        const auto linha = db::atMostOne(c_, kTravaPedido, {{"pedido", pedido}});
        if (!linha) return false;
        const db::Value agora = (*linha)["sequencial_romaneio"];
        const bool jaLa = mesmoRomaneio(agora, para);
        if (!jaLa && !mesmoRomaneio(agora, de)) {
            aviso = avisoJaNoRomaneio(texto((*linha)["numero_pedido"]), texto(agora));
        } else {
            if (!jaLa) db::run(c_, kTransfere, {{"pedido", pedido}, {"romaneio", para}});
            // Before the commit, so an exception from it undoes the move too, and what it writes
            // is kept only together with the move.
            if (junto) junto();
            t.commit();
            return true;
        }
    }
    ui::messageDlg(*aviso, ui::DlgType::Warning, ui::mbOK);
    return false;
}

// The order's present manifest is not compared, since an order going out again can still carry
// that of its earlier trip; the control row of the bulletin decides instead. The list is fixed to
// Reentregas whatever the constructor was given, and the impediment and target lock set for
// `atribui` play no part.
bool AtribuicaoRomaneio::atribuiReentrega(double pedido, double romaneio, const db::Value& boletim,
                                          const CarimboInclusao& carimbo) {
    std::optional<QString> aviso;
    {
        db::Transaction t(c_);
        const auto linha = db::atMostOne(c_, kTravaPedido, {{"pedido", pedido}});
        if (!linha) return false;
        // Once a bulletin's re-delivery is on a manifest, it is controlled: another pick of the
        // same bulletin would send the order out twice.
        if (const auto controle =
                db::atMostOne(c_, kReentregaControlada, {{"pedido", pedido}, {"boletim", boletim}}))
            aviso = avisoJaNoRomaneio(texto((*linha)["numero_pedido"]), texto((*controle)[0]));
        else
            aviso = foraDaListaDa(c_, ListaDeOrigem::Reentregas, pedido, *linha);
        if (!aviso) {
            // User and date go to the function itself, so no separate stamp statement follows.
            db::run(c_, kAtribuiReentrega,
                    {{"pedido", pedido},
                     {"romaneio", romaneio},
                     {"boletim", boletim},
                     {"usuario", carimbo.usuarioInclusaoRomaneio.toStdString()},
                     {"data", carimbo.dataInclusaoRomaneio}});
            t.commit();
            return true;
        }
    }
    ui::messageDlg(*aviso, ui::DlgType::Warning, ui::mbOK);
    return false;
}

// No result means a customer was refused; an empty vector means nobody was refused but no order
// was attached. Example: customers 5 and 8 are checked, then the attach also returns an order of
// 9. That round rolls back, 9 is checked, and the next round attaches the orders of all three,
// provided no further customer turns up.
std::optional<std::vector<double>> AtribuicaoRomaneio::atribuiSetor(double empresa, double setor, double cidade,
                                                                    double romaneio,
                                                                    const VerificaCliente& verifica) {
    // The check may ask the user and wait for a supervisor's login: it runs with no transaction
    // open, so no order of the sector is locked against the other clerks meanwhile. The attach
    // then runs in one short transaction of its own.
    std::map<double, CarimboInclusao> carimbos;
    // The customers the next round has to check: at first those of the sector list, later only the
    // ones an attach turned up unchecked.
    std::vector<double> aVerificar;
    for (const db::Row& r : db::all(c_, montagem::kClientesSetor,
                                    {{"codigo_empresa", empresa}, {"id_setor_entrega", setor}, {"id_cidade", cidade}}))
        aVerificar.push_back(r[0].asDouble());
    // Each round checks at least one customer more, and a customer is checked once: it ends.
    for (;;) {
        for (double cliente : aVerificar) {
            // A newcomer with two orders is in the list twice; this spares the user the second
            // question.
            if (carimbos.count(cliente)) continue;
            const std::optional<CarimboInclusao> carimbo = verifica(cliente);
            // Nothing to undo: any earlier round has already rolled back, and this one has not
            // begun to write.
            if (!carimbo) return std::nullopt;
            carimbos.emplace(cliente, *carimbo);
        }
        // Must be emptied before the attach: a customer left over from this round would make the
        // test below fail every time, and the loop would not end.
        aVerificar.clear();
        db::Transaction t(c_);
        const db::Rows feitos = db::all(
            c_, kAtribuiSetor, {{"empresa", empresa}, {"setor", setor}, {"cidade", cidade}, {"romaneio", romaneio}});
        // An order of a customer nobody checked came in after the read: undone, that customer is
        // checked like the others and the attach runs again.
        for (const db::Row& r : feitos)
            if (!carimbos.count(r[1].asDouble())) aVerificar.push_back(r[1].asDouble());
        if (!aVerificar.empty()) continue;  // the transaction rolls back
        // Only the orders this call attached: the others keep who put them on the manifest.
        std::vector<double> pedidos;
        for (const db::Row& r : feitos) {
            // The entry is there: the scan above sent the round back if any returned customer
            // lacked one.
            const CarimboInclusao& carimbo = carimbos.at(r[1].asDouble());
            pedidos.push_back(r[0].asDouble());
            db::run(c_, kCarimba,
                    {{"usuario", carimbo.usuarioInclusaoRomaneio.toStdString()},
                     {"data", carimbo.dataInclusaoRomaneio},
                     {"pedido", pedidos.back()}});
        }
        t.commit();
        return pedidos;
    }
}

// Refuses without a warning, unlike `atribui`, so telling the user is left to the caller. `junto`
// runs last before the commit and reads the order as already detached and without stamps; an
// exception from it undoes both.
bool AtribuicaoRomaneio::desfaz(double pedido, double romaneio, const Junto& junto,
                                const db::Statement* instrucao) {
    db::Transaction t(c_);
    const auto linha = db::atMostOne(c_, kTravaPedido, {{"pedido", pedido}});
    if (!linha || !mesmoRomaneio((*linha)["sequencial_romaneio"], romaneio)) return false;
    // Whether the order really left is not read back here, so a caller's statement has to take it
    // off by itself.
    if (instrucao)
        db::run(c_, *instrucao, argsDa(*instrucao, pedido, romaneio));
    else
        db::run(c_, kDesfaz, {{"pedido", pedido}});
    db::run(c_, kLimpaCarimbo, {{"pedido", pedido}});
    if (junto) junto();
    t.commit();
    return true;
}

// Success is judged by reading the order again after the function has run. The early return then
// drops the transaction, and with it anything the function wrote.
bool AtribuicaoRomaneio::desfazReentrega(double pedido, double romaneio, const db::Value& boletim,
                                         const Junto& junto) {
    db::Transaction t(c_);
    const auto linha = db::atMostOne(c_, kTravaPedido, {{"pedido", pedido}});
    if (!linha || !mesmoRomaneio((*linha)["sequencial_romaneio"], romaneio)) return false;
    db::run(c_, kDesfazReentrega, {{"pedido", pedido}, {"romaneio", romaneio}, {"boletim", boletim}});
    // A bulletin of no re-delivery onto this manifest (a list read before another clerk undid it)
    // undoes nothing: the order is still here, and nothing is written for it.
    if (db::atMostOne(c_, kAindaNoRomaneio, {{"pedido", pedido}, {"romaneio", romaneio}})) return false;
    if (junto) junto();
    t.commit();
    return true;
}

std::vector<double> AtribuicaoRomaneio::desfazTodos(
    double romaneio, const db::Statement& instrucao,
    const std::function<void(const std::vector<double>&)>& junto) {
    db::Transaction t(c_);
    std::vector<double> travados;
    for (const db::Row& r : db::all(c_, kTravaRomaneio, {{"romaneio", romaneio}}))
        travados.push_back(r[0].asDouble());
    // The 0 only fills the order argument: this statement works on the whole manifest and has no
    // single order to name, so it should not use :pedido.
    db::run(c_, instrucao, argsDa(instrucao, 0, romaneio));
    std::vector<double> removidos;
    for (double p : travados) {
        // Example: 1, 2 and 3 were locked and the statement left 2 in place; 1 and 3 lose their
        // stamps and are returned, while 2 keeps its own.
        if (db::atMostOne(c_, kAindaNoRomaneio, {{"pedido", p}, {"romaneio", romaneio}})) continue;
        db::run(c_, kLimpaCarimbo, {{"pedido", p}});
        removidos.push_back(p);
    }
    // Called even when nothing was removed, so it has to accept an empty list.
    if (junto) junto(removidos);
    t.commit();
    return removidos;
}

// Positions are worked out wholly in the package function, and no result comes back to tell
// whether the order moved.
void AtribuicaoRomaneio::adiantaOrdem(double pedido, double romaneio) {
    db::Transaction t(c_);
    db::run(c_, kAdiantaOrdem, {{"romaneio", romaneio}, {"pedido", pedido}});
    t.commit();
}

void AtribuicaoRomaneio::retardaOrdem(double pedido, double romaneio) {
    db::Transaction t(c_);
    db::run(c_, kRetardaOrdem, {{"romaneio", romaneio}, {"pedido", pedido}});
    t.commit();
}

}  // namespace ordax::manifests
