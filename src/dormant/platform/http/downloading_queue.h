#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/owner.h"
#include "engine/core/task.h"
#include "platform/http/http_client.h"

// Downloads files one after another, each a conditional GET that an unchanged file answers with 304 and no
// body. The game does not make one.
namespace platform::http {

// What one queued download came to.
struct DownloadFileResponse {
    int responseCode = 0;
    std::optional<std::string> path;  // Only after a 200.
    std::optional<std::string> eTag;  // After a 200 or a 304.
};

// One queued download. Cancelling its own token completes it as cancelled at once; it keeps its place in the
// queue, and what its download brings is dropped.
class DownloadFileRequest final : public engine::Owner {
public:
    DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                        engine::CancellationToken cancellationToken = {});

    const std::string& Url() const { return url; }
    const std::string& Path() const { return path; }
    const std::optional<std::string>& ETag() const { return eTag; }
    const engine::CancellationToken& CancellationToken() const { return cancellationToken; }
    engine::Task<DownloadFileResponse> Task() const { return taskCompletionSource.GetTask(); }

    // Only the first of these counts.
    void TrySetResult(DownloadFileResponse response) const {
        taskCompletionSource.SetResult(std::move(response));
    }
    void TrySetCanceled() const { taskCompletionSource.SetCancelled(); }
    void TrySetException(std::exception_ptr exception) const { taskCompletionSource.SetException(exception); }

private:
    std::string url;
    std::string path;
    std::optional<std::string> eTag;
    engine::CancellationToken cancellationToken;
    engine::TaskSource<DownloadFileResponse> taskCompletionSource;
};

// For the main thread; one download is in flight at a time.
class DownloadingQueue final : public engine::Owner {
public:
    explicit DownloadingQueue(std::shared_ptr<EngineHttpClient> httpClient)
        : httpClient(std::move(httpClient)) {}

    bool InProgress() const { return inProgress; }
    // For the runs that start after this call.
    void SetExecutionCancellationToken(engine::CancellationToken token) {
        executionCancellationToken = token;
    }
    // Starts a run unless one is under way.
    void Enqueue(std::shared_ptr<DownloadFileRequest> request);
    // Ends when the queue is drained, or cancelled with every request left in it.
    engine::Task<> ExecuteAsync(engine::CancellationToken cancellationToken);

private:
    std::shared_ptr<EngineHttpClient> httpClient;
    std::deque<std::shared_ptr<DownloadFileRequest>> queue;
    engine::CancellationToken executionCancellationToken;
    bool inProgress = false;
};

}  // namespace platform::http
