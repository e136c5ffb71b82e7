// Every form class of the module is created, shown and destroyed, as the module does when a
// window opens and closes; the sanitizer build turns any use of freed memory on the way into a
// failure. Forms whose data controls observe a data source the form holds as a member are the
// ones this guards most.
#include <QApplication>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "fixture.h"
#include "framework/tf_consult_form5.h"
#include "framework/tf_detail_grid2.h"
#include "framework/tf_detail_grid5.h"
#include "framework/tf_entry_grid2.h"
#include "framework/tf_entry_grid5.h"
#include "framework/tf_erro.h"
#include "framework/tf_filtro_global.h"
#include "framework/tf_filtro_global2.h"
#include "framework/tf_global_form.h"
#include "framework/tf_global_form5.h"
#include "framework/tf_login_confirmacao.h"
#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global2.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/tf_pesquisa_global5_report.h"
#include "framework/tf_print_form5.h"
#include "framework/tf_processar_contabilizacao_inconsistencia.h"
#include "framework/tf_relatorio_exportar.h"
#include "framework/tf_single_form.h"
#include "framework/tf_single_form5.h"
#include "framework/tfilter.h"
#include "integrations/cep/u_cep.h"
#include "integrations/sefaz/u_expedicao_login.h"
#include "integrations/sefaz/u_expedicao_novo_consulta_cliente_sefaz.h"
#include "integrations/sefaz/u_sefaz.h"
#include "manifests/tf_informa_motivo_cancelamento.h"
#include "manifests/tf_informar_motivo_remocao_pedido.h"
#include "manifests/tf_login_romaneio.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"
#include "manifests/tf_romaneio_legenda.h"
#include "manifests/tf_visualiza_motivo_cancelamento_pedido.h"
#include "platform/report/preview.h"
#include "platform/textprint/text_preview.h"
#include "platform/ui/data_grid.h"

