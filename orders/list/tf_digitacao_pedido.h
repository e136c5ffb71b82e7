#pragma once
// The order list. In this module it is never shown: the manifest editor creates it hidden as the
// host of the order editor, which edits the list's current order header (MainTable). The list owns
// the header dataset with its numbering and defaults, the remarks, the lines of the listed orders
// and the auxiliary datasets the editor and the manifest forms read. Its controls are built in
// tf_digitacao_pedido_tela.cpp, its dataset handlers are in tf_digitacao_pedido_registro.cpp (the
// header's rules in orders/core/regras_pedido.h), the alerts, audit log and order routines in
// tf_digitacao_pedido_rotinas.cpp.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "framework/tf_entry_grid5.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/db/value.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

namespace ordax::integrations {
class TF_SEFAZ;
}

namespace ordax::orders {

class TF_DigitacaoPedido;
class TF_DigitacaoPedidoDetalhe;
class ContextoPedido;

// The list while it exists, and the taxpayer-registration form it owns.
extern TF_DigitacaoPedido* F_DigitacaoPedido;
extern integrations::TF_SEFAZ* F_SEFAZ;
// The currency index of the order's price table, kept by the order editor.
extern double IndiceDolar;

class TF_DigitacaoPedido : public framework::TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_DigitacaoPedido(QWidget* parent = nullptr);
    ~TF_DigitacaoPedido() override;

    // How the list was reached: "CO" for one order from the manifest editor, "CA" its own screen,
    // "BO" an order for a return bulletin (whose client is CODIGO_CLIENTE_REFATURAMENTO).
    QString origem;
    double CODIGO_CLIENTE_REFATURAMENTO = 0;
    // "E" orders are entered by sales team, "R" by sales region.
    QString vFiltro_digitacao_pedido;
    // Set by the list's own screen only.
    int v_controla_numeracao_pedido = 0;
    QString vCalculoFaturamento;
    // False skips the save and post-save rules of the header (the order editor sets it).
    bool validarGravacaoPedido = false;
    // True while the list itself only marks a row for printing: the post skips every rule.
    bool vSelecao = false;
    bool novo = false;
    bool altera = false;
    double codigo_agente = 0;
    QString usuarioInclusaoRomaneio;
    db::Value dataInclusaoRomaneio;
    int vGerarRomaneioPedido = 0;
    bool vExibirQtdeNegociadaMixProduto = false;
    bool vQtdeNegociadaPorItem = false;
    bool ProcessoSimplificadoExpedicaoManual = false;
    bool ChamadaTelaDetalhe = false;
    std::string SqlItemPedido;
    std::string MainTableOriginal;
    // The change description the audit log writes.
    QString Log;

    db::Query Q_Observacoes;
    db::UpdateSql UPD_Observacoes;
    db::DataSource DS_Observacoes{&Q_Observacoes};
    db::Query Q_Empresa;
    db::DataSource DsQ_Empresa{&Q_Empresa};
    db::Query Q_Parametros;
    db::Query Q_VerificaPermissao;
    db::Query Q_Funcionario;
    db::Query Q_ItemPedido;
    db::DataSource DS_ItemPedido{&Q_ItemPedido};
    db::Query Q_AcordoComercial;
    db::Query Q_EspecieCobranca;

    // The controls other screens read: the company, the period, the search field and text, the
    // team and region names of the search, and the actions the creation switches.
    QComboBox* ComboEmpresa;
    // Empty (showing blank) until a period is chosen.
    QDateEdit* Data;
    QDateEdit* DataFinal;
    QComboBox* ComboCampo;
    QLineEdit* Word_Search;
    QLabel* lblEqpVenda;
    QLabel* lbRegiaoVenda;
    QToolButton* B_Cancela;
    QToolButton* B_Carregamento;
    // The order editor's agent field while the editor is open.
    QWidget* DBEdit1 = nullptr;

