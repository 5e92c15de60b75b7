#pragma once

#include <memory>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/core/text.h"
#include "platform/http/http_client.h"

// Wrappers that send an operation again after an answer with an error status (400 or more), or hold it back
// until the network can be reached. A failure or a cancellation of the wrapped operation ends them at once:
// only statuses are retried, so a network error, which has none, is not.
namespace platform::http {

// The engine's view of whether the internet can be reached: on this desktop, the host settings'.
bool IsInternetReachable();
// Looks once a second, the first time at once.
engine::Task<> WaitForInternetReachableAsync(engine::CancellationToken token = {});
// Completes normally whatever ends the wait.
engine::Task<> DelayWithoutException(int milliseconds, engine::CancellationToken token = {});

// Sends the operation again after each answer with an error status while GetNextDelayTime gives a delay. It
// lives in a shared_ptr: a send under way holds it until its last attempt.
template <class T>
class BaseRepeater : public IHttpOperation<T>, public std::enable_shared_from_this<BaseRepeater<T>> {
public:
    explicit BaseRepeater(std::shared_ptr<IHttpOperation<T>> operation) : operation(std::move(operation)) {}

    engine::Task<T> SendAsync(engine::CancellationToken token = {}) override {
        Reset();
        return Repeat(operation, this->shared_from_this(), token);
    }

    // Milliseconds before the next attempt, or -1 for none.
    virtual int GetNextDelayTime() = 0;
    virtual void Reset() = 0;

private:
    static engine::Task<T> Repeat(std::shared_ptr<IHttpOperation<T>> operation,
                                  std::shared_ptr<BaseRepeater> self, engine::CancellationToken token) {
        while (true) {
            T response = co_await operation->SendAsync(token);
            if (response.responseCode < HttpResponseCode::BadRequest) {
                co_return response;
            }
            const int delay = self->GetNextDelayTime();
            if (delay < 0) {
                co_return response;  // The last failing answer, for the caller to read.
            }
            engine::LogInfo(engine::Format("[{0}] Retry to perform operation in {1} milliseconds.",
                                           "BaseRepeater", delay));
            co_await engine::WaitRealSeconds(delay / 1000.0, token);
        }
    }

    std::shared_ptr<IHttpOperation<T>> operation;
};

// Sends again after a fixed delay, at most MaxAttempts times in all; 0 or less means without end.
template <class T>
class UniformRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int GetNextDelayTime() override {
        if (maxAttempts > 0 && ++attempt >= maxAttempts) {
            return -1;
        }
        return delay;
    }
    void Reset() override { attempt = 0; }

    UniformRepeater& SetDelay(int milliseconds) {
        delay = milliseconds;
        return *this;
    }
    UniformRepeater& SetMaxAttempts(int count) {
        maxAttempts = count;
        return *this;
    }
    UniformRepeater& MakeInfinity() { return SetMaxAttempts(0); }

private:
    int attempt = 0;
    int delay = 1000;  // Milliseconds.
    int maxAttempts = 2;
};

// Waits BaseDelay times the number of failed attempts, capped by MaxDelay when that is above 0.
template <class T>
class IncrementalRepeater final : public BaseRepeater<T> {
public:
    using BaseRepeater<T>::BaseRepeater;

    int GetNextDelayTime() override {
        ++attempt;
        if (maxAttempts > 0 && attempt >= maxAttempts) {
            return -1;
        }
        const int next = baseDelay * attempt;
        return maxDelay > 0 && maxDelay < next ? maxDelay : next;
    }
    void Reset() override { attempt = 0; }

    IncrementalRepeater& SetBaseDelay(int milliseconds) {
        baseDelay = milliseconds;
        return *this;
    }
    IncrementalRepeater& SetMaxDelay(int milliseconds) {
        maxDelay = milliseconds;
        return *this;
    }
    IncrementalRepeater& SetMaxAttempts(int count) {
        maxAttempts = count;
        return *this;
    }
    IncrementalRepeater& MakeInfinity() { return SetMaxAttempts(0); }

private:
    int attempt = 0;
    int baseDelay = 1000;  // Milliseconds.
    int maxDelay = 0;      // Milliseconds; 0 for no cap.
    int maxAttempts = 3;
};

// Sends once, when the internet can be reached.
template <class T>
class InternetReachabilityWaiter final : public IHttpOperation<T> {
public:
    explicit InternetReachabilityWaiter(std::shared_ptr<IHttpOperation<T>> operation)
        : operation(std::move(operation)) {}

    engine::Task<T> SendAsync(engine::CancellationToken token = {}) override {
        return Send(operation, token);
    }

private:
    static engine::Task<T> Send(std::shared_ptr<IHttpOperation<T>> operation,
                                engine::CancellationToken token) {
        co_await WaitForInternetReachableAsync(token);
        co_return co_await operation->SendAsync(token);
    }

    std::shared_ptr<IHttpOperation<T>> operation;
};

template <class T>
std::shared_ptr<UniformRepeater<T>> AddUniformRepeater(std::shared_ptr<IHttpOperation<T>> operation) {
    return std::make_shared<UniformRepeater<T>>(std::move(operation));
}

template <class T>
std::shared_ptr<IncrementalRepeater<T>> AddIncrementalRepeater(std::shared_ptr<IHttpOperation<T>> operation) {
    return std::make_shared<IncrementalRepeater<T>>(std::move(operation));
}

template <class T>
std::shared_ptr<InternetReachabilityWaiter<T>> AddInternetReachabilityWaiter(
    std::shared_ptr<IHttpOperation<T>> operation) {
    return std::make_shared<InternetReachabilityWaiter<T>>(std::move(operation));
}

}  // namespace platform::http
