// Two clerks on one manifest: the list's row saved by one session after another session changed,
// cancelled, deleted or locked it. Exactly one of them wins, the other is told why in Portuguese,
// nothing is half-written and nothing is lost without a word.
#include <functional>

#include "fixture.h"
#include "platform/db/messages.h"

using namespace ordax;
using namespace ordax::test;

namespace {

class TwoClerks : public ManifestFixture {
  public:
    static void SetUpTestSuite() {
        ManifestFixture::SetUpTestSuite();
        exec(admin_, R"SQL(
INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, data, sequencial_transportadora, codigo_modalidade_frete)
  SELECT g, 1, 'A', localtimestamp(0), 10, 0 FROM generate_series(810, 819) g;
)SQL");
    }
    void SetUp() override {
        ManifestFixture::SetUp();
        outro_ = connectAs("ordax_clerk");
        exec(outro_.get(), "SET ROLE ordax_user");
        abreLista();
    }
    void TearDown() override {
        dm_->Database1.setParam("LOCK TIMEOUT", "");
        ManifestFixture::TearDown();
    }
    db::Query& q() { return lista_->Q_Romaneio; }
    void outro(const std::string& s) { exec(outro_.get(), s); }
    std::string noBanco(int romaneio, const std::string& expr) {
        return sql("SELECT COALESCE(CAST(" + expr +
                   " AS text), '<null>') FROM ordax_ven.romaneio WHERE sequencial_romaneio = " +
                   std::to_string(romaneio));
    }
    // The save is refused with the message and SQLSTATE given; false when it saved.
    bool recusado(const std::string& sqlState, const char* mensagem) {
        try {
            return !grava();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.sqlState(), sqlState);
            EXPECT_EQ(std::string(e.what()), mensagem);
            return true;
        }
    }

    PgConn outro_;
};

}  // namespace

TEST_F(TwoClerks, SaveOverAnotherSessionsWork) {
    struct Caso {
        const char* nome;
        int romaneio;
        std::string outro;  // what the other clerk does, committed before this clerk saves
        std::string sqlState;
        const char* mensagem;
        std::string depois;  // the row as the other clerk left it: observacoes|placa|situacao|usuario
    };
    const Caso casos[] = {
        {"other column", 810,
         "UPDATE ordax_ven.romaneio SET placa_veiculo = 'BBB1B11' WHERE sequencial_romaneio = 810",
         db::kSqlStateRowChanged, db::kRowChangedMessage, "<null>|BBB1B11|A|<null>"},
        {"same column", 811,
         "UPDATE ordax_ven.romaneio SET observacoes = 'de B' WHERE sequencial_romaneio = 811",
         db::kSqlStateRowChanged, db::kRowChangedMessage, "de B|<null>|A|<null>"},
        {"cancelled", 812,
         "UPDATE ordax_ven.romaneio SET situacao = 'C', usuario_cancelamento = ordax.usuario_banco(),"
         " data_cancelamento = ordax.sysdate(), id_motivo_cancelamento = 2 WHERE sequencial_romaneio = 812",
         db::kSqlStateRowChanged, db::kRowChangedMessage, "<null>|<null>|C|ORDAX_CLERK"},
        {"deleted", 813, "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = 813",
         db::kSqlStateRowChanged, db::kRowDeletedMessage, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(localiza(c.romaneio));
        q().edit();
        q().fieldByName("OBSERVACOES").setText("de A");
        outro(c.outro);
        EXPECT_TRUE(recusado(c.sqlState, c.mensagem));
        const std::string linha =
            sql("SELECT string_agg(COALESCE(observacoes, '<null>') || '|' || COALESCE(placa_veiculo, "
                "'<null>') || '|' ||"
                " situacao || '|' || COALESCE(usuario_cancelamento, '<null>'), ',') FROM ordax_ven.romaneio"
                " WHERE sequencial_romaneio = " +
                std::to_string(c.romaneio));
        EXPECT_EQ(linha, c.depois);
        // The clerk's typing is still there to be saved again after a reload.
        EXPECT_EQ(q().fieldByName("OBSERVACOES").asString(), "de A");
        q().cancel();
        q().cancelUpdates();
    }
}

TEST_F(TwoClerks, RowLockedPastTheTimeoutIsRefusedThenSavesOnceReleased) {
    dm_->Database1.setParam("LOCK TIMEOUT", "0.5");
    ASSERT_TRUE(localiza(814));
    q().edit();
    q().fieldByName("OBSERVACOES").setText("de A");
    outro("BEGIN");
    outro("SELECT 1 FROM ordax_ven.romaneio WHERE sequencial_romaneio = 814 FOR UPDATE");
    EXPECT_TRUE(recusado(db::kSqlStateLockTimeout, db::kLockTimeoutMessage));
    outro("ROLLBACK");
    EXPECT_EQ(noBanco(814, "observacoes"), "<null>");
    // Nothing else happened to the row, so the same edit saves once the lock is gone.
    EXPECT_TRUE(grava());
    EXPECT_EQ(noBanco(814, "observacoes"), "de A");
}

TEST_F(TwoClerks, OwnSavesFollowEachOtherAndAReloadedRowSaves) {
    // What the server stores can differ from what was sent (LIBERADO NULL is written as 0): the
    // next save of the same row still goes through.
    ASSERT_TRUE(localiza(815));
    q().edit();
    q().fieldByName("OBSERVACOES").setText("primeira");
    q().fieldByName("LIBERADO").clear();
    ASSERT_TRUE(grava());
    q().edit();
    q().fieldByName("OBSERVACOES").setText("segunda");
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(815, "observacoes || '/' || liberado"), "segunda/0");

    // Refused after another session's change; saved after the row is read again.
    outro(
        "UPDATE ordax_ven.romaneio SET observacao_nota_geral = 'nota de B' WHERE sequencial_romaneio = 815");
    q().edit();
    q().fieldByName("OBSERVACOES").setText("terceira");
    EXPECT_TRUE(recusado(db::kSqlStateRowChanged, db::kRowChangedMessage));
    q().cancel();
    q().cancelUpdates();
    lista_->AtualizaValueFields("SEQUENCIAL_ROMANEIO");
    q().edit();
    q().fieldByName("OBSERVACOES").setText("terceira");
    ASSERT_TRUE(grava());
    EXPECT_EQ(noBanco(815, "observacoes || '/' || observacao_nota_geral"), "terceira/nota de B");
}

TEST_F(TwoClerks, CancelOfARowChangedSinceItWasListedIsRefused) {
    ASSERT_TRUE(localiza(816));
    outro("UPDATE ordax_ven.romaneio SET observacoes = 'de B' WHERE sequencial_romaneio = 816");
    script_->answer(ui::mrOk);
    lista_->CancelaRomaneio(816, 1);
    EXPECT_EQ(script_->last().text.toStdString(),
              std::string("Houve um problema ao cancelar o Romaneio! Erro: ") + db::kRowChangedMessage);
    EXPECT_EQ(noBanco(816, "situacao || '/' || observacoes"), "A/de B");
    EXPECT_FALSE(dm_->Database1.inTransaction());

    // A row as listed is cancelled.
    ASSERT_TRUE(localiza(817));
    lista_->CancelaRomaneio(817, 1);
    EXPECT_EQ(noBanco(817, "situacao || '/' || id_motivo_cancelamento"), "C/1");
}