    // The company's parameters as the list holds them: a column (Null when the list holds another
    // company's), and whether it holds that company's at all.
    db::Value parametroDaEmpresa(const db::Value& empresa, const char* coluna);
    bool temParametrosDe(const db::Value& empresa);
    static bool mesmaEmpresa(const db::Value& a, const db::Value& b);
    // The configuration the order screens read, read when the list is created.
    db::Value configuracao(const char* coluna) const;
    // The settings an editor's show reads (the user's row, the configuration and the list's
    // company's parameters) as they stand now. A list made for one show has just read them and says
    // so with `configuracoesRecemLidas`: that show takes them as they are; any other show has them
    // read again, so a change made since the list read them shows, as when each show read its own.
    void configuracoesRecemLidas() { recemLidas_ = true; }
    void renovaConfiguracoes();

    // The company of the list (Null when none is chosen).
    db::Value empresaEscolhida() const;
    // Puts the company selector, the company row and the company's parameters on a company.
    void escolheEmpresa(const db::Value& codigo);

    // --- the header dataset (tf_digitacao_pedido_registro.cpp) ---
    void MainTableAfterInsert();
    void MainTableNewRecord();
    void MainTableBeforeEdit();
    void MainTableBeforePost();
    void MainTableAfterPost();
    void MainTableAfterCancel();
    void MainTableBeforeDelete();
    void MainTableAfterOpen();
    void MainTableAfterScroll() {}
    void Q_EmpresaAfterOpen();
    void Q_EmpresaAfterScroll();
    void Q_ItemPedidoBeforeOpen();
    void Q_ItemPedidoAfterOpen() {}
    void Q_ObservacoesAfterPost();
    void BuscaPermissaoUsuario();
    void MarcaOrigemRefaturamento(db::Dataset& dataset);
    void CarregaItensPedidosListados();

    // The team and region typed in the search ("0" when the search is by another field).
    QString EqpVenda() const;
    QString RegVenda() const;

    // --- alerts, audit log and order routines (tf_digitacao_pedido_rotinas.cpp) ---
    void verificaPedidoPedentes();
    void verificaPedidoEntregaFutura();
    void Registra_Log_Ordax(QString& Log, const QString& acao, const QString& form);
    void excluiPedido(int64_t codigoEmpresa, int64_t sequencialPedido);
    void excluiIntegracao(int64_t codigoEmpresa, int64_t sequencialPedido);
    void excluiPedidoRoteirizador(int64_t codigoEmpresa, int64_t idRoteirizadorPedido);
    void setFiltroDigitacaoPedido(const QString& tipo);
    void visualizaPedido(bool ativa);
    // --- delivery period, reserved invoice number, client tax status
    //     (tf_digitacao_pedido_situacao_sefaz.cpp) ---
    db::Date DataUtilProrrogada(int dias, db::Date data);
    void geraRegistroNumeroReservado();
    QString ConsultaSituacaoClienteSEFAZ(double cliente, double empresa);
    void RegistraOcorrenciaClienteLista(const QString& cnpj, const QStringList& resposta, double cliente);
    void RegistraBloqueioCliente(double cliente);
    void ConsultaClienteNotaRemessaSituacaoSEFAZ();
    // The registration query of the list's taxpayer form (throws when the list has none).
    int consultaCNPJ(double empresa, const std::string& cnpj, const std::string& uf, std::string& resposta);
    // The order editor open on this list's order, or none.
    TF_DigitacaoPedidoDetalhe* editorAberto() const;
    // The list as the header's rules read it.
    std::unique_ptr<ContextoPedido> contextoRegras();

    // The view-only switch the order editor reads when it is shown.
    bool somenteVisualizacao() const { return somenteVisualizacao_; }

  protected:
    void retranslateUi() override;

  private:
    // The search fields whose text the new-order numbering reads.
    static constexpr int kPesquisaEquipe = 5;
    static constexpr int kPesquisaRegiao = 6;

    void FormCreate();
    void montaTela();
    void montaConsultas();
    void localizaEmpresa(const db::Value& codigo);
    void leParametros(const db::Value& empresa);
    void leConfiguracaoPedidos();
    QDateEdit* criaData(const char* nome);

    QLabel* labelEmpresa_ = nullptr;
    QLabel* labelPeriodo_ = nullptr;
    QLabel* labelA_ = nullptr;
    QLabel* labelPesquisa_ = nullptr;
    bool somenteVisualizacao_ = false;
    std::optional<db::Row> configuracao_;
    bool recemLidas_ = false;
    integrations::TF_SEFAZ* sefaz_ = nullptr;
};

}  // namespace ordax::orders
