/*
 * Asks the registry about a company through the manager's HTTP service and turns the XML answer
 * into a result code and a filled XMLCadastro. ConsultaCadastroManager fetches the text from a
 * database cache or the network, and ConsultaCNPJ decides by its status. The release check calls
 * ConsultaCNPJ directly, without the window; ConsultaNovoCNPJ shows the window, where
 * cxButton1Click makes the same query and looks up the postal code, and b_confirmarClick accepts
 * an address. All of them share XMLCadastro, which each query empties at its start, so a caller
 * has to read it before the next one.
 */
#include "integrations/sefaz/u_sefaz.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <optional>

#include "framework/base_dados.h"
#include "framework/sql_text.h"
#include "integrations/cep/u_cep.h"
#include "integrations/traducoes.h"
#include "platform/db/db.h"
#include "platform/ui/guard.h"
#include "platform/ui/interaction.h"

namespace ordax::integrations {

namespace {

// The manager waits for the registry; the original client gave it twelve seconds to answer.
constexpr std::chrono::milliseconds kTempoLimite{12000};

using framework::base;

QString textOf(const db::Row& r, const char* campo) {
    return QString::fromStdString(r[campo].asString());
}

// The company is the one the database session currently holds; no row comes back when it has no
// parameters, which readEdocSettings reports as nullopt.
const db::Statement kParametrosEdoc{
    "integrations.parametros_edoc",
    "select e.cgc cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario\n"
    "from ordax_fis.empresa e, ordax_nfe.parametros p\n"
    "where e.codigo_empresa = p.codigo_empresa\n"
    "and e.codigo_empresa = ordax.pkg_ordax__get_empresa()"};
// The manager's password, read only for a query that goes to it (not for an answer from the cache).
const db::Statement kSenhaEdoc{"integrations.senha_edoc",
                               "select ordax_nfe.senha_edoc(ordax.pkg_ordax__get_empresa()) edoc_senha"};
// Only answers stored within the last 24 hours are served; older ones count as absent even while
// their row still exists.
const db::Statement kRespostaEmCache{"integrations.resposta_em_cache",
                                     "select xml from ORDAX.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF"
                                     " and data >= (ordax.sysdate() - interval '1 day')"};
// The limit is cut to midnight: at 15:00 on the 10th, rows dated up to 00:00 on the 8th are
// deleted. That lies well behind the one-day validity, so a row still in use is not removed.
const db::Statement kApagaCacheAntigo{
    "integrations.apaga_cache_antigo",
    "delete from ORDAX.CACHE_CADASTRO where data <= date_trunc('day', ordax.sysdate() - interval '2 days')"};
const db::Statement kApagaCache{
    "integrations.apaga_cache",
    "delete from ORDAX.CACHE_CADASTRO where cnpj = CAST(:cnpj AS text) and uf = CAST(:uf AS text)"};
const db::Statement kGravaCache{"integrations.grava_cache",
                                "insert into ORDAX.CACHE_CADASTRO(cnpj, uf, xml) "
                                "values (CAST(:cnpj AS text), CAST(:uf AS text), CAST(:xml AS text))"};
// The municipality code is compared as text, so a code that is not a number finds no row instead
// of raising a conversion error.
const db::Statement kCidadePorCodigo{"integrations.cidade_por_codigo",
                                     "select descricao from ordax_fin.cidade\n"
                                     "where codigo_municipio_ibge::text = :cMun and uf = :UF"};
// Both documents pass through so_numero, so a number stored with punctuation matches one given
// without it. The registration passes through it too, ready to be compared with the SomenteNumeros
// form of the answer's IE.
const db::Statement kInscricaoDoCliente{"integrations.inscricao_do_cliente",
                                        "select ordax.so_numero(c.inscricao_estadual) inscricao_estadual\n"
                                        "from ordax_fin.cliente c\n"
                                        "where ordax.so_numero(c.cgc) = ordax.so_numero(:CNPJ)"};

struct EdocSettings {
    QString cnpjEmpresa, host, porta, grupo, usuario;
};

std::optional<EdocSettings> readEdocSettings() {
    const db::Rows rows = db::all(base(), kParametrosEdoc);
    if (rows.empty()) return std::nullopt;
    const db::Row q = rows[0];
    // The host is trimmed because its first characters decide the scheme later on, and a leading
    // space would hide an "http" prefix.
    return EdocSettings{textOf(q, "cnpj"), textOf(q, "edoc_host").trimmed(), textOf(q, "edoc_porta"),
                        textOf(q, "edoc_grupo"), textOf(q, "edoc_usuario")};
}

// The answer is UTF-8; an answer that is not is read as Latin-1 rather than losing its letters.
QString decodeAnswer(const std::string& corpo) {
    // Stateless makes a sequence cut off at the end of the body count as an error, instead of
    // being held back for a next call that never comes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works only when its result is turned into a QString, so hasError() means
    // something only after this assignment.
    QString texto = utf8(QByteArrayView(corpo.data(), qsizetype(corpo.size())));
    if (utf8.hasError()) return QString::fromLatin1(corpo.data(), qsizetype(corpo.size()));
    return texto;
}

// nullopt means that no valid row exists; a row with an empty text comes back as an empty string,
// which the caller rejects for lack of a status.
std::optional<QString> cachedAnswer(const QString& cnpj, const QString& uf) {
    const db::Rows rows =
        db::all(base(), kRespostaEmCache, {{"pCNPJ", cnpj.toStdString()}, {"pUF", uf.toStdString()}});
    if (rows.empty()) return std::nullopt;
    return textOf(rows[0], "xml");
}

// Old answers go, this key's answer is replaced: one unit, or a savepoint inside the caller's work.
void storeAnswer(const QString& cnpj, const QString& uf, const QString& xml) {
    db::Connection& c = base();
    db::Transaction t(c);
    db::run(c, kApagaCacheAntigo);
    // Deleting before inserting keeps one row per document and state, which is why cachedAnswer
    // can simply take the first.
    db::run(c, kApagaCache, {{"cnpj", cnpj.toStdString()}, {"uf", uf.toStdString()}});
    db::run(c, kGravaCache,
            {{"cnpj", cnpj.toStdString()}, {"uf", uf.toStdString()}, {"xml", xml.toStdString()}});
    t.commit();
}

// Handed to PreencheBloco as the way to turn a municipality code into a name; an unknown code
// gives an empty name and no error.
QString cityNameOfCode(const QString& cMun, const QString& uf) {
    const db::Rows rows =
        db::all(base(), kCidadePorCodigo, {{"cMun", cMun.trimmed().toStdString()}, {"UF", uf.toStdString()}});
    return rows.empty() ? QString() : textOf(rows[0], "descricao");
}

// Empty when the document belongs to no client here, as with a new customer; ConsultaCNPJ then
// chooses among several registrations without this preference.
QString customerRegistration(const QString& cnpj) {
    const db::Rows rows = db::all(base(), kInscricaoDoCliente, {{"CNPJ", cnpj.toStdString()}});
    return rows.empty() ? QString() : textOf(rows[0], "inscricao_estadual");
}

const char* const kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                            "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                            "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

}  // namespace

TF_SEFAZ::TF_SEFAZ(QWidget* owner) : ui::Form(ComTraducoes(owner)) {
    setObjectName("F_SEFAZ");
    // Both limits are the same, so connecting and answering together may not take longer than
    // twelve seconds. ConsultaCadastroManager copies these options into the client of each query.
    http_.options().connectTimeout = kTempoLimite;
    http_.options().totalTimeout = kTempoLimite;

    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    LTipoDocumento = new QLabel(this);
    edDocumento = new QLineEdit(this);
    edDocumento->setReadOnly(true);
    cmbUF = new QComboBox(this);
    cmbUF->setObjectName("cmbUF");
    for (const char* uf : kUFs) cmbUF->addItem(QString::fromLatin1(uf));
    // Lets eventFilter see the combo box's keys before the combo box does.
    cmbUF->installEventFilter(this);
    cxButton1 = new QPushButton(this);
    linha->addWidget(LTipoDocumento);
    linha->addWidget(edDocumento, 1);
    LUF = new QLabel(this);
    linha->addWidget(LUF);
    linha->addWidget(cmbUF);
    linha->addWidget(cxButton1);
    layout->addLayout(linha);

    LProgresso = new QLabel(this);
    LProgresso->setObjectName("LProgresso");
    LProgresso->setStyleSheet("color: blue");
    layout->addWidget(LProgresso);

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    auto* painel = new QVBoxLayout(Panel1);
    L_nome = new QLabel(Panel1);
    QFont negrito = L_nome->font();
    negrito.setBold(true);
    L_nome->setFont(negrito);
    R_endereco1 = new QRadioButton(Panel1);
    R_endereco1->setChecked(true);
    R_endereco2 = new QRadioButton(Panel1);
    L_cep = new QLabel(Panel1);
    b_confirmar = new QPushButton(Panel1);
    painel->addWidget(L_nome);
    painel->addWidget(R_endereco1);
    painel->addWidget(R_endereco2);
    painel->addWidget(L_cep);
    painel->addWidget(b_confirmar, 0, Qt::AlignRight);
    layout->addWidget(Panel1);
    resize(560, 240);
    // The full height, with the address panel in view. formShow takes the panel's height off it
    // and cxButton1Click restores it: with a panel of 100, the 240 pixels become 140 until there
    // is an address to confirm.
    v_Height = height();

    ui::connectGuarded(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    ui::connectGuarded(b_confirmar, &QPushButton::clicked, this, [this] { b_confirmarClick(); });
    _F_CEP = new TF_CEP(this);
    _F_CEP->setWindowFlag(Qt::Window);
    TF_SEFAZ::retranslateUi();
}

void TF_SEFAZ::retranslateUi() {
    setWindowTitle(tr("Consulta Cadastro"));
    cxButton1->setText(tr("&Prosseguir"));
    LUF->setText(tr("UF"));
    b_confirmar->setText(tr("C&onfirmar"));
}

TF_SEFAZ::~TF_SEFAZ() = default;

QString TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
        case tdCNPJ:
            return QStringLiteral("CNPJ");
        case tdIE:
            return QStringLiteral("IE");
        case tdCPF:
            return QStringLiteral("CPF");
    }
    return {};
}

