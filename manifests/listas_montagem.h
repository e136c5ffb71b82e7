#pragma once
// Small helpers of the load-assembly dialogs' lists: lists are snapshots read once, rows picked
// leave them without being written back, and a row's values are read by field name.
#include <algorithm>
#include <functional>
#include <string_view>
#include <vector>

#include "manifests/atribuicao_romaneio.h"
#include "manifests/criterios_montagem.h"
#include "platform/db/query.h"
#include "platform/ui/data_grid.h"

class QTabWidget;

namespace ordax::ui {
class PerItemAction;
}

namespace ordax::manifests::montagem {

// Sets a parameter the statement names; others are left alone.
inline void defineParametro(db::Query& q, std::string_view nome, const db::Value& v) {
    if (db::Param* p = q.params().find(nome)) p->setValue(v);
}

// Row numbers sorted, each once.
inline std::vector<int> emOrdem(std::vector<int> linhas) {
    std::sort(linhas.begin(), linhas.end());
    linhas.erase(std::unique(linhas.begin(), linhas.end()), linhas.end());
    return linhas;
}

// A value of a row by field name; Null when the list has no such field.
inline db::Value valorNaLinha(const db::Query& q, int linha, const char* campo) {
    const db::Field* f = q.findField(campo);
    return f ? q.valueAt(linha, f->index()) : db::Value();
}

// Takes the rows out of the list (not out of the database) and clears the grid's marks.
inline void retiraLinhas(db::Query& q, ui::DataGrid* grade, const std::vector<int>& linhas) {
    q.disableControls();
    for (auto i = linhas.rbegin(); i != linhas.rend(); ++i) {
        if (*i >= q.rowCount()) continue;
        q.moveTo(*i);
        q.remove();
    }
    q.enableControls();
    grade->clearSelection();
}

// The pages both load-assembly dialogs open on: "Avulso" (the criteria box above the inner pages
// of candidate orders) and "Setor Entrega" (its list is the dialog's to place).
struct PaginasMontagem {
    QTabWidget* PageControl;
    QWidget* TabAvulso;
    QWidget* TabSetorEntrega;
    CriteriosMontagem* GB_Filtro;
    QTabWidget* PageControlAvulso;
    QWidget* TabPedidosDisponiveis;
    QWidget* TabReentregas;  // nullptr without a re-delivery page
    QWidget* TabPedidosMontados;
};
PaginasMontagem montaPaginas(QWidget* dono, CriteriosMontagem::Dialogo criterios, bool comReentregas);

// Which candidate list a grid shows and how.
struct OpcoesGradePedidos {
    // Orders on other manifests: their manifest comes first, shown or (grouped by it) hidden.
    bool montados = false;
    bool romaneioVisivel = false;
    // Re-deliveries: the return bulletin goes along (hidden).
    bool reentregas = false;
    // The manifest dialog's fuller rows: re-delivery flag, district and receiving hours.
    bool detalhes = false;
    // A click on a title sorts the list by that column.
    bool ordenavel = false;
};
// A list the user reads and picks rows of: read-only, multi-select, over `fonte`.
void listaSomenteLeitura(ui::DataGrid* g, db::DataSource* fonte, bool ordenavel);
// A read-only, multi-select grid of candidate orders over `fonte`.
ui::DataGrid* gradePedidos(QWidget* pai, db::DataSource* fonte, const OpcoesGradePedidos& opcoes);
// The sector list's grid over `fonte`.
ui::DataGrid* gradeSetores(QWidget* pai, db::DataSource* fonte, bool ordenavel);

// What an Add put on the manifest: the rows whose order (or sector) went, and the last order.
struct Adicionados {
    std::vector<int> linhas;
    db::Value ultimo;
};

// The orders of the chosen rows of a candidate list, one by one, each its own transaction: the
// row's customer passes the overdue check first (`clienteAceito`; a refused customer skips the
// row), then `atribui` puts the row's order on the manifest and says whether it went. A lost
// session ends the Add at that row (`acao`).
Adicionados adicionaPedidos(db::Query& q, const std::vector<int>& linhas, ui::PerItemAction& acao,
                            const std::function<bool(double cliente)>& clienteAceito,
                            const std::function<bool(int linha, double pedido)>& atribui);

// Every order of the chosen rows of the sector list (a delivery sector and city each), a row at a
// time: each of the sector's customers passes `verifica`, or the row attaches nothing.
Adicionados adicionaSetores(db::Query& setores, const std::vector<int>& linhas, ui::PerItemAction& acao,
                            AtribuicaoRomaneio& atribuicao, double empresa, double romaneio,
                            const AtribuicaoRomaneio::VerificaCliente& verifica);

// Widths that show the usual content of the lists' columns whole.
void larguras(ui::DataGrid* g);

// The sector list's columns: sector, order, city and the figures of its deliveries, the keys hidden.
void colunasSetor(ui::DataGrid* g);

}  // namespace ordax::manifests::montagem
