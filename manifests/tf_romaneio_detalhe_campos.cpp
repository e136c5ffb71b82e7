// The manifest editor's general tab: each code field's exit rule (regras_romaneio_detalhe.h) and
// its lookup, which fills the field and then runs the same rule.
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/u_ordax.h"
#include "manifests/consulta_sefaz_liberacao.h"
#include "manifests/pesquisas_romaneio.h"
#include "manifests/regras_romaneio_detalhe.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"

namespace ordax::manifests {

namespace {

// The save rules' view of the editor, for the checks a field shares with the save.
class RegistroDoEditor : public ContextoRomaneio {
  public:
    // Keeps a reference to the editor and reads it at each question, so the rules see the form as
    // it is at that moment.
    explicit RegistroDoEditor(TF_Romaneio_Detalhe& editor) : f_(editor) {}
    db::Value empresaEscolhida() const override { return f_.lista().empresaEscolhida(); }
    db::Value parametroEmpresa(const char* coluna) const override { return f_.lista().campoEmpresa(coluna); }
    QString legendaLiberacao() const override { return f_.legendaLiberacao(); }
    // True only for the change from 0 to 1 in this edit. A manifest that was already released, 1
    // to 1, isn't being released again.
    bool liberando() const override { return f_.lista().LiberadoOld == 0 && f_.lista().LiberadoNew == 1; }
    bool ctePedidoVisivel() const override { return f_.ctePedidoVisivel(); }
    QString textoTransportadora() const override { return f_.textoTransportadora(); }
    void focaLacre() override { f_.focaLacre(); }
    void focaCtePedido() override { f_.focaCtePedido(); }
    std::unique_ptr<ConsultaSefazLiberacao> consultaSefaz() override {
        return criaConsultaSefaz(&f_.lista());
    }

  private:
    TF_Romaneio_Detalhe& f_;
};

// The general tab as its rules see it.
class ContextoDoEditor : public ContextoRomaneioDetalhe {
  public:
    // The save rules' view is built over the same editor and lives inside this object, so both
    // sets of rules look at one form.
    explicit ContextoDoEditor(TF_Romaneio_Detalhe& editor) : f_(editor), registro_(editor) {}
    db::Value empresaEscolhida() const override { return f_.lista().empresaEscolhida(); }
    db::Date dataReferencia() const override {
        const db::Field& data = f_.lista().Q_Romaneio.fieldByName("DATA");
        // The manifest's own date or, while it has none, the server's current date, so a
        // workstation's wrong clock has no effect. The time of day is dropped in both cases.
        return data.isNull() ? framework::DataHoraServidor().date() : data.asDateTime().date();
    }
    void exibePedidoCte(bool visivel) override { f_.ExibePedidoCTe(visivel); }
    void habilitaPlaca(bool habilitada) override { f_.DBEdit1->setEnabled(habilitada); }
    void habilitaUfPlaca(bool habilitada) override { f_.cmbUF->setEnabled(habilitada); }
    void exibeBotoesArquivo(bool visiveis) override {
        f_.B_SalvarArquivo->setVisible(visiveis);
        f_.B_EnviarArquivo->setVisible(visiveis);
    }
    void reabrePeso() override { f_.ReabrePeso(); }
    void exibeAbaMonitoramento() override { f_.ExibeAbaMonitoramento(); }
    void focaRomaneioMestre() override { f_.DBEdit8->setFocus(); }
    void focaPesagem() override { f_.DBEdit13->setFocus(); }
    // Returns a reference to a member, valid only while this context exists; the rules must not
    // keep it after the call.
    ContextoRomaneio& registro() override { return registro_; }

