/*
 * Puts a re-invoiced order on a manifest and takes it back off the books.
 * GeraRomaneioRefaturamento locks the bulletin, looks for a manifest one of its live orders
 * already uses, creates one if there is none, then links bulletin, manifest and order and closes
 * the order. DesfazRefaturamento deletes the order with its lines and links and refreshes the
 * bulletin row on screen. The link table boletim_pedido_refaturado joins the two paths: the search
 * reads it, the linking step fills it and the undo empties it for that order. Database errors in
 * the creating path reach the caller as ErroRefaturamento.
 */
#include "manifests/refaturamento_romaneio.h"

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"

namespace ordax::manifests {

namespace {

// The oldest link that still counts gives the manifest. The inner join drops links whose order no
// longer exists, and an order with no situacao is taken as 'A', so it counts as live. A link
// without a manifest is passed over.
const db::Statement kBuscaRomaneioBoletim{
    "manifests.refaturamento_romaneio_boletim",
    "/*PRG# 8339*/\n"
    "SELECT b.sequencial_romaneio FROM ordax_ven.boletim_pedido_refaturado b\n"
    "  JOIN ordax_ven.pedido p ON p.sequencial_pedido = b.sequencial_pedido\n"
    " WHERE b.id_boletim_ocorrencia_dev = :boletim\n"
    "   AND COALESCE(p.situacao, 'A') <> 'F'\n"
    "   AND NOT EXISTS (SELECT 1 FROM ordax_mat.nota_saida ns\n"
    "                    WHERE ns.sequencial_pedido = p.sequencial_pedido AND ns.situacao = 'C')\n"
    "   AND b.sequencial_romaneio IS NOT NULL\n"
    " ORDER BY b.id_boletim_pedido_refaturado LIMIT 1"};

// Two orders of one bulletin saved at once would both find no manifest and each create one: the
// bulletin stays locked until the order's save commits, so the second waits and joins the first's.
const db::Statement kTravaBoletim{
    "manifests.refaturamento_trava_boletim",
    "/*PRG# 8339*/\n"
    "SELECT 1 FROM ordax_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :boletim FOR UPDATE"};

// State, modality, transport kind and shipping place are left to the table's defaults.
const db::Statement kInsereRomaneio{
    "manifests.refaturamento_insere_romaneio",
    "/*PRG# 8339*/\n"
    "INSERT INTO ordax_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida,\n"
    "       sequencial_regiao_venda, usuario_visto, uf_placa, codigo_veiculo, placa_veiculo, placa_carreta,\n"
    "       placa_carreta2, numero_lacre, sequencial_transportadora, liberado, expedido)\n"
    "VALUES (:romaneio, :empresa, ordax.sysdate(), :data_saida, :regiao, :usuario, :uf_placa, :veiculo,\n"
    "        :placa, :carreta, :carreta2, :lacre, :transportadora, 1, 1)"};

// fechado is set in the same transaction that puts the order on the manifest, so an order is not
// left closed without its manifest.
const db::Statement kFechaPedido{"manifests.refaturamento_fecha_pedido",
                                 "/*PRG# 8339*/\n"
                                 "UPDATE ordax_ven.pedido SET fechado = 1 WHERE sequencial_pedido = :pedido"};
// The order goes on at loading position 0; no position is worked out for it here.
const db::Statement kPoePedido{
    "manifests.refaturamento_poe_pedido",
    "/*PRG# 8339*/\n"
    "UPDATE ordax_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = :romaneio\n"
    " WHERE sequencial_pedido = :pedido"};

// Writes back the order number the row already has, so no data changes: the row count is what
// matters. 0 rows means the link does not exist yet and kInsereVinculo must run.
const db::Statement kAtualizaVinculo{
    "manifests.refaturamento_atualiza_vinculo",
    "/*PRG# 8339*/\n"
    "UPDATE ordax_ven.boletim_pedido_refaturado SET sequencial_pedido = :pedido\n"
    " WHERE id_boletim_ocorrencia_dev = :boletim AND sequencial_romaneio = :romaneio\n"
    "   AND sequencial_pedido = :pedido"};
// Run only after kAtualizaVinculo touched no row; run by itself it would add a second link for the
// same bulletin, manifest and order.
const db::Statement kInsereVinculo{
    "manifests.refaturamento_insere_vinculo",
    "/*PRG# 8339*/\n"
    "INSERT INTO ordax_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, "
    "id_boletim_ocorrencia_dev,\n"
    "       sequencial_romaneio, sequencial_pedido)\n"
    "VALUES (nextval('ordax_ven.sq_boletim_pedido_refaturado'), :boletim, :romaneio, :pedido)"};

// Sets the pending flag to 0, which kSituacaoBoletim shows as 'SIM' on a bulletin with
// refaturamento = 1.
const db::Statement kReabreBoletim{"manifests.refaturamento_reabre_boletim",
                                   "/*PRG# 8321*/\n"
                                   "UPDATE ordax_ven.boletim_ocorrencia_dev SET pendente_refaturamento = 0\n"
                                   " WHERE id_boletim_ocorrencia_dev = :boletim"};
// Deletes by order alone, so the order's links go whichever bulletin or manifest they name.
const db::Statement kApagaVinculos{
    "manifests.refaturamento_apaga_vinculos",
    "/*PRG# 8321*/\n"
    "DELETE FROM ordax_ven.boletim_pedido_refaturado WHERE sequencial_pedido = :pedido"};
const db::Statement kZeraItens{
    "manifests.refaturamento_zera_itens",
    "/*PRG# 8321*/\n"
    "UPDATE ordax_ven.item_pedido SET expedido = 0, quantidade_expedido = 0, quantidade_peso = 0\n"
    " WHERE sequencial_pedido = :pedido"};
const db::Statement kApagaItens{"manifests.refaturamento_apaga_itens",
                                "/*PRG# 8321*/\n"
                                "DELETE FROM ordax_ven.item_pedido WHERE sequencial_pedido = :pedido"};
const db::Statement kApagaPedido{"manifests.refaturamento_apaga_pedido",
                                 "/*PRG# 8321*/\n"
                                 "DELETE FROM ordax_ven.pedido WHERE sequencial_pedido = :pedido"};

// With refaturamento = 1, a pending flag of 0 gives 'SIM' and a flag of 1 gives 'NÃO';
// refaturamento = 0 gives 'NÃO' whatever the flag. There is no ELSE, so a null refaturamento gives
// a null description. AtualizaSituacaoRefaturamento reads both columns by these names.
const db::Statement kSituacaoBoletim{
    "manifests.refaturamento_situacao_boletim",
    "/*PRG# 8321*/\n"
    "SELECT pendente_refaturamento,\n"
    "       CASE WHEN refaturamento = 1 AND pendente_refaturamento = 0 THEN 'SIM'\n"
    "            WHEN refaturamento = 1 AND pendente_refaturamento <> 0 THEN 'NÃO'\n"
    "            WHEN refaturamento = 0 THEN 'NÃO' END AS desc_rafaturamento\n"
    "  FROM ordax_ven.boletim_ocorrencia_dev WHERE id_boletim_ocorrencia_dev = :boletim"};

using framework::base;

// Gives null for a missing, closed or empty dataset and for an absent column. This is what lets a
// bulletin without a return manifest pass a null Q_Romaneio: the truck columns are then inserted
// as null.
db::Value campo(db::Dataset* d, const char* nome) {
    if (!d || !d->active() || d->isEmpty()) return {};
    const db::Field* f = d->findField(nome);
    return f ? f->value() : db::Value();
}

// A null plate stays null and an empty text becomes null, so the manifest does not store an empty
// string as a plate.
db::Value placa(db::Dataset* d, const char* nome) {
    const db::Value v = campo(d, nome);
    if (v.isNull()) return v;
    const QString p = placaRefaturamento(QString::fromStdString(v.asString()));
    return p.isEmpty() ? db::Value() : db::Value(p.toStdString());
}

}  // namespace

// "ABC1234" has seven characters and becomes "ABC 1234". That result has eight, so formatting it
// again leaves it alone. Blanks at the ends are ignored when counting, but a text of another
// length is returned just as it came, blanks included.
QString placaRefaturamento(const QString& placa) {
    const QString p = placa.trimmed();
    if (p.size() == 7) return p.left(3) + ' ' + p.mid(3, 4);
    return placa;
}

// 0 stands for "no manifest", and GeraRomaneioRefaturamento creates one on exactly that value.
double BuscaRomaneioBoletim(double boletim) {
    const auto r = db::atMostOne(base(), kBuscaRomaneioBoletim, {{"boletim", boletim}});
    return r ? (*r)[0].asDouble() : 0;
}

// Tries the update first and inserts only when no row matched, so repeating the call for the same
// three numbers adds nothing. Both statements share one transaction, and the commit sits inside
// the try so that its failure carries the same prefix.
void RelacionaPedidoRefaturado(double romaneio, double pedido, double boletim) {
    try {
        db::Transaction t(base());
        const db::Args args{{"pedido", pedido}, {"boletim", boletim}, {"romaneio", romaneio}};
        if (db::run(base(), kAtualizaVinculo, args) == 0) db::run(base(), kInsereVinculo, args);
        t.commit();
    } catch (const std::exception& e) {
        throw ErroRefaturamento(
            std::string("Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r") +
            e.what());
    }
}

// Works in three steps: find or create the manifest, link it to the bulletin, put the order on it.
// The first and last have their own try block and message. The linking call stands outside both,
// since it already throws ErroRefaturamento and a surrounding catch would add a second prefix.
void GeraRomaneioRefaturamento(BoletimRefaturamento& boletim, double pedido, double idBoletim) {
    // Within the caller's transaction (a savepoint of it): the bulletin's lock lasts until the
    // order's save commits. Called alone, the steps below commit together.
    db::Transaction t(base());
    double romaneio = 0;
    try {
        // The lock must come before the search. Searching first could miss a manifest that another
        // save is just about to commit.
        db::run(base(), kTravaBoletim, {{"boletim", idBoletim}});
        romaneio = BuscaRomaneioBoletim(idBoletim);
        if (romaneio == 0) {
            db::Dataset& ped = boletim.Q_Pedido();
            db::Dataset* rom = boletim.Q_Romaneio();
            // The number is drawn before the insert because the link and the order below need it
            // too.
            romaneio = framework::ProximoSequencial("Ordax_Ven.SQ_Romaneio");
            db::run(base(), kInsereRomaneio,
                    {{"romaneio", romaneio},
                     {"empresa", campo(&ped, "CODIGO_EMPRESA")},
                     {"data_saida", campo(&ped, "DATA_EMISSAO")},
                     {"regiao", campo(&ped, "SEQUENCIAL_REGIAO_VENDA")},
                     {"usuario", framework::UsuarioBanco().toStdString()},
                     {"uf_placa", campo(rom, "UF_PLACA")},
                     {"veiculo", campo(rom, "CODIGO_VEICULO")},
                     {"placa", placa(rom, "PLACA_VEICULO")},
                     {"carreta", placa(rom, "PLACA_CARRETA")},
                     {"carreta2", placa(rom, "PLACA_CARRETA2")},
                     {"lacre", campo(rom, "NUMERO_LACRE")},
                     {"transportadora", campo(rom, "SEQUENCIAL_TRANSPORTADORA")}});
        }
    } catch (const std::exception& e) {
        throw ErroRefaturamento(std::string("Problemas ao Gerar o Romaneio! \r") + e.what());
    }
    // Without a valid manifest number nothing is linked, and the function leaves without
    // committing.
    if (romaneio <= 0) return;
    RelacionaPedidoRefaturado(romaneio, pedido, idBoletim);
    try {
        // Part of the caller's work on the order: committed with it.
        db::run(base(), kFechaPedido, {{"pedido", pedido}});
        db::run(base(), kPoePedido, {{"pedido", pedido}, {"romaneio", romaneio}});
    } catch (const std::exception& e) {
        throw ErroRefaturamento(std::string("Problemas ao Relacionar o Pedido com o Romaneio! \r") +
                                e.what());
    }
    t.commit();
}

// Removes the order in one transaction, then refreshes the screen. The manifest row is not
// deleted, but with the link gone this order no longer leads BuscaRomaneioBoletim to it.
void DesfazRefaturamento(BoletimRefaturamento& boletim, double pedido, bool manterPendencia) {
    {
        db::Transaction t(base());
        if (!manterPendencia)
            db::run(base(), kReabreBoletim,
                    {{"boletim", campo(&boletim.MainTable(), "ID_BOLETIM_OCORRENCIA_DEV")}});
        // Links and lines are deleted before the order they refer to; the order row goes last.
        db::run(base(), kApagaVinculos, {{"pedido", pedido}});
        db::run(base(), kZeraItens, {{"pedido", pedido}});
        db::run(base(), kApagaItens, {{"pedido", pedido}});
        db::run(base(), kApagaPedido, {{"pedido", pedido}});
        t.commit();
    }
    // Called after the block has ended the transaction, so the screen gets the state as written by
    // the update above.
    AtualizaSituacaoRefaturamento(boletim);
}

// Rereads the bulletin from the database and does not trust the values on screen, which the
// updates above do not touch.
void AtualizaSituacaoRefaturamento(BoletimRefaturamento& boletim) {
    db::Dataset& b = boletim.MainTable();
    const auto r =
        db::atMostOne(base(), kSituacaoBoletim, {{"boletim", campo(&b, "ID_BOLETIM_OCORRENCIA_DEV")}});
    // Fields are set only while the row is being edited; otherwise, or when the bulletin is not
    // found, the screen keeps what it shows.
    if (!r || !b.editing()) return;
    b.fieldByName("PENDENTE_REFATURAMENTO").setValue((*r)["pendente_refaturamento"]);
    b.fieldByName("DESC_RAFATURAMENTO").setValue((*r)["desc_rafaturamento"]);
}

}  // namespace ordax::manifests
