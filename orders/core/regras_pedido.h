#pragma once
// The order header's rules: the defaults of a new order, the list's post events, the reserved
// invoice number and the client's state tax status. They work on the header dataset and read what
// they need of the list and of the open editor through ContextoPedido; the header save rules join
// them as one named function each. No widget is reached from here, so the rules are tested without
// a window.
#include <optional>
#include <string>

#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/value.h"

namespace ordax::orders {

// What the rules need of the order list and of the host.
// The kind of a message box with the OK button.
enum class TipoMensagem { Aviso, Erro, Informacao };

// The editor's fields a refused save points the user to.
enum class CampoGravacao {
    Categoria,        // when it can take the focus
    Equipe,           // a failure to focus it is ignored
    Representante,    // or its page when it cannot take the focus
    EspecieCobranca,  // enabled, white and focused
    NotaDevolucao,    // when it can take the focus
    Porto,            // on the export page
    DataEntrega,      // the delivery-date box ticked, its date focused when it can be
};

// The editor's panels and tabs whose showing decides a save rule.
enum class PainelGravacao { NumeroReservado, NotaDevolucao, Exportacao };

// The discount ceilings the editor keeps for the order (0: no ceiling).
struct TetosDesconto {
    double promocional = 0, especial = 0, financeiro = 0;
};

class ContextoPedido {
  public:
    virtual ~ContextoPedido() = default;

    // The company chosen in the list (Null when none) and its default freight modality.
    virtual db::Value empresaEscolhida() const = 0;
    virtual db::Value modalidadeFreteEmpresa() const = 0;
    // How the list was reached ("CA", "BO", "CO") and, for a return bulletin, its client (0: none).
    virtual std::string origem() const = 0;
    virtual double clienteRefaturamento() const = 0;
    // The list's search: the region typed (0 when the search is by another field; a text that is no
    // number is refused here), the team typed ("0" likewise), their names as the list shows them,
    // and how orders are entered ("E" by team).
    virtual int64_t regiaoVenda() const = 0;
    virtual std::string equipeVenda() const = 0;
    virtual std::string descricaoRegiao() const = 0;
    virtual std::string descricaoEquipe() const = 0;
    virtual std::string filtroDigitacao() const = 0;
    // The first day of the list's period, when one is chosen.
    virtual std::optional<db::Date> inicioPeriodo() const = 0;
    // The list's post switches: only a selection mark, and whether the header's rules run at all.
    virtual bool soMarcaSelecao() const = 0;
    virtual bool validaGravacao() const = 0;

    // The host's routines: the next value of a sequence, the server's time and the session's user.
    virtual double proximoSequencial(const std::string& sequencia) = 0;
    virtual db::DateTime dataHoraServidor() = 0;
    virtual std::string usuarioBanco() = 0;

    // A column of the company parameters the list holds (Null when it holds none).
    virtual db::Value parametroLista(const char* coluna) const = 0;
    // A message box with the OK button.
    virtual void mensagem(const std::string& texto, TipoMensagem tipo) = 0;

    // The open order editor (each does nothing, or answers false, while no editor is open): its
    // delivery-date box, the focus after a post without a delivery date, the price table locked
    // once the header is saved, whether a category asks for the state tax status, and the warning
    // panel of a blocked remittance client.
    virtual bool dataEntregaMarcada() const = 0;
    virtual void focaAgente() = 0;
    virtual void travaTabelaPreco() = 0;
    virtual bool ativaConsultaSEFAZ(double categoria) = 0;
    virtual void mostraAvisoRemessa(bool visivel) = 0;

    // The state tax registry's answer for a company's document: 0 active, 1 not active, -1 no
    // registration found, 9 not readable; `resposta` takes the answer's text. Throws when the
    // query itself fails.
    virtual int consultaCNPJ(double empresa, const std::string& cnpj, const std::string& uf,
                             std::string& resposta) = 0;
    // The client's occurrence of an automatic query (with the answer) and its block row.
    virtual void registraOcorrenciaCliente(const std::string& cnpj, const std::string& resposta,
                                           double cliente) = 0;
    virtual void registraBloqueioCliente(double cliente) = 0;

    // --- what the header's save rules read besides; each default answers as a list without an
    // open editor does, and passes the host's checks ---
    // The connected user's rights (VISUALIZAR_PEDIDOS, VISUALIZAR_REGIOES) and a configuration
    // value; Null when the list holds none.
    virtual db::Value permissaoUsuario(const char*) const { return {}; }
    virtual db::Value configuracao(const char*) const { return {}; }
    // The list's caption, which its warning boxes carry, and the agent it remembers.
    virtual std::string tituloLista() const { return {}; }
    virtual void lembraAgente(double) {}
    // A warning box with its own caption; a Yes/No question (true for Yes).
    virtual void caixaAviso(const std::string& texto, const std::string&) {
        mensagem(texto, TipoMensagem::Aviso);
    }
    virtual bool pergunta(const std::string&) { return false; }
    // The host's checks: the category is active (telling the user why not), the entity is active.
    virtual bool categoriaAtiva(double) { return true; }
    virtual bool entidadeAtiva(double) { return true; }

