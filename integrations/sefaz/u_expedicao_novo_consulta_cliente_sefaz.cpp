/*
 * Walks through the customers of a manifest's orders, asks the registry about each through
 * TF_SEFAZ and writes the outcome to the database and to the table on screen.
 * gerenciaConsultaClienteSefaz is the way in: it keeps the manifest number and shows the dialog,
 * where formShow arms a flag and formActivate uses it up to run ConsultaClientesRomaneio. That
 * loop fills the public result fields, which the caller reads after the call returns,
 * consultaConcluida first. validarPedidosSemConsulta is a separate step for the caller to take
 * when some customers stayed unchecked.
 */
#include "integrations/sefaz/u_expedicao_novo_consulta_cliente_sefaz.h"

#include <QDate>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "framework/base_dados.h"
#include "integrations/sefaz/ocorrencia_cliente.h"
#include "integrations/sefaz/u_expedicao_login.h"
#include "integrations/sefaz/u_sefaz.h"
#include "integrations/traducoes.h"
#include "platform/db/db.h"
#include "platform/ui/interaction.h"

namespace ordax::integrations {

namespace {

// The rows printed by ConsultaClientesRomaneio must keep these column widths: 8 for the order, 31
// for the customer (8 for the code, a dash, 22 for the name), 17 for the situation and 12 for the
// block. A new situation text has to be padded to 17 characters or the table loses its shape.
const QString kLinhaTabela =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString kCabecalho =
    QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");
const QColor kPreto(Qt::black);
const QColor kVerde(0, 128, 0);
const QColor kVermelho(Qt::red);

const QString kHistoricoConsulta = QStringLiteral("Consulta Automática Sefaz");
const QString kHistoricoSemConsulta = QStringLiteral(
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na "
    "Internet.");

// The orders to check: each order whose category asks for the check, with its customer (1), and
// each order of a remittance category with its remittance customer (2). A manifest shipped from
// the export warehouse checks only its orders shipped locally.
const db::Statement kSqlPedidos{"integrations.pedidos_a_consultar",
                                R"(SELECT X.*, COUNT(1) OVER() TOTAL FROM (
SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO, 1 TIPO_CONSULTA, PD.CODIGO_EMPRESA, CL.CODIGO_CLIENTE, CL.CGC, CL.UF,
       SUBSTR(RPAD(COALESCE(NULLIF(CL.NOME_FANTAZIA, ''), ' '), 22, ' '), 1, 22) NOME_FANTASIA, CL.TIPO_PESSOA
  FROM ORDAX_FIN.CLIENTE CL, ORDAX_VEN.PEDIDO PD, ORDAX_VEN.CATEGORIA_PEDIDO CP, ORDAX_VEN.ROMANEIO R
 WHERE PD.SEQUENCIAL_ROMANEIO = :ROMANEIO
   AND R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO
   AND COALESCE(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1
   AND (((R.LOCAL_EXPEDICAO = 'M')  and (PD.LOCAL_EXPEDICAO = 'L')) OR COALESCE(R.LOCAL_EXPEDICAO, 'L') <> 'M')
UNION
SELECT /*PRG #9001*/ PD.SEQUENCIAL_PEDIDO, 2 TIPO_CONSULTA, PD.CODIGO_EMPRESA, CL.CODIGO_CLIENTE, CL.CGC, CL.UF,
       SUBSTR(RPAD(COALESCE(NULLIF(CL.NOME_FANTAZIA, ''), ' '), 22, ' '), 1, 22) NOME_FANTASIA, CL.TIPO_PESSOA
  FROM ORDAX_FIN.CLIENTE CL, ORDAX_VEN.PEDIDO PD, ORDAX_VEN.CATEGORIA_PEDIDO CP, ORDAX_VEN.ROMANEIO R
 WHERE PD.SEQUENCIAL_ROMANEIO = :ROMANEIO
   AND R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO
   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE_REMESSA
   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO
   AND COALESCE(CP.GERAR_NOTA_REMESSA, 0) = 1
   AND PD.CODIGO_CLIENTE_REMESSA IS NOT NULL
   AND (((R.LOCAL_EXPEDICAO = 'M')  and (PD.LOCAL_EXPEDICAO = 'L')) OR COALESCE(R.LOCAL_EXPEDICAO, 'L') <> 'M')
) X
ORDER BY X.SEQUENCIAL_PEDIDO, X.TIPO_CONSULTA)"};

// One statement serves both customers of an order; the column not meant is assigned its own value.
// With TIPO 2 and SITUACAO 'B', SITUACAO_SEFAZ_REMESSA becomes 'B' and SITUACAO_SEFAZ_EXPEDICAO
// stays as it was.
const db::Statement kAtualizaPedido{
    "integrations.atualiza_pedido",
    "UPDATE /*PRG #9001*/ ORDAX_VEN.PEDIDO\n"
    "   SET SITUACAO_SEFAZ_EXPEDICAO = CASE WHEN :TIPO = 1 THEN :SITUACAO ELSE SITUACAO_SEFAZ_EXPEDICAO "
    "END,\n"
    "       SITUACAO_SEFAZ_REMESSA   = CASE WHEN :TIPO = 2 THEN :SITUACAO ELSE SITUACAO_SEFAZ_REMESSA   END\n"
    " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"};
// The newest row decides. Rows without a date come last, and among rows of the same date the
// higher id wins, so the order is fully determined.
const db::Statement kUltimoBloqueio{
    "integrations.ultimo_bloqueio",
    "SELECT TIPO FROM ORDAX_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE\n"
    " ORDER BY DATA DESC NULLS LAST, ID_HISTORICO_BLOQUEIO DESC LIMIT 1"};
// A category whose flag is null counts as 1, the same default kSqlPedidos uses. The sum has no
// GROUP BY, so exactly one row comes back even for a manifest without orders.
const db::Statement kRomaneioExigeConsulta{
    "integrations.romaneio_exige_consulta",
    "SELECT SUM(COALESCE(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) QTDE\n"
    "  FROM ORDAX_VEN.PEDIDO PD, ORDAX_VEN.CATEGORIA_PEDIDO CP\n"
    " WHERE PD.SEQUENCIAL_ROMANEIO = :ROMANEIO\n"
    "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO"};
// The right is read for the database user of the running session, who need not be the person who
// logs in afterwards to authorise the release.
const db::Statement kDireitoLiberarSemConsulta{"integrations.direito_liberar_sem_consulta",
                                               "SELECT f.libera_pedido_sem_sintegra, f.username\n"
                                               "FROM ordax_rh.funcionario f\n"
                                               "WHERE username =  trim(ordax.usuario_banco())"};

using framework::base;

QString texto(const db::Row& r, const char* campo) {
    return QString::fromStdString(r[campo].asString());
}

db::Decimal numero(double v) {
    return db::Decimal::fromDouble(v);
}

// The file name is the cgc followed by day, month and four-digit year without separators, so two
// answers for a customer on the same day carry the same name, each in its own occurrence row.
void RegistraOcorrencia(double cliente, const QString& cgc, const QString& historico, const QString& xml) {
    // The answer goes with the occurrence when there is one; empty texts are stored as NULL.
    const QString nome = xml.isEmpty() ? QString() : cgc + QDate::currentDate().toString("ddMMyyyy") + ".xml";
    registraOcorrenciaCliente(cliente, historico, nome, xml);
}

void RegistraBloqueio(double cliente) {
    registraBloqueioCliente(cliente);
}

// The loop records 'H' for a customer that may be served, 'B' for one found inactive and 'N' for
// one the registry gave no answer about.
void AtualizaPedido(double pedido, int tipo, const char* situacao) {
    db::run(base(), kAtualizaPedido, {{"TIPO", tipo}, {"SITUACAO", situacao}, {"PEDIDO", numero(pedido)}});
}

// TIPO of the customer's latest block-history row ("N" when it has none).
QString TipoUltimoBloqueio(double cliente) {
    const auto r = db::atMostOne(base(), kUltimoBloqueio, {{"CLIENTE", numero(cliente)}});
    return r ? texto(*r, "tipo") : QStringLiteral("N");
}

}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QWidget* owner)
    : TF_Single_Form5(ComTraducoes(owner)) {
    setObjectName("F_ExpedicaoNovoConsultaClienteSefaz");
    lblConsultandoRomaneio = new QLabel(this);
    lblConsultandoRomaneio->setObjectName("lblConsultandoRomaneio");
    QFont negrito = lblConsultandoRomaneio->font();
    negrito.setBold(true);
    lblConsultandoRomaneio->setFont(negrito);
    lblConsultandoRomaneio->setStyleSheet("color: navy");
    barraProgressoConsulta = new QProgressBar(this);
    barraProgressoConsulta->setObjectName("barraProgressoConsulta");
    redtResultado = new QTextEdit(this);
    redtResultado->setObjectName("redtResultado");
    redtResultado->setReadOnly(true);
    // Wrapping would break the table's rows, which line up only as whole lines in a fixed-pitch
    // font.
    redtResultado->setLineWrapMode(QTextEdit::NoWrap);
    redtResultado->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont fixa(QStringLiteral("Lucida Console"));
    // Where the named font is not installed, the hint makes Qt choose another monospaced one, so
    // the columns still line up.
    fixa.setStyleHint(QFont::Monospace);
    fixa.setFixedPitch(true);
    fixa.setPointSize(9);
    redtResultado->setFont(fixa);
    bodyLayout()->addWidget(lblConsultandoRomaneio);
    bodyLayout()->addWidget(barraProgressoConsulta);
    bodyLayout()->addWidget(redtResultado, 1);
    // Owned by this dialog as its child, but flagged as a window of its own so that it is not
    // drawn inside it. It stays hidden here: only its ConsultaCNPJ is called.
    sefaz_ = new TF_SEFAZ(this);
    sefaz_->setWindowFlag(Qt::Window);
    resize(640, 420);
    TF_ExpedicaoNovoConsultaClienteSefaz::retranslateUi();
}

