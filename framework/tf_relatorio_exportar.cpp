/*
 * Asks for a target path and a format, then hands the writing to a print form that the dialog
 * owns. Excel takes its rows from Q_Registro and PDF its pages from ppRelatorio; both are plain
 * pointers that the caller sets before saving and that must outlive the save, as the dialog does
 * not delete them.
 */
#include "framework/tf_relatorio_exportar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/tf_print_form5.h"
#include "platform/ui/guard.h"

namespace ordax::framework {

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent), F_Print_Form5(std::make_unique<TF_Print_Form5>()) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    // Only "Salvar" and "Sair" have a use here.
    Panel_ToolBar->setButtonVisible(b_detalhe, false);
    Panel_ToolBar->setButtonVisible(b_imprime, false);

    auto* row = new QHBoxLayout;
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setMinimumWidth(360);
    b_arquivo = new QToolButton(this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    row->addWidget(caminho, 1);
    row->addWidget(b_arquivo);
    row->addWidget(cxComboFormaExportar);
    bodyLayout()->addLayout(row);
    ui::connectGuarded(b_arquivo, &QToolButton::clicked, this, [this](bool) { b_arquivoClick(); });
    TF_RelatorioExportar::retranslateUi();
}

// Defaulted here and not in the header, where TF_Print_Form5 is only declared and unique_ptr could
// not delete it.
TF_RelatorioExportar::~TF_RelatorioExportar() = default;

void TF_RelatorioExportar::retranslateUi() {
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Exportar"));
    // Set after the base texts, so that this caption replaces the one B_Localiza had.
    setButtonTexts(B_Localiza, tr("&Salvar"));
}

// Each show goes back to Excel, while the path typed before stays.
void TF_RelatorioExportar::formShow() {
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick() {
    ui::FileDialogOptions o;
    o.defaultExt = QStringLiteral("xlsx");
    o.fileName = caminho->text();
    const QString nome = ui::interaction().saveFileName(o);
    // An empty name, as from a cancelled dialog, leaves the typed path alone.
    if (!nome.isEmpty()) caminho->setText(nome);
}

void TF_RelatorioExportar::B_LocalizaClick() {
    setActiveControl(nullptr);
    if (caminho->text().isEmpty()) {
        ui::messageDlg(tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                       ui::DlgType::Information, ui::mbOK);
        caminho->setFocus();
        return;
    }
    // The item texts are not translated, so this comparison holds in every language.
    if (cxComboFormaExportar->currentText() == QStringLiteral("PDF")) {
        if (ppRelatorio) F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text());
    } else if (Q_Registro) {
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}

}  // namespace ordax::framework
