#pragma once

#include <boost/describe/enum.hpp>
#include <string>

#include "engine/core/function.h"

namespace framework {

class IServiceContainer;

enum class InitializationStatus { None, Success, Failed, Warning, Skipped };
BOOST_DESCRIBE_ENUM(InitializationStatus, None, Success, Failed, Warning, Skipped)

// A service's place in the start-up: lower orders start first, and once started it is bound to `Interface`
// (to nothing, for void). Every queued class declares one, named InitQueue:
//
//     static constexpr framework::InitQueueService<ITanksService> InitQueue{500};
template <class Interface = void>
struct InitQueueService {
    using BindTo = Interface;

    int order = 0;
};

// A service with work to do at start-up. Nothing later starts until it has called one of the two callbacks,
// once, inside the call or afterwards. Of the errors, only a Warning lets the start-up go on.
class IInitializableService {
public:
    using OnComplete = engine::Action<>;
    using OnError = engine::Action<IInitializableService&, InitializationStatus>;

    virtual ~IInitializableService() = default;
    // A service with nothing to prepare is ready at once.
    virtual void InitializeService(IServiceContainer& container, OnComplete onComplete, OnError onError) {
        onComplete();
    }
    // Why the service reported Failed, in the words of the error behind it; empty when it does not say.
    virtual std::string FailureReason() const { return {}; }
};

}  // namespace framework
