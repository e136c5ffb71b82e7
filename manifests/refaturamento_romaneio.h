#pragma once
// The manifests of re-invoiced orders. When goods come back under a return bulletin and are sold
// again, the new order travels on a manifest of its own, released for invoicing and shipping at
// once, carrying the truck data of the manifest the goods came back on; all re-invoicing orders
// of a bulletin share that manifest while one of them is still alive. The caller is the order
// editor's action that adds a bulletin's products to a re-invoicing order: it passes the bulletin
// screen's datasets and, on any failure, shows "Não foi possível incluir o pedido. " and undoes
// the order with DesfazRefaturamento.
#include <QString>
#include <stdexcept>

namespace ordax::db {
class Dataset;
}  // namespace ordax::db

namespace ordax::manifests {

// What the bulletin screen offers: the bulletin (ID_BOLETIM_OCORRENCIA_DEV, PENDENTE_REFATURAMENTO,
// DESC_RAFATURAMENTO), the re-invoicing order's header (CODIGO_EMPRESA, DATA_EMISSAO,
// SEQUENCIAL_REGIAO_VENDA) and the manifest the goods came back on (null when there is none:
// the new manifest then has no truck data).
class BoletimRefaturamento {
  public:
    virtual ~BoletimRefaturamento() = default;
    virtual db::Dataset& MainTable() = 0;
    virtual db::Dataset& Q_Pedido() = 0;
    virtual db::Dataset* Q_Romaneio() = 0;
};

// A step that failed, with its Portuguese prefix and the database's text.
class ErroRefaturamento : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The manifest of the bulletin's re-invoicing orders while one of them is neither invoiced away
// ('F') nor has a cancelled invoice; 0 when there is none.
double BuscaRomaneioBoletim(double boletim);
// Finds or creates the bulletin's manifest and puts the order on it.
void GeraRomaneioRefaturamento(BoletimRefaturamento& boletim, double pedido, double idBoletim);
// Records that the order is the bulletin's on that manifest (once per bulletin, manifest and order).
void RelacionaPedidoRefaturado(double romaneio, double pedido, double boletim);
// Drops a re-invoicing order with its lines and links; the bulletin goes back to "done" unless
// `manterPendencia` (the bulletin screen's own flag) is set.
void DesfazRefaturamento(BoletimRefaturamento& boletim, double pedido, bool manterPendencia);
// Copies the bulletin's re-invoicing state into the bulletin screen's row while it is edited.
void AtualizaSituacaoRefaturamento(BoletimRefaturamento& boletim);

// A plate as the manifest stores it: seven characters become three, a blank and four.
QString placaRefaturamento(const QString& placa);

}  // namespace ordax::manifests
