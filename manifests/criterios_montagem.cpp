/*
 * Turns what the user picks in two criterion and value pairs into SQL conditions for the candidate
 * list. Picking a criterion fills its value list from a lookup; picking a value, or leaving that
 * list, stores a condition text and its value together. The dialog appends the text from
 * condicao() to its query, then defineParametros() binds the stored values. The constructor leaves
 * the criterion lists empty and the labels blank until MontaCriterios() and retranslate() run.
 */
#include "manifests/criterios_montagem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "framework/base_dados.h"
#include "framework/u_ordax.h"
#include "manifests/montagem_carga_sql.h"
#include "manifests/tf_romaneio_detalhe_pedido_romaneio.h"
#include "manifests/valores.h"
#include "platform/db/statement.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

// The texts keep the load-assembly dialog's translation context.
namespace {

using framework::base;
using montagem::Criterio;

const QColor kCorHabilitado(238, 243, 253);
const QColor kCorDesabilitado(216, 216, 216);

const db::Statement kFiltroDigitacao{
    "manifests.montagem_filtro_digitacao",
    "SELECT /*PRG #4712*/ filtro_digitacao_pedido FROM ordax_ven.parametros WHERE codigo_empresa = :empresa"};

QString nomeCriterio(Criterio c) {
    switch (c) {
        case Criterio::RegiaoVenda:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Região Venda");
        case Criterio::AgenteVendas:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Agente de Vendas");
        case Criterio::Pedido:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Pedido");
        case Criterio::Cliente:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Cliente");
        case Criterio::NomeFantasia:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Nome Fantasia");
        case Criterio::Cidade:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Cidade");
        case Criterio::CategoriaPedido:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Categoria Pedido");
        case Criterio::DataPreferencia:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Data Preferência Faturamento");
        case Criterio::SetorEntrega:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Setor de Entrega");
        case Criterio::SetorVenda:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Setor de Venda");
        case Criterio::Nenhum:
            return TF_Romaneio_Detalhe_Pedido_Romaneio::tr("< Nenhum >");
    }
    return {};
}

// A list with nothing selected counts as Nenhum. Otherwise the criterion comes from the item's
// data, not its position, because SetorVenda is only sometimes in the list and Nenhum moves by one
// place with it.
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

}  // namespace

CriteriosMontagem::CriteriosMontagem(QWidget* pai, Dialogo dialogo)
    : QGroupBox(pai), dialogo_(std::move(dialogo)) {
    setObjectName("GB_Filtro");
    auto* l = new QGridLayout(this);
    ckFiltro = new QCheckBox(this);
    ckFiltro->setObjectName("ckFiltro");
    ckFiltro->setChecked(true);
    l->addWidget(ckFiltro, 0, 0, 2, 1);
    auto combo = [&](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(nome);
        c->setMinimumWidth(180);
        return c;
    };
    cbCriterio1 = combo("cbCriterio1");
    cbValor1 = combo("cbValor1");
    cbCriterio2 = combo("cbCriterio2");
    cbValor2 = combo("cbValor2");
    for (int i = 0; i < 4; ++i) rotulos_[i] = new QLabel(this);
    l->addWidget(rotulos_[0], 0, 1);
    l->addWidget(cbCriterio1, 0, 2);
    l->addWidget(rotulos_[1], 0, 3);
    l->addWidget(cbValor1, 0, 4);
    l->addWidget(rotulos_[2], 1, 1);
    l->addWidget(cbCriterio2, 1, 2);
    l->addWidget(rotulos_[3], 1, 3);
    l->addWidget(cbValor2, 1, 4);
    B_Filtrar = new QPushButton(this);
    B_Filtrar->setObjectName("B_Filtrar");
    l->addWidget(B_Filtrar, 0, 5, 2, 1);
    // Driven by configuration; never shown.
    ckPreferenciaFaturamento = new QCheckBox(this);
    rbVencidas = new QRadioButton(this);
    rbAVencer = new QRadioButton(this);
    // Hidden and outside the layout, these three still hold the state that condicao() reads, so
    // they must exist even though the user cannot click them.
    for (QWidget* w : {static_cast<QWidget*>(ckPreferenciaFaturamento), static_cast<QWidget*>(rbVencidas),
                       static_cast<QWidget*>(rbAVencer)})
        w->setVisible(false);
    l->setColumnStretch(6, 1);

    ui::connectGuarded(ckFiltro, &QCheckBox::clicked, this, [this] { ckFiltroClick(); });
    ui::connectGuarded(B_Filtrar, &QPushButton::clicked, this, [this] { dialogo_.filtrar(); });
    ui::connectGuarded(cbCriterio1, &QComboBox::activated, this, [this](int) { CriterioChange(1); });
    ui::connectGuarded(cbCriterio2, &QComboBox::activated, this, [this](int) { CriterioChange(2); });
    ui::connectGuarded(cbValor1, &QComboBox::activated, this, [this](int) { ValorCloseUp(1); });
    ui::connectGuarded(cbValor2, &QComboBox::activated, this, [this](int) { ValorCloseUp(2); });
    // Leaving the value list stores its selection too, which covers one that changed without the
    // activated signal. Running twice changes nothing, as ValorCloseUp() writes the same condition
    // and value again.
    new AoSair(cbValor1, [this] { ValorCloseUp(1); });
    new AoSair(cbValor2, [this] { ValorCloseUp(2); });
    ui::connectGuarded(ckPreferenciaFaturamento, &QCheckBox::clicked, this,
                       [this] { ckPreferenciaFaturamentoClick(); });
}

