// The manifest row's rules on the manifest dataset alone: no list, no editor, no window. The
// screen is a stand-in context; questions go to the scripted interaction service.
#include <gtest/gtest.h>

#include <functional>

#include "cadastros.h"
#include "manifests/regras_romaneio.h"
#include "manifests/romaneio_sql.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/ui/scripted_interaction.h"
#include "support/pg_test.h"

using namespace ordax;
using namespace ordax::test;
using ordax::ui::DlgType;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// The list and the editor as the rules see them.
class TelaDeTeste : public manifests::ContextoRomaneio {
  public:
    explicit TelaDeTeste(const db::Query& q) : q_(q) {}
    db::Value empresaEscolhida() const override { return db::Value(int64_t(1)); }
    // The parameter name is ignored: whichever one a rule asks for, it gets multiCte, which stays
    // at its default null value in these tests.
    db::Value parametroEmpresa(const char*) const override { return multiCte; }
    QString legendaLiberacao() const override { return "Liberar para o Faturamento"; }
    bool liberando() const override { return false; }
    bool ctePedidoVisivel() const override { return cteVisivel; }
    // Reads the carrier from the current row on each call instead of keeping a text of its own. A
    // step that writes SEQUENCIAL_TRANSPORTADORA is therefore seen at once, and a null carrier
    // comes back as an empty text, like an empty box on screen.
    QString textoTransportadora() const override {
        const db::Field& f = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
        return f.isNull() ? QString() : QString::fromStdString(f.asString());
    }
    // Both focus methods add to the same counter, so a test learns how often the focus was moved,
    // not to which of the two controls.
    void focaLacre() override { ++focos; }
    void focaCtePedido() override { ++focos; }
    std::unique_ptr<manifests::ConsultaSefazLiberacao> consultaSefaz() override { return nullptr; }
    bool cteVisivel = false;
    db::Value multiCte;
    int focos = 0;

  private:
    const db::Query& q_;
};

class ManifestRules : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        admin_ = connectAdmin().release();
        insereCadastros(admin_);
        // The seal rule needs this exact layout. Manifest 900 has its own order 9001 already
        // dispatched (expedido 1), but 930 is a transshipment whose master is 900, and its order
        // 9002 is still open (expedido 0). Sealing 900 must be refused because of that child.
        // Manifest 901 has the single order 9011, dispatched, so its seal is accepted.
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora, codigo_modalidade_frete) VALUES
  (900, 1, 'A', localtimestamp(0), 10, 0), (901, 1, 'A', localtimestamp(0), 10, 0);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora, transbordo_carga, sequencial_romaneio_mestre)
  VALUES (930, 1, 'A', localtimestamp(0), 10, 1, 900);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, expedido) VALUES
  (9001, 1, 900, 1), (9002, 1, 930, 0), (9011, 1, 901, 1);
)SQL");
        // The rules run under the role and company set here, not under the administrator that
        // seeded the rows. Both are set before the connection adopts the session, so no query of
        // the rules runs without them.
        session_ = connectAs("ordax_host").release();
        exec(session_, "SET ROLE ordax_user");
        exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
        base_ = new db::Connection("Data_Base");
        base_->adopt(session_);
    }
    // The wrapper goes first, while the session it adopted is still open. The two sessions were
    // released from their smart pointers in SetUpTestSuite, so they have to be finished by hand.
    static void TearDownTestSuite() {
        delete base_;
        PQfinish(session_);
        PQfinish(admin_);
    }
    void SetUp() override {
        auto s = std::make_unique<ui::ScriptedInteraction>(
            [](const QString& why) { ADD_FAILURE() << why.toStdString(); });
        // The raw pointer is taken before the move, because setInteraction takes over ownership.
        // It is valid until TearDown puts the previous interaction back.
        script_ = s.get();
        previous_ = ui::setInteraction(std::move(s));
    }
    void TearDown() override {
        q_.close();
        ui::setInteraction(std::move(previous_));
    }

    // Today's manifests of company 1, as the list reads them; a new row gets the rules' defaults.
    void abre() {
        // The table test calls this many times in one test, so it begins by closing what the last
        // case left open.
        q_.close();
        manifests::preparaRomaneios(q_, upd_);
        // Runs inside append, so the defaults are in place before novoValido writes its own fields
        // over them.
        q_.afterInsert = [this](db::Dataset&) { manifests::RegrasRomaneio(q_, tela_).preencheNovo(); };
        // Read once, so that both ends of the period fall on the same day even when the clock
        // passes midnight between the two parameters.
        const db::DateTime agora = db::DateTime::now();
        q_.paramByName("CODIGO_EMPRESA").setInt(1);
        q_.paramByName("DATA_INICIAL").setDate(agora.date());
        q_.paramByName("DATA_FINAL").setDate(agora.date());
        q_.paramByName("SITUACAO").setText("A");
        // With 0 the query does not narrow down to one manifest: the tests find both 900 and 901
        // in the same result.
        q_.paramByName("SEQUENCIAL_ROMANEIO").setInt(0);
        q_.open();
        // tela_ lives through all the cases of the table, so a CT-e field made visible by one case
        // would otherwise still be visible in the next.
        tela_.cteVisivel = false;
        tela_.focos = 0;
    }
    db::Field& f(const char* nome) { return q_.fieldByName(nome); }
    // A new manifest that every rule lets through.
    void novoValido() {
        // The append has to come first, since its afterInsert event fills the defaults. Carrier 10
        // is the one the seeded manifests use. A breaking case then spoils one thing in this row,
        // so the refusal can be traced to a single rule.
        q_.append();
        f("DATA").setDateTime(db::DateTime::now());
        f("SEQUENCIAL_TRANSPORTADORA").setInt(10);
        f("RAZAO_SOCIAL_TRANSPORTADORA").setText("Frota Propria");
    }

    static inline PGconn* session_ = nullptr;
    static inline PGconn* admin_ = nullptr;
    static inline db::Connection* base_ = nullptr;
    // Declaration order matters here: tela_ is built from q_ and keeps a reference to it, so q_
    // must be constructed before it and destroyed after it.
    db::Query q_;
    db::UpdateSql upd_;
    TelaDeTeste tela_{q_};
    ui::ScriptedInteraction* script_ = nullptr;
    std::unique_ptr<ui::Interaction> previous_;
};

