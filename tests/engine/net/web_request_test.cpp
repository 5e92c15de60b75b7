/*
 * Sends real HTTP requests through WebRequest to an httplib server on the loopback address and
 * checks the result, status, headers, body or file that comes back. The fixture registers the
 * routes and then starts the server on its own thread; Exchange sends a request, waits for it and
 * hands back the response. Tests that look at a request midway call Send, Abort or IsDone
 * themselves.
 */
#include "engine/net/web_request.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/x509.h>

#include <thread>

#include "engine/assets/content.h"
#include "engine/engine.h"
#include "engine/main_loop.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

using httplib::Request;
using httplib::Response;

// Runs a server on a free local port for as long as it lives.
class Serving {
public:
    // Members are initialised in declaration order, so the port is bound before the thread starts
    // to listen on it. The loop then holds the caller back until the server runs, so that neither
    // a request nor stop() can come too early.
    explicit Serving(httplib::Server& server)
        : port(server.bind_to_any_port("127.0.0.1")),
          server(server),
          thread([&server] { server.listen_after_bind(); }) {
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }
    // stop() makes listen_after_bind return, and the jthread, declared last and so destroyed
    // first, joins after it. The server must outlive this object.
    ~Serving() { server.stop(); }

    const int port;

private:
    httplib::Server& server;
    std::jthread thread;
};

WebResponse Exchange(WebRequest request) {
    request.Send();
    request.Wait();
    return request.Response();
}

// The server is declared before the thread that serves it, so it is destroyed after that thread
// has ended. Serving is optional because listening may begin only once the routes are in place.
class Web : public testing::Test {
protected:
    Web() {
        setenv("no_proxy", "127.0.0.1", 1);
        // Each connection closes after one answer, so no idle one keeps a server thread busy.
        server.set_keep_alive_max_count(1);
        server.Get("/hello", [](const Request& request, Response& response) {
            response.set_header("ETag", request.get_header_value("X-Tag"));
            response.body = "ahoy";
        });
        server.Post("/echo", [](const Request& request, Response& response) {
            response.body = request.get_header_value("Content-Type") + " " + request.body;
        });
        server.Get("/go", [](const Request& request, Response& response) {
            response.set_redirect(request.get_param_value("to"));
        });
        // Far longer than the 20 ms time-out used below, yet short enough to wait out.
        server.Get("/slow", [](const Request&, Response&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        });
        serving.emplace(server);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(serving->port) + path;
    }

    httplib::Server server;
    std::optional<Serving> serving;
    Engine engine;
};

TEST_F(Web, CarriesHeadersAndBodiesBothWays) {
    // Going through a redirect shows that the request's headers reach the second address and that
    // the first answer's Location is not left in the final response.
    WebRequest get = WebRequest::Get(Url("/go?to=/hello"));
    get.SetHeader("X-Tag", "old");
    // Names match whatever their case, and the later value replaces the earlier one.
    get.SetHeader("x-tag", "new");
    const WebResponse hello = Exchange(std::move(get));
    EXPECT_EQ(hello.result, WebResult::Success);
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "ahoy");
    EXPECT_EQ(hello.Header("etag"), "new");
    EXPECT_EQ(hello.Header("Location"), std::nullopt);

    // The length is given because the constructor would otherwise stop at the zero byte.
    const std::string bytes("a&b\0c", 5);
    EXPECT_EQ(Exchange(WebRequest::Post(Url("/echo"), bytes, "text/x")).body, "text/x " + bytes);

    const WebResponse missing = Exchange(WebRequest::Get(Url("/missing")));
    EXPECT_EQ(missing.result, WebResult::ProtocolError);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(Web, RefusesWhatIsNotTheWebAndHeadersThatSmuggleLines) {
    for (const char* url : {"", "file:///etc/passwd", "127.0.0.1/hello"}) {
        WebRequest request = WebRequest::Get(url);
        request.Send();
        // Refused within Send: the response is ready without a Wait, and nothing is left in
        // flight.
        EXPECT_EQ(request.Response().result, WebResult::ConnectionError) << url;
        EXPECT_EQ(request.Response().status, 0);
        EXPECT_FALSE(IsAnyWebRequestInFlight());
    }
    // Here the first address is fine, so the scheme has to be checked again on the redirect.
    EXPECT_EQ(Exchange(WebRequest::Get(Url("/go?to=file:///etc/passwd"))).result, WebResult::ConnectionError);

    WebRequest request = WebRequest::Get(Url("/hello"));
    // A line break would end this header and begin another, so it is refused in values and names
    // alike.
    EXPECT_THROW(request.SetHeader("X-Tag", "a\r\nCookie: b"), std::invalid_argument);
    EXPECT_THROW(request.SetHeader("X\nCookie", "b"), std::invalid_argument);
}

