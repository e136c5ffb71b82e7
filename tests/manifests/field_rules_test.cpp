// The manifest editors' field rules on their datasets alone: the general tab's (a manifest row)
// and a transshipment child's, with stand-in screens and scripted dialogs; no form is built.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "cadastros.h"
#include "manifests/regras_romaneio.h"
#include "manifests/regras_romaneio_detalhe.h"
#include "manifests/regras_romaneio_transbordo.h"
#include "manifests/romaneio_sql.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"

using namespace ordax;
using namespace ordax::test;
using ordax::ui::DlgType;

namespace {

// The save rules' view of the editor, for the checks both share.
class RegistroDeTeste : public manifests::ContextoRomaneio {
  public:
    // The same company that the fixture sets on the session and that owns the seeded manifest 950.
    db::Value empresaEscolhida() const override { return db::Value(int64_t(1)); }
    // Null for whatever parameter is asked, so the cases run as for a company with no parameter
    // set.
    db::Value parametroEmpresa(const char*) const override { return {}; }
    QString legendaLiberacao() const override { return {}; }
    bool liberando() const override { return false; }
    bool ctePedidoVisivel() const override { return false; }
    QString textoTransportadora() const override { return {}; }
    void focaLacre() override {}
    void focaCtePedido() override {}
    // No SEFAZ consultation is supplied, so a case must stay on paths of the save rules that do
    // without one.
    std::unique_ptr<manifests::ConsultaSefazLiberacao> consultaSefaz() override { return nullptr; }
};

// The general tab as its rules see it: what they ask of the screen is counted.
class AbaDeTeste : public manifests::ContextoRomaneioDetalhe, public manifests::ContextoTransbordo {
  public:
    // Both rule sets take this one class as their screen: a function here overrides the one with
    // the same signature in whichever base declares it, or in both.
    db::Value empresaEscolhida() const override { return db::Value(int64_t(1)); }
    db::Date dataReferencia() const override { return db::DateTime::now().date(); }
    void exibePedidoCte(bool visivel) override { efeitos["cte"] = visivel; }
    void habilitaPlaca(bool h) override { efeitos["placa"] = h; }
    void habilitaUfPlaca(bool h) override { efeitos["uf"] = h; }
    void exibeBotoesArquivo(bool v) override { efeitos["arquivo"] = v; }
    // A request without an argument is recorded as true, so for these keys a case checks just that
    // the call was made.
    void reabrePeso() override { efeitos["peso"] = true; }
    void exibeAbaMonitoramento() override { efeitos["monitoramento"] = true; }
    // Shares the key "foco" with focaPesagem: a case can tell that a field took the focus, but not
    // which of the two.
    void focaRomaneioMestre() override { efeitos["foco"] = true; }
    void focaPesagem() override { efeitos["foco"] = true; }
    manifests::ContextoRomaneio& registro() override { return registro_; }

    // Holds the last value asked for under each key, not a number of calls: a rule that shows and
    // then hides something leaves false. rodaCasos empties it before the rule runs and reads it
    // afterwards.
    std::map<std::string, bool> efeitos;

