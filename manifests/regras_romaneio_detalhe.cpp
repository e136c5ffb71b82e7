/*
 * Fills in what follows from a key the user has just entered on the manifest: each handler reads
 * the key from the dataset, looks up its record and writes the dependent columns (names, plates,
 * ids), and several then adjust the editor through tela_. A refusal shows a message and throws
 * db::SilentAbort, which skips the rest of the handler; columns already written by then stay
 * written. The handlers read keys from the row and not from arguments, so a key must be in the
 * dataset before its handler runs. veiculo() depends on this when it sets the crew codes and then
 * calls motorista() and entregador().
 */
#include "manifests/regras_romaneio_detalhe.h"

#include <QString>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "platform/db/connection.h"
#include "platform/db/statement.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

using framework::base;

db::Value campo(const db::Dataset& q, const char* nome) {
    return q.fieldByName(nome).value();
}

const db::Statement kTransportadora{
    "manifests.editor_transportadora",
    "/*PRG # 4233*/ SELECT razao_social, gerar_conhecimento_transporte, utiliza_sistema_monitoramento,\n"
    "       id_entidade, placa_veiculo, uf_placa\n"
    "  FROM ordax_ven.transportadora WHERE sequencial_transportadora = :transportadora"};
// The plate's hyphen becomes a space, so a registered ABC-1234 reaches the manifest as ABC 1234,
// and the description is cut to 30 characters.
const db::Statement kEquipamento{
    "manifests.editor_equipamento",
    "/*PRG # 4233*/ SELECT substr(ordax_fro.descricao_equipamento(codigo_equipamento), 1, 30) AS descricao,\n"
    "       replace(numero_placa, '-', ' ') AS placa, uf_placa\n"
    "  FROM ordax_fro.equipamento WHERE codigo_equipamento = :veiculo"};
}  // namespace

// Both joins are inner, so a vehicle whose parameters name only a driver, or only a deliverer,
// gives no row and counts in veiculo() as having no usual crew.
const db::Statement kEquipeDoVeiculo{
    "manifests.editor_equipe_do_veiculo",
    "/*PRG # 4233*/ SELECT pe.codigo_motorista, pe.codigo_entregador\n"
    "  FROM ordax_ven.parametro_equipamento pe\n"
    "  JOIN ordax_rh.funcionario m ON m.codigo_funcionario = pe.codigo_motorista\n"
    "  JOIN ordax_rh.funcionario e ON e.codigo_funcionario = pe.codigo_entregador\n"
    " WHERE pe.codigo_equipamento = :veiculo"};

