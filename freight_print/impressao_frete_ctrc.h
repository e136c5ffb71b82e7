#pragma once
// The two dot-matrix freight-document layouts, each made for one customer firm's pre-printed paper:
// one page per document selected in the host's freight list, values only, at fixed lines and
// columns of a 140-column page at 17 characters per inch.
#include <QString>

#include "freight_print/lista_fretes.h"

namespace ordax::freight_print {

// 36 lines per page, with the document number and the payment kind.
void Impressao_Frete_CTRC_Palvreno(ListaFretes& lista);
// 48 lines per page, with the carrier and the driver.
void Impressao_Frete_CTRC_Tormelo(ListaFretes& lista);

// Trims the text and turns each carriage return and each line feed into one blank.
QString RemoveQuebrasLinha(const QString& texto);
// Reopens the host's list with its filters.
void AtualizaListaFretes(ListaFretes& lista);

}  // namespace ordax::freight_print
