// HTTP client against the fake server on 127.0.0.1: methods, headers, authentication, query
// encoding, failures, TLS verification and the same-origin redirect rule.
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>

#include "platform/net/curl_support.h"
#include "platform/net/secret_mask.h"
#include "platform/net/testing/fake_http_server.h"

using namespace ordax::net;
using namespace ordax::net::testing;
using namespace std::chrono_literals;

namespace {

HttpOptions testOptions() {
    HttpOptions o;
    o.allowPlainHttp = true;
    // Generous: under the sanitizers on a busy machine a TLS handshake that loads the system's
    // certificates takes over a second. The time-out cases set their own.
    o.connectTimeout = 10s;
    o.totalTimeout = 10s;
    return o;
}

HttpRequest get(const std::string& url) {
    HttpRequest r;
    r.url = url;
    return r;
}

const std::string kUser = "integracao";
const std::string kPassword = "Pa55:w0rd-secret";
const std::string kToken = "eyJhbGciOi.token-value.XYZ";

// No trace of a credential in a text meant for users and logs.
void expectNoSecret(const std::string& text) {
    for (const std::string& secret :
         {kPassword, kUser + ":" + kPassword, base64Encode(kUser + ":" + kPassword), kToken})
        EXPECT_EQ(text.find(secret), std::string::npos) << text;
}

}  // namespace

TEST(HttpClient, MethodsHeadersAndAuthentication) {
    struct Case {
        Method method;
        std::string body;
        Headers headers;
        Auth auth;
        std::string expectedAuthorization;  // "" = no header
    };
    const std::string basic = "Basic " + base64Encode(kUser + ":" + kPassword);
    const Case cases[] = {
        {Method::Get,
         "",
         {{"encode", "true"}, {"cnpj", "12345678000190"}},
         Auth::basic(kUser, kPassword),
         basic},
        {Method::Head, "", {}, {}, ""},
        {Method::Post,
         R"({"a":1})",
         {{"Content-Type", "application/json"}},
         Auth::bearer(kToken),
         "Bearer " + kToken},
        {Method::Post, "", {}, {}, ""},
        {Method::Put, "<x/>", {{"Content-Type", "text/xml"}}, Auth::basic(kUser, kPassword), basic},
        {Method::Patch, "raw bytes", {}, Auth::bearer(kToken), "Bearer " + kToken},
        {Method::Delete, "", {{"X-Empty", ""}}, Auth::bearer(kToken), "Bearer " + kToken},
        {Method::Options, "", {}, {}, ""},
    };
    FakeHttpServer server;
    HttpClient client(testOptions());
    for (const Case& c : cases) {
        SCOPED_TRACE(methodName(c.method));
        ScriptedReply reply = ScriptedReply::text(201, "answer body", "application/json");
        reply.headers.push_back({"X-Reply", "yes"});
        server.enqueue(reply);
        HttpRequest req = get(server.baseUrl() + "/api/resource");
        req.method = c.method;
        req.body = c.body;
        req.headers = c.headers;
        req.auth = c.auth;

        HttpResponse res = client.send(req);
        ASSERT_TRUE(res.ok()) << res.error.text;
        EXPECT_EQ(res.status, 201);
        ASSERT_NE(res.header("x-reply"), nullptr);
        EXPECT_EQ(*res.header("X-REPLY"), "yes");
        EXPECT_EQ(res.body, c.method == Method::Head ? "" : "answer body");
        EXPECT_EQ(res.url, server.baseUrl() + "/api/resource");

        const RecordedRequest got = server.requests().back();
        EXPECT_EQ(got.method, methodName(c.method));
        EXPECT_EQ(got.path, "/api/resource");
        EXPECT_EQ(got.body, c.body);
        for (const Header& h : c.headers) {
            ASSERT_NE(got.header(h.name), nullptr) << h.name;
            EXPECT_EQ(*got.header(h.name), h.value);
        }
        const std::string* authorization = got.header("Authorization");
        if (c.expectedAuthorization.empty())
            EXPECT_EQ(authorization, nullptr);
        else
            EXPECT_EQ(authorization ? *authorization : "", c.expectedAuthorization);
        // A body without a declared type is not passed off as a form.
        if (!c.body.empty() && !findHeader(c.headers, "Content-Type")) {
            EXPECT_EQ(got.header("Content-Type"), nullptr);
        }
        EXPECT_EQ(got.header("Expect"), nullptr);
    }
}

