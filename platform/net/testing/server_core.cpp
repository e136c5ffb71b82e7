/*
 * Runs a loopback listener whose single thread accepts a connection, wraps it in a Stream and
 * passes it to the handler, then closes it before taking the next. Stream gives handlers the same
 * calls for plain and TLS traffic; bytes received beyond what a read asked for wait in buffer_ for
 * the next read. Socket reads, polling and sleeps are cut into short slices, between which
 * stopping() is checked, so the thread ends soon after a stop request or the deadline.
 */
#include "platform/net/testing/server_core.h"

#include <cctype>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <mutex>
#include <stdexcept>

#include "platform/net/testing/test_certificates.h"

namespace ordax::net::testing {

namespace {

// How long a connection may stay silent before the server drops it.
constexpr auto kIdleLimit = std::chrono::seconds(5);
// Sets how quickly an idle thread notices a stop. It also fills the microseconds field of a
// timeval (20 * 1000 = 20000), which must stay below one million, so keep it under 1000.
constexpr int kSliceMs = 20;

// Returns a socket the caller must close and stores its port number in port. With listen_ false
// the socket is bound but accepts no connections.
int listenOnLoopback(int& port, bool listen_) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("fake server: socket failed");
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so several servers can run side by side;
    // getsockname() below reads back the chosen number.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        (listen_ && ::listen(fd, 16) != 0)) {
        ::close(fd);
        throw std::runtime_error("fake server: bind/listen failed");
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

}  // namespace

// Binds only to learn a free port number, then gives it up. Connections there are refused as long
// as no other program takes the port.
int closedPort() {
    int port = 0;
    int fd = listenOnLoopback(port, false);
    ::close(fd);
    return port;
}

namespace detail {

std::string trim(std::string_view s) {
    while (!s.empty() && std::isspace((unsigned char)s.front())) s.remove_prefix(1);
    while (!s.empty() && std::isspace((unsigned char)s.back())) s.remove_suffix(1);
    return std::string(s);
}

void SslContextFree::operator()(ssl_ctx_st* ctx) const {
    SSL_CTX_free(ctx);
}

// Throws when the context, the certificate or the key cannot be set up, so a test fails at
// construction rather than during a handshake.
SslContext newServerContext(const TestCertificates& certificates) {
    SslContext ctx(SSL_CTX_new(TLS_server_method()));
    if (!ctx) throw std::runtime_error("fake server: SSL_CTX_new failed");
    BIO* certBio = BIO_new_mem_buf(certificates.serverCertPem().data(),
                                   static_cast<int>(certificates.serverCertPem().size()));
    X509* cert = PEM_read_bio_X509(certBio, nullptr, nullptr, nullptr);
    BIO_free(certBio);
    BIO* keyBio = BIO_new_mem_buf(certificates.serverKeyPem().data(),
                                  static_cast<int>(certificates.serverKeyPem().size()));
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
    BIO_free(keyBio);
    // The context takes its own references to the certificate and key, so both are freed below on
    // success and on failure alike. The free functions accept null, and the throw comes after them
    // so that nothing leaks.
    bool ok = cert && key && SSL_CTX_use_certificate(ctx.get(), cert) == 1 &&
              SSL_CTX_use_PrivateKey(ctx.get(), key) == 1;
    X509_free(cert);
    EVP_PKEY_free(key);
    if (!ok) throw std::runtime_error("fake server: loading the test certificate failed");
    return ctx;
}

// Takes ownership of fd; the destructor closes it. The server is kept by reference and must
// outlive the stream.
Stream::Stream(int fd, const ServerCore& server) : fd_(fd), server_(server) {
    // Short receive slices let reads notice a stop request; the idle limit is counted in fill().
    timeval tv{0, kSliceMs * 1000};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // A peer that stops reading makes a send fail after two seconds instead of blocking the server
    // thread.
    timeval send{2, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &send, sizeof send);
}

Stream::~Stream() {
    if (ssl_) {
        // Tells the peer that the TLS session ends in an orderly way, so this must happen before
        // the socket is closed. SSL_set_fd() leaves the descriptor with this class, which is why
        // it is closed separately.
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    ::close(fd_);
}

bool Stream::startTls(ssl_ctx_st* context) {
    ssl_ = SSL_new(context);
    if (!ssl_) return false;
    SSL_set_fd(ssl_, fd_);
    const auto giveUp = std::chrono::steady_clock::now() + kIdleLimit;
    for (;;) {
        // A receive time-out shows up as WANT_READ, so a slow handshake is retried slice by slice
        // until it completes, the server stops or the idle limit passes.
        int rc = SSL_accept(ssl_);
        if (rc == 1) return true;
        int err = SSL_get_error(ssl_, rc);
        // OpenSSL's error queue belongs to the thread, and old entries would mislead a later
        // SSL_get_error(). It is cleared only after err has been read.
        ERR_clear_error();
        if ((err != SSL_ERROR_WANT_READ && err != SSL_ERROR_WANT_WRITE) || server_.stopping() ||
            std::chrono::steady_clock::now() > giveUp) {
            SSL_free(ssl_);
            // secure() tests this pointer, so after a failed handshake it must be null; the
            // destructor would otherwise free it again.
            ssl_ = nullptr;
            return false;
        }
    }
}

// Loops because send() may take only part of the data: if 5 of 12 bytes go out, the remaining 7
// are sent next. An error or time-out is not retried, and part of the text may already have left.
bool Stream::write(std::string_view bytes) {
    while (!bytes.empty()) {
        long n = ssl_ ? SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size()))
                      : ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            if (ssl_) ERR_clear_error();
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool Stream::fill() {
    char chunk[16 * 1024];
    // The limit starts anew on each call, so it bounds silence between arrivals, not the length of
    // the whole exchange.
    const auto giveUp = std::chrono::steady_clock::now() + kIdleLimit;
    for (;;) {
        long n;
        bool retry;
        if (ssl_) {
            n = SSL_read(ssl_, chunk, sizeof chunk);
            int err = n > 0 ? SSL_ERROR_NONE : SSL_get_error(ssl_, static_cast<int>(n));
            retry = err == SSL_ERROR_WANT_READ || err == SSL_ERROR_WANT_WRITE;
            if (n <= 0) ERR_clear_error();
        } else {
            n = ::recv(fd_, chunk, sizeof chunk, 0);
            // A result of 0 means the peer has closed, so it is not retried; only a time-out slice
            // or an interrupted call is.
            retry = n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR);
        }
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        if (!retry || server_.stopping() || std::chrono::steady_clock::now() > giveUp) return false;
    }
}

// With "A\r\nB" buffered and "\n" as terminator, out becomes "A\r\n" and "B" stays for the next
// read. The limit is checked only while no terminator has been found, before more data is fetched.
bool Stream::readUntil(std::string& out, std::string_view terminator, std::size_t max) {
    for (;;) {
        auto at = buffer_.find(terminator);
        if (at != std::string::npos) {
            out = buffer_.substr(0, at + terminator.size());
            buffer_.erase(0, at + terminator.size());
            return true;
        }
        if (buffer_.size() > max || !fill()) return false;
    }
}

bool Stream::readLine(std::string& line, std::size_t max) {
    if (!readUntil(line, "\n", max)) return false;
    // readUntil() includes the terminator, so there is a character to remove. The CR is optional,
    // which lets clients end lines with a bare LF.
    line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Uses what is already buffered before it receives more. On failure out is left untouched and the
// bytes received so far stay in buffer_.
bool Stream::readExact(std::string& out, std::size_t n) {
    while (buffer_.size() < n)
        if (!fill()) return false;
    out = buffer_.substr(0, n);
    buffer_.erase(0, n);
    return true;
}

ServerCore::ServerCore(Handler handler, std::chrono::milliseconds lifetime)
    : handler_(std::move(handler)), deadline_(std::chrono::steady_clock::now() + lifetime) {
    // A client that hangs up while a TLS answer is written must not kill the test process.
    static std::once_flag ignoreSigpipe;
    // The signal setting affects the whole process, so one call serves all servers. Plain sends
    // use MSG_NOSIGNAL, but SSL_write() offers no such flag.
    std::call_once(ignoreSigpipe, [] { std::signal(SIGPIPE, SIG_IGN); });
    // The socket listens and port_ is set before the thread starts, so a client can connect as
    // soon as the constructor returns.
    listenFd_ = listenOnLoopback(port_, true);
    thread_ = std::thread([this] { run(); });
}

ServerCore::~ServerCore() {
    // The order matters: the thread must have ended before listenFd_ is closed, because run()
    // still polls it and the number could be reused.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
}

bool ServerCore::stopping() const {
    // stop_ is atomic because another thread sets it; deadline_ does not change after construction
    // and needs no lock.
    return stop_ || std::chrono::steady_clock::now() > deadline_;
}

// Sleeps in whole slices, so a delay of 50 ms takes at least 60. A zero delay returns at once with
// the current state.
bool ServerCore::sleepFor(std::chrono::milliseconds delay) const {
    const auto until = std::chrono::steady_clock::now() + delay;
    while (std::chrono::steady_clock::now() < until) {
        if (stopping()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs));
    }
    return !stopping();
}

void ServerCore::run() {
    while (!stopping()) {
        pollfd p{listenFd_, POLLIN, 0};
        // A time-out or an error returns to the loop condition, so stopping() is checked even when
        // no client connects.
        if (::poll(&p, 1, kSliceMs) <= 0) continue;
        int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        // Declared outside the try block but inside the loop: the connection is closed at the end
        // of each round, also when the handler throws.
        Stream stream(fd, *this);
        try {
            handler_(stream);
        } catch (...) {
            // A broken exchange ends that connection only; the test sees what was recorded.
        }
    }
}

}  // namespace detail
}  // namespace ordax::net::testing
