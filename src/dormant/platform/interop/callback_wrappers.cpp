/*
 * Keeps the table that turns the opaque tokens held by native code back into wrappers. ToIntPtr
 * enters a wrapper and thereby owns it, Resolve looks a token up for each native call, and Dispose
 * or Resolve removes the entry. A wrapper's handle field and its table entry change together under
 * the one lock.
 */
#include "dormant/platform/interop/callback_wrappers.h"

#include <map>
#include <mutex>

namespace platform::interop {
namespace {

// The live handles. Native code may call from any thread, so the table is locked.
struct Handles {
    std::mutex lock;
    std::map<std::intptr_t, std::shared_ptr<CallbackWrapper>> targets;
    std::intptr_t next = 1;
};

Handles& HandleTable() {
    static Handles handles;
    return handles;
}

}  // namespace

std::intptr_t CallbackWrapper::ToIntPtr() {
    Handles& handles = HandleTable();
    const std::scoped_lock guard(handles.lock);
    if (handle == 0) {
        // Numbers only go up from 1, so a released token does not come to mean a newer wrapper,
        // and 0 stays free for "no handle".
        handle = handles.next++;
        handles.targets[handle] = shared_from_this();
    }
    return handle;
}

void CallbackWrapper::Dispose() {
    std::shared_ptr<CallbackWrapper> released;  // Destroyed outside the lock.
    Handles& handles = HandleTable();
    const std::scoped_lock guard(handles.lock);
    if (handle != 0) {
        const auto found = handles.targets.find(handle);
        if (found != handles.targets.end()) {
            released = std::move(found->second);
            handles.targets.erase(found);
        }
        handle = 0;
    }
}

std::shared_ptr<CallbackWrapper> CallbackWrapper::Resolve(std::intptr_t token,
                                                          bool (*isWanted)(const CallbackWrapper&)) {
    if (token == 0) {
        return nullptr;
    }
    Handles& handles = HandleTable();
    const std::scoped_lock guard(handles.lock);
    const auto found = handles.targets.find(token);
    if (found == handles.targets.end()) {
        return nullptr;
    }
    std::shared_ptr<CallbackWrapper> target = found->second;
    const bool wanted = isWanted(*target);
    // The local pointer keeps the wrapper alive past the erase, so a transient one can still be
    // invoked by the caller.
    if (target->IsTransient() || !wanted) {
        handles.targets.erase(found);
        target->handle = 0;
    }
    return wanted ? target : nullptr;
}

}  // namespace platform::interop