TEST(HttpClient, ErrorStatusesAreAnswersNotFailures) {
    FakeHttpServer server;
    server.enqueue(ScriptedReply::text(500, "<soap:Fault>x</soap:Fault>", "text/xml"));
    HttpResponse res = HttpClient(testOptions()).send(get(server.baseUrl() + "/soap"));
    ASSERT_TRUE(res.ok()) << res.error.text;
    EXPECT_EQ(res.status, 500);
    EXPECT_EQ(res.body, "<soap:Fault>x</soap:Fault>");
}

TEST(HttpClient, QueryValuesArePercentEncoded) {
    struct Case {
        std::string in, out;
    };
    for (const Case& c : std::initializer_list<Case>{{"abc-._~XYZ019", "abc-._~XYZ019"},
                                                     {"a b", "a%20b"},
                                                     {"a&b=c", "a%26b%3Dc"},
                                                     {"1+1/2?#%", "1%2B1%2F2%3F%23%25"},
                                                     {"São Paulo", "S%C3%A3o%20Paulo"},
                                                     {"", ""}})
        EXPECT_EQ(percentEncode(c.in), c.out) << c.in;

    FakeHttpServer server;
    server.enqueue(ScriptedReply::text(200, "ok"));
    HttpRequest req = get(server.baseUrl() + "/ManagerAPIWeb/nfe/conscad");
    req.query = {
        {"grupo", "grupo 1"}, {"cnpj", "a&b=c"}, {"UF", "São João ç"}, {"vazio", ""}, {"mais", "1+1"}};
    HttpResponse res = HttpClient(testOptions()).send(req);
    ASSERT_TRUE(res.ok()) << res.error.text;
    const RecordedRequest got = server.requests().at(0);
    EXPECT_EQ(got.path, "/ManagerAPIWeb/nfe/conscad");
    EXPECT_EQ(got.rawQuery,
              "grupo=grupo%201&cnpj=a%26b%3Dc&UF=S%C3%A3o%20Jo%C3%A3o%20%C3%A7&vazio=&mais=1%2B1");
    ASSERT_EQ(got.query.size(), req.query.size());
    for (std::size_t i = 0; i < req.query.size(); ++i) {
        EXPECT_EQ(got.query[i].key, req.query[i].key);
        EXPECT_EQ(got.query[i].value, req.query[i].value);
    }
}

TEST(HttpClient, RefusesAddressesItCannotSendSafely) {
    FakeHttpServer server;
    const std::string base = server.baseUrl();
    struct Case {
        std::string url;
        bool allowPlain;
        ErrorKind kind;
    };
    const Case cases[] = {
        {base + "/x", false, ErrorKind::PlainTextRefused},
        {base + "/x?already=pasted", true, ErrorKind::InvalidRequest},
        {"http://" + kUser + ":" + kPassword + "@127.0.0.1:" + std::to_string(server.port()) + "/x", true,
         ErrorKind::InvalidRequest},
        {"ftp://127.0.0.1/x", true, ErrorKind::InvalidRequest},
        {"not an address", true, ErrorKind::InvalidRequest},
    };
    for (const Case& c : cases) {
        HttpOptions o = testOptions();
        o.allowPlainHttp = c.allowPlain;
        HttpResponse res = HttpClient(o).send(get(c.url));
        EXPECT_EQ(res.error.kind, c.kind) << c.url << ": " << res.error.text;
        expectNoSecret(res.error.text);
    }
    HttpRequest badHeader = get(base + "/x");
    badHeader.headers = {{"X-Injected", "a\r\nHost: elsewhere"}};
    EXPECT_EQ(HttpClient(testOptions()).send(badHeader).error.kind, ErrorKind::InvalidRequest);
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpClient, FailuresAreClassifiedWithoutCredentials) {
    struct Case {
        const char* name;
        ScriptedReply reply;
        bool closedPort;
        ErrorKind kind;
    };
    auto raw = [](std::string bytes) {
        ScriptedReply r;
        r.raw = std::move(bytes);
        return r;
    };
    ScriptedReply slow = ScriptedReply::text(200, "late");
    slow.delay = 3000ms;
    ScriptedReply hangUp;
    hangUp.closeWithoutAnswer = true;
    ScriptedReply big = ScriptedReply::text(200, std::string(4096, 'x'));
    const Case cases[] = {
        {"slow", slow, false, ErrorKind::Timeout},
        {"refused", {}, true, ErrorKind::Refused},
        {"garbage", raw("this is not HTTP\r\n\r\n"), false, ErrorKind::Malformed},
        {"bad status line", raw("HTTP/1.1 abc\r\n\r\n"), false, ErrorKind::Malformed},
        {"empty answer", hangUp, false, ErrorKind::Malformed},
        {"cut short", raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this"), false,
         ErrorKind::Malformed},
        {"too large", big, false, ErrorKind::TooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Auth& auth : {Auth::basic(kUser, kPassword), Auth::bearer(kToken)}) {
            FakeHttpServer server;
            server.enqueue(c.reply);
            HttpOptions o = testOptions();
            if (c.kind == ErrorKind::Timeout) o.totalTimeout = 500ms;
            o.maxResponseBytes = 1024;
            HttpRequest req = get(c.closedPort ? "http://127.0.0.1:" + std::to_string(closedPort()) + "/svc"
                                               : server.baseUrl() + "/svc");
            req.auth = auth;
            req.query = {{"token", "not-in-errors"}};
            req.headers = {{"X-Api", "1"}};
            auto started = std::chrono::steady_clock::now();
            HttpResponse res = HttpClient(o).send(req);
            auto took = std::chrono::steady_clock::now() - started;
            EXPECT_EQ(res.error.kind, c.kind) << res.error.text;
            EXPECT_EQ(res.status, 0);
            EXPECT_TRUE(res.body.empty());
            EXPECT_LT(took, 1500ms);
            // The text says what and where, without the query or any credential.
            EXPECT_NE(res.error.text.find("GET http://127.0.0.1:"), std::string::npos) << res.error.text;
            EXPECT_EQ(res.error.text.find("not-in-errors"), std::string::npos) << res.error.text;
            expectNoSecret(res.error.text);
        }
    }
}

