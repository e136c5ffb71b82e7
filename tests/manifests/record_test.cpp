// The manifest row through the list's dataset and the record editor's save cycle: defaults of a new
// manifest, what a save writes, the rules that fill or clear columns, the release check and the
// delete guard. Each rule's refusal on its own is in rules_test.cpp.
#include <QDateEdit>
#include <functional>

#include "fixture.h"
#include "manifests/consulta_sefaz_liberacao.h"

using namespace ordax;
using namespace ordax::test;
using ordax::ui::DlgType;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

// An editor without a window. It gives the save rules the few things they ask of the form, and the
// tests fill in the fields directly through the dataset.
class EditorDeTeste : public manifests::EditorRomaneio {
  public:
    explicit EditorDeTeste(const db::Query& q) : q_(q) {}
    void NovoRegistro(db::Query&) override {}
    void AlteraRegistro(db::Query&) override {}
    // The rules build this caption into their messages: the release test expects "Não é possível
    // Liberar para o Faturamento".
    QString legendaLiberacao() const override { return "Liberar para o Faturamento"; }
    bool ctePedidoVisivel() const override { return cteVisivel; }
    // Gives the carrier's code from the current row, or an empty text when the row has none.
    QString textoTransportadora() const override {
        const db::Field& f = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
        return f.isNull() ? QString() : QString::fromStdString(f.asString());
    }
    void focaLacre() override { ++focos; }
    void focaCtePedido() override { ++focos; }
    bool cteVisivel = false;
    // Counts both focus calls together, so a test can tell that a refusal sent the user to a
    // field, but not to which of the two.
    int focos = 0;

  private:
    // Only a reference: the dataset belongs to the list, so the editor must not be used after the
    // list is gone.
    const db::Query& q_;
};

class ManifestRecord : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        // Manifest 900 has only a shipped order of its own, but 930 names it as master and holds
        // an open one, so its whole load counts as open. 901 is fully shipped, 902 has the export
        // container, 920 has an order and a certificate, 921 only a certificate, and 922 nothing.
        // The extra table needs its grant because the code under test works as ordax_user.
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora, codigo_modalidade_frete) VALUES
  (900, 1, 'A', localtimestamp(0), 10, 0), (901, 1, 'A', localtimestamp(0), 10, 0), (902, 1, 'A', localtimestamp(0), 10, 0),
  (910, 1, 'A', localtimestamp(0), 10, 0), (920, 1, 'A', localtimestamp(0), 10, 0), (921, 1, 'A', localtimestamp(0), 10, 0),
  (922, 1, 'A', localtimestamp(0), 10, 0);
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora, transbordo_carga, sequencial_romaneio_mestre)
  VALUES (930, 1, 'A', localtimestamp(0), 10, 1, 900);
INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, expedido) VALUES
  (9001, 1, 900, 1), (9002, 1, 930, 0), (9011, 1, 901, 1), (9021, 1, 902, 1), (9101, 1, 910, 1), (9201, 1, 920, 1);
