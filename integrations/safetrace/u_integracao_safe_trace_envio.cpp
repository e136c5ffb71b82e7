// The traceability XML of a manifest's orders as stored in the database, sent order by order
// through the traceability sender library, and exported to files. A failed send puts the manifest
// back to pending and queues an e-mail notification.
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/base_dados.h"
#include "framework/cp1252.h"
#include "framework/errors.h"
#include "framework/u_ordax.h"
#include "integrations/monitoring/u_integracao_monitoramento.h"
#include "integrations/own_connection.h"
#include "integrations/safetrace/safe_trace_sql.h"
#include "integrations/safetrace/u_integracao_safe_trace.h"
#include "platform/db/db.h"
#include "platform/net/secret_mask.h"
#include "platform/ui/interaction.h"

namespace ordax::integrations {

namespace {

using namespace safetrace;

using framework::base;

using sql::chave;

QString numero(double v) {
    return QString::number(static_cast<long long>(v));
}

QString texto(const db::Value& v) {
    return v.isNull() ? QString() : QString::fromStdString(v.asString());
}

// The sender takes Windows line ends.
QString comCrLf(QString t) {
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

// The service's answer may echo what it was sent: the password never goes on from it into an error
// text or a notification (a short one only where it stands alone, so that the numbers and words of
// the answer that merely contain it stay as they are).
QString semSenha(const QString& resposta, const QString& senha) {
    return QString::fromStdString(net::maskSecrets(resposta.toStdString(), {senha.toStdString()}, "*****"));
}

const char* const kSemBiblioteca = "DLLSafeTrace não localizada na raiz da aplicação! Por favor verifique.";
const char* const kNadaParaEnviar =
    "Nenhum XML de Integração Safe Trace gravado para os pedidos do romaneio: nada foi enviado.";
const char* const kFalhaComunicacao = "Falha na comunicação com o WebService Safe Trace ";

// The sender library: the setting's absolute path, or its place beside the host program. A
// relative setting would depend on the working folder, so it counts as no library.
QString caminhoBiblioteca() {
    const QString ajuste = qEnvironmentVariable("ORDAX_SAFETRACE_LIBRARY");
    if (ajuste.isEmpty()) return QDir(QCoreApplication::applicationDirPath()).filePath("DLLSafeTrace.dll");
    return QFileInfo(ajuste).isAbsolute() ? ajuste : QString();
}

// The program that makes the library's call, beside the module's own library (or, where the module
// is built into a program, beside that program): found from where this code was loaded, never
// through the search path.
QString programaDeEnvio() {
    Dl_info info{};
    link_map* mapa = nullptr;
    QString modulo;
    if (dladdr1(reinterpret_cast<void*>(&programaDeEnvio), &info, reinterpret_cast<void**>(&mapa),
                RTLD_DL_LINKMAP) &&
        mapa && mapa->l_name && *mapa->l_name)
        modulo = QFile::decodeName(mapa->l_name);
    else
        modulo = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(modulo).absoluteDir().filePath(QStringLiteral("ordax-safetrace-sender"));
}

// How long one call of the sender may take: the setting ORDAX_SAFETRACE_TIMEOUT in seconds, 120
// when absent or not a whole number from 1 to 3600.
int segundosDoEnvio() {
    bool ok = false;
    const int segundos = qEnvironmentVariable("ORDAX_SAFETRACE_TIMEOUT").trimmed().toInt(&ok);
    return ok && segundos >= 1 && segundos <= 3600 ? segundos : 120;
}

// The largest answer taken from the sender.
constexpr qsizetype kMaximoResposta = 16 * 1024 * 1024;

// A descriptor closed however the call ends.
class Descritor {
  public:
    explicit Descritor(int fd = -1) : fd_(fd) {}
    ~Descritor() { fecha(); }
    Descritor(const Descritor&) = delete;
    Descritor& operator=(const Descritor&) = delete;
    int fd() const { return fd_; }
    void fecha() {
        if (fd_ >= 0) close(fd_);
        fd_ = -1;
    }

  private:
    int fd_;
};

[[noreturn]] void falhaDoSistema(const char* passo, int erro) {
    throw framework::AppError(std::string(kFalhaComunicacao) + passo + ": " + std::strerror(erro));
}

// The program's input: each field as its length, a line feed and its bytes.
QByteArray pedidoDoEnvio(const QByteArray& biblioteca, const QByteArray& URL, const QByteArray& XML,
                         const QByteArray& Usuario, const QByteArray& Senha) {
    QByteArray out;
    for (const QByteArray* campo : {&biblioteca, &URL, &XML, &Usuario, &Senha})
        out += QByteArray::number(campo->size()) + '\n' + *campo;
    return out;
}

// Runs the program for one call of the library at biblioteca: the texts go to it on its standard
// input (never on its command line or in its environment) and its answer comes back on its
// standard output, within the time the setting gives; past it the program and whatever it started
// are stopped. Null when the sender answered nothing; raises when the library does not serve, the
// sender did not answer in time or ended without answering.
std::optional<QByteArray> chamaComLimite(const QString& biblioteca, const QByteArray& URL,
                                         const QByteArray& XML, const QByteArray& Usuario,
                                         const QByteArray& Senha) {
    const int segundos = segundosDoEnvio();
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(segundos);
    const QString programa = programaDeEnvio();
    if (!QFileInfo(programa).isExecutable())
        throw framework::AppError(std::string(kFalhaComunicacao) +
                                  "programa de envio não encontrado: " + programa.toStdString());

    int par[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, par) != 0) falhaDoSistema("socketpair", errno);
    Descritor nosso(par[0]);
    Descritor dele(par[1]);
    // The program's end becomes its standard input and output; every other descriptor of this
    // process (the host's sessions and sockets) is closed in it.
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_adddup2(&acoes, dele.fd(), 0);
    posix_spawn_file_actions_adddup2(&acoes, dele.fd(), 1);
    posix_spawn_file_actions_addclosefrom_np(&acoes, 3);
    // Its own process group, so that stopping it stops what it started; default signal handling.
    posix_spawnattr_t atributos;
    posix_spawnattr_init(&atributos);
    sigset_t vazio;
    sigemptyset(&vazio);
    sigset_t padrao;
    sigemptyset(&padrao);
    for (const int s : {SIGPIPE, SIGCHLD, SIGINT, SIGTERM, SIGHUP}) sigaddset(&padrao, s);
    posix_spawnattr_setsigmask(&atributos, &vazio);
    posix_spawnattr_setsigdefault(&atributos, &padrao);
    posix_spawnattr_setpgroup(&atributos, 0);
    posix_spawnattr_setflags(&atributos,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    const QByteArray caminho = QFile::encodeName(programa);
    char* const argumentos[] = {const_cast<char*>(caminho.constData()), nullptr};
    pid_t filho = -1;
    const int erroSpawn = posix_spawn(&filho, caminho.constData(), &acoes, &atributos, argumentos, environ);
    posix_spawn_file_actions_destroy(&acoes);
    posix_spawnattr_destroy(&atributos);
    if (erroSpawn != 0) falhaDoSistema("posix_spawn", erroSpawn);
    dele.fecha();
    fcntl(nosso.fd(), F_SETFL, fcntl(nosso.fd(), F_GETFL) | O_NONBLOCK);

    const QByteArray pedido = pedidoDoEnvio(QFile::encodeName(biblioteca), URL, XML, Usuario, Senha);
    qsizetype enviado = 0;
    bool fimDoPedido = false;
    QByteArray resposta;
    bool terminou = false;
    bool grandeDemais = false;
    auto restante = [&limite] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(limite -
                                                                     std::chrono::steady_clock::now())
            .count();
    };
    while (!terminou && !grandeDemais && restante() > 0) {
        pollfd p{nosso.fd(), short(POLLIN | (fimDoPedido ? 0 : POLLOUT)), 0};
        const int k = poll(&p, 1, int(std::min<long long>(restante(), 1000)));
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) break;
        if (k == 0) continue;
        if (!fimDoPedido && (p.revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = send(nosso.fd(), pedido.constData() + enviado,
                                   std::size_t(pedido.size() - enviado), MSG_NOSIGNAL);
            if (n > 0) enviado += n;
            // A program that stopped reading ends with its status, read below.
            if (enviado == pedido.size() || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                shutdown(nosso.fd(), SHUT_WR);
                fimDoPedido = true;
            }
        }
        if (p.revents & (POLLIN | POLLHUP | POLLERR)) {
            char bloco[65536];
            const ssize_t n = recv(nosso.fd(), bloco, sizeof bloco, 0);
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
            if (n <= 0) {
                terminou = true;
            } else {
                resposta.append(bloco, qsizetype(n));
                grandeDemais = resposta.size() > kMaximoResposta;
            }
        }
    }
    nosso.fecha();
    // Its end of the answer closed, the program is given what is left of the time to end.
    int estado = 0;
    bool acabou = false;
    while (terminou && !acabou) {
        const pid_t w = waitpid(filho, &estado, WNOHANG);
        if (w == filho || (w < 0 && errno != EINTR)) {
            acabou = true;
        } else if (restante() <= 0) {
            terminou = false;
        } else {
            usleep(2000);
        }
    }
    if (!acabou) {
        kill(-filho, SIGKILL);
        kill(filho, SIGKILL);
        while (waitpid(filho, &estado, 0) < 0 && errno == EINTR) {
        }
    }
    if (grandeDemais) throw framework::AppError(std::string(kFalhaComunicacao) + "resposta maior que 16 MiB");
    if (!terminou)
        throw framework::AppError("O WebService Safe Trace não respondeu em " + std::to_string(segundos) +
                                  " segundo(s).");
    const int saida = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    switch (saida) {
        case 0:
            return resposta;
        case 1:
            return std::nullopt;
        case 3:  // the loader's message: the library is not one
            throw std::runtime_error(resposta.toStdString());
        case 4:  // the loader's message: the library lacks the call
            throw framework::AppError(std::string(kFalhaComunicacao) + resposta.toStdString());
        default:
            throw framework::AppError(std::string(kFalhaComunicacao) + "o envio terminou sem resposta");
    }
}

}  // namespace

void GravaXMLSafeTrace(const romaneio& arvore, double SequencialRomaneio) {
    QString textoRomaneio;
    std::vector<std::pair<std::string, QString>> pedidos;
    try {
        textoRomaneio = GeraXMLSafeTrace(arvore);
        const auto lista = arvore.pedidos();
        for (std::size_t i = 0; i < lista.size(); ++i)
            pedidos.emplace_back(lista[i]->numeroPedido(), GeraXMLSafeTrace(*lista[i]));
    } catch (const std::exception& e) {
        throw framework::AppError(
            std::string("Erro na gravação do XML de Integração Safe Trace - Serialização dos dados - ") +
            e.what());
    }
    try {
        // The manifest's XML and its orders' stand or fall together.
        db::Transaction t(base());
        db::run(base(), sql::kGravaXmlRomaneio,
                {{"romaneio", chave(SequencialRomaneio)}, {"xml", textoRomaneio.toStdString()}});
        for (const auto& [pedido, xml] : pedidos)
            db::run(base(), sql::kGravaXmlPedido, {{"pedido", pedido}, {"xml", xml.toStdString()}});
        t.commit();
    } catch (const db::DbError& e) {
        // A lost session stays one: the caller ends its run on it instead of logging an order.
        if (e.connectionLost()) throw;
        throw framework::AppError(std::string("Erro na gravação do XML de Integração Safe Trace ") + e.what());
    }
}

QString LeXMLSafeTrace(double SequencialRomaneio) {
    const auto r = db::atMostOne(base(), sql::kLeXmlRomaneio, {{"romaneio", chave(SequencialRomaneio)}});
    return r ? texto((*r)["xml_remessa"]) : QString();
}

void GravaEnvioSafeTrace(const QString& Situacao, double SequencialRomaneio) {
    db::Transaction t(base());
    db::run(base(), sql::kGravaEnvio,
            {{"situacao", Situacao.toStdString()}, {"romaneio", chave(SequencialRomaneio)}});
    t.commit();
}

void AlteraSituacaoSafeTrace(const QString& Situacao, double SequencialRomaneio) {
    db::Transaction t(base());
    db::run(base(), sql::kAlteraSituacao,
            {{"situacao", Situacao.toStdString()}, {"romaneio", chave(SequencialRomaneio)}});
    t.commit();
}

bool EnviaRomaneioSafeTrace(bool Regerar, double SequencialRomaneio, double CodigoEmpresa) {
    const auto parametros = db::atMostOne(base(), sql::kParametrosEnvio, {{"empresa", chave(CodigoEmpresa)}});
    if (!parametros || (*parametros)["integra_safe_trace"].isNull() ||
        (*parametros)["integra_safe_trace"].asInt() != 1)
        return false;
    const QString url = texto((*parametros)["url_safe_trace"]);
    QString usuario = texto((*parametros)["usuario_safe_trace"]);
    const QString destinatario = texto((*parametros)["destinatario_safe_trace"]);
    if (url.isEmpty()) throw framework::AppError("URL do webservice não está parametrizado!");
    if (usuario.isEmpty()) throw framework::AppError("O Usuário do webservice não está parametrizado!");
    if ((*parametros)["tem_senha"].isNull() || !(*parametros)["tem_senha"].asBool())
        throw framework::AppError("A Senha do webservice não está parametrizado!");
    if (destinatario.isEmpty())
        throw framework::AppError(
            "O email do destinatário de Notificação em caso de falha de envio/estrutura não está "
            "parametrizado!");
    usuario = usuario.trimmed();
    const auto senhaLida = db::atMostOne(base(), sql::kSenhaEnvio, {{"empresa", chave(CodigoEmpresa)}});
    const QString senha = senhaLida ? texto((*senhaLida)["senha_safe_trace"]).trimmed() : QString();
    // The sender takes Windows-1252: a password it cannot carry would go with '?' in its place.
    if (framework::deCp1252(framework::paraCp1252(senha)) != senha)
        throw framework::AppError(
            "A Senha do webservice tem caracteres que o envio não transmite (fora do Windows-1252)!");

    const QList<double> pedidos = PedidosSafeTrace(SequencialRomaneio);
    QString resposta;
    bool algumEnviado = false;
    try {
        for (const double pedido : pedidos) {
            if (Regerar) {
                const std::unique_ptr<romaneio> arvore = GeraRomaneioSafeTrace(pedido, SequencialRomaneio);
                GravaXMLSafeTrace(*arvore, SequencialRomaneio);
            }
            bool enviado = false;
            resposta = EnviaPedidoSafeTrace(url, usuario, senha, pedido, SequencialRomaneio, &enviado);
            if (resposta.toUpper().contains(QStringLiteral("FALHA")))
                throw framework::AppError(
                    (semSenha(resposta, senha) + QStringLiteral(" Pedido: ") + numero(pedido)).toStdString());
            // The manifest counts as sent only when an order's XML went.
            if (enviado) GravaEnvioSafeTrace(QStringLiteral("E"), SequencialRomaneio);
            algumEnviado = algumEnviado || enviado;
        }
    } catch (const std::exception& e) {
        // Without a session neither the state nor the notification can be written: the loss
        // itself is the one thing to tell.
        if (db::sessionLost(std::current_exception())) throw;
        // The module's own texts and the database's and loader's errors carry no password.
        const QString causa = QString::fromUtf8(e.what());
        AlteraSituacaoSafeTrace(QStringLiteral("P"), SequencialRomaneio);
        GeraNotificacaoSafeTrace(destinatario, semSenha(resposta, senha), CodigoEmpresa,
                                 (*parametros)["id_auto_texto_safe_trace"], SequencialRomaneio);
        throw framework::AppError((QStringLiteral("Falha no envio do XML. Erro: ") + causa).toStdString());
    }
    // Nothing failed and nothing went: the manifest stays as it was and the clerk is told why.
    if (!algumEnviado) throw framework::AppError(kNadaParaEnviar);
    return true;
}

QString EnviaPedidoSafeTrace(const QString& URL, const QString& Usuario, const QString& Senha,
                             double SequencialPedido, double SequencialRomaneio, bool* Enviado) {
    QStringList xmls;
    {
        const std::unique_ptr<db::Connection> conexao = openOwnConnection("SafeTrace");
        for (const db::Row& r :
             db::all(*conexao, sql::kXmlPedido,
                     {{"romaneio", chave(SequencialRomaneio)}, {"pedido", chave(SequencialPedido)}}))
            xmls << texto(r["xml_remessa"]);
    }
    if (Enviado) *Enviado = !xmls.isEmpty();
    QStringList respostas;
    for (const QString& xml : xmls)
        respostas << ChamaEnvioXML(framework::paraCp1252(URL), framework::paraCp1252(comCrLf(xml)),
                                   framework::paraCp1252(Usuario), framework::paraCp1252(Senha));
    return respostas.join(QStringLiteral(", "));
}

QString ChamaEnvioXML(const QByteArray& URL, const QByteArray& XML, const QByteArray& Usuario,
                      const QByteArray& Senha) {
    const QString caminho = caminhoBiblioteca();
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) throw framework::AppError(kSemBiblioteca);
    const std::optional<QByteArray> resposta = chamaComLimite(caminho, URL, XML, Usuario, Senha);
    return resposta ? framework::deCp1252(*resposta) : QString();
}