  private:
    RegistroDeTeste registro_;
};

// The registries are seeded once for the suite and both tests read them. The tests cancel the rows
// they append and post none, so neither depends on the other having run.
class FieldRules : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        // The fixture takes ownership of the raw session, as it has to live across the test
        // objects; TearDownTestSuite closes it.
        admin_ = connectAdmin().release();
        // Has to come before the statements below: they update carrier 11, vehicle 100 and
        // weighing 1, and an UPDATE that finds no row changes nothing without an error.
        insereCadastros(admin_);
        // The cases below rest on these differences. Vehicle 101's plate has a hyphen, to show
        // which rule rewrites it; vehicle 100 has person 20 as its usual crew and 101 has none;
        // carrier 10 has a transshipment method (7) and carrier 11 has a null one; manifest 950 is
        // the master of the transshipment test.
        exec(admin_, R"SQL(
UPDATE ordax_ven.transportadora SET gerar_conhecimento_transporte = 1, placa_veiculo = 'EXT1A11', uf_placa = 'PR'
 WHERE sequencial_transportadora = 11;
UPDATE ordax_fro.equipamento SET uf_placa = 'SC' WHERE codigo_equipamento = 100;
INSERT INTO ordax_fro.equipamento (codigo_equipamento, descricao, numero_placa, ativo_inativo, uf_placa)
  VALUES (101, 'CARRETA', 'CAR-0B11', 'A', 'RS');
INSERT INTO ordax_ven.parametro_equipamento VALUES (100, 20, 20);
INSERT INTO ordax_fin.regiao_venda VALUES (5, 'Regiao Sul');
INSERT INTO ordax_ven.armazem_exportacao (id_armazem_exportacao, nome, forma_integracao) VALUES (2, 'Armazem Web', 'W');
UPDATE ordax_pec.pesagem SET placa = 'PES1A11', uf_placa = 'MG' WHERE id_pesagem = 1;
INSERT INTO ordax_ven.transportadora_frete_venda VALUES (10, 1, 7), (11, 1, NULL);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, data_saida, sequencial_transportadora,
  sequencial_regiao_venda, frete, tipo_transporte, expedido, liberado)
  VALUES (950, 1, 'A', localtimestamp(0), localtimestamp(0), 10, 5, 'C', 'PR', 0, 1);
)SQL");
        session_ = connectAs("ordax_host").release();
        // Role and company are set on the very session that the connection object takes over
        // below, so the rules run with the user's rights and not with those of the admin session.
        exec(session_, "SET ROLE ordax_user");
        exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
        base_ = new db::Connection("Data_Base");
        // The connection object works on the session but closing it stays with the fixture, which
        // calls PQfinish itself.
        base_->adopt(session_);
    }
    static void TearDownTestSuite() {
        // Goes before PQfinish, so that the connection object does not outlive the session it
        // works on.
        delete base_;
        PQfinish(session_);
        PQfinish(admin_);
    }
    void SetUp() override {
        // The callback turns what the script complains of into a failure of the running test, with
        // its reason.
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // Taken before the move below, which leaves the local pointer empty. The test uses this
        // plain pointer to queue answers and read questions; it does not own the object.
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    // Puts back the interaction that SetUp replaced. The scripted one is handed back by the call
    // and dropped here, so script_ is not valid after this.
    void TearDown() override { ui::setInteraction(std::move(previous_)); }

    static inline PGconn* session_ = nullptr;
    static inline PGconn* admin_ = nullptr;
    static inline db::Connection* base_ = nullptr;
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

using Valores = std::map<std::string, db::Value>;

// One field rule run on a row: the fields typed first, the fields it leaves, the message it shows
// (empty: none; a message refuses the field) and what it asks of the screen.
template <class Regras>
struct Caso {
    // Names the case in the trace of a failure.
    const char* regra;
    // A map, so the fields are set in the alphabetical order of their names and not in the order a
    // case lists them.
    Valores digitado;
    // Takes a pointer to a rule's member function, such as &R::veiculo, as well as a lambda that
    // calls one.
    std::function<void(Regras&)> roda;
    // Only the fields listed are checked; a null value here means that the field must end up null.
    Valores esperado;
    QString mensagem;
    // Read only when there is a message, so the cases without one leave it as {}.
    DlgType tipo;
    // Again only what is listed is checked: a request to the screen that a case does not name
    // passes unnoticed.
    std::map<std::string, bool> efeitos;
};

db::Value i(int64_t n) {
    return db::Value(n);
}
// The text is made a std::string first, so that the choice of Value constructor is not left to how
// a bare pointer converts.
db::Value t(const char* s) {
    return db::Value(std::string(s));
}
const db::Value nulo;

// The end of the message shared by drivers and deliverers. The blank at its end is part of the
// text, as messages are compared character by character.
const QString kInativo = "encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const QString kTransportadoraInativa =
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";

// Runs the cases on a new row of `q` each; the row stays in the dataset's edit state either way.
template <class Regras, class Contexto>
void rodaCasos(db::Query& q, Contexto& tela, ui::ScriptedInteraction& script,
               const std::vector<Caso<Regras>>& casos, const std::function<void(db::Query&)>& novo) {
    for (const auto& c : casos) {
        SCOPED_TRACE(c.regra);
        // Each case gets a row in insert state, so values from the case before cannot make it
        // pass.
        q.append();
        // The defaults come before the typed fields, so where both set a field the typed value is
        // what the rule sees.
        if (novo) novo(q);
        for (const auto& [campo, valor] : c.digitado) q.fieldByName(campo).setValue(valor);
        // Cleared after the typing and just before the rule, so that what filling the row asked of
        // the screen is not credited to the rule.
        tela.efeitos.clear();
        script.clearQuestions();
        // An answer is queued only where a message is due; a dialog in any other case finds none
        // waiting.
        if (!c.mensagem.isEmpty()) script.answer(ui::mrOk);
        Regras regras(q, tela);
        bool recusou = false;
        try {
            // A rule refuses by throwing SilentAbort after its message. Any other exception is not
            // caught here and fails the test.
            c.roda(regras);
        } catch (const db::SilentAbort&) {
            recusou = true;
        }
        // Message and refusal must go together. A rule that warns and lets the value stand cannot
        // be written as a case, which is why the carrier warning of a transshipment child has its
        // own steps at the end of the second test.
        EXPECT_EQ(recusou, !c.mensagem.isEmpty());
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(script.questions().empty()) << script.last().text.toStdString();
        } else if (!script.questions().empty()) {
            EXPECT_EQ(script.last().text.toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(int(script.last().type), int(c.tipo));
        } else {
            ADD_FAILURE() << "no message";
        }
        // A refusal must not cancel or post the row: the user goes on editing it.
        EXPECT_TRUE(q.editing()) << "the row stays as typed";
        for (const auto& [campo, valor] : c.esperado) {
            // Null is tested as such and the rest as text, so t("20") matches a numeric field that
            // holds 20.
            const db::Field& f = q.fieldByName(campo);
            if (valor.isNull())
                EXPECT_TRUE(f.isNull()) << campo << " = " << f.asString();
            else
                EXPECT_EQ(f.asString(), valor.asString()) << campo;
        }
        for (const auto& [efeito, valor] : c.efeitos) {
            // The key is looked up first because operator[] would add a missing one as false, and
            // a case that expects false, such as "cte" for an unknown carrier, would pass without
            // any call. A failure here leaves the function, so the remaining cases are not run.
            ASSERT_TRUE(tela.efeitos.count(efeito)) << efeito << " was not asked for";
            EXPECT_EQ(tela.efeitos[efeito], valor) << efeito;
        }
        q.cancel();
    }
}

}  // namespace

