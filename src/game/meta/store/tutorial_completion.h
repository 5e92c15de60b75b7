#pragma once

namespace game::meta {

// Whether the player has been through the whole tutorial, which an offer may wait for. The tutorial service
// stands above the meta and answers, and the game binds its answer in the service container as it configures
// its services.
class ITutorialCompletion {
public:
    virtual ~ITutorialCompletion() = default;
    virtual bool IsTutorialTotalCompleted() const = 0;
};

}  // namespace game::meta
