/*
 * Looks up postal codes, by the code itself or through a modal address search, and stores what is
 * learnt in the city and postal-code tables. A search fills the in-memory dataset CDS that the
 * grid shows. When the form closes with OK, Pesquisa passes the current row's code to Consulta,
 * which asks the service again, fills Dados and has SincronizaCidadeCep complete the tables. The
 * service client is created on first use and kept for later calls.
 */
#include "integrations/cep/u_cep.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "integrations/cep/isdm_cep.h"
#include "integrations/traducoes.h"
#include "platform/db/db.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/guard.h"

namespace ordax::integrations {

namespace {

// 01310100 becomes 01310-100. A text of fewer than six characters comes back unchanged, since
// nothing would follow the hyphen.
QString comHifen(const QString& cep) {
    return cep.size() < 6 ? cep : cep.left(5) + QLatin1Char('-') + cep.mid(5);
}

// Turns typed text into capitals as it is entered. textEdited reports the user's edits and not
// setText, so the handler does not trigger itself.
QLineEdit* maiusculas(QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        // setText moves the cursor to the end, so the position is saved first and put back.
        // Without this, typing in the middle of a word would jump to its end.
        const int pos = edit->cursorPosition();
        edit->setText(t.toUpper());
        edit->setCursorPosition(pos);
    });
    return edit;
}

const db::Statement kInfoSessao{"integrations.info_sessao", "SELECT ordax.info_sessao() INFO"};
const db::Statement kCidade{
    "integrations.cidade",
    "select id_cidade from ordax_fin.cidade\nwhere uf = :uf\nand descricao = :descricao"};
const db::Statement kNovaCidade{"integrations.nova_cidade", "SELECT nextval('ordax_fin.sq_cidade')"};
// The new city's codigo gets the same number as its id, and the municipality code goes into its
// own column.
const db::Statement kInsereCidade{
    "integrations.insere_cidade",
    "insert into ordax_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) "
    "values (:id, :id, CAST(:descricao AS text), CAST(:uf AS text), :ibge)"};
// Two clerks may confirm the same new city at once: the city's state and name are locked until the
// end of the transaction, so that the second finds the city the first added instead of adding it
// again (the table has no unique key on them).
const db::Statement kTravaCidade{
    "integrations.trava_cidade",
    "SELECT pg_advisory_xact_lock(hashtext('ordax_fin.cidade'), "
    "hashtext(concat(CAST(:uf AS text), '|', CAST(:descricao AS text))))"};
const db::Statement kCep{"integrations.cep", "select cep from ordax_fin.cep\nwhere cep = :cep"};
// A postal code another clerk added meanwhile is already there: nothing to add.
const db::Statement kInsereCep{
    "integrations.insere_cep",
    "insert into ordax_fin.cep (cep, logradouro, codigo_cidade, bairro) "
    "values (CAST(:cep AS text), CAST(:logradouro AS text), :cidade, CAST(:bairro AS text)) "
    "on conflict (cep) do nothing"};

// A postal code as the service must answer it: eight digits.
bool oitoDigitos(const QString& cep) {
    // The comparison admits the characters 0 to 9 alone, while QChar::isDigit would also accept
    // digits of other scripts.
    return cep.size() == 8 &&
           std::all_of(cep.begin(), cep.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
}

}  // namespace

// Asks the database on each call, through the connection named Data_Base, so that connection must
// exist before any query to the service.
QString RetornaInfoSessao() {
    return QString::fromStdString(db::one(db::Connection::named("Data_Base"), kInfoSessao)[0].asString());
}