// Runs the general tab's rules on an unsaved manifest row. The query is opened for today's active
// manifests of company 1 only to have a dataset to append to; the rows it reads play no part in
// the cases.
TEST_F(FieldRules, TheGeneralTabFillsWhatACodeNamesAndRefusesWhatTheRegistryDoes) {
    using R = manifests::RegrasRomaneioDetalhe;
    using C = Caso<R>;
    db::Query q;
    db::UpdateSql upd;
    manifests::preparaRomaneios(q, upd);
    const db::DateTime agora = db::DateTime::now();
    q.paramByName("CODIGO_EMPRESA").setInt(1);
    q.paramByName("DATA_INICIAL").setDate(agora.date());
    q.paramByName("DATA_FINAL").setDate(agora.date());
    q.paramByName("SITUACAO").setText("A");
    q.paramByName("SEQUENCIAL_ROMANEIO").setInt(0);
    q.open();
    AbaDeTeste tela;
    // Each case lists name, typed fields, rule, fields left, message, dialog type and screen
    // requests. An inactive code and an unknown one differ: carrier 12 gets its name filled in and
    // is then refused, while carrier 99 and deliverer 77 are accepted and just lose the old name
    // "velho". Vehicle 101, registered as CAR-0B11, leaves CAR 0B11 on this tab.
    const std::vector<C> casos = {
        {"carrier that issues transport documents brings its plate",
         {{"SEQUENCIAL_TRANSPORTADORA", i(11)}},
         &R::transportadora,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", t("Transportes Externos")},
          {"PLACA_VEICULO", t("EXT1A11")},
          {"UF_PLACA", t("PR")}},
         {},
         {},
         {{"cte", true}, {"peso", true}, {"monitoramento", true}}},
        {"carrier keeps a plate already typed",
         {{"SEQUENCIAL_TRANSPORTADORA", i(11)}, {"PLACA_VEICULO", t("OWN1A11")}},
         &R::transportadora,
         {{"PLACA_VEICULO", t("OWN1A11")}},
         {},
         {},
         {}},
        {"inactive carrier",
         {{"SEQUENCIAL_TRANSPORTADORA", i(12)}},
         &R::transportadora,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", t("Transportadora Inativa")}},
         kTransportadoraInativa,
         DlgType::Error,
         {}},
        {"unknown carrier empties its name",
         {{"SEQUENCIAL_TRANSPORTADORA", i(99)}, {"RAZAO_SOCIAL_TRANSPORTADORA", t("velho")}},
         &R::transportadora,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", nulo}, {"UTILIZA_SISTEMA_MONITORAMENTO", t("0")}},
         {},
         {},
         {{"cte", false}}},
        {"vehicle brings plate, state and its usual crew, and drops the weighing",
         {{"CODIGO_VEICULO", i(100)}, {"ID_PESAGEM", i(1)}},
         &R::veiculo,
         {{"VEICULO_DESCRICAO", t("CAMINHAO - ABC1D23")},
          {"PLACA_VEICULO", t("ABC1D23")},
          {"UF_PLACA", t("SC")},
          {"ID_PESAGEM", nulo},
          {"CODIGO_MOTORISTA", t("20")},
          {"MOTORISTA_NOME", t("Motorista Ativo")},
          {"ENTREGADOR_NOME", t("Motorista Ativo")}},
         {},
         {},
         {{"placa", true}, {"uf", true}, {"peso", true}}},
        {"vehicle keeps a crew already chosen; its plate is written with a space",
         {{"CODIGO_VEICULO", i(101)}, {"CODIGO_MOTORISTA", i(22)}, {"MOTORISTA_NOME", t("Outro")}},
         &R::veiculo,
         {{"PLACA_VEICULO", t("CAR 0B11")}, {"UF_PLACA", t("RS")}, {"MOTORISTA_NOME", t("Outro")}},
         {},
         {},
         {}},
        {"inactive vehicle",
         {{"CODIGO_VEICULO", i(102)}},
         &R::veiculo,
         {},
         "Atenção! Veículo encontra-se Inativo no sistema. Verifique!",
         DlgType::Warning,
         {}},
        {"inactive driver",
         {{"CODIGO_MOTORISTA", i(22)}},
         &R::motorista,
         {{"MOTORISTA_NOME", t("Motorista Inativo")}},
         "Atenção! Esse Motorista " + kInativo,
         DlgType::Error,
         {}},
        {"second deliverer",
         {{"CODIGO_ENTREGADOR2", i(20)}},
         &R::entregador2,
         {{"ENTREGADOR_NOME2", t("Motorista Ativo")}},
         {},
         {},
         {}},
        {"unknown deliverer has no name",
         {{"CODIGO_ENTREGADOR", i(77)}, {"ENTREGADOR_NOME", t("velho")}},
         &R::entregador,
         {{"ENTREGADOR_NOME", nulo}},
         {},
         {},
         {}},
        {"sales region",
         {{"SEQUENCIAL_REGIAO_VENDA", i(5)}},
         &R::regiaoVenda,
         {{"NOME_REGIAO", t("Regiao Sul")}},
         {},
         {},
         {}},
        {"master manifest that is no candidate",
         {{"SEQUENCIAL_ROMANEIO_MESTRE", i(999)}},
         &R::romaneioMestre,
         {{"SEQUENCIAL_ROMANEIO_MESTRE", nulo}},
         "Atenção! Romaneio mestre incompatível.",
         DlgType::Information,
         {{"foco", true}}},
        {"cancelled weighing empties weighing and plate",
         {{"ID_PESAGEM", i(2)}, {"PLACA_VEICULO", t("ABC1D23")}, {"UF_PLACA", t("SC")}},
         &R::pesagem,
         {{"ID_PESAGEM", nulo}, {"PLACA_VEICULO", nulo}, {"UF_PLACA", nulo}},
         "ATENÇÃO! Pesagem Balanção informada foi Cancelada.",
         DlgType::Error,
         {{"foco", true}}},
        {"weighing brings its plate and locks it",
         {{"ID_PESAGEM", i(1)}},
         &R::pesagem,
         {{"PLACA_VEICULO", t("PES1A11")}, {"UF_PLACA", t("MG")}},
         {},
         {},
         {{"placa", false}, {"uf", false}}},
        {"no weighing frees the plate", {}, &R::pesagem, {}, {}, {}, {{"placa", true}, {"uf", true}}},
        {"delivery sector",
         {{"CODIGO_SETOR_ENTREGA", t("S1")}},
         &R::setorEntrega,
         {{"DESCRICAO_SETOR_ENTREGA", t("Setor Norte")}, {"ID_SETOR_ENTREGA", t("1")}},
         {},
         {},
         {}},
        {"emptied sector code empties the sector",
         {{"ID_SETOR_ENTREGA", i(1)}, {"DESCRICAO_SETOR_ENTREGA", t("Setor Norte")}},
         &R::setorEntrega,
         {{"DESCRICAO_SETOR_ENTREGA", nulo}, {"ID_SETOR_ENTREGA", nulo}},
         {},
         {},
         {}},
        {"local expedition has no warehouse",
         {{"LOCAL_EXPEDICAO", t("L")},
          {"ID_ARMAZEM_EXPORTACAO", i(1)},
          {"NOME_ARMAZEM", t("Armazem do Porto")}},
         &R::localExpedicao,
         {{"ID_ARMAZEM_EXPORTACAO", nulo}, {"NOME_ARMAZEM", nulo}},
         {},
         {},
         {}},
        {"warehouse fed by file",
         {{"ID_ARMAZEM_EXPORTACAO", i(1)}},
         &R::armazem,
         {{"NOME_ARMAZEM", t("Armazem do Porto")}},
         {},
         {},
         {{"arquivo", true}}},
        {"warehouse fed by its web service takes no file",
         {{"ID_ARMAZEM_EXPORTACAO", i(2)}},
         &R::armazem,
         {{"NOME_ARMAZEM", t("Armazem Web")}},
         {},
         {},
         {{"arquivo", false}}},
    };
    // No defaults here: the rows start as append leaves them.
    rodaCasos<R>(q, tela, *script_, casos, nullptr);
}

