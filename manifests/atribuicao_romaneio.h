#pragma once
// The one way orders are put on a manifest or taken off it. Every screen that does so (the load
// tab's removals, the load-assembly and transshipment dialogs, day planning, the add-to-manifest
// forms) goes through this service, which holds the order row locked while it decides, so two
// users working from lists read earlier never undo each other's work: an order is attached only
// while it is where the user's list showed it, and detached only while it is still on the manifest
// the user took it from. Each order is its own transaction; a detach empties the inclusion stamps,
// whatever statement took the order off (a re-delivery going back to its manifest keeps them).
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "platform/db/statement.h"
#include "platform/db/value.h"
#include "platform/ui/interaction.h"

namespace ordax::db {
class Connection;
}  // namespace ordax::db

namespace ordax::manifests {

// Who is recorded as having put an order on a manifest, and when: the connected user, or the
// supervisor who authorised a customer in default (the overdue-customer check sets them).
struct CarimboInclusao {
    QString usuarioInclusaoRomaneio;
    db::DateTime dataInclusaoRomaneio;
};

// The list an order was picked from. Its conditions are checked again while the order is locked:
// an order cancelled, invoiced or gone into shipping since the list was read stays where it is.
enum class ListaDeOrigem {
    Disponiveis,   // the load-assembly lists: situation 'A', nothing shipped
    Reentregas,    // re-deliveries: invoiced orders ('F')
    Planejamento,  // day planning: closed, neither cancelled, returned nor excluded ('C', 'R', 'E')
};

// Why an order no longer meets the conditions of its list (the warning naming it), or nothing.
std::optional<QString> foraDaLista(ListaDeOrigem lista, const QString& numeroPedido, const QString& situacao,
                                   bool fechado, bool expedido);

class AtribuicaoRomaneio {
  public:
    // `lista`: where the caller's attaches come from (a re-delivery is always of the re-delivery list).
    explicit AtribuicaoRomaneio(db::Connection& c, ListaDeOrigem lista = ListaDeOrigem::Disponiveis);

    // Puts the order on the manifest and stamps it. `vistoNoRomaneio` is the manifest the caller's
    // list showed the order on (Null: on no manifest). The package procedure attaches it unless
    // the caller gives its own statement (parameters :pedido and :romaneio, and whatever else it
    // names in `extras`). When the order has meanwhile gone to another manifest or no longer meets
    // its list's conditions, nothing is written, the user is warned (with the dialog type the
    // caller shows its failures with) and false comes back; the caller goes on with its next order.
    bool atribui(double pedido, double romaneio, const CarimboInclusao& carimbo,
                 const db::Value& vistoNoRomaneio = {}, const db::Statement* instrucao = nullptr,
                 const db::Args& extras = {}, ui::DlgType tipoAviso = ui::DlgType::Warning);
    // The re-delivery of a return bulletin, while that bulletin has not been put on a manifest yet.
    // The bulletin goes as read: a re-delivery without one (Null) is a bulletin of its own.
    bool atribuiReentrega(double pedido, double romaneio, const db::Value& boletim,
                          const CarimboInclusao& carimbo);
    // Decides for one customer of a sector: the stamp its orders get, or nothing to refuse the sector.
    using VerificaCliente = std::function<std::optional<CarimboInclusao>(double cliente)>;
    // Every order the sector list counts for a delivery sector and city. Each customer is checked
    // once, before the attach and with no transaction open (the check may wait for the user), and
    // its orders get its own stamp; a customer whose order came in after the checks is checked
    // before its orders go. A refused customer leaves the whole sector as it was (no result).
    std::optional<std::vector<double>> atribuiSetor(double empresa, double setor, double cidade, double romaneio,
                                                    const VerificaCliente& verifica);

    // What the caller writes with a detach, in the same transaction (the history row, say).
    using Junto = std::function<void()>;

    // Takes the order off the manifest through the package procedure, or the caller's own
    // statement (parameters :pedido and :romaneio), runs `junto`, empties the stamps and commits.
    // An order no longer on that manifest is left alone: nothing is written and false comes back.
    bool desfaz(double pedido, double romaneio, const Junto& junto = {},
                const db::Statement* instrucao = nullptr);
    // Takes a re-delivery off its re-delivery manifest; back where it travelled before: an earlier
    // re-delivery's manifest, or the manifest of its first trip. The bulletin is the one its
    // delivery-control row for this manifest holds (the load list's), Null included, so that row goes too.
    // When the order does not leave (not on that manifest, or a bulletin of no re-delivery onto it)
    // nothing is written, `junto` does not run and false comes back; otherwise as `desfaz`.
    bool desfazReentrega(double pedido, double romaneio, const db::Value& boletim, const Junto& junto = {});
    // Every order of the manifest at once, with `junto` given the orders taken off, in one
    // transaction: a manifest planned by the route planner loses all its orders or none. The orders
    // on the manifest are locked first; `instrucao` must limit itself to them (its own
    // `sequencial_romaneio = :romaneio` and the caller's key list), since an order put on the
    // manifest after the lock is not among them and would lose no stamps and get no history.
    std::vector<double> desfazTodos(double romaneio, const db::Statement& instrucao,
                                    const std::function<void(const std::vector<double>&)>& junto = {});

    // Moves the order straight from manifest `de`, where the caller's list showed it, to `para`,
    // stamps and loading position untouched, and runs `junto` in the same transaction. An order
    // already on `para` (moved there with another of its rows) only runs `junto`. An order on
    // neither: the user is warned, nothing is written and false comes back.
    bool transfere(double pedido, double de, double para, const Junto& junto = {});

    // Swaps the order with its neighbour earlier (or later) in the manifest's loading order,
    // numbering the manifest first where positions are missing or repeated; nothing at the ends.
    // Its own transaction.
    void adiantaOrdem(double pedido, double romaneio);
    void retardaOrdem(double pedido, double romaneio);

    // The warning shown when an order is already on another manifest.
    static QString avisoJaNoRomaneio(const QString& numeroPedido, const QString& romaneio);

    // A further reason to leave an order where it is, asked by `atribui` while the order is locked:
    // the warning to show, or nothing to go on. Given the order's id and its number.
    using Impedimento = std::function<std::optional<QString>(double pedido, const QString& numeroPedido)>;
    void defineImpedimento(Impedimento impedimento) { impedimento_ = std::move(impedimento); }
    // Locks the target manifest's row before the caller's statement runs, so what that statement
    // reads of the manifest's orders (the next loading position) is not read by another clerk's
    // attach at the same time.
    void travaRomaneioDestino() { travaRomaneio_ = true; }

  private:
    db::Connection& c_;
    ListaDeOrigem lista_;
    Impedimento impedimento_;
    bool travaRomaneio_ = false;
};

}  // namespace ordax::manifests
