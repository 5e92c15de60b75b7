/*
 * Runs the registered objects' update, fixed update and late update passes. A pass holds on to the
 * list it started with, and WritableEntries gives Add and Unregister a fresh copy meanwhile, so
 * objects may register or leave from inside an update.
 */
#include "game/services/updater_service.h"

#include <algorithm>

namespace game::services {

void UpdaterService::Add(engine::Owner* object, std::shared_ptr<engine::Owner> holder) {
    Entry entry{engine::LifetimeOf(object), dynamic_cast<IUpdatable*>(object),
                dynamic_cast<IFixedUpdatable*>(object), dynamic_cast<ILateUpdatable*>(object),
                std::move(holder)};
    // A failed cast leaves null, so an object with none of the three contracts is not listed.
    if (entry.updatable || entry.fixedUpdatable || entry.lateUpdatable) {
        WritableEntries().push_back(std::move(entry));
    }
}

void UpdaterService::Unregister(const engine::Owner* object) {
    std::vector<Entry>& list = WritableEntries();
    // Searches from the back, so an object added twice loses its latest entry first.
    const auto found =
        std::ranges::find(list.rbegin(), list.rend(), engine::LifetimeOf(object), &Entry::lifetime);
    if (found != list.rend()) {
        // Its destructor may come back here, so the object dies only once the list is whole again.
        const auto holder = std::move(found->holder);
        // A reverse iterator's base is one past its element, hence the step: for index 2 of A, B,
        // A, base is 3 and the next one's is 2.
        list.erase(std::next(found).base());
    }
}

template <class Contract>
void UpdaterService::RunPass(Contract* Entry::* contract, void (Contract::*operation)(float),
                             float deltaTime) {
    for (const auto pass = entries; const Entry& entry : *pass) {
        // Asked just before each call, as an earlier call in the pass may have destroyed the
        // object.
        if (entry.*contract && entry.lifetime.IsAlive()) {
            (entry.*contract->*operation)(deltaTime);
        }
    }
}

void UpdaterService::CustomUpdate(float deltaTime) {
    RunPass(&Entry::updatable, &IUpdatable::CustomUpdate, deltaTime);
}

void UpdaterService::CustomFixedUpdate(float fixedDeltaTime) {
    RunPass(&Entry::fixedUpdatable, &IFixedUpdatable::CustomFixedUpdate, fixedDeltaTime);
}

void UpdaterService::CustomLateUpdate(float deltaTime) {
    RunPass(&Entry::lateUpdatable, &ILateUpdatable::CustomLateUpdate, deltaTime);
}

std::vector<UpdaterService::Entry>& UpdaterService::WritableEntries() {
    // A count above 1 means a running pass shares the list.
    if (entries.use_count() > 1) {
        entries = std::make_shared<std::vector<Entry>>(*entries);
    }
    std::erase_if(*entries, [](const Entry& entry) { return !entry.lifetime.IsAlive(); });
    return *entries;
}

int UpdaterService::LiveRegistrationsCount() const {
    return static_cast<int>(
        std::ranges::count_if(*entries, [](const Entry& entry) { return entry.lifetime.IsAlive(); }));
}

}  // namespace game::services