TEST(HttpClient, TlsCertificatesAreVerified) {
    FakeHttpServer server(FakeHttpServer::Options{.tls = true});
    TestCertificates otherCa;
    server.setHandler([](const RecordedRequest&) { return ScriptedReply::text(200, "secure"); });
    struct Case {
        const char* name;
        std::string caFile;
        std::string host;
        bool accepted;
    };
    const Case cases[] = {
        {"system CAs only", "", "127.0.0.1", false},
        {"another CA", otherCa.caFile(), "127.0.0.1", false},
        {"right CA, name not in the certificate", server.caFile(), "localhost", false},
        {"right CA", server.caFile(), "127.0.0.1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpOptions o = testOptions();
        o.allowPlainHttp = false;
        o.caFile = c.caFile;
        HttpRequest req = get("https://" + c.host + ":" + std::to_string(server.port()) + "/secure");
        req.auth = Auth::basic(kUser, kPassword);
        HttpResponse res = HttpClient(o).send(req);
        if (c.accepted) {
            ASSERT_TRUE(res.ok()) << res.error.text;
            EXPECT_EQ(res.body, "secure");
        } else {
            EXPECT_EQ(res.error.kind, ErrorKind::Tls) << res.error.text;
            expectNoSecret(res.error.text);
        }
    }
    // Only the accepted exchange reached the server: credentials never went to an unverified peer.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].header("Authorization"), nullptr);
}

TEST(HttpClient, RedirectsStayWithinTheOrigin) {
    FakeHttpServer server;
    FakeHttpServer elsewhere;
    const std::string port = std::to_string(server.port());
    HttpClient client(testOptions());

    // Relative and absolute same-origin redirects are followed, credentials kept.
    server.enqueue(ScriptedReply::redirect(302, "/step2?x=1"));
    server.enqueue(ScriptedReply::redirect(307, "http://127.0.0.1:" + port + "/final"));
    server.enqueue(ScriptedReply::text(200, "arrived"));
    HttpRequest req = get(server.baseUrl() + "/start");
    req.auth = Auth::bearer(kToken);
    HttpResponse res = client.send(req);
    ASSERT_TRUE(res.ok()) << res.error.text;
    EXPECT_EQ(res.body, "arrived");
    EXPECT_EQ(res.url, server.baseUrl() + "/final");
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].target, "/step2?x=1");
    EXPECT_EQ(seen[2].path, "/final");
    for (const RecordedRequest& r : seen) EXPECT_EQ(*r.header("Authorization"), "Bearer " + kToken);

    // 303 after a POST continues as GET without the body; 307 keeps method and body.
    server.enqueue(ScriptedReply::redirect(303, "/result"));
    server.enqueue(ScriptedReply::text(200, "done"));
    HttpRequest post = get(server.baseUrl() + "/form");
    post.method = Method::Post;
    post.body = "a=1";
    post.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    ASSERT_TRUE(client.send(post).ok());
    seen = server.requests();
    EXPECT_EQ(seen.back().method, "GET");
    EXPECT_EQ(seen.back().body, "");
    EXPECT_EQ(seen.back().header("Content-Type"), nullptr);

    // Another port, another host name or another scheme is another origin: not followed.
    for (const std::string& target : {elsewhere.baseUrl() + "/steal", "http://localhost:" + port + "/x",
                                      "https://127.0.0.1:" + port + "/x"}) {
        server.enqueue(ScriptedReply::redirect(301, target));
        HttpRequest r = get(server.baseUrl() + "/start");
        r.auth = Auth::basic(kUser, kPassword);
        HttpResponse refused = client.send(r);
        EXPECT_EQ(refused.error.kind, ErrorKind::RedirectRefused) << target << ": " << refused.error.text;
        expectNoSecret(refused.error.text);
    }
    EXPECT_TRUE(elsewhere.requests().empty());

    // A loop ends after the allowed number of hops.
    server.setHandler([](const RecordedRequest&) { return ScriptedReply::redirect(302, "/again"); });
    HttpOptions o = testOptions();
    o.maxRedirects = 3;
    std::size_t before = server.requests().size();
    EXPECT_EQ(HttpClient(o).send(get(server.baseUrl() + "/again")).error.kind, ErrorKind::RedirectRefused);
    EXPECT_EQ(server.requests().size() - before, 4u);
}