// Starting from an empty XMLCadastro keeps fields of the previous customer from surviving into an
// answer that fills fewer of them. A _Resultado of -1 stands for no result yet.
void TF_SEFAZ::Inicializa(double CodigoEmpresa) {
    _CodigoEmpresa = CodigoEmpresa;
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

void TF_SEFAZ::Progresso(const QString& texto) {
    LProgresso->setText(texto);
    // Keeps the window painted while the manager answers; typing and clicks wait until the query
    // ends so that no second query starts inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The outcome is told through cadastro: an empty SituacaoRetorno means that there is no usable
// registry answer, with the reason in MotivoRetorno where one is known. XML is filled only once an
// answer was accepted, so the earlier exits leave it empty. Database failures are not caught here
// but pass on to ConsultaCNPJ.
void TF_SEFAZ::ConsultaCadastroManager(const QString& documento, const QString& uf, TXMLCadastro& cadastro) {
    const std::optional<EdocSettings> p = readEdocSettings();
    if (!p) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return;
    }

    // The manager is reached over TLS unless its host setting names plain http explicitly.
    const bool httpExplicito = p->host.startsWith(QStringLiteral("http://"));
    QString base = p->host.left(4) == QStringLiteral("http") ? p->host : QStringLiteral("https://") + p->host;
    if (!p->porta.isEmpty()) base += QLatin1Char(':') + p->porta;

    QString resposta;
    // A cached text without a cStat is passed over and the manager is asked; a new answer that has
    // one then takes its place.
    if (std::optional<QString> cache = cachedAnswer(documento, uf);
        cache && !GetValueTag("cStat", *cache).isEmpty()) {
        resposta = *cache;
    } else {
        net::HttpRequest req;
        req.method = net::Method::Get;
        req.url = (base + QStringLiteral("/ManagerAPIWeb/nfe/conscad")).toStdString();
        // Two documents travel in the query: cnpj is the company that asks, CNPJConsCad the one
        // asked about.
        req.query = {{"grupo", p->grupo.toStdString()},
                     {"cnpj", p->cnpjEmpresa.toStdString()},
                     {"CNPJConsCad", documento.toStdString()},
                     {"UF", uf.toStdString()}};
        req.headers = {
            {"encode", "true"}, {"cnpj", p->cnpjEmpresa.toStdString()}, {"grupo", p->grupo.toStdString()}};
        const QString senha = textOf(db::one(framework::base(), kSenhaEdoc), "edoc_senha");
        req.auth = net::Auth::basic(p->usuario.toStdString(), senha.toStdString());

        // A client of its own for each query, so that the permission for plain http comes from the
        // settings just read and does not change http_'s options.
        net::HttpClient cliente(http_.options());
        cliente.options().allowPlainHttp = httpExplicito;
        const net::HttpResponse r = cliente.send(req);
        if (r.error) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno = QString::fromStdString(r.error.text);
            return;
        }
        // An error page of the manager or of a proxy is no registry answer: nothing of it is kept
        // as the customer's registry file.
        if (r.status >= 400) {
            cadastro.SituacaoCadastro.clear();
            cadastro.SituacaoRetorno.clear();
            cadastro.MotivoRetorno = QStringLiteral("eDoc respondeu HTTP %1").arg(r.status);
            return;
        }
        resposta = decodeAnswer(r.body);
        // An answer without a status is not cached, so the next query asks the manager again and a
        // passing trouble is not repeated for a day. An answer of 4001 characters or more is still
        // used but not cached.
        if (resposta.size() <= 4000 && !GetValueTag("cStat", resposta).isEmpty())
            storeAnswer(documento, uf, resposta);
    }
    // Kept before the exception test, so that even an answer reporting an exception can be
    // attached to the client's occurrence.
    cadastro.XML = resposta;

    if (RespostaComExcecao(resposta)) {
        cadastro.SituacaoCadastro.clear();
        cadastro.SituacaoRetorno.clear();
        cadastro.MotivoRetorno = MotivoExcecao(resposta);
        return;
    }
    // When the status says that there are several registrations, what is filled here gives way to
    // the block ConsultaCNPJ picks.
    PreencheBloco(cadastro, GetValueTag("infCad", resposta), true, cityNameOfCode);
    cadastro.SituacaoRetorno = GetValueTag("cStat", resposta);
    cadastro.MotivoRetorno = GetValueTag("xMotivo", resposta);
    cadastro.CEP = framework::SomenteNumeros(cadastro.CEP);
}

