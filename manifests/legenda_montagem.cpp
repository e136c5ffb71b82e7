/*
 * Explains the order colours and, on request, shows the holidays that affect two lists of orders.
 * The box does not connect B_Feriados itself: MostraFeriados() needs the SQL of both lists from
 * its caller, opens the box's own two queries through the abre_ callback, and only then shows the
 * holiday dialog.
 */
#include "manifests/legenda_montagem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

#include "manifests/montagem_carga_sql.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"

namespace ordax::manifests {

// The texts keep the load-assembly dialog's translation context.
using Textos = TF_Romaneio_Detalhe_Pedido_Romaneio;

LegendaMontagem::LegendaMontagem(QWidget* pai, Abre abre) : QGroupBox(pai), abre_(std::move(abre)) {
    setObjectName("GB_Legenda");
    auto* l = new QHBoxLayout(this);
    for (QLabel*& legenda : legendas_) {
        legenda = new QLabel(this);
        l->addWidget(legenda);
    }
    B_Feriados = new QToolButton(this);
    B_Feriados->setObjectName("B_Feriados");
    B_Feriados->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    l->addWidget(B_Feriados);
    feriados_ = std::make_unique<TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado>(this);
    retranslate();
}

// Defined here because unique_ptr needs the holiday dialog's complete type to delete it. Members
// are destroyed before the QGroupBox base deletes its children, so the dialog is deleted only
// once.
LegendaMontagem::~LegendaMontagem() = default;

void LegendaMontagem::MostraFeriados(const std::string& pedidos, const std::string& carga, QSize tamanho) {
    abre_(Q_Feriado_Pedidos, montagem::sqlFeriados(pedidos));
    abre_(Q_Feriado_Carga, montagem::sqlFeriados(carga));
    feriados_->setFeriados(&Q_Feriado_Pedidos, &Q_Feriado_Carga);
    if (tamanho.isValid()) feriados_->resize(tamanho);
    feriados_->showModal();
}

void LegendaMontagem::retranslate() {
    setTitle(Textos::tr("Legenda"));
    const QString quadrado = "<span style=\"color:%1\">&#9632;</span> %2";
    // The translated texts are escaped because the label renders them as HTML beside the coloured
    // square.
    legendas_[0]->setText(quadrado.arg("red", Textos::tr("Feriado no local de entrega").toHtmlEscaped()));
    legendas_[1]->setText(quadrado.arg("green", Textos::tr("Pref. Fat. maior que data atual").toHtmlEscaped()));
    legendas_[2]->setText(quadrado.arg("blue", Textos::tr("Faturamento Antecipado").toHtmlEscaped()));
    B_Feriados->setToolTip(Textos::tr("Exibir Feriados"));
}

}  // namespace ordax::manifests
