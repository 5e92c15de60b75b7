#pragma once

#include <memory>
#include <vector>

#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"

namespace game::services {

// What the updater calls every frame. Times are seconds of game time.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;
    virtual void CustomUpdate(float deltaTime) = 0;
};

// What the updater calls every physics step.
class IFixedUpdatable {
public:
    virtual ~IFixedUpdatable() = default;
    virtual void CustomFixedUpdate(float fixedDeltaTime) = 0;
};

// What the updater calls late in every frame, after the updates.
class ILateUpdatable {
public:
    virtual ~ILateUpdatable() = default;
    virtual void CustomLateUpdate(float deltaTime) = 0;
};

// The updater does not call this one.
class IOneSecondUpdatable {
public:
    virtual ~IOneSecondUpdatable() = default;
    virtual void OneSecondUpdate(float deltaTime) = 0;
};

// Passes the frame's calls on to the registered objects, in the order they registered, except while the game
// is paused. A pass runs over the list as it stood at its start, so an object that is unregistered meanwhile
// is still called, unless it has been destroyed. Two registrations give two calls.
class IUpdaterService : public IUpdatable, public IFixedUpdatable, public ILateUpdatable {
public:
    // For whichever of the three contracts the object implements; so not from a base class's constructor.
    void Register(engine::Owner* object) { Add(object, nullptr); }
    // Also keeps the object alive until it is unregistered and the pass under way has ended.
    void Register(const std::shared_ptr<engine::Owner>& object) { Add(object.get(), object); }
    // Undoes the latest registration, if there is one.
    virtual void Unregister(const engine::Owner* object) = 0;

private:
    virtual void Add(engine::Owner* object, std::shared_ptr<engine::Owner> holder) = 0;
};

// The game's IUpdaterService, made by the start-up queue and kept by the service container.
class UpdaterService final : public engine::Owner, public IUpdaterService {
public:
    static constexpr framework::InitQueueService<IUpdaterService> InitQueue{0};

    void Unregister(const engine::Owner* object) override;
    // Registrations whose object still lives. For tests and tools that look for leftovers.
    int LiveRegistrationsCount() const;
    void CustomUpdate(float deltaTime) override;
    void CustomFixedUpdate(float fixedDeltaTime) override;
    void CustomLateUpdate(float deltaTime) override;

private:
    // One registration: the contracts that the object answers, null for the others.
    struct Entry {
        engine::Lifetime lifetime;
        IUpdatable* updatable;
        IFixedUpdatable* fixedUpdatable;
        ILateUpdatable* lateUpdatable;
        std::shared_ptr<engine::Owner> holder;  // Null unless the registration keeps the object alive.
    };

    void Add(engine::Owner* object, std::shared_ptr<engine::Owner> holder) override;
    std::vector<Entry>& WritableEntries();
    template <class Contract>
    void RunPass(Contract* Entry::* contract, void (Contract::*operation)(float), float deltaTime);

    // Shared with the pass under way and copied if it changes during one, so that the pass walks the list it
    // started with.
    std::shared_ptr<std::vector<Entry>> entries = std::make_shared<std::vector<Entry>>();
};

}  // namespace game::services