TF_ExpedicaoNovoConsultaClienteSefaz::~TF_ExpedicaoNovoConsultaClienteSefaz() = default;

void TF_ExpedicaoNovoConsultaClienteSefaz::retranslateUi() {
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Consulta Cliente Sefaz"));
}

void TF_ExpedicaoNovoConsultaClienteSefaz::formShow() {
    TF_Single_Form5::formShow();
    // The loop advances the bar from its current value, so each showing has to start from zero.
    barraProgressoConsulta->setValue(0);
    lblConsultandoRomaneio->clear();
    redtResultado->clear();
    consultaPendente_ = true;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::formActivate() {
    TF_Single_Form5::formActivate();
    // Once per showing: coming back to the window must not query and write everything again.
    if (!consultaPendente_) return;
    // Cleared before the run and not after it: if the window is activated again while the check is
    // going on, a second check must not start inside the first. A check that failed is not
    // repeated on the next activation either.
    consultaPendente_ = false;
    executaConsultaSefaz();
}

// Works on romaneioConsulta, which must be set beforehand, as gerenciaConsultaClienteSefaz does.
void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    ConsultaClientesRomaneio(romaneioConsulta);
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::RomaneioExigeConsulta(double romaneio) {
    const db::Row q = db::one(base(), kRomaneioExigeConsulta, {{"ROMANEIO", numero(romaneio)}});
    return q["qtde"].asDouble() > 0;
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    // Lowered before anything can fail, so an exception in the category query or a dialog closed
    // early leaves the check marked as not concluded.
    consultaConcluida = false;
    if (RomaneioExigeConsulta(romaneio)) {
        showModal();
    } else {
        bloqueado = false;
        qtdeNaoConsultado = 0;
        consultaConcluida = true;
    }
}

// A new block is opened before every line except the first, so the table neither starts nor ends
// with an empty line. The colour belongs to the inserted text alone, and earlier lines keep
// theirs.
void TF_ExpedicaoNovoConsultaClienteSefaz::AdicionaLinha(const QString& linha, const QColor& cor) {
    QTextCursor cursor(redtResultado->document());
    cursor.movePosition(QTextCursor::End);
    if (!redtResultado->document()->isEmpty()) cursor.insertBlock();
    QTextCharFormat formato;
    formato.setForeground(cor);
    cursor.insertText(linha, formato);
    redtResultado->ensureCursorVisible();
}

// Each row is settled by the first rule that fits: customer already blocked, customer that is not
// of type J, then the registry query. An order with a remittance customer can give two rows and
// count twice. The results are reset at the start and consultaConcluida is raised at the very end,
// so an exception outside the inner try, for example while reading the block history, leaves it
// false. A manifest without rows counts as concluded.
void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaClientesRomaneio(double romaneio) {
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    consultaConcluida = false;
    const db::Rows pedidos = db::all(base(), kSqlPedidos, {{"ROMANEIO", numero(romaneio)}});
    if (pedidos.empty()) {
        redtResultado->setPlainText(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
        consultaConcluida = true;
        return;
    }
    // TOTAL is a window count repeated on every row, so the first row is enough: with three rows
    // the bar runs 1, 2, 3 of 3.
    barraProgressoConsulta->setMaximum(int(pedidos[0]["total"].asInt()));
    lblConsultandoRomaneio->setText(QStringLiteral("Consultando o Romaneio... ") +
                                    QString::number(qint64(romaneio)));
    AdicionaLinha(kLinhaTabela, kPreto);
    AdicionaLinha(kCabecalho, kPreto);
    AdicionaLinha(kLinhaTabela, kPreto);

    // Codes are collected once per row and not once per customer: customer 15 with two orders and
    // customer 20 with one give "15\r15\r20".
    auto bloqueia = [this](qint64 cliente) {
        bloqueado = true;
        if (!sMsg.isEmpty()) sMsg += QLatin1Char('\r');
        sMsg += QString::number(cliente);
    };

    for (const db::Row& q : pedidos) {
        barraProgressoConsulta->setValue(barraProgressoConsulta->value() + 1);
        const qint64 pedido = q["sequencial_pedido"].asInt();
        const int tipo = int(q["tipo_consulta"].asInt());
        const qint64 cliente = q["codigo_cliente"].asInt();
        const double empresa = q["codigo_empresa"].asDouble();
        const QString cgc = texto(q, "cgc");
        const QString uf = texto(q, "uf");
        // Order and customer are right-aligned in eight characters, and the query has already
        // padded the name to 22: order 1234 of customer 56 starts with "|    1234|      56-". The
        // name is joined after arg() has run, so a percent sign in it cannot be taken for a
        // placeholder.
        const QString prefixo = QStringLiteral("|%1|%2-").arg(pedido, 8).arg(cliente, 8) +
                                texto(q, "nome_fantasia") + QLatin1Char('|');

        // No query is made and the order's situation is left as it was. This also catches a
        // customer blocked earlier in the same loop: its next order finds the row RegistraBloqueio
        // has just written.
        if (TipoUltimoBloqueio(double(cliente)) == QStringLiteral("B")) {
            AdicionaLinha(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), kVermelho);
            bloqueia(cliente);
            continue;
        }
        // Only type J goes to the registry. The others are recorded as 'H' at once, and no
        // occurrence is written because nothing was asked.
        if (texto(q, "tipo_pessoa") != QStringLiteral("J")) {
            AtualizaPedido(double(pedido), tipo, "H");
            AdicionaLinha(prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"), kVerde);
            continue;
        }
        try {
            // A failure to reach the manager comes back as a result code and not as an exception,
            // so what reaches the catch below is a failure of other database work, such as the
            // writes that follow. The query is made before the loop's own transaction opens, which
            // keeps that transaction from spanning the network wait.
            const int resultado = sefaz_->ConsultaCNPJ(empresa, cgc, uf);
            // Has to be read before the next query, which empties XMLCadastro at its start.
            const QString xml = sefaz_->XMLCadastro.XML;
            switch (resultado) {
                // These three outcomes have the same effect on the order, 'H' and no block; only
                // the printed situation tells them apart.
                case kAtivo:
                case kSemCadastro:
                case 2: {
                    // One customer's writes are one unit: its own transaction, or a savepoint of
                    // the caller's.
                    db::Transaction t(base());
                    RegistraOcorrencia(double(cliente), cgc, kHistoricoConsulta, xml);
                    AtualizaPedido(double(pedido), tipo, "H");
                    t.commit();
                    // Printed after the commit, so that the table does not show an outcome whose
                    // writes failed.
                    AdicionaLinha(
                        prefixo + (resultado == kAtivo ? QStringLiteral(" HABILITADO      |     NÃO    |")
                                   : resultado == kSemCadastro
                                       ? QStringLiteral(" ISENTO          |     NÃO    |")
                                       : QStringLiteral("UF sem Webservice|     NÃO    |")),
                        kVerde);
                    break;
                }
                // Occurrence, block and order situation are committed together, so a client is not
                // left blocked without the answer that explains it. bloqueia runs after the
                // commit: if a write fails, the customer is counted as unchecked and does not
                // appear among the blocked.
                case kInativo: {
                    db::Transaction t(base());
                    RegistraOcorrencia(double(cliente), cgc, kHistoricoConsulta, xml);
                    RegistraBloqueio(double(cliente));
                    AtualizaPedido(double(pedido), tipo, "B");
                    t.commit();
                    AdicionaLinha(prefixo + QStringLiteral(" BLOQUEADO       |     SIM    |"), kVermelho);
                    bloqueia(cliente);
                    break;
                }
                // The customer is not blocked, only counted, and the caller decides about the
                // release. The xml can still hold text here, for instance when the manager
                // answered with an exception, and is then attached to the occurrence.
                default: {
                    db::Transaction t(base());
                    RegistraOcorrencia(double(cliente), cgc, kHistoricoSemConsulta, xml);
                    AtualizaPedido(double(pedido), tipo, "N");
                    t.commit();
                    AdicionaLinha(prefixo + QStringLiteral(" NAO CONSULTADO  |     NÃO    |"), kPreto);
                    qtdeNaoConsultado += 1;
                    break;
                }
            }
        } catch (const std::exception&) {
            // The loop goes on with the next row, so consultaConcluida still becomes true and the
            // count below is what tells the caller about the failure.
            AdicionaLinha(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), kVermelho);
            // The customer was not checked: the release needs the same authorisation as for a
            // customer the registry could not answer for.
            qtdeNaoConsultado += 1;
        }
    }
    AdicionaLinha(kLinhaTabela, kPreto);
    consultaConcluida = true;
}

// Ends in one of three ways: true after an accepted login, false when the login dialog was closed
// without one, and SilentAbort when the session's user lacks the right or the login dialog itself
// failed.
bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    const db::Rows q = db::all(base(), kDireitoLiberarSemConsulta);
    // The empty test has to come first, since the other two read the first row.
    if (q.empty() || q[0]["libera_pedido_sem_sintegra"].isNull() ||
        q[0]["libera_pedido_sem_sintegra"].asInt() != 1) {
        ui::messageDlg(QStringLiteral("Usuário sem permissão para Liberar Romaneio"), ui::DlgType::Warning,
                       ui::mbOK);
        throw db::SilentAbort();
    }
    TF_ExpedicaoLogin login(this);
    try {
        login.showModal();
    } catch (const std::exception&) {
        throw db::SilentAbort();
    }
    return login.Conectou;
}

}  // namespace ordax::integrations
