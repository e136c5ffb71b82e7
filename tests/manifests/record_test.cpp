// The manifest row: defaults of a new manifest, the save rules in their order, the release check
// and the delete guard, through the list's dataset and the record editor's save cycle.
#include <functional>

#include <QDateEdit>

#include "fixture.h"
#include "manifests/consulta_sefaz_liberacao.h"

using namespace ordax;
using namespace ordax::test;
using ordax::ui::DlgType;
using Kind = ordax::ui::ScriptedInteraction::Kind;

namespace {

class EditorDeTeste : public manifests::EditorRomaneio {
public:
    explicit EditorDeTeste(const db::Query& q) : q_(q) {}
    void NovoRegistro(db::Query&) override {}
    void AlteraRegistro(db::Query&) override {}
    QString legendaLiberacao() const override { return "Liberar para o Faturamento"; }
    bool ctePedidoVisivel() const override { return cteVisivel; }
    QString textoTransportadora() const override {
        const db::Field& f = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
        return f.isNull() ? QString() : QString::fromStdString(f.asString());
    }
    void focaLacre() override { ++focos; }
    void focaCtePedido() override { ++focos; }
    bool cteVisivel = false;
    int focos = 0;

private:
    const db::Query& q_;
};

class ManifestRecord : public ManifestFixture {
public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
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
        q().append();
        f("DATA").setDateTime(db::DateTime::now());
        f("SEQUENCIAL_TRANSPORTADORA").setInt(10);
        f("RAZAO_SOCIAL_TRANSPORTADORA").setText("Frota Propria");
    }
    void edita(double romaneio) {
        ASSERT_TRUE(localiza(romaneio)) << romaneio;
        q().edit();
    }
    std::string noBanco(double romaneio, const std::string& coluna) {
        return sql("SELECT COALESCE(CAST(" + coluna + " AS text), '<null>') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(int64_t(romaneio)));
    }

    std::string existe(double romaneio) {
        return sql("SELECT count(*) FROM ordax_ven.romaneio WHERE sequencial_romaneio = " + std::to_string(int64_t(romaneio)));
    }

    EditorDeTeste* editor_ = nullptr;
};

using Passo = std::function<void(ManifestRecord&)>;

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

TEST_F(ManifestRecord, NewManifestDefaults) {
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
    EXPECT_EQ(f("SEQUENCIAL_ROMANEIO").asDouble(),
              std::stod(sql("SELECT last_value FROM ordax_ven.sq_romaneio WHERE is_called")));
    q().cancel();
    admin("UPDATE ordax_ven.parametros SET frete_padrao = NULL WHERE codigo_empresa = 1");
}

TEST_F(ManifestRecord, EachSaveRuleRefusesTheBreakingRowAndSavesTheKeepingOne) {
    auto set = [](const char* campo, db::Value v) {
        return [campo, v](ManifestRecord& t) { t.f(campo).setValue(v); };
    };
    auto e = [](std::initializer_list<Passo> passos) {
        std::vector<Passo> p(passos);
        return [p](ManifestRecord& t) {
            for (const auto& x : p) x(t);
        };
    };
    auto cteVisivel = [](ManifestRecord& t) { t.editor_->cteVisivel = true; };
    auto externa = e({set("SEQUENCIAL_TRANSPORTADORA", db::Value(int64_t(11))),
                      set("RAZAO_SOCIAL_TRANSPORTADORA", db::Value("Transportes Externos")), cteVisivel});
    auto i = [](int64_t n) { return db::Value(n); };
    const QString inativo = "encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
    const std::vector<Caso> casos = {
        {"1 lacre com pedido aberto", 900, set("NUMERO_LACRE", db::Value("L-1")), nullptr,
         "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram encerrados na "
         "Expedição. Por favor, verifique!",
         Kind::MessageBox, DlgType::Warning},
        {"1 lacre com pedidos encerrados", 901, nullptr, set("NUMERO_LACRE", db::Value("L-2")), {}, Kind::MessageBox,
         DlgType::Warning},
        {"2 transportadora externa sem CT-e", 0, externa, e({externa, set("ID_CTE_PEDIDO", i(1))}),
         "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\r\nÉ necessário "
         "informar o Pedido CT-e. ",
         Kind::MessageDlg, DlgType::Information},
        {"3 CT-e inexistente", 0, e({externa, set("ID_CTE_PEDIDO", i(99))}), nullptr,
         "Atenção! Pedido CT-e não cadastrado.", Kind::MessageDlg, DlgType::Information},
        {"3 CT-e de outro emitente", 0, e({externa, set("ID_CTE_PEDIDO", i(5))}), nullptr,
         "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.", Kind::MessageDlg,
         DlgType::Confirmation},
        {"3 CT-e fechado", 0, e({externa, set("ID_CTE_PEDIDO", i(2))}), nullptr,
         "Atenção! O Pedido CT-e informado já está Fechado.", Kind::MessageDlg, DlgType::Confirmation},
        {"3 CT-e cancelado", 0, e({externa, set("ID_CTE_PEDIDO", i(3))}), nullptr,
         "Atenção! O Pedido CT-e informado foi Cancelado.", Kind::MessageDlg, DlgType::Confirmation},
        {"3 CT-e sem saldo", 0, e({externa, set("ID_CTE_PEDIDO", i(4))}), nullptr,
         "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", Kind::MessageDlg, DlgType::Information},
        {"4 armazem", 0, set("LOCAL_EXPEDICAO", db::Value("A")),
         e({set("LOCAL_EXPEDICAO", db::Value("A")), set("ID_ARMAZEM_EXPORTACAO", i(1))}),
         "Atenção: Para Local de Expedição Armazem, é necessário informar o Armazem! Por favor, verifique!",
         Kind::MessageDlg, DlgType::Error},
        {"5 setor de entrega", 0, set("POSSUI_ROMANEIO_TRANSBORDO", i(1)),
         e({set("POSSUI_ROMANEIO_TRANSBORDO", i(1)), set("ID_SETOR_ENTREGA", i(1))}),
         "Atenção: Para Romaneio que possui Transbordo de Carga é necessário informar o Setor de Entrega! Por favor, "
         "verifique!",
         Kind::MessageDlg, DlgType::Error},
        {"6 UF da placa", 0, set("PLACA_VEICULO", db::Value("ABC1D23")),
         e({set("PLACA_VEICULO", db::Value("ABC1D23")), set("UF_PLACA", db::Value("SP"))}),
         "Atenção: Para Romaneio que possui Placa Veículo é necessário informar a UF! Por favor, verifique!",
         Kind::MessageDlg, DlgType::Error},
        {"8 pesagem trocada", 901, set("ID_PESAGEM", i(77)), set("ID_PESAGEM", i(1)),
         "A Pesagem informada não está cadastrada!\n", Kind::MessageDlg, DlgType::Warning},
        {"9 transportadora inativa", 0,
         e({set("SEQUENCIAL_TRANSPORTADORA", i(12)), set("RAZAO_SOCIAL_TRANSPORTADORA", db::Value("Inativa"))}), nullptr,
         "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ", Kind::MessageDlg, DlgType::Error},
        {"10 motorista", 0, e({set("CODIGO_MOTORISTA", i(22)), set("MOTORISTA_NOME", db::Value("M"))}),
         e({set("CODIGO_MOTORISTA", i(20)), set("MOTORISTA_NOME", db::Value("M"))}),
         "Atenção! Esse Motorista " + inativo, Kind::MessageDlg, DlgType::Error},
        {"11 entregador 1", 0, e({set("CODIGO_ENTREGADOR", i(22)), set("ENTREGADOR_NOME", db::Value("E"))}),
         e({set("CODIGO_ENTREGADOR", i(20)), set("ENTREGADOR_NOME", db::Value("E"))}),
         "Atenção! Esse Entregador 1 " + inativo, Kind::MessageDlg, DlgType::Error},
        {"12 entregador 2", 0, e({set("CODIGO_ENTREGADOR2", i(22)), set("ENTREGADOR_NOME2", db::Value("E"))}),
         e({set("CODIGO_ENTREGADOR2", i(20)), set("ENTREGADOR_NOME2", db::Value("E"))}),
         "Atenção! Esse Entregador 2 " + inativo, Kind::MessageDlg, DlgType::Error},
        {"13 veiculo inexistente", 0, set("CODIGO_VEICULO", i(999)), set("CODIGO_VEICULO", i(100)),
         "Atenção! Veículo não localizado. Verifique!", Kind::MessageDlg, DlgType::Warning},
        {"13 veiculo inativo", 0, set("CODIGO_VEICULO", i(102)), nullptr,
         "Atenção! Veículo encontra-se Inativo no sistema. Verifique!", Kind::MessageDlg, DlgType::Warning},
        {"14 pesagem cancelada (modalidade 9)", 0,
         e({set("CODIGO_MODALIDADE_FRETE", i(9)), set("ID_PESAGEM", i(2))}),
         e({set("CODIGO_MODALIDADE_FRETE", i(9)), set("ID_PESAGEM", i(1))}),
         "Atenção! Pesagem Informada não encontrada, ou cancelada no Sistema!", Kind::MessageDlg, DlgType::Warning},
        {"15 sem transportadora", 0, set("SEQUENCIAL_TRANSPORTADORA", db::Value()),
         e({set("SEQUENCIAL_TRANSPORTADORA", db::Value()), set("CODIGO_MODALIDADE_FRETE", i(9))}),
         "Atenção! Transportadora não informada, verifique!", Kind::MessageDlg, DlgType::Warning},
        {"16 sem data", 0, set("DATA", db::Value()), nullptr, "Atenção! Data não informada, verifique!",
         Kind::MessageDlg, DlgType::Warning},
        {"19 data alterada", 901, set("DATA", db::Value(db::DateTime::fromParts(2026, 1, 2, 10, 30, 0))),
         set("DATA", db::Value(db::DateTime::fromParts(2026, 1, 2, 10, 30, 0))), {}, Kind::MessageDlg,
         DlgType::Information, {ui::mrNo}, {ui::mrYes}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.regra);
        for (const bool quebrando : {true, false}) {
            const Passo& passo = quebrando ? c.quebra : c.mantem;
            if (!passo) continue;
            abre();
            script_->clearQuestions();
            std::vector<ui::ModalResult> respostas = quebrando ? c.respostasQuebra : c.respostasMantem;
            if (quebrando && respostas.empty()) respostas = {ui::mrOk};
            for (auto r : respostas) script_->answer(r);
            double romaneio = c.romaneio;
            if (romaneio == 0) {
                novoValido();
                romaneio = f("SEQUENCIAL_ROMANEIO").asDouble();
            } else {
                edita(romaneio);
            }
            passo(*this);
            const bool gravou = grava();
            if (quebrando) {
                EXPECT_FALSE(gravou);
                EXPECT_TRUE(q().editing());
                ASSERT_FALSE(script_->questions().empty());
                const auto& p = script_->last();
                if (!c.mensagem.isEmpty()) EXPECT_EQ(p.text.toStdString(), c.mensagem.toStdString());
                EXPECT_EQ(int(p.kind), int(c.tipo));
                if (c.tipo == Kind::MessageDlg) EXPECT_EQ(int(p.type), int(c.dlg));
                if (c.romaneio == 0) EXPECT_EQ(existe(romaneio), "0") << "nothing written";
            } else {
                EXPECT_TRUE(gravou);
                EXPECT_FALSE(q().editing());
                EXPECT_EQ(existe(romaneio), "1");
            }
            EXPECT_EQ(script_->pendingAnswers(), 0);
        }
    }
    // The refused seal was emptied; the kept one was written.
    EXPECT_EQ(noBanco(900, "numero_lacre"), "<null>");
    EXPECT_EQ(noBanco(901, "numero_lacre"), "L-2");
    EXPECT_EQ(noBanco(901, "id_pesagem"), "1");
    EXPECT_EQ(noBanco(901, "data"), "2026-01-02 10:30:00");
}

TEST_F(ManifestRecord, DateChangeQuestionNamesOldAndNewDate) {
    admin("UPDATE ordax_ven.romaneio SET data = '2026-03-04 00:00:00' WHERE sequencial_romaneio = 902");
    abre();
    lista_->AdrockDateTimeEdit1->setDate(QDate(2026, 3, 4));
    lista_->B_LocalizaClick();
    edita(902);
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
    EXPECT_THROW(grava(), db::DbError);
    EXPECT_EQ(q().state(), db::DatasetState::Insert);
    EXPECT_EQ(existe(novo), "0");
    admin("DELETE FROM ordax.recusa_teste");
    // Still a new manifest: no question about a date "changed" from nothing.
    EXPECT_TRUE(grava());
    EXPECT_TRUE(script_->questions().empty()) << script_->last().text.toStdString();
    EXPECT_EQ(existe(novo), "1");
    admin("DROP TRIGGER recusa_teste ON ordax_ven.romaneio; DROP FUNCTION ordax.recusa_teste(); DROP TABLE ordax.recusa_teste");
}

TEST_F(ManifestRecord, SilentRulesFillAndClearColumns) {
    abre();
    // 17: a departure time of "0" means none; 20: without the multi-document integration the
    // operation type is dropped.
    novoValido();
    const double novo = f("SEQUENCIAL_ROMANEIO").asDouble();
    f("HORARIO_SAIDA").setText(" 0 ");
    f("HORARIO_SAIDA_REMESSA").setText("08:00");
    f("ID_TIPO_OPERACAO_TRANSP").setInt(5);
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(novo, "horario_saida"), "<null>");
    EXPECT_EQ(noBanco(novo, "horario_saida_remessa"), "08:00");
    EXPECT_EQ(noBanco(novo, "id_tipo_operacao_transp"), "<null>");
    EXPECT_EQ(noBanco(novo, "liberado"), "0");

