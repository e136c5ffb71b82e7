/*
 * Fills, checks and stores the transshipment children of a master manifest. prepara gives the
 * child dataset its select and write statements, preencheNovo copies the master's defaults into a
 * new row, the field rules complete the row as codes change, and validaGravacao refuses a row that
 * may not be saved. The row rules work on q_ and look master data up through the base()
 * connection. A refusal shows its message first and then throws db::SilentAbort, so a caller must
 * let that exception stop the action. For a deletion, travaParaExclusao has to run before
 * validaNotasParaExclusao, in the same transaction.
 */
#include "manifests/regras_romaneio_transbordo.h"

#include <QString>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "manifests/regras_romaneio_detalhe.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

using framework::base;

// Being noreturn, it lets the code after a failed check rely on that check having passed.
[[noreturn]] void aborta() {
    throw db::SilentAbort();
}

// Zero counts as "no code", just like null, so a field left at 0 is neither looked up nor refused
// by the checks that use this.
bool vazioOuZero(const db::Field& f) {
    return f.isNull() || f.asDouble() == 0;
}

const char* const kSemMetodoTransbordo =
    "Atenção! É necessário configurar o Método de Cálculo Frete Transbordo para esta Transportadora! "
    "Verifique cadastro de Transportadora, aba Frete Venda!";
const char* const kTransportadoraInativa =
    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kMotoristaInativo =
    "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";
const char* const kEntregadorInativo =
    "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ";

// FOR UPDATE holds the child's row until the transaction ends; without a surrounding transaction
// the lock would be gone before the invoices are counted.
const db::Statement kTravaFilho{"manifests.transbordo_trava_filho",
                                "/*PRG # 4232*/ SELECT sequencial_romaneio FROM ordax_ven.romaneio\n"
                                " WHERE sequencial_romaneio = :romaneio FOR UPDATE"};
const db::Statement kNotasDoFilho{"manifests.transbordo_notas_do_filho",
                                  "/*PRG # 4232*/ SELECT count(*) FROM ordax_mat.nota_saida\n"
                                  " WHERE sequencial_romaneio = :romaneio"};

// A freight row for the carrier and company is not enough: its id_calculo_transbordo must be
// filled as well. A null carrier or company matches no row, so the count is then 0.
const db::Statement kMetodoTransbordo{
    "manifests.transbordo_metodo_frete",
    "/*PRG # 4232*/ SELECT count(*) FROM ordax_ven.transportadora_frete_venda\n"
    " WHERE sequencial_transportadora = :transportadora AND codigo_empresa = :empresa\n"
    "   AND id_calculo_transbordo IS NOT NULL"};
const db::Statement kTransportadora{
    "manifests.transbordo_transportadora",
    "/*PRG # 4233*/ SELECT razao_social, id_entidade, placa_veiculo, uf_placa\n"
    "  FROM ordax_ven.transportadora WHERE sequencial_transportadora = :transportadora"};
const db::Statement kEntidadeFuncionario{
    "manifests.transbordo_entidade_funcionario",
    "/*PRG # 4232*/ SELECT id_entidade FROM ordax_rh.funcionario WHERE codigo_funcionario = :codigo"};
const db::Statement kVeiculo{
    "manifests.transbordo_veiculo",
    "/*PRG # 4233*/ SELECT substr(ordax_fro.descricao_equipamento(codigo_equipamento), 1, 30) AS descricao,\n"
    "       numero_placa, uf_placa\n"
    "  FROM ordax_fro.equipamento WHERE codigo_equipamento = :veiculo"};

// A null entity is passed on as 0, so the verdict for a record without an entity is whatever
// EntidadeAtiva answers for 0. Only a result of 0 counts as inactive.
bool entidadeInativa(const db::Value& entidade) {
    return framework::EntidadeAtiva(entidade.isNull() ? 0 : entidade.asDouble()) == 0;
}

}  // namespace

