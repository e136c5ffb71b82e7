#pragma once
// The manifest screens' texts in Spanish and English join the language dispatcher the first time
// one of them is built.
#include "platform/ui/language.h"

namespace ordax::manifests {

void CarregaTraducoes();

// For constructors' initialiser lists: loads the texts and hands the parent on.
inline QWidget* ComTraducoes(QWidget* parent) {
    return ui::withCatalog(QStringLiteral("ordax_manifests"), parent);
}

}  // namespace ordax::manifests
