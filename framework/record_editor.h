#pragma once
// What both generations of record editors share: the modal run over a list's query, the save and
// delete transactions with the commit hook, the close question and read-only mode. The list passes
// its query to an entry operation (NovoRegistro, AlteraRegistro, ConsultaRegistro); the editor
// edits that query's current row in its cache and writes it in one transaction together with
// whatever OnCommit writes.
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "framework/toolbar_template.h"
#include "platform/db/query.h"

class QAction;
class QMenu;
class QToolButton;

namespace ordax::ui {
class DataGrid;
struct GridColumn;
}  // namespace ordax::ui

namespace ordax::framework {

class RecordEditor : public ToolBarForm {
    Q_OBJECT
  public:
    explicit RecordEditor(QWidget* parent = nullptr);

    // The edited query (the list's), set by each entry operation.
    db::Query* MainTable = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Takes the focus when the form is shown.
    QWidget* FirstTabField = nullptr;
    // Called inside the save transaction: 0 after a save, 1 after a delete. An exception from it
    // rolls everything back.
    std::function<void(uint8_t)> OnCommit;
    std::function<void()> OnCancel;
    // The next activation enters read-only mode.
    bool SaveObjectsNow = false;

    struct SavedObject {
        QPointer<QObject> component;
        QString className;
        bool enabled = true;
        bool readOnly = false;
    };
    static constexpr int kMaxSavedObjects = 512;
    std::array<SavedObject, kMaxSavedObjects + 1> SavedObjects{};
    int SavedObjectsCount = 0;

    QToolButton* B_Novo;
    QToolButton* B_Grava;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Grava1;
    QAction* Sair1;
    // Menu for the detail grids of derived editors; not bound here.
    QMenu* PopupMenu2;
    QAction* Adiciona1;
    QAction* Modifica1;
    QAction* Exclui1;

    // --- entry operations ---
    void NovoRegistro(db::Query& MTable);
    void AlteraRegistro(db::Query& MTable);
    void ConsultaRegistro(db::Query& MTable);

    // --- operations for derived editors ---
    virtual void Novo();
    void Altera();
    // The save transaction: post, apply the cached updates, OnCommit(0), commit.
    virtual void Grava();
    // Discards every pending change of the query's cache.
    void Cancela();
    // The value being typed reaches its field and the focused control's exit rule runs once.
    void ExecutaOnExit();
    // Title-click sort of a detail grid's query.
    void CliqueTitulo(ui::DataGrid& grid, const ui::GridColumn& column);

    // True while the form is in read-only mode: every writing action refuses.
    bool somenteLeitura() const { return somenteLeitura_; }

    virtual void B_NovoClick();
    virtual void B_GravaClick();

  protected:
    // The derived editor's show handler (defaults for a new row and the like). Read-only mode
    // detaches it until the next NovoRegistro.
    virtual void FormShow() {}
    // Calls the show handler when it is attached.
    void executaShow();
    bool showAttached() const { return showAttached_; }

    void formShow() override;
    void formActivate() override;
    bool formCloseQuery() override;
    void retranslateUi() override;

    // The delete transaction of the current row: delete, apply, OnCommit(1), commit; on failure
    // the row comes back and everything else in the cache stays as it was.
    void excluiNaTransacao();
    // Reads the session's rights into the three flags.
    void leDireitos();
    // Throws the refusal when the form is read-only.
    void exigeEscrita() const;
    // The close question's text and whether the exit rule runs before it.
    virtual QString perguntaGravar() const = 0;
    virtual bool executaOnExitAoFechar() const = 0;
    // Focuses FirstTabField on show.
    virtual void focaPrimeiroCampo();

    void entraSomenteLeitura();
    void restauraObjetos();
    // Cancels a row the modal run left in insert or edit.
    void cancelaPendente();

    // The four save and new controls (ConsultaRegistro switches them off).
    struct EstadoGravacao {
        bool grava, novo, grava1, novo1;
    };
    EstadoGravacao guardaEstadoGravacao();
    void aplicaEstadoGravacao(const EstadoGravacao& e);

  private:
    bool showAttached_ = true;
    bool somenteLeitura_ = false;
};

}  // namespace ordax::framework
