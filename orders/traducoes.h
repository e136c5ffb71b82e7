#pragma once
// The order screens' texts in Spanish and English join the language dispatcher the first time one
// of them is built.
#include "platform/ui/language.h"

namespace ordax::orders {

// For constructors' initialiser lists: loads the texts and hands the parent on.
inline QWidget* ComTraducoes(QWidget* parent) {
    return ui::withCatalog(QStringLiteral("ordax_orders"), parent);
}

}  // namespace ordax::orders
