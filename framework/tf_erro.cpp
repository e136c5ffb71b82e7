/*
 * Turns an exception that reached the error sink into a message for the user. The sink rethrows it
 * to learn its type and passes it to Translate, which sends accounting errors to the inconsistency
 * list and the others to mostraMensagem. There the raw text is kept for copying, and the database
 * is asked for the wording shown in the modal form. Each stage has a simpler fallback: the raw
 * message instead of the database text, and a plain dialog instead of the form. A flag keeps a
 * nested error from reusing the form while it is up.
 */
#include "framework/tf_erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "framework/tf_processar_contabilizacao_inconsistencia.h"
#include "framework/traducoes.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

TF_Erro* F_Erro = nullptr;

namespace {
ui::ErrorSink previousSink;
const db::Statement kMensagemErro{"framework.mensagem_erro",
                                  "SELECT ordax.pkg_erro__mensagem_erro(:mensagem) AS mensagem"};
}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : ui::Form(ComTraducoes(parent)) {
    setObjectName("F_Erro");
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    resize(460, 200);

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(48, 48));
    Image1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    Image2->setToolTip(tr("Copiar informações técnicas"));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    B_OK = new QPushButton(this);
    B_OK->setObjectName("B_OK");
    B_OK->setDefault(true);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    CopiarInformacoesTecnicas1 = PopupMenu1->addAction(QString());
    CopiarInformacoesTecnicas1->setObjectName("CopiarInformacoesTecnicas1");
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName("Fechar1");
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));

    auto* body = new QHBoxLayout;
    body->addWidget(Image1);
    body->addWidget(Memo1, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Image2);
    bottom->addStretch(1);
    bottom->addWidget(B_OK);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(bottom);

    ui::connectGuarded(B_OK, &QPushButton::clicked, this, [this](bool) { B_OKClick(); });
    ui::connectGuarded(Fechar1, &QAction::triggered, this, [this](bool) { B_OKClick(); });
    ui::connectGuarded(CopiarInformacoesTecnicas1, &QAction::triggered, this,
                       [this](bool) { CopiarInformacoesTecnicas1Click(); });
    // Memo1 is included because a text edit would otherwise open its own edit menu. The position
    // arrives in the coordinates of the widget clicked, so each lambda keeps its w to convert it
    // to screen coordinates.
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(Memo1), static_cast<QWidget*>(Image2)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this,
                [this, w](const QPoint& p) { PopupMenu1->popup(w->mapToGlobal(p)); });
    }
    TF_Erro::retranslateUi();
}

TF_Erro::~TF_Erro() {
    // The sink's lambda holds this, so it has to be replaced before the form is gone. A form that
    // was never installed leaves the sink alone.
    if (installed_) ui::setErrorSink(std::move(previousSink));
    if (F_Erro == this) F_Erro = nullptr;
}

void TF_Erro::retranslateUi() {
    setWindowTitle(tr("Mensagem"));
    B_OK->setText(tr("&OK"));
    CopiarInformacoesTecnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::installAsErrorSink() {
    F_Erro = this;
    // A second call must not reach setErrorSink: it would store this form's own sink as the
    // previous one and lose the original.
    if (installed_) return;
    installed_ = true;
    previousSink = ui::setErrorSink([this](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Translate(nullptr, e);
        } catch (...) {
            // Translate takes a std::exception, so a thrown object of another type is replaced by
            // one with a fixed text.
            Translate(nullptr, std::runtime_error("Unknown error"));
        }
    });
}

void TF_Erro::B_OKClick() {
    // Ends the showModal call in mostraMensagem, for the button and the Fechar1 menu item alike.
    setModalResult(ui::mrOk);
}

void TF_Erro::CopiarInformacoesTecnicas1Click() {
    // Joins the wording the user saw with the raw message, since the two differ once the database
    // has supplied its own text.
    const QString text = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText() +
                         QStringLiteral("\n\n****** Mensagem Técnica ******\n") + sMensagemTecnica;
    QApplication::clipboard()->setText(text);
}

QString mensagemErroUsuario(const QString& mensagemTecnica) noexcept {
    try {
        db::Connection* c = db::Connection::find("Data_Base");
        // Without an open connection the query is not tried and the raw message is returned, so
        // errors about the connection itself can still be shown.
        if (!c || !c->connected()) return mensagemTecnica;
        // In an aborted transaction every statement fails; the raw message is all there is then.
        db::Value v = db::one(*c, kMensagemErro, {{"mensagem", mensagemTecnica.toStdString()}})["mensagem"];
        // A null answer means the database offers no text for this message.
        if (v.isNull()) return mensagemTecnica;
        return QString::fromStdString(v.asString());
    } catch (...) {
        return mensagemTecnica;
    }
}

