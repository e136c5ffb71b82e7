// The "Expedição" group's file buttons: the warehouse's item file saved where the user chooses (and
// kept in the manifest), and sent by e-mail to the warehouse.
#include <QFile>
#include <stdexcept>

#include "framework/base_dados.h"
#include "manifests/arquivo_armazem.h"
#include "manifests/email_armazem.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/db/connection.h"
#include "platform/ui/interaction.h"

namespace ordax::manifests {

namespace {

using framework::base;

// A null gives an empty text. Going through a decimal with no decimal places keeps exponents and
// fractions out of the file name and the question: 1234.00 becomes "1234".
QString numeroDe(const db::Field& f) {
    return f.isNull() ? QString() : QString::fromStdString(f.value().asDecimal().withScale(0).toString());
}

// Only the value 1 releases the manifest; null counts as not released.
bool liberadoParaExpedicao(const db::Field& expedido) {
    return !expedido.isNull() && expedido.asDouble() == 1;
}

}  // namespace

void TF_Romaneio_Detalhe::B_SalvarArquivoClick() {
    // Pending edits are saved first, so the release mark tested below and the file generated from
    // the database agree with the screen. The manifest then returns to editing.
    if (romaneio().editing()) {
        Grava();
        romaneio().edit();
    }
    if (!liberadoParaExpedicao(campo("EXPEDIDO"))) {
        ui::messageDlg(
            "Para Salvar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, "
            "verifique!",
            ui::DlgType::Error, ui::mbOK);
        return;
    }
    const db::Value numero = campo("SEQUENCIAL_ROMANEIO").value();
    ui::FileDialogOptions opcoes;
    opcoes.fileName = "Romaneio" + numeroDe(campo("SEQUENCIAL_ROMANEIO")) + ".TXT";
    const QString caminho = ui::interaction().saveFileName(opcoes);
    // Cancelling the dialog ends here, before anything is generated or stored.
    if (caminho.isEmpty()) return;

    // Generated once: the same bytes go to the chosen file and, at the end, into the manifest.
    const QByteArray arquivo = geraArquivoArmazem(base(), numero);
    QFile saida(caminho);
    // The three tests run in order and stop at the first failure. Writing 900 of 1000 bytes counts
    // as a failure, and flush pushes out buffered data so that a full disk is noticed before
    // success is announced.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(arquivo) != arquivo.size() ||
        !saida.flush())
        throw std::runtime_error("Não foi possível gravar o arquivo " + caminho.toStdString() + ": " +
                                 saida.errorString().toStdString());
    ui::showMessage("Arquivo Gerado com Sucesso! ");
    saida.close();
    // Reached only after the file was written, so a failed save leaves the manifest's stored copy
    // as it was.
    gravaArquivoGerado(base(), numero, arquivo);
}

void TF_Romaneio_Detalhe::B_EnviarArquivoClick() {
    // isHidden is true only when the panel itself was hidden, not merely because a parent isn't
    // showing, so being on another tab doesn't block the sending.
    if (!liberadoParaExpedicao(campo("EXPEDIDO")) || Panel2->isHidden()) {
        ui::messageDlg(
            "Para Enviar o Arquivo é necessário marcar a opção \"Liberar para Expedição\"! Por favor, "
            "verifique!",
            ui::DlgType::Error, ui::mbOK);
        return;
    }
    const QString numero = numeroDe(campo("SEQUENCIAL_ROMANEIO"));
    if (ui::interaction().messageBox(
            "Deseja enviar o Arquivo referente ao Romaneio " + numero + " por e-mail ao Armazém?", "Atenção",
            ui::BoxIcon::Warning, ui::mbYesNo) != ui::mrYes)
        return;
    try {
        EnviaEmailArmazem(base(), campo("SEQUENCIAL_ROMANEIO").value());
    } catch (const std::runtime_error& e) {
        // Runtime errors are shown here and the editor carries on; exceptions of other types pass
        // to the caller.
        ui::messageDlg(QString::fromUtf8(e.what()), ui::DlgType::Error, ui::mbOK);
    }
}

}  // namespace ordax::manifests