void GeraNotificacaoSafeTrace(const QString& Destinatario, const QString& Resposta, double CodigoEmpresa,
                              const db::Value& IdAutoTexto, double SequencialRomaneio) {
    try {
        db::Transaction t(base());
        const auto modelo = db::atMostOne(base(), sql::kModeloNotificacao, {{"auto_texto", IdAutoTexto}});
        auto campo = [&modelo](const char* nome) { return modelo ? (*modelo)[nome] : db::Value(); };
        const auto linha =
            db::atMostOne(base(), sql::kChaveSafeTrace, {{"romaneio", chave(SequencialRomaneio)}});
        const db::Value chaveSafeTrace =
            linha && !(*linha)["id_safetrace"].isNull() ? (*linha)["id_safetrace"] : db::Value(0);
        QString mensagem = texto(campo("mensagem"));
        if (mensagem.isEmpty())
            mensagem = QStringLiteral(
                "Falha ao enviar o XML de Integração Safe Trace para o romanenio <SEQUENCIAL_ROMANEIO>.");
        mensagem += Resposta;
        mensagem.replace(QStringLiteral("<SEQUENCIAL_ROMANEIO>"), numero(SequencialRomaneio),
                         Qt::CaseInsensitive);
        const double id = framework::ProximoSequencial("ORDAX.SQ_NOTIFICACAO");
        QString assunto = texto(campo("assunto"));
        if (assunto.isEmpty()) assunto = QStringLiteral("Falha envio/estrutura Integração Safe Trace");
        const db::Value processo = campo("id_processo_notificacao");
        db::run(base(), sql::kInsereNotificacao,
                {{"id", chave(id)},
                 {"processo", processo.isNull() ? db::Value(0) : processo},
                 {"remetente", texto(campo("remetente_default")).toStdString()},
                 {"destinatario", Destinatario.toStdString()},
                 {"assunto", assunto.toStdString()},
                 {"mensagem", mensagem.toStdString()},
                 {"chave", chaveSafeTrace},
                 {"empresa", chave(CodigoEmpresa)}});
        t.commit();
    } catch (const std::exception& e) {
        ui::messageDlg(QStringLiteral("Erro ao gerar Notificação. Erro: ") + QString::fromUtf8(e.what()),
                       ui::DlgType::Error, ui::mbOK);
    }
}