    // 18: the export container's numbers come with the edit.
    admin("UPDATE ordax_ven.romaneio SET data = localtimestamp(0), numero_container = 'VELHO' WHERE sequencial_romaneio = 902");
    lista_->AdrockDateTimeEdit1->setDate(QDate::currentDate());
    lista_->B_LocalizaClick();
    edita(902);
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(902, "numero_container"), "CONT-1");
    EXPECT_EQ(noBanco(902, "numero_lacre_agencia"), "AG-1");
    EXPECT_EQ(noBanco(902, "numero_lacre"), "SIF-1");
    // Without a container the container and agency seal are emptied, the seal stays.
    admin("UPDATE ordax_ven.romaneio SET numero_lacre = 'L-9', numero_container = 'X' WHERE sequencial_romaneio = 900");
    lista_->B_LocalizaClick();
    edita(900);
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(900, "numero_container"), "<null>");
    EXPECT_EQ(noBanco(900, "numero_lacre"), "L-9");

    // 20 with the integration on: the operation type is required.
    admin("UPDATE ordax_ven.parametros SET ativar_integracao_multi_cte = 1 WHERE codigo_empresa = 1");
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

struct ResultadoConsulta {
    bool bloqueado;
    double naoConsultados;
    QString mensagem;
};

// The check as the release sees it: records each query on the shared session, answers as told.
class ConsultaDeTeste : public manifests::ConsultaSefazLiberacao {
public:
    ConsultaDeTeste(const ResultadoConsulta& r, bool autoriza, int& consultas, int& autorizacoes, int& vivas)
        : r_(r), autoriza_(autoriza), consultas_(consultas), autorizacoes_(autorizacoes), vivas_(vivas) {
        ++vivas_;
    }
    ~ConsultaDeTeste() override { --vivas_; }
    void gerenciaConsultaClienteSefaz(double romaneio) override {
        ++consultas_;
        db::Connection& c = db::Connection::named("Data_Base");
        // The real check writes in a transaction of its own.
        c.startTransaction();
        c.execute("INSERT INTO ordax.consulta_teste (romaneio) VALUES ($1)", {db::Value(romaneio)});
        c.commit();
    }
    bool bloqueado() const override { return r_.bloqueado; }
    double qtdeNaoConsultado() const override { return r_.naoConsultados; }
    QString sMsg() const override { return r_.mensagem; }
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
        std::vector<ui::ModalResult> respostas;
        bool autoriza;
        bool grava;
        QString ultimaPergunta;
    };
    const QString naoConsultados =
        "Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio para Expedição?";
    const std::vector<Cenario> cenarios = {
        {"bloqueado", {true, 0, "5004"}, {ui::mrOk}, true, false,
         "OPERAÇÃO NÃO PERMITIDA! Não é possível Liberar para o Faturamento. O Romaneio possui Cliente(s) "
         "Bloqueado(s). \r5004"},
        {"nao consultados, Nao", {false, 2, ""}, {ui::mrNo}, true, false, naoConsultados},
        {"nao consultados, Sim sem autorizacao", {false, 2, ""}, {ui::mrYes}, false, false, naoConsultados},
        {"nao consultados, Sim autorizado", {false, 2, ""}, {ui::mrYes}, true, true, naoConsultados},
        {"todos habilitados", {false, 0, ""}, {}, true, true, ""},
    };
    int consultas = 0, autorizacoes = 0, vivas = 0;
    const Cenario* atual = nullptr;
    manifests::setFabricaConsultaSefaz([&](QWidget*) {
        return std::make_unique<ConsultaDeTeste>(atual->resultado, atual->autoriza, consultas, autorizacoes, vivas);
    });
    for (const Cenario& c : cenarios) {
        SCOPED_TRACE(c.nome);
        admin("UPDATE ordax_ven.romaneio SET liberado = 0 WHERE sequencial_romaneio = 910");
        abre();
        script_->clearQuestions();
        for (auto r : c.respostas) script_->answer(r);
        atual = &c;
        const int antes = consultas;
        const std::string registros = sql("SELECT count(*) FROM ordax.consulta_teste");
        edita(910);
        f("LIBERADO").setInt(1);
        lista_->LiberadoOld = 0;
        lista_->LiberadoNew = 1;
        EXPECT_EQ(grava(), c.grava);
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
    EXPECT_EQ(autorizacoes, 2);

    // Already released, un-releasing, and a manifest without orders never run the check.
    const int antes = consultas;
    abre();
    edita(910);
    lista_->LiberadoOld = 1;
    lista_->LiberadoNew = 0;
    f("LIBERADO").setInt(0);
    EXPECT_TRUE(grava());
    edita(921);
    lista_->LiberadoOld = 0;
    lista_->LiberadoNew = 1;
    f("LIBERADO").setInt(1);
    EXPECT_TRUE(grava());
    EXPECT_EQ(consultas, antes);
    manifests::setFabricaConsultaSefaz(nullptr);
}

TEST_F(ManifestRecord, DeleteGuard) {
    abre();
    struct {
        double romaneio;
        QString mensagem;
    } casos[] = {
        {920,
         "Este romaneio possui 1 pedidos relacionados em sua carga!\rRemova esses pedidos da carga para excluir o "
         "romaneio."},
        {921,
         "Este romaneio possui 1 certificados sanitários relacionados!\rRemova esses certificados sanitários para "
         "excluir o romaneio."},
        {922, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.romaneio);
        script_->clearQuestions();
        if (!c.mensagem.isEmpty()) script_->answer(ui::mrOk);
        ASSERT_TRUE(localiza(c.romaneio));
        bool removido = true;
        try {
            q().remove();
            q().applyUpdates();
            q().commitUpdates();
        } catch (const db::SilentAbort&) {
            removido = false;
        }
        EXPECT_EQ(removido, c.mensagem.isEmpty());
        EXPECT_EQ(existe(c.romaneio), removido ? "0" : "1");
        if (!removido) {
            EXPECT_EQ(script_->last().text.toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(script_->last().caption.toStdString(), ".:: Advertência ::.");
        }
    }
}
