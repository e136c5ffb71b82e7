// The progress log, the XML save dialog and the export timer that the manifest editor's
// integration tabs share.
#include <QApplication>
#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

void TF_Romaneio_Detalhe::montaProgresso() {
    SaveDialogXML.filter = QStringLiteral(
        "Rich Text Files (*.RTF)|*.RTF|Text Files (*.TXT)|*.TXT|EXtensible Markup Language(*.XML)|*.XML");
    SaveDialogXML.filterIndex = 3;
    SaveDialogXML.defaultExt = QStringLiteral("xml");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    ui::connectGuarded(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

void TF_Romaneio_Detalhe::AdicionaLog(QTextEdit* richEdit, const QString& texto, const QColor& cor) {
    QTextDocument* documento = richEdit->document();
    // An empty document cannot tell "no line yet" from "one empty line": the first block is marked
    // once a line was written (clearing the log makes a new, unmarked one).
    const bool primeiraLinha = documento->isEmpty() && documento->firstBlock().userState() < 0;
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(cor == QColor(Qt::black) ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(documento);
    cursor.movePosition(QTextCursor::End);
    if (!primeiraLinha) cursor.insertBlock(QTextBlockFormat(), formato);
    cursor.insertText(texto, formato);
    documento->firstBlock().setUserState(1);
    richEdit->setTextCursor(cursor);
    richEdit->ensureCursorVisible();
    if (richEdit->isVisible() && richEdit->isEnabled()) richEdit->setFocus();
    richEdit->repaint();
    // Repaints and the timer's ticks run; typing and clicks wait until the operation has ended,
    // so nothing the user does can start a second operation inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TF_Romaneio_Detalhe::ExecutaSaveDialogXML(const QString& nomeSugerido) {
    const db::Value pasta = lista_.campoEmpresa("CAMINHO_EXPORTACAO_XML");
    SaveDialogXML.initialDir = pasta.isNull() ? QString() : QString::fromStdString(pasta.asString());
    SaveDialogXML.fileName = nomeSugerido;
    const QString escolhido = ui::interaction().saveFileName(SaveDialogXML);
    if (escolhido.isEmpty()) return false;
    SaveDialogXML.fileName = escolhido;
    return true;
}

void TF_Romaneio_Detalhe::Timer1Timer() {
    Timer1Tag += Timer1->interval() / 1000;
    AdicionaLog(richProgresso, QString(Timer1Tag, QLatin1Char('.')), Qt::black);
}

}  // namespace ordax::manifests