    // The open editor: its panels and tabs shown, its price-table button enabled, whether the
    // client has charge species of its own, whether it is changing a line, whether its lines have
    // rows, the discount ceilings, the delivery place chosen (Null when none), the client's credit
    // limits with nothing pending, where a refusal leads, the category marked as not valid, and the
    // client's tax status shown.
    virtual bool painelVisivel(PainelGravacao) const { return false; }
    virtual bool tabelaPrecoHabilitada() const { return false; }
    virtual bool especiePagamentoCliente() const { return false; }
    virtual bool modificaItem() const { return false; }
    virtual bool editorTemItens() const { return false; }
    virtual TetosDesconto tetosDesconto() const { return {}; }
    virtual db::Value localEntregaEscolhido() const { return {}; }
    virtual bool ultrapassouLimiteCredito() { return false; }
    virtual bool ultrapassouLimitePedido() { return false; }
    virtual void focaCampo(CampoGravacao) {}
    virtual void categoriaInvalida() {}
    virtual void mostraSituacaoSefaz(const std::string&) {}
};

class RegrasPedido {
  public:
    RegrasPedido(db::Dataset& pedido, ContextoPedido& tela, db::Connection& base)
        : q_(pedido), tela_(tela), base_(base) {}

    // A new order: numbered from its company's sequence, with the list's company, region, team
    // and period, and the defaults of an order nobody has touched yet. An order that cannot be
    // numbered is not started: the row is cancelled and the error goes on.
    void preencheNovo();

    // The post events of the header: nothing runs for a selection mark or for a post the editor
    // takes as it is. Before the post every save rule runs in its order; the first that refuses
    // shows its message and aborts silently (the save cycle then rolls back what the rules before
    // it wrote). Columns the rules derive are set on the row.
    void validaGravacao();

    // --- the save rules, in their order ---
    void categoriaAtiva();
    void tipoFreteDaModalidade();
    void gruposIcmsDaCategoria();
    void enderecoDaEntidadeDoCliente();
    void enderecoDoCliente();
    void regiaoDoCliente();
    void numeroReservadoComSerie();
    void regiaoPermitidaAoUsuario();
    void equipeDeVenda();
    void lembraAgente();
    void pedidoNaMesmaEntrega();
    void clienteBloqueado();
    void clienteRemessaInativoNaSefaz();
    void clienteDoRepresentante();
    void tabelaPrecoDoNumero();
    void tabelaPrecoBloqueada();
    void tabelaPrecoDoRepresentanteOuCliente();
    void condicaoDoCodigo();
    void condicaoAutorizadaAoCliente();
    void condicaoComParcelas();
    void condicaoDaTabelaPreco();
    void especieCobrancaPermitida();
    void especieEAgenteDaRegiao();
    // Returns whether the category returns goods processed for a third party.
    bool categoriaPermitida();
    void clienteDoAgente(bool retornoBeneficiamento);
    void consistenciaEntradaDaCategoria();
    void limiteCredito();
    void limitePorPedido();
    void descontosNosTetos();
    void localEntrega();
    void secaoDoCliente();
    void validadeSuframa();
    void pedidoAgrupado();
    void notaTransmitida();
    void portoDeExportacao();
    void situacaoSefazDoCliente();
    void situacaoSefazDaRemessa();
    void origemComEquipe();
    void acordoComercial();
    void notaDevolucaoExigida();
    void setorDaRegiao();
    void distribuicaoRedeDesfeita();
    void dataEntregaExigida();
    void partesAtivas();
    void freteCobradoPelaModalidade();
    void aposGravacao();

    // A row made for a return bulletin comes from re-invoicing.
    void marcaOrigemRefaturamento();

    // A ticked delivery date lies between the emission day and the company's delivery period
    // (calendar or business days); refused with the message and a silent abort.
    void dataEntregaNoPrazo();
    // The `dias`-th business day after `data` for the order's company (`data` itself for 0).
    db::Date dataUtilProrrogada(int dias, db::Date data);
    // The order's reserved invoice number is recorded again: its rows go, and the number typed is
    // reserved for it unless another order (or a row of another origin) holds it.
    void geraRegistroNumeroReservado();
    // The client's state tax status: "H" enabled (and every individual), "B" not enabled (the
    // client is blocked), "N" no usable answer. Each answer read is recorded as an occurrence.
    std::string consultaSituacaoClienteSEFAZ(double cliente, double empresa);
    // The remittance client's tax status on the order and the editor's warning panel.
    void consultaClienteNotaRemessaSituacaoSEFAZ();

  private:
    // On insert every column counts as changed; on edit, one whose value differs from the stored.
    bool mudou(const char* coluna) const;
    bool inserindo() const;
    // Shows the message and aborts the save silently.
    [[noreturn]] void recusa(const std::string& texto, TipoMensagem tipo);

    db::Dataset& q_;
    ContextoPedido& tela_;
    db::Connection& base_;
};

}  // namespace ordax::orders
