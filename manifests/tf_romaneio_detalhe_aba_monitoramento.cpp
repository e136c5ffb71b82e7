// The manifest editor's monitoring tab: sends the manifest's trip to the monitoring service,
// marks it as sent by hand, cancels it there, and exports the stored request and answer copies,
// following each step in the tab's progress log. The service itself is reached through the
// trip-monitoring routines; every state is written through the manifest row and the save cycle.
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "framework/direitos.h"
#include "framework/errors.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "manifests/cores_log.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_monitoramento.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests {

namespace {

// What keeps a trip from being sent: its invoices not yet transmitted, and its orders with live
// status that have no invoice at all. Each list is whole, joined by " / ".
const db::Statement kPendenciasMonitoramento{
    "manifests.monitoramento_pendencias",
    "/*PRG # 4233*/\n"
    "SELECT (SELECT string_agg(CAST(COALESCE(ns.nota_saida, ns.sequencial_nota_saida) AS text), ' / '\n"
    "                          ORDER BY ns.nota_saida, ns.sequencial_nota_saida)\n"
    "          FROM ordax_mat.nota_saida ns\n"
    "         WHERE ns.sequencial_romaneio = :romaneio\n"
    "           AND (ns.situacao IS NULL OR ns.situacao IN ('X', 'G'))) AS notas,\n"
    "       (SELECT string_agg(COALESCE(CAST(p.numero_pedido AS text), CAST(p.sequencial_pedido AS text)),\n"
    "                          ' / ' ORDER BY p.sequencial_pedido)\n"
    "          FROM ordax_ven.pedido p\n"
    "         WHERE p.sequencial_romaneio = :romaneio\n"
    "           AND (p.situacao IS NULL OR p.situacao IN ('E', 'A', 'F'))\n"
    "           AND NOT EXISTS (SELECT 1 FROM ordax_mat.nota_saida n\n"
    "                            WHERE n.sequencial_pedido = p.sequencial_pedido)) AS pedidos"};

// Colour of the status text while the trip is pending. HabilitaBotoesMonitoramento gives a
// cancelled trip red and every other state green.
const QColor kAzulMarinho(0, 0, 128);

using framework::comoTexto;

// Marks a monitoring operation as running for its whole length, whatever way it ends.
class Operacao {
  public:
    // The constructor does not test the flag, so a handler must do so first. A second guard on the
    // same flag would clear it at its own end while the outer operation was still running.
    explicit Operacao(bool& emCurso) : emCurso_(emCurso) { emCurso_ = true; }
    ~Operacao() { emCurso_ = false; }
    Operacao(const Operacao&) = delete;
    Operacao& operator=(const Operacao&) = delete;

  private:
    // Held by reference, so the flag must outlive the guard. The handlers pass the form's own
    // operacaoMonitoramento_, which all five of them test on entry.
    bool& emCurso_;
};

// The service acts before the manifest's state is saved. So that the save after it cannot be
// refused, the row must still be as this editor read or last saved it: another clerk may have sent,
// marked or cancelled the trip meanwhile. Refuses with the data layer's changed-row message before
// anything is sent.
void confirmaRomaneioLido(db::Query& romaneio) {
    // The transaction holds nothing but the lock. The commit ends it before the caller goes on to
    // the service, so the row is not kept locked for as long as the service takes to answer.
    db::Transaction t(*romaneio.connection());
    romaneio.lockCurrentRow();
    t.commit();
}

}  // namespace