// The labels exist from the constructor on, so this also works during the release check, where the
// window is not shown.
void TF_SEFAZ::MostraEndereco(const TXMLCadastro& c) {
    L_nome->setText(c.Nome);
    R_endereco1->setText(c.Endereco + " " + c.Numero + " " + c.Bairro + " " + c.Cidade + "-" + c.UF);
    L_cep->setText(c.CEP);
}

// Status 111 gives kAtivo when the registration's SituacaoCadastro is 1 and kInativo otherwise;
// 112 picks one registration among several and judges it the same way; an empty status gives
// kNaoConsultado and any other one kSemCadastro. Failures of the manager query come back as
// kNaoConsultado, but a database failure while choosing among several registrations reaches the
// caller as an exception.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString& CNPJ, const QString& UF) {
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));

    // Filled apart from XMLCadastro, which at first receives only the text, the status and the
    // reason. Name and address are taken over once the status shows that there is a registration.
    TXMLCadastro local;
    try {
        ConsultaCadastroManager(CNPJ, UF, local);
    } catch (const std::exception&) {
        // A database failure while reading the settings or the cache, or while caching.
        XMLCadastro.XML = local.XML;
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.MotivoRetorno = QStringLiteral("Conexão com eDoc falhou");
        Progresso(XMLCadastro.MotivoRetorno);
        return kNaoConsultado;
    }
    XMLCadastro.XML = local.XML;
    XMLCadastro.SituacaoRetorno = local.SituacaoRetorno;
    XMLCadastro.MotivoRetorno = local.MotivoRetorno;
    Progresso(QStringLiteral("Analisando retorno"));
    Progresso(QStringLiteral("Retorno: ") + XMLCadastro.SituacaoRetorno + QStringLiteral(" - ") +
              XMLCadastro.MotivoRetorno);

    if (XMLCadastro.SituacaoRetorno == QStringLiteral("111")) {
        XMLCadastro = local;
        if (!XMLCadastro.CEP.isEmpty()) XMLCadastro.CEP = FormataCEP(XMLCadastro.CEP);
        MostraEndereco(XMLCadastro);
        return XMLCadastro.SituacaoCadastro == QStringLiteral("1") ? kAtivo : kInativo;
    }

    if (XMLCadastro.SituacaoRetorno == QStringLiteral("112")) {
        // Several registrations for the document: the active one, or the one the client is
        // registered with here; otherwise the last.
        const QString ieCliente = customerRegistration(CNPJ);
        const QStringList blocos = BlocosInfCad(local.XML);
        if (blocos.isEmpty()) return kNaoConsultado;  // "several" without any: no usable answer
        int resultado = kNaoConsultado;
        // The first block that is active or carries the client's own registration ends the search.
        // With inactive A, inactive B and active C, a client registered as B stops at B and gives
        // kInativo; a client matching none of them goes on to C and gives kAtivo.
        for (const QString& bloco : blocos) {
            TXMLCadastro c;
            c.XML = local.XML;
            c.SituacaoRetorno = local.SituacaoRetorno;
            c.MotivoRetorno = local.MotivoRetorno;
            const bool comEndereco = bloco.contains(QStringLiteral("<ender>"));
            PreencheBloco(c, bloco, comEndereco, cityNameOfCode);
            if (comEndereco) {
                if (!c.CEP.isEmpty()) c.CEP = FormataCEP(c.CEP);
                MostraEndereco(c);
            }
            // Replaced on every turn together with resultado, so that when no block ends the
            // search both describe the last one.
            XMLCadastro = c;
            resultado = c.SituacaoCadastro == QStringLiteral("1") ? kAtivo : kInativo;
            if (resultado == kAtivo || (!ieCliente.isEmpty() && framework::SomenteNumeros(c.IE) == ieCliente))
                break;
        }
        return resultado;
    }

    // No status at all: the settings are missing, the manager could not be reached or its answer
    // is not the registry's. Any other status: the registry has no registration for the document.
    return XMLCadastro.SituacaoRetorno.isEmpty() ? kNaoConsultado : kSemCadastro;
}