using Passo = std::function<void(ManifestRules&)>;

// One rule with up to two variants of a row: quebra must be refused and mantem must pass. A null
// step leaves that half out, for rules where one side is enough. The message, kind and dialog type
// describe the question expected from the refusal. An empty mensagem means that the text is not
// compared. With respostasQuebra empty, one mrOk is queued for the refusal.
struct Caso {
    const char* regra;
    double romaneio;  // 0: a new manifest
    Passo quebra, mantem;
    QString mensagem;
    Kind tipo;
    DlgType dlg;
    std::vector<ui::ModalResult> respostasQuebra{}, respostasMantem{};
};

}  // namespace

// Each half case goes through validaGravacao, the complete check made before saving, and not
// through the single rule. A keeping row therefore shows that no other rule objects to it either.
TEST_F(ManifestRules, EachRuleRefusesTheBreakingRowAndLetsTheKeepingOneThrough) {
    // Returns a step that writes one field later, on the row open at that moment. The value is
    // captured by copy because the step is stored in the table and runs long after this call.
    auto set = [](const char* campo, db::Value v) {
        return [campo, v](ManifestRules& t) { t.f(campo).setValue(v); };
    };
    // Joins several steps into one that runs them in the given order. They are copied into a
    // vector because the storage behind an initializer_list ends with the call, while the joined
    // step lives on in the table.
    auto e = [](std::initializer_list<Passo> passos) {
        std::vector<Passo> p(passos);
        return [p](ManifestRules& t) {
            for (const auto& x : p) x(t);
        };
    };
    auto cteVisivel = [](ManifestRules& t) { t.tela_.cteVisivel = true; };
    // Replaces carrier 10 of novoValido with 11 and shows the CT-e field. The CT-e cases all start
    // from this step and differ in the CT-e order they add.
    auto externa = e({set("SEQUENCIAL_TRANSPORTADORA", db::Value(int64_t(11))),
                      set("RAZAO_SOCIAL_TRANSPORTADORA", db::Value("Transportes Externos")), cteVisivel});
    auto i = [](int64_t n) { return db::Value(n); };
    // Common end of the driver and deliverer messages, trailing space included, since the texts
    // are compared exactly.
    const QString inativo = "encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
    // The ids pick the rows that trigger each rule. For the CT-e order, 1 is accepted, 99 does not
    // exist, 5 has another issuer, 2 is closed, 3 is cancelled and 4 has no balance. For people,
    // 22 is inactive and 20 accepted. For vehicles, 999 is missing, 102 inactive and 100 accepted.
    // The missing carrier passes once the freight mode is 9. The changed date writes the same
    // value in both halves, so the answer alone decides: mrNo refuses, mrYes lets it through.
    const std::vector<Caso> casos = {
        {"lacre com pedido aberto", 900, set("NUMERO_LACRE", db::Value("L-1")), nullptr,
         "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram "
         "encerrados na "
         "Expedição. Por favor, verifique!",
         Kind::MessageBox, DlgType::Warning},
        {"lacre com pedidos encerrados",
         901,
         nullptr,
         set("NUMERO_LACRE", db::Value("L-2")),
         {},
         Kind::MessageBox,
         DlgType::Warning},
        {"transportadora externa sem CT-e", 0, externa, e({externa, set("ID_CTE_PEDIDO", i(1))}),
         "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\r\nÉ "
         "necessário "
         "informar o Pedido CT-e. ",
         Kind::MessageDlg, DlgType::Information},
        {"CT-e inexistente", 0, e({externa, set("ID_CTE_PEDIDO", i(99))}), nullptr,
         "Atenção! Pedido CT-e não cadastrado.", Kind::MessageDlg, DlgType::Information},
        {"CT-e de outro emitente", 0, e({externa, set("ID_CTE_PEDIDO", i(5))}), nullptr,
         "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", Kind::MessageDlg,
         DlgType::Confirmation},
        {"CT-e fechado", 0, e({externa, set("ID_CTE_PEDIDO", i(2))}), nullptr,
         "Atenção! O Pedido CT-e informado já está Fechado.", Kind::MessageDlg, DlgType::Confirmation},
        {"CT-e cancelado", 0, e({externa, set("ID_CTE_PEDIDO", i(3))}), nullptr,
         "Atenção! O Pedido CT-e informado foi Cancelado.", Kind::MessageDlg, DlgType::Confirmation},
        {"CT-e sem saldo", 0, e({externa, set("ID_CTE_PEDIDO", i(4))}), nullptr,
         "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", Kind::MessageDlg, DlgType::Information},
        {"armazem", 0, set("LOCAL_EXPEDICAO", db::Value("A")),
         e({set("LOCAL_EXPEDICAO", db::Value("A")), set("ID_ARMAZEM_EXPORTACAO", i(1))}),
         "Atenção: Para Local de Expedição Armazem, é necessário informar o Armazem! Por favor, verifique!",
         Kind::MessageDlg, DlgType::Error},
        {"setor de entrega", 0, set("POSSUI_ROMANEIO_TRANSBORDO", i(1)),
         e({set("POSSUI_ROMANEIO_TRANSBORDO", i(1)), set("ID_SETOR_ENTREGA", i(1))}),
         "Atenção: Para Romaneio que possui Transbordo de Carga é necessário informar o Setor de Entrega! "
         "Por favor, "
         "verifique!",
         Kind::MessageDlg, DlgType::Error},
        {"UF da placa", 0, set("PLACA_VEICULO", db::Value("ABC1D23")),
         e({set("PLACA_VEICULO", db::Value("ABC1D23")), set("UF_PLACA", db::Value("SP"))}),
         "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!",
         Kind::MessageDlg, DlgType::Error},
        {"pesagem trocada", 901, set("ID_PESAGEM", i(77)), set("ID_PESAGEM", i(1)),
         "A Pesagem informada não está cadastrada!\n", Kind::MessageDlg, DlgType::Warning},
        {"transportadora inativa", 0,
         e({set("SEQUENCIAL_TRANSPORTADORA", i(12)),
            set("RAZAO_SOCIAL_TRANSPORTADORA", db::Value("Inativa"))}),
         nullptr,
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
         Kind::MessageDlg, DlgType::Error},
        {"motorista", 0, e({set("CODIGO_MOTORISTA", i(22)), set("MOTORISTA_NOME", db::Value("M"))}),
         e({set("CODIGO_MOTORISTA", i(20)), set("MOTORISTA_NOME", db::Value("M"))}),
         "Atenção! Esse Motorista " + inativo, Kind::MessageDlg, DlgType::Error},
        {"entregador 1", 0, e({set("CODIGO_ENTREGADOR", i(22)), set("ENTREGADOR_NOME", db::Value("E"))}),
         e({set("CODIGO_ENTREGADOR", i(20)), set("ENTREGADOR_NOME", db::Value("E"))}),
         "Atenção! Esse Entregador 1 " + inativo, Kind::MessageDlg, DlgType::Error},
        {"entregador 2", 0, e({set("CODIGO_ENTREGADOR2", i(22)), set("ENTREGADOR_NOME2", db::Value("E"))}),
         e({set("CODIGO_ENTREGADOR2", i(20)), set("ENTREGADOR_NOME2", db::Value("E"))}),
         "Atenção! Esse Entregador 2 " + inativo, Kind::MessageDlg, DlgType::Error},
        {"veiculo inexistente", 0, set("CODIGO_VEICULO", i(999)), set("CODIGO_VEICULO", i(100)),
         "Atenção! Veículo não localizado. Verifique!", Kind::MessageDlg, DlgType::Warning},
        {"veiculo inativo", 0, set("CODIGO_VEICULO", i(102)), nullptr,
         "Atenção! Veículo encontra-se Inativo no sistema. Verifique!", Kind::MessageDlg, DlgType::Warning},
        {"pesagem cancelada (modalidade 9)", 0,
         e({set("CODIGO_MODALIDADE_FRETE", i(9)), set("ID_PESAGEM", i(2))}),
         e({set("CODIGO_MODALIDADE_FRETE", i(9)), set("ID_PESAGEM", i(1))}),
         "Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!", Kind::MessageDlg,
         DlgType::Warning},
        {"sem transportadora", 0, set("SEQUENCIAL_TRANSPORTADORA", db::Value()),
         e({set("SEQUENCIAL_TRANSPORTADORA", db::Value()), set("CODIGO_MODALIDADE_FRETE", i(9))}),
         "Atenção! Transportadora não informada, verifique!", Kind::MessageDlg, DlgType::Warning},
        {"sem data", 0, set("DATA", db::Value()), nullptr, "Atenção! Data não informada, verifique!",
         Kind::MessageDlg, DlgType::Warning},
        {"data alterada",
         901,
         set("DATA", db::Value(db::DateTime::fromParts(2026, 1, 2, 10, 30, 0))),
         set("DATA", db::Value(db::DateTime::fromParts(2026, 1, 2, 10, 30, 0))),
         {},
         Kind::MessageDlg,
         DlgType::Information,
         {ui::mrNo},
         {ui::mrYes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        // The refused row goes first, then the accepted one, each on a newly opened dataset, so
        // the second half does not inherit edits from the first.
        for (const bool quebrando : {true, false}) {
            const Passo& passo = quebrando ? c.quebra : c.mantem;
            if (!passo) continue;
            abre();
            script_->clearQuestions();
            std::vector<ui::ModalResult> respostas = quebrando ? c.respostasQuebra : c.respostasMantem;
            // A refusal shows a message that somebody has to close, hence the default mrOk. The
            // keeping half gets no default: unless the case lists an answer, none is waiting for a
            // question.
            if (quebrando && respostas.empty()) respostas = {ui::mrOk};
            for (auto r : respostas) script_->answer(r);
            if (c.romaneio == 0) {
                novoValido();
            } else {
                // An assertion and not an expectation, because editing whatever row happens to be
                // current would test the wrong manifest.
                ASSERT_TRUE(q_.locate("SEQUENCIAL_ROMANEIO", db::Value(c.romaneio))) << c.romaneio;
                q_.edit();
            }
            passo(*this);
            bool passou = true;
            try {
                // SilentAbort is how a rule refuses after it has already told the user why. It is
                // the one exception taken as a refusal; a database error, for instance, still
                // fails the test.
                manifests::RegrasRomaneio(q_, tela_).validaGravacao();
            } catch (const db::SilentAbort&) {
                passou = false;
            }
            EXPECT_EQ(passou, !quebrando);
            // Holds for both halves: a refusal leaves the row open for correction, and a pass does
            // not post it.
            EXPECT_TRUE(q_.editing()) << "the row stays as typed";
            if (quebrando) {
                // Guards the call to last below, which needs at least one question.
                ASSERT_FALSE(script_->questions().empty());
                const auto& p = script_->last();
                if (!c.mensagem.isEmpty()) EXPECT_EQ(p.text.toStdString(), c.mensagem.toStdString());
                // The enumerations are compared as integers, which the test library can print when
                // they differ.
                EXPECT_EQ(int(p.kind), int(c.tipo));
                // The dialog type is compared for MessageDlg questions alone, so the one listed
                // for the seal, a MessageBox, is not checked.
                if (c.tipo == Kind::MessageDlg) EXPECT_EQ(int(p.type), int(c.dlg));
            }
            // An answer left over means an expected question was not asked. This is what proves
            // that the accepted half of the changed date really asked for confirmation.
            EXPECT_EQ(script_->pendingAnswers(), 0);
            // Drops the edit or the new row, so nothing reaches the database and the next case
            // finds 900 and 901 as they were seeded.
            q_.cancel();
        }
    }
}

// Calls the seal rule directly, to look at what a refusal does to the row and the screen apart
// from the message. Manifest 900 is refused because of the open order on its transshipment 930.
TEST_F(ManifestRules, RefusedSealIsEmptiedAndTheFocusGoesToIt) {
    abre();
    ASSERT_TRUE(q_.locate("SEQUENCIAL_ROMANEIO", db::Value(900.0)));
    q_.edit();
    f("NUMERO_LACRE").setText("L-1");
    script_->answer(ui::mrOk);
    EXPECT_THROW(manifests::RegrasRomaneio(q_, tela_).lacreSoComPedidosEncerrados(), db::SilentAbort);
    // The refused number is wiped, while the row itself stays in edit mode until the cancel below.
    EXPECT_TRUE(f("NUMERO_LACRE").isNull());
    // abre set the counter to 0, so 1 means the focus moved exactly once.
    EXPECT_EQ(tela_.focos, 1);
    q_.cancel();
}