INSERT INTO ordax_ven.romaneio_certificado VALUES (1, 920), (2, 921);
INSERT INTO ordax_ven.parametro_exportacao VALUES (1);
INSERT INTO ordax_ven.container VALUES (1, 9021, 'CONT-1', 'AG-1', 'SIF-1');
CREATE TABLE ordax.consulta_teste (romaneio numeric, quando timestamp DEFAULT clock_timestamp());
GRANT SELECT, INSERT ON ordax.consulta_teste TO ordax_user;
)SQL");
    }

    // The list takes ownership of the editor, so the plain pointer is kept before the move. It is
    // good only until the next call, which puts a new editor in place.
    void abre() {
        abreLista();
        auto e = std::make_unique<EditorDeTeste>(lista_->Q_Romaneio);
        editor_ = e.get();
        lista_->setEditor(std::move(e));
    }
    db::Query& q() { return lista_->Q_Romaneio; }
    db::Field& f(const char* nome) { return q().fieldByName(nome); }
    // A new manifest that every rule lets through.
    void novoValido() {
        // append() already fills the defaults and draws the manifest's number. The lines below add
        // only what has no default and what the rules insist on.
        q().append();
        f("DATA").setDateTime(db::DateTime::now());
        f("SEQUENCIAL_TRANSPORTADORA").setInt(10);
        f("RAZAO_SOCIAL_TRANSPORTADORA").setText("Frota Propria");
    }
    // Searches only the rows the list has read. After a change made through admin, the list has to
    // be read again first, or the edit starts from old values.
    void edita(double romaneio) {
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        q().edit();
    }
    // Reads the saved value, with "<null>" for null, so that a cleared column cannot be taken for
    // an empty text.
    std::string noBanco(double romaneio, const std::string& coluna) {
        return sql("SELECT COALESCE(CAST(" + coluna +
                   " AS text), '<null>') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }

    std::string existe(double romaneio) {
        return sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }

    EditorDeTeste* editor_ = nullptr;
};

}  // namespace

TEST_F(ManifestRecord, NewManifestDefaults) {
    // Set before the list is opened. The expected freight mode below is this 1, which differs from
    // the 0 used in the seeded rows.
    admin("UPDATE ordax_ven.parametros SET frete_padrao = 1 WHERE codigo_empresa = 1");
    abre();
    q().append();
    EXPECT_EQ(f("CODIGO_EMPRESA").asInt(), 1);
    EXPECT_EQ(f("EXPORTACAO").asInt(), 0);
    EXPECT_EQ(f("TIPO_TRANSPORTE").asString(), "PR");
    EXPECT_EQ(f("EXPEDIDO").asInt(), 0);
    EXPECT_EQ(f("LIBERADO").asInt(), 0);
    EXPECT_EQ(f("VALOR_FRETE").asInt(), 0);
    EXPECT_EQ(f("LOCAL_EXPEDICAO").asString(), "L");
    EXPECT_EQ(f("POSSUI_ROMANEIO_TRANSBORDO").asInt(), 0);
    EXPECT_EQ(f("SITUACAO").asString(), "A");
    EXPECT_EQ(f("CODIGO_MODALIDADE_FRETE").asInt(), 1);
    // last_value can be read from any session, while currval works only in the one that drew the
    // number. is_called excludes a sequence that has not given out a number yet.
    EXPECT_EQ(f("SEQUENCIAL_ROMANEIO").asDouble(),
              std::stod(sql("SELECT last_value FROM ordax_ven.sq_romaneio WHERE is_called")));
    q().cancel();
    admin("UPDATE ordax_ven.parametros SET frete_padrao = NULL WHERE codigo_empresa = 1");
}

TEST_F(ManifestRecord, TheEditorsSaveWritesOnlyWhatTheRulesLetThrough) {
    abre();
    // A new manifest without a date: refused, nothing written, the row still being inserted.
    novoValido();
    // The number is kept because it already exists before the row is saved. It lets the test ask
    // the database for a manifest that should not be there.
    const double novo = f("SEQUENCIAL_ROMANEIO").asDouble();
    f("DATA").clear();
    script_->answer(ui::mrOk);
    EXPECT_FALSE(grava());
    EXPECT_EQ(script_->last().text.toStdString(), "Atenção! Data não informada, verifique!");
    EXPECT_EQ(existe(novo), "0");
    // The row stays open with everything typed so far, so the user adds the date and saves the
    // same manifest.
    EXPECT_TRUE(q().editing());
    f("DATA").setDateTime(db::DateTime::now());
    EXPECT_TRUE(grava());
    EXPECT_EQ(existe(novo), "1");

    // A seal on a load with an open order: refused and emptied; on a closed load: written.
    edita(900);
    // The open order is not on 900 itself but on 930, the transshipment manifest that has 900 as
    // its master.
    f("NUMERO_LACRE").setText("L-1");
    script_->answer(ui::mrOk);
    EXPECT_FALSE(grava());
    EXPECT_EQ(editor_->focos, 1);
    // Ends the edit that the refusal left open, before the next manifest is located.
    q().cancel();
    EXPECT_EQ(noBanco(900, "numero_lacre"), "<null>");
    edita(901);
    f("NUMERO_LACRE").setText("L-2");
    f("ID_PESAGEM").setInt(1);
    EXPECT_TRUE(grava());
    EXPECT_EQ(noBanco(901, "numero_lacre"), "L-2");
    EXPECT_EQ(noBanco(901, "id_pesagem"), "1");
    EXPECT_EQ(script_->pendingAnswers(), 0);
}