// Colours follow isEnabled(), so callers set the enabled state first. The Disabled group is set as
// well because Qt paints a disabled list from that group, which would otherwise keep its own
// colour.
void CriteriosMontagem::pinta() {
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

void CriteriosMontagem::ckFiltroClick() {
    filtro1.clear();
    filtro2.clear();
    valorFiltro1 = valorFiltro2 = db::Value();
    // MontaCriterios() adds Nenhum last, so the last item is the neutral one. Before that call the
    // list is empty, count() - 1 is -1, and criterioDe() reads the missing selection as Nenhum
    // too.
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
        ckPreferenciaFaturamento->setChecked(
            numero(framework::ValorConfiguracao("FILTRO_PREFERENCIA_FAT_CARGA")) == 1);
        // setChecked() does not emit clicked, so the handler that sets the two radio buttons has
        // to be called directly.
        ckPreferenciaFaturamentoClick();
    } else if (isVisible()) {
        dialogo_.filtrar();
    }
    pinta();
}

void CriteriosMontagem::ckPreferenciaFaturamentoClick() {
    const bool ligado = ckPreferenciaFaturamento->isChecked();
    rbVencidas->setEnabled(ligado);
    rbAVencer->setEnabled(ligado);
    // An auto-exclusive group refuses to uncheck its selected button. Exclusivity is lifted while
    // both are set and then restored, so that switching off can leave neither selected.
    rbVencidas->setAutoExclusive(false);
    rbAVencer->setAutoExclusive(false);
    rbVencidas->setChecked(ligado);
    rbAVencer->setChecked(false);
    rbVencidas->setAutoExclusive(true);
    rbAVencer->setAutoExclusive(true);
}

void CriteriosMontagem::MontaCriterios() {
    const auto linha = db::atMostOne(base(), kFiltroDigitacao, {{"empresa", framework::EmpresaAtual()}});
    // Without a parameters row the mode is neither E nor R, so condicao() leaves out both
    // criteria.
    filtroDigitacao = linha ? texto((*linha)[0]) : QString();
    for (QComboBox* c : {cbCriterio1, cbCriterio2}) {
        c->clear();
        // The loop counts on the enum running without gaps from 0 to SetorEntrega. A criterion
        // added inside that range is listed by itself; one added beyond it needs its own addItem()
        // before Nenhum, which must stay last.
        for (int i = 0; i <= int(Criterio::SetorEntrega); ++i) c->addItem(nomeCriterio(Criterio(i)), i);
        if (filtroDigitacao == "R") c->addItem(nomeCriterio(Criterio::SetorVenda), int(Criterio::SetorVenda));
        c->addItem(nomeCriterio(Criterio::Nenhum), int(Criterio::Nenhum));
        c->setCurrentIndex(c->count() - 1);
    }
}

