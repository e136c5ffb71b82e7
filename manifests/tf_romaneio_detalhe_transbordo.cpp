/*
 * Edits the current row of the master editor's transshipment dataset through bound controls, and
 * reads that row's orders and weight figures through two queries of its own. A typed code and a
 * code picked in a lookup end in the same exit rule, which runs a short-lived rule object over the
 * master's dataset; that object can call back to have the weights read again. The constructor
 * builds both pages before it sets their texts. Showing the form reads both queries for the row
 * that is current then, and closing the load assembly reads the order list again.
 */
#include "manifests/tf_romaneio_detalhe_transbordo.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "framework/tf_pesquisa_global.h"
#include "framework/tf_pesquisa_global5.h"
#include "framework/title_sort.h"
#include "manifests/peso_romaneio_sql.h"
#include "manifests/pesquisas_romaneio.h"
#include "manifests/regras_romaneio_transbordo.h"
#include "manifests/tf_romaneio.h"
#include "manifests/tf_romaneio_detalhe.h"
#include "manifests/tf_romaneio_detalhe_pedido_transbordo.h"
#include "manifests/traducoes.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"

namespace ordax::manifests {

namespace {

// The child's rules' view of this editor.
class ContextoDoFilho : public ContextoTransbordo {
  public:
    // Holds only a reference, so the form must outlive this object; aplica creates one on the
    // stack for a single rule and drops it afterwards.
    explicit ContextoDoFilho(TF_Romaneio_Detalhe_Transbordo& f) : f_(f) {}
    // The company is the one chosen in the manifest list, reached through the master editor, since
    // this form keeps no company of its own.
    db::Value empresaEscolhida() const override { return f_.mestre().lista().empresaEscolhida(); }
    // A rule that changes something the weights depend on calls this; the figures are then
    // computed from the values now in the row, saved or not.
    void reabrePeso() override { f_.ReabrePeso(); }

