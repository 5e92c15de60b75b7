/*
 * Remembers which thread is the main one, and wraps callbacks on other threads in an attach and a
 * detach. Initialize creates the one dispatcher component, whose OnCreated notes the thread it
 * runs on; CheckThreadAttach compares with that thread and counts nested calls per thread in the
 * shared state.
 */
#include "platform/native/thread_dispatcher.h"

#include <map>
#include <mutex>

#include "engine/core/global.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "platform/native/native_plugins.h"

namespace platform {
namespace {

struct DispatcherState {
    engine::Ref<ThreadDispatcher> instance;
    std::mutex lock;
    std::map<std::thread::id, int> attachDepths;  // Of the threads other than the main one.
};

}  // namespace

void ThreadDispatcher::Describe(engine::Schema<ThreadDispatcher>&) {}

void ThreadDispatcher::Initialize() {
    DispatcherState& state = engine::Global<DispatcherState>();
    if (state.instance) {
        return;
    }
    engine::SceneObject& object = engine::SceneObject::Create("ThreadDispatcher");
    engine::Scenes().MarkToSurvive(object);
    state.instance = object.AddComponent<ThreadDispatcher>();
}

void ThreadDispatcher::OnCreated() {
    mainThread = std::this_thread::get_id();
}

bool ThreadDispatcher::IsMainThread(std::thread::id currentThread) {
    const engine::Ref<ThreadDispatcher>& dispatcher = engine::Global<DispatcherState>().instance;
    // A default std::thread::id names no thread, so it means that OnCreated has not recorded one
    // yet.
    return !dispatcher || dispatcher->mainThread == std::thread::id() ||
           dispatcher->mainThread == currentThread;
}

void ThreadDispatcher::CheckThreadAttach(const engine::Action<>& callback) {
    if (IsMainThread()) {
        callback();
        return;
    }
    DispatcherState& state = engine::Global<DispatcherState>();
    const std::thread::id thread = std::this_thread::get_id();
    {
        // The guard's block ends before the callback runs: std::mutex is not recursive, and a
        // nested call on this thread has to lock it again. The outermost call takes the depth from
        // 0 to 1 and attaches; a nested one goes from 1 to 2 and does not.
        const std::scoped_lock guard(state.lock);
        if (state.attachDepths[thread]++ == 0) {
            NativePlugins().AttachCurrentThread();
        }
    }
    struct Detach {
        DispatcherState& state;
        std::thread::id thread;
        // From 2 to 1 the thread stays attached; from 1 to 0 it is detached, and its entry is
        // erased so that the map does not collect the ids of finished threads.
        ~Detach() {
            const std::scoped_lock guard(state.lock);
            if (--state.attachDepths[thread] == 0) {
                state.attachDepths.erase(thread);
                NativePlugins().DetachCurrentThread();
            }
        }
    } detach{state, thread};
    callback();
}

}  // namespace platform