// Must run before retranslateMonitoramento and HabilitaBotoesMonitoramento, since both use the
// group, button and field pointers set here without testing them. No caption is set in this
// method: the widgets get object names and retranslateMonitoramento supplies the text.
void TF_Romaneio_Detalhe::montaMonitoramento() {
    auto* raiz = new QVBoxLayout(tabMonitoramento);

    auto* painel = new QWidget(tabMonitoramento);
    painel->setObjectName("pnlMonitoramento");
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    // The labels are not kept in members. The object name given here is the one way
    // retranslateMonitoramento finds them again, so a name changed in one place must be changed in
    // the other.
    auto rotulo = [painel, grade](const char* nome, int linha, int coluna) {
        auto* l = new QLabel(painel);
        l->setObjectName(QString::fromLatin1(nome));
        grade->addWidget(l, linha, coluna);
    };
    auto valor = [painel, grade](const char* nome, int linha, int coluna) {
        auto* t = new ui::DBText(painel);
        t->setObjectName(QString::fromLatin1(nome));
        t->setMinimumWidth(150);
        grade->addWidget(t, linha, coluna);
        return t;
    };
    rotulo("lblStatusMonitoramento", 0, 0);
    txtSituacao = valor("txtSituacao", 0, 1);
    // Works on a copy of the font, so the other fields keep their size. The status is drawn bold
    // at one and a half times the normal size: a 10 point font becomes 15.
    QFont destaque = txtSituacao->font();
    destaque.setBold(true);
    destaque.setPointSizeF(destaque.pointSizeF() * 1.5);
    txtSituacao->setFont(destaque);
    rotulo("lblProtocoloMonitoramento", 0, 2);
    edtProtocoloMonitoramento = new ui::DBEdit(painel);
    edtProtocoloMonitoramento->setObjectName("edtProtocoloMonitoramento");
    grade->addWidget(edtProtocoloMonitoramento, 0, 3);
    rotulo("lblDataEnvioMonitoramento", 1, 0);
    txtDataEnvio = valor("txtDataEnvio", 1, 1);
    rotulo("lblUsuarioEnvioMonitoramento", 1, 2);
    txtUsuarioEnvio = valor("txtUsuarioEnvio", 1, 3);
    rotulo("lblDataCancelamentoMonitoramento", 2, 0);
    txtDataCancelamento = valor("txtDataCancelamento", 2, 1);
    rotulo("lblUsuarioCancelamentoMonitoramento", 2, 2);
    txtUsuarioCancelamento = valor("txtUsuarioCancelamento", 2, 3);
    grade->setColumnMinimumWidth(1, 250);
    // Column 4 holds no widget. It takes the spare width when the form is widened, so the fields
    // stay together on the left.
    grade->setColumnStretch(4, 1);
    raiz->addWidget(painel);

    auto botao = [](QGroupBox* grupo, QBoxLayout* linha, const char* nome) {
        auto* b = new QPushButton(grupo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumWidth(110);
        linha->addWidget(b);
        return b;
    };
    auto* grupos = new QHBoxLayout;
    grpOperacoes = new QGroupBox(tabMonitoramento);
    grpOperacoes->setObjectName("grpOperacoes");
    auto* operacoes = new QHBoxLayout(grpOperacoes);
    btnEnvia = botao(grpOperacoes, operacoes, "btnEnvia");
    btnMarcarEnviado = botao(grpOperacoes, operacoes, "btnMarcarEnviado");
    btnCancelar = botao(grpOperacoes, operacoes, "btnCancelar");
    grpExportarXML = new QGroupBox(tabMonitoramento);
    grpExportarXML->setObjectName("grpExportarXML");
    auto* exportar = new QHBoxLayout(grpExportarXML);
    btnExportarXMLEnvio = botao(grpExportarXML, exportar, "btnExportarXMLEnvio");
    btnExportarXMLRetorno = botao(grpExportarXML, exportar, "btnExportarXMLRetorno");
    grupos->addWidget(grpOperacoes);
    grupos->addWidget(grpExportarXML);
    grupos->addStretch();
    raiz->addLayout(grupos);

    grpProgresso = new QGroupBox(tabMonitoramento);
    grpProgresso->setObjectName("grpProgresso");
    auto* progresso = new QVBoxLayout(grpProgresso);
    richProgresso = new QTextEdit(grpProgresso);
    richProgresso->setObjectName("richProgresso");
    richProgresso->setReadOnly(true);
    progresso->addWidget(richProgresso);
    // The stretch factor of 1 gives the extra height to the log, as the panel and the button row
    // are added without one.
    raiz->addWidget(grpProgresso, 1);

    // The tab has no data source of its own. Its bound controls keep the address of the one inside
    // lista_, which must therefore outlive them.
    db::DataSource* ds = &lista_.DS_Romaneio;
    // Generic in the control type, because it serves both the read-only DBText fields and the
    // protocol's DBEdit.
    auto liga = [ds](auto* controle, const char* campo) {
        controle->setDataSource(ds);
        controle->setFieldName(QString::fromLatin1(campo));
    };
    // The clerk sees the wording in SITUACAO_INTEGRACAO, while buttons and colours are decided by
    // STATUS_MONITORAMENTO. The handlers write the two together, and a new state must do the same
    // or the text and the buttons would disagree.
    liga(txtSituacao, "SITUACAO_INTEGRACAO");
    liga(txtDataEnvio, "DATA_ENVIO_MONITORAMENTO");
    liga(txtUsuarioEnvio, "USUARIO_ENVIO_MONITORAMENTO");
    liga(txtDataCancelamento, "DATA_CANCELAMENTO_MONI");
    liga(txtUsuarioCancelamento, "USUARIO_CANCELAMENTO_MONI");
    liga(edtProtocoloMonitoramento, "PROTOCOLO_ENVIO_MONI");

    ui::connectGuarded(btnEnvia, &QPushButton::clicked, this, [this](bool) { btnEnviaClick(); });
    ui::connectGuarded(btnMarcarEnviado, &QPushButton::clicked, this,
                       [this](bool) { btnMarcarEnviadoClick(); });
    ui::connectGuarded(btnCancelar, &QPushButton::clicked, this, [this](bool) { btnCancelarClick(); });
    ui::connectGuarded(btnExportarXMLEnvio, &QPushButton::clicked, this,
                       [this](bool) { btnExportarXMLEnvioClick(); });
    ui::connectGuarded(btnExportarXMLRetorno, &QPushButton::clicked, this,
                       [this](bool) { btnExportarXMLRetornoClick(); });
    // The page change is connected here for the whole page control, so PageControl1Change also
    // serves the tabSafeTrace page.
    ui::connectGuarded(PageControl1, &QTabWidget::currentChanged, this,
                       [this](int) { PageControl1Change(); });
}

// Sets the captions alone and can be run again at any time after the tab is built. Log lines and
// dialog questions are literals in the handlers and do not pass through tr().
void TF_Romaneio_Detalhe::retranslateMonitoramento() {
    auto rotulo = [this](const char* nome, const QString& t) {
        // A name that matches no label is skipped silently, leaving that label blank rather than
        // failing.
        if (auto* l = tabMonitoramento->findChild<QLabel*>(QString::fromLatin1(nome))) l->setText(t);
    };
    rotulo("lblStatusMonitoramento", tr("Status"));
    rotulo("lblDataEnvioMonitoramento", tr("Data Envio"));
    rotulo("lblUsuarioEnvioMonitoramento", tr("Usuário Envio"));
    rotulo("lblDataCancelamentoMonitoramento", tr("Data Cancelamento"));
    rotulo("lblUsuarioCancelamentoMonitoramento", tr("Usuário Cancelamento"));
    rotulo("lblProtocoloMonitoramento", tr("Protocolo"));
    grpOperacoes->setTitle(tr("Operações"));
    btnEnvia->setText(tr("Enviar"));
    btnMarcarEnviado->setText(tr("Marcar Enviado"));
    btnCancelar->setText(tr("Cancelar"));
    grpExportarXML->setTitle(tr("Exportar XML"));
    btnExportarXMLEnvio->setText(tr("Envio"));
    btnExportarXMLRetorno->setText(tr("Retorno"));
    grpProgresso->setTitle(tr("Progresso"));
}

// Derives the tab's state from STATUS_MONITORAMENTO. With P the trip can be sent or marked; with A
// or M it can be cancelled; with C it can be neither sent, marked nor cancelled. Any other value
// counts as sent: green, with Cancelar enabled. The handlers call it again once they have written
// a new status.
void TF_Romaneio_Detalhe::HabilitaBotoesMonitoramento() {
    const db::Value valor = campo("STATUS_MONITORAMENTO").value();
    // A null status counts as P, so a manifest that never had one can be sent. Trimming lets a
    // padded value such as "C  " compare equal to "C".
    const QString status = valor.isNull() ? QStringLiteral("P") : comoTexto(valor).trimmed();
    const bool pendente = status.isEmpty() || status == QLatin1String("P");
    const bool cancelado = status == QLatin1String("C");
    const bool manual = status == QLatin1String("M");
    btnEnvia->setEnabled(pendente);
    btnMarcarEnviado->setEnabled(pendente);
    btnCancelar->setEnabled(!pendente && !cancelado);
    // Available in every state, because its handler builds the request when no copy is stored.
    btnExportarXMLEnvio->setEnabled(true);
    // Goes by the status, not by whether an answer copy exists. The handler looks for the copy
    // itself and reports in the log when there is none.
    btnExportarXMLRetorno->setEnabled(!pendente);
    QPalette p = txtSituacao->palette();
    p.setColor(QPalette::WindowText, pendente ? kAzulMarinho : cancelado ? kVermelho : kVerde);
    txtSituacao->setPalette(p);
    // The protocol is typed only for a trip marked as sent by hand.
    ui::setControlReadOnly(edtProtocoloMonitoramento, !manual);
    // Follows the read-only state, so the Tab key passes over the protocol unless it can be typed.
    ui::setTabStop(edtProtocoloMonitoramento, manual);
    QPalette fundo = edtProtocoloMonitoramento->palette();
    // A locked protocol takes the form's button colour as background and an editable one the
    // normal field colour, so the clerk can tell them apart.
    fundo.setColor(QPalette::Base,
                   manual ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    edtProtocoloMonitoramento->setPalette(fundo);
}

// Compares widgets rather than page indexes, so moving or adding pages does not break it. The
// buttons are worked out afresh on entry, since the row may have changed while another page was
// open, and the log is emptied, so it covers one visit to the tab.
void TF_Romaneio_Detalhe::PageControl1Change() {
    if (PageControl1->currentWidget() == tabMonitoramento) {
        HabilitaBotoesMonitoramento();
        richProgresso->clear();
    } else if (PageControl1->currentWidget() == tabSafeTrace) {
        AtualizaSafeTrace();
        richPregressoSafeTrace->clear();
    }
}

void TF_Romaneio_Detalhe::exigeAlteracaoMonitoramento() {
    // The state is written through the save cycle, which refuses such a user; by then the service
    // would already have acted, so the refusal comes before anything is sent.
    leDireitos();
    // The rights are read just before this test, so NO_Update is not judged on an older reading.
    // The exception leaves the calling handler before it raises the running flag, writes to the
    // log or touches the row.
    if (NO_Update || somenteLeitura()) throw framework::AppError(framework::kSemDireitoAlteracao);
}

// Saves and puts the row straight back into edit mode, so the editor stays usable after a save
// made by the tab. If Grava throws, edit() is not reached and the exception goes on to the caller.
void TF_Romaneio_Detalhe::gravaEEdita() {
    Grava();
    romaneio().edit();
}

// Checks for pending invoices and orders, saves open edits, confirms the row, sends the trip,
// stores both copies and only then writes the new status. The order matters: whatever can refuse
// locally comes before the service call, which a database rollback cannot take back.
void TF_Romaneio_Detalhe::btnEnviaClick() {
    // A click that arrives while another operation of this tab is running is dropped without a
    // message.
    if (operacaoMonitoramento_) return;
    exigeAlteracaoMonitoramento();
    Operacao operacao(operacaoMonitoramento_);
    AdicionaLog(richProgresso, QString(), kPreto);
    AdicionaLog(richProgresso, QStringLiteral("Iniciando o envio do XML da Viagem..."), kPreto);
    const double romaneioAtual = campo("SEQUENCIAL_ROMANEIO").asDouble();
    db::Connection& base = db::Connection::named("Data_Base");
    // The statement yields one row even when nothing is pending, as its outer SELECT has no FROM.
    // string_agg over no rows is null, which the tests below expect as empty text.
    const db::Row pendencias = db::one(base, kPendenciasMonitoramento, {{"romaneio", romaneioAtual}});
    const QString pedidos = comoTexto(pendencias["pedidos"]);
    const QString notas = comoTexto(pendencias["notas"]);
    // Orders are reported before invoices, and just one of the two lists is shown. With orders
    // "101 / 102" and invoice "55" pending, the log names the orders; the invoice appears on a
    // later attempt, once the orders are settled.
    if (!pedidos.isEmpty()) {
        AdicionaLog(richProgresso,
                    QStringLiteral("Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que "
                                   "todos os pedidos estejam faturados e as notas fiscais transmitidas.") +
                        QLatin1Char('\n') + QStringLiteral("Pedidos pendentes: ") + pedidos,
                    kVermelho);
    } else if (!notas.isEmpty()) {
        AdicionaLog(richProgresso,
                    QStringLiteral("Erro! Antes de Enviar o Romaneio para o Monitoramento é necessário que "
                                   "todas as notas fiscais estejam transmitidas.") +
                        QLatin1Char('\n') + QStringLiteral("Notas Fiscais pendentes: ") + notas,
                    kVermelho);
    } else {
        // Pending edits are saved before the trip is sent, not after: a save refused then would
        // leave the trip at the service and the manifest pending.
        if (romaneio().editing()) gravaEEdita();
        // Comes after the save above, so the row is compared with what was just saved and not with
        // values the save has replaced.
        confirmaRomaneioLido(romaneio());
        QString envio, retorno, mensagem;
        // Starts as a failure: if the call leaves it untouched, the -1 falls under the test for
        // less than 1 below. Only 1 or more counts as accepted.
        int protocolo = -1;
        integrations::EnviaViagem(lista_.campoEmpresa("CODIGO_EMPRESA").asDouble(), romaneioAtual, false,
                                  envio, retorno, protocolo, mensagem);
        // Both copies are kept whatever the service said, before its answer is looked at.
        {
            // One transaction for the pair, so request and answer are stored together or not at
            // all. It commits before the protocol is tested, so a refused trip still leaves its
            // copies. The flag is false for the request and true for the answer, as in
            // LeXMLMonitoramento.
            db::Transaction copias(base);
            integrations::GravaXMLMonitoramento(envio, false, romaneioAtual);
            integrations::GravaXMLMonitoramento(retorno, true, romaneioAtual);
            copias.commit();
        }
        if (protocolo < 1) {
            // The row is left as it was, so the status stays pending and Enviar is enabled for
            // another attempt.
            AdicionaLog(richProgresso, QStringLiteral("Erro: ") + mensagem, kVermelho);
        } else {
            AdicionaLog(richProgresso, QStringLiteral("Envio do XML Concluído!"), kVerde);
            AdicionaLog(richProgresso, mensagem, kVerde);
            // The row is already in edit mode if open edits were saved above, and is not if there
            // were none; both cases meet here.
            if (!romaneio().editing()) romaneio().edit();
            campo("SITUACAO_INTEGRACAO").setText("Integrado");
            campo("STATUS_MONITORAMENTO").setText("A");
            // Taken from the server, so the times recorded do not depend on the clock of each
            // workstation.
            campo("DATA_ENVIO_MONITORAMENTO").setDateTime(framework::DataHoraServidor());
            campo("USUARIO_ENVIO_MONITORAMENTO").setText(framework::UsuarioBanco().toStdString());
            campo("PROTOCOLO_ENVIO_MONI").setInt(protocolo);
            gravaEEdita();
        }
    }
    HabilitaBotoesMonitoramento();
}

// Records a trip as sent without calling the service. For that reason the row is not confirmed
// beforehand: a save refused because of another clerk's change leaves nothing to undo elsewhere.
void TF_Romaneio_Detalhe::btnMarcarEnviadoClick() {
    if (operacaoMonitoramento_) return;
    exigeAlteracaoMonitoramento();
    Operacao operacao(operacaoMonitoramento_);
    if (ui::messageDlg(QStringLiteral("Deseja marcar como enviado o romaneio?"), ui::DlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    // Open edits are saved before the protocol is asked for, so they stay saved even if the clerk
    // then closes the dialog without confirming.
    if (romaneio().editing()) gravaEEdita();
    AdicionaLog(richProgresso, QString(), kPreto);
    {
        // The form is the dialog's parent, but the pointer deletes it at the end of this block
        // instead of leaving it until the form closes. numeroProtocolo must be read before then.
        std::unique_ptr<TF_RomaneioDetalheMonitoramento> dialogo(new TF_RomaneioDetalheMonitoramento(this));
        if (dialogo->showModal() == ui::mrOk) {
            if (!romaneio().editing()) romaneio().edit();
            campo("SITUACAO_INTEGRACAO").setText("Enviado Manualmente");
            // M is the one status that leaves the protocol open for typing, so the number taken
            // from the dialog can still be corrected on the tab.
            campo("STATUS_MONITORAMENTO").setText("M");
            campo("DATA_ENVIO_MONITORAMENTO").setDateTime(framework::DataHoraServidor());
            campo("USUARIO_ENVIO_MONITORAMENTO").setText(framework::UsuarioBanco().toStdString());
            campo("PROTOCOLO_ENVIO_MONI").setInt(dialogo->numeroProtocolo);
            gravaEEdita();
            AdicionaLog(richProgresso, QStringLiteral("Romaneio Integrado!"), kVerde);
        }
    }
    HabilitaBotoesMonitoramento();
}

void TF_Romaneio_Detalhe::btnCancelarClick() {
    if (operacaoMonitoramento_) return;
    exigeAlteracaoMonitoramento();
    Operacao operacao(operacaoMonitoramento_);
    if (ui::messageDlg(QStringLiteral("Deseja cancelar a Integração da Viagem?"), ui::DlgType::Confirmation,
                       ui::mbYesNo) != ui::mrYes)
        return;
    if (romaneio().editing()) gravaEEdita();
    // The protocol sent to the service is read from this row further down, so the check also
    // ensures that it is the current one.
    confirmaRomaneioLido(romaneio());
    AdicionaLog(richProgresso, QString(), kPreto);
    AdicionaLog(richProgresso, QStringLiteral("Iniciando o cancelamento da Integração da Viagem..."), kPreto);
    const db::Value idViagem = campo("PROTOCOLO_ENVIO_MONI").value();
    QString retorno, mensagem;
    int protocolo = -1;
    // A manifest without a protocol is sent as 0. The manifest number goes as text, made from an
    // integer so that it carries no decimals.
    integrations::CancelaViagem(idViagem.isNull() ? 0 : int(idViagem.asInt()),
                                QString::number(qint64(campo("SEQUENCIAL_ROMANEIO").asInt())), QString(),
                                lista_.campoEmpresa("CODIGO_EMPRESA").asDouble(), false, retorno, protocolo,
                                mensagem);
    if (protocolo < 1) {
        // A refused cancellation changes no field: the trip keeps its sent status and Cancelar
        // stays enabled.
        AdicionaLog(richProgresso, mensagem, kVermelho);
    } else {
        if (!romaneio().editing()) romaneio().edit();
        campo("SITUACAO_INTEGRACAO").setText("Cancelado");
        // Sending and marking need a pending status, so after C this tab offers neither again. The
        // sending date, user and protocol are not cleared and remain beside the cancellation data.
        campo("STATUS_MONITORAMENTO").setText("C");
        campo("DATA_CANCELAMENTO_MONI").setDateTime(framework::DataHoraServidor());
        campo("USUARIO_CANCELAMENTO_MONI").setText(framework::UsuarioBanco().toStdString());
        gravaEEdita();
        // Logged after the save, so the green line appears only once the cancelled state has been
        // stored.
        AdicionaLog(richProgresso, QStringLiteral("Integração Viagem Cancelada! ") + mensagem, kVerde);
    }
    HabilitaBotoesMonitoramento();
}

// Does not call exigeAlteracaoMonitoramento, because a user without the update right may still
// export. The file comes either from the stored copy or from a request built anew, depending on
// the copy and the status.
void TF_Romaneio_Detalhe::btnExportarXMLEnvioClick() {
    if (operacaoMonitoramento_) return;
    Operacao operacao(operacaoMonitoramento_);
    const double romaneioAtual = campo("SEQUENCIAL_ROMANEIO").asDouble();
    // Read as an integer for the file name. Formatting the double directly would turn 1234567 into
    // 1.23457e+06.
    const QString numero = QString::number(qint64(campo("SEQUENCIAL_ROMANEIO").asInt()));
    if (!ExecutaSaveDialogXML(QStringLiteral("XMLViagemRavex-Identificador(") + numero + QLatin1Char(')')))
        return;
    const QString arquivo = SaveDialogXML.fileName;
    AdicionaLog(richProgresso, QString(), kPreto);
    AdicionaLog(richProgresso, QStringLiteral("Iniciando a geração XML da Viagem..."), kPreto);
    // Reset before the timer starts, so each export begins from zero. The timer is stopped on the
    // success path and in the catch, before anything else is done there.
    Timer1Tag = 0;
    Timer1->start();
    try {
        const double empresa = lista_.campoEmpresa("CODIGO_EMPRESA").asDouble();
        // Keeping the rebuilt request writes the manifest row, which only a user with the update
        // right may do; for anyone else the export still writes the file and the row stays.
        leDireitos();
        const bool guardaCopia = !NO_Update && !somenteLeitura();
        // Builds the request anew into the file and keeps it as the request copy.
        auto regera = [&] {
            QString nova;
            integrations::ExportaXMLViagem(arquivo, empresa, romaneioAtual, nova);
            // The builder leaves a file whose folder is missing unwritten, without a word.
            if (!QFileInfo::exists(arquivo))
                throw std::runtime_error(("Não foi possível gravar o arquivo " + arquivo).toStdString());
            if (guardaCopia) integrations::GravaXMLMonitoramento(nova, false, romaneioAtual);
        };
        const QString copia = integrations::LeXMLMonitoramento(false, romaneioAtual);
        const db::Value status = campo("STATUS_MONITORAMENTO").value();
        const bool pendente = status.isNull() || comoTexto(status).trimmed() == QLatin1String("P");
        // With no copy the request is built. Once the trip has left the pending state the copy is
        // written unchanged, since it records what was sent. A pending trip with a copy, such as
        // one the service refused, may have changed since, so the clerk chooses; answering no
        // writes the old copy.
        if (copia.isEmpty())
            regera();
        else if (!pendente)
            integrations::SalvaTextoArquivo(arquivo, copia);
        else if (ui::messageDlg(QStringLiteral("Deseja regerar o arquivo Viagem XML?"),
                                ui::DlgType::Confirmation, ui::mbYesNo) == ui::mrYes)
            regera();
        else
            integrations::SalvaTextoArquivo(arquivo, copia);
        Timer1->stop();
        AdicionaLog(richProgresso, QStringLiteral("Arquivo XML da Viagem gerado com sucesso! ") + arquivo,
                    kVerde);
    } catch (const std::exception& e) {
        // Stopped before the rethrow below as well, so the timer does not go on running after a
        // lost session.
        Timer1->stop();
        // A lost session is the action's one message, not a line of the log.
        if (db::sessionLost(std::current_exception())) throw;
        // Other failures end as a red log line and are not passed on. The text is read as UTF-8,
        // which is also what toStdString produced for the message thrown above.
        AdicionaLog(richProgresso,
                    QStringLiteral("Falha na geração do arquivo! ") + QString::fromUtf8(e.what()), kVermelho);
    }
}

// Exports the stored answer and nothing else. An answer cannot be rebuilt as a request can, and as
// the database is only read here, no rights are asked for.
void TF_Romaneio_Detalhe::btnExportarXMLRetornoClick() {
    if (operacaoMonitoramento_) return;
    Operacao operacao(operacaoMonitoramento_);
    const double romaneioAtual = campo("SEQUENCIAL_ROMANEIO").asDouble();
    // Read before the file dialog, so the clerk is not asked for a name when there is nothing to
    // save. It also stands outside the try, so a database error leaves as an exception instead of
    // becoming a log line.
    const QString copia = integrations::LeXMLMonitoramento(true, romaneioAtual);
    if (copia.isEmpty()) {
        AdicionaLog(richProgresso,
                    QStringLiteral("Não foi localizado o Arquivo de Retorno! ") + SaveDialogXML.fileName,
                    kVermelho);
        return;
    }
    const QString numero = QString::number(qint64(campo("SEQUENCIAL_ROMANEIO").asInt()));
    if (!ExecutaSaveDialogXML(QStringLiteral("XMLRetornoViagemRavex-Identificador(") + numero +
                              QLatin1Char(')')))
        return;
    const QString arquivo = SaveDialogXML.fileName;
    AdicionaLog(richProgresso, QString(), kPreto);
    AdicionaLog(richProgresso, QStringLiteral("Iniciando a geração do XML de Retorno Viagem..."), kPreto);
    Timer1Tag = 0;
    Timer1->start();
    try {
        // The copy is already in memory, so this block only has to write the file; a failure here
        // goes to the log and leaves the stored answer as it was.
        integrations::SalvaTextoArquivo(arquivo, copia);
        Timer1->stop();
        AdicionaLog(richProgresso,
                    QStringLiteral("Arquivo Retorno XML da Viagem gerado com sucesso! ") + arquivo, kVerde);
    } catch (const std::exception& e) {
        Timer1->stop();
        AdicionaLog(richProgresso,
                    QStringLiteral("Falha na geração do arquivo! ") + QString::fromUtf8(e.what()), kVermelho);
    }
}

}  // namespace ordax::manifests
