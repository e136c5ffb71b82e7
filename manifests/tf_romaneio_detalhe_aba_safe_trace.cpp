// The manifest editor's traceability tab: builds, stores, sends, exports and marks as sent the
// traceability XML of the manifest's orders, following each step in the tab's progress log. The
// work itself is done by the traceability routines; the tab shows the manifest's state as stored.
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "manifests/cores_log.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests {

namespace {

// Marks a traceability operation as running for its whole length, whatever way it ends.
class EmCurso {
  public:
    // The constructor doesn't look at the flag's old value, so each handler tests the flag before
    // building the guard. A second guard over the same flag would clear it on ending, while the
    // first operation was still running.
    explicit EmCurso(bool& flag) : flag_(flag) { flag_ = true; }
    ~EmCurso() { flag_ = false; }
    // A copy would clear the flag when it went out of scope, before the operation it was copied
    // from had ended.
    EmCurso(const EmCurso&) = delete;
    EmCurso& operator=(const EmCurso&) = delete;

  private:
    // Refers to the form's own member, so the guard must not outlive the form. It is only ever a
    // local of the form's methods.
    bool& flag_;
};

// The bytes of what() are read as UTF-8, so accented messages reach the log intact.
QString erro(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

}  // namespace

// Builds the query, the widgets and the button connections, but opens nothing and sets no
// captions. retranslateSafeTrace must run afterwards for the texts, and AtualizaSafeTrace supplies
// the parameter and opens the query.
void TF_Romaneio_Detalhe::montaSafeTrace() {
    // The manifest's row, or a pending one while it has none.
    Q_SafeTrace.name = "Q_SafeTrace";
    // The second SELECT gives its row only when the first finds none, so the tab has something to
    // show either way. With no stored row, manifest 120 yields a null id, 120, 'P' and 'Pendente';
    // a null parameter matches nothing and also yields the pending row. Any situacao other than
    // 'E', null included, reads 'Pendente'. Both branches must keep the same number and order of
    // columns, because UNION ALL pairs them by position.
    Q_SafeTrace.sql() =
        "/*PRG # 4233*/\n"
        "SELECT id_safetrace, sequencial_romaneio, data_geracao, usuario_geracao, data_envio, usuario_envio,\n"
        "       situacao, enviado_manual,\n"
        "       CASE WHEN situacao = 'E' THEN 'Enviado' ELSE 'Pendente' END AS descricao_situacao\n"
        "  FROM ordax_ven.safetrace\n"
        " WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO\n"
        "UNION ALL\n"
        "SELECT NULL, CAST(:SEQUENCIAL_ROMANEIO AS numeric), NULL, NULL, NULL, NULL, 'P', NULL, 'Pendente'\n"
        " WHERE NOT EXISTS (SELECT 1 FROM ordax_ven.safetrace WHERE sequencial_romaneio = :SEQUENCIAL_ROMANEIO)";
    DS_SafeTrace.setDataset(&Q_SafeTrace);

    auto* raiz = new QVBoxLayout(tabSafeTrace);
    auto* painel = new QWidget(tabSafeTrace);
    painel->setObjectName("pnlSafeTrace");
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    // Places one label and one data-bound text side by side, in columns c and c + 1, so calls with
    // c = 0 and c = 2 fill columns 0 to 3 of a row. The first argument is the label's object name,
    // not its caption; retranslateSafeTrace finds the label by that name, so the two must stay the
    // same.
    auto linha = [this, painel, grade](const char* rotulo, const char* nome, const char* campo, int l, int c) {
        auto* r = new QLabel(painel);
        r->setObjectName(QString::fromLatin1(rotulo));
        grade->addWidget(r, l, c);
        auto* t = new ui::DBText(painel);
        t->setObjectName(QString::fromLatin1(nome));
        t->setMinimumWidth(150);
        t->setDataSource(&DS_SafeTrace);
        t->setFieldName(QString::fromLatin1(campo));
        grade->addWidget(t, l, c + 1);
        return t;
    };
    txtSituacaoSafeTrace = linha("lblSituacaoSafeTrace", "txtSituacaoSafeTrace", "DESCRICAO_SITUACAO", 0, 0);
    // The font is copied, changed and set back, since a widget's font can't be altered in place.
    // The status is bold and one and a half times the size: 10 points becomes 15.
    QFont destaque = txtSituacaoSafeTrace->font();
    destaque.setBold(true);
    destaque.setPointSizeF(destaque.pointSizeF() * 1.5);
    txtSituacaoSafeTrace->setFont(destaque);
    txtDataGeracaoSafeTrace = linha("lblDataGeracaoSafeTrace", "txtDataGeracaoSafeTrace", "DATA_GERACAO", 1, 0);
    txtUsuarioGeracaoSafeTrace =
        linha("lblUsuarioGeracaoSafeTrace", "txtUsuarioGeracaoSafeTrace", "USUARIO_GERACAO", 1, 2);
    txtDataEnvioSafeTrace = linha("lblDataEnvioSafeTrace", "txtDataEnvioSafeTrace", "DATA_ENVIO", 2, 0);
    txtUsuarioEnvioSafeTrace = linha("lblUsuarioEnvioSafeTrace", "txtUsuarioEnvioSafeTrace", "USUARIO_ENVIO", 2, 2);
    grade->setColumnMinimumWidth(1, 250);
    // Column 4 holds no widget; it takes the spare width, so the pairs stay together on the left
    // when the window grows.
    grade->setColumnStretch(4, 1);
    raiz->addWidget(painel);

    grpOperacoesSafeTrace = new QGroupBox(tabSafeTrace);
    grpOperacoesSafeTrace->setObjectName("grpOperacoesSafeTrace");
    auto* operacoes = new QHBoxLayout(grpOperacoesSafeTrace);
    // The buttons stand in the order of the calls below, because each is appended to the same
    // horizontal layout.
    auto botao = [this, operacoes](const char* nome) {
        auto* b = new QPushButton(grpOperacoesSafeTrace);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(110);
        operacoes->addWidget(b);
        return b;
    };
    btnRegrarXMLSafeTrace = botao("btnRegrarXMLSafeTrace");
    btnEnviarXMLSafeTrace = botao("btnEnviarXMLSafeTrace");
    btnExportarXMLSafeTrace = botao("btnExportarXMLSafeTrace");
    btnMarcarEnviadoSafeTrace = botao("btnMarcarEnviadoSafeTrace");
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(grpOperacoesSafeTrace);
    // The stretch takes the rest of the row, so the group of buttons keeps its natural width.
    grupos->addStretch();
    raiz->addLayout(grupos);

    grpProgressoSafeTrace = new QGroupBox(tabSafeTrace);
    grpProgressoSafeTrace->setObjectName("grpProgressoSafeTrace");
    auto* progresso = new QVBoxLayout(grpProgressoSafeTrace);
    richPregressoSafeTrace = new QTextEdit(grpProgressoSafeTrace);
    richPregressoSafeTrace->setObjectName("richPregressoSafeTrace");
    // The user can read and copy the log but not type in it; its lines come through
    // AdicionaLogSafeTrace.
    richPregressoSafeTrace->setReadOnly(true);
    progresso->addWidget(richPregressoSafeTrace);
    // Stretch factor 1 gives the log the remaining height, while the status panel and the buttons
    // keep theirs.
    raiz->addWidget(grpProgressoSafeTrace, 1);

    // The handlers can throw, for a lost session or a failed save, and Qt doesn't support
    // exceptions leaving a slot. That is why the buttons go through connectGuarded and not a plain
    // connect.
    ui::connectGuarded(btnRegrarXMLSafeTrace, &QPushButton::clicked, this,
                       [this](bool) { btnRegrarXMLSafeTraceClick(); });
    ui::connectGuarded(btnEnviarXMLSafeTrace, &QPushButton::clicked, this,
                       [this](bool) { btnEnviarXMLSafeTraceClick(); });
    ui::connectGuarded(btnExportarXMLSafeTrace, &QPushButton::clicked, this,
                       [this](bool) { btnExportarXMLSafeTraceClick(); });
    ui::connectGuarded(btnMarcarEnviadoSafeTrace, &QPushButton::clicked, this,
                       [this](bool) { btnMarcarEnviadoSafeTraceClick(); });
}

// Sets texts only, so it can run again after a change of language. It needs montaSafeTrace to have
// run first, because it uses the groups and buttons without testing them.
void TF_Romaneio_Detalhe::retranslateSafeTrace() {
    auto rotulo = [this](const char* nome, const QString& t) {
        // The labels have no members of their own and are found by object name. A name that
        // matches nothing is passed over silently, leaving that label blank.
        if (auto* l = tabSafeTrace->findChild<QLabel*>(QString::fromLatin1(nome))) l->setText(t);
    };
    rotulo("lblSituacaoSafeTrace", tr("Situação"));
    rotulo("lblDataGeracaoSafeTrace", tr("Data geração XML"));
    rotulo("lblUsuarioGeracaoSafeTrace", tr("Usuário geração XML"));
    rotulo("lblDataEnvioSafeTrace", tr("Data envio XML"));
    rotulo("lblUsuarioEnvioSafeTrace", tr("Usuário envio XML"));
    grpOperacoesSafeTrace->setTitle(tr("Operações"));
    btnRegrarXMLSafeTrace->setText(tr("Regerar XML"));
    btnEnviarXMLSafeTrace->setText(tr("Enviar XML"));
    btnExportarXMLSafeTrace->setText(tr("Exportar XML"));
    btnMarcarEnviadoSafeTrace->setText(tr("Marcar Enviado"));
    grpProgressoSafeTrace->setTitle(tr("Progresso"));
}

// True when the company's INTEGRA_SAFE_TRACE is 1 and PedidosSafeTrace lists at least one order
// for the manifest. With the parameter null or 0 the answer is false before the orders are even
// looked up.
bool TF_Romaneio_Detalhe::RomaneioPossuiClienteSafeTrace() {
    const db::Value integra = lista_.campoEmpresa("INTEGRA_SAFE_TRACE");
    if (integra.isNull() || integra.asInt() != 1) return false;
    return !integrations::PedidosSafeTrace(campo("SEQUENCIAL_ROMANEIO").asDouble()).isEmpty();
}

// The query is closed and opened again so that its row is read afresh with the current manifest's
// number. The handlers end with this call to show what the routines have stored, after a refused
// confirmation as well in those that save before asking.
void TF_Romaneio_Detalhe::AtualizaSafeTrace() {
    Q_SafeTrace.close();
    Q_SafeTrace.paramByName("SEQUENCIAL_ROMANEIO").setValue(campo("SEQUENCIAL_ROMANEIO").value());
    Q_SafeTrace.open();
}

void TF_Romaneio_Detalhe::AdicionaLogSafeTrace(const QString& texto, const QColor& cor) {
    AdicionaLog(richPregressoSafeTrace, texto, cor);
}

void TF_Romaneio_Detalhe::btnRegrarXMLSafeTraceClick() {
    // A click that arrives while any of the four operations is running, for instance while one
    // waits in a dialog, is dropped here. The test must come before the guard is built, since the
    // guard sets the flag itself.
    if (operacaoSafeTrace_) return;
    EmCurso emCurso(operacaoSafeTrace_);
    // Pending edits are saved before the question, so they stay saved even if the answer is No.
    // The traceability routines receive only numbers, not the form's unsaved values.
    if (romaneio().editing()) gravaEEdita();
    if (ui::messageDlg(QStringLiteral("Confirma a geração do XML Integração SafeTrace?"), ui::DlgType::Confirmation,
                       ui::mbYesNo) == ui::mrYes) {
        // Read after the save and kept for the whole run, so every order is generated and stored
        // under the same manifest.
        const double romaneioAtual = campo("SEQUENCIAL_ROMANEIO").asDouble();
        const QList<double> pedidos = integrations::PedidosSafeTrace(romaneioAtual);
        // The empty text separates this run from the lines of earlier ones, as the log isn't
        // cleared between operations.
        AdicionaLogSafeTrace(QString(), kPreto);
        AdicionaLogSafeTrace(QStringLiteral("Iniciando a geração do XML de Integração SafeTrace..."), kPreto);
        // An order that fails is logged and the next one goes on; a lost session ends the run.
        ui::PerItemAction acao;
        for (const double pedido : pedidos) {
            acao.item([&] {
                try {
                    // The tree is built completely before anything is stored. If building it
                    // throws, GravaXMLSafeTrace isn't reached for this order and the success line
                    // isn't logged.
                    const auto arvore = integrations::GeraRomaneioSafeTrace(pedido, romaneioAtual);
                    integrations::GravaXMLSafeTrace(*arvore, romaneioAtual);
                    // The order number is converted to an integer for display: as a double,
                    // 1500000 would be printed as 1.5e+06.
                    AdicionaLogSafeTrace(
                        QStringLiteral("Pedido: ") + QString::number(qint64(pedido)) +
                            QStringLiteral(" XML de Integração SafeTrace gerado com sucesso!"),
                        kVerde);
                } catch (const std::exception& e) {
                    if (db::sessionLost(std::current_exception())) throw;
                    AdicionaLogSafeTrace(erro(e), kVermelho);
                }
            });
        }
    }
    AtualizaSafeTrace();
}

// Saves pending edits, asks, sends and reloads. If XML is stored, it is sent without regenerating;
// if none is, a Yes to the second question sends with regeneration, and a No leaves enviado false,
// so the log shows only the starting line.
void TF_Romaneio_Detalhe::btnEnviarXMLSafeTraceClick() {
    if (operacaoSafeTrace_) return;
    EmCurso emCurso(operacaoSafeTrace_);
    if (romaneio().editing()) gravaEEdita();
    if (ui::messageDlg(QStringLiteral("Deseja transmitir o xml gerado?"), ui::DlgType::Confirmation,
                       ui::mbYesNo) == ui::mrYes) {
        AdicionaLogSafeTrace(QString(), kPreto);
        AdicionaLogSafeTrace(QStringLiteral("Iniciando o envio do XML de Integração SafeTrace..."), kPreto);
        const double romaneioAtual = campo("SEQUENCIAL_ROMANEIO").asDouble();
        const double empresa = campo("CODIGO_EMPRESA").asDouble();
        try {
            // Success is logged only when something went: not after a No, nor for a company
            // whose integration is off.
            bool enviado = false;
            // An empty result means there is no XML to send. The first argument of
            // EnviaRomaneioSafeTrace is the request to regenerate: false here, true only after the
            // user has agreed to it below.
            if (!integrations::LeXMLSafeTrace(romaneioAtual).isEmpty())
                enviado = integrations::EnviaRomaneioSafeTrace(false, romaneioAtual, empresa);
            else if (ui::messageDlg(QStringLiteral("Não foi localizado o arquivo XML, deseja regerar?"),
                                    ui::DlgType::Confirmation, ui::mbYesNo) == ui::mrYes)
                enviado = integrations::EnviaRomaneioSafeTrace(true, romaneioAtual, empresa);
            if (enviado)
                AdicionaLogSafeTrace(QStringLiteral("XML de Integração SafeTrace enviado com sucesso!"), kVerde);
        } catch (const std::exception& e) {
            // A lost session is the action's one message, not a line of the log.
            if (db::sessionLost(std::current_exception())) throw;
            // Other failures become a red line in the log, and the method goes on to reload the
            // status, which a partly finished sending may have changed.
            AdicionaLogSafeTrace(erro(e), kVermelho);
        }
    }
    AtualizaSafeTrace();
}

// Here the confirmation comes before the save, unlike in the generating and sending handlers, so a
// No leaves the pending edits unsaved. There is no try block either: a failure leaves the handler
// without a log line and without the reload.
void TF_Romaneio_Detalhe::btnMarcarEnviadoSafeTraceClick() {
    if (operacaoSafeTrace_) return;
    EmCurso emCurso(operacaoSafeTrace_);
    if (ui::messageDlg(
            QStringLiteral("Atenção! Com esta operação a situação da integração será alterada para Enviado. Confirma?"),
            ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return;
    if (romaneio().editing()) gravaEEdita();
    // Changes only the recorded state and sends no XML. 'E' is the letter that the tab's query
    // translates to 'Enviado'.
    integrations::AlteraSituacaoSafeTrace(QStringLiteral("E"), campo("SEQUENCIAL_ROMANEIO").asDouble());
    AtualizaSafeTrace();
}

// Saves, asks for the destination and only then checks that there is XML to export. Cancelling the
// file dialog logs nothing and goes straight to the reload.
void TF_Romaneio_Detalhe::btnExportarXMLSafeTraceClick() {
    if (operacaoSafeTrace_) return;
    EmCurso emCurso(operacaoSafeTrace_);
    if (romaneio().editing()) gravaEEdita();
    const double romaneioAtual = campo("SEQUENCIAL_ROMANEIO").asDouble();
    // The manifest number goes into the suggested name as an integer: manifest 1234 suggests
    // XMLIntegracaoSafeTrace_ROM1234.
    if (ExecutaSaveDialogXML(QStringLiteral("XMLIntegracaoSafeTrace_ROM") + QString::number(qint64(romaneioAtual)))) {
        // The chosen name is copied at once, so later steps don't depend on the dialog object
        // keeping it.
        const QString arquivo = SaveDialogXML.fileName;
        AdicionaLogSafeTrace(QString(), kPreto);
        AdicionaLogSafeTrace(QStringLiteral("Iniciando a geração XML de Integração Safe Trace..."), kPreto);
        // The tag is zeroed before the timer starts, so its first tick can't meet the value left
        // by an earlier export.
        Timer1Tag = 0;
        Timer1->start();
        try {
            if (integrations::PossuiXMLSafeTrace(romaneioAtual)) {
                QString escritos = integrations::ExportaXMLSafeTrace(arquivo, romaneioAtual);
                // Line ends are reduced to a single newline and one trailing newline is dropped,
                // so the log entry doesn't end in a blank line: "a.xml\r\nb.xml\r\n" becomes
                // "a.xml\nb.xml".
                escritos.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
                if (escritos.endsWith(QLatin1Char('\n'))) escritos.chop(1);
                AdicionaLogSafeTrace(QStringLiteral("Arquivo XML de Integração Safe Trace gerado com sucesso! ") +
                                         QLatin1Char('\n') + escritos,
                                     kVerde);
            } else {
                // With no XML generated yet, the user gets a warning and no file is written. The
                // log keeps only its starting line.
                ui::messageDlg(QStringLiteral("Atenção! O XML de Integração Safe Trace ainda não foi gerado! "),
                               ui::DlgType::Warning, ui::mbOK);
            }
            Timer1->stop();
        } catch (const std::exception& e) {
            // The timer is stopped before the exception is examined, because the rethrow below
            // would otherwise leave it ticking after the operation had ended. The normal path
            // stops it at the end of the try block.
            Timer1->stop();
            if (db::sessionLost(std::current_exception())) throw;
            AdicionaLogSafeTrace(QStringLiteral("Falha na geração do arquivo! ") + erro(e), kVermelho);
        }
    }
    AtualizaSafeTrace();
}

}  // namespace ordax::manifests