// Returns the result of the last query made in the window, not how the window was closed; -1 means
// that it was closed before any query. Only the document is given, as the user picks the state.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    _Resultado = -1;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::formShow() {
    LTipoDocumento->setText(NomeDocumento());
    edDocumento->setText(_Documento);
    // The address panel stays hidden, and its button disabled, until a query has brought something
    // to confirm.
    Panel1->hide();
    b_confirmar->setEnabled(false);
    resize(width(), v_Height - Panel1->sizeHint().height());
}

bool TF_SEFAZ::eventFilter(QObject* watched, QEvent* event) {
    // The state is picked from the list only: keys typed into it are discarded.
    if (watched == cmbUF && event->type() == QEvent::KeyPress) {
        // The arrows, Tab, Enter, Escape and F4 pass, so the list and the window can still be
        // worked from the keyboard; returning true swallows everything else.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Tab && key != Qt::Key_Backtab &&
            key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Escape && key != Qt::Key_F4)
            return true;
    }
    return ui::Form::eventFilter(watched, event);
}

void TF_SEFAZ::cxButton1Click() {
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->currentText());
    // Undoes what an earlier query in this window may have left, such as a second address disabled
    // because its postal code was not found.
    R_endereco2->setEnabled(true);
    R_endereco2->setText(QString());
    if ((_Resultado == kAtivo || _Resultado == kInativo) && !XMLCadastro.CEP.isEmpty()) {
        Progresso(QStringLiteral("Validando CEP..."));
        // -1 means that the postal code is unknown, 0 that Dados holds its address, and anything
        // else that the lookup failed.
        switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                Progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setText(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                R_endereco1->setChecked(true);
                // Takes the place of kAtivo or kInativo, so from here on the result no longer
                // tells whether the registration is active; XMLCadastro.SituacaoCadastro still
                // does. The panel opens with the registry's address as the only choice.
                _Resultado = 3;
                break;
            case 0: {
                Progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                const TDadosCEP& d = _F_CEP->Dados;
                R_endereco2->setText(d.Endereco + " " + d.Bairro + " " + d.Municipio + "-" + d.UF);
                // The registration's own result stands: an inactive registration stays inactive.
                break;
            }
            default:
                Progresso(
                    QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a "
                                   "Internet e tente consultar novamente."));
                // Drops the registry's result although it had arrived, which leads to the question
                // about a new query below instead of to the address panel.
                _Resultado = kNaoConsultado;
                break;
        }
    }
    if (_Resultado == kAtivo || _Resultado == kInativo || _Resultado == 3) {
        Panel1->show();
        resize(width(), v_Height);
        b_confirmar->setEnabled(true);
        return;
    }
    if (ui::messageDlg(QStringLiteral("Deseja efetuar nova consulta?"), ui::DlgType::Confirmation,
                       ui::mbYesNo) == ui::mrYes) {
        cmbUF->setFocus();
        // Ends the click with the window still open, because the line that closes it is not
        // reached. Answering no closes it as cancelled, and ConsultaNovoCNPJ returns the
        // _Resultado of this query.
        throw db::SilentAbort();
    }
    setModalResult(ui::mrCancel);
}

void TF_SEFAZ::b_confirmarClick() {
    if (R_endereco2->isChecked()) {
        const TDadosCEP& d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        // The number belonged to the registry's address and must not be joined to another street.
        // Name, CEP and registration data stay as the registry gave them.
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::mrOk);
}

}  // namespace ordax::integrations