void RegrasRomaneioTransbordo::prepara(db::Query& transbordos, db::UpdateSql& atualizacao) {
    transbordos.name = "Q_RomaneioTransbordo";
    // :SEQUENCIAL_ROMANEIO is the master's number here, not the child's. The left joins keep a
    // child in the result when its carrier or crew is empty or unknown. The joined names and the
    // vehicle description are for display and appear in none of the write statements.
    transbordos.sql() =
        "/*PRG # 4232*/\n"
        "SELECT r.sequencial_romaneio, r.codigo_empresa, r.sequencial_regiao_venda, r.sequencial_romaneio_mestre,\n"
        "       r.sequencial_transportadora, t.razao_social AS razao_social_transportadora,\n"
        "       r.data, r.data_saida, r.placa_veiculo, r.uf_placa, r.codigo_veiculo,\n"
        "       substr(ordax_fro.descricao_equipamento(r.codigo_veiculo), 1, 100) AS veiculo_descricao,\n"
        "       r.codigo_motorista, m.nome AS motorista_nome, r.codigo_entregador, e1.nome AS entregador_nome,\n"
        "       r.codigo_entregador2, e2.nome AS entregador_nome2, COALESCE(r.transbordo_carga, 0) AS "
        "transbordo_carga,\n"
        "       r.frete, r.tipo_transporte, r.expedido, r.liberado, r.observacoes, r.observacao_nota_geral\n"
        "  FROM ordax_ven.romaneio r\n"
        "  LEFT JOIN ordax_ven.transportadora t ON t.sequencial_transportadora = r.sequencial_transportadora\n"
        "  LEFT JOIN ordax_rh.funcionario m ON m.codigo_funcionario = r.codigo_motorista\n"
        "  LEFT JOIN ordax_rh.funcionario e1 ON e1.codigo_funcionario = r.codigo_entregador\n"
        "  LEFT JOIN ordax_rh.funcionario e2 ON e2.codigo_funcionario = r.codigo_entregador2\n"
        " WHERE r.sequencial_romaneio > 0\n"
        "   AND r.sequencial_romaneio_mestre = :SEQUENCIAL_ROMANEIO\n"
        "   AND r.transbordo_carga = 1\n"
        " ORDER BY r.sequencial_romaneio DESC";
    atualizacao.insertSql =
        "/*PRG # 4232*/\n"
        "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_transportadora, data,\n"
        "  data_saida, placa_veiculo, uf_placa, codigo_veiculo, codigo_motorista, sequencial_regiao_venda,\n"
        "  codigo_entregador, codigo_entregador2, sequencial_romaneio_mestre, transbordo_carga, frete,\n"
        "  tipo_transporte, expedido, liberado, observacoes, observacao_nota_geral)\n"
        "VALUES (:SEQUENCIAL_ROMANEIO, :CODIGO_EMPRESA, :SEQUENCIAL_TRANSPORTADORA, :DATA, :DATA_SAIDA,\n"
        "  :PLACA_VEICULO, :UF_PLACA, :CODIGO_VEICULO, :CODIGO_MOTORISTA, :SEQUENCIAL_REGIAO_VENDA,\n"
        "  :CODIGO_ENTREGADOR, :CODIGO_ENTREGADOR2, :SEQUENCIAL_ROMANEIO_MESTRE, :TRANSBORDO_CARGA, :FRETE,\n"
        "  :TIPO_TRANSPORTE, :EXPEDIDO, :LIBERADO, :OBSERVACOES, :OBSERVACAO_NOTA_GERAL)";
    // Writes the carrier, vehicle, crew and notes and nothing else. Company, region, master,
    // dates, freight, transport type and release flags are stored by the insert, so a later change
    // to them in the child's row does not reach the database through this statement.
    atualizacao.modifySql =
        "/*PRG # 4232*/\n"
        "UPDATE ordax_ven.romaneio SET sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA,\n"
        "  placa_veiculo = :PLACA_VEICULO, uf_placa = :UF_PLACA, codigo_veiculo = :CODIGO_VEICULO,\n"
        "  codigo_motorista = :CODIGO_MOTORISTA, codigo_entregador = :CODIGO_ENTREGADOR,\n"
        "  codigo_entregador2 = :CODIGO_ENTREGADOR2, observacoes = :OBSERVACOES,\n"
        "  observacao_nota_geral = :OBSERVACAO_NOTA_GERAL\n"
        " WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
    atualizacao.deleteSql =
        "/*PRG # 4232*/\n"
        "DELETE FROM ordax_ven.romaneio WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO";
    transbordos.setCachedUpdates(true);
    // The query is handed a pointer, so the caller has to keep atualizacao alive for as long as
    // the query may use it.
    transbordos.setUpdateObject(&atualizacao);
}

