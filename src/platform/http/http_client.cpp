/*
 * Builds HTTP requests from a client and runs them as tasks over the engine's web requests. The
 * client completes the address and holds the headers; a request keeps its own query parameters and
 * goes to its client for headers. SendAsync hands the request to a coroutine that builds the URL,
 * polls the exchange until it is done and copies the status, headers and body or output path into
 * a response. Error statuses come back as ordinary responses, while an exception during the wait
 * is passed on to the caller.
 */
#include "platform/http/http_client.h"

#include <fmt/format.h>
#include <algorithm>

#include <system_error>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/net/web_request.h"

namespace platform::http {
namespace {

// An answer can be noticed about this long after it has arrived.
constexpr double PollSeconds = 0.1;

HttpHeaders ResponseHeaders(const engine::WebResponse& response) {
    HttpHeaders headers;
    for (const auto& [name, value] : response.headers) {
        std::string kept = value;
        if (engine::EqualsIgnoreCase(name, "ETag")) {
            // For "abc" in its quotes, first is 1 and last is 3, so substr(1, 3) gives the bare
            // abc. An empty value, or one of quotes alone, has no such position and becomes empty.
            const std::size_t first = kept.find_first_not_of('"');
            const std::size_t last = kept.find_last_not_of('"');
            kept = first == std::string::npos ? std::string() : kept.substr(first, last - first + 1);
        }
        headers[name] = std::move(kept);
    }
    return headers;
}

// Sends a prepared exchange and waits for it, looking every 100 ms. A failure or a cancellation aborts it.
engine::Task<int> SendWebRequest(std::shared_ptr<engine::WebRequest> request, HttpHeaders headers,
                                 engine::CancellationToken token) {
    try {
        // The headers came in by value, so a change to the client's headers during the wait does
        // not touch this exchange.
        for (const auto& [name, value] : headers) {
            request->SetHeader(name, value);
        }
        request->Send();
        while (!request->IsDone()) {
            co_await engine::WaitRealSeconds(PollSeconds, token);
        }
    } catch (...) {
        request->Abort();
        throw;
    }
    // Logged but not thrown: the caller still gets a response, with the status that the engine
    // recorded.
    if (request->Response().result == engine::WebResult::ConnectionError) {
        engine::LogError("Network exception");
    }
    co_return request->Response().status;
}

template <class Response>
Response Answer(const engine::WebRequest& request, int code) {
    Response response;
    response.responseCode = code;
    response.headers = ResponseHeaders(request.Response());
    return response;
}

// Holding the request by shared pointer lets the caller drop its own while the answer is awaited.
// The status is not judged here: a 404 yields a response with that code and its body.
engine::Task<HttpGetResponse> SendGet(std::shared_ptr<HttpGetRequest> request,
                                      engine::CancellationToken token) {
    auto exchange = std::make_shared<engine::WebRequest>(engine::WebRequest::Get(request->BuildUrl()));
    const int code = co_await SendWebRequest(exchange, request->Headers(), token);
    HttpGetResponse response = Answer<HttpGetResponse>(*exchange, code);
    response.body = exchange->Response().body;
    co_return response;
}

engine::Task<HttpPostResponse> SendPost(std::shared_ptr<HttpPostRequest> request,
                                        engine::CancellationToken token) {
    // JSON is assumed only when the header is absent; an empty one is kept as it is.
    const std::string contentType = request->GetHeader("Content-Type").value_or("application/json");
    auto exchange = std::make_shared<engine::WebRequest>(
        engine::WebRequest::Post(request->BuildUrl(), request->PostData, contentType));
    const int code = co_await SendWebRequest(exchange, request->Headers(), token);
    HttpPostResponse response = Answer<HttpPostResponse>(*exchange, code);
    response.body = exchange->Response().body;
    co_return response;
}

// The engine writes the body beside the file and puts it in place only after a whole 2xx answer, so a 304,
// an error or a cancellation leaves the copy that the caller holds.
engine::Task<HttpDownloadFileResponse> SendDownload(std::shared_ptr<HttpDownloadFileRequest> request,
                                                    engine::CancellationToken token) {
    auto exchange = std::make_shared<engine::WebRequest>(
        engine::WebRequest::Download(request->BuildUrl(), request->OutputPath()));
    const int code = co_await SendWebRequest(exchange, request->Headers(), token);
    HttpDownloadFileResponse response = Answer<HttpDownloadFileResponse>(*exchange, code);
    response.outputPath = request->OutputPath();
    co_return response;
}

}  // namespace

// Keeps the characters that URLs leave unreserved and writes each other byte as % and two hex
// digits: a space becomes %20, and é in UTF-8 becomes %C3%A9. Meant for a single key or value,
// since the slashes of a whole address would be escaped too.
std::string EscapeUrlComponent(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            escaped += c;
        } else {
            escaped += fmt::format("%{:02X}", byte);
        }
    }
    return escaped;
}

// Names compare without regard to case, as HTTP requires; the first match is returned as a copy.
std::optional<std::string> HttpResponse::GetHeader(std::string_view key) const {
    const auto found = std::ranges::find_if(
        headers, [key](const auto& header) { return engine::EqualsIgnoreCase(header.first, key); });
    return found == headers.end() ? std::nullopt : std::optional(found->second);
}

template <class Response>
HttpRequest<Response>::HttpRequest(std::shared_ptr<EngineHttpClient> client, std::string url)
    : client(std::move(client)), url(std::move(url)) {}

// The collection belongs to the client, so a header set through one request stays there for the
// client's later ones.
template <class Response>
HttpHeaders& HttpRequest<Response>::Headers() const {
    return client->Headers();
}

