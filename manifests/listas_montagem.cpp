/*
 * Builds the tab pages and grids that the load-assembly dialogs share, and adds selected rows to a
 * manifest. The grid functions create the columns first, then set widths, then attach the data
 * source in read-only mode. The two adding functions walk row numbers of a query, leave acceptance
 * and assignment to the callbacks or to AtribuicaoRomaneio, and return the rows that were added.
 */
#include "manifests/listas_montagem.h"

#include <QTabWidget>
#include <QVBoxLayout>
#include <utility>

#include "framework/title_sort.h"
#include "framework/valores.h"
#include "platform/ui/per_item.h"

namespace ordax::manifests::montagem {

namespace {

// Created without a parent because addTab() takes ownership of the page. The tab title is left
// blank here.
QWidget* pagina(QTabWidget* abas, const char* nome) {
    auto* p = new QWidget;
    p->setObjectName(nome);
    abas->addTab(p, QString());
    return p;
}

}  // namespace

void listaSomenteLeitura(ui::DataGrid* g, db::DataSource* fonte, bool ordenavel) {
    g->setReadOnly(true);
    g->setMultiSelect(true);
    g->setDataSource(fonte);
    if (!ordenavel) return;
    // The dataset is looked up at each click, so a later change of the source's dataset is
    // followed. The source is captured as a pointer and must outlive the grid. Clicks do nothing
    // when the dataset is not a db::Query or the column has no matching field.
    g->onTitleClick = [fonte](ui::GridColumn& c) {
        auto* q = dynamic_cast<db::Query*>(fonte->dataset());
        if (!q) return;
        if (const db::Field* f = q->findField(c.fieldName.toStdString()))
            framework::OrdenaPelaColuna(*q, f->name());
    };
}

PaginasMontagem montaPaginas(QWidget* dono, CriteriosMontagem::Dialogo criterios, bool comReentregas) {
    PaginasMontagem p{};
    p.PageControl = new QTabWidget(dono);
    p.PageControl->setObjectName("PageControl");
    p.TabAvulso = pagina(p.PageControl, "TabAvulso");
    p.TabSetorEntrega = pagina(p.PageControl, "TabSetorEntrega");
    auto* avulso = new QVBoxLayout(p.TabAvulso);
    p.GB_Filtro = new CriteriosMontagem(p.TabAvulso, std::move(criterios));
    avulso->addWidget(p.GB_Filtro);
    p.PageControlAvulso = new QTabWidget(p.TabAvulso);
    p.PageControlAvulso->setObjectName("PageControlAvulso");
    p.TabPedidosDisponiveis = pagina(p.PageControlAvulso, "TabPedidosDisponiveis");
    // Null when comReentregas is false, so callers must test it. Positions shift as well:
    // TabPedidosMontados has index 2 with this page and 1 without it, so compare pages by pointer
    // rather than by number.
    p.TabReentregas = comReentregas ? pagina(p.PageControlAvulso, "TabReentregas") : nullptr;
    p.TabPedidosMontados = pagina(p.PageControlAvulso, "TabPedidosMontados");
    avulso->addWidget(p.PageControlAvulso, 1);
    return p;
}

// The options decide which columns exist. With detalhes and montados the grid gets
// DESCRICAO_REENTREGA and HORARIO_RECEBIMENTO but neither BAIRRO nor FATURAMENTO_ANTECIPADO; with
// detalhes alone it gets BAIRRO, HORARIO_RECEBIMENTO and the hidden FATURAMENTO_ANTECIPADO.
ui::DataGrid* gradePedidos(QWidget* pai, db::DataSource* fonte, const OpcoesGradePedidos& o) {
    auto* g = new ui::DataGrid(pai);
    if (o.montados) g->addColumn("ROMANEIO").visible = o.romaneioVisivel;
    g->addColumn("NUMERO_PEDIDO");
    if (o.detalhes && o.montados) g->addColumn("DESCRICAO_REENTREGA");
    for (const char* f : {"DESCRICAO_SETOR_ENTREGA", "DATA_CHEGADA", "PREFERENCIA_FATURAMENTO", "CIDADE",
                          "NOME_FANTAZIA", "RAZAO_SOCIAL", "VALOR_TOTAL", "TOTAL_VOLUME",
                          "CODIGO_REPRESENTANTE", "PESO_BRUTO", "CGC", "CODIGO_CLIENTE"})
        g->addColumn(f);
    if (o.detalhes && !o.montados) g->addColumn("BAIRRO");
    for (const char* f : {"ENDERECO", "CODIGO_SETOR_ENTREGA", "ORDEM", "SETOR_VENDA", "REPRESENTANTE"})
        g->addColumn(f);
    if (o.detalhes) g->addColumn("HORARIO_RECEBIMENTO");
    // The results are used without a null test, so these five columns must stay among those added
    // whatever the options.
    g->columnByField("DATA_CHEGADA")->displayFormat = "dd/mm/yyyy";
    g->columnByField("PREFERENCIA_FATURAMENTO")->displayFormat = "dd/mm/yyyy";
    g->columnByField("VALOR_TOTAL")->displayFormat = ",0.00";
    g->columnByField("PESO_BRUTO")->displayFormat = ",0.00";
    g->columnByField("TOTAL_VOLUME")->displayFormat = ",0.000";
    g->addColumn("FERIADO_CIDADE").visible = false;
    // The manifest dialog colours its other manifests' orders without the advance billing.
    if (!(o.detalhes && o.montados)) g->addColumn("FATURAMENTO_ANTECIPADO").visible = false;
    g->addColumn("SEQUENCIAL_PEDIDO").visible = false;
    if (o.reentregas) g->addColumn("ID_BOLETIM_OCORRENCIA_DEV").visible = false;
    larguras(g);
    listaSomenteLeitura(g, fonte, o.ordenavel);
    return g;
}

ui::DataGrid* gradeSetores(QWidget* pai, db::DataSource* fonte, bool ordenavel) {
    auto* g = new ui::DataGrid(pai);
    colunasSetor(g);
    listaSomenteLeitura(g, fonte, ordenavel);
    return g;
}

// One table serves different grids: a field the grid lacks is skipped, and a column with no entry,
// such as ROMANEIO, keeps the width it had. It must run after the columns are added.
void larguras(ui::DataGrid* g) {
    const std::pair<const char*, int> l[] = {
        {"NUMERO_PEDIDO", 80},         {"DESCRICAO_SETOR_ENTREGA", 130}, {"SETOR_ENTREGA", 130},
        {"DATA_CHEGADA", 80},          {"PREFERENCIA_FATURAMENTO", 80},  {"CIDADE", 120},
        {"NOME_FANTAZIA", 140},        {"RAZAO_SOCIAL", 200},            {"VALOR_TOTAL", 95},
        {"VALOR_TOTAL_FATURAR", 95},   {"TOTAL_VOLUME", 90},             {"CODIGO_REPRESENTANTE", 55},
        {"PESO_BRUTO", 85},            {"CGC", 135},                     {"CODIGO_CLIENTE", 80},
        {"BAIRRO", 110},               {"ENDERECO", 180},                {"CODIGO_SETOR_ENTREGA", 70},
        {"ORDEM", 70},                 {"SETOR_VENDA", 120},             {"REPRESENTANTE", 170},
        {"HORARIO_RECEBIMENTO", 125},  {"DESCRICAO_REENTREGA", 70},      {"NOME_SETOR", 160},
        {"CODIGO_CIDADE", 70},         {"NOME_CIDADE", 160},             {"TOTAL_ENTREGAS", 80},
        {"QUANTIDADE", 80},            {"PESO", 95},                     {"ESPECIE_COBRANCA", 140},
        {"SELECIONA", 24},             {"DATA_EMISSAO", 80},
    };
    for (const auto& [campo, largura] : l)
        if (ui::GridColumn* c = g->columnByField(campo)) c->width = largura;
}

void colunasSetor(ui::DataGrid* g) {
    for (const char* f : {"NOME_SETOR", "ORDEM", "CODIGO_CIDADE", "NOME_CIDADE", "TOTAL_ENTREGAS", "QUANTIDADE",
                          "VALOR_TOTAL", "PESO"})
        g->addColumn(f);
    g->columnByField("TOTAL_ENTREGAS")->displayFormat = "###,###,###";
    g->columnByField("QUANTIDADE")->displayFormat = "###,###,###";
    g->columnByField("VALOR_TOTAL")->displayFormat = ",0.00";
    g->columnByField("PESO")->displayFormat = ",0.00";
    // The two keys stay hidden; adicionaSetores() reads the same fields from the query to identify
    // the sector and city.
    g->addColumn("ID_SETOR_ENTREGA").visible = false;
    g->addColumn("ID_CIDADE").visible = false;
    larguras(g);
}

// Rows 2, 5 and 7 with the customer of row 5 refused give linhas {2, 7} and ultimo as the order of
// row 7. If nothing is added, ultimo keeps its initial value. The numbers are positions in q, so
// the callbacks must not reopen or re-sort it during the loop.
Adicionados adicionaPedidos(db::Query& q, const std::vector<int>& linhas, ui::PerItemAction& acao,
                            const std::function<bool(double cliente)>& clienteAceito,
                            const std::function<bool(int linha, double pedido)>& atribui) {
    Adicionados feitos;
    for (int linha : linhas) {
        acao.item([&] {
            q.moveTo(linha);
            // The customer is checked before the assignment, so a refused one never reaches
            // atribui(). The return leaves only this item's function, not the loop.
            if (!clienteAceito(framework::numero(valorNaLinha(q, linha, "CODIGO_CLIENTE")))) return;
            const double pedido = framework::numero(valorNaLinha(q, linha, "SEQUENCIAL_PEDIDO"));
            if (!atribui(linha, pedido)) return;
            feitos.linhas.push_back(linha);
            feitos.ultimo = pedido;
        });
    }
    return feitos;
}

// A row here stands for a sector and city pair, not one order, so the customer check is passed on
// to atribuiSetor() instead of being run here. ultimo is not set; callers can rely only on linhas.
Adicionados adicionaSetores(db::Query& setores, const std::vector<int>& linhas, ui::PerItemAction& acao,
                            AtribuicaoRomaneio& atribuicao, double empresa, double romaneio,
                            const AtribuicaoRomaneio::VerificaCliente& verifica) {
    Adicionados feitos;
    for (int linha : linhas) {
        acao.item([&] {
            setores.moveTo(linha);
            const double setor = framework::numero(valorNaLinha(setores, linha, "ID_SETOR_ENTREGA"));
            const double cidade = framework::numero(valorNaLinha(setores, linha, "ID_CIDADE"));
            if (atribuicao.atribuiSetor(empresa, setor, cidade, romaneio, verifica))
                feitos.linhas.push_back(linha);
        });
    }
    return feitos;
}

}  // namespace ordax::manifests::montagem