  private:
    TF_Romaneio_Detalhe_Transbordo& f_;
};

// Returns the widget it was given, with its own type, so that creating, placing and storing a
// control fit in one expression. Ownership stays with the Qt parent passed to the widget's
// constructor.
template <class W>
W* poe(W* w, int x, int y, int largura, int altura = 21) {
    w->setGeometry(x, y, largura, altura);
    return w;
}

// The button takes no focus: a click on it does not by itself pull the focus out of the field
// being edited, and the Tab key passes it by.
QToolButton* botaoPesquisa(QWidget* pai, const char* nome, int x, int y) {
    auto* b = poe(new QToolButton(pai), x, y, 22);
    b->setObjectName(nome);
    b->setText("...");
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The left join keeps an order in the list even when its customer row is missing. With a Null
// ROMANEIO the comparison is never true, so the query opens with no rows.
const char* const kSqlPedidos =
    "/*PRG # 4233*/\n"
    "SELECT p.sequencial_pedido, p.numero_pedido, c.cgc, c.nome_fantazia, c.nome AS razao_social,\n"
    "       ordax_ven.valor_pedido(p.sequencial_pedido) AS valor_pedido, p.codigo_representante\n"
    "  FROM ordax_ven.pedido p\n"
    "  LEFT JOIN ordax_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n"
    " WHERE p.sequencial_romaneio = :ROMANEIO\n"
    " ORDER BY p.numero_pedido";

}  // namespace

// Pages come before retranslateUi because it writes to the assembly button, the menu action and
// the grid without testing them.
TF_Romaneio_Detalhe_Transbordo::TF_Romaneio_Detalhe_Transbordo(TF_Romaneio_Detalhe& mestre)
    : framework::TF_DetailGrid2(ComTraducoes(&mestre)), mestre_(mestre) {
    setObjectName("F_Romaneio_Detalhe_Transbordo");
    Q_Pedido.name = "Q_Pedido";
    Q_Pedido.sql() = kSqlPedidos;
    // The format is set after each open, when the result's fields can be looked up; a result
    // without this column is left alone.
    Q_Pedido.afterOpen = [](db::Dataset& q) {
        if (db::Field* f = q.findField("VALOR_PEDIDO")) f->setDisplayFormat("#,###,###,##0.00");
    };
    DS_Pedido.setDataset(&Q_Pedido);
    Q_Peso.name = "Q_Peso";
    Q_Peso.sql() = sqlPesoRomaneio(true);
    // These formats reach the user through ReabrePeso, which copies each field's display text into
    // a label once the open has finished.
    Q_Peso.afterOpen = [](db::Dataset& q) {
        for (const char* f :
             {"VALOR_TOTAL", "CAPACIDADE_CARGA", "PESO_BRUTO", "PESO_LIQUIDO", "CAPACIDADE_DISPONIVEL"})
            q.fieldByName(f).setDisplayFormat("###,##0.00");
        for (const char* f : {"CAPACIDADE_M3", "VOLUME_M3", "CAPACIDADE_DISPONIVEL_M3"})
            q.fieldByName(f).setDisplayFormat(",0.00");
    };
    DS_Peso.setDataset(&Q_Peso);

    auto* cabecalho = new QWidget(this);
    cabecalho->setMinimumHeight(30);
    auto* lblNumero = poe(new QLabel(cabecalho), 8, 7, 60, 16);
    lblNumero->setObjectName("lblNumero");
    DBTextNumero = poe(new ui::DBText(cabecalho), 70, 5, 120);
    DBTextNumero->setObjectName("DBTextNumero");
    PageControl1 = new ui::TabPages(this);
    PageControl1->setObjectName("PageControl1");
    TabGeral = new QWidget;
    TabGeral->setObjectName("TabGeral");
    TabCarga = new QWidget;
    TabCarga->setObjectName("TabCarga");
    // Both tabs start without a caption. retranslateUi names them by position, 0 for the general
    // page and 1 for the load page, so this order must hold.
    PageControl1->addTab(TabGeral, QString());
    PageControl1->addTab(TabCarga, QString());
    montaGeral();
    montaCarga();
    bodyLayout()->addWidget(cabecalho);
    bodyLayout()->addWidget(PageControl1, 1);
    resize(720, 520);
    FirstTabField = DBEditTransportadora;
    retranslateUi();
    F_Romaneio_Detalhe_Pedido_Transbordo = std::make_unique<TF_Romaneio_Detalhe_Pedido_Transbordo>(*this);
}

// Defined here, where the load assembly's full type is known: the header only declares that class,
// and a unique_ptr cannot destroy an incomplete type.
TF_Romaneio_Detalhe_Transbordo::~TF_Romaneio_Detalhe_Transbordo() = default;

// A const method can hand out a modifiable query because the query belongs to the master editor
// and is reached through a reference.
db::Query& TF_Romaneio_Detalhe_Transbordo::transbordo() const {
    return mestre_.Q_RomaneioTransbordo;
}

// An open query may still have no row, so both conditions are tested before the field is read. The
// Null answer makes AbrePedidos show an empty list.
db::Value TF_Romaneio_Detalhe_Transbordo::numeroRomaneio() const {
    const db::Query& q = transbordo();
    return q.active() && !q.isEmpty() ? q.fieldByName("SEQUENCIAL_ROMANEIO").value() : db::Value();
}

// Places everything at fixed coordinates, then binds it, then attaches rules and lookups. The code
// rows are 26 pixels apart: 10, 36, 62, 88, 114 and 140.
void TF_Romaneio_Detalhe_Transbordo::montaGeral() {
    QWidget* p = TabGeral;
    auto rotulo = [p](const char* nome, int y) {
        // The label starts 3 pixels lower than its field to look centred beside it: for y = 36 the
        // field spans 36 to 57 and the label 39 to 55.
        auto* l = poe(new QLabel(p), 8, y + 3, 118, 16);
        l->setObjectName(nome);
        return l;
    };
    auto edita = [p](const char* nome, int x, int y, int largura) {
        auto* e = poe(new ui::DBEdit(p), x, y, largura);
        e->setObjectName(nome);
        return e;
    };
    // The name starts at 236, clear of the lookup button, which begins at 206 and is 22 wide,
    // ending at 228.
    auto nome = [p](const char* objeto, int y) {
        auto* t = poe(new ui::DBText(p), 236, y, 420);
        t->setObjectName(objeto);
        return t;
    };
    rotulo("lblTransportadora", 10);
    DBEditTransportadora = edita("DBEditTransportadora", 124, 10, 80);
    b_transportadora = botaoPesquisa(p, "b_transportadora", 206, 10);
    DBTextTransportadora = nome("DBTextTransportadora", 10);
    rotulo("lblVeiculo", 36);
    DBEditVeiculo = edita("DBEditVeiculo", 124, 36, 80);
    b_veiculo = botaoPesquisa(p, "b_veiculo", 206, 36);
    DBTextVeiculo = nome("DBTextVeiculo", 36);
    rotulo("lblPlaca", 62);
    DBEditPlaca = edita("DBEditPlaca", 124, 62, 80);
    DBEditPlaca->setCharCase(ui::CharCase::Upper);
    // This row has no lookup button, so the state field takes the place the button has in the
    // other rows.
    DBEditUFPlaca = edita("DBEditUFPlaca", 208, 62, 30);
    DBEditUFPlaca->setCharCase(ui::CharCase::Upper);
    rotulo("lblMotorista", 88);
    DBEditMotorista = edita("DBEditMotorista", 124, 88, 80);
    b_motorista = botaoPesquisa(p, "b_motorista", 206, 88);
    DBTextMotorista = nome("DBTextMotorista", 88);
    rotulo("lblEntregador", 114);
    DBEditEntregador = edita("DBEditEntregador", 124, 114, 80);
    b_entregador = botaoPesquisa(p, "b_entregador", 206, 114);
    DBTextEntregador = nome("DBTextEntregador", 114);
    rotulo("lblEntregador2", 140);
    DBE_Entregador2 = edita("DBE_Entregador2", 124, 140, 80);
    b_entregador2 = botaoPesquisa(p, "b_entregador2", 206, 140);
    DBTextEntregador2 = nome("DBTextEntregador2", 140);
    rotulo("lblObservacoes", 170);
    DBMemoObservacoes = poe(new ui::DBMemo(p), 124, 170, 532, 80);
    DBMemoObservacoes->setObjectName("DBMemoObservacoes");
    rotulo("lblObservacoesNota", 258);
    DBMemoObservacoesNota = poe(new ui::DBMemo(p), 124, 258, 532, 80);
    DBMemoObservacoesNota->setObjectName("DBMemoObservacoesNota");
    for (ui::DBMemo* m : {DBMemoObservacoes, DBMemoObservacoesNota}) m->setMaxLength(512);

    // All bound controls share the master's data source, so they move together when another child
    // row becomes current.
    db::DataSource* ds = &mestre_.DS_RomaneioTransbordo;
    auto liga = [ds](auto* controle, const char* campo) {
        controle->setDataSource(ds);
        controle->setFieldName(QString::fromLatin1(campo));
    };
    liga(DBTextNumero, "SEQUENCIAL_ROMANEIO");
    liga(DBEditTransportadora, "SEQUENCIAL_TRANSPORTADORA");
    liga(DBTextTransportadora, "RAZAO_SOCIAL_TRANSPORTADORA");
    liga(DBEditVeiculo, "CODIGO_VEICULO");
    liga(DBTextVeiculo, "VEICULO_DESCRICAO");
    liga(DBEditPlaca, "PLACA_VEICULO");
    liga(DBEditUFPlaca, "UF_PLACA");
    liga(DBEditMotorista, "CODIGO_MOTORISTA");
    liga(DBTextMotorista, "MOTORISTA_NOME");
    liga(DBEditEntregador, "CODIGO_ENTREGADOR");
    liga(DBTextEntregador, "ENTREGADOR_NOME");
    liga(DBE_Entregador2, "CODIGO_ENTREGADOR2");
    liga(DBTextEntregador2, "ENTREGADOR_NOME2");
    liga(DBMemoObservacoes, "OBSERVACOES");
    liga(DBMemoObservacoesNota, "OBSERVACAO_NOTA_GERAL");

    // Only the five code fields have an exit rule. Plate and state are bound to the row but run no
    // rule from here.
    setExitRule(DBEditTransportadora, [this] { DBEditTransportadoraExit(); });
    setExitRule(DBEditVeiculo, [this] { DBEditVeiculoExit(); });
    setExitRule(DBEditMotorista, [this] { DBEditMotoristaExit(); });
    setExitRule(DBEditEntregador, [this] { DBEditEntregadorExit(); });
    setExitRule(DBE_Entregador2, [this] { DBE_Entregador2Exit(); });
    // F3 clicks the lookup button whatever its state, but fills no field the alter rule locked.
    auto pesquisa = [this](ui::DBEdit* campoCodigo, QToolButton* botao,
                           void (TF_Romaneio_Detalhe_Transbordo::*clique)()) {
        // The member pointer is captured by value because this lambda's parameters are gone by the
        // time a click arrives.
        ui::connectGuarded(botao, &QToolButton::clicked, this, [this, clique] { (this->*clique)(); });
        setLookup(campoCodigo, [this, clique, campoCodigo] {
            if (!campoCodigo->isReadOnly()) (this->*clique)();
        });
    };
    pesquisa(DBEditTransportadora, b_transportadora, &TF_Romaneio_Detalhe_Transbordo::b_transportadoraClick);
    pesquisa(DBEditVeiculo, b_veiculo, &TF_Romaneio_Detalhe_Transbordo::b_veiculoClick);
    pesquisa(DBEditMotorista, b_motorista, &TF_Romaneio_Detalhe_Transbordo::b_motoristaClick);
    pesquisa(DBEditEntregador, b_entregador, &TF_Romaneio_Detalhe_Transbordo::b_entregadorClick);
    pesquisa(DBE_Entregador2, b_entregador2, &TF_Romaneio_Detalhe_Transbordo::b_entregador2Click);
    QWidget* const ordem[] = {DBEditTransportadora, DBEditVeiculo,     DBEditPlaca,          DBEditUFPlaca,
                              DBEditMotorista,      DBEditEntregador, DBE_Entregador2,      DBMemoObservacoes,
                              DBMemoObservacoesNota};
    // Starts at 1 because each call links a field to the one before it: nine fields need eight
    // links.
    for (size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// The button, the context menu entry and a double click in the grid all lead to b_montagemClick,
// and formKeyPress adds the Enter key.
void TF_Romaneio_Detalhe_Transbordo::montaCarga() {
    auto* pagina = new QVBoxLayout(TabCarga);
    auto* botoes = new QHBoxLayout;
    b_montagem = new QToolButton(TabCarga);
    b_montagem->setObjectName("b_montagem");
    b_montagem->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    b_montagem->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    botoes->addWidget(b_montagem);
    botoes->addStretch();
    pagina->addLayout(botoes);
    ui::connectGuarded(b_montagem, &QToolButton::clicked, this, [this] { b_montagemClick(); });

    DBGrid1 = new ui::DataGrid(TabCarga);
    DBGrid1->setObjectName("DBGrid1");
    for (const char* f : {"NUMERO_PEDIDO", "CGC", "NOME_FANTAZIA", "RAZAO_SOCIAL", "VALOR_PEDIDO",
                          "CODIGO_REPRESENTANTE"})
        DBGrid1->addColumn(f);
    // The list only displays orders; they are changed in the load assembly.
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_Pedido);
    // Sorts by the field behind the clicked caption, and ignores a caption whose column has no
    // matching field in the query.
    DBGrid1->onTitleClick = [this](ui::GridColumn& c) {
        if (const db::Field* f = Q_Pedido.findField(c.fieldName.toStdString()))
            framework::OrdenaPelaColuna(Q_Pedido, f->name());
    };
    PopupMenuPedido = new QMenu(this);
    Detalhes1 = PopupMenuPedido->addAction(QString());
    Detalhes1->setObjectName("Detalhes1");
    ui::connectGuarded(Detalhes1, &QAction::triggered, this, [this](bool) { b_montagemClick(); });
    // Qt emits customContextMenuRequested only under this policy.
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt gives the position relative to the viewport, so the viewport does
    // the mapping; mapping from the view itself would shift the menu by the headers.
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuPedido->popup(DBGrid1->view()->viewport()->mapToGlobal(p)); });
    // The clicked index is not used: the assembly opens for the whole manifest, not for the order
    // under the mouse.
    ui::connectGuarded(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex&) { b_montagemClick(); });
    pagina->addWidget(DBGrid1, 1);

