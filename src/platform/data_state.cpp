/*
 * Keeps a tree of named values with change listeners, and a shared service that backs the tree
 * with the preference store. A dotted path is split into segments: those before the last choose
 * branches, and the last names a value. Writing creates missing branches and then calls the
 * listeners; reading and removing stop at the first missing branch. The service answers from the
 * tree first and turns to the store on a miss, after which the loaded value lives in the tree.
 */
#include "platform/data_state.h"

#include <algorithm>

#include "engine/core/global.h"
#include "engine/core/text.h"
#include "framework/services.h"

namespace platform {

// A segment may name a value and a branch at once.
struct DataState::StateLeaf {
    // With values at both "ab" and "ab.group", the root has "ab" in `values` and in `leaves`, and
    // that leaf has "group" in its own `values`.
    std::map<std::string, std::any, std::less<>> values;
    std::map<std::string, std::unique_ptr<StateLeaf>, std::less<>> leaves;
};

namespace {

std::vector<std::string> Segments(std::string_view path) {
    return engine::Split(path, ".");
}

}  // namespace

DataState::DataState() : leaf(std::make_unique<StateLeaf>()) {}

// Defined here because the unique_ptr cannot delete StateLeaf where the type is still incomplete,
// as it is in the header.
DataState::~DataState() = default;

bool DataState::TryGetAny(std::string_view path, std::any& value) const {
    const std::vector<std::string> segments = Segments(path);
    const StateLeaf* current = leaf.get();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const auto next = current->leaves.find(segments[i]);
        if (next == current->leaves.end()) {
            return false;
        }
        current = next->second.get();
    }
    const auto found = current->values.find(segments.back());
    if (found == current->values.end()) {
        return false;
    }
    value = found->second;
    return true;
}

void DataState::SetAny(std::string_view path, std::any value, const std::any& oldValue) {
    const std::vector<std::string> segments = Segments(path);
    StateLeaf* current = leaf.get();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        std::unique_ptr<StateLeaf>& next = current->leaves[segments[i]];
        if (!next) {
            next = std::make_unique<StateLeaf>();
        }
        current = next.get();
    }
    // A copy is kept because `value` is moved into the tree next, and a callback may change or
    // remove the stored one while other listeners still wait.
    const std::any newValue = value;
    current->values[segments.back()] = std::move(value);
    // GetListeners returns copies, so a callback may add or remove listeners without disturbing
    // this loop; one removed meanwhile is still called in this round.
    for (const StateListener& listener : GetListeners(path)) {
        listener.updateCallback(oldValue, newValue);
    }
}

void DataState::Remove(std::string_view path) {
    const std::vector<std::string> segments = Segments(path);
    StateLeaf* current = leaf.get();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const auto next = current->leaves.find(segments[i]);
        if (next == current->leaves.end()) {
            return;
        }
        current = next->second.get();
    }
    const auto found = current->values.find(segments.back());
    if (found == current->values.end()) {
        return;
    }
    current->values.erase(found);
    // The branch goes with the value, so removing "ab" also drops "ab.group" from the tree. No
    // listener is told.
    if (const auto branch = current->leaves.find(segments.back()); branch != current->leaves.end()) {
        current->leaves.erase(branch);
    }
}

void DataState::AddListener(std::string valueName, UpdateCallback callback) {
    listeners.push_back({std::move(callback), currentGroup, std::move(valueName)});
}

void DataState::RemoveListener(std::string_view valueName) {
    const auto found = std::ranges::find(listeners, valueName, &StateListener::listenValue);
    if (found != listeners.end()) {
        listeners.erase(found);
    }
}

std::vector<DataState::StateListener> DataState::GetListeners(std::string_view valueName) const {
    std::vector<StateListener> found;
    std::ranges::copy_if(listeners, std::back_inserter(found),
                         [&](const StateListener& listener) { return listener.listenValue == valueName; });
    return found;
}

void DataState::Stop(std::string_view groupName) {
    std::erase_if(listeners, [&](const StateListener& listener) { return listener.groupName == groupName; });
}

namespace {

struct SharedDataState {
    engine::Ref<IDataStateService> instance;  // The container owns it.
    std::shared_ptr<DataStateService> made;   // When nobody else held one.
};

}  // namespace

IDataStateService& DataStateService::Instance() {
    SharedDataState& shared = engine::Global<SharedDataState>();
    if (!shared.instance) {
        if (const auto registered = framework::Services::GetService<IDataStateService>()) {
            shared.instance = registered;  // NOLINT(cppcoreguidelines-slicing)
        } else {
            shared.made = std::make_shared<DataStateService>();
            framework::Services::CreateServiceSingleton<IDataStateService, DataStateService>(shared.made);
            shared.instance = shared.made.get();
        }
    }
    return *shared.instance;
}

void DataStateService::Remove(std::string_view path) {
    // Both copies must go: with the stored one left, the next Get would miss in the tree and load
    // the old value again.
    framework::CustomPlayerPrefs::DeleteKey(path);
    state.Remove(path);
}

void DataStateService::AddListener(std::string valueName, DataState::UpdateCallback callback) {
    state.AddListener(std::move(valueName), std::move(callback));
}

void DataStateService::RemoveListener(std::string_view valueName) {
    state.RemoveListener(valueName);
}

void DataStateService::InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                                         OnError) {
    // A service that the container already knows keeps its place; otherwise this object becomes
    // the one that Instance returns.
    if (!container.GetService<IDataStateService>()) {
        engine::Global<SharedDataState>().instance = this;
    }
    onComplete();
}

std::any DataStateService::GetOrLoad(std::string_view path, const DataStateCodec& codec,
                                     std::any defaultValue) {
    std::any value;
    if (state.TryGetAny(path, value)) {
        return value;
    }
    // With nothing stored, the default becomes the tree's value, though it is not written to the
    // store: after Get<int>("x", 5) gives 5, Get<int>("x", 9) gives 5 too.
    std::any loaded = codec.read(path, defaultValue);
    // The listeners hear the type's default as the old value.
    state.SetAny(path, loaded, codec.typeDefault());
    return loaded;
}

}  // namespace platform
