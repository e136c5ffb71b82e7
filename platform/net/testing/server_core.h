#pragma once
// Internal to the fake servers: a listening socket on 127.0.0.1 served by one background thread,
// one connection at a time, with plain or TLS streams. The thread stops on request or by itself
// when its lifetime is over, so a test that forgets a server never hangs.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

struct ssl_ctx_st;
struct ssl_st;

namespace ordax::net::testing {

class TestCertificates;

namespace detail {

// The text without the white space (blanks, tabs, line ends) at either end.
std::string trim(std::string_view s);

struct SslContextFree {
    void operator()(ssl_ctx_st* ctx) const;
};
using SslContext = std::unique_ptr<ssl_ctx_st, SslContextFree>;
SslContext newServerContext(const TestCertificates& certificates);

class ServerCore;

// One accepted connection. Reads give up when the server stops or the peer stays silent too long.
class Stream {
  public:
    Stream(int fd, const ServerCore& server);
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    // Server side of a TLS handshake on this connection (at once, or after STARTTLS).
    bool startTls(ssl_ctx_st* context);
    bool secure() const { return ssl_ != nullptr; }

    bool write(std::string_view bytes);
    // Text up to and without the CR LF (or LF); false on close, silence or a line beyond max.
    bool readLine(std::string& line, std::size_t max = 64 * 1024);
    // Everything up to and including the terminator; false as above.
    bool readUntil(std::string& out, std::string_view terminator, std::size_t max);
    bool readExact(std::string& out, std::size_t n);

  private:
    bool fill();  // appends what arrives to buffer_

    int fd_;
    const ServerCore& server_;
    ssl_st* ssl_ = nullptr;
    std::string buffer_;
};

class ServerCore {
  public:
    using Handler = std::function<void(Stream&)>;

    ServerCore(Handler handler, std::chrono::milliseconds lifetime);
    ~ServerCore();  // stops and joins
    ServerCore(const ServerCore&) = delete;
    ServerCore& operator=(const ServerCore&) = delete;

    int port() const { return port_; }
    void stop() { stop_ = true; }
    bool stopping() const;
    // Waits, waking early when the server stops; false when it stopped.
    bool sleepFor(std::chrono::milliseconds delay) const;

  private:
    void run();

    Handler handler_;
    std::chrono::steady_clock::time_point deadline_;
    std::atomic<bool> stop_{false};
    int listenFd_ = -1;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace detail

// A port on 127.0.0.1 where nothing listens (for refused-connection tests).
int closedPort();

}  // namespace ordax::net::testing
