#include "manifests/listas_montagem.h"

#include <utility>

namespace ordax::manifests::montagem {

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
    g->addColumn("ID_SETOR_ENTREGA").visible = false;
    g->addColumn("ID_CIDADE").visible = false;
    larguras(g);
}

}  // namespace ordax::manifests::montagem