TEST_F(ManifestRecord, DateChangeQuestionNamesOldAndNewDate) {
    admin("UPDATE ordax_ven.romaneio SET data = '2026-03-04 00:00:00' WHERE sequencial_romaneio = 902");
    abre();
    // The list reads manifests by date, so its date must follow the changed row, otherwise 902
    // would not be found.
    lista_->AdrockDateTimeEdit1->setDate(QDate(2026, 3, 4));
    lista_->B_LocalizaClick();
    edita(902);
    // Only the new date has a time of day. The question therefore shows 04/03/2026 without one,
    // since midnight is left out, and 05/03/2026 with 08:15:00.
    f("DATA").setValue(db::Value(db::DateTime::fromParts(2026, 3, 5, 8, 15, 0)));
    script_->answer(ui::mrNo);
    EXPECT_FALSE(grava());
    EXPECT_EQ(script_->last().text.toStdString(),
              "A Data do Romaneio Foi Alterada de: 04/03/2026 para 05/03/2026 08:15:00 deseja Continuar?");
    EXPECT_EQ(script_->last().buttons, ui::mbYesNo);
}

TEST_F(ManifestRecord, ARefusedNewManifestIsSavedAgainAsANewOne) {
    // The server refuses the first write of the new manifest (a trigger stands for any failure the
    // rules cannot foresee); the clerk saves again once the cause is gone.
    admin(R"SQL(
CREATE TABLE ordax.recusa_teste ();
GRANT SELECT ON ordax.recusa_teste TO ordax_user;
CREATE FUNCTION ordax.recusa_teste() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF EXISTS (SELECT FROM ordax.recusa_teste) THEN RAISE EXCEPTION 'Romaneio recusado'; END IF;
  RETURN NEW;
END $$;
CREATE TRIGGER recusa_teste BEFORE INSERT ON ordax_ven.romaneio FOR EACH ROW EXECUTE FUNCTION ordax.recusa_teste();
INSERT INTO ordax.recusa_teste DEFAULT VALUES;
)SQL");
    abre();
    novoValido();
    const double novo = f("SEQUENCIAL_ROMANEIO").asDouble();
    // An error from the server reaches the caller as an exception, unlike a broken rule, which
    // returns false after its message.
    EXPECT_THROW(grava(), db::DbError);
    // The state must still be Insert. If it had changed to editing, the next save would try to
    // update a row that does not exist.
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(existe(novo), "0");
    // The trigger refuses as long as this table has a row, so emptying it removes the cause
    // without touching the trigger.
    admin("DELETE FROM ordax.recusa_teste");
    // Still a new manifest: no question about a date "changed" from nothing.
    EXPECT_TRUE(grava());
    EXPECT_TRUE(script_->questions().empty()) << script_->last().text.toStdString();
    EXPECT_EQ(existe(novo), "1");
    // The trigger goes first because it depends on the function, and the function goes before the
    // table it reads.
    admin(
        "DROP TRIGGER recusa_teste ON ordax_ven.romaneio; DROP FUNCTION ordax.recusa_teste(); DROP TABLE "
        "ordax.recusa_teste");
}