// One masking rule for every text that may carry a secret: long secrets wherever they stand, short
// ones only as whole values, so that a short password or login neither rewrites the numbers and
// words around it nor spells itself out through the pattern of the mask.
TEST(MaskSecrets, LongEverywhereShortOnlyAlone) {
    struct Case {
        std::string text;
        std::vector<std::string> secrets;
        std::string expected;
    };
    const Case cases[] = {
        // Short: alone, or beside punctuation, spaces, quotes and signs.
        {"connection refused by e", {"e"}, "connection refused by ***"},
        {"https://bob:e@host/x?e=1", {"e", "bob:e"}, "https://***@host/x?***=1"},
        {"login failed for s3cr3t.", {"s3cr3t"}, "login failed for ***."},
        {"pw=s3cr3t&s3cr3t", {"s3cr3t"}, "pw=***&***"},
        {"p@ss: wrong p@ss", {"p@ss"}, "***: wrong ***"},
        {"senha: çé", {"çé"}, "senha: ***"},
        {"«1234» 1234€ 1234—x", {"1234"}, "«***» ***€ ***—x"},
        {R"({"password":"0","id":"abc-10","shortUrl":"https://x/10","price":"10000"})",
         {"0"},
         R"({"password":"***","id":"abc-10","shortUrl":"https://x/10","price":"10000"})"},
        // Short, glued to a letter or digit of any script: part of another word or number.
        {"token s3cr3tX and Xs3cr3t", {"s3cr3t"}, "token s3cr3tX and Xs3cr3t"},
        {"Viagem 1234 importada por 123", {"123"}, "Viagem 1234 importada por ***"},
        {"ação 1 lote 2021 e1 1º", {"1"}, "ação *** lote 2021 e1 1º"},
        {"senhaçé éabc abcé", {"abc"}, "senhaçé éabc abcé"},
        // A URL-encoded echo: a percent escape on either side is a separator, its hex digits
        // glue to nothing; an escape's digits inside the value's own word still do not count.
        {"login=joao&senha%3D1234&x", {"1234"}, "login=joao&senha%3D***&x"},
        {"senha%3Dabc12", {"abc12"}, "senha%3D***"},
        {"user%3Djoao%26senha%3De%2Bf", {"joao", "e"}, "user%3D***%26senha%3D***%2Bf"},
        {"a%2F1234%2Fb x%3D12345 x%3D91234", {"1234"}, "a%2F***%2Fb x%3D12345 x%3D91234"},
        {"%3D1234", {"1234"}, "%3D***"},
        {"%3 1234 %G1234 %3D1234x", {"1234"}, "%3 *** %G1234 %3D1234x"},
        // A sign at a short secret's end needs no gap on that side; its digit still does.
        {"x#1 #1y #1", {"#1"}, "x*** #1y ***"},
        // Long (eight characters or more): wherever it stands.
        {"rastreiosegredo-longo", {"segredo-longo"}, "rastreio***"},
        {"x12345678y 12345678", {"12345678"}, "x***y ***"},
        {"ãçãçãçãçx", {"ãçãçãçãç"}, "***x"},
        // The longer secret first; empty secrets change nothing; the mask is the caller's.
        {"bob:s3cr3t and s3cr3t", {"s3cr3t", "bob:s3cr3t"}, "*** and ***"},
        {"nothing", {""}, "nothing"},
        {"", {"x"}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(maskSecrets(c.text, c.secrets), c.expected) << c.text;
    EXPECT_EQ(maskSecrets("Login 123 com senha abc recusado", {"abc", "123"}, "********"),
              "Login ******** com senha ******** recusado");
}

// The environment's no-proxy list as the client hands it to libcurl: the loopback addresses first,
// and "*" alone (no proxy at all) left as it is, since inside a list libcurl reads it as a host name.
TEST(NoProxy, ListFromTheEnvironment) {
    const std::pair<const char*, std::string> cases[] = {
        {nullptr, "127.0.0.1,localhost,::1"},
        {"", "127.0.0.1,localhost,::1"},
        {"*", "*"},
        {" * ", "*"},
        {"example.org,.intranet", "127.0.0.1,localhost,::1,example.org,.intranet"},
        {"*.example.org", "127.0.0.1,localhost,::1,*.example.org"},
    };
    for (const auto& [environment, expected] : cases)
        EXPECT_EQ(ordax::net::detail::noProxyList(environment), expected)
            << (environment ? environment : "(unset)");
}

// With a proxy in the environment, only what the no-proxy list names goes direct. The proxy is a
// fake server on 127.0.0.1; the target is another loopback address where nothing listens, so a
// request that goes direct is refused and one that goes through the proxy reaches the fake server.
TEST(NoProxy, EnvironmentDecidesWhatGoesThroughTheProxy) {
    struct SavedVariable {
        std::string name;
        std::optional<std::string> value;
        explicit SavedVariable(std::string n) : name(std::move(n)) {
            if (const char* v = std::getenv(name.c_str())) value = v;
        }
        ~SavedVariable() {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    };
    const SavedVariable saved[] = {SavedVariable("http_proxy"), SavedVariable("no_proxy"),
                                   SavedVariable("NO_PROXY")};
    FakeHttpServer proxy;
    setenv("http_proxy", proxy.baseUrl().c_str(), 1);
    unsetenv("NO_PROXY");
    const std::string elsewhere = "http://127.0.0.2:" + std::to_string(proxy.port()) + "/x";

    struct Case {
        const char* noProxy;  // null: unset
        std::string url;
        bool throughProxy;
    };
    const Case cases[] = {
        {nullptr, elsewhere, true},
        {"example.org", elsewhere, true},
        {"*", elsewhere, false},
        {"127.0.0.2", elsewhere, false},
        // Loopback services are never reached through the proxy.
        {nullptr, proxy.baseUrl() + "/direct", false},
    };
    HttpClient client(testOptions());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.noProxy ? c.noProxy : "(unset)") + " " + c.url);
        if (c.noProxy)
            setenv("no_proxy", c.noProxy, 1);
        else
            unsetenv("no_proxy");
        const bool answered = c.throughProxy || c.url != elsewhere;
        if (answered) proxy.enqueue(ScriptedReply::text(200, "answered"));
        const std::size_t before = proxy.requests().size();
        const HttpResponse r = client.send(get(c.url));
        const std::vector<RecordedRequest> seen = proxy.requests();
        if (!answered) {
            EXPECT_EQ(r.error.kind, ErrorKind::Refused) << r.error.text;
            EXPECT_EQ(seen.size(), before);
            continue;
        }
        EXPECT_TRUE(r.ok()) << r.error.text;
        ASSERT_EQ(seen.size(), before + 1);
        // A proxy is sent the whole address; a server reached directly only the path.
        EXPECT_EQ(seen.back().target, c.throughProxy ? c.url : "/direct");
    }
}