void TF_Erro::Translate(QObject* Sender, const std::exception& E) noexcept {
    const QString mensagem = QString::fromUtf8(E.what());
    try {
        // A false return from trataContabilizacao falls through to the normal display, so a marked
        // message is still shown when its inconsistencies could not be recorded.
        if (mensagem.contains(QLatin1String("CTB_ONLINE")) && trataContabilizacao(mensagem)) return;
        mostraMensagem(mensagem);
    } catch (...) {
        // Nothing leaves the error form; when even showing failed, the user still gets the text.
        try {
            ui::messageDlg(mensagem, ui::DlgType::Error, ui::mbOK);
        } catch (...) {
        }
    }
}

void TF_Erro::mostraMensagem(const QString& mensagem) {
    // An error raised while the form is already up (from a nested event loop) gets a plain dialog.
    if (showing_) {
        // Returning from here leaves sMensagemTecnica and Memo1 untouched, so the form already up
        // goes on showing and copying its own error. The database is not asked for a text in this
        // case.
        ui::messageDlg(mensagem, ui::DlgType::Error, ui::mbOK);
        return;
    }
    sMensagemTecnica = mensagem;
    Memo1->setPlainText(mensagemErroUsuario(mensagem));
    showing_ = true;
    // Clears the flag also when showModal throws; if it stayed set, later errors would get only
    // the plain dialog.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{showing_};
    showModal();
}

namespace {

const db::Statement kGravaInconsistencia{
    "framework.grava_inconsistencia", "SELECT ordax_fis.pkg_inconsistencia_contabil__grava_inconsistencia()"};
const db::Statement kZeraInconsistencia{
    "framework.zera_inconsistencia", "SELECT ordax_fis.pkg_inconsistencia_contabil__zera_inconsistencia()"};
const db::Statement kApagaInconsistencias{
    "framework.apaga_inconsistencias",
    "DELETE FROM ordax_fis.inconsistencia_contabilizacao WHERE sessao = ordax.sessao_atual()"};

// Runs statements as one unit: their own transaction, or a savepoint inside the caller's.
void runAsOneUnit(db::Connection& c, std::initializer_list<const db::Statement*> comandos) {
    db::Transaction t(c);
    // The statements run in the order given, and an exception from one skips the rest and the
    // commit.
    for (const db::Statement* sql : comandos) db::run(c, *sql);
    t.commit();
}

}  // namespace

// Returns false only when there is no open connection or the recording failed, which tells
// Translate to show the message itself. Once the recording has succeeded it returns true, even if
// the list then fails with a standard exception.
bool TF_Erro::trataContabilizacao(const QString&) {
    db::Connection* c = db::Connection::find("Data_Base");
    if (!c || !c->connected()) return false;
    try {
        // Recorded and committed as a unit of its own before the list is opened, because the list
        // reads what this step stores.
        runAsOneUnit(*c, {&kGravaInconsistencia});
    } catch (...) {
        // The package could not record them (an aborted transaction): the message is all there is.
        return false;
    }
    // Holds the list's failure until the clean-up is done, so that the clean-up does not wait for
    // the user to close a message.
    QString falha;
    try {
        TF_ProcessarContabilizacaoInconsistencia lista;
        // Closing first forces a fresh read that includes the rows just recorded, even if the
        // query was already open.
        lista.Q_Inconsistencia.close();
        lista.Q_Inconsistencia.open();
        if (!lista.Q_Inconsistencia.isEmpty()) lista.showModal();
    } catch (const std::exception& e) {
        falha = QString::fromUtf8(e.what());
    }
    // Cleared whatever happened above, and only what this session recorded.
    try {
        // Both statements share one unit, so a failure in the second also keeps the first from
        // being committed. Such a failure is dropped silently and does not change the return
        // value.
        runAsOneUnit(*c, {&kZeraInconsistencia, &kApagaInconsistencias});
    } catch (...) {
    }
    // Goes to mostraMensagem directly, not through Translate, so a failure text containing the
    // accounting mark cannot start this handling again.
    if (!falha.isEmpty()) mostraMensagem(falha);
    return true;
}

}  // namespace ordax::framework
