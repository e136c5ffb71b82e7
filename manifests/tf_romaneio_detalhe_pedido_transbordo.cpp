#include "manifests/tf_romaneio_detalhe_pedido_transbordo.h"

#include "manifests/tf_romaneio_detalhe_transbordo.h"
#include "manifests/traducoes.h"

namespace ordax::manifests {

TF_Romaneio_Detalhe_Pedido_Transbordo::TF_Romaneio_Detalhe_Pedido_Transbordo(TF_Romaneio_Detalhe_Transbordo& editor)
    : framework::TF_Single_Form(ComTraducoes(&editor)), editor_(editor) {
    setObjectName("F_Romaneio_Detalhe_Pedido_Transbordo");
    retranslateUi();
}

TF_Romaneio_Detalhe_Pedido_Transbordo::~TF_Romaneio_Detalhe_Pedido_Transbordo() = default;

void TF_Romaneio_Detalhe_Pedido_Transbordo::retranslateUi() {
    framework::TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Pedidos"));
}

}  // namespace ordax::manifests
