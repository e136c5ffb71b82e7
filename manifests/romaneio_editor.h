#pragma once
// What the manifest list and the manifest row's save rules need of the manifest editor. The list
// owns one editor for its lifetime; until the real editor window exists, the list works with the
// stand-in below, which opens nothing.
#include <QString>

namespace ordax::db {
class Query;
}

namespace ordax::manifests {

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
    // What the carrier field shows; nullopt-like empty text means "nothing shown".
    virtual QString textoTransportadora() const = 0;
    virtual void focaLacre() {}
    virtual void focaCtePedido() {}
};

// The stand-in used while the editor window is not there: New and Alter open nothing; the save
// rules see the release caption, a hidden transport-document field and the carrier code.
class EditorRomaneioAusente : public EditorRomaneio {
  public:
    explicit EditorRomaneioAusente(const db::Query* romaneios) : romaneios_(romaneios) {}
    void NovoRegistro(db::Query&) override {}
    void AlteraRegistro(db::Query&) override {}
    QString legendaLiberacao() const override;
    bool ctePedidoVisivel() const override { return false; }
    QString textoTransportadora() const override;

  private:
    const db::Query* romaneios_;
};

}  // namespace ordax::manifests
