#pragma once
// What the freight-document layouts use of the host ERP's freight-document list (the host's form
// TF_Fretes_CTRC). The host's form implements this interface and passes a pointer to it, as a
// ListaFretes*, to the exports ex_Impressao_Frete_CTRC_Palvreno and ex_impressao_frete_ctrc_tormelo;
// the module prints the selected documents on the form's text printer and refreshes its list.
//
// Both sides build against the one platform library, so the datasets and the printer are the same
// types on either side of the call.
#include <vector>

#include "platform/db/query.h"
#include "platform/db/value.h"
#include "platform/textprint/text_printer.h"

namespace ordax::freight_print {

// The list's filters as the user left them.
struct FiltrosFretes {
    bool pendentes = true;    // cbPendentes
    bool impressos = false;   // cbImpressos
    bool cancelados = false;  // cbCancelados
    db::Value empresa;        // the company chosen in DBLookupComboBox1
    db::Date dataInicial;     // AdrockDateTimeEdit1
    db::Date dataFinal;       // AdrockDateTimeEdit2
};

class ListaFretes {
  public:
    virtual ~ListaFretes() = default;

    // The freight-document list; its parameters are Pendentes, Impressos, Cancelados (one letter
    // or a blank each), Empresa, Data_Inicial and Data_Final.
    virtual db::Query& Q_Fretes() = 0;
    // The rows of Q_Fretes selected in the list's grid (DBGrid1), in the order they were selected.
    virtual std::vector<int> linhasSelecionadas() const = 0;
    // The text-mode printer the documents are printed on (preview, raw queue or file, as the host
    // set it up).
    virtual textprint::TextPrinter& RDprint1() = 0;
    // A rural property by its parameter PROPRIEDADE (the property's id): PROPRIEDADE (its name),
    // CIDADE, UF, CPF (the property's tax number, else its owner's) and INSCRICAO.
    virtual db::Query& Q_PropriedadeRural() = 0;
    virtual FiltrosFretes filtros() const = 0;
};

// Sets the freight list's parameters from the filters; both the host's list and the layouts'
// refresh read the list through it, so the two always agree on what a filter means.
inline void aplicaFiltros(db::Query& fretes, const FiltrosFretes& f) {
    fretes.paramByName("Pendentes").setText(f.pendentes ? "P" : " ");
    fretes.paramByName("Impressos").setText(f.impressos ? "I" : " ");
    fretes.paramByName("Cancelados").setText(f.cancelados ? "C" : " ");
    fretes.paramByName("Empresa").setValue(f.empresa);
    fretes.paramByName("Data_Inicial").setDate(f.dataInicial);
    fretes.paramByName("Data_Final").setDate(f.dataFinal);
}

}  // namespace ordax::freight_print
