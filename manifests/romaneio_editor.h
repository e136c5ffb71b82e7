#pragma once
// What the manifest list and the manifest row's save rules need of the manifest editor. The list
// owns one editor for its lifetime (TF_Romaneio_Detalhe); the rules' tests put a stand-in of their
// own in its place.
#include <QString>
#include <optional>

namespace ordax::db {
class Query;
}

namespace ordax::manifests {

// The editor's load controls as the list's change action sets them; an empty member leaves its
// controls as they are.
struct ControlesCarga {
    // The load-assembly button.
    std::optional<bool> montagem;
    // The transshipment buttons, the header, the general tab and the transshipment box.
    std::optional<bool> transbordo;
    // Removing, opening and moving orders, and the marking column.
    std::optional<bool> pedidos;
};

class EditorRomaneio {
  public:
    virtual ~EditorRomaneio() = default;

    // New and Alter of the list: the editor inserts or edits the list's current manifest and shows
    // itself. `novo` is 1 for a new manifest.
    virtual void NovoRegistro(db::Query& romaneios) = 0;
    virtual void AlteraRegistro(db::Query& romaneios) = 0;
    int novo = 0;

    // Caption of the release check box (which column it binds is a company setting).
    virtual QString legendaLiberacao() const = 0;
    // Whether the transport-document order field is shown.
    virtual bool ctePedidoVisivel() const = 0;
    // What the carrier field shows; empty text means "nothing shown".
    virtual QString textoTransportadora() const = 0;
    virtual void focaLacre() {}
    virtual void focaCtePedido() {}

    // Set by the list before it opens the editor.
    virtual void aplicaControlesCarga(const ControlesCarga&) {}
    virtual void habilitaCabecalho() {}
};

}  // namespace ordax::manifests
