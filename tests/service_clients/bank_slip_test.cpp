// The bank-slip field maps: their rows in order, lookups, and freeing.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "service_clients/bank_slip/U_MapeamentoDadosPlugBoleto.h"
#include "service_clients/registration.h"

using namespace ordax::clients::bank_slip;

namespace {

// One expected map entry: the text it is found by, then the three properties of the object
// attached to it. The pointers refer to string literals, so rows can be copied and returned
// freely.
struct Row {
    const char* text;
    const char* column;
    const char* key;
    TJSONTipoCampo type;
};

using T = TJSONTipoCampo;

// Compares a map with the expected rows position by position, so a moved row fails as well as a
// changed one. The ASSERT checks leave only this function: the calling test goes on to its next
// map, and the loop never indexes past a shorter list.
void expectRows(const TStringList* map, const std::vector<Row>& rows) {
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->Count(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Failures are reported with a position counted from 1, while the map's own index starts
        // at 0.
        SCOPED_TRACE("row " + std::to_string(i + 1));
        EXPECT_EQ(map->Strings(i), rows[i].text);
        const TDeDadosParaJSON* e = map->Objects(i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->NomeColunaDataSet(), rows[i].column);
        EXPECT_EQ(e->NomeColunaAPI(), rows[i].key);
        EXPECT_EQ(e->TipoDoCampoJSON(), rows[i].type);
    }
}

// Rows whose dataset column is the entry text.
std::vector<Row> byColumn(std::initializer_list<std::pair<const char*, const char*>> pairs,
                          T type = T::tpString) {
    std::vector<Row> out;
    // The column serves twice, as entry text and as dataset column: {"CEP", "SacadoEnderecoCep"}
    // becomes {"CEP", "CEP", "SacadoEnderecoCep", tpString}. One call gives all its rows the same
    // type.
    for (auto& [col, key] : pairs) out.push_back({col, col, key, type});
    return out;
}

// Rows of the maps looked up by JSON key: the entry text is the key, the entry holds only the type.
std::vector<Row> byKey(std::initializer_list<std::pair<const char*, T>> pairs) {
    std::vector<Row> out;
    // {"ContaTipo", tpString} becomes {"ContaTipo", "", "", tpString}; the two empty strings
    // assert that the entry really holds no column and no key.
    for (auto& [key, type] : pairs) out.push_back({key, "", "", type});
    return out;
}

// Wraps each test in one initialization and one matching release. The maps are globals with a
// count of their users, so the pair must stay balanced: the BankSlipMapsLife tests expect to start
// with no user left.
class BankSlipMaps : public ::testing::Test {
  protected:
    void SetUp() override { initializeMaps(); }
    void TearDown() override { finalizeMaps(); }
};

TEST_F(BankSlipMaps, RowsInOrder) {
    // These 22 rows take positions 0 to 21. Some columns bear the same name as their key, such as
    // SacadoTelefone, and are still checked as columns.
    std::vector<Row> titulo = byColumn({
        {"LOCAL_PAGAMENTO", "TituloLocalPagamento"},
        {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"},
        {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"},
        {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"},
        {"CODIGO_BANCO", "CedenteContaCodigoBanco"},
        {"CNPJ_CLIENTE", "SacadoCPFCNPJ"},
        {"EMAIL_FINANCEIRO", "SacadoEmail"},
        {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"},
        {"BAIRRO", "SacadoEnderecoBairro"},
        {"CEP", "SacadoEnderecoCep"},
        {"CIDADE", "SacadoEnderecoCidade"},
        {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"},
        {"ENDERECO", "SacadoEnderecoLogradouro"},
        {"SacadoEnderecoPais", "SacadoEnderecoPais"},
        {"UF", "SacadoEnderecoUf"},
        {"NOME_CLIENTE", "SacadoNome"},
        {"SacadoTelefone", "SacadoTelefone"},
        {"SacadoCelular", "SacadoCelular"},
        {"DATA_EMISSAO", "TituloDataEmissao"},
        {"DATA_VENCIMENTO", "TituloDataVencimento"},
        {"NUMERO_TITULO_BANCO", "TituloNossoNumero"},
        {"NUMERO_TITULO", "TituloNumeroDocumento"},
    });
    // The one money row of this map. It is added on its own because byColumn gives a single type
    // to all its rows, and it has to stand here, at position 22, to match the map's order.
    titulo.push_back({"VALOR", "VALOR", "TituloValor", T::tpMoney});
    // The remaining 35 rows, which bring the map to 58. An empty column marks a key that has no
    // dataset column; such rows still count and keep their place. The temporary vector lives until
    // the loop ends, and each row is copied out of it.
    for (const Row& r : byColumn({{"ACEITE_COBRANCA", "TituloAceite"},
                                  {"TituloDocEspecie", "TituloDocEspecie"},
                                  {"", "TituloCodDesconto"},
                                  {"DATA_DESCONTO", "TituloDataDesconto"},
                                  {"DESCONTO", "TituloValorDescontoTaxa"},
                                  {"", "TituloCodDesconto2"},
                                  {"", "TituloDataDesconto2"},
                                  {"", "TituloValorDescontoTaxa2"},
                                  {"", "TituloCodigoJuros"},
                                  {"", "TituloDataJuros"},
                                  {"", "TituloValorJuros"},
                                  {"TituloCodigoMulta", "TituloCodigoMulta"},
                                  {"TituloDataMulta", "TituloDataMulta"},
                                  {"MULTA", "TituloValorMultaTaxa"},
                                  {"TituloCodProtesto", "TituloCodProtesto"},
                                  {"DIAS_PROTESTO", "TituloPrazoProtesto"},
                                  {"", "TituloCodBaixaDevolucao"},
                                  {"", "TituloPrazoBaixa"},
                                  {"", "TituloSacadorAvalista"},
                                  {"", "TituloSacadorAvalistaEndereco"},
                                  {"", "TituloSacadorAvalistaCidade"},
                                  {"", "TituloSacadorAvalistaCEP"},
                                  {"", "TituloSacadorAvalistaUF"},
                                  {"", "TituloInscricaoSacadorAvalista"},
                                  {"", "TituloEmissaoBoleto"},
                                  {"", "TituloCategoria"},
                                  {"", "TituloPostagemBoleto"},
                                  {"", "TituloCodEmissaoBloqueto"},
                                  {"", "TituloOutrosAcrescimos"},
                                  {"", "TituloInformacoesAdicionais"},
                                  {"", "TituloInstrucoes"},
                                  {"", "TituloParcela"},
                                  {"", "TituloVariacaoCarteira"},
                                  {"", "TituloCodigoReferencia"},
                                  {"", "TituloTipoCobranca"}}))
        titulo.push_back(r);
    expectRows(MapeamentoTitulo.get(), titulo);

    // A single entry, found by its dataset column like those of the title map, but with an integer
    // type.
    expectRows(MapeamentoImpressao.get(),
               {{"TIPO_IMPRESSAO_PLUGBOLETO", "TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", T::tpInteger}});
    // From here on the three account-side maps are checked. They are found by JSON key, so a new
    // entry in one of them needs a key and a type here, at the same position as in the map.
    expectRows(MapeamentoCedente.get(), byKey({{"CedenteRazaoSocial", T::tpString},
                                               {"CedenteNomeFantasia", T::tpString},
                                               {"CedenteCPFCNPJ", T::tpString},
                                               {"CedenteEnderecoLogradouro", T::tpString},
                                               {"CedenteEnderecoNumero", T::tpString},
                                               {"CedenteEnderecoComplemento", T::tpString},
                                               {"CedenteEnderecoBairro", T::tpString},
                                               {"CedenteEnderecoCEP", T::tpString},
                                               {"CedenteEnderecoCidadeIBGE", T::tpString},
                                               {"CedenteTelefone", T::tpString},
                                               {"CedenteEmail", T::tpString}}));
    // Everything is text, account and branch numbers included, except the two flags at the end.
    expectRows(MapeamentoConta.get(), byKey({{"ContaCodigoBanco", T::tpString},
                                             {"ContaAgencia", T::tpString},
                                             {"ContaAgenciaDV", T::tpString},
                                             {"ContaNumero", T::tpString},
                                             {"ContaNumeroDV", T::tpString},
                                             {"ContaTipo", T::tpString},
                                             {"ContaCodigoBeneficiario", T::tpString},
                                             {"ContaCodigoEmpresa", T::tpString},
                                             {"ContaValidacaoAtiva", T::tpBoolean},
                                             {"ContaImpressaoAtualizada", T::tpBoolean}}));
    // "Conta" is an integer here and sits at position 8; the lookup test relies on that position,
    // so inserting a row before it changes both tests.
    expectRows(MapeamentoConvenio.get(), byKey({{"ConvenioNumero", T::tpString},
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
                                                {"ConvenioNossoNumeroBanco", T::tpBoolean}}));
}

TEST_F(BankSlipMaps, LookupFindsTheFirstEntryOfAText) {
    // 26 rows have no column; the empty text finds the first of them.
    int empty = 0;
    // Adds 1 for each entry whose text is empty, because the bool converts to 0 or 1.
    for (std::size_t i = 0; i < MapeamentoTitulo->Count(); ++i) empty += MapeamentoTitulo->Strings(i).empty();
    EXPECT_EQ(empty, 26);
    // Positions 0 to 24 are the 22 leading rows, VALOR, ACEITE_COBRANCA and TituloDocEspecie, so
    // the first entry without a column is at 25. The other 25 empty ones cannot be reached by
    // text, only by position.
    const int first = MapeamentoTitulo->IndexOf("");
    ASSERT_EQ(first, 25);
    EXPECT_EQ(MapeamentoTitulo->Objects(first)->NomeColunaAPI(), "TituloCodDesconto");
    EXPECT_EQ(MapeamentoTitulo->IndexOf("VALOR"), 22);
    EXPECT_EQ(MapeamentoTitulo->IndexOf("valor"), 22);  // texts compare without regard to case
    // Only case is ignored: a trailing blank makes a different text, and a miss is answered with
    // -1.
    EXPECT_EQ(MapeamentoTitulo->IndexOf("VALOR "), -1);
    // The maps of the bank account side are looked up by JSON key and answer the type only.
    const int conta = MapeamentoConvenio->IndexOf("Conta");
    ASSERT_EQ(conta, 8);
    EXPECT_EQ(MapeamentoConvenio->Objects(conta)->TipoDoCampoJSON(), T::tpInteger);
    EXPECT_EQ(MapeamentoConvenio->Objects(conta)->NomeColunaAPI(), "");
    // The whole text has to match. This map has many keys that begin with "Conta", such as
    // ContaNumero, but none that is exactly that.
    EXPECT_EQ(MapeamentoConta->IndexOf("Conta"), -1);
}

// Goes through all five maps, so an entry added later with one of the three excluded types fails
// here, with its text in the message. The types in use are string, integer, money and Boolean.
TEST_F(BankSlipMaps, NoMapUsesTheDateOrNumericTypes) {
    for (const TStringList* map : {MapeamentoTitulo.get(), MapeamentoImpressao.get(), MapeamentoCedente.get(),
                                   MapeamentoConta.get(), MapeamentoConvenio.get()})
        for (std::size_t i = 0; i < map->Count(); ++i) {
            const T t = map->Objects(i)->TipoDoCampoJSON();
            EXPECT_TRUE(t != T::tpNumeric && t != T::tpDate && t != T::tpDateTime) << map->Strings(i);
        }
}

// Follows the count of users through its life: two initializations raise it to 2, the first
// release lowers it to 1 and keeps the maps, the second reaches 0 and frees them. The checks for
// null hold only if nobody else holds the maps when the test starts.
TEST(BankSlipMapsLife, BuiltOnceFreedOnceAndCleared) {
    initializeMaps();
    // Kept as a plain pointer to compare addresses: a rebuilt map would replace the object that
    // callers may already be using.
    const TStringList* built = MapeamentoTitulo.get();
    initializeMaps();  // entered again: nothing is built twice
    EXPECT_EQ(MapeamentoTitulo.get(), built);
    finalizeMaps();
    EXPECT_NE(MapeamentoTitulo, nullptr);  // still held by the first initialization
    finalizeMaps();
    EXPECT_EQ(MapeamentoTitulo, nullptr);
    EXPECT_EQ(MapeamentoImpressao, nullptr);
    EXPECT_EQ(MapeamentoCedente, nullptr);
    EXPECT_EQ(MapeamentoConta, nullptr);
    EXPECT_EQ(MapeamentoConvenio, nullptr);
    // A release at zero is ignored and leaves no debt: the single registerAll() below is enough to
    // build the maps again.
    finalizeMaps();  // nothing left to free
    // The library's start-up builds them and its exit frees them.
    ordax::clients::registerAll();
    EXPECT_NE(MapeamentoConvenio, nullptr);
    ordax::clients::finalizeAll();
    EXPECT_EQ(MapeamentoConvenio, nullptr);
}

// An entry that fails to be freed must not keep the later ones from being freed, nor let its
// exception out of LiberarMapeamento.
TEST(BankSlipMapsLife, FreeingGoesOnPastAnEntryThatFails) {
    auto map = std::make_unique<TStringList>();
    // The entries are created with plain new and handed to the list; freeing them is the job of
    // LiberarMapeamento or, as here, of the function passed to it.
    for (const char* key : {"A", "B", "C"}) map->AddObject(key, new TDeDadosParaJSON("", key, T::tpString));
    std::vector<std::string> freed;
    // This function takes the place of the normal deletion, so it has to delete the entry itself.
    // It records the key first, which shows the order of the calls.
    LiberarMapeamento(map, [&](TDeDadosParaJSON* e) {
        freed.push_back(e->NomeColunaAPI());
        // Worked out before the delete, because the entry can no longer be read afterwards.
        // Throwing last means that even B is really freed and the test leaks nothing.
        const bool fail = e->NomeColunaAPI() == "B";
        delete e;
        if (fail) throw std::runtime_error("cannot free");
    });
    // C after B proves that the loop went on, and the null map below that the list itself was
    // released despite the failure.
    EXPECT_EQ(freed, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(map, nullptr);
    // An empty pointer is accepted, here with the default way of freeing.
    std::unique_ptr<TStringList> none;
    EXPECT_NO_THROW(LiberarMapeamento(none));
}

}  // namespace