TF_CEP::TF_CEP(QWidget* owner) : ui::Form(ComTraducoes(owner)) {
    setObjectName("F_CEP");
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    B_OK = new QToolButton(this);
    B_OK->setObjectName("B_OK");
    B_Cancela = new QToolButton(this);
    B_Cancela->setObjectName("B_Cancela");
    B_Localizar = new QToolButton(this);
    B_Localizar->setObjectName("B_Localizar");
    for (QToolButton* b : {B_OK, B_Cancela, B_Localizar}) barra->addWidget(b);
    layout->addWidget(barra);

    auto* campos = new QGridLayout;
    edtMunic = maiusculas(new QLineEdit(this));
    edtUf = maiusculas(new QLineEdit(this));
    edtUf->setMaxLength(2);
    edtEnd = maiusculas(new QLineEdit(this));
    edtBairro = maiusculas(new QLineEdit(this));
    spnLimite = new QSpinBox(this);
    spnLimite->setRange(0, 9999);
    spnLimite->setValue(30);
    // The labels start without text. Their object names are the keys by which retranslateUi finds
    // them, so a name changed here must change there too.
    auto rotulo = [this](const char* nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    campos->addWidget(rotulo("LMunicipio"), 0, 0);
    campos->addWidget(edtMunic, 0, 1);
    campos->addWidget(rotulo("LUf"), 0, 2);
    campos->addWidget(edtUf, 0, 3);
    campos->addWidget(rotulo("LEndereco"), 1, 0);
    campos->addWidget(edtEnd, 1, 1, 1, 3);
    campos->addWidget(rotulo("LBairro"), 2, 0);
    campos->addWidget(edtBairro, 2, 1, 1, 3);
    auto* limite = new QHBoxLayout;
    limite->addWidget(rotulo("LLimitar"));
    limite->addWidget(spnLimite);
    limite->addWidget(rotulo("LResultados"));
    limite->addStretch();
    campos->addLayout(limite, 3, 0, 1, 4);
    layout->addLayout(campos);

    // The dataset gets its fields and is opened before the grid is bound to it, and the column
    // names below must match those fields.
    criaCDS();
    cxGrid1 = new ui::DataGrid(this);
    cxGrid1->setObjectName("cxGrid1");
    cxGrid1->setDataSource(&DS_);
    cxGrid1->addColumn("Cep", {}, 80);
    cxGrid1->addColumn("Endereco", {}, 260);
    cxGrid1->addColumn("Bairro", {}, 140);
    cxGrid1->addColumn("Municipio", {}, 140);
    cxGrid1->addColumn("Uf", {}, 40);
    cxGrid1->setReadOnly(true);
    layout->addWidget(cxGrid1, 1);

    // The grid's menu: F3 searches, Enter confirms, Esc cancels.
    Localizar1 = new QAction(this);
    Localizar1->setShortcut(QKeySequence(Qt::Key_F3));
    OK1 = new QAction(this);
    OK1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // Enter confirms only while the grid or a child of it has the focus, so pressing it in a
    // search field does not close the form. F3 and Esc keep the default context and work in the
    // whole window.
    OK1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Cancela1 = new QAction(this);
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Localizar1);
    cxGrid1->addAction(OK1);
    addAction(Cancela1);
    // With this policy the view builds its context menu from its own actions, which is why the
    // three are added to the view as well.
    cxGrid1->view()->setContextMenuPolicy(Qt::ActionsContextMenu);
    cxGrid1->view()->addActions({Localizar1, OK1, Cancela1});

    ui::connectGuarded(B_Localizar, &QToolButton::clicked, this, [this] { B_LocalizarClick(); });
    ui::connectGuarded(Localizar1, &QAction::triggered, this, [this] { B_LocalizarClick(); });
    ui::connectGuarded(B_OK, &QToolButton::clicked, this, [this] { setModalResult(ui::mrOk); });
    ui::connectGuarded(OK1, &QAction::triggered, this, [this] { setModalResult(ui::mrOk); });
    ui::connectGuarded(B_Cancela, &QToolButton::clicked, this, [this] { setModalResult(ui::mrCancel); });
    ui::connectGuarded(Cancela1, &QAction::triggered, this, [this] { setModalResult(ui::mrCancel); });
    ui::connectGuarded(cxGrid1->view(), &QTableView::doubleClicked, this,
                       [this] { setModalResult(ui::mrOk); });
    setExitButton(B_Cancela);
    resize(720, 420);
    // This comes last because it reads the buttons, labels, actions and grid columns built above.
    // The class name is written out because a virtual call in a constructor would not reach a
    // derived class anyway.
    TF_CEP::retranslateUi();
}

