#pragma once

namespace ordax::integrations {

// Adds the Spanish and English texts of the integration forms to the language dispatcher (once;
// every form calls it when it is created).
void CarregaTraducoes();

// For a form's base-class initialiser: loads the texts before any widget of the form exists,
// because adding a catalogue retranslates every open widget at once.
template <class T>
T* ComTraducoes(T* owner) {
    CarregaTraducoes();
    return owner;
}

}  // namespace ordax::integrations