  private:
    TF_Romaneio_Detalhe& f_;
    RegistroDoEditor registro_;
};

// Runs one rule, given as a pointer to a member function, over the manifest's current row. The
// context and the rules object are built for this call and discarded after it, so nothing carries
// over from one field to the next except what is in the row and on the screen.
template <class Regra>
void aplica(TF_Romaneio_Detalhe& f, Regra regra) {
    ContextoDoEditor tela(f);
    RegrasRomaneioDetalhe regras(f.lista().Q_Romaneio, tela);
    (regras.*regra)();
}

}  // namespace

// The label, the field and its lookup button are shown or hidden together, so no lookup is left
// without its field.
void TF_Romaneio_Detalhe::ExibePedidoCTe(bool visivel) {
    lblPedidoCTe->setVisible(visivel);
    edtPedidoCTe->setVisible(visivel);
    btnPesquisaPedidoCTe->setVisible(visivel);
}

// Like the other exit methods below, it is called both when the user leaves the field and by
// preenche after a lookup. The rule is handed the dataset, so the value must be in the row by
// then, not just typed on the screen.
void TF_Romaneio_Detalhe::DBEdit2Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::transportadora);
}
void TF_Romaneio_Detalhe::DBEdit4Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::veiculo);
}
void TF_Romaneio_Detalhe::DBEdit5Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::motorista);
}
void TF_Romaneio_Detalhe::DBEdit6Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::entregador);
}
void TF_Romaneio_Detalhe::DBE_Entregador2Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::entregador2);
}
void TF_Romaneio_Detalhe::DBEdit7Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::regiaoVenda);
}
void TF_Romaneio_Detalhe::DBEdit8Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::romaneioMestre);
}
// No rule of its own: the weight is simply read again after the transport choice.
void TF_Romaneio_Detalhe::radio_transporteExit() {
    ReabrePeso();
}
void TF_Romaneio_Detalhe::DBEdit13Exit() {
    aplica(*this, &RegrasRomaneioDetalhe::pesagem);
}
void TF_Romaneio_Detalhe::edtPedidoCTeExit() {
    aplica(*this, &RegrasRomaneioDetalhe::pedidoCte);
}
void TF_Romaneio_Detalhe::edt_SetorEntregaExit() {
    aplica(*this, &RegrasRomaneioDetalhe::setorEntrega);
}
void TF_Romaneio_Detalhe::DBELocalExpedicaoExit() {
    aplica(*this, &RegrasRomaneioDetalhe::armazem);
}

// Items 1 and 2 enable the warehouse field and its buttons; only item 2 also shows the
// LOCAL_EXPEDICAO column in the load grid. With item 0, or -1 when nothing is chosen, the column
// is hidden and the warehouse controls are disabled.
void TF_Romaneio_Detalhe::cxDBRGLocalExpedicaoClick() {
    const int item = cxDBRGLocalExpedicao->itemIndex();
    const bool armazem = item == 1 || item == 2;
    if (ui::GridColumn* c = grdCarga->columnByField("LOCAL_EXPEDICAO")) {
        c->visible = item == 2;
        grdCarga->applyColumns();
    }
    // The rule runs only during editing. When the manifest is merely being viewed, the controls
    // still follow the choice but no rule is applied to the row.
    if (!armazem && romaneio().editing()) aplica(*this, &RegrasRomaneioDetalhe::localExpedicao);
    DBELocalExpedicao->setEnabled(armazem);
    // The colour follows the enabled state, so both must be given the same value.
    ui::setEditColour(DBELocalExpedicao, armazem);
    for (QWidget* w : std::initializer_list<QWidget*>{B_Armazem, B_SalvarArquivo, B_EnviarArquivo})
        w->setEnabled(armazem);
}

namespace {

// A lookup's answer goes into the field, and the field's rule runs as if the user had left it.
void preenche(TF_Romaneio_Detalhe& f, const char* campo, const db::Value& valor,
              void (TF_Romaneio_Detalhe::*regra)()) {
    // A null is a cancelled lookup: the field keeps its value and the rule doesn't run.
    // btnPesquisaPedidoCTeClick handles its own cancellation before calling here.
    if (valor.isNull()) return;
    db::Query& q = f.lista().Q_Romaneio;
    // A value can be set only in a row being edited, so a lookup made while viewing opens the
    // edit. A cancelled one doesn't, because of the return above.
    if (!q.editing()) q.edit();
    // Must come before the rule, which works on the row and would otherwise judge the old code.
    q.fieldByName(campo).setValue(valor);
    (f.*regra)();
}

}  // namespace

void TF_Romaneio_Detalhe::b_transportadoraClick() {
    // Focus moves to the field before the search opens, so the field left behind is finished with
    // first and the user continues from this one afterwards. The other lookups do the same.
    DBEdit2->setFocus();
    const db::Value v = pesquisaSimples(this, kPesquisaTransportadora, 3);
    preenche(*this, "SEQUENCIAL_TRANSPORTADORA", v, &TF_Romaneio_Detalhe::DBEdit2Exit);
}

void TF_Romaneio_Detalhe::b_veiculoClick() {
    DBEdit4->setFocus();
    const db::Value v = pesquisaVeiculo(this);
    preenche(*this, "CODIGO_VEICULO", v, &TF_Romaneio_Detalhe::DBEdit4Exit);
}

void TF_Romaneio_Detalhe::b_motoristaClick() {
    DBEdit5->setFocus();
    // The driver and both delivery lookups share this employee search; they differ only in the
    // field filled and the exit rule run.
    preenche(*this, "CODIGO_MOTORISTA", pesquisaSimples(this, kPesquisaFuncionario, 2),
             &TF_Romaneio_Detalhe::DBEdit5Exit);
}

void TF_Romaneio_Detalhe::b_entregadorClick() {
    DBEdit6->setFocus();
    preenche(*this, "CODIGO_ENTREGADOR", pesquisaSimples(this, kPesquisaFuncionario, 2),
             &TF_Romaneio_Detalhe::DBEdit6Exit);
}

