#pragma once

namespace engine {
class Owner;
}

namespace game::arena {

// An object's one place in the updater's lists, so that an Initialize or Deinitialize repeated during
// a battle registers nothing twice and unregisters nothing it never registered. Before start-up has bound
// the updater, Register does nothing.
class UpdaterRegistration {
public:
    void Register(engine::Owner& object);
    void Unregister(const engine::Owner& object);
    explicit operator bool() const { return registered; }

private:
    bool registered = false;
};

}  // namespace game::arena