    auto* pesos = new QGridLayout;
    auto valor = [&](const char* nome, int linha, int coluna) {
        return ui::addFigure(pesos, TabCarga, nome, linha, coluna);
    };
    lblBruto = valor("lblBruto", 0, 0);
    lblLiquido = valor("lblLiquido", 0, 1);
    lblCapacidade = valor("lblCapacidade", 0, 2);
    lblDisponivel = valor("lblDisponivel", 1, 0);
    lblVolume = valor("lblVolume", 1, 1);
    lblDisponivelM3 = valor("lblDisponivelM3", 1, 2);
    pagina->addLayout(pesos);
}

void TF_Romaneio_Detalhe_Transbordo::retranslateUi() {
    framework::TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhes Romaneio Transbordo"));
    // PageControl1 is null until the constructor has built it, so an earlier call sets the window
    // title and stops before touching controls that do not exist yet.
    if (!PageControl1) return;
    // Caption labels are not kept as members, so they are found by object name; a name without a
    // label is skipped. Renaming a label in the building code means renaming it here too.
    auto texto = [this](const char* nome, const QString& t) {
        if (auto* l = findChild<QLabel*>(QString::fromLatin1(nome))) l->setText(t);
    };
    texto("lblNumero", tr("Número"));
    PageControl1->setTabText(0, tr("G&eral"));
    PageControl1->setTabText(1, tr("&Carga"));
    texto("lblTransportadora", tr("Transportadora"));
    texto("lblVeiculo", tr("Veículo"));
    texto("lblPlaca", tr("Placa / UF"));
    texto("lblMotorista", tr("Motorista"));
    texto("lblEntregador", tr("Entregador"));
    texto("lblEntregador2", tr("Entregador 2"));
    texto("lblObservacoes", tr("Observações"));
    texto("lblObservacoesNota", tr("Observações Nota"));
    b_montagem->setText(tr("&Montagem"));
    Detalhes1->setText(tr("&Detalhes"));
    auto titulo = [this](const char* campo, const QString& t) {
        if (ui::GridColumn* c = DBGrid1->columnByField(campo)) c->caption = t;
    };
    titulo("NUMERO_PEDIDO", tr("Pedido"));
    titulo("CGC", tr("CNPJ"));
    titulo("NOME_FANTAZIA", tr("Fantasia"));
    titulo("RAZAO_SOCIAL", tr("Cliente"));
    titulo("VALOR_PEDIDO", tr("Valor Total"));
    titulo("CODIGO_REPRESENTANTE", tr("Agente"));
    // The captions above are only stored in the column definitions; this call passes them to the
    // grid.
    DBGrid1->applyColumns();
    texto("lblBruto", tr("Bruto (kg)"));
    texto("lblLiquido", tr("Líquido (kg)"));
    texto("lblCapacidade", tr("Capacidade (kg)"));
    texto("lblDisponivel", tr("Disponível (kg)"));
    texto("lblVolume", tr("Volume (m³)"));
    texto("lblDisponivelM3", tr("Disponível (m³)"));
}

