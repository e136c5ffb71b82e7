#pragma once
// The manifest screens' texts in Spanish and English join the language dispatcher the first time
// one of them is built.
#include <QWidget>

namespace ordax::manifests {

void CarregaTraducoes();

// For constructors' initialiser lists: loads the texts and hands the parent on.
inline QWidget* ComTraducoes(QWidget* parent) {
    CarregaTraducoes();
    return parent;
}

}  // namespace ordax::manifests