namespace {

const db::Statement kFuncionario{"manifests.editor_funcionario",
                                 "/*PRG # 4233*/ SELECT nome, id_entidade FROM ordax_rh.funcionario\n"
                                 " WHERE codigo_funcionario = :codigo"};
const db::Statement kRegiaoVenda{
    "manifests.editor_regiao_venda",
    "/*PRG # 4233*/ SELECT nome FROM ordax_fin.regiao_venda WHERE sequencial_regiao_venda = :regiao"};
// The inner join makes a weighing without a category count as not found. A Null cancelado is read
// as 0, so pesagem() can compare it as a number.
const db::Statement kPesagem{"manifests.editor_pesagem",
                             "/*PRG # 4233*/ SELECT p.placa, p.uf_placa, p.id_pesagem, p.data_tara, "
                             "COALESCE(p.cancelado, 0) AS cancelado\n"
                             "  FROM ordax_pec.pesagem p\n"
                             "  JOIN ordax_pec.categoria_pesagem c ON c.id_categoria_pesagem = "
                             "p.id_categoria_pesagem\n"
                             " WHERE p.id_pesagem = :pesagem"};
// The user enters codigo_setor_entrega, while the manifest also keeps id_setor_entrega; this query
// turns the one into the other.
const db::Statement kSetorEntrega{
    "manifests.editor_setor_entrega",
    "/*PRG # 4233*/ SELECT id_setor_entrega, descricao FROM ordax_ven.setor_entrega\n"
    " WHERE codigo_setor_entrega = :codigo"};
const db::Statement kArmazem{
    "manifests.editor_armazem",
    "/*PRG # 4233*/ SELECT nome, forma_integracao FROM ordax_ven.armazem_exportacao\n"
    " WHERE id_armazem_exportacao = :armazem"};

// Builds the query of possible masters for :data and :empresa, shared by the list and by the check
// of a typed number. The first matching WHEN decides the class. With 2 of 3 orders invoiced,
// plate, state and seal give 'A'; modality 9 needs only the seal; otherwise it is 'P'. With 3 of 3
// invoiced, 3 of 4 notes printed give 'F' and 4 of 4 give 'I'. The join to the totals is inner, so
// a manifest with no counted order is not offered at all.
std::string textoCandidatos() {
    // Orders count on their manifest's master (a child's orders are the master's), and only those
    // with a charge species, a category, something to invoice and a manifest of the day.
    return "SELECT r.sequencial_romaneio, r.placa_veiculo, f.nome AS motorista, r.data,\n"
           "       CASE WHEN n.pedidos_faturados < n.pedidos AND r.placa_veiculo IS NOT NULL\n"
           "                 AND r.uf_placa IS NOT NULL AND r.numero_lacre IS NOT NULL THEN 'A'\n"
           "            WHEN n.pedidos_faturados < n.pedidos AND r.codigo_modalidade_frete = 9\n"
           "                 AND r.numero_lacre IS NOT NULL THEN 'A'\n"
           "            WHEN n.pedidos_faturados < n.pedidos THEN 'P'\n"
           "            WHEN n.notas_impressas < n.notas_fiscais THEN 'F'\n"
           "            WHEN n.notas_impressas > 0 AND n.notas_impressas >= n.notas_fiscais THEN 'I'\n"
           "            WHEN n.pedidos_faturados >= n.pedidos THEN 'F'\n"
           "            ELSE 'P' END AS classe\n"
           "  FROM ordax_ven.romaneio r\n"
           "  JOIN (SELECT x.mestre,\n"
           "               sum(CASE WHEN COALESCE(x.situacao, ' ') <> 'C' THEN 1 ELSE 0 END) AS pedidos,\n"
           "               sum(CASE WHEN x.situacao = 'F' THEN\n"
           "                        CASE WHEN x.reentrega = 0 THEN 1 ELSE x.entregas END ELSE 0 END)\n"
           "                 AS pedidos_faturados,\n"
           "               sum(CASE WHEN COALESCE(x.reentrega, 0) = 0 THEN x.notas ELSE x.entregas END)\n"
           "                 AS notas_fiscais,\n"
           "               sum(CASE WHEN COALESCE(x.reentrega, 0) = 0 THEN x.impressas ELSE x.entregas END)\n"
           "                 AS notas_impressas\n"
           "          FROM (SELECT COALESCE(rp.sequencial_romaneio_mestre, rp.sequencial_romaneio) AS "
           "mestre,\n"
           "                       p.situacao, p.reentrega,\n"
           "                       (SELECT count(*) FROM ordax_ven.controle_pedido_entregas ce\n"
           "                         WHERE ce.sequencial_pedido = p.sequencial_pedido AND ce.situacao = 'F'\n"
           "                           AND ce.sequencial_romaneio_reentrega = rp.sequencial_romaneio) AS "
           "entregas,\n"
           "                       (SELECT count(*) FROM ordax_mat.nota_saida ns\n"
           "                         WHERE COALESCE(ns.sq_pedido_remessa_conta_ordem, ns.sequencial_pedido)\n"
           "                               = p.sequencial_pedido\n"
           "                           AND COALESCE(ns.origem, ' ') <> 'M') AS notas,\n"
           "                       (SELECT count(*) FROM ordax_mat.nota_saida ns\n"
           "                         WHERE COALESCE(ns.sq_pedido_remessa_conta_ordem, ns.sequencial_pedido)\n"
           "                               = p.sequencial_pedido\n"
           "                           AND COALESCE(ns.origem, ' ') <> 'M'\n"
           "                           AND (ns.situacao IN ('C', 'R', 'I')\n"
           "                                OR (ns.situacao = 'G'\n"
           "                                    AND COALESCE(cat.gera_doc_sem_validade_fiscal, 1) <> 0)))\n"
           "                         AS impressas\n"
           "                  FROM ordax_ven.pedido p\n"
           "                  JOIN ordax_ven.romaneio rp ON rp.sequencial_romaneio = p.sequencial_romaneio\n"
           "                  JOIN ordax_ven.categoria_pedido cat\n"
           "                    ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
           "                 WHERE p.id_especie_cobranca IS NOT NULL\n"
           "                   AND CAST(rp.data AS date) = CAST(:data AS date)\n"
           "                   AND EXISTS (SELECT 1 FROM ordax_ven.item_pedido i\n"
           "                                WHERE i.sequencial_pedido = p.sequencial_pedido\n"
           "                                  AND i.quantidade_faturar > 0)) x\n"
           "         GROUP BY x.mestre) n ON n.mestre = r.sequencial_romaneio\n"
           "  LEFT JOIN ordax_rh.funcionario f ON f.codigo_funcionario = r.codigo_motorista\n"
           " WHERE COALESCE(r.transbordo_carga, 0) = 0\n"
           "   AND COALESCE(r.situacao, 'A') <> 'C'\n"
           "   AND CAST(r.data AS date) = CAST(:data AS date)\n"
           "   AND r.codigo_empresa = :empresa\n"
           "   AND r.sequencial_romaneio_mestre IS NULL\n";
}

// Narrows the list's own query to one number, so a typed master is accepted only if the list would
// offer it. The class filter is repeated in sqlCandidatosMestre(), and the two must change
// together.
const db::Statement kRomaneioMestre{"manifests.editor_romaneio_mestre",
                                    "/*PRG # 4233*/ SELECT c.placa_veiculo, c.motorista FROM (\n" +
                                        textoCandidatos() +
                                        ") c\n WHERE c.classe NOT IN ('F', 'I') AND c.sequencial_romaneio = "
                                        ":mestre"};

}  // namespace

