#pragma once
// An action that writes item by item (orders onto a manifest, invoices to another manifest,
// sectors into new manifests), each item its own unit of work, and what a failure of one item
// means for the rest:
// - the database refusing that item (a lock, a changed row, one of its rules) is told as the
//   caller's loop tells it, and the action goes on with the next item;
// - a lost session ends the whole action at that item: nothing more is tried, the user is told
//   once, with the connection's own text (on the host's session: that the ERP must restore it),
//   and the screen's refresh after the loop is skipped, since it could only fail again.
//
//   ui::PerItemAction acao;
//   Atualiza atualiza{acao, ...};  // its destructor: acao.refresh([&] { reabreListas(); });
//   for (double pedido : pedidos)
//       acao.item([&] { atribui(pedido); }, [](const db::DbError& e) { mostra(e); });
#include <functional>

namespace ordax::db {
class DbError;
}

namespace ordax::ui {

class PerItemAction {
  public:
    using Refusal = std::function<void(const db::DbError&)>;

    // Runs one item. A lost session is reported through the error sink and ends the action with
    // the silent abort, so the rest of the handler does not run either; an item after that is not
    // run at all. Any other database error goes to `refused` when one is given (the loop goes on);
    // without one it propagates as before.
    void item(const std::function<void()>& step, const Refusal& refused = {});
    // The screen's refresh after the items: skipped once the session was lost; an error goes to
    // the error sink. Never throws (it runs from destructors).
    void refresh(const std::function<void()>& step) noexcept;

    bool lost() const { return lost_; }

  private:
    bool lost_ = false;
};

}  // namespace ordax::ui