TF_CEP::~TF_CEP() = default;

void TF_CEP::retranslateUi() {
    setWindowTitle(tr("Pesquisa CEP"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Localizar->setText(tr("&Localizar"));
    Localizar1->setText(tr("&Localizar"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    findChild<QLabel*>("LMunicipio")->setText(tr("Município"));
    findChild<QLabel*>("LUf")->setText(tr("UF"));
    findChild<QLabel*>("LEndereco")->setText(tr("Endereço"));
    findChild<QLabel*>("LBairro")->setText(tr("Bairro"));
    findChild<QLabel*>("LLimitar")->setText(tr("Limitar ao máximo"));
    findChild<QLabel*>("LResultados")->setText(tr("Resultados"));
    // Captions are matched to columns by position, so this list must keep the order of the
    // addColumn calls. The loop stops at the shorter of the two.
    const char* captions[] = {"CEP", "Endereco", "Bairro", "Municipio", "UF"};
    for (std::size_t i = 0; i < cxGrid1->columns().size() && i < std::size(captions); ++i)
        cxGrid1->columns()[i].caption = tr(captions[i]);
    cxGrid1->applyColumns();
}

// Closes the dataset and declares its fields afresh, which leaves it open and empty. It runs once
// in the constructor and again for each search result. The nine characters of Cep hold eight
// digits and the hyphen.
void TF_CEP::criaCDS() {
    CDS.close();
    CDS.clearFields();
    CDS.addField("Cep", db::FieldType::Text, 9);
    CDS.addField("Endereco", db::FieldType::Text, 100);
    CDS.addField("Bairro", db::FieldType::Text, 100);
    CDS.addField("Municipio", db::FieldType::Text, 100);
    CDS.addField("Uf", db::FieldType::Text, 2);
    CDS.open();
}

// Replaces the client in use. Passing null makes the next query create the configured one again.
void TF_CEP::setServico(std::unique_ptr<ISDMCep> servico) {
    servico_ = std::move(servico);
}

ISDMCep& TF_CEP::servico() {
    // GetISDMCep throws when no address is configured. Nothing is stored then, so the next call
    // tries again.
    if (!servico_) servico_ = GetISDMCep(false, QString());
    return *servico_;
}

void TF_CEP::Inicializa() {
    Dados = TDadosCEP{};
}

// The form check looks at length and hyphen, so 01310-100 passes and 01310100 gives -1. That early
// return comes before Inicializa and leaves Dados from the previous query in place.
int TF_CEP::Consulta(const QString& pCEP) {
    if (pCEP.size() != 9 || pCEP[5] != QLatin1Char('-')) return -1;
    try {
        // Clearing first keeps an earlier result from showing when the service finds nothing or
        // fails.
        Inicializa();
        const QString digitos = QString(pCEP).remove(QLatin1Char('-'));
        const CepStructArray resposta =
            servico().ConsultaCep(HashAutenticacaoCep(), digitos, RetornaInfoSessao());
        if (resposta.empty()) return -1;
        // Where the service gives several records, the first one counts.
        const CepStruct& c = resposta.front();
        // Anything else would be stored as a wrong postal code, or not fit the table.
        if (!oitoDigitos(c.cep)) throw std::invalid_argument("the service's postal code is not eight digits");
        Dados.CodigoMunicipio = c.cod_munic;
        Dados.CEP = comHifen(c.cep);
        Dados.Endereco = c.endereco;
        Dados.UF = c.uf;
        Dados.Municipio = c.nome_munic;
        Dados.Bairro = c.bairro;
        // Needs Dados filled, and adds IDCidade to it. If it throws, the result is 9 although the
        // address fields of Dados are already set, so callers must go by the return value.
        SincronizaTabelas();
        return 0;
    } catch (const std::exception&) {
        // Any standard exception ends here, from a missing address to a failed insert, and its
        // text is dropped.
        return 9;
    }
}

void TF_CEP::SincronizaTabelas() {
    SincronizaCidadeCep(db::Connection::named("Data_Base"), Dados);
}

void SincronizaCidadeCep(db::Connection& c, TDadosCEP& dados) {
    const std::string uf = dados.UF.toStdString(), municipio = dados.Municipio.toStdString();
    // One unit: a city is never left without the postal code that brought it, and the lock below
    // lasts until the city is committed.
    db::Transaction t(c);
    db::run(c, kTravaCidade, {{"uf", uf}, {"descricao", municipio}});
    const db::Rows cidade = db::all(c, kCidade, {{"uf", uf}, {"descricao", municipio}});
    if (!cidade.empty()) {
        // When several rows match the state and name, the first one returned is used.
        dados.IDCidade = cidade[0]["id_cidade"].asDouble();
    } else {
        // The municipality code is needed only for a new city, so a known city passes with an
        // unreadable one. The check comes before a sequence number is drawn, and the exception
        // leaves the transaction uncommitted.
        bool numero = false;
        const qlonglong ibge = dados.CodigoMunicipio.trimmed().toLongLong(&numero);
        if (!numero) throw std::invalid_argument("municipality code is not a number");
        dados.IDCidade = db::one(c, kNovaCidade)[0].asDouble();
        db::run(c, kInsereCidade,
                {{"id", db::Decimal::fromDouble(dados.IDCidade)},
                 {"descricao", municipio},
                 {"uf", uf},
                 {"ibge", db::Decimal::fromInt(ibge)}});
    }
    // The code is looked up with its hyphen, as Consulta writes it. A code already in the table is
    // left as it is: its street and district are not updated.
    if (!db::atMostOne(c, kCep, {{"cep", dados.CEP.toStdString()}})) {
        db::run(c, kInsereCep,
                {{"cep", dados.CEP.toStdString()},
                 {"logradouro", dados.Endereco.toStdString()},
                 {"cidade", db::Decimal::fromDouble(dados.IDCidade)},
                 {"bairro", dados.Bairro.toStdString()}});
    }
    t.commit();
}

void TF_CEP::B_LocalizarClick() {
    // The service is asked before criaCDS empties the dataset, so a failed search leaves the
    // previous rows on screen. Exceptions are not caught here, unlike in Consulta.
    const CepStructArray resposta =
        servico().ConsultaEndereco(HashAutenticacaoCep(), edtEnd->text(), edtBairro->text(), edtMunic->text(),
                                   edtUf->text(), spnLimite->value(), RetornaInfoSessao());
    criaCDS();
    for (const CepStruct& c : resposta) {
        CDS.append();
        // The hyphen is needed beyond display: Pesquisa passes this text to Consulta, which
        // refuses a code without it.
        CDS.fieldByName("Cep").setText(comHifen(c.cep).toStdString());
        CDS.fieldByName("Endereco").setText(c.endereco.toStdString());
        CDS.fieldByName("Bairro").setText(c.bairro.toStdString());
        CDS.fieldByName("Municipio").setText(c.nome_munic.toStdString());
        CDS.fieldByName("Uf").setText(c.uf.toStdString());
        CDS.post();
    }
    // Appending leaves the cursor on the last row. Moving it to the first makes that the row
    // Pesquisa takes when the user confirms without choosing.
    CDS.first();
    // With the focus in the grid, Enter confirms the row at once.
    cxGrid1->view()->setFocus();
}

// OK on an empty list gives -1, the same as a code that was not found. Otherwise the chosen code
// is queried again, because Consulta is what fills Dados and the tables.
int TF_CEP::Pesquisa() {
    if (showModal() != ui::mrOk) return -2;
    if (CDS.isEmpty()) return -1;
    return Consulta(QString::fromStdString(CDS.fieldByName("Cep").asString()));
}

}  // namespace ordax::integrations