TEST_F(ManifestRecord, SilentRulesFillAndClearColumns) {
    abre();
    // A departure time of "0" means none; without the multi-document integration the
    // operation type is dropped.
    novoValido();
    const double novo = f("SEQUENCIAL_ROMANEIO").asDouble();
    // The spaces show that the value is trimmed before it is compared with "0". The time for the
    // remittance below is a real one and has to stay.
    f("HORARIO_SAIDA").setText(" 0 ");
    f("HORARIO_SAIDA_REMESSA").setText("08:00");
    f("ID_TIPO_OPERACAO_TRANSP").setInt(5);
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(novo, "horario_saida"), "<null>");
    EXPECT_EQ(noBanco(novo, "horario_saida_remessa"), "08:00");
    EXPECT_EQ(noBanco(novo, "id_tipo_operacao_transp"), "<null>");
    EXPECT_EQ(noBanco(novo, "liberado"), "0");

    // The export container's numbers come with the edit.
    admin(
        "UPDATE ordax_ven.romaneio SET data = localtimestamp(0), numero_container = 'VELHO' WHERE "
        "sequencial_romaneio = 902");
    // The row was changed behind the list, so the list is read again for today before the edit
    // starts.
    lista_->AdrockDateTimeEdit1->setDate(QDate::currentDate());
    lista_->B_LocalizaClick();
    edita(902);
    // The test changes no field itself. The values checked below are put in by the edit and its
    // save: order 9021 of this manifest has the container, and CONT-1 replaces the old number.
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(902, "numero_container"), "CONT-1");
    EXPECT_EQ(noBanco(902, "numero_lacre_agencia"), "AG-1");
    EXPECT_EQ(noBanco(902, "numero_lacre"), "SIF-1");
    // Without a container the container and agency seal are emptied, the seal stays.
    admin(
        "UPDATE ordax_ven.romaneio SET numero_lacre = 'L-9', numero_container = 'X' WHERE "
        "sequencial_romaneio = 900");
    lista_->B_LocalizaClick();
    edita(900);
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(900, "numero_container"), "<null>");
    EXPECT_EQ(noBanco(900, "numero_lacre"), "L-9");

    // With the integration on, the operation type is required.
    admin("UPDATE ordax_ven.parametros SET ativar_integracao_multi_cte = 1 WHERE codigo_empresa = 1");
    // Opened again after the parameter was changed, so the list works with the new setting.
    abre();
    novoValido();
    script_->answer(ui::mrOk);
    EXPECT_FALSE(grava());
    EXPECT_EQ(script_->last().text.toStdString(),
              "Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.");
    f("ID_TIPO_OPERACAO_TRANSP").setInt(5);
    EXPECT_TRUE(grava());
    admin("UPDATE ordax_ven.parametros SET ativar_integracao_multi_cte = 0 WHERE codigo_empresa = 1");
}

namespace {

// What the check will report. concluida is true unless a case says otherwise, so only the
// interrupted one has to name it.
struct ResultadoConsulta {
    bool bloqueado;
    double naoConsultados;
    QString mensagem;
    bool concluida = true;
};

// The check as the release sees it: records each query on the shared session, answers as told.
class ConsultaDeTeste : public manifests::ConsultaSefazLiberacao {
  public:
    // The counters are references to the test's own variables, because the release destroys this
    // object before the test can look at it. vivas goes up here and down in the destructor, so 0
    // means that none is left.
    ConsultaDeTeste(const ResultadoConsulta& r, bool autoriza, int& consultas, int& autorizacoes, int& vivas)
        : r_(r), autoriza_(autoriza), consultas_(consultas), autorizacoes_(autorizacoes), vivas_(vivas) {
        ++vivas_;
    }
    ~ConsultaDeTeste() override { --vivas_; }
    void gerenciaConsultaClienteSefaz(double romaneio) override {
        ++consultas_;
        // Uses the connection by its shared name and commits its own row. That is why the row must
        // still be there when the save is refused afterwards.
        db::Connection& c = db::Connection::named("Data_Base");
        // The real check writes in a transaction of its own.
        c.startTransaction();
        c.execute("INSERT INTO ordax.consulta_teste (romaneio) VALUES ($1)", {db::Value(romaneio)});
        c.commit();
    }
    bool bloqueado() const override { return r_.bloqueado; }
    double qtdeNaoConsultado() const override { return r_.naoConsultados; }
    QString sMsg() const override { return r_.mensagem; }
    bool concluida() const override { return r_.concluida; }
    // Counts each request for authorization, so the test can prove that it is asked for only after
    // a Yes.
    bool validarPedidosSemConsulta() override {
        ++autorizacoes_;
        return autoriza_;
    }

