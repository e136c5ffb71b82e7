#pragma once
// The manifest row's rules: the defaults of a new manifest, the checks before it is saved and the
// guard before it is deleted. They work on the manifest dataset and read what they need of the
// screen around them through ContextoRomaneio; questions and refusals go through the interaction
// service. No widget is reached from here, so the rules are tested without a window.
#include <QString>
#include <memory>

#include "manifests/consulta_sefaz_liberacao.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace ordax::manifests {

// What the rules need of the list and of the manifest editor.
class ContextoRomaneio {
  public:
    virtual ~ContextoRomaneio() = default;

    // The company chosen in the list (Null when none) and one of its settings (Null when unknown).
    virtual db::Value empresaEscolhida() const = 0;
    virtual db::Value parametroEmpresa(const char* coluna) const = 0;

    // The editor's load controls: the release box (its caption, and whether this save releases
    // the manifest), the transport-document order field and what the carrier field shows.
    virtual QString legendaLiberacao() const = 0;
    virtual bool liberando() const = 0;
    virtual bool ctePedidoVisivel() const = 0;
    virtual QString textoTransportadora() const = 0;

    // Where the focus goes after a refusal.
    virtual void focaLacre() = 0;
    virtual void focaCtePedido() = 0;

    // The customers' registration check that a release runs.
    virtual std::unique_ptr<ConsultaSefazLiberacao> consultaSefaz() = 0;
};

class RegrasRomaneio {
  public:
    RegrasRomaneio(db::Dataset& romaneio, ContextoRomaneio& tela) : q_(romaneio), tela_(tela) {}

    // A new manifest: the chosen company, its default freight modality, a number of its own.
    void preencheNovo();

    // Every check before a save, in the order the user meets them. A refusal tells the user and
    // throws the silent abort; some checks fill or clear columns instead.
    void validaGravacao();

    // The checks one by one.
    void lacreSoComPedidosEncerrados();
    void transportadoraExternaExigePedidoCte();
    void pedidoCteDaTransportadoraComSaldo();
    // The transport-document order as it stands: registered, issued by the manifest's carrier,
    // neither closed nor cancelled, with a balance. Also the editor's rule for the field.
    void pedidoCteValido();
    void expedicaoArmazemComArmazem();
    void transbordoComSetorEntrega();
    void placaComUf();
    void liberacaoComClientesConsultados();
    void pesagemAlteradaUtilizavel();
    void pessoasAtivas();
    void veiculoAtivo();
    void pesagemNaoCancelada();
    void transportadoraInformada();
    void dataInformada();
    void horarioZeroSemHorario();
    void containerDaExportacao();
    void alteracaoDaDataConfirmada();
    void tipoOperacaoSoComMultiCte();

    // Before a delete: no orders on the load and no health certificates.
    void validaExclusao();

  private:
    bool inserindo() const;
    bool alterando() const;
    // Freight modalities 2 and 9 (third parties, no freight) need no carrier data.
    bool exigeDadosDoFrete() const;
    db::Value romaneio() const;

    db::Dataset& q_;
    ContextoRomaneio& tela_;
};

}  // namespace ordax::manifests
