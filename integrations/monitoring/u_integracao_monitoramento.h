#pragma once
// Trip monitoring: builds a manifest's trip message from the database, sends it to (or cancels it
// at) the monitoring service, and keeps XML copies of each exchange on the manifest row
// (ORDAX_VEN.ROMANEIO). Everything runs on the shared connection "Data_Base".
//
// Numbers in the message and its copies are written with "." by the writers themselves; nothing
// here touches the process's number formats, so screens keep their decimal comma throughout.
// The copies never hold the service's login or password: both carry one fixed mask.
#include <QByteArray>
#include <QString>

#include "integrations/monitoring/ws_integracao_ravex.h"

namespace ordax::integrations {

// The operation whose name heads a copy.
enum class TServico { ImportarViagem, CancelarViagem };

// What stands in the copies in place of the login and the password, whatever they are.
inline constexpr const char* kMascaraCredencial = "********";

// Fills Viagem in place from the manifest (its deliveries, their invoices and the invoices'
// lines). Database errors propagate; an invoice with more lines than the service can number (255)
// is refused with a message naming it. Without a header row (no sales region, no company row)
// the message stays empty.
void MontaViagem(ravex::Viagem& Viagem, double SequencialRomaneio);

// Builds and sends the manifest's trip. Protocolo > 0: accepted; -1: no answer. Monitoring off or
// another layout returns at once with an empty Mensagem; a missing address, login or password is
// reported in Mensagem before any call. Failures of the exchange become
// "Falha no envio do XML. Erro: <text>"; an error while reading the settings is raised.
// Grava writes the copies and the state on the manifest row (GravaEnvioMonitoramento).
void EnviaViagem(double CodigoEmpresa, double SequencialRomaneio, bool Grava, QString& XMLEnvio,
                 QString& XMLRetorno, int& Protocolo, QString& Mensagem);

// Cancels a sent trip. Grava writes the cancellation on the manifest row Identificador names
// when the service accepts it (GravaCancelamentoMonitoramento).
void CancelaViagem(int IdViagem, const QString& Identificador, const QString& Cnpj, double CodigoEmpresa,
                   bool Grava, QString& XMLRetorno, int& Protocolo, QString& Mensagem);

// Builds the request copy of the manifest's trip and writes it to Arquivo (see GeraXMLEnvelope);
// nothing is sent or stored. Every error is raised.
void ExportaXMLViagem(const QString& Arquivo, double CodigoEmpresa, double SequencialRomaneio,
                      QString& XMLEnvio);

// The copy of a request (Resposta false: Login and Senha masked, then the message) or of an answer
// (Resposta true). When the folder of Arquivo exists the copy is also saved there in UTF-8 (a path
// without a file name gets "XMLEnvioViagem.xml"); an empty Arquivo or a missing folder writes
// nothing. Returns the copy's text in every case.
QString GeraXMLEnvelope(const soap::Remotable& Objeto, const QString& Login, const QString& Senha,
                        const QString& Namespace, bool Resposta, TServico Servico, const QString& Arquivo);

// Appends the element of one message object to Pai: named after its class (an answer: after the
// operation with "Response"), one child per property in declaration order.
void SerializaObjeto(QByteArray& Pai, const soap::Remotable& Objeto, TServico Servico, bool Resposta);

// The stored copy of the answer (Retorno) or of the request; empty when the manifest does not exist.
QString LeXMLMonitoramento(bool Retorno, double SequencialRomaneio);
void GravaXMLMonitoramento(const QString& Texto, bool Retorno, double SequencialRomaneio);
// Both copies, and the state: "A" with server time, database user and protocol when Protocolo > 0,
// else "P" with those three cleared.
void GravaEnvioMonitoramento(const QString& XMLEnvio, const QString& XMLRetorno, int Protocolo,
                             double SequencialRomaneio);
// "C" with server time and database user when Protocolo > 0; otherwise the row is left as it is.
void GravaCancelamentoMonitoramento(int Protocolo, double SequencialRomaneio);
// The text and a line break as the whole content of the file (UTF-8); raises when it cannot be written.
void SalvaTextoArquivo(const QString& Caminho, const QString& Texto);

}  // namespace ordax::integrations