  private:
    ResultadoConsulta r_;
    bool autoriza_;
    int &consultas_, &autorizacoes_, &vivas_;
};

}  // namespace

TEST_F(ManifestRecord, ReleaseRunsTheRegistrationCheck) {
    struct Cenario {
        const char* nome;
        ResultadoConsulta resultado;
        // The answers are used up in order. The check for pending answers at the end of each case
        // fails if a question was expected and did not come.
        std::vector<ui::ModalResult> respostas;
        bool autoriza;
        bool grava;
        QString ultimaPergunta;
    };
    const QString naoConsultados =
        "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?";
    const std::vector<Cenario> cenarios = {
        {"bloqueado",
         {true, 0, "5004"},
         {ui::mrOk},
         true,
         false,
         "OPERAÇÃO NÃO PERMITIDA! Não é possível Liberar para o Faturamento. O Romaneio possui Cliente(s) "
         "Bloqueado(s). \r5004"},
        {"nao consultados, Nao", {false, 2, ""}, {ui::mrNo}, true, false, naoConsultados},
        {"nao consultados, Sim sem autorizacao", {false, 2, ""}, {ui::mrYes}, false, false, naoConsultados},
        {"nao consultados, Sim autorizado", {false, 2, ""}, {ui::mrYes}, true, true, naoConsultados},
        {"todos habilitados", {false, 0, ""}, {}, true, true, ""},
        // Cut short: nothing blocked or unchecked is known, which proves nothing.
        {"consulta interrompida",
         {false, 0, "", false},
         {ui::mrOk},
         true,
         false,
         "OPERAÇÃO NÃO PERMITIDA! A consulta dos clientes na Sefaz não foi concluída. Não é possível Liberar "
         "para o "
         "Faturamento."},
    };
    int consultas = 0, autorizacoes = 0, vivas = 0;
    // The factory captures this pointer by reference, so it is installed once and still builds
    // each check from the current case. It must be set before the save.
    const Cenario* atual = nullptr;
    manifests::setFabricaConsultaSefaz([&](QWidget*) {
        return std::make_unique<ConsultaDeTeste>(atual->resultado, atual->autoriza, consultas, autorizacoes,
                                                 vivas);
    });
    for (const Cenario& c : cenarios) {
        SCOPED_TRACE(c.nome);
        // A case that succeeds leaves the manifest released, so each one starts by taking the
        // release back.
        admin("UPDATE ordax_ven.romaneio SET liberado = 0 WHERE sequencial_romaneio = 910");
        abre();
        script_->clearQuestions();
        for (auto r : c.respostas) script_->answer(r);
        atual = &c;
        const int antes = consultas;
        const std::string registros = sql("SELECT count(*) FROM ordax.consulta_teste");
        edita(910);
        f("LIBERADO").setInt(1);
        // The check depends on the change from 0 to 1 in these two members, not on the column
        // alone, so the test sets them by hand beside the field.
        lista_->LiberadoOld = 0;
        lista_->LiberadoNew = 1;
        EXPECT_EQ(grava(), c.grava);
        // Exactly one more query in each case, including the ones where the save is refused.
        EXPECT_EQ(consultas, antes + 1);
        EXPECT_EQ(vivas, 0) << "the check is freed on every path";
        // The query's record stays whatever happened to the save.
        EXPECT_EQ(std::stoi(sql("SELECT count(*) FROM ordax.consulta_teste")), std::stoi(registros) + 1);
        EXPECT_EQ(noBanco(910, "liberado"), c.grava ? "1" : "0");
        if (!c.ultimaPergunta.isEmpty()) {
            ASSERT_FALSE(script_->questions().empty());
            EXPECT_EQ(script_->questions().front().text.toStdString(), c.ultimaPergunta.toStdString());
        } else {
            EXPECT_TRUE(script_->questions().empty());
        }
        EXPECT_EQ(script_->pendingAnswers(), 0);
    }
    // Only the two cases answered with Yes get as far as the authorization. A blocked customer, a
    // No, an interrupted check and a fully enabled list are all decided without it.
    EXPECT_EQ(autorizacoes, 2);

    // Orders put on the manifest after the list was read count: the release checks them.
    atual = &cenarios[4];  // every customer enabled
    // The list is opened before the order is added, so the row it holds still knows of none.
    abre();
    admin(
        "INSERT INTO ordax_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, expedido) "
        "VALUES (9221, 1, 922, 1)");
    edita(922);
    lista_->LiberadoOld = 0;
    lista_->LiberadoNew = 1;
    f("LIBERADO").setInt(1);
    const int antesDoPedidoNovo = consultas;
    EXPECT_TRUE(grava());
    EXPECT_EQ(consultas, antesDoPedidoNovo + 1);
    // The delete test needs manifest 922 without orders.
    admin("DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = 9221");

    // Already released, un-releasing, and a manifest without orders never run the check.
    const int antes = consultas;
    abre();
    edita(910);
    lista_->LiberadoOld = 1;
    lista_->LiberadoNew = 0;
    f("LIBERADO").setInt(0);
    EXPECT_TRUE(grava());
    // Manifest 921 has a certificate but no orders, so its release has nobody to look up and goes
    // straight through.
    edita(921);
    lista_->LiberadoOld = 0;
    lista_->LiberadoNew = 1;
    f("LIBERADO").setInt(1);
    EXPECT_TRUE(grava());
    EXPECT_EQ(consultas, antes);
    // The factory holds references to local variables of this test, so it must not stay installed
    // after the test ends.
    manifests::setFabricaConsultaSefaz(nullptr);
}

