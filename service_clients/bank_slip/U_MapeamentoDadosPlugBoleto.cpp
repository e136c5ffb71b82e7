/*
 * Keeps the field tables of the bank-slip API and builds five global lists from them. byColumn()
 * and byKey() turn table rows into heap entries; initializeMaps() and finalizeMaps() build and
 * free all the lists under a mutex and a call count, with LiberarMapeamento() freeing each list
 * and its entries. The mutex covers building and freeing but not reading, so no list or entry may
 * be in use when the last finalizeMaps() runs.
 */
#include "service_clients/bank_slip/U_MapeamentoDadosPlugBoleto.h"

#include <mutex>

namespace ordax::clients::bank_slip {

// These pointers own the lists but not the entries inside. Resetting one directly would leak its
// entries, so freeing goes through LiberarMapeamento().
std::unique_ptr<TStringList> MapeamentoTitulo;
std::unique_ptr<TStringList> MapeamentoImpressao;
std::unique_ptr<TStringList> MapeamentoCedente;
std::unique_ptr<TStringList> MapeamentoConta;
std::unique_ptr<TStringList> MapeamentoConvenio;

// Scans from the start, so the first of several equal texts wins: "valor" finds "VALOR" at index
// 22 of the title map, and an empty text finds index 25, the first row without a column. Rows
// after that with no column can be reached only by index.
int TStringList::IndexOf(std::string_view text) const {
    // Folds A to Z only, whatever the locale; accented letters must match byte for byte.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::string& s = items_[i].text;
        // Equal lengths let the loop below index both texts with the same k.
        if (s.size() != text.size()) continue;
        std::size_t k = 0;
        while (k < s.size() && lower(s[k]) == lower(text[k])) ++k;
        // k reaches the end only when each character matched; two empty texts match at once.
        if (k == s.size()) return int(i);
    }
    return -1;
}

