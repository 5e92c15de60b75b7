#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/ordered_map.h"

namespace framework {

// Callbacks waiting under a key for one call: Call runs them in the order they were added and forgets the
// key. The same callback (a copy of one engine::Action) is kept once.
template <class T>
class CallbackCache {
public:
    void AddCallback(std::string_view key, engine::Action<T> callback) {
        std::vector<engine::Action<T>>& list = callbacks[std::string(key)];
        if (std::ranges::find(list, callback) == list.end()) {
            list.push_back(std::move(callback));
        }
    }

    // False when nothing waits under the key. A callback that throws stops the rest, and the key stays.
    bool Call(std::string_view key, const T& arg) {
        const std::vector<engine::Action<T>>* list = callbacks.Find(key);
        if (!list) {
            return false;
        }
        // Over a copy, so that a callback may touch the key that is being called; one that it adds there goes
        // with the key.
        const std::vector<engine::Action<T>> waiting = *list;
        for (const engine::Action<T>& callback : waiting) {
            callback(arg);
        }
        RemoveAll(key);
        return true;
    }

    bool DoesCallersExist(std::string_view key) const { return callbacks.Find(key) != nullptr; }
    void RemoveAll(std::string_view key) { callbacks.Remove(key); }

private:
    engine::OrderedMap<std::string, std::vector<engine::Action<T>>> callbacks;
};

}  // namespace framework
