/*
 * Writes the bytes to a temporary file and has lp queue it, blocking the caller until lp ends. The
 * queue name is checked first, then the file is written, then lp runs; a failure at one of these
 * steps throws. The file is removed when the function returns, so it has to wait for lp.
 */
#include "platform/textprint/raw_queue.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>
#include <stdexcept>

namespace ordax::textprint {

namespace {
// Queue names are plain words: no blanks, no control characters, no leading '-' (which lp would
// read as an option).
bool validQueueName(const QString& q) {
    if (q.startsWith(u'-') || q.size() > 127) return false;
    for (QChar c : q)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'/' || c == u'#') return false;
    return true;
}
}  // namespace

void sendToRawQueue(const QString& queue, const QByteArray& bytes, const QString& title) {
    if (!queue.isEmpty() && !validQueueName(queue))
        throw std::invalid_argument("invalid printer queue name: " + queue.toStdString());

    QTemporaryFile file;
    file.setFileTemplate(QDir::tempPath() + "/ordax-print-XXXXXX.prn");
    // Flushed because lp opens the file by name and would miss bytes still in the buffer; a short
    // write counts as a failure.
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
        throw std::runtime_error("cannot write the print file: " + file.errorString().toStdString());

    QStringList args;
    if (!queue.isEmpty()) args << "-d" << queue;
    QString t = title;
    t.remove(QChar(u'\n')).remove(QChar(u'\r'));
    if (!t.isEmpty()) args << "-t" << t;
    args << "-o"
         << "raw" << file.fileName();

    QProcess lp;
    lp.setProgram("lp");
    lp.setArguments(args);
    lp.start();
    if (!lp.waitForStarted(10000))
        throw std::runtime_error("cannot start lp: " + lp.errorString().toStdString());
    if (!lp.waitForFinished(60000)) {
        // Killed and reaped before throwing, since unwinding deletes the file lp is reading.
        lp.kill();
        lp.waitForFinished(2000);
        throw std::runtime_error("lp did not finish");
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
        throw std::runtime_error("lp failed: " +
                                 QString::fromLocal8Bit(lp.readAllStandardError()).trimmed().toStdString());
}

}  // namespace ordax::textprint
