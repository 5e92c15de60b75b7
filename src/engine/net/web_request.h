#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class WebTransfer;

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

enum class WebResult {
    InProgress,  // Also before it is sent.
    Success,
    ConnectionError,      // No complete answer: no address, no server, a time-out, an abort.
    ProtocolError,        // An answer with a status of 400 or more.
    DataProcessingError,  // The body is over the size limit or cannot be written.
};

struct WebResponse {
    WebResult result = WebResult::InProgress;
    int status = 0;  // 0 unless an answer arrived whole.
    WebHeaders headers;
    std::string body;   // Empty for a download.
    std::string error;  // Never holds the address, which may carry secrets.

    // Names are compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const;
};

// One HTTP or HTTPS exchange: set it up, send it once and look at it each step until it is done. The
// engine moves it along between steps; destroying it aborts it. Certificates are always verified.
//
// A GET follows redirects, unless they lead from HTTPS to HTTP. A POST does not follow any.
class WebRequest {
public:
    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body, std::string_view contentType);
    // The file is replaced only by a complete, successful answer.
    static WebRequest Download(std::string url, std::filesystem::path file);

    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    ~WebRequest();

    // Replaces a header of the same name. Throws std::invalid_argument for a line break or an invalid name.
    void SetHeader(std::string_view name, std::string_view value);
    // Real seconds for the whole exchange; 30 unless set, 300 for a download.
    void SetTimeout(double seconds);
    // Of the answer's body; 64 MiB unless set.
    void SetSizeLimit(std::size_t bytes);

    // An empty address is done at once, as a connection error.
    void Send();
    void Abort();
    // Blocks the whole game until the request is done.
    void Wait();

    bool IsDone() const { return Response().result != WebResult::InProgress; }
    const WebResponse& Response() const;

private:
    explicit WebRequest(std::string url);

    std::unique_ptr<WebTransfer> transfer;
};

// A headless run keeps to real time while this is true, so that the game's time-outs stay fair.
bool IsAnyWebRequestInFlight();

}  // namespace engine
