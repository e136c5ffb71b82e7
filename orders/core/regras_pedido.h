#pragma once
// The order header's rules: the defaults of a new order and the list's post events. They work on
// the header dataset and read what they need of the list around them through ContextoPedido; the
// header save rules and the post-save rules join them as one named function each. No widget is
// reached from here, so the rules are tested without a window.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace ordax::orders {

// What the rules need of the order list and of the host.
class ContextoPedido {
  public:
    virtual ~ContextoPedido() = default;

    // The company chosen in the list (Null when none) and its default freight modality.
    virtual db::Value empresaEscolhida() const = 0;
    virtual db::Value modalidadeFreteEmpresa() const = 0;
    // How the list was reached ("CA", "BO", "CO") and, for a return bulletin, its client (0: none).
    virtual std::string origem() const = 0;
    virtual double clienteRefaturamento() const = 0;
    // The list's search: the region typed (0 when the search is by another field; a text that is no
    // number is refused here), the team typed ("0" likewise), their names as the list shows them,
    // and how orders are entered ("E" by team).
    virtual int64_t regiaoVenda() const = 0;
    virtual std::string equipeVenda() const = 0;
    virtual std::string descricaoRegiao() const = 0;
    virtual std::string descricaoEquipe() const = 0;
    virtual std::string filtroDigitacao() const = 0;
    // The first day of the list's period, when one is chosen.
    virtual std::optional<db::Date> inicioPeriodo() const = 0;
    // The list's post switches: only a selection mark, and whether the header's rules run at all.
    virtual bool soMarcaSelecao() const = 0;
    virtual bool validaGravacao() const = 0;

    // The host's routines: the next value of a sequence, the server's time and the session's user.
    virtual double proximoSequencial(const std::string& sequencia) = 0;
    virtual db::DateTime dataHoraServidor() = 0;
    virtual std::string usuarioBanco() = 0;
};

class RegrasPedido {
  public:
    RegrasPedido(db::Dataset& pedido, ContextoPedido& tela, db::Connection& base)
        : q_(pedido), tela_(tela), base_(base) {}

    // A new order: numbered from its company's sequence, with the list's company, region, team
    // and period, and the defaults of an order nobody has touched yet. An order that cannot be
    // numbered is not started: the row is cancelled and the error goes on.
    void preencheNovo();

    // The post events of the header: nothing runs for a selection mark or for a post the editor
    // takes as it is.
    void validaGravacao();
    void aposGravacao();

    // A row made for a return bulletin comes from re-invoicing.
    void marcaOrigemRefaturamento();

  private:
    db::Dataset& q_;
    ContextoPedido& tela_;
    db::Connection& base_;
};

}  // namespace ordax::orders