// The form is kept between uses, so each showing goes back to the first page and reads orders and
// weights for the row that is current now.
void TF_Romaneio_Detalhe_Transbordo::FormShow() {
    PageControl1->setCurrentWidget(TabGeral);
    FirstTabField = DBEditTransportadora;
    AbrePedidos();
    ReabrePeso();
}

void TF_Romaneio_Detalhe_Transbordo::AbrePedidos() {
    Q_Pedido.close();
    Q_Pedido.paramByName("ROMANEIO").setValue(numeroRomaneio());
    Q_Pedido.open();
}

// The parameters come from the dataset's fields and not from the stored manifest, so a vehicle
// just chosen counts before it is saved. With no current row all four are Null.
void TF_Romaneio_Detalhe_Transbordo::ReabrePeso() {
    const db::Query& q = transbordo();
    auto valor = [&q](const char* campo) {
        return q.active() && !q.isEmpty() ? q.fieldByName(campo).value() : db::Value();
    };
    Q_Peso.close();
    Q_Peso.paramByName("ROMANEIO").setValue(numeroRomaneio());
    Q_Peso.paramByName("CODIGO_VEICULO").setValue(valor("CODIGO_VEICULO"));
    Q_Peso.paramByName("TIPO_TRANSPORTE").setValue(valor("TIPO_TRANSPORTE"));
    Q_Peso.paramByName("SEQUENCIAL_TRANSPORTADORA").setValue(valor("SEQUENCIAL_TRANSPORTADORA"));
    Q_Peso.open();
    // An empty result clears the labels; otherwise the figures of the previous row would stay on
    // screen.
    auto mostra = [this](QLabel* l, const char* f) {
        l->setText(Q_Peso.isEmpty() ? QString() : QString::fromStdString(Q_Peso.fieldByName(f).displayText()));
    };
    mostra(lblBruto, "PESO_BRUTO");
    mostra(lblLiquido, "PESO_LIQUIDO");
    mostra(lblCapacidade, "CAPACIDADE_CARGA");
    mostra(lblDisponivel, "CAPACIDADE_DISPONIVEL");
    mostra(lblVolume, "VOLUME_M3");
    mostra(lblDisponivelM3, "CAPACIDADE_DISPONIVEL_M3");
}

