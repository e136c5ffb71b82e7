#pragma once
#include <QByteArray>
#include <QString>

namespace ordax::textprint {

// Hands printer-ready bytes to the print spooler unchanged: `lp [-d QUEUE] [-t TITLE] -o raw FILE`,
// run directly (no shell) from a temporary file. An empty queue means the default destination.
// Throws std::invalid_argument for an unusable queue name and std::runtime_error when lp fails.
void sendToRawQueue(const QString& queue, const QByteArray& bytes, const QString& title = QString());

}  // namespace ordax::textprint
