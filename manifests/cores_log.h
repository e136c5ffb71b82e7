#pragma once
// The colours of the manifest editor's progress logs (monitoring and traceability tabs).
#include <QColor>

namespace ordax::manifests {

inline const QColor kPreto(0, 0, 0);
inline const QColor kVermelho(255, 0, 0);
inline const QColor kVerde(0, 128, 0);

}  // namespace ordax::manifests
