#pragma once

#include <thread>

#include "engine/core/function.h"
#include "engine/scene/component.h"

namespace platform {

// Knows the main thread, and keeps any other thread known to the native side while it calls a plug-in. It
// exists once, from before the first scene until the engine ends.
class ThreadDispatcher final : public engine::Component {
public:
    static void Describe(engine::Schema<ThreadDispatcher>& schema);

    // Makes the dispatcher's object, unless there is one; it survives scene loads.
    static void Initialize();
    // True without a dispatcher, too.
    static bool IsMainThread(std::thread::id currentThread = std::this_thread::get_id());
    // Runs the callback at once. Off the main thread the thread is attached around it; a nested call leaves
    // the detaching to the outermost one, also when the callback throws.
    static void CheckThreadAttach(const engine::Action<>& callback);

private:
    void OnCreated() override;

    std::thread::id mainThread;
};

}  // namespace platform
