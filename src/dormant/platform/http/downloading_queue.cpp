/*
 * Works through queued downloads one at a time in a single coroutine run. Enqueue starts the run
 * if none is going; otherwise the loop finds the new request when it next looks at the queue. Each
 * request carries its own task source, so its caller learns of a result, an error or a
 * cancellation through the request's task, and one failure does not stop the rest.
 */
#include "dormant/platform/http/downloading_queue.h"

#include "platform/http/http_policies.h"

namespace platform::http {

DownloadFileRequest::DownloadFileRequest(std::string url, std::string path, std::optional<std::string> eTag,
                                         engine::CancellationToken cancellationToken)
    : url(std::move(url)),
      path(std::move(path)),
      eTag(std::move(eTag)),
      cancellationToken(cancellationToken) {
    // The handler holds its own copy of the task source, so it completes the task without reaching
    // through the request.
    this->cancellationToken.OnCancelled(this, [source = taskCompletionSource] { source.SetCancelled(); });
}

void DownloadingQueue::Enqueue(std::shared_ptr<DownloadFileRequest> request) {
    queue.push_back(std::move(request));
    if (!inProgress) {
        ExecuteAsync(executionCancellationToken);
    }
}

engine::Task<> DownloadingQueue::ExecuteAsync(engine::CancellationToken cancellationToken) {
    inProgress = true;
    while (!queue.empty() && !cancellationToken.IsCancelled()) {
        const std::shared_ptr<DownloadFileRequest> request = queue.front();
        // Taken out before the wait, so the cancelling loop at the end touches only requests that
        // were not started.
        queue.pop_front();
        std::shared_ptr<HttpDownloadFileRequest> download =
            httpClient->DownloadFile(request->Url(), request->Path());
        download->IfNonMatch(request->ETag());
        const auto repeater = AddUniformRepeater<HttpDownloadFileResponse>(download);
        repeater->SetDelay(1000).SetMaxAttempts(2);
        std::exception_ptr failure;
        std::optional<HttpDownloadFileResponse> response;
        try {
            response = co_await repeater->SendAsync(cancellationToken);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            if (engine::IsCancellation(failure)) {
                request->TrySetCanceled();
            } else {
                request->TrySetException(failure);
            }
            continue;
        }
        switch (response->responseCode) {
            case HttpResponseCode::Ok:
                request->TrySetResult(
                    {HttpResponseCode::Ok, response->outputPath.string(), response->ETag()});
                break;
            case HttpResponseCode::NotModified:
                request->TrySetResult({HttpResponseCode::NotModified, std::nullopt, response->ETag()});
                break;
            // An unexpected code is still a result, not an exception: a 404 arriving here gives
            // responseCode 404 with neither path nor tag.
            default:
                request->TrySetResult({response->responseCode, std::nullopt, std::nullopt});
                break;
        }
    }
    for (const std::shared_ptr<DownloadFileRequest>& request : queue) {
        request->TrySetCanceled();
    }
    queue.clear();
    inProgress = false;
}

}  // namespace platform::http
