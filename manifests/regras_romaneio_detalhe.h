#pragma once
// The rules of the manifest editor's general tab: what happens when the user leaves a code field
// (or a lookup fills it). Each rule looks the code up, fills the descriptive columns of the manifest
// row being edited and checks the master data; a failed check tells the user and throws the silent
// abort, which keeps the focus in the field. Nothing is saved here: the save rules of the row
// (regras_romaneio.h) check the whole row again.
#include <string>

#include "manifests/regras_romaneio.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace ordax::db {
class Statement;
}

namespace ordax::manifests {

// The crew a vehicle usually takes (:veiculo): driver and deliverer, both existing staff.
extern const db::Statement kEquipeDoVeiculo;

// What the general tab's rules need of the editor around them.
class ContextoRomaneioDetalhe {
  public:
    virtual ~ContextoRomaneioDetalhe() = default;

    // The company chosen in the editor's list.
    virtual db::Value empresaEscolhida() const = 0;
    // The day a master manifest must be of: the manifest's date when there is one, else today.
    virtual db::Date dataReferencia() const = 0;

    virtual void exibePedidoCte(bool visivel) = 0;
    virtual void habilitaPlaca(bool habilitada) = 0;
    virtual void habilitaUfPlaca(bool habilitada) = 0;
    // The warehouse file buttons (a warehouse fed by its web service takes no file).
    virtual void exibeBotoesArquivo(bool visiveis) = 0;
    // The weights and capacity of the load depend on carrier, vehicle and transport type.
    virtual void reabrePeso() = 0;
    virtual void exibeAbaMonitoramento() = 0;
    virtual void focaRomaneioMestre() = 0;
    virtual void focaPesagem() = 0;

    // The save rules' view of the same screen, for the checks both share.
    virtual ContextoRomaneio& registro() = 0;
};

class RegrasRomaneioDetalhe {
  public:
    RegrasRomaneioDetalhe(db::Dataset& romaneio, ContextoRomaneioDetalhe& tela) : q_(romaneio), tela_(tela) {}

    void transportadora();
    void veiculo();
    void motorista();
    void entregador();
    void entregador2();
    void regiaoVenda();
    void romaneioMestre();
    void pesagem();
    void pedidoCte();
    void setorEntrega();
    // The expedition place was chosen: a local expedition has no warehouse.
    void localExpedicao();
    void armazem();

    // Candidate master manifests of a company on a day (parameters :empresa and :data), with their
    // number, plate, driver, date and class; a manifest with open orders and a complete truck is
    // class "A", open orders and something missing "P", invoiced "F", invoiced and printed "I".
    // Only "A" and "P" are candidates.
    static std::string sqlCandidatosMestre();

    // A driver or deliverer of the row: the name, and a refusal when the person's entity is
    // inactive.
    static void pessoa(db::Dataset& q, const char* codigo, const char* nome, const char* mensagem);

  private:

    db::Dataset& q_;
    ContextoRomaneioDetalhe& tela_;
};

}  // namespace ordax::manifests