namespace ordax::test {
namespace {

// The search dialogs show the caller's statement.
const char* const kEmpresas = "SELECT codigo_empresa, razao_social FROM ordax_fis.empresa";

// A second-generation list as a screen builds one: its grid on the list's own data source.
class ListaComGrade : public framework::TF_EntryGrid5 {
  public:
    ListaComGrade() {
        // Set in the constructor, so the list has its statement before it is first shown.
        MainTable.sql() = kEmpresas;
        // The grid is a Qt child of the form, so it is deleted in QWidget's destructor, which runs
        // after the members of the derived classes are gone. The data source it observes is thus
        // destroyed before the grid, and that is the order this class is here to exercise.
        auto* grade = new ui::DataGrid(this);
        grade->setDataSource(&DS_MainTable);
        // Columns are first declared and then put into effect together by applyColumns.
        grade->addColumn("razao_social");
        grade->applyColumns();
        bodyLayout()->addWidget(grade);
    }
};

// Takes its session from ManifestFixture, because several of the forms have a statement to run.
class Forms : public ManifestFixture {};

// One pass through the life of each form: create, show, let events run, close, destroy, let events
// run again. Apart from being visible once shown, nothing about a form's content is checked; the
// aim is that none of these steps touches what is already gone.
TEST_F(Forms, EveryFormIsCreatedShownAndDestroyed) {
    using Make = std::function<std::unique_ptr<QWidget>()>;
    // The table holds functions that make the forms, not the forms themselves. Each is thus built
    // in its turn, with the previous one already destroyed, and a failure in a constructor is
    // reported under that form's name. A new form class of the module needs a line here to be
    // covered.
    const std::pair<const char*, Make> forms[] = {
        {"TF_Global_Form", [] { return std::make_unique<framework::TF_Global_Form>(); }},
        {"TF_Global_Form5", [] { return std::make_unique<framework::TF_Global_Form5>(); }},
        {"TF_Single_Form", [] { return std::make_unique<framework::TF_Single_Form>(); }},
        {"TF_Single_Form5", [] { return std::make_unique<framework::TF_Single_Form5>(); }},
        {"TF_Consult_Form5", [] { return std::make_unique<framework::TF_Consult_Form5>(); }},
        {"TFilter", [] { return std::make_unique<framework::TFilter>(); }},
        {"TF_Erro", [] { return std::make_unique<framework::TF_Erro>(); }},
        {"TF_ProcessarContabilizacaoInconsistencia",
         [] { return std::make_unique<framework::TF_ProcessarContabilizacaoInconsistencia>(); }},
        {"TF_Login_Confirmacao", [] { return std::make_unique<framework::TF_Login_Confirmacao>(); }},
        {"TF_FiltroGlobal", [] { return std::make_unique<framework::TF_FiltroGlobal>(); }},
        {"TF_FiltroGlobal2", [] { return std::make_unique<framework::TF_FiltroGlobal2>(); }},
        {"TF_PesquisaGlobal",
         [] {
             auto f = std::make_unique<framework::TF_PesquisaGlobal>();
             // The search has no statement of its own, so the caller's must be there before the
             // loop shows the dialog.
             f->Query.sql() = kEmpresas;
             return f;
         }},
        {"TF_PesquisaGlobal2", [] { return std::make_unique<framework::TF_PesquisaGlobal2>(); }},
        {"TF_PesquisaGlobal5", [] { return std::make_unique<framework::TF_PesquisaGlobal5>(); }},
        {"TF_PesquisaGlobal5Report",
         [] {
             auto f = std::make_unique<framework::TF_PesquisaGlobal5Report>();
             // The parameters come first: MontaSqlPesquisa builds the search statement from them,
             // so setting Sql after that call would come too late.
             f->parametrosPesquisa.Sql = kEmpresas;
             f->MontaSqlPesquisa();
             return f;
         }},
        {"TF_Print_Form5", [] { return std::make_unique<framework::TF_Print_Form5>(); }},
        {"TF_RelatorioExportar", [] { return std::make_unique<framework::TF_RelatorioExportar>(); }},
        {"TF_EntryGrid2", [] { return std::make_unique<framework::TF_EntryGrid2>(); }},
        {"TF_EntryGrid5 with a grid on its source", [] { return std::make_unique<ListaComGrade>(); }},
        {"TF_DetailGrid2", [] { return std::make_unique<framework::TF_DetailGrid2>(); }},
        {"TF_DetailGrid5", [] { return std::make_unique<framework::TF_DetailGrid5>(); }},
        {"TF_CEP", [] { return std::make_unique<integrations::TF_CEP>(); }},
        {"TF_SEFAZ", [] { return std::make_unique<integrations::TF_SEFAZ>(); }},
        {"TF_ExpedicaoLogin", [] { return std::make_unique<integrations::TF_ExpedicaoLogin>(); }},
        {"TF_ExpedicaoNovoConsultaClienteSefaz",
         [] { return std::make_unique<integrations::TF_ExpedicaoNovoConsultaClienteSefaz>(); }},
        {"TF_Romaneio", [] { return std::make_unique<manifests::TF_Romaneio>(); }},
        {"TF_Romaneio_Legenda", [] { return std::make_unique<manifests::TF_Romaneio_Legenda>(); }},
        {"TF_Login_Romaneio", [] { return std::make_unique<manifests::TF_Login_Romaneio>(); }},
        {"TF_InformaMotivoCancelamento",
         [] { return std::make_unique<manifests::TF_InformaMotivoCancelamento>(); }},
        {"TF_InformarMotivoRemocaoPedido",
         [] { return std::make_unique<manifests::TF_InformarMotivoRemocaoPedido>(); }},
        {"TF_VisualizaMotivoCancelamentoPedido",
         [] { return std::make_unique<manifests::TF_VisualizaMotivoCancelamentoPedido>(); }},
        {"TF_Romaneio_Detalhe_Itens_Pedido",
         [] { return std::make_unique<manifests::TF_Romaneio_Detalhe_Itens_Pedido>(); }},
        {"TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado",
         [] { return std::make_unique<manifests::TF_Romaneio_Detalhe_Pedido_Romaneio_Feriado>(); }},
        {"TF_Preview", [] { return std::make_unique<report::TF_Preview>(); }},
        {"TextPreview",
         [] {
             // The preview shows the caller's document, which outlives it.
             static const textprint::TextDocument documento;
             // The document is a static local because the lambda returns before the preview is
             // shown; an ordinary local would be gone by then.
             return std::make_unique<textprint::TextPreview>(documento);
         }},
    };
    for (const auto& [name, make] : forms) {
        // Names the form in any failure of the steps below, since they all share the same lines.
        SCOPED_TRACE(name);
        // Held as a QWidget, whose virtual destructor lets the reset below destroy the whole
        // derived form.
        std::unique_ptr<QWidget> form = make();
        // Stops the test at once, as the next lines use the form.
        ASSERT_TRUE(form);
        form->show();
        // Showing only queues part of the work. Running the events here lets the form lay out and
        // paint itself while it is alive.
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        // The close event reaches the form while it is still whole; the object itself goes with
        // the reset on the next line.
        form->close();
        form.reset();
        // Whatever the destroyed form left in the queue runs now, so that a late use of it shows
        // up under this form's name and not under the next one's.
        QApplication::processEvents();
    }
}

}  // namespace
}  // namespace ordax::test