void RegrasRomaneioTransbordo::preencheNovo(const db::Dataset& mestre) {
    auto doMestre = [&mestre](const char* nome) { return mestre.fieldByName(nome).value(); };
    // The company comes from the editor's list, not from the master's row as the values below do.
    q_.fieldByName("CODIGO_EMPRESA").setValue(tela_.empresaEscolhida());
    q_.fieldByName("TRANSBORDO_CARGA").setInt(1);
    // A null or zero region in the master is not copied; the child's field then stays as it was.
    const db::Value regiao = doMestre("SEQUENCIAL_REGIAO_VENDA");
    if (!regiao.isNull() && regiao.asDouble() > 0) q_.fieldByName("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
    q_.fieldByName("SEQUENCIAL_ROMANEIO_MESTRE").setValue(doMestre("SEQUENCIAL_ROMANEIO"));
    for (const char* nome : {"DATA", "DATA_SAIDA", "FRETE", "TIPO_TRANSPORTE", "EXPEDIDO", "LIBERADO"})
        q_.fieldByName(nome).setValue(doMestre(nome));
    // The number is drawn last, so a failure while copying the master's values does not use one
    // up.
    q_.fieldByName("SEQUENCIAL_ROMANEIO").setDouble(framework::ProximoSequencial("ordax_ven.sq_romaneio"));
}

// The order decides which message the user sees. With an empty carrier the method count would be 0
// as well, so without the first check the user would be told to configure a freight method instead
// of to enter a carrier.
void RegrasRomaneioTransbordo::validaGravacao() {
    transportadoraInformada();
    transportadoraComMetodoTransbordo();
    transportadoraAtiva();
    pessoasAtivas();
}

void RegrasRomaneioTransbordo::transportadoraInformada() {
    if (!q_.fieldByName("SEQUENCIAL_TRANSPORTADORA").isNull()) return;
    ui::messageDlg("Atenção! É obrigatório informar uma transportadora!", ui::DlgType::Error, ui::mbOK);
    aborta();
}

bool RegrasRomaneioTransbordo::possuiMetodoTransbordo() const {
    // count(*) gives one row even when nothing matches, so reading column 0 needs no check for a
    // missing row. The company is the one stored in the child's row.
    return db::one(base(), kMetodoTransbordo,
                   {{"transportadora", q_.fieldByName("SEQUENCIAL_TRANSPORTADORA").value()},
                    {"empresa", q_.fieldByName("CODIGO_EMPRESA").value()}})[0]
               .asInt() > 0;
}

void RegrasRomaneioTransbordo::transportadoraComMetodoTransbordo() {
    if (possuiMetodoTransbordo()) return;
    ui::messageDlg(kSemMetodoTransbordo, ui::DlgType::Error, ui::mbOK);
    aborta();
}

void RegrasRomaneioTransbordo::transportadoraAtiva() {
    const db::Field& codigo = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    if (vazioOuZero(codigo)) return;
    const auto t = db::atMostOne(base(), kTransportadora, {{"transportadora", codigo.value()}});
    // A carrier code that finds no record passes this check, since there is no entity to judge.
    if (!t || !entidadeInativa((*t)["id_entidade"])) return;
    ui::messageDlg(kTransportadoraInativa, ui::DlgType::Error, ui::mbOK);
    aborta();
}

void RegrasRomaneioTransbordo::pessoasAtivas() {
    // A code that names no staff member has no entity to check (its name stays empty).
    for (auto [campo, mensagem] : {std::pair{"CODIGO_MOTORISTA", kMotoristaInativo},
                                   std::pair{"CODIGO_ENTREGADOR", kEntregadorInativo},
                                   std::pair{"CODIGO_ENTREGADOR2", kEntregadorInativo}}) {
        const db::Field& codigo = q_.fieldByName(campo);
        if (vazioOuZero(codigo)) continue;
        const auto f = db::atMostOne(base(), kEntidadeFuncionario, {{"codigo", codigo.value()}});
        if (!f || !entidadeInativa((*f)["id_entidade"])) continue;
        ui::messageDlg(mensagem, ui::DlgType::Error, ui::mbOK);
        // The loop ends at the first inactive person: with an inactive driver and an inactive
        // deliverer, only the driver's message is shown.
        aborta();
    }
}

void RegrasRomaneioTransbordo::transportadora() {
    db::Field& codigo = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    if (codigo.isNull()) {
        q_.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").clear();
        return;
    }
    const auto t = db::atMostOne(base(), kTransportadora, {{"transportadora", codigo.value()}});
    // The name is written before the checks, so it already matches the code when an inactive
    // carrier is refused. An unknown code empties the name.
    q_.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue(t ? (*t)["razao_social"] : db::Value());
    if (t && entidadeInativa((*t)["id_entidade"])) {
        ui::messageDlg(kTransportadoraInativa, ui::DlgType::Error, ui::mbOK);
        aborta();
    }
    // Only a warning here: the save refuses the carrier later.
    if (!possuiMetodoTransbordo()) {
        ui::messageDlg(kSemMetodoTransbordo, ui::DlgType::Error, ui::mbOK);
        return;
    }
    // A child that already has a plate keeps it when its carrier changes.
    db::Field& placa = q_.fieldByName("PLACA_VEICULO");
    // During an insert the carrier's plate replaces even a plate already in the field; on an
    // existing child it only fills an empty one. The state goes with the plate so that the two
    // stay a pair.
    if (t && (q_.state() == db::DatasetState::Insert || placa.isNull())) {
        placa.setValue((*t)["placa_veiculo"]);
        q_.fieldByName("UF_PLACA").setValue((*t)["uf_placa"]);
    }
    tela_.reabrePeso();
}

// Shows the vehicle's description and, for a child without crew, proposes the vehicle's usual
// driver and deliverer and its plate. The description and the weights are refreshed even when the
// code was emptied.
void RegrasRomaneioTransbordo::veiculo() {
    const db::Field& codigo = q_.fieldByName("CODIGO_VEICULO");
    const auto v = codigo.isNull() ? std::nullopt : db::atMostOne(base(), kVeiculo, {{"veiculo", codigo.value()}});
    q_.fieldByName("VEICULO_DESCRICAO").setValue(v ? (*v)["descricao"] : db::Value());
    tela_.reabrePeso();
    // One person already entered is enough to leave crew and plate alone. A child with a deliverer
    // but no driver therefore gets no proposal.
    if (codigo.isNull() || !q_.fieldByName("CODIGO_MOTORISTA").isNull() ||
        !q_.fieldByName("CODIGO_ENTREGADOR").isNull())
        return;
    db::Field& placa = q_.fieldByName("PLACA_VEICULO");
    const bool semPlaca = placa.isNull();
    // Fills the plate only if the field was empty on entry and the vehicle was found. With troca
    // the hyphen becomes a space: "ABC-1234" is stored as "ABC 1234".
    auto placaDoVeiculo = [&](bool troca) {
        if (!semPlaca || !v) return;
        QString numero = QString::fromStdString((*v)["numero_placa"].asString());
        if (troca) numero.replace('-', ' ');
        placa.setText(numero.toStdString());
        q_.fieldByName("UF_PLACA").setValue((*v)["uf_placa"]);
    };
    if (const auto equipe = db::atMostOne(base(), kEquipeDoVeiculo, {{"veiculo", codigo.value()}})) {
        q_.fieldByName("CODIGO_MOTORISTA").setValue((*equipe)["codigo_motorista"]);
        // The person rules run after each code is set, to fill the name and refuse an inactive
        // person. A refusal throws here, which leaves the remaining crew and the plate unfilled.
        motorista();
        q_.fieldByName("CODIGO_ENTREGADOR").setValue((*equipe)["codigo_entregador"]);
        entregador();
        placaDoVeiculo(true);
    } else {
        placaDoVeiculo(false);
        // Both codes are already null at this point; clearing them together with the names removes
        // a name left over from an earlier code.
        for (const char* nome : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            q_.fieldByName(nome).clear();
    }
}

// Shares pessoa with the general tab, so a driver is looked up and refused in the same way on a
// master and on a child.
void RegrasRomaneioTransbordo::motorista() {
    RegrasRomaneioDetalhe::pessoa(q_, "CODIGO_MOTORISTA", "MOTORISTA_NOME", kMotoristaInativo);
}

void RegrasRomaneioTransbordo::entregador() {
    RegrasRomaneioDetalhe::pessoa(q_, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME", kEntregadorInativo);
}

// The vehicle rule does not call this one, because it proposes a single deliverer.
void RegrasRomaneioTransbordo::entregador2() {
    RegrasRomaneioDetalhe::pessoa(q_, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2", kEntregadorInativo);
}

void RegrasRomaneioTransbordo::travaParaExclusao(const db::Value& filho) {
    // The result is ignored: the query runs for its lock, and a child that no longer exists is no
    // error here.
    db::atMostOne(base(), kTravaFilho, {{"romaneio", filho}});
}

void RegrasRomaneioTransbordo::validaNotasParaExclusao(const db::Value& filho) {
    // Counts invoices in any situation, so even one that is no longer current blocks the deletion.
    const int64_t notas = db::one(base(), kNotasDoFilho, {{"romaneio", filho}})[0].asInt();
    if (notas == 0) return;
    ui::interaction().messageBox("Este romaneio possui " + QString::number(notas) +
                                     " notas fiscais relacionadas!\rTransfira essas notas fiscais para o romaneio "
                                     "mestre para excluir o romaneio.",
                                 ".:: Advertência ::.", ui::BoxIcon::Warning, ui::mbOK);
    aborta();
}

}  // namespace ordax::manifests