void TF_Romaneio_Detalhe::b_entregador2Click() {
    DBE_Entregador2->setFocus();
    preenche(*this, "CODIGO_ENTREGADOR2", pesquisaSimples(this, kPesquisaFuncionario, 2),
             &TF_Romaneio_Detalhe::DBE_Entregador2Exit);
}

void TF_Romaneio_Detalhe::b_regiao_vendaClick() {
    DBEdit7->setFocus();
    const db::Value v = pesquisaSimples(this, kPesquisaRegiaoVenda, 1);
    preenche(*this, "SEQUENCIAL_REGIAO_VENDA", v, &TF_Romaneio_Detalhe::DBEdit7Exit);
}

void TF_Romaneio_Detalhe::b_romaneio_mestreClick() {
    DBEdit8->setFocus();
    // Built only for dataReferencia, so the search uses the same date that the exit rule would get
    // from its own context.
    ContextoDoEditor tela(*this);
    framework::TF_PesquisaGlobal5 pesquisa(this);
    // The search receives the company, the reference date and this manifest's own number as named
    // parameters; the names must match those in the query's text.
    const db::Value v = pesquisa.Open(kPesquisaRomaneioMestre.text(), 1, 2, 1, framework::pgWordSearch, "",
                                      {{"empresa", lista_.empresaEscolhida()},
                                       {"data", db::Value(tela.dataReferencia())},
                                       {"romaneio", campo("SEQUENCIAL_ROMANEIO").value()}});
    preenche(*this, "SEQUENCIAL_ROMANEIO_MESTRE", v, &TF_Romaneio_Detalhe::DBEdit8Exit);
}

void TF_Romaneio_Detalhe::btn_pesagemClick() {
    DBEdit13->setFocus();
    // With a vehicle, only the weighings of its plate (and state, when known).
    const bool porPlaca = !DBEdit4->text().trimmed().isEmpty() && DBEdit4->text().trimmed() != "0";
    framework::TF_PesquisaGlobal5 pesquisa(this);
    // The plate and state are passed in every case, and por_placa tells the query whether to use
    // them: vehicle "12" gives 1, while a blank field or "0" gives 0.
    const db::Value v = pesquisa.Open(kPesquisaPesagem.text(), 3, 1, 1, framework::pgWordSearch, "",
                                      {{"empresa", campo("CODIGO_EMPRESA").value()},
                                       {"por_placa", db::Value(int64_t(porPlaca ? 1 : 0))},
                                       {"placa", campo("PLACA_VEICULO").value()},
                                       {"uf", campo("UF_PLACA").value()}});
    preenche(*this, "ID_PESAGEM", v, &TF_Romaneio_Detalhe::DBEdit13Exit);
}

void TF_Romaneio_Detalhe::btnPesquisaPedidoCTeClick() {
    edtPedidoCTe->setFocus();
    framework::TF_PesquisaGlobal5 pesquisa(this);
    // The search is given the manifest's company and carrier, so the carrier should be filled in
    // before this lookup is used.
    const db::Value v = pesquisa.Open(kPesquisaPedidoCte.text(), 1, 2, 1, framework::pgWordSearch, "",
                                      {{"empresa", campo("CODIGO_EMPRESA").value()},
                                       {"transportadora", campo("SEQUENCIAL_TRANSPORTADORA").value()}});
    // Cancelling the lookup empties the field.
    if (v.isNull()) {
        // Clearing needs the row in edit, just as filling does. The method then returns without
        // running the exit rule, unlike a lookup that brings an order.
        if (!romaneio().editing()) romaneio().edit();
        campo("ID_CTE_PEDIDO").clear();
        return;
    }
    preenche(*this, "ID_CTE_PEDIDO", v, &TF_Romaneio_Detalhe::edtPedidoCTeExit);
}

void TF_Romaneio_Detalhe::b_setor_entregaClick() {
    edt_SetorEntrega->setFocus();
    const db::Value v = pesquisaSimples(this, kPesquisaSetorEntrega, 2);
    preenche(*this, "CODIGO_SETOR_ENTREGA", v, &TF_Romaneio_Detalhe::edt_SetorEntregaExit);
}

void TF_Romaneio_Detalhe::B_ArmazemClick() {
    DBELocalExpedicao->setFocus();
    framework::TF_PesquisaGlobal5 pesquisa(this);
    // This search takes no parameters, so its list doesn't depend on the manifest's company or on
    // other fields of the row.
    const db::Value v = pesquisa.Open(kPesquisaArmazem.text(), 2, 1, 1, framework::pgWordSearch, "");
    preenche(*this, "ID_ARMAZEM_EXPORTACAO", v, &TF_Romaneio_Detalhe::DBELocalExpedicaoExit);
}

}  // namespace ordax::manifests
