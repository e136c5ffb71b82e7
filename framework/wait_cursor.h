#pragma once
// The hourglass while a statement is rebuilt and reopened; the cursor comes back on every path.
#include <QGuiApplication>

namespace ordax::framework {

class WaitCursor {
  public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace ordax::framework