// Manifest 920 has both an order and a certificate and reports the order, so orders are checked
// first. 921 gets as far as the certificates, and 922 has neither and is really deleted.
TEST_F(ManifestRecord, DeleteGuard) {
    abre();
    struct {
        double romaneio;
        QString mensagem;
    } casos[] = {
        {920,
         "Este romaneio possui 1 pedidos relacionados em sua carga!\rRemova esses pedidos da carga para "
         "excluir o "
         "romaneio."},
        {921,
         "Este romaneio possui 1 certificados sanitários relacionados!\rRemova esses certificados sanitários "
         "para "
         "excluir o romaneio."},
        {922, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.romaneio);
        script_->clearQuestions();
        if (!c.mensagem.isEmpty()) script_->answer(ui::mrOk);
        // The manifest must be the current row, since remove() works on that one.
        ASSERT_TRUE(localiza(c.romaneio));
        bool removido = true;
        // A refusal arrives as SilentAbort, after the message has been shown. Any other exception
        // is not caught here and makes the test fail.
        try {
            q().remove();
            q().applyUpdates();
            q().commitUpdates();
        } catch (const db::SilentAbort&) {
            removido = false;
        }
        EXPECT_EQ(removido, c.mensagem.isEmpty());
        // The database is asked as well, because a row can be gone from the dataset and still be
        // in the table.
        EXPECT_EQ(existe(c.romaneio), removido ? "0" : "1");
        if (!removido) {
            EXPECT_EQ(script_->last().text.toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(script_->last().caption.toStdString(), ".:: Advertência ::.");
        }
    }
}
