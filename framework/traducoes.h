#pragma once
// The framework's texts in Spanish and English join the language dispatcher the first time a form
// of the framework is built.
#include "platform/ui/language.h"

namespace ordax::framework {

void CarregaTraducoes();

// For constructors' initialiser lists: loads the texts and hands the parent on.
inline QWidget* ComTraducoes(QWidget* parent) {
    return ui::withCatalog(QStringLiteral("ordax_framework"), parent);
}

}  // namespace ordax::framework