// Checks first what a new child copies from master 950, then the rules of its fields and of its
// save, and last the one message that does not refuse.
TEST_F(FieldRules, ATransshipmentChildTakesTheMastersDefaultsAndItsCarrierNeedsAMethod) {
    using R = manifests::RegrasRomaneioTransbordo;
    using C = Caso<R>;
    db::Query mestre;
    db::UpdateSql updMestre;
    manifests::preparaRomaneios(mestre, updMestre);
    const db::DateTime agora = db::DateTime::now();
    mestre.paramByName("CODIGO_EMPRESA").setInt(1);
    mestre.paramByName("DATA_INICIAL").setDate(agora.date());
    mestre.paramByName("DATA_FINAL").setDate(agora.date());
    mestre.paramByName("SITUACAO").setText("A");
    mestre.paramByName("SEQUENCIAL_ROMANEIO").setInt(950);
    mestre.open();
    // preencheNovo reads the master's current row, so the rest makes no sense unless exactly that
    // manifest was found.
    ASSERT_EQ(mestre.rowCount(), 1);

    db::Query q;
    db::UpdateSql upd;
    R::prepara(q, upd);
    q.paramByName("SEQUENCIAL_ROMANEIO").setInt(950);
    q.open();
    AbaDeTeste tela;
    // Used both directly and by rodaCasos. It captures the master and the screen by reference, and
    // both live until the test ends.
    auto novo = [&](db::Query& filho) { R(filho, tela).preencheNovo(mestre); };

    // A new child: the master's company, region, dates and flags, and a number of its own.
    q.append();
    novo(q);
    // Compared with the master's own fields rather than with literals, so the seeded values can
    // change without touching this check.
    for (const char* campo : {"SEQUENCIAL_REGIAO_VENDA", "FRETE", "TIPO_TRANSPORTE", "EXPEDIDO", "LIBERADO"})
        EXPECT_EQ(q.fieldByName(campo).asString(), mestre.fieldByName(campo).asString()) << campo;
    EXPECT_EQ(q.fieldByName("SEQUENCIAL_ROMANEIO_MESTRE").asInt(), 950);
    EXPECT_EQ(q.fieldByName("TRANSBORDO_CARGA").asInt(), 1);
    EXPECT_EQ(q.fieldByName("CODIGO_EMPRESA").asInt(), 1);
    // The child has its number before anything is saved.
    EXPECT_GT(q.fieldByName("SEQUENCIAL_ROMANEIO").asInt(), 0);
    q.cancel();

    // Expected twice: as a refusal when the child is saved and as a mere warning when the carrier
    // is typed.
    const QString semMetodo =
        "Atenção! É necessário configurar o Método de Cálculo Frete Transbordo para esta Transportadora! "
        "Verifique cadastro de Transportadora, aba Frete Venda!";
    auto grava = [](R& r) { r.validaGravacao(); };
    // The cases on inactive people use carrier 10, which has a method, so that the carrier checks
    // cannot be what refuses. Unlike the general tab, a child keeps vehicle 101's plate with its
    // hyphen, CAR-0B11.
    const std::vector<C> casos = {
        {"save without a carrier",
         {},
         grava,
         {},
         "Atenção! É obrigatório informar uma transportadora!",
         DlgType::Error,
         {}},
        {"save with a carrier without a transshipment method",
         {{"SEQUENCIAL_TRANSPORTADORA", i(11)}},
         grava,
         {},
         semMetodo,
         DlgType::Error,
         {}},
        {"save with an inactive driver",
         {{"SEQUENCIAL_TRANSPORTADORA", i(10)}, {"CODIGO_MOTORISTA", i(22)}},
         grava,
         {},
         "Atenção! Esse Motorista " + kInativo,
         DlgType::Error,
         {}},
        {"save with an inactive second deliverer",
         {{"SEQUENCIAL_TRANSPORTADORA", i(10)}, {"CODIGO_ENTREGADOR2", i(22)}},
         grava,
         {},
         "Atenção! Esse Entregador " + kInativo,
         DlgType::Error,
         {}},
        {"save that every check lets through",
         {{"SEQUENCIAL_TRANSPORTADORA", i(10)}, {"CODIGO_MOTORISTA", i(20)}, {"CODIGO_ENTREGADOR", i(99)}},
         grava,
         {},
         {},
         {},
         {}},
        {"carrier with a method",
         {{"SEQUENCIAL_TRANSPORTADORA", i(10)}},
         &R::transportadora,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", t("Frota Propria")}},
         {},
         {},
         {{"peso", true}}},
        {"inactive carrier",
         {{"SEQUENCIAL_TRANSPORTADORA", i(12)}},
         &R::transportadora,
         {{"RAZAO_SOCIAL_TRANSPORTADORA", t("Transportadora Inativa")}},
         kTransportadoraInativa,
         DlgType::Error,
         {}},
        {"vehicle brings its crew and its plate with a space",
         {{"CODIGO_VEICULO", i(100)}},
         &R::veiculo,
         {{"VEICULO_DESCRICAO", t("CAMINHAO - ABC1D23")},
          {"CODIGO_MOTORISTA", t("20")},
          {"ENTREGADOR_NOME", t("Motorista Ativo")},
          {"PLACA_VEICULO", t("ABC1D23")},
          {"UF_PLACA", t("SC")}},
         {},
         {},
         {{"peso", true}}},
        {"vehicle without a usual crew keeps its plate as written",
         {{"CODIGO_VEICULO", i(101)}},
         &R::veiculo,
         {{"PLACA_VEICULO", t("CAR-0B11")}, {"UF_PLACA", t("RS")}, {"CODIGO_MOTORISTA", nulo}},
         {},
         {},
         {}},
        {"inactive deliverer",
         {{"CODIGO_ENTREGADOR", i(22)}},
         &R::entregador,
         {{"ENTREGADOR_NOME", t("Motorista Inativo")}},
         "Atenção! Esse Entregador " + kInativo,
         DlgType::Error,
         {}},
    };
    rodaCasos<R>(q, tela, *script_, casos, novo);

    // Only a warning when the carrier is typed: the save refuses it later.
    q.append();
    novo(q);
    q.fieldByName("SEQUENCIAL_TRANSPORTADORA").setInt(11);
    script_->clearQuestions();
    script_->answer(ui::mrOk);
    // The same carrier 11 that the save refuses above must get through here.
    EXPECT_NO_THROW(R(q, tela).transportadora());
    ASSERT_EQ(script_->questions().size(), 1u);
    EXPECT_EQ(script_->last().text.toStdString(), semMetodo.toStdString());
    q.cancel();
}
