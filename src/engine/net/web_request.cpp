/*
 * Runs HTTP requests through libcurl without blocking the game. A WebRequest is the caller's
 * handle on a WebTransfer, which owns the libcurl handle, the partial file and the response. Send
 * starts the transfer, and every call to ConnectionPool::Poll, from the engine's network phase or
 * from Wait, moves all transfers forward. A transfer ends in Complete or Fail, and both let go of
 * the pool through Disconnect. Headers and timeout must be set before Send, since Configure reads
 * them once.
 */
#include "engine/net/web_request.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "engine/core/text.h"
#include "engine/engine.h"

namespace engine {
namespace {

constexpr double DefaultTimeout = 30;
constexpr double DownloadTimeout = 300;
constexpr long ConnectTimeoutMs = 10'000;
// 64 MiB, or 67,108,864 bytes, counted after decompression. It holds for downloads to a file as
// well, unless SetSizeLimit changes it.
constexpr std::size_t DefaultSizeLimit = 64 << 20;
constexpr long MaxRedirects = 8;
constexpr int FirstErrorStatus = 400;

// The transfers under way and the connections kept for later ones. Each transfer shares it, since a request
// may outlive the engine.
class ConnectionPool {
public:
    ConnectionPool() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ConnectionPool(const ConnectionPool&) = delete;
    // Each transfer in flight holds a share of the pool, so this runs only after the last one has
    // removed its handle, as libcurl requires before the cleanup.
    ~ConnectionPool() {
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    void Poll();

    CURLM* multi = nullptr;
    // Raised in Start and lowered in Disconnect, so that Poll costs nothing while no transfer is
    // under way.
    int transferCount = 0;
};

class Network final : public Owner {
public:
    Network() {
        Engine::Current().On(Phase::Network).Add(this, [this] { pool->Poll(); });
    }

    std::shared_ptr<ConnectionPool> pool = std::make_shared<ConnectionPool>();
};

bool IsHeaderName(std::string_view name) {
    // The character is taken as unsigned because isalnum is undefined for negative values.
    return !name.empty() && std::ranges::all_of(name, [](unsigned char c) {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
    });
}

}  // namespace

// A request's state, at an address that stays put while libcurl points at it.
class WebTransfer {
public:
    explicit WebTransfer(std::string url) : url(std::move(url)) {}
    WebTransfer(const WebTransfer&) = delete;
    ~WebTransfer() { Disconnect(); }

    void Start();
    void Complete(CURLcode code);
    void Fail(WebResult result, std::string error);

    std::string url;
    std::optional<std::string> postBody;
    std::filesystem::path file;
    WebHeaders headers;
    double timeout = DefaultTimeout;
    std::size_t sizeLimit = DefaultSizeLimit;
    bool isSent = false;
    WebResponse response;
    std::shared_ptr<ConnectionPool> pool;  // Set while in flight.

private:
    static std::size_t OnBody(char* bytes, std::size_t, std::size_t count, void* self);

    void Configure();
    void ReadHeaders();
    bool KeepDownload();
    void Disconnect();
    // For "map.bin" this is "map.bin.part" in the same folder, so the final rename stays within
    // one folder and an unfinished download never stands under the real name.
    std::filesystem::path PartialFile() const { return file.string() + ".part"; }

