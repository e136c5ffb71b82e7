#pragma once
// The traceability XML of a manifest's orders: the tree of one order built from the database
// (boxes, and the slaughter and deboning records behind them, read here or at another unit of the
// group through its database link), and its text forms.
#include <QString>
#include <QXmlStreamWriter>
#include <memory>

#include "integrations/safetrace/ws_integracao_safe_trace.h"

namespace ordax::db {
class Connection;
}

namespace ordax::integrations {

// Appends to the element the writer is in one element named after the object's class, holding one
// element per property in declaration order: numbers in plain decimal, texts as they are (an empty
// text an empty element), a nested object in place, a list as an element holding one element per
// entry. A property that cannot be read is written empty.
void SerializaObjetoSafeTrace(QXmlStreamWriter& pai, const soap::Remotable& objeto);

// The full document of the object ('<?xml version="1.0"?>', "Envelope", "Body", the object), saved
// when Arquivo's folder exists (to Arquivo, or to "XMLEnvioSafeTrace.xml" in it when Arquivo names
// only the folder). Returns the stored form: the full document without the Envelope and Body tags
// (nor the romaneio tags for a romaneio), so a romaneio is stored as its "pedidos" element and a
// pedido as its own element.
QString GeraXMLSafeTrace(const soap::Remotable& objeto, const QString& Arquivo = {});

// Fills the tree with the given order of the manifest when its customer takes part in traceability
// (nothing otherwise), reading through the shared connection "Data_Base". Errors propagate.
void MontaRomaneioSafeTrace(romaneio& arvore, double SequencialPedido, double SequencialRomaneio);

// A new tree holding the order; any failure is raised as framework::AppError "Erro na geração dos
// dados de Integração Safe Trace: " followed by its text.
std::unique_ptr<romaneio> GeraRomaneioSafeTrace(double SequencialPedido, double SequencialRomaneio);

}  // namespace ordax::integrations