namespace {

using T = TJSONTipoCampo;

// Both pointers become std::string when the list is built, so a row without a column must hold ""
// and not null.
struct Row {
    const char* column;  // dataset column ("" where the row has none)
    const char* key;     // JSON key of the API
    T type;
};

// Slip title fields: the entry text is the dataset column.
const Row kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", T::tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", T::tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", T::tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", T::tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", T::tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", T::tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", T::tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", T::tpString},
    {"BAIRRO", "SacadoEnderecoBairro", T::tpString},
    {"CEP", "SacadoEnderecoCep", T::tpString},
    {"CIDADE", "SacadoEnderecoCidade", T::tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", T::tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", T::tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", T::tpString},
    {"UF", "SacadoEnderecoUf", T::tpString},
    {"NOME_CLIENTE", "SacadoNome", T::tpString},
    {"SacadoTelefone", "SacadoTelefone", T::tpString},
    {"SacadoCelular", "SacadoCelular", T::tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", T::tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", T::tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", T::tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", T::tpString},
    {"VALOR", "TituloValor", T::tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", T::tpString},
    {"TituloDocEspecie", "TituloDocEspecie", T::tpString},
    {"", "TituloCodDesconto", T::tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", T::tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", T::tpString},
    {"", "TituloCodDesconto2", T::tpString},
    {"", "TituloDataDesconto2", T::tpString},
    {"", "TituloValorDescontoTaxa2", T::tpString},
    {"", "TituloCodigoJuros", T::tpString},
    {"", "TituloDataJuros", T::tpString},
    {"", "TituloValorJuros", T::tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", T::tpString},
    {"TituloDataMulta", "TituloDataMulta", T::tpString},
    {"MULTA", "TituloValorMultaTaxa", T::tpString},
    {"TituloCodProtesto", "TituloCodProtesto", T::tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", T::tpString},
    {"", "TituloCodBaixaDevolucao", T::tpString},
    {"", "TituloPrazoBaixa", T::tpString},
    {"", "TituloSacadorAvalista", T::tpString},
    {"", "TituloSacadorAvalistaEndereco", T::tpString},
    {"", "TituloSacadorAvalistaCidade", T::tpString},
    {"", "TituloSacadorAvalistaCEP", T::tpString},
    {"", "TituloSacadorAvalistaUF", T::tpString},
    {"", "TituloInscricaoSacadorAvalista", T::tpString},
    {"", "TituloEmissaoBoleto", T::tpString},
    {"", "TituloCategoria", T::tpString},
    {"", "TituloPostagemBoleto", T::tpString},
    {"", "TituloCodEmissaoBloqueto", T::tpString},
    {"", "TituloOutrosAcrescimos", T::tpString},
    {"", "TituloInformacoesAdicionais", T::tpString},
    {"", "TituloInstrucoes", T::tpString},
    {"", "TituloParcela", T::tpString},
    {"", "TituloVariacaoCarteira", T::tpString},
    {"", "TituloCodigoReferencia", T::tpString},
    {"", "TituloTipoCobranca", T::tpString},
};

// Built by byColumn() like the title map: looked up by dataset column, with the JSON key in the
// entry.
const Row kImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger},
};

// The last three maps are looked up by JSON key: the entry text is the key and the entry holds
// only the type.
struct KeyRow {
    const char* key;
    T type;
};

const KeyRow kCedente[] = {
    {"CedenteRazaoSocial", T::tpString},
    {"CedenteNomeFantasia", T::tpString},
    {"CedenteCPFCNPJ", T::tpString},
    {"CedenteEnderecoLogradouro", T::tpString},
    {"CedenteEnderecoNumero", T::tpString},
    {"CedenteEnderecoComplemento", T::tpString},
    {"CedenteEnderecoBairro", T::tpString},
    {"CedenteEnderecoCEP", T::tpString},
    {"CedenteEnderecoCidadeIBGE", T::tpString},
    {"CedenteTelefone", T::tpString},
    {"CedenteEmail", T::tpString},
};

const KeyRow kConta[] = {
    {"ContaCodigoBanco", T::tpString},        {"ContaAgencia", T::tpString},
    {"ContaAgenciaDV", T::tpString},          {"ContaNumero", T::tpString},
    {"ContaNumeroDV", T::tpString},           {"ContaTipo", T::tpString},
    {"ContaCodigoBeneficiario", T::tpString}, {"ContaCodigoEmpresa", T::tpString},
    {"ContaValidacaoAtiva", T::tpBoolean},    {"ContaImpressaoAtualizada", T::tpBoolean},
};

const KeyRow kConvenio[] = {
    {"ConvenioNumero", T::tpString},
    {"ConvenioDescricao", T::tpString},
    {"ConvenioCarteira", T::tpString},
    {"ConvenioEspecie", T::tpString},
    {"ConvenioPadraoCNAB", T::tpString},
    {"ConvenioReiniciarDiariamente", T::tpBoolean},
    {"ConvenioNumeroRemessa", T::tpString},
    {"ConvenioUtilizaVan", T::tpBoolean},
    {"Conta", T::tpInteger},
    {"ConvenioDensidaDeRemessa", T::tpInteger},
    {"ConvenioApiId", T::tpString},
    {"ConvenioApiKey", T::tpString},
    {"ConvenioApiSecret", T::tpString},
    {"ConvenioEstacao", T::tpString},
    {"ConvenioNossoNumeroBanco", T::tpBoolean},
};

// N is deduced from the array, so a row added to a table needs no count changed. Row order becomes
// list order, which decides the match among equal texts.
template <std::size_t N>
std::unique_ptr<TStringList> byColumn(const Row (&rows)[N]) {
    auto list = std::make_unique<TStringList>();
    // The list stores this pointer without owning it; LiberarMapeamento() deletes it later.
    for (const Row& r : rows) list->AddObject(r.column, new TDeDadosParaJSON(r.column, r.key, r.type));
    return list;
}

template <std::size_t N>
std::unique_ptr<TStringList> byKey(const KeyRow (&rows)[N]) {
    auto list = std::make_unique<TStringList>();
    // Both names in the entry stay empty, so a reader takes the JSON key from Strings(i) and not
    // from NomeColunaAPI().
    for (const KeyRow& r : rows) list->AddObject(r.key, new TDeDadosParaJSON("", "", r.type));
    return list;
}

// Guards the count below together with the building and freeing that depend on it, so two threads
// cannot both build the maps.
std::mutex gMutex;
// Calls of initializeMaps() not yet matched by finalizeMaps(). The maps exist while it is above
// zero.
int gInitCount = 0;

void freeMaps() {
    LiberarMapeamento(MapeamentoTitulo);
    LiberarMapeamento(MapeamentoImpressao);
    LiberarMapeamento(MapeamentoCedente);
    LiberarMapeamento(MapeamentoConta);
    LiberarMapeamento(MapeamentoConvenio);
}

// Unloading the library frees what is still built, entries included, even when the host's exit
// did not finalize. Defined after the maps, so it runs before their own destructors.
struct FreeAtUnload {
    // Maps already freed by finalizeMaps() are null, and LiberarMapeamento() skips them, so
    // nothing is deleted twice.
    ~FreeAtUnload() { freeMaps(); }
} gFreeAtUnload;

}  // namespace

// An empty release means plain delete; one that is given takes over the freeing of each entry
// entirely.
void LiberarMapeamento(std::unique_ptr<TStringList>& map, const EntryRelease& release) {
    if (!map) return;
    for (std::size_t i = 0; i < map->Count(); ++i) {
        try {
            if (release)
                release(map->Objects(i));
            else
                delete map->Objects(i);
        } catch (...) {
            // One entry that cannot be freed must not keep the others from being freed.
        }
    }
    // Deletes the list and nulls the caller's variable. Until here the items still hold pointers
    // to freed entries; afterwards a repeated call returns at the first check.
    map.reset();
}

void initializeMaps() {
    std::lock_guard lock(gMutex);
    // Only the call that finds 0 builds. A second call raises the count from 1 to 2 and leaves the
    // lists alone, so pointers already taken from them stay good.
    if (gInitCount++ != 0) return;
    MapeamentoTitulo = byColumn(kTitulo);
    MapeamentoImpressao = byColumn(kImpressao);
    MapeamentoCedente = byKey(kCedente);
    MapeamentoConta = byKey(kConta);
    MapeamentoConvenio = byKey(kConvenio);
}

void finalizeMaps() {
    std::lock_guard lock(gMutex);
    // The zero test comes first so that a surplus call cannot push the count below zero, which
    // would keep the next initializeMaps() from building. With two calls outstanding, the first
    // finalizeMaps() goes from 2 to 1 and returns; the second reaches 0 and frees.
    if (gInitCount == 0 || --gInitCount != 0) return;
    freeMaps();
}

}  // namespace ordax::clients::bank_slip
