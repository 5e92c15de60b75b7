#pragma once

#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"

namespace game::ads {

// The service's binding; it asks nothing of its users.
class IInactivityAdsService {
public:
    virtual ~IInactivityAdsService() = default;
};

// Switches the interstitial after a spell without touches on; whether one shows is the rules' affair.
class InactivityAdsService final : public engine::Owner,
                                   public IInactivityAdsService,
                                   public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<IInactivityAdsService> InitQueue{25};

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;
};

}  // namespace game::ads
