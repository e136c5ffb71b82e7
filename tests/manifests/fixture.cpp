#include "fixture.h"

#include "support/qt_test.h"

namespace ordax::test {

void ManifestFixture::SetUpTestSuite() {
    qtApp();
    admin_ = connectAdmin().release();
    exec(admin_, R"SQL(
UPDATE ordax_fis.empresa SET cgc = '01.234.567/0001-89' WHERE codigo_empresa = 1;
INSERT INTO ordax_ven.entidade (id_entidade, descricao, ativa) VALUES
  (201, 'Propria', 1), (202, 'Externa', 1), (203, 'Inativa', 0), (204, 'Motorista', 1), (205, 'Motorista inativo', 0);
INSERT INTO ordax_ven.transportadora (sequencial_transportadora, razao_social, cgc, id_entidade) VALUES
  (10, 'Frota Propria', '01234567000189', 201), (11, 'Transportes Externos', '98.765.432/0001-10', 202),
  (12, 'Transportadora Inativa', '11.111.111/0001-11', 203), (13, 'Outro Emitente', '22.222.222/0001-22', 204);
INSERT INTO ordax_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES
  (20, 'Motorista Ativo', 204), (22, 'Motorista Inativo', 205);
INSERT INTO ordax_fro.equipamento VALUES (100, 'CAMINHAO', 'ABC1D23', 'A'), (102, 'VELHO', 'OLD0A00', 'I');
INSERT INTO ordax_pec.categoria_pesagem VALUES (1, 'Expedicao', 1);
INSERT INTO ordax_pec.pesagem (id_pesagem, codigo_empresa, id_categoria_pesagem, data_criacao, tara, cancelado) VALUES
  (1, 1, 1, localtimestamp(0), 8000, 0), (2, 1, 1, localtimestamp(0), 8000, 1);
INSERT INTO ordax_fis.cte_pedido VALUES
  (1, 202, 'A', 100, 0), (2, 202, 'F', 100, 0), (3, 202, 'C', 100, 0), (4, 202, 'A', 100, 100), (5, 204, 'A', 100, 0);
INSERT INTO ordax_ven.armazem_exportacao VALUES (1, 'Armazem do Porto');
INSERT INTO ordax_ven.setor_entrega VALUES (1, 'S1', 'Setor Norte');
)SQL");
    session_ = connectAs("ordax_host").release();
    exec(session_, "SET ROLE ordax_user");
    exec(session_, "SELECT ordax.pkg_ordax__set_empresa(1)");
    dm_ = new framework::TDataModule_Library();
    dm_->Database1.adopt(session_);
    dm_->Database1.setParams({"SERVER NAME=" + PgSettings::get().host + ":" + PgSettings::get().port + "/" + suiteDatabase()});
}

void ManifestFixture::TearDownTestSuite() {
    delete dm_;
    PQfinish(session_);
    PQfinish(admin_);
}

void ManifestFixture::SetUp() {
    auto s = std::make_unique<ui::ScriptedInteraction>([](const QString& why) { ADD_FAILURE() << why.toStdString(); });
    script_ = s.get();
    previous_ = ui::setInteraction(std::move(s));
}

void ManifestFixture::TearDown() {
    lista_.reset();
    if (dm_->Database1.inTransaction()) dm_->Database1.rollback();
    ui::setInteraction(std::move(previous_));
}

void ManifestFixture::abreLista() {
    lista_ = std::make_unique<manifests::TF_Romaneio>();
    lista_->show();
}

bool ManifestFixture::grava() {
    db::Connection& c = dm_->Database1;
    db::Query& q = lista_->Q_Romaneio;
    c.startTransaction();
    try {
        if (q.editing()) q.post();
        q.applyUpdates();
        c.commit();
    } catch (const db::SilentAbort&) {
        c.rollback();
        if (!q.editing()) q.resumeEditing();
        return false;
    } catch (...) {
        c.rollback();
        if (!q.editing()) q.resumeEditing();
        throw;
    }
    q.commitUpdates();
    return true;
}

bool ManifestFixture::localiza(double romaneio) {
    return lista_->Q_Romaneio.locate("SEQUENCIAL_ROMANEIO", db::Value(romaneio));
}

}  // namespace ordax::test