namespace {

// Builds the rule object for one call and runs the rule the member pointer names. The context is
// declared before the rules that refer to it, so it is destroyed after them.
template <class Regra>
void aplica(TF_Romaneio_Detalhe_Transbordo& f, Regra regra) {
    ContextoDoFilho tela(f);
    RegrasRomaneioTransbordo regras(f.mestre().Q_RomaneioTransbordo, tela);
    (regras.*regra)();
}

}  // namespace

// Registered as the field's exit rule and also called by preenche after a lookup, so typed and
// picked codes are treated alike.
void TF_Romaneio_Detalhe_Transbordo::DBEditTransportadoraExit() {
    aplica(*this, &RegrasRomaneioTransbordo::transportadora);
}
void TF_Romaneio_Detalhe_Transbordo::DBEditVeiculoExit() {
    aplica(*this, &RegrasRomaneioTransbordo::veiculo);
}
void TF_Romaneio_Detalhe_Transbordo::DBEditMotoristaExit() {
    aplica(*this, &RegrasRomaneioTransbordo::motorista);
}
void TF_Romaneio_Detalhe_Transbordo::DBEditEntregadorExit() {
    aplica(*this, &RegrasRomaneioTransbordo::entregador);
}
void TF_Romaneio_Detalhe_Transbordo::DBE_Entregador2Exit() {
    aplica(*this, &RegrasRomaneioTransbordo::entregador2);
}