// The value 1 means the first pair and any other number the second. The old condition and value
// are cleared first, so a new criterion filters nothing until a value is picked.
void CriteriosMontagem::CriterioChange(int qual) {
    QComboBox* criterio = qual == 1 ? cbCriterio1 : cbCriterio2;
    QComboBox* valor = qual == 1 ? cbValor1 : cbValor2;
    (qual == 1 ? filtro1 : filtro2).clear();
    (qual == 1 ? valorFiltro1 : valorFiltro2) = db::Value();
    valor->clear();
    const Criterio c = criterioDe(criterio);
    if (const db::Statement* st = montagem::valoresCriterio(c)) {
        db::Args args{{"codigo_empresa", dialogo_.empresa()}};
        if (st->text().find(":data_saida") != std::string::npos)
            args.push_back({"data_saida", dialogo_.dataSaida()});
        for (const db::Row& r : db::all(base(), *st, args)) {
            const db::Value chave = r["chave"];
            QVariant dado;
            // Each item carries its key in the type that ValorCloseUp() reads back: a QDate for
            // the preference date, a number for the rest. The two methods must change together.
            if (c == Criterio::DataPreferencia) {
                const db::Date d = chave.asDateTime().date();
                dado = QDate(d.year(), d.month(), d.day());
            } else {
                dado = numero(chave);
            }
            valor->addItem(texto(r["descricao"]), dado);
        }
        // Adding the first item to an empty combo box selects it. Clearing that selection keeps
        // the item from becoming the filter when the list merely loses the focus.
        valor->setCurrentIndex(-1);
        valor->setEnabled(true);
    } else {
        valor->hidePopup();
        valor->setEnabled(false);
    }
    pinta();
}

// Replaces the condition and its value as a pair. With no value selected, or no criterion, it
// returns before touching either, so what was stored stays.
void CriteriosMontagem::ValorCloseUp(int qual) {
    QComboBox* criterio = qual == 1 ? cbCriterio1 : cbCriterio2;
    QComboBox* valor = qual == 1 ? cbValor1 : cbValor2;
    const Criterio c = criterioDe(criterio);
    std::string& filtro = qual == 1 ? filtro1 : filtro2;
    db::Value& v = qual == 1 ? valorFiltro1 : valorFiltro2;
    if (valor->currentIndex() < 0 || c == Criterio::Nenhum) return;
    if (c == Criterio::SetorVenda && filtroDigitacao != "R") return;
    // Each pair has its own parameter name, so both can use the same criterion in one statement:
    // two Cidade picks bind two separate values.
    filtro = montagem::condicaoCriterio(c, qual == 1 ? "valor_filtro1" : "valor_filtro2");
    const QVariant dado = valor->currentData();
    if (c == Criterio::DataPreferencia) {
        const QDate d = dado.toDate();
        v = db::Date::fromYmd(d.year(), d.month(), d.day());
    } else {
        v = dado.toDouble();
    }
}

// Example in mode E with the preference off: the first criterion has a value picked and the second
// has none. filtro1 is appended, filtro2 is still empty and adds nothing, so the result is filtro1
// alone. In a mode other than E or R both criteria are left out, but the preference condition
// still applies.
std::string CriteriosMontagem::condicao() const {
    std::string sql;
    const bool filtro = ckFiltro->isChecked();
    if (filtro && (filtroDigitacao == "E" || filtroDigitacao == "R")) {
        if (criterioDe(cbCriterio1) != Criterio::Nenhum) sql += filtro1;
        if (criterioDe(cbCriterio2) != Criterio::Nenhum) sql += filtro2;
    }
    if (filtro && ckPreferenciaFaturamento->isChecked()) {
        // rbVencidas takes in orders with no preference date; rbAVencer leaves them out, since a
        // comparison with NULL is never true in SQL.
        if (rbVencidas->isChecked())
            sql +=
                "\n AND (V.preferencia_faturamento <= CAST(:data_preferencia AS date)"
                "\n      OR V.preferencia_faturamento IS NULL)";
        else if (rbAVencer->isChecked())
            sql += "\n AND V.preferencia_faturamento > CAST(:data_preferencia AS date)";
    }
    return sql;
}

// Looks each name up in the query, so the query must already hold the text from condicao(). A
// criterion that was left out has no parameter there and is skipped. The caller has to bind
// :data_preferencia itself.
void CriteriosMontagem::defineParametros(db::Query& q) const {
    for (const auto& [nome, valor] :
         {std::pair{"valor_filtro1", &valorFiltro1}, std::pair{"valor_filtro2", &valorFiltro2}})
        if (db::Param* p = q.params().find(nome)) p->setValue(*valor);
}

void CriteriosMontagem::retranslate() {
    setTitle(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Filtro"));
    ckFiltro->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("F&iltro"));
    rotulos_[0]->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Critério"));
    rotulos_[1]->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Valor"));
    rotulos_[2]->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Critério"));
    rotulos_[3]->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Valor"));
    B_Filtrar->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("&Filtrar"));
    B_Filtrar->setToolTip(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Executa o filtro"));
    ckPreferenciaFaturamento->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Preferência Faturamento"));
    rbVencidas->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("Vencidas"));
    rbAVencer->setText(TF_Romaneio_Detalhe_Pedido_Romaneio::tr("A Vencer"));
}

}  // namespace ordax::manifests