QString ExportaXMLSafeTrace(const QString& Arquivo, double SequencialRomaneio) {
    std::vector<std::pair<QString, QString>> pedidos;
    {
        const std::unique_ptr<db::Connection> conexao = openOwnConnection("SafeTrace");
        for (const db::Row& r :
             db::all(*conexao, sql::kXmlPedidosRomaneio, {{"romaneio", chave(SequencialRomaneio)}}))
            pedidos.emplace_back(texto(r["sequencial_pedido"]), texto(r["xml_remessa"]));
    }
    const QFileInfo destino(Arquivo);
    const QString extensao = destino.suffix().isEmpty() ? QString() : QLatin1Char('.') + destino.suffix();
    QString escritos;
    for (const auto& [pedido, xml] : pedidos) {
        const QString nome =
            QDir(destino.path())
                .filePath(destino.completeBaseName() + QStringLiteral("_PED") + pedido + extensao);
        SalvaTextoArquivo(nome, xml);
        escritos += nome + QStringLiteral("\r\n");
    }
    return escritos;
}

bool PossuiXMLSafeTrace(double SequencialRomaneio) {
    return !db::all(base(), sql::kXmlPedidosRomaneio, {{"romaneio", chave(SequencialRomaneio)}}).empty();
}

QList<double> PedidosSafeTrace(double SequencialRomaneio) {
    QList<double> pedidos;
    for (const db::Row& r :
         db::all(base(), sql::kPedidosParticipantes, {{"romaneio", chave(SequencialRomaneio)}}))
        pedidos << r["sequencial_pedido"].asDouble();
    return pedidos;
}

}  // namespace ordax::integrations
