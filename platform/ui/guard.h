#pragma once
// The handler guard: every event handler of a form runs inside it. A silent cancel is swallowed,
// any other exception goes to the one error sink (the error form plugs itself in there), and
// nothing escapes into Qt's event loop.
#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace ordax::ui {

using ErrorSink = std::function<void(std::exception_ptr)>;

// Replaces the error sink; returns the previous one. The default sink shows the exception's text
// in an error message dialog.
ErrorSink setErrorSink(ErrorSink sink);
// Hands an exception to the sink (a silent cancel is dropped). Never throws.
void reportError(std::exception_ptr error) noexcept;

// Runs a handler; returns true when it ended normally.
bool guarded(const std::function<void()>& handler) noexcept;

// Connects a signal to a handler that runs inside the guard.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
    return QObject::connect(sender, signal, context, [h = std::move(handler)](auto&&... args) {
        // The handler may ignore the signal's arguments.
        if constexpr (std::is_invocable_v<const Handler&, decltype(args)...>)
            guarded([&] { h(std::forward<decltype(args)>(args)...); });
        else
            guarded([&] { h(); });
    });
}

// The backstop for exceptions that reach the event loop anyway: runs one delivery and sends an
// escaping exception to the sink (the delivery then counts as not handled).
bool deliverGuarded(const std::function<bool()>& delivery) noexcept;

// The application class of a program that hosts the module's windows: every event delivery runs
// under the backstop.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ordax::ui
