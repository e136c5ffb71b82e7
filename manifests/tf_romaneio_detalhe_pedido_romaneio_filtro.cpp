// Load assembly's reading aids: two criteria and the billing preference narrowing the "Avulso"
// candidates (each value bound with its type), the row colours and their legend, the holidays in
// the delivery window, the column arrangement the company chooses, and the items and
// loading-order viewers.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <functional>
#include <memory>

#include "framework/u_ordax.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_itens_pedido.h"
#include "manifests/tf_romaneio_detalhe_ordem_carregamento.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio_feriado.h"
#include "manifests/valores.h"
#include "platform/db/connection.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

namespace {

using montagem::Criterio;

db::Connection& base() {
    return db::Connection::named("Data_Base");
}

const QColor kCorHabilitado(238, 243, 253);
const QColor kCorDesabilitado(216, 216, 216);

const db::Statement kFiltroDigitacao{
    "manifests.montagem_filtro_digitacao",
    "SELECT /*PRG #4712*/ filtro_digitacao_pedido FROM ordax_ven.parametros WHERE codigo_empresa = :empresa"};

QString nomeCriterio(Criterio c) {
    switch (c) {
        case Criterio::RegiaoVenda: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Região Venda");
        case Criterio::AgenteVendas: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Agente de Vendas");
        case Criterio::Pedido: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Pedido");
        case Criterio::Cliente: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Cliente");
        case Criterio::NomeFantasia: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Nome Fantasia");
        case Criterio::Cidade: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Cidade");
        case Criterio::CategoriaPedido: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Categoria Pedido");
        case Criterio::DataPreferencia: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Data Preferência Faturamento");
        case Criterio::SetorEntrega: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Setor de Entrega");
        case Criterio::SetorVenda: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Setor de Venda");
        case Criterio::Nenhum: return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("< Nenhum >");
    }
    return {};
}

Criterio criterioDe(const QComboBox* cb) {
    return cb->currentIndex() < 0 ? Criterio::Nenhum : Criterio(cb->currentData().toInt());
}

// Runs `acao` when the control loses the focus.
class AoSair : public QObject {
  public:
    AoSair(QObject* dono, std::function<void()> acao) : QObject(dono), acao_(std::move(acao)) {
        dono->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusOut) ui::guarded(acao_);
        return false;
    }

  private:
    std::function<void()> acao_;
};

QDate hoje() {
    return QDate::currentDate();
}

}  // namespace

// Red (a holiday in the delivery window) over green (billing preference after today) over blue
// (invoiced in advance, where the grid shows it); each colour only where the list uses it.
void corPedidoMontagem(const db::Query& q, int linha, bool verde, bool azul, ui::RowStyle& s) {
    auto valor = [&](const char* campo) {
        const db::Field* f = q.findField(campo);
        return f ? q.valueAt(linha, f->index()) : db::Value();
    };
    s.foreground = QColor(Qt::black);
    if (numero(valor("FERIADO_CIDADE")) >= 1) {
        s.foreground = QColor(Qt::red);
        return;
    }
    const db::Value pref = valor("PREFERENCIA_FATURAMENTO");
    if (verde && !pref.isNull()) {
        const db::Date d = pref.asDateTime().date();
        if (QDate(d.year(), d.month(), d.day()) > hoje()) {
            s.foreground = QColor(0, 128, 0);
            return;
        }
    }
    if (azul && texto(valor("FATURAMENTO_ANTECIPADO")) == "1") s.foreground = QColor(Qt::blue);
}