// Leaves only classes 'A' and 'P', the masters that still have orders to invoice. Whoever runs the
// text must bind :data and :empresa.
std::string RegrasRomaneioDetalhe::sqlCandidatosMestre() {
    return "SELECT c.* FROM (\n" + textoCandidatos() + ") c\n WHERE c.classe NOT IN ('F', 'I')";
}

// An empty carrier and an unknown one both lose the name and the transport-document order, and
// that field is hidden. A known carrier fills the row, but must also be active.
void RegrasRomaneioDetalhe::transportadora() {
    db::Field& codigo = q_.fieldByName("SEQUENCIAL_TRANSPORTADORA");
    if (codigo.isNull()) {
        q_.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").clear();
        q_.fieldByName("ID_CTE_PEDIDO").clear();
        tela_.exibePedidoCte(false);
    } else {
        const auto t = db::atMostOne(base(), kTransportadora, {{"transportadora", codigo.value()}});
        if (t) {
            q_.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").setValue((*t)["razao_social"]);
            const db::Value gera = (*t)["gerar_conhecimento_transporte"];
            // The transport-document order field shows only when the carrier's flag is exactly 1;
            // Null counts as no.
            tela_.exibePedidoCte(!gera.isNull() && gera.asInt() == 1);
            q_.fieldByName("UTILIZA_SISTEMA_MONITORAMENTO").setValue((*t)["utiliza_sistema_monitoramento"]);
            const db::Value entidade = (*t)["id_entidade"];
            // A carrier without an entity is checked as entity 0. The refusal leaves before the
            // plate is filled and before the weight and the monitoring tab are refreshed.
            if (framework::EntidadeAtiva(entidade.isNull() ? 0 : entidade.asDouble()) == 0) {
                ui::messageDlg(
                    "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                    "Entidades! ",
                    ui::DlgType::Error, ui::mbOK);
                throw db::SilentAbort();
            }
        } else {
            q_.fieldByName("RAZAO_SOCIAL_TRANSPORTADORA").clear();
            q_.fieldByName("ID_CTE_PEDIDO").clear();
            q_.fieldByName("UTILIZA_SISTEMA_MONITORAMENTO").setInt(0);
            tela_.exibePedidoCte(false);
        }
    }
    db::Field& placa = q_.fieldByName("PLACA_VEICULO");
    // The carrier's plate is only a default: one already on the manifest, typed or brought by a
    // vehicle or a weighing, is kept together with its state. When the plate is empty, the state
    // is replaced along with it, so the pair comes from one source.
    if (placa.isNull() && !codigo.isNull()) {
        if (const auto t = db::atMostOne(base(), kTransportadora, {{"transportadora", codigo.value()}})) {
            placa.setValue((*t)["placa_veiculo"]);
            q_.fieldByName("UF_PLACA").setValue((*t)["uf_placa"]);
        }
    }
    // Reached for an empty, a known and an unknown carrier alike, once the row has its final
    // values; only the refusal above skips it.
    tela_.reabrePeso();
    tela_.exibeAbaMonitoramento();
}

