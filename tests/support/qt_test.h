#pragma once
// One offscreen QApplication per test executable, created on first use.
#include <QApplication>

namespace ordax::test {
QApplication& qtApp();
}
