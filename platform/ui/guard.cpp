/*
 * Turns exceptions that escape a handler or an event delivery into a call of one replaceable sink.
 * guarded and deliverGuarded catch everything and pass the current exception to reportError, which
 * drops a null or silent one and calls the sink. Until setErrorSink replaces it, the sink opens an
 * error dialog through the interaction service.
 */
#include "platform/ui/guard.h"

#include <QCoreApplication>

#include "platform/db/error.h"
#include "platform/ui/interaction.h"

namespace ordax::ui {
namespace {

// An exception_ptr cannot be read directly, so it is rethrown here to reach what(), taken as
// UTF-8.
QString messageOf(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QCoreApplication::translate("ordax::ui::Guard", "Erro desconhecido.");
    }
}

void showInDialog(std::exception_ptr error) {
    messageDlg(messageOf(error), DlgType::Error, mbOK);
}

ErrorSink& sink() {
    static ErrorSink s = showInDialog;
    return s;
}

bool isSilent(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const db::SilentAbort&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

ErrorSink setErrorSink(ErrorSink s) {
    ErrorSink old = std::move(sink());
    // An empty argument brings the dialog back, so reportError always finds a sink it can call.
    sink() = s ? std::move(s) : ErrorSink(showInDialog);
    return old;
}

void reportError(std::exception_ptr error) noexcept {
    if (!error || isSilent(error)) return;
    try {
        sink()(error);
    } catch (...) {
        // A failing sink must not take the application down; there is nowhere left to report to.
    }
}

bool guarded(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

bool deliverGuarded(const std::function<bool()>& delivery) noexcept {
    try {
        return delivery();
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

}  // namespace ordax::ui