void TF_Romaneio_Detalhe_Pedido_Romaneio::montaCriterios() {
    GB_Filtro = new QGroupBox(TabAvulso);
    GB_Filtro->setObjectName("GB_Filtro");
    auto* l = new QGridLayout(GB_Filtro);
    ckFiltro = new QCheckBox(GB_Filtro);
    ckFiltro->setObjectName("ckFiltro");
    ckFiltro->setChecked(true);
    l->addWidget(ckFiltro, 0, 0, 2, 1);
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(GB_Filtro);
        c->setObjectName(nome);
        c->setMinimumWidth(180);
        return c;
    };
    cbCriterio1 = combo("cbCriterio1");
    cbValor1 = combo("cbValor1");
    cbCriterio2 = combo("cbCriterio2");
    cbValor2 = combo("cbValor2");
    for (int i = 0; i < 4; ++i) rotulosCriterio_[i] = new QLabel(GB_Filtro);
    l->addWidget(rotulosCriterio_[0], 0, 1);
    l->addWidget(cbCriterio1, 0, 2);
    l->addWidget(rotulosCriterio_[1], 0, 3);
    l->addWidget(cbValor1, 0, 4);
    l->addWidget(rotulosCriterio_[2], 1, 1);
    l->addWidget(cbCriterio2, 1, 2);
    l->addWidget(rotulosCriterio_[3], 1, 3);
    l->addWidget(cbValor2, 1, 4);
    B_Filtrar = new QPushButton(GB_Filtro);
    B_Filtrar->setObjectName("B_Filtrar");
    l->addWidget(B_Filtrar, 0, 5, 2, 1);
    // Driven by configuration; never shown.
    ckPreferenciaFaturamento = new QCheckBox(GB_Filtro);
    rbVencidas = new QRadioButton(GB_Filtro);
    rbAVencer = new QRadioButton(GB_Filtro);
    for (QWidget* w : {static_cast<QWidget*>(ckPreferenciaFaturamento), static_cast<QWidget*>(rbVencidas),
                       static_cast<QWidget*>(rbAVencer)})
        w->setVisible(false);
    l->setColumnStretch(6, 1);

    ui::connectGuarded(ckFiltro, &QCheckBox::clicked, this, [this] { ckFiltroClick(); });
    ui::connectGuarded(B_Filtrar, &QPushButton::clicked, this, [this] { Filtrar(); });
    ui::connectGuarded(cbCriterio1, &QComboBox::activated, this, [this](int) { CriterioChange(1); });
    ui::connectGuarded(cbCriterio2, &QComboBox::activated, this, [this](int) { CriterioChange(2); });
    ui::connectGuarded(cbValor1, &QComboBox::activated, this, [this](int) { ValorCloseUp(1); });
    ui::connectGuarded(cbValor2, &QComboBox::activated, this, [this](int) { ValorCloseUp(2); });
    new AoSair(cbValor1, [this] { ValorCloseUp(1); });
    new AoSair(cbValor2, [this] { ValorCloseUp(2); });
    ui::connectGuarded(ckPreferenciaFaturamento, &QCheckBox::clicked, this, [this] { ckPreferenciaFaturamentoClick(); });

}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ligaCores() {
    grdPedidosDisponiveis->setRowStyle(
        [this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Pedido_Disponivel, linha, true, true, s); });
    grdPedidosMontados->setRowStyle(
        [this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Pedido_Disponivel, linha, true, true, s); });
    grdReentregas->setRowStyle([this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Reentrega, linha, true, true, s); });
    grdCarga->setRowStyle([this](int linha, ui::RowStyle& s) { corPedidoMontagem(Q_Carga, linha, true, false, s); });
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdPedidosMontados, grdReentregas, grdCarga, grdSetor}) {
        QPalette p = g->view()->palette();
        for (auto grupo : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(grupo, QPalette::Highlight, QColor(10, 36, 106));
            p.setColor(grupo, QPalette::HighlightedText, Qt::white);
        }
        g->view()->setPalette(p);
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::pintaCriterios() {
    for (QComboBox* c : {cbCriterio1, cbCriterio2, cbValor1, cbValor2}) {
        QPalette p = c->palette();
        const QColor cor = c->isEnabled() ? kCorHabilitado : kCorDesabilitado;
        for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            p.setColor(grupo, QPalette::Base, cor);
            p.setColor(grupo, QPalette::Button, cor);
        }
        c->setPalette(p);
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ckFiltroClick() {
    filtro1.clear();
    filtro2.clear();
    valorFiltro1 = valorFiltro2 = db::Value();
    for (QComboBox* c : {cbCriterio1, cbCriterio2}) c->setCurrentIndex(c->count() - 1);
    cbValor1->clear();
    cbValor2->clear();
    const bool marcado = ckFiltro->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(ckPreferenciaFaturamento), static_cast<QWidget*>(cbCriterio1),
                       static_cast<QWidget*>(cbCriterio2), static_cast<QWidget*>(B_Filtrar),
                       static_cast<QWidget*>(cbValor1), static_cast<QWidget*>(cbValor2)})
        w->setEnabled(marcado);
    if (marcado) {
        // The billing-preference switch follows configuration.
        ckPreferenciaFaturamento->setChecked(numero(framework::ValorConfiguracao("FILTRO_PREFERENCIA_FAT_CARGA")) == 1);
        ckPreferenciaFaturamentoClick();
        // A criterion without a value has no lookup to open.
        cbValor1->setEnabled(false);
        cbValor2->setEnabled(false);
    } else if (isVisible()) {
        Filtrar();
    }
    pintaCriterios();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ckPreferenciaFaturamentoClick() {
    const bool ligado = ckPreferenciaFaturamento->isChecked();
    rbVencidas->setEnabled(ligado);
    rbAVencer->setEnabled(ligado);
    rbVencidas->setAutoExclusive(false);
    rbAVencer->setAutoExclusive(false);
    rbVencidas->setChecked(ligado);
    rbAVencer->setChecked(false);
    rbVencidas->setAutoExclusive(true);
    rbAVencer->setAutoExclusive(true);
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::Filtrar() {
    if (PageControl->currentWidget() == TabAvulso && PageControlAvulso->currentWidget() == TabReentregas) {
        grdReentregas->view()->setFocus();
        reabreReentregas();
        return;
    }
    (PageControlAvulso->currentWidget() == TabPedidosMontados ? grdPedidosMontados : grdPedidosDisponiveis)
        ->view()
        ->setFocus();
    std::string sql = sql_pedido_disponivel;
    const bool filtro = ckFiltro->isChecked();
    if (filtro && (filtroDigitacao == "E" || filtroDigitacao == "R")) {
        if (criterioDe(cbCriterio1) != Criterio::Nenhum) sql += filtro1;
        if (criterioDe(cbCriterio2) != Criterio::Nenhum) sql += filtro2;
    }
    if (filtro && ckPreferenciaFaturamento->isChecked()) {
        if (rbVencidas->isChecked())
            sql += "\n AND (V.preferencia_faturamento <= CAST(:data_preferencia AS date)"
                   "\n      OR V.preferencia_faturamento IS NULL)";
        else if (rbAVencer->isChecked())
            sql += "\n AND V.preferencia_faturamento > CAST(:data_preferencia AS date)";
    }
    const bool montados = sql_pedido_disponivel == montagem::sqlCandidatos(montagem::Lista::OutrosRomaneios);
    sql += montagem::ordemCandidatos(montados ? montagem::Lista::OutrosRomaneios : montagem::Lista::Estrita);
    abre(Q_Pedido_Disponivel, sql);
    AtualizaBotoes();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::MontaCriterios() {
    const auto linha = db::atMostOne(base(), kFiltroDigitacao, {{"empresa", framework::EmpresaAtual()}});
    filtroDigitacao = linha ? texto((*linha)[0]) : QString();
    for (QComboBox* c : {cbCriterio1, cbCriterio2}) {
        c->clear();
        for (int i = 0; i <= int(Criterio::SetorEntrega); ++i) c->addItem(nomeCriterio(Criterio(i)), i);
        if (filtroDigitacao == "R") c->addItem(nomeCriterio(Criterio::SetorVenda), int(Criterio::SetorVenda));
        c->addItem(nomeCriterio(Criterio::Nenhum), int(Criterio::Nenhum));
        c->setCurrentIndex(c->count() - 1);
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::CriterioChange(int qual) {
    QComboBox* criterio = qual == 1 ? cbCriterio1 : cbCriterio2;
    QComboBox* valor = qual == 1 ? cbValor1 : cbValor2;
    (qual == 1 ? filtro1 : filtro2).clear();
    (qual == 1 ? valorFiltro1 : valorFiltro2) = db::Value();
    valor->clear();
    const Criterio c = criterioDe(criterio);
    if (const db::Statement* st = montagem::valoresCriterio(c)) {
        db::Args args{{"codigo_empresa", empresa()}};
        if (st->text().find(":data_saida") != std::string::npos)
            args.push_back({"data_saida", romaneios().fieldByName("DATA_SAIDA").value()});
        for (const db::Row& r : db::all(base(), *st, args)) {
            const db::Value chave = r["chave"];
            QVariant dado;
            if (c == Criterio::DataPreferencia) {
                const db::Date d = chave.asDateTime().date();
                dado = QDate(d.year(), d.month(), d.day());
            } else {
                dado = numero(chave);
            }
            valor->addItem(texto(r["descricao"]), dado);
        }
        valor->setCurrentIndex(-1);
        valor->setEnabled(true);
    } else {
        valor->hidePopup();
        valor->setEnabled(false);
    }
    pintaCriterios();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ValorCloseUp(int qual) {
    QComboBox* criterio = qual == 1 ? cbCriterio1 : cbCriterio2;
    QComboBox* valor = qual == 1 ? cbValor1 : cbValor2;
    const Criterio c = criterioDe(criterio);
    std::string& filtro = qual == 1 ? filtro1 : filtro2;
    db::Value& v = qual == 1 ? valorFiltro1 : valorFiltro2;
    if (valor->currentIndex() < 0 || c == Criterio::Nenhum) return;
    if (c == Criterio::SetorVenda && filtroDigitacao != "R") return;
    filtro = montagem::condicaoCriterio(c, qual == 1 ? "valor_filtro1" : "valor_filtro2");
    const QVariant dado = valor->currentData();
    if (c == Criterio::DataPreferencia) {
        const QDate d = dado.toDate();
        v = db::Date::fromYmd(d.year(), d.month(), d.day());
    } else {
        v = dado.toDouble();
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::PosicionaColunas() {
    // The receiving time follows the manager, or the delivery sector where the company makes it
    // compulsory.
    const bool obriga = editor_.v_obriga_inf_horario_recebimento == 1;
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdReentregas, grdPedidosMontados, grdCarga}) {
        auto& colunas = g->columns();
        auto posicao = [&colunas](const char* campo) {
            for (size_t i = 0; i < colunas.size(); ++i)
                if (colunas[i].fieldName == QLatin1String(campo)) return i;
            return colunas.size();
        };
        const size_t i = posicao("HORARIO_RECEBIMENTO");
        if (i == colunas.size()) continue;
        const ui::GridColumn coluna = colunas[i];
        colunas.erase(colunas.begin() + std::ptrdiff_t(i));
        const char* depois = !obriga ? "REPRESENTANTE" : g == grdCarga ? "SETOR_ENTREGA" : "DESCRICAO_SETOR_ENTREGA";
        const size_t j = std::min(posicao(depois) + 1, colunas.size());
        colunas.insert(colunas.begin() + std::ptrdiff_t(j), coluna);
        g->model()->columnsChanged();
        g->applyColumns();
    }
    if (ui::GridColumn* c = grdCarga->columnByField("ORDEM_CARREGAMENTO")) {
        const bool carregamento = editor_.v_ordem_carregamento_romaneio == 1;
        c->caption = carregamento ? tr("Ordem Carregamento") : tr("Ordem Embarque");
        c->width = carregamento ? 100 : 70;
        grdCarga->applyColumns();
    }
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_FeriadosClick() {
    const bool reentregas =
        PageControl->currentWidget() == TabAvulso && PageControlAvulso->currentWidget() == TabReentregas;
    const std::string lista = reentregas ? Q_Reentrega.sql().text() : Q_Pedido_Disponivel.sql().text();
    // The embedded list's own sorting has no place in a sub-query.
    auto semOrdem = [](std::string sql) {
        const size_t i = sql.rfind("\n ORDER BY");
        if (i != std::string::npos) sql.erase(i);
        return sql;
    };
    abre(Q_Feriado_Pedidos, montagem::sqlFeriados(semOrdem(lista)));
    abre(Q_Feriado_Carga, montagem::sqlFeriados(semOrdem(montagem::kCarga.text())));
    feriados_->setFeriados(&Q_Feriado_Pedidos, &Q_Feriado_Carga);
    feriados_->resize(484, 401);
    feriados_->showModal();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_ItensPedidoClick() {
    if (Q_Carga.active() && !Q_Carga.isEmpty()) ItensDoPedido(Q_Carga.fieldByName("SEQUENCIAL_PEDIDO").value());
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::ItensDoPedido(const db::Value& pedido) {
    auto itens = std::make_unique<TF_Romaneio_Detalhe_Itens_Pedido>(this);
    itens->Q_Itens_Pedido.paramByName("SEQUENCIAL_PEDIDO").setValue(pedido);
    itens->Q_Itens_Pedido.open();
    itens->showModal();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::B_OrdemCarregamentoClick() {
    // The loading-order editor reads the manifest from the editor's number.
    db::Value numeroRomaneio = romaneio();
    if (editor_.Q_Pedido.active() && !editor_.Q_Pedido.isEmpty())
        numeroRomaneio = editor_.Q_Pedido.fieldByName("SEQUENCIAL_ROMANEIO").value();
    editor_.numero_romaneio = numero(numeroRomaneio);
    auto ordem = std::make_unique<TF_Romaneio_Detalhe_Ordem_Carregamento>(editor_);
    ordem->showModal();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::retranslateUi() {
    TF_Single_Form::retranslateUi();
    if (windowTitle().isEmpty()) setWindowTitle(tr("Pedidos"));
    PageControl->setTabText(0, tr("Avulso"));
    PageControl->setTabText(1, tr("Setor Entrega"));
    PageControlAvulso->setTabText(0, tr("Pedidos Disponíveis"));
    PageControlAvulso->setTabText(1, tr("Reentregas"));
    PageControlAvulso->setTabText(2, tr("Pedidos Montados"));
    for (int i = 0; i < 6; ++i)
        caixasObservacao_[i]->setTitle(i % 2 ? tr("Observação Faturamento") : tr("Observação Expedição"));
    caixaSetor_->setTitle(tr("Pedidos Disponíveis"));
    GB_Carga->setTitle(tr("Carga"));
    B_Adiciona->setText(tr("&Adiciona"));
    B_Remove->setText(tr("&Remove"));
    acAdiciona->setText(tr("&Adiciona"));
    acAdicionaSetor->setText(tr("&Adiciona"));
    acRemove->setText(tr("&Remove"));
    for (QAction* a : findChildren<QAction*>("acSelecionaTodos")) a->setText(tr("Seleciona Todos"));
    B_ItensPedido->setText(tr("&Itens Pedido"));
    B_OrdemCarregamento->setText(tr("&Ordem Carregamento"));
    GB_Filtro->setTitle(tr("Filtro"));
    ckFiltro->setText(tr("F&iltro"));
    rotulosCriterio_[0]->setText(tr("Critério"));
    rotulosCriterio_[1]->setText(tr("Valor"));
    rotulosCriterio_[2]->setText(tr("Critério"));
    rotulosCriterio_[3]->setText(tr("Valor"));
    B_Filtrar->setText(tr("&Filtrar"));
    B_Filtrar->setToolTip(tr("Executa o filtro"));
    ckPreferenciaFaturamento->setText(tr("Preferência Faturamento"));
    rbVencidas->setText(tr("Vencidas"));
    rbAVencer->setText(tr("A Vencer"));
    legenda_->setTitle(tr("Legenda"));
    const QString quadrado = "<span style=\"color:%1\">&#9632;</span> %2";
    legendas_[0]->setText(quadrado.arg("red", tr("Feriado no local de entrega").toHtmlEscaped()));
    legendas_[1]->setText(quadrado.arg("green", tr("Pref. Fat. maior que data atual").toHtmlEscaped()));
    legendas_[2]->setText(quadrado.arg("blue", tr("Faturamento Antecipado").toHtmlEscaped()));
    B_Feriados->setToolTip(tr("Exibir Feriados"));
    const QString pesos[] = {tr("Bruto"),    tr("Capacidade"),      tr("Disponível"), tr("Valor Total"),
                             tr("Entregas"), tr("Volume (m³)"), tr("Capacidade (m³)"), tr("Disponível (m³)")};
    for (int i = 0; i < 8; ++i) titulosPeso_[i]->setText(i < 3 ? pesos[i] + " (Kg)" : pesos[i]);
    retranslateColunas();
}

void TF_Romaneio_Detalhe_Pedido_Romaneio::retranslateColunas() {
    const std::pair<const char*, QString> titulos[] = {
        {"NUMERO_PEDIDO", tr("Pedido")},
        {"DESCRICAO_SETOR_ENTREGA", tr("Setor Entrega")},
        {"SETOR_ENTREGA", tr("Setor Entrega")},
        {"DATA_CHEGADA", tr("Chegada")},
        {"PREFERENCIA_FATURAMENTO", tr("Pref. Fat.")},
        {"CIDADE", tr("Cidade")},
        {"NOME_FANTAZIA", tr("Fantasia")},
        {"RAZAO_SOCIAL", tr("Cliente")},
        {"VALOR_TOTAL", tr("Total")},
        {"TOTAL_VOLUME", tr("Total Volumes")},
        {"CODIGO_REPRESENTANTE", tr("Agente")},
        {"PESO_BRUTO", tr("P. Bruto")},
        {"CGC", tr("CNPJ")},
        {"CODIGO_CLIENTE", tr("Cod. Cliente")},
        {"BAIRRO", tr("Bairro")},
        {"ENDERECO", tr("Endereço")},
        {"CODIGO_SETOR_ENTREGA", tr("Cód. Setor")},
        {"ORDEM", tr("Cód. Ordem")},
        {"SETOR_VENDA", tr("Setor Venda")},
        {"REPRESENTANTE", tr("Gerente/Supervisor")},
        {"HORARIO_RECEBIMENTO", tr("Horário Recebimento")},
        {"ROMANEIO", tr("Romaneio")},
        {"DESCRICAO_REENTREGA", tr("Reentrega")},
        {"VALOR_TOTAL_FATURAR", tr("Faturado")},
    };
    for (ui::DataGrid* g : {grdPedidosDisponiveis, grdReentregas, grdPedidosMontados, grdCarga}) {
        for (const auto& [campo, titulo] : titulos)
            if (ui::GridColumn* c = g->columnByField(campo)) c->caption = titulo;
        g->applyColumns();
    }
    if (ui::GridColumn* c = grdCarga->columnByField("ORDEM_CARREGAMENTO"))
        c->caption = editor_.v_ordem_carregamento_romaneio == 1 ? tr("Ordem Carregamento") : tr("Ordem Embarque");
    grdCarga->applyColumns();
    const std::pair<const char*, QString> setores[] = {
        {"NOME_SETOR", tr("Setor Entrega")}, {"ORDEM", tr("Ordem")},          {"CODIGO_CIDADE", tr("Cidade")},
        {"NOME_CIDADE", tr("Nome")},         {"TOTAL_ENTREGAS", tr("Entregas")}, {"QUANTIDADE", tr("Quantidade")},
        {"VALOR_TOTAL", tr("Valor Total")},  {"PESO", tr("Peso (Kg)")},
    };
    for (const auto& [campo, titulo] : setores)
        if (ui::GridColumn* c = grdSetor->columnByField(campo)) c->caption = titulo;
    grdSetor->applyColumns();
}

}  // namespace ordax::manifests