// A Null answer from the search leaves the row and its edit state untouched. Otherwise the value
// is written first and the rule runs second, because the rule works on what the dataset holds.
void TF_Romaneio_Detalhe_Transbordo::preenche(const char* campo, const db::Value& valor,
                                              void (TF_Romaneio_Detalhe_Transbordo::*regra)()) {
    if (valor.isNull()) return;
    db::Query& q = transbordo();
    // The row may be in browse state when the lookup is used, and a field can be written only
    // while its dataset is being edited.
    if (!q.editing()) q.edit();
    q.fieldByName(campo).setValue(valor);
    (this->*regra)();
}

// Focus moves to the code field before the search opens, so a field the user was in is left first,
// and the user comes back to the field just filled.
void TF_Romaneio_Detalhe_Transbordo::b_transportadoraClick() {
    DBEditTransportadora->setFocus();
    const db::Value v = pesquisaSimples(this, kPesquisaTransportadoraTransbordo, 2);
    preenche("SEQUENCIAL_TRANSPORTADORA", v, &TF_Romaneio_Detalhe_Transbordo::DBEditTransportadoraExit);
}

void TF_Romaneio_Detalhe_Transbordo::b_veiculoClick() {
    DBEditVeiculo->setFocus();
    const db::Value v = pesquisaVeiculo(this);
    preenche("CODIGO_VEICULO", v, &TF_Romaneio_Detalhe_Transbordo::DBEditVeiculoExit);
}