TEST_F(Web, RefusesACertificateThatNobodyVouchesFor) {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 600);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate.get()), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same and the key signs itself, while the dates are valid, so
    // expiry cannot be the reason for the refusal.
    X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get()));
    X509_set_pubkey(certificate.get(), key.get());
    X509_sign(certificate.get(), key.get(), EVP_sha256());
    httplib::SSLServer impostor(certificate.get(), key.get());
    const Serving secure(impostor);

    const WebResponse response =
        Exchange(WebRequest::Get("https://127.0.0.1:" + std::to_string(secure.port)));
    EXPECT_EQ(response.result, WebResult::ConnectionError);
    // A refused connection would give the same result, so the error text has to name the
    // certificate.
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
}

TEST_F(Web, EndsOnATimeOutAnAbortOrItsOwnDeath) {
    WebRequest impatient = WebRequest::Get(Url("/slow"));
    impatient.SetTimeout(0.02);
    EXPECT_EQ(Exchange(std::move(impatient)).result, WebResult::ConnectionError);

    WebRequest aborted = WebRequest::Get(Url("/slow"));
    aborted.Send();
    // The temporary dies at the end of this statement with its request unanswered; the last check
    // of the test needs that to end the request.
    WebRequest::Get(Url("/slow")).Send();
    engine.Step();
    aborted.Abort();
    EXPECT_EQ(aborted.Response().result, WebResult::ConnectionError);
    EXPECT_FALSE(IsAnyWebRequestInFlight());
}

TEST_F(Web, OnlyAWholeGoodAnswerReplacesADownloadedFile) {
    const TemporaryFolder folder;
    const auto file = folder.Path() / "bundle";
    EXPECT_EQ(Exchange(WebRequest::Download(Url("/hello"), file)).result, WebResult::Success);

    EXPECT_EQ(Exchange(WebRequest::Download(Url("/missing"), file)).result, WebResult::ProtocolError);
    WebRequest tooLong = WebRequest::Download(Url("/hello"), file);
    // "ahoy" has four bytes, one over the limit. Had the cut-off answer replaced the file, it
    // would read "aho" below.
    tooLong.SetSizeLimit(3);
    EXPECT_EQ(Exchange(std::move(tooLong)).result, WebResult::DataProcessingError);
    // The parent of this path is a file, so nothing can be written there.
    EXPECT_EQ(Exchange(WebRequest::Download(Url("/hello"), file / "below")).result,
              WebResult::DataProcessingError);

    EXPECT_EQ(ReadFile(file), "ahoy");
    // One entry means that no failed download left a partial file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST_F(Web, AHeadlessRunKeepsToRealTimeWhileItWaits) {
    WebRequest request = WebRequest::Get(Url("/slow"));
    const auto start = std::chrono::steady_clock::now();
    MainLoop loop;
    request.Send();
    while (!request.IsDone()) {
        loop.Advance();
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(request.Response().status, 200);
    // At 60 steps a second, a wait of 0.25 s allows 0.25 * 60 + 1 = 16 steps. A loop that did not
    // pace itself would run far more.
    EXPECT_LE(loop.StepCount(), elapsed.count() * 60 + 1);
}

}  // namespace
}  // namespace engine