    CURL* easy = nullptr;
    curl_slist* headerLines = nullptr;
    std::ofstream download;
    std::size_t received = 0;
};

void ConnectionPool::Poll() {
    if (transferCount == 0) {
        return;
    }
    int remaining = 0;
    curl_multi_perform(multi, &remaining);
    while (const CURLMsg* message = curl_multi_info_read(multi, &remaining)) {
        char* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Complete removes the handle, which invalidates the message. The result is therefore
        // passed by value, and the loop asks for the next message afresh.
        reinterpret_cast<WebTransfer*>(transfer)->Complete(message->data.result);
    }
}

void WebTransfer::Start() {
    if (url.empty()) {
        return Fail(WebResult::ConnectionError, "The request has no address");
    }
    const std::string lowerUrl = ToLower(url);
    if ((!lowerUrl.starts_with("http://") && !lowerUrl.starts_with("https://")) ||
        url.find('\0') != url.npos) {
        return Fail(WebResult::ConnectionError, "Only http and https addresses can be requested");
    }
    if (!file.empty()) {
        std::error_code ignored;  // Opening the file is the test.
        std::filesystem::create_directories(file.parent_path(), ignored);
        download.open(PartialFile(), std::ios::binary);
        if (!download) {
            return Fail(WebResult::DataProcessingError, fmt::format("{} cannot be written", file.string()));
        }
    }

    // Until here the pool is unset and Fail only fills in the response. From here on Disconnect
    // has a count, a handle and a header list to undo, so the count must rise before anything
    // below can fail.
    pool = Global<Network>().pool;
    ++pool->transferCount;
    easy = curl_easy_init();
    Configure();
    if (const CURLMcode code = curl_multi_add_handle(pool->multi, easy); code != CURLM_OK) {
        Fail(WebResult::ConnectionError, curl_multi_strerror(code));
    }
}

void WebTransfer::Configure() {
    for (const auto& [name, value] : headers) {
        // To libcurl, "Name:" removes a header and "Name;" sends an empty one.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        headerLines = curl_slist_append(headerLines, line.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerLines);
    // An address that starts as https can't be redirected to plain http, while one that starts as
    // http may move up to https.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ToLower(url).starts_with("https") ? "https" : "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    // Keeps libcurl from using signals for its timeouts, since those would affect the whole
    // process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);  // An abort must not wait for a slow name server.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (postBody) {
        // The explicit size lets the body hold null bytes. libcurl doesn't copy the body, so
        // postBody must stay unchanged until the transfer is disconnected.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, postBody->data());
    } else {
        // Only requests without a body follow redirects. A redirect that answers a post becomes
        // the response itself.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, MaxRedirects);
    }
}

// Taking fewer bytes than offered ends the transfer with a write error.
std::size_t WebTransfer::OnBody(char* bytes, std::size_t, std::size_t count, void* self) {
    WebTransfer& transfer = *static_cast<WebTransfer*>(self);
    transfer.received += count;
    // With a limit of 100 and 90 bytes received, a chunk of 20 makes 110 and is refused whole. The
    // count stays above the limit, which is how Complete recognises this case.
    if (transfer.received > transfer.sizeLimit) {
        return 0;
    }
    if (transfer.download.is_open()) {
        return transfer.download.write(bytes, static_cast<std::streamsize>(count)) ? count : 0;
    }
    transfer.response.body.append(bytes, count);
    return count;
}

void WebTransfer::Complete(CURLcode code) {
    // Tested before the code, because an answer that is too long and a full disk both end in the
    // same write error.
    if (received > sizeLimit) {
        return Fail(WebResult::DataProcessingError,
                    fmt::format("The answer is longer than {} bytes", sizeLimit));
    }
    if (code != CURLE_OK) {
        const bool isOurs = code == CURLE_WRITE_ERROR || code == CURLE_BAD_CONTENT_ENCODING;
        return Fail(isOurs ? WebResult::DataProcessingError : WebResult::ConnectionError,
                    curl_easy_strerror(code));
    }

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // Only a 2xx answer becomes the file. The text of a 404 goes to the partial file, which
    // Disconnect removes, and never reaches the response's body.
    if (download.is_open() && status / 100 == 2 && !KeepDownload()) {
        return Fail(WebResult::DataProcessingError, fmt::format("{} cannot be written", file.string()));
    }
    response.status = static_cast<int>(status);
    // A redirect that was not followed, such as a 302 to a post, counts as a success; errors start
    // at 400.
    response.result = status < FirstErrorStatus ? WebResult::Success : WebResult::ProtocolError;
    if (response.result == WebResult::ProtocolError) {
        response.error = fmt::format("HTTP status {}", status);
    }
    // The headers are read from the handle, so this must come before Disconnect frees it.
    ReadHeaders();
    Disconnect();
}

void WebTransfer::ReadHeaders() {
    // Asks libcurl for the last answer of a redirect chain, so headers of the earlier ones are
    // left out.
    constexpr int LastAnswer = -1;
    curl_header* header = nullptr;
    while ((header = curl_easy_nextheader(easy, CURLH_HEADER, LastAnswer, header))) {
        response.headers.emplace_back(header->name, header->value);
    }
}

bool WebTransfer::KeepDownload() {
    // Closing flushes what is still buffered, so a full disk may show only now. The stream is
    // checked after it and before the rename, which replaces an older file.
    download.close();
    std::error_code error;
    if (download) {
        std::filesystem::rename(PartialFile(), file, error);
    }
    return download && !error;
}

void WebTransfer::Fail(WebResult result, std::string error) {
    // Replaces the whole response, so a body received in part is dropped with its headers.
    response = {.result = result, .error = std::move(error)};
    Disconnect();
}

void WebTransfer::Disconnect() {
    if (!pool) {
        return;
    }
    // The handle leaves the pool before it is freed, and the header list goes after the handle
    // that points to it. The pool is let go last, since this may be its final owner. A second call
    // finds no pool and does nothing.
    curl_multi_remove_handle(pool->multi, easy);
    curl_easy_cleanup(std::exchange(easy, nullptr));
    curl_slist_free_all(std::exchange(headerLines, nullptr));
    --pool->transferCount;
    pool.reset();
    if (!file.empty()) {
        download.close();
        std::error_code ignored;
        std::filesystem::remove(PartialFile(), ignored);
    }
}

std::optional<std::string> WebResponse::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        // When a header is repeated, the first one is returned; the others are found in the list.
        if (EqualsIgnoreCase(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

// The transfer sits on the heap, so moving a WebRequest leaves the addresses given to libcurl
// valid.
WebRequest::WebRequest(std::string url) : transfer(std::make_unique<WebTransfer>(std::move(url))) {}
WebRequest::WebRequest(WebRequest&&) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&&) noexcept = default;
WebRequest::~WebRequest() = default;

WebRequest WebRequest::Get(std::string url) {
    return WebRequest(std::move(url));
}

WebRequest WebRequest::Post(std::string url, std::string body, std::string_view contentType) {
    WebRequest request(std::move(url));
    request.transfer->postBody = std::move(body);
    request.SetHeader("Content-Type", contentType);
    return request;
}

WebRequest WebRequest::Download(std::string url, std::filesystem::path file) {
    if (file.empty()) {
        throw std::invalid_argument("A download needs a file to go to");
    }
    WebRequest request(std::move(url));
    request.transfer->file = std::move(file);
    request.SetTimeout(DownloadTimeout);
    return request;
}

void WebRequest::SetHeader(std::string_view name, std::string_view value) {
    if (!IsHeaderName(name)) {
        throw std::invalid_argument("A header's name is empty or holds a character that is not allowed");
    }
    // A line break would start another header line, and a null would cut the value short. The
    // length of 3 is needed to make the null part of the set.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != value.npos) {
        throw std::invalid_argument(fmt::format("The header {} holds a line break or a null", name));
    }
    // Names are compared without case, so setting "content-type" replaces the "Content-Type" that
    // Post put in.
    std::erase_if(transfer->headers,
                  [&](const auto& header) { return EqualsIgnoreCase(header.first, name); });
    transfer->headers.emplace_back(name, value);
}

void WebRequest::SetTimeout(double seconds) {
    // Zero or less becomes 0.001 seconds, which Configure turns into 1 millisecond. libcurl would
    // take 0 as no limit at all.
    transfer->timeout = std::clamp(seconds, 0.001, 86'400.0);
}

void WebRequest::SetSizeLimit(std::size_t bytes) {
    transfer->sizeLimit = bytes;
}

void WebRequest::Send() {
    // The mark is set before the start, so a request that failed at once can't be sent again
    // either.
    if (std::exchange(transfer->isSent, true)) {
        throw std::logic_error("A web request can be sent only once");
    }
    if (!IsDone()) {
        transfer->Start();
    }
}

void WebRequest::Abort() {
    if (!IsDone()) {
        transfer->Fail(WebResult::ConnectionError, "Request aborted");
    }
}

void WebRequest::Wait() {
    constexpr int LongestSleepMs = 100;
    // The local share keeps the pool alive through Poll, where Disconnect drops the transfer's own
    // and the engine may be gone. Other requests progress here too, and one that was never sent
    // returns at once.
    while (const auto pool = transfer->pool) {
        curl_multi_poll(pool->multi, nullptr, 0, LongestSleepMs, nullptr);
        pool->Poll();
    }
}

const WebResponse& WebRequest::Response() const {
    return transfer->response;
}

bool IsAnyWebRequestInFlight() {
    // Looks the network up without creating it, so a game that sends nothing never sets up libcurl
    // by asking.
    const Network* network = FindGlobal<Network>();
    return network && network->pool->transferCount > 0;
}

}  // namespace engine
