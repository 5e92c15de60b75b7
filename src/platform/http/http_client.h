#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ordered_map.h"
#include "engine/core/task.h"

// The kit's HTTP client: requests bound to an endpoint, sent as many times as a policy likes, each send a
// new exchange through the engine. An answer with an error status is a response, not a failure; only a
// cancellation or a header that cannot be sent fails a send. Main thread only.
namespace platform::http {

// In the order in which the keys were first set.
using HttpHeaders = engine::OrderedMap<std::string, std::string>;

// The statuses that the kit treats specially.
namespace HttpResponseCode {
inline constexpr int Ok = 200;
inline constexpr int NotModified = 304;
inline constexpr int BadRequest = 400;
}  // namespace HttpResponseCode

// What every answer carries, whatever its body.
struct HttpResponse {
    // 0 when no answer came (a network error).
    int responseCode = 0;
    // As the server sent them, but for the quotes around an entity tag.
    HttpHeaders headers;

    // Names compare without regard to case.
    std::optional<std::string> GetHeader(std::string_view key) const;
    std::optional<std::string> ETag() const { return GetHeader("ETag"); }
};

// A read answer, with its body as the server sent it.
struct HttpGetResponse : HttpResponse {
    std::string body;
};
// A post's answer, with its body as the server sent it.
struct HttpPostResponse : HttpResponse {
    std::string body;
};
// A download's answer; the body went to the file.
struct HttpDownloadFileResponse : HttpResponse {
    std::filesystem::path outputPath;  // The request's, whatever came of it.
};

// Something that can be sent, perhaps more than once: a request, or a policy around one.
template <class T>
class IHttpOperation {
public:
    virtual ~IHttpOperation() = default;
    virtual engine::Task<T> SendAsync(engine::CancellationToken token = {}) = 0;
};

class EngineHttpClient;

// What the three kinds of request share. The headers are the client's own map, so a header set on one
// request goes with every later request of that client.
template <class Response>
class HttpRequest : public IHttpOperation<Response>,
                    public std::enable_shared_from_this<HttpRequest<Response>> {
public:
    HttpRequest(std::shared_ptr<EngineHttpClient> client, std::string url);

    EngineHttpClient& HttpClient() const { return *client; }
    HttpHeaders& Headers() const;
    HttpHeaders& Parameters() { return parameters; }
    const std::string& Url() const { return url; }

    // The address with the parameters as its query, percent-encoded; "&" joins them to a query already there.
    std::string BuildUrl() const;

    // Each returns the request itself. A null value is ignored.
    HttpRequest& SetHeader(std::string_view key, std::optional<std::string_view> value);
    HttpRequest& SetParameter(std::string_view key, std::optional<std::string_view> value);
    HttpRequest& SetParameter(std::string_view key, int value);
    std::optional<std::string> GetHeader(std::string_view key) const;
    std::optional<std::string> GetParameter(std::string_view key) const;
    // Copies the client's "Authorization" header, when it has a value.
    HttpRequest& UseAuthorizationHeader();

protected:
    std::shared_ptr<EngineHttpClient> client;  // Shared by all its requests, so it outlives every one.
    HttpHeaders parameters;
    std::string url;
};

// A read of a resource.
class HttpGetRequest final : public HttpRequest<HttpGetResponse> {
public:
    using HttpRequest::HttpRequest;
    engine::Task<HttpGetResponse> SendAsync(engine::CancellationToken token = {}) override;
    // "If-None-Match" with the tag in quotes; two quotes alone for no tag.
    HttpGetRequest& IfNonMatch(std::optional<std::string_view> eTag);
};

// A post of a text body.
class HttpPostRequest final : public HttpRequest<HttpPostResponse> {
public:
    HttpPostRequest(std::shared_ptr<EngineHttpClient> client, std::string url, std::string postData)
        : HttpRequest(std::move(client), std::move(url)), PostData(std::move(postData)) {}
    // The body goes as its bytes, with the "Content-Type" header's type, or "application/json".
    engine::Task<HttpPostResponse> SendAsync(engine::CancellationToken token = {}) override;

    std::string PostData;
};

// The file is replaced only by a complete answer with a 2xx status; anything else leaves what it held.
class HttpDownloadFileRequest final : public HttpRequest<HttpDownloadFileResponse> {
public:
    HttpDownloadFileRequest(std::shared_ptr<EngineHttpClient> client, std::string url,
                            std::filesystem::path outputPath)
        : HttpRequest(std::move(client), std::move(url)), outputPath(std::move(outputPath)) {}
    engine::Task<HttpDownloadFileResponse> SendAsync(engine::CancellationToken token = {}) override;
    // "If-None-Match" with the tag as it stands; nothing for no tag.
    HttpDownloadFileRequest& IfNonMatch(std::optional<std::string_view> eTag);

    const std::filesystem::path& OutputPath() const { return outputPath; }

private:
    std::filesystem::path outputPath;
};

// Requests to one endpoint. Keep it in a shared_ptr: its requests hold it.
class EngineHttpClient : public std::enable_shared_from_this<EngineHttpClient> {
public:
    static std::shared_ptr<EngineHttpClient> Create(std::string_view endpoint);

    // Without its trailing "/".
    const std::string& Endpoint() const { return endpoint; }
    HttpHeaders& Headers() { return headers; }

    // An address that starts with "/" is on the endpoint; any other is used as it stands. Nothing is sent.
    std::shared_ptr<HttpGetRequest> Get(std::string_view url);
    std::shared_ptr<HttpPostRequest> Post(std::string_view url, std::string postData = {});
    std::shared_ptr<HttpDownloadFileRequest> DownloadFile(std::string_view url,
                                                          std::filesystem::path outputPath);

    std::optional<std::string> GetHeader(std::string_view key) const;
    void SetHeader(std::string_view key, std::string value) { headers[std::string(key)] = std::move(value); }
    // "Basic " and the token as given, which the caller has encoded.
    void SetBasicAuthorizationToken(std::string_view token) {
        SetHeader("Authorization", "Basic " + std::string(token));
    }

private:
    explicit EngineHttpClient(std::string_view endpoint);
    std::string GetCompleteUrl(std::string_view url) const;

    std::string endpoint;
    HttpHeaders headers;
};

// Percent-encodes everything but letters, digits and "-._~".
std::string EscapeUrlComponent(std::string_view text);

}  // namespace platform::http
