#pragma once
// The traceability XML of a manifest's orders: the tree of one order built from the database
// (boxes, and the slaughter and deboning records behind them, read here or at another unit of the
// group through its database link), and its text forms.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>
#include <memory>

#include "integrations/safetrace/ws_integracao_safe_trace.h"

namespace ordax::db {
class Connection;
class Value;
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

// --- storing and sending (u_integracao_safe_trace_envio.cpp) ---
//
// The manifest's stored XML lives in ORDAX_VEN.SAFETRACE and each order's in SAFETRACE_PEDIDO. The
// orders are sent one by one through the traceability sender, an outside shared library exporting
// envioXML (four CP1252 texts in: address, XML, user, password; one CP1252 text out: the service's
// answer, where "FALHA" in any letter case means failure). The library's path is the setting
// ORDAX_SAFETRACE_LIBRARY (absolute), or "DLLSafeTrace.dll" beside the host program.

// Stores the tree as the manifest's XML and each of its orders' XML, creating the rows ("E") or
// refreshing their XML and generation stamp; all or nothing, committed at once.
void GravaXMLSafeTrace(const romaneio& arvore, double SequencialRomaneio);
// The manifest's stored XML; empty when it has none.
QString LeXMLSafeTrace(double SequencialRomaneio);
// Stamps the manifest's row as sent now by this user, with that situation.
void GravaEnvioSafeTrace(const QString& Situacao, double SequencialRomaneio);
// Sets the manifest row's situation; "E" also stamps the send. A manifest without a row keeps none.
void AlteraSituacaoSafeTrace(const QString& Situacao, double SequencialRomaneio);
// Sends every order of the manifest that takes part, building and storing each first when Regerar
// is set. Returns false, doing nothing, when the company does not integrate traceability. Missing
// settings raise their message; any failure while sending puts the manifest back to pending,
// queues the notification and raises "Falha no envio do XML. Erro: " with the cause. The manifest
// is stamped sent only when some order's XML went; when none had any stored, nothing is stamped
// and the send raises that there was nothing to send.
bool EnviaRomaneioSafeTrace(bool Regerar, double SequencialRomaneio, double CodigoEmpresa);
// Sends the order's stored XML; the answers joined by ", " (empty when it has nothing stored).
// Enviado, when given, tells whether any XML was stored and handed to the sender.
QString EnviaPedidoSafeTrace(const QString& URL, const QString& Usuario, const QString& Senha,
                             double SequencialPedido, double SequencialRomaneio, bool* Enviado = nullptr);
// One call of the sender library with CP1252 texts; its answer. The call runs in the program
// ordax-safetrace-sender beside the module library and is given ORDAX_SAFETRACE_TIMEOUT seconds
// (120 by default): past them it is stopped and the call raises that the service did not answer.
QString ChamaEnvioXML(const QByteArray& URL, const QByteArray& XML, const QByteArray& Usuario,
                      const QByteArray& Senha);
// Queues the e-mail that tells of a failed send, from the company's template; a failure to write
// it shows "Erro ao gerar Notificação. Erro: " and returns.
void GeraNotificacaoSafeTrace(const QString& Destinatario, const QString& Resposta, double CodigoEmpresa,
                              const db::Value& IdAutoTexto, double SequencialRomaneio);
// Writes each order's stored XML beside Arquivo ("<name>_PED<order><extension>"); the files written,
// each followed by CR LF.
QString ExportaXMLSafeTrace(const QString& Arquivo, double SequencialRomaneio);
// Whether the manifest has an order that takes part and has stored XML.
bool PossuiXMLSafeTrace(double SequencialRomaneio);
// The manifest's orders that take part, in order.
QList<double> PedidosSafeTrace(double SequencialRomaneio);

}  // namespace ordax::integrations
