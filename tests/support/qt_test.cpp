#include "support/qt_test.h"

#include <cstdlib>

namespace ordax::test {

QApplication& qtApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "ordax-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: a QApplication torn down among the static destructors at exit crashes in
    // Qt's own clean-up (input devices outlive their platform integration).
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

}  // namespace ordax::test
