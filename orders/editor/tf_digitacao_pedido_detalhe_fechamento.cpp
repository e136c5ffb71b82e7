// The order's close and reopen through the close button, the minimum value of the charge species,
// the enabling of an order whose client's state tax registry could not be confirmed, and the
// editor's close query. The decisions are in orders/core/regras_fechamento_pedido.h; the close and
// reopen write the order row with statements of their own, each in one transaction after the row
// guard, and the header takes the row as stored afterwards.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <memory>

#include "framework/base_dados.h"
#include "framework/tf_login_confirmacao.h"
#include "framework/u_ordax.h"
#include "framework/valores.h"
#include "orders/core/pedido_detalhe_sql.h"
#include "orders/core/regras_fechamento_pedido.h"
#include "orders/core/regras_pedido_detalhe.h"
#include "orders/dialogs/tf_motivo_sintegra.h"
#include "orders/editor/tf_digitacao_pedido_detalhe.h"
#include "orders/list/tf_digitacao_pedido.h"
#include "platform/db/error.h"
#include "platform/db/statement.h"
#include "platform/db/transaction.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/interaction.h"

namespace ordax::orders {

namespace {

using framework::base;
using framework::inteiro;
using framework::numero;
using framework::texto;

// Aviso leaves the switch for the shared return, so a value outside the three cases also ends up
// as a warning and every path returns a type.
ui::DlgType tipoDialogo(TipoAviso t) {
    switch (t) {
        case TipoAviso::Erro:
            return ui::DlgType::Error;
        case TipoAviso::Informacao:
            return ui::DlgType::Information;
        case TipoAviso::Aviso:
            break;
    }
    return ui::DlgType::Warning;
}

// Shows the message and then throws SilentAbort, so a call never returns: the caller's remaining
// steps are skipped, and a switch case ending in it needs no break. An open transaction must not
// be left waiting behind it, since the message box stays up until it is answered.
[[noreturn]] void recusa(const QString& texto, ui::DlgType tipo) {
    ui::messageDlg(texto, tipo, ui::mbOK);
    throw db::SilentAbort();
}

// Whether a staff user may enable an order without the tax registry: the user who logged in, or
// without a name the connected user.
bool liberaSemSintegra(const QString& usuario = {}) {
    // An empty name selects the statement without a parameter, which asks about the connected
    // user; a name is passed on as given.
    const auto r = usuario.isEmpty()
                       ? db::atMostOne(base(), kConectadoLiberaPedidoSemSintegra)
                       : db::atMostOne(base(), kLiberaPedidoSemSintegra, {{"usuario", usuario.toStdString()}});
    // No row means no right, the same as a stored value other than 1.
    return r && inteiro((*r)[0]) == 1;
}

}  // namespace

// The button's caption is the state: "&Fechar" closes and anything else reopens, which is why
// ValidarPedidoFechamento and ReabrirPedido change the caption only after their transaction has
// committed. A refusal in either branch throws and skips the refresh of the controls at the end.
void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick() {
    if (B_FecharPedido->text() != QStringLiteral("&Fechar")) {
        ReabrirPedido();
    } else {
        const bool distribuicao = inteiro(campo("DISTRIBUICAO_REDE").value()) == 1;
        // A distribution line still being typed, new or changed, is posted first, so the close
        // works on the stored lines.
        if (distribuicao && Q_ItemDistribuicaoRede.active() && Q_ItemDistribuicaoRede.editing())
            Q_ItemDistribuicaoRede.post();
        // VerificaValorMinimoEspecie passes this flag to its decision, so it must be set before
        // that call.
        FechandoPedido = true;
        // A refused close leaves no close running behind it.
        struct FimDoFechamento {
            bool& fechando;
            // Runs at the end of the else block on a normal exit and on an exception alike, so the
            // flag needs no reset at each refusal.
            ~FimDoFechamento() { fechando = false; }
        } fim{FechandoPedido};
        // The three steps stop at the first one that throws: the minimum value comes before the
        // card link, and both come before the package validates and closes the order.
        VerificaValorMinimoEspecie();
        GeraSuperLinkCartao();
        ValidarPedidoFechamento();
        // FECHADO is read from the header that releCabecalho reloaded, so this tests what the
        // database stored. When it is not 1 the editor stays open, and only the boletim mark is
        // made.
        if (inteiro(campo("FECHADO").value()) == 1) {
            if (distribuicao) {
                // Closed and reopened to read the situation as it stands after the distribution
                // was generated; with no row, an empty text goes to avisoDistribuicaoRede.
                Q_BuscaSituacao.close();
                Q_BuscaSituacao.paramByName("SEQUENCIAL_PEDIDO").setValue(campo("SEQUENCIAL_PEDIDO").value());
                Q_BuscaSituacao.open();
                const QString situacao =
                    Q_BuscaSituacao.isEmpty() ? QString() : texto(Q_BuscaSituacao.fieldByName("SITUACAO_PED").value());
                if (const auto aviso = avisoDistribuicaoRede(situacao))
                    ui::messageDlg(aviso->texto, tipoDialogo(aviso->tipo), ui::mbOK);
            }
            // isHidden looks at the group's own setting, so the test holds even while a parent or
            // another tab keeps the group off the screen.
            if (!gbAdicionaItensBO->isHidden()) marcaBoletimRefaturamento();
            close();
        } else if (!gbAdicionaItensBO->isHidden()) {
            marcaBoletimRefaturamento();
        }
    }
    AtualizaGrupoMix();
    Q_Item_PedidoAfterScroll();
    // Releasing the sale price takes an open order, told by the caption just set, and one that was
    // not generated from another order.
    btnLiberarPrecoVenda->setEnabled(B_FecharPedido->text() == QStringLiteral("&Fechar") &&
                                     campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull());
    atualizaSituacao();
    dblkModalidadeFreteCloseUp();
    if (FEdicaoDoRomaneio) B_Novo->setEnabled(false);
}

// Runs on its own after ValidarPedidoFechamento has finished, not as part of the closing
// transaction.
void TF_DigitacaoPedidoDetalhe::marcaBoletimRefaturamento() {
    db::run(base(), kMarcaBoletimRefaturamento, {{"pedido", campo("SEQUENCIAL_PEDIDO").value()}});
}

// Returns true only when the user gives the order up and its lines have been deleted. False means
// the caller may go on, and a refusal does not return at all but throws. The flags it sets
// (permiteFechar, exibeMensagem, sair) are read later by the close query and by the save.
bool TF_DigitacaoPedidoDetalhe::VerificaValorMinimoEspecie() {
    qtd_item_expedido = 0;
    exibeMensagem = true;
    // Nothing is checked for another value, and permiteFechar keeps what it held before the call.
    if (especie_pagamento_cliente != 0) return false;
    const db::Value pedido = campo("SEQUENCIAL_PEDIDO").value();
    qtd_item_expedido = int(db::one(base(), kItensExpedidosSemQuantidade, {{"pedido", pedido}})[0].asInt());
    const auto minimo =
        db::atMostOne(base(), kPedidoMinimoEspecie,
                      {{"especie", campo("ID_ESPECIE_COBRANCA").value()},
                       {"representante", campo("CODIGO_REPRESENTANTE").value()}});
    EntradaMinimoEspecie e;
    e.especiePagamentoCliente = especie_pagamento_cliente;
    e.itensExpedidosSemQuantidade = qtd_item_expedido;
    // temMinimo keeps "no minimum registered" apart from a registered minimum of zero, since
    // pedidoMinimo is 0 in both cases.
    e.temMinimo = minimo.has_value();
    e.pedidoMinimo = minimo ? numero((*minimo)[0]) : 0;
    e.temItens = Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty();
    // The order's total is read from the current item row, so without an open, filled item set it
    // counts as 0.
    e.valorTotal = e.temItens ? numero(Q_Item_Pedido.fieldByName("VALOR_TOTAL_GERAL_PEDIDO").value()) : 0;
    e.gravandoOuFechando = GravandoPedido || FechandoPedido;
    e.sair = sair;
    const QString especie = texto(campo("ID_ESPECIE_COBRANCA").value());
    switch (decideMinimoEspecie(e)) {
        case DecisaoMinimo::NadaAVerificar:
            return false;
        case DecisaoMinimo::Abaixo:
            // The flags are cleared before recusa because nothing after it runs; left set, they
            // would show a save or a close still in progress.
            GravandoPedido = permiteFechar = FechandoPedido = false;
            exibeMensagem = false;
            recusa(textoMinimoEspecie(e.pedidoMinimo, especie, false), ui::DlgType::Error);
        case DecisaoMinimo::AbaixoAoSair: {
            exibeMensagem = false;
            // OK here means going back to the order to correct it. Cancel is the answer that
            // abandons the order and deletes its lines.
            if (ui::messageDlg(textoMinimoEspecie(e.pedidoMinimo, especie, true), ui::DlgType::Error,
                               ui::mbOKCancel) == ui::mrOk) {
                // Clearing sair ends the leaving mode, so a later check behaves as it does inside
                // the editor; the exception then stops the close query.
                GravandoPedido = sair = permiteFechar = FechandoPedido = false;
                throw db::SilentAbort();
            }
            // The user gives the order up: its lines go at once, and the editor may close.
            db::Transaction t(base());
            db::run(base(), kExcluiItensDoPedido, {{"pedido", pedido}});
            t.commit();
            // The item set is read again so the grid no longer shows the deleted lines.
            Q_Item_Pedido.close();
            Q_Item_Pedido.open();
            // FormCloseQuery returns this flag straight after a true result, so it must be set
            // here for the editor to close.
            permiteFechar = true;
            FechandoPedido = false;
            return true;
        }
        case DecisaoMinimo::Atende:
            break;
    }
    // Inside the editor an accepted order is saved and put back in edit, ready for the next step.
    // On the way out this is skipped.
    if (MainTable->editing() && !sair) {
        Grava();
        MainTable->edit();
    }
    permiteFechar = true;
    // On the way out nothing was saved here: the header's own question still asks about what was
    // typed.
    if (!sair) exibeMensagem = false;
    return false;
}

// Saves the header, checks what the package does not, runs the package and the close in one
// transaction, then reloads the header and turns the button to "&Reabrir". All of that needs the
// header in edit or insert; otherwise only the variation and the message flag at the end are
// updated.
void TF_DigitacaoPedidoDetalhe::ValidarPedidoFechamento() {
    if (Q_ItemDistribuicaoRede.active() && Q_ItemDistribuicaoRede.state() == db::DatasetState::Edit)
        Q_ItemDistribuicaoRede.post();
    if (MainTable->editing()) {
        // With the box unticked the delivery date is not kept. It is cleared before Grava so the
        // stored order has none, and an empty field is left untouched.
        if (!CheckBox1->isChecked() && !campo("DATA_ENTREGA").isNull()) campo("DATA_ENTREGA").clear();
        // The package reads the order from the database, so what was typed has to be stored first;
        // edit() then reopens the row for the steps below.
        Grava();
        MainTable->edit();
        // The remittance client is required only while its tab is shown, which aplicaCategoria
        // decides from the category. A code of zero or less counts as not informed.
        if (PageControl1->isTabVisible(PageControl1->indexOf(tabRemessaContaOrdem)) &&
            numero(campo("CODIGO_CLIENTE_REMESSA").value()) <= 0)
            recusa("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. Por favor verifique.",
                   ui::DlgType::Warning);
        // A closed or empty set is read once more before refusing, so only an order with no stored
        // lines is turned away.
        if (!Q_Item_Pedido.active() || Q_Item_Pedido.isEmpty()) {
            Q_Item_Pedido.close();
            Q_Item_Pedido.paramByName("Sequencial_pedido").setValue(campo("SEQUENCIAL_PEDIDO").value());
            Q_Item_Pedido.open();
            if (Q_Item_Pedido.isEmpty())
                recusa("Atenção! É Necessário informar os itens do pedido.", ui::DlgType::Warning);
        }
        const bool mix = lista().vExibirQtdeNegociadaMixProduto;
        // A function rather than a value: the field is read only when the mix rule needs it, and
        // again after the transaction.
        const auto totalItens = [this] { return numero(Q_Item_Pedido.fieldByName("TOTAL_QUANTIDADE_ITEM").value()); };
        if (mix) {
            edtQuantidadePrevistaExit();
            // A planned quantity of 100 with 90 items is refused; with 100 or 110 items it passes.
            if (numero(campo("QUANTIDADE_PREVISTA").value()) > totalItens())
                recusa("Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a Quantidade "
                       "Prevista para realizar o Fechamento do Pedido!",
                       ui::DlgType::Error);
        }
        // The package validates the order as stored; a refusal rolls everything back and reaches
        // the error form with its text.
        const db::Value pedido = campo("SEQUENCIAL_PEDIDO").value();
        {
            // The row is locked inside the transaction and before the package runs, so the
            // statements that follow work on a row held until the commit. The distribution comes
            // last, on an order already validated and closed, and the block ends the transaction
            // before the header is read again.
            db::Transaction t(base());
            MainTable->lockCurrentRow();
            db::all(base(), kValidaPedido, {{"pedido", pedido}});
            db::run(base(), kFechaPedido, {{"pedido", pedido}});
            db::run(base(), kGeraDistribuicaoRede, {{"pedido", pedido}});
            t.commit();
        }
        // The package may have cancelled the order: the next save must not write the row as it
        // was before.
        releCabecalho();
        // Set after the reload, because releCabecalho cancels the edit and would drop a value set
        // earlier.
        if (mix) campo("QUANTIDADE_PREVISTA").setDouble(arredondaInteiro(totalItens()));
        // Saves only when the row really differs from what was just loaded.
        if (framework::DataSetAlterado(MainTable)) Grava();
        // The header has to end in edit: ReabrirPedido does nothing otherwise.
        if (!MainTable->editing()) MainTable->edit();
        B_Calcular->setEnabled(false);
        framework::setButtonTexts(B_FecharPedido, QStringLiteral("&Reabrir"), B_FecharPedido->toolTip());
    }
    CalculaVariacaoUnidadeVendida();
    exibeMensagem = false;
}

// Gathers the facts that can forbid a reopening into one input, lets recusaReabertura decide, and
// writes only when it gives no refusal. Each lookup that finds no row leaves the input's default
// in place.
void TF_DigitacaoPedidoDetalhe::ReabrirPedido() {
    if (!MainTable->editing()) return;
    const db::Value pedido = campo("SEQUENCIAL_PEDIDO").value();
    EntradaReabertura e;
    if (const auto r = db::atMostOne(base(), kPermiteReabrirPedido)) e.permiteReabrir = inteiro((*r)[0]);
    if (const auto r = db::atMostOne(base(), kTipoEspecieCobranca, {{"especie", campo("ID_ESPECIE_COBRANCA").value()}}))
        e.tipoEspecie = texto((*r)[0]).toStdString();
    // Any card situation at all counts as sent, whatever its value.
    e.cartaoEnviado = !campo("CARTAO_SITUACAO").isNull();
    e.transferencia = db::atMostOne(base(), kOrdemTransferencia, {{"pedido", pedido}}).has_value();
    e.pedidoBoletim = !gbAdicionaItensBO->isHidden();
    if (const auto r = db::atMostOne(base(), kRomaneioPlacaLacre, {{"pedido", pedido}})) {
        e.romaneioComPlaca = !texto((*r)[0]).isEmpty();
        e.romaneioComLacre = !texto((*r)[1]).isEmpty();
    }
    e.numeroPedido = texto(campo("NUMERO_PEDIDO").value());
    if (const auto r = recusaReabertura(e)) recusa(r->texto, tipoDialogo(r->tipo));

    // Decides both which statements run below and whether the controls are enabled afterwards.
    const bool distribuido = PedidoTemFilhosDistribuicao();
    {
        db::Transaction t(base());
        MainTable->lockCurrentRow();
        if (distribuido) {
            // Reopening and undoing the distribution share the transaction, so neither is stored
            // without the other.
            db::run(base(), kReabrePedidoDistribuido, {{"pedido", pedido}});
            db::run(base(), kDesfazDistribuicaoRede, {{"pedido", pedido}});
        } else {
            db::run(base(), kReabrePedido, {{"pedido", pedido}});
        }
        t.commit();
    }
    releCabecalho();
    // A distributed order keeps its controls as they are. One without an origin gets the whole
    // form back, with the delivery controls adjusted after the general enabling so that their own
    // rule has the last word. An order generated from another gets back only the delivery date
    // panel.
    if (!distribuido) {
        if (campo("SEQUENCIAL_PEDIDO_ORIGEM").isNull()) {
            framework::HabilitaControles(this, true);
            cxGridItens->setEnabled(true);
            ajustaControlesEntrega();
        } else {
            pnlDataEntrega->setEnabled(true);
        }
    }
    // Placed after HabilitaControles so the general enabling cannot turn the button on again.
    B_Calcular->setEnabled(false);
    framework::setButtonTexts(B_FecharPedido, QStringLiteral("&Fechar"), B_FecharPedido->toolTip());
    exibeMensagem = true;
}

// Fetches the one stored row through the header's own SELECT and puts it into the current row,
// without reopening the header's set. Pending changes are dropped, so callers save first.
void TF_DigitacaoPedidoDetalhe::releCabecalho() {
    db::Query& cabecalho = *MainTable;
    const bool editando = cabecalho.state() == db::DatasetState::Edit;
    // The header was saved just before the statement that wrote it: the edit holds nothing typed.
    if (editando) cabecalho.cancel();
    db::Query q(cabecalho.databaseName());
    // The header's SQL is wrapped unchanged, so the columns match those of the row being replaced.
    // The line break before the closing bracket keeps a trailing line comment in that SQL from
    // swallowing it.
    q.sql().setText("SELECT * FROM (\n" + cabecalho.sql().text() + "\n) X\n WHERE SEQUENCIAL_PEDIDO = :pChaveUnica");
    // The new query needs values for the inner SQL's parameters too: each is copied by name from
    // the header, type before value, while pChaveUnica takes the current order's key.
    for (int i = 0; i < q.params().count(); ++i) {
        db::Param& p = q.params()[i];
        if (db::sameName(p.name(), "pChaveUnica")) {
            p.setValue(campo("SEQUENCIAL_PEDIDO").value());
            continue;
        }
        for (int j = 0; j < cabecalho.params().count(); ++j) {
            const db::Param& de = cabecalho.params()[j];
            if (!db::sameName(de.name(), p.name())) continue;
            p.setDataType(de.dataType());
            p.setValue(de.value());
            break;
        }
    }
    q.open();
    // If the header's own conditions no longer select the order, the row stays as it was; the edit
    // state is restored in either case.
    if (!q.isEmpty()) cabecalho.refreshCurrentRow(q);
    if (editando) cabecalho.edit();
}

// Runs in a fixed order: the situation must allow it, the connected user must hold the right, a
// user must confirm by login and hold it too, and a reason must be given. Only then is the order
// marked and saved, and the occurrence recorded after that.
void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick() {
    if (const auto r = recusaHabilitacaoPorSituacao(campo("SITUACAO_SINTEGRA").asString(),
                                                    txtSituacaoConsultaSefaz->text())) {
        ui::messageDlg(*r, ui::DlgType::Warning, ui::mbOK);
        return;
    }
    if (!liberaSemSintegra()) recusa(kSemPermissaoHabilitar, ui::DlgType::Warning);

    auto login = std::make_unique<framework::TF_Login_Confirmacao>(this);
    framework::TF_Login_Confirmacao* anterior = framework::F_Login_Confirmacao;
    framework::F_Login_Confirmacao = login.get();
    struct Restaura {
        framework::TF_Login_Confirmacao* anterior;
        // Declared after login and therefore destroyed before it, so the global never points at a
        // dialog already gone, whichever way the method ends.
        ~Restaura() { framework::F_Login_Confirmacao = anterior; }
    } restaura{anterior};
    login->showModal();
    if (!login->conectou) return;
    // The user who confirmed must hold the right as well: a login only proves its password.
    if (!liberaSemSintegra(login->current_user))
        recusa(kSemPermissaoHabilitar, ui::DlgType::Warning);

    auto motivo = std::make_unique<TF_MotivoSintegra>(this);
    F_MotivoSintegra = motivo.get();
    QString ocorrencia;
    bool habilitado = false;
    // The field and its text are kept as a pair, to be put back together if the save is refused.
    const db::Value situacaoAnterior = campo("SITUACAO_SINTEGRA").value();
    const QString textoAnterior = txtSituacaoConsultaSefaz->text();
    try {
        motivo->showModal();
        if (motivo->ok) {
            txtSituacaoConsultaSefaz->setText(QStringLiteral("HABILITADO PELO USUÁRIO"));
            if (!MainTable->editing()) MainTable->edit();
            campo("SITUACAO_SINTEGRA").setValue(db::Value(std::string("F")));
            // Copied out now because the dialog is destroyed before the occurrence is recorded.
            ocorrencia = motivo->Memo1->toPlainText();
            habilitado = true;
        }
    } catch (...) {
        motivo.reset();
        Grava();
        MainTable->edit();
        throw;
    }
    motivo.reset();
    try {
        // Runs whether or not a reason was confirmed, so a dismissed dialog still saves the
        // header.
        Grava();
    } catch (...) {
        // A refused save enables nothing: the row, back in edit, must not carry the enabling to a
        // later save that would store it without its reason.
        if (habilitado && MainTable->editing()) {
            campo("SITUACAO_SINTEGRA").setValue(situacaoAnterior);
            txtSituacaoConsultaSefaz->setText(textoAnterior);
        }
        throw;
    }
    MainTable->edit();
    // Recorded once the enabling is saved, so a refused save leaves no occurrence behind.
    if (habilitado) {
        RegistraOcorrenciaCliente(ocorrencia, numero(campo("CODIGO_CLIENTE").value()));
        btnHabilitaPedido->setEnabled(false);
    }
}

// Both flags are set before any check: sair makes VerificaValorMinimoEspecie use its leaving
// rules, where the user may abandon the order and nothing is saved. Returning false, or an
// exception from a check, keeps the editor open.
bool TF_DigitacaoPedidoDetalhe::FormCloseQuery() {
    sair = true;
    GravandoPedido = true;
    // A viewer changes nothing: no check of an order it cannot change holds it open, and none of
    // them writes.
    if (somenteVisualizacao(lista().origem.toStdString())) return true;
    if (!MainTable || !MainTable->active() || MainTable->isEmpty()) return true;
    // A closed order has been through the checks, so only the flag decides.
    if (inteiro(campo("FECHADO").value()) == 1) return permiteFechar;
    if (VerificaValorMinimoEspecie()) return permiteFechar;
    ExigePedidoCliente();
    // The zero-price question concerns orders from the "BO" origin that have lines; an answer
    // other than deletion keeps the editor open.
    if (lista().origem == QStringLiteral("BO") && Q_Item_Pedido.active() && !Q_Item_Pedido.isEmpty() &&
        !excluiPedidoBoletimSemPreco())
        return false;
    return permiteFechar;
}

// True lets the editor close, either because each line has a price above zero or because the order
// was deleted. False means the user chose to stay.
bool TF_DigitacaoPedidoDetalhe::excluiPedidoBoletimSemPreco() {
    if (Q_Item_Pedido.editing()) Q_Item_Pedido.cancel();
    const int valor = Q_Item_Pedido.fieldByName("VALOR_UNITARIO").index();
    bool zerado = false;
    // Reads the loaded rows by number and stops at the first hit: with prices 12.50, 0 and 8 it
    // ends after the second row.
    for (int row = 0; row < Q_Item_Pedido.rowCount() && !zerado; ++row)
        zerado = numero(Q_Item_Pedido.valueAt(row, valor)) <= 0;
    if (!zerado) return true;
    if (ui::messageDlg("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                       "Deseja continuar?",
                       ui::DlgType::Confirmation, ui::mbYesNo) != ui::mrYes)
        return false;
    const db::Value pedido = campo("SEQUENCIAL_PEDIDO").value();
    {
        db::Transaction t(base());
        if (MainTable->state() == db::DatasetState::Edit) MainTable->lockCurrentRow();
        // The order's row goes last, after the records tied to it, and one transaction means all
        // three deletions are stored or none.
        db::run(base(), kExcluiBoletimPedido, {{"pedido", pedido}});
        db::run(base(), kExcluiItensDoPedido, {{"pedido", pedido}});
        db::run(base(), kExcluiPedidoBoletim, {{"pedido", pedido}});
        t.commit();
    }
    // Nothing of the deleted order is saved on the way out.
    if (MainTable->editing()) MainTable->cancel();
    exibeMensagem = false;
    return true;
}

}  // namespace ordax::orders