template <class Response>
std::string HttpRequest<Response>::BuildUrl() const {
    if (parameters.empty()) {
        return url;
    }
    std::string built = url;
    // An address that already has a query is continued: "/items?a=1" with b=2 gives
    // "/items?a=1&b=2", while "/items" gives "/items?b=2".
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    for (const auto& [key, value] : parameters) {
        built += separator + EscapeUrlComponent(key) + "=" + EscapeUrlComponent(value);
        separator = '&';
    }
    return built;
}

template <class Response>
HttpRequest<Response>& HttpRequest<Response>::SetHeader(std::string_view key,
                                                        std::optional<std::string_view> value) {
    if (value) {
        Headers()[std::string(key)] = std::string(*value);
    }
    return *this;
}

template <class Response>
HttpRequest<Response>& HttpRequest<Response>::SetParameter(std::string_view key,
                                                           std::optional<std::string_view> value) {
    // No value means no change, so an earlier one stays; an empty string is stored and sent as
    // "key=".
    if (value) {
        parameters[std::string(key)] = std::string(*value);
    }
    return *this;
}

template <class Response>
HttpRequest<Response>& HttpRequest<Response>::SetParameter(std::string_view key, int value) {
    parameters[std::string(key)] = engine::ToText(value);
    return *this;
}

template <class Response>
std::optional<std::string> HttpRequest<Response>::GetHeader(std::string_view key) const {
    const std::string* value = Headers().Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

template <class Response>
std::optional<std::string> HttpRequest<Response>::GetParameter(std::string_view key) const {
    const std::string* value = parameters.Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

template <class Response>
HttpRequest<Response>& HttpRequest<Response>::UseAuthorizationHeader() {
    const std::optional<std::string> authorization = client->GetHeader("Authorization");
    if (authorization && !authorization->empty()) {
        SetHeader("Authorization", *authorization);
    }
    return *this;
}

// The template's members are defined in this file, so other files can link only to the kinds
// instantiated here; a new response type needs its own line.
template class HttpRequest<HttpGetResponse>;
template class HttpRequest<HttpPostResponse>;
template class HttpRequest<HttpDownloadFileResponse>;

engine::Task<HttpGetResponse> HttpGetRequest::SendAsync(engine::CancellationToken token) {
    // shared_from_this yields the base type, so the pointer is cast back to the real one. It needs
    // a request that a shared pointer already owns, as those made by the client are.
    return SendGet(std::static_pointer_cast<HttpGetRequest>(shared_from_this()), token);
}

HttpGetRequest& HttpGetRequest::IfNonMatch(std::optional<std::string_view> eTag) {
    SetHeader("If-None-Match", "\"" + std::string(eTag.value_or("")) + "\"");
    return *this;
}

engine::Task<HttpPostResponse> HttpPostRequest::SendAsync(engine::CancellationToken token) {
    return SendPost(std::static_pointer_cast<HttpPostRequest>(shared_from_this()), token);
}

engine::Task<HttpDownloadFileResponse> HttpDownloadFileRequest::SendAsync(engine::CancellationToken token) {
    return SendDownload(std::static_pointer_cast<HttpDownloadFileRequest>(shared_from_this()), token);
}

HttpDownloadFileRequest& HttpDownloadFileRequest::IfNonMatch(std::optional<std::string_view> eTag) {
    SetHeader("If-None-Match", eTag);  // Left out when there is none.
    return *this;
}

// The client has to be owned by a shared pointer from the start, because Get, Post and
// DownloadFile call shared_from_this, which throws std::bad_weak_ptr otherwise.
std::shared_ptr<EngineHttpClient> EngineHttpClient::Create(std::string_view endpoint) {
    return std::shared_ptr<EngineHttpClient>(new EngineHttpClient(endpoint));
}

EngineHttpClient::EngineHttpClient(std::string_view endpoint) : endpoint(endpoint) {
    // Trailing slashes go because GetCompleteUrl joins paths that begin with one: "server/api//"
    // becomes "server/api", and "/v1" then gives "server/api/v1".
    while (!this->endpoint.empty() && this->endpoint.back() == '/') {
        this->endpoint.pop_back();
    }
}

std::string EngineHttpClient::GetCompleteUrl(std::string_view url) const {
    if (url.empty()) {
        throw std::invalid_argument("An HTTP request needs an address");
    }
    // A leading slash marks a path on the endpoint. Other text passes unchanged as a complete
    // address, so "v1" without the slash does not get the endpoint.
    return url.front() == '/' ? endpoint + std::string(url) : std::string(url);
}

std::shared_ptr<HttpGetRequest> EngineHttpClient::Get(std::string_view url) {
    // The request shares ownership of the client, so the headers it reads stay alive even if the
    // caller lets the client go.
    return std::make_shared<HttpGetRequest>(shared_from_this(), GetCompleteUrl(url));
}

std::shared_ptr<HttpPostRequest> EngineHttpClient::Post(std::string_view url, std::string postData) {
    return std::make_shared<HttpPostRequest>(shared_from_this(), GetCompleteUrl(url), std::move(postData));
}

std::shared_ptr<HttpDownloadFileRequest> EngineHttpClient::DownloadFile(std::string_view url,
                                                                        std::filesystem::path outputPath) {
    return std::make_shared<HttpDownloadFileRequest>(shared_from_this(), GetCompleteUrl(url),
                                                     std::move(outputPath));
}

std::optional<std::string> EngineHttpClient::GetHeader(std::string_view key) const {
    const std::string* value = headers.Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

}  // namespace platform::http