void TF_Romaneio_Detalhe_Transbordo::b_motoristaClick() {
    DBEditMotorista->setFocus();
    preenche("CODIGO_MOTORISTA", pesquisaSimples(this, kPesquisaFuncionario, 2),
             &TF_Romaneio_Detalhe_Transbordo::DBEditMotoristaExit);
}

void TF_Romaneio_Detalhe_Transbordo::b_entregadorClick() {
    DBEditEntregador->setFocus();
    preenche("CODIGO_ENTREGADOR", pesquisaSimples(this, kPesquisaFuncionario, 2),
             &TF_Romaneio_Detalhe_Transbordo::DBEditEntregadorExit);
}

// The second deliverer is searched with a different query from the one used for the driver and the
// first deliverer.
void TF_Romaneio_Detalhe_Transbordo::b_entregador2Click() {
    DBE_Entregador2->setFocus();
    preenche("CODIGO_ENTREGADOR2", pesquisaSimples(this, kPesquisaFuncionarioTransbordo, 2),
             &TF_Romaneio_Detalhe_Transbordo::DBE_Entregador2Exit);
}

// The save comes first, and an exception from it ends the method before the assembly opens. The
// row then returns to edit state, and the modal call returns only when the assembly closes, so the
// order list read afterwards includes its changes.
void TF_Romaneio_Detalhe_Transbordo::b_montagemClick() {
    Grava();
    transbordo().edit();
    F_Romaneio_Detalhe_Pedido_Transbordo->defineBordas();
    F_Romaneio_Detalhe_Pedido_Transbordo->showModal();
    AbrePedidos();
}

// Enter on either part of the keyboard opens the assembly while the grid has the focus; returning
// true ends the handling there. Every other key goes to the base form.
bool TF_Romaneio_Detalhe_Transbordo::formKeyPress(QKeyEvent* event) {
    if (DBGrid1->view()->hasFocus() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // This call does not come through connectGuarded, so it needs its own guard around errors.
        ui::guarded([this] { b_montagemClick(); });
        return true;
    }
    return framework::TF_DetailGrid2::formKeyPress(event);
}

}  // namespace ordax::manifests
