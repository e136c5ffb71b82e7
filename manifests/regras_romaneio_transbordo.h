#pragma once
// The rules of a transshipment child manifest: its defaults, copied from the master when it is
// created, the checks before it is saved, and what happens when the user leaves its carrier and
// vehicle fields. They work on the master editor's child dataset (one row per child) and read the
// rest through ContextoTransbordo; refusals go through the interaction service and throw the
// silent abort.
#include "platform/db/dataset.h"
#include "platform/db/query.h"
#include "platform/db/value.h"

namespace ordax::manifests {

class ContextoTransbordo {
  public:
    virtual ~ContextoTransbordo() = default;
    // The company chosen in the manifest list.
    virtual db::Value empresaEscolhida() const = 0;
    // The child's load weights depend on its carrier and vehicle.
    virtual void reabrePeso() = 0;
};

class RegrasRomaneioTransbordo {
  public:
    RegrasRomaneioTransbordo(db::Dataset& transbordo, ContextoTransbordo& tela) : q_(transbordo), tela_(tela) {}

    // The statements of the child dataset and of its update object.
    static void prepara(db::Query& transbordos, db::UpdateSql& atualizacao);

    // A new child of `mestre` (the master manifest's row): company, master, region, dates, freight
    // payer, transport type, release flags and a number of its own.
    void preencheNovo(const db::Dataset& mestre);

    // Before a child is deleted, inside the deleting transaction: its row is locked first, so an
    // order attached to it at the same moment is either counted by the delete guard or finds the
    // child gone.
    static void travaParaExclusao(const db::Value& filho);
    // An invoice moved to the child whose order went back to the master still names the child: the
    // child is not deleted while any invoice does.
    static void validaNotasParaExclusao(const db::Value& filho);

    // Every check before a save, in order; the first refusal stops it.
    void validaGravacao();
    void transportadoraInformada();
    void transportadoraComMetodoTransbordo();
    void transportadoraAtiva();
    void pessoasAtivas();

    // Field rules.
    void transportadora();
    void veiculo();
    void motorista();
    void entregador();
    void entregador2();

  private:
    // Whether the carrier has a transshipment freight method for the child's company.
    bool possuiMetodoTransbordo() const;

    db::Dataset& q_;
    ContextoTransbordo& tela_;
};

}  // namespace ordax::manifests