// An emptied vehicle loses only its description; plate, weighing and crew stay as they are. A new
// one replaces the plate and state without asking, and then proposes a crew if none is set.
void RegrasRomaneioDetalhe::veiculo() {
    db::Field& codigo = q_.fieldByName("CODIGO_VEICULO");
    if (codigo.isNull()) {
        q_.fieldByName("VEICULO_DESCRICAO").clear();
        return;
    }
    // Not found and inactive are refused as the save refuses them.
    RegrasRomaneio(q_, tela_.registro()).veiculoAtivo();
    // Exactly one row is expected here, which holds because the check above has already thrown for
    // a vehicle that does not exist.
    const db::Row e = db::one(base(), kEquipamento, {{"veiculo", codigo.value()}});
    q_.fieldByName("VEICULO_DESCRICAO").setValue(e["descricao"]);
    tela_.reabrePeso();
    // A new vehicle brings its own plate and drops the weighing of the old one.
    q_.fieldByName("PLACA_VEICULO").setValue(e["placa"]);
    q_.fieldByName("UF_PLACA").setValue(e["uf_placa"]);
    q_.fieldByName("ID_PESAGEM").clear();
    // With the weighing gone, plate and state can be typed again, the same state pesagem() sets
    // for an empty weighing.
    tela_.habilitaPlaca(true);
    tela_.habilitaUfPlaca(true);

    // The usual crew is proposed only when driver and deliverer are both empty. If just one of
    // them is filled, nothing is changed, so a choice already made is not overwritten.
    if (!q_.fieldByName("CODIGO_MOTORISTA").isNull() || !q_.fieldByName("CODIGO_ENTREGADOR").isNull()) return;
    if (const auto equipe = db::atMostOne(base(), kEquipeDoVeiculo, {{"veiculo", codigo.value()}})) {
        // The code goes in first because motorista() reads it from the row. If the driver is
        // inactive, its throw ends the method here and the deliverer is not filled.
        q_.fieldByName("CODIGO_MOTORISTA").setValue((*equipe)["codigo_motorista"]);
        motorista();
        q_.fieldByName("CODIGO_ENTREGADOR").setValue((*equipe)["codigo_entregador"]);
        entregador();
    } else {
        // Both codes are already empty at this point, so what this really removes is a name left
        // over from an earlier crew.
        for (const char* nome :
             {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
            q_.fieldByName(nome).clear();
    }
}

// Shared by the driver and both deliverers: the caller passes the code column, the name column and
// the message for an inactive person. An empty code skips the query and is treated like an unknown
// one.
void RegrasRomaneioDetalhe::pessoa(db::Dataset& q, const char* codigo, const char* nome,
                                   const char* mensagem) {
    const db::Value chave = campo(q, codigo);
    const auto f = chave.isNull() ? std::nullopt : db::atMostOne(base(), kFuncionario, {{"codigo", chave}});
    // Written in every case, so an empty or unknown code wipes the previous person's name. The
    // code itself stays in the row and no message is shown.
    q.fieldByName(nome).setValue(f ? (*f)["nome"] : db::Value());
    if (!f || (*f)["nome"].isNull()) return;
    const db::Value entidade = (*f)["id_entidade"];
    // A person without an entity is checked as entity 0. On refusal the code and the name just
    // written remain in the row.
    if (framework::EntidadeAtiva(entidade.isNull() ? 0 : entidade.asDouble()) != 0) return;
    ui::messageDlg(QString::fromUtf8(mensagem), ui::DlgType::Error, ui::mbOK);
    throw db::SilentAbort();
}

void RegrasRomaneioDetalhe::motorista() {
    pessoa(q_, "CODIGO_MOTORISTA", "MOTORISTA_NOME",
           "Atenção! Esse Motorista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

void RegrasRomaneioDetalhe::entregador() {
    pessoa(q_, "CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
           "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

// The second deliverer has its own pair of columns and is not part of the vehicle's usual crew:
// veiculo() neither fills nor clears it.
void RegrasRomaneioDetalhe::entregador2() {
    pessoa(q_, "CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
           "Atenção! Esse Entregador encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ");
}

// An empty or unknown region clears the name and is not refused; the code is left as entered.
void RegrasRomaneioDetalhe::regiaoVenda() {
    const db::Value regiao = campo(q_, "SEQUENCIAL_REGIAO_VENDA");
    const auto r = regiao.isNull() ? std::nullopt : db::atMostOne(base(), kRegiaoVenda, {{"regiao", regiao}});
    q_.fieldByName("NOME_REGIAO").setValue(r ? (*r)["nome"] : db::Value());
}

// Accepts a master only if the candidates' query still finds it. One whose orders are all invoiced
// is class 'F' or 'I' and is refused, as is one that is cancelled, a transshipment or itself the
// child of another master.
void RegrasRomaneioDetalhe::romaneioMestre() {
    db::Field& mestre = q_.fieldByName("SEQUENCIAL_ROMANEIO_MESTRE");
    if (mestre.isNull()) return;
    // Company and date come from the screen and not from the manifest row. A Null company equals
    // nothing in SQL, so no master would be found and the number would be refused.
    const auto m = db::atMostOne(base(), kRomaneioMestre,
                                 {{"empresa", tela_.empresaEscolhida()},
                                  {"data", db::Value(tela_.dataReferencia())},
                                  {"mestre", mestre.value()}});
    if (!m) {
        ui::messageDlg("Atenção! Romaneio mestre incompatível.", ui::DlgType::Information, ui::mbOK);
        // The number is cleared before the throw, so the refused master does not stay in the row
        // when the focus returns to its field.
        mestre.clear();
        tela_.focaRomaneioMestre();
        throw db::SilentAbort();
    }
    const db::Value placa = (*m)["placa_veiculo"];
    const QString motorista = QString::fromStdString((*m)["motorista"].asString());
    // Plate ABC1D23 with driver JOSE shows as "ABC1D23 - JOSE"; without a plate the driver's name
    // stands alone, with no dash in front.
    const QString descricao =
        placa.isNull() ? motorista : QString::fromStdString(placa.asString()) + " - " + motorista;
    q_.fieldByName("DESCRICAO_ROMANEIO_MESTRE").setText(descricao.toStdString());
    tela_.exibeAbaMonitoramento();
}

// A weighing supplies the plate and state and locks what it supplied; without one, both fields are
// open for typing.
void RegrasRomaneioDetalhe::pesagem() {
    db::Field& pesagem = q_.fieldByName("ID_PESAGEM");
    if (pesagem.isNull()) {
        tela_.habilitaPlaca(true);
        tela_.habilitaUfPlaca(true);
        return;
    }
    const auto p = db::atMostOne(base(), kPesagem, {{"pesagem", pesagem.value()}});
    // An unknown weighing changes nothing: the number, the plate and the state stay, and the two
    // fields remain enabled or disabled as they were.
    if (!p) return;
    if ((*p)["cancelado"].asInt() == 1) {
        ui::messageDlg("ATENÇÃO! Pesagem Balanção informada foi Cancelada.", ui::DlgType::Error, ui::mbOK);
        // The plate and state go along with the cancelled weighing, since they may have come from
        // it.
        pesagem.clear();
        q_.fieldByName("PLACA_VEICULO").clear();
        q_.fieldByName("UF_PLACA").clear();
        tela_.focaPesagem();
        throw db::SilentAbort();
    }
    q_.fieldByName("UF_PLACA").setValue((*p)["uf_placa"]);
    // The state is copied even when Null, but the plate only when the weighing has one, so a plate
    // already on the manifest survives a weighing without it.
    if (!(*p)["placa"].isNull()) q_.fieldByName("PLACA_VEICULO").setValue((*p)["placa"]);
    // Each field is locked by what the row now holds, not by what the weighing brought. A weighing
    // with plate ABC1234 and no state locks the plate and leaves the state open; a plate kept from
    // before is locked too.
    tela_.habilitaPlaca(q_.fieldByName("PLACA_VEICULO").isNull());
    tela_.habilitaUfPlaca(q_.fieldByName("UF_PLACA").isNull());
}

// Hands over to the manifest row's own rule, so a change to pedidoCteValido() also changes what
// the editor accepts while the field is being filled.
void RegrasRomaneioDetalhe::pedidoCte() {
    RegrasRomaneio(q_, tela_.registro()).pedidoCteValido();
}

void RegrasRomaneioDetalhe::setorEntrega() {
    // An emptied code empties the sector too: the row must not keep a sector the screen no longer
    // shows (the warehouse file would carry it).
    const db::Value codigo = campo(q_, "CODIGO_SETOR_ENTREGA");
    // An unknown code ends like an empty one, with description and id both cleared and no message;
    // only the typed code remains.
    const auto s =
        codigo.isNull() ? std::nullopt : db::atMostOne(base(), kSetorEntrega, {{"codigo", codigo}});
    q_.fieldByName("DESCRICAO_SETOR_ENTREGA").setValue(s ? (*s)["descricao"] : db::Value());
    q_.fieldByName("ID_SETOR_ENTREGA").setValue(s ? (*s)["id_setor_entrega"] : db::Value());
}

// Only location "L" drops the warehouse, id and name together. With another value, or none, the
// warehouse already chosen is kept.
void RegrasRomaneioDetalhe::localExpedicao() {
    if (q_.fieldByName("LOCAL_EXPEDICAO").asString() != "L") return;
    q_.fieldByName("ID_ARMAZEM_EXPORTACAO").clear();
    q_.fieldByName("NOME_ARMAZEM").clear();
}

void RegrasRomaneioDetalhe::armazem() {
    const db::Value armazem = campo(q_, "ID_ARMAZEM_EXPORTACAO");
    const auto a = armazem.isNull() ? std::nullopt : db::atMostOne(base(), kArmazem, {{"armazem", armazem}});
    q_.fieldByName("NOME_ARMAZEM").setValue(a ? (*a)["nome"] : db::Value());
    // The file buttons are hidden only for a warehouse that was found with integration form "W";
    // an empty or unknown one shows them. Testing !a first is what keeps the empty result from
    // being dereferenced.
    tela_.exibeBotoesArquivo(!a || (*a)["forma_integracao"].asString() != "W");
}

}  // namespace ordax::manifests
