/*
 * Keeps the preferences in memory and writes the changed ones to a PreferenceFile in batches. Open
 * loads the map, drops what the declarations refuse and commits once; after that, getters and
 * setters touch memory alone, and changedKeys records what the database still lacks. EndStep and
 * Save lead to Commit, unless an active hold from HoldCommits postpones it. Declare has to come
 * before Open, which is where the declarations are applied. Close settles the holds, commits a
 * last time and releases the folder.
 */
#include "engine/storage/preference_store.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/engine.h"
#include "engine/storage/preference_file.h"
#include "engine/storage/preference_key.h"

namespace engine {
namespace {

// Null both for an absent key and for a value of another type, so the getters return their
// fallback in either case and never convert: GetInt on a stored 2.5 gives the fallback, not 2.
template <class T>
const T* Find(const PreferenceMap& values, std::string_view key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Ties a store to the engine's step and to the player's attention. Whoever opens it also closes it.
class EngineStore final : public Owner {
public:
    EngineStore() {
        Engine& engine = Engine::Current();
        engine.On(Phase::Commit).Add(this, [this] { store.EndStep(Time().RealSeconds()); });
        engine.OnFocusChanged.Add(this, [this](bool isFocused) { SaveIf(!isFocused); });
        engine.OnPauseChanged.Add(this, [this](bool isPaused) { SaveIf(isPaused); });
    }

    PreferenceStore store;

private:
    // Leaving saves without waiting for the commit interval; coming back does nothing.
    void SaveIf(bool isPlayerAway) {
        if (isPlayerAway) {
            store.Save();
        }
    }
};

}  // namespace

PreferenceStore& Preferences() {
    return Global<EngineStore>().store;
}

PreferenceStore::PreferenceStore() = default;
PreferenceStore::~PreferenceStore() = default;

void PreferenceStore::Declare(std::vector<PreferenceKey> keys) {
    declared = std::move(keys);
}

// If the folder cannot be opened or loaded, this throws before `values` and `file` are replaced.
// The new file is locked while the old one is still held, so the same folder must be closed before
// it is opened again.
void PreferenceStore::Open(const std::filesystem::path& folder, bool isSpareWanted) {
    auto opened = std::make_unique<PreferenceFile>(folder);
    std::vector<std::string> unfitKeys;
    values = opened->Load(notices, unfitKeys, isSpareWanted);
    changedKeys.clear();
    for (const std::string& key : unfitKeys) {
        LogUnreadable(key, "the number does not fit in 32 bits");
        // The key is not in `values`, so marking it as changed makes the commit below delete its
        // row.
        changedKeys.insert(key);
    }
    DropUnusable();
    file = std::move(opened);
    isStartConfirmed = false;
    // The commit below must leave the spare alone: until ConfirmStart it is what a failed start
    // can fall back to.
    isSpareCopyObsolete = false;
    Commit();
}

// Only a run whose start was confirmed refreshes the spare here. When a guard cannot be settled,
// Commit is skipped, so the database stays as the last commit left it and the result is false.
bool PreferenceStore::Close() {
    isSpareCopyObsolete = isSpareCopyObsolete || isStartConfirmed;
    const bool isStored = SettleGuards() && Commit();
    file.reset();
    return isStored;
}

void PreferenceStore::ConfirmStart() {
    if (std::exchange(isStartConfirmed, true)) {
        return;
    }
    // While commits are held the flag simply stays set, and the next Commit refreshes the spare.
    isSpareCopyObsolete = true;
    if (!IsHeld()) {
        Commit();
    }
}

std::optional<std::filesystem::path> PreferenceStore::SetAside() const {
    return file ? file->SetAside() : std::nullopt;
}

void PreferenceStore::PutBackSetAside(const std::filesystem::path& setAside,
                                      const std::filesystem::path& folder) {
    PreferenceFile::PutBack(setAside, folder);
}

bool PreferenceStore::CanFallBackToSpare() const {
    return file && !isStartConfirmed && file->HasSpareCopy();
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
    const int* value = Find<int>(values, key);
    return value ? *value : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
    const float* value = Find<float>(values, key);
    return value ? *value : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    const std::string* value = Find<std::string>(values, key);
    return value ? *value : std::string(fallback);
}

void PreferenceStore::Set(std::string_view key, PreferenceValue value) {
    const auto found = values.find(key);
    // Equal values leave no mark, so setting the same value in every step causes no writes. The
    // type counts too: 1 and 1.0f differ.
    if (found != values.end() && found->second == value) {
        return;
    }
    changedKeys.emplace(key);
    values.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (const auto found = values.find(key); found != values.end()) {
        changedKeys.emplace(key);
        values.erase(found);
    }
}

void PreferenceStore::DropUnreadable(std::string_view key, std::string_view reason) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return;
    }
    // Copied first, because DeleteKey destroys the entry and the spare copy must still be compared
    // with this value. The spare is mended at once, while the database loses the row at the next
    // commit.
    const PreferenceValue unreadable = found->second;
    LogUnreadable(key, reason);
    DeleteKey(key);
    RestoreInSpareCopy(std::string(key), unreadable);
}

void PreferenceStore::DeleteAll() {
    // The keys are gathered before the map is cleared, since Commit deletes only the rows named in
    // changedKeys.
    for (const auto& [key, value] : values) {
        changedKeys.insert(key);
    }
    values.clear();
    isSpareCopyObsolete = true;
    // Holds are ended without running their settle functions. Each turn makes one inactive, so
    // OldestHold finally returns null.
    while (const auto hold = OldestHold()) {
        hold->isActive = false;
    }
}

void PreferenceStore::Save() {
    // A held save is remembered, and EndStep carries it out once no hold is active.
    isSaveWaiting = IsHeld();
    if (!isSaveWaiting) {
        Commit();
    }
}

CommitGuard PreferenceStore::HoldCommits(std::function<void()> settle) {
    // The list has only weak references; the guard owns the hold. Expired ones are cleared here so
    // that the list does not grow with each call.
    std::erase_if(holds, [](const auto& hold) { return hold.expired(); });
    CommitGuard guard;
    guard.hold = std::make_shared<CommitGuard::Hold>(std::move(settle));
    holds.push_back(guard.hold);
    return guard;
}

bool PreferenceStore::IsHeld() const {
    return OldestHold() != nullptr;
}

void PreferenceStore::EndStep(double realTime) {
    // A waiting save ignores the interval; ordinary changes wait for nextCommitTime. After a
    // failed commit changedKeys is still filled, so the write is tried again once the interval has
    // passed.
    const bool isDue = isSaveWaiting || (!changedKeys.empty() && realTime >= nextCommitTime);
    if (isDue && !IsHeld()) {
        nextCommitTime = realTime + CommitInterval;
        Save();
    }
}

std::vector<std::string> PreferenceStore::TakeNotices() {
    return std::exchange(notices, {});
}

// New holds are appended, so the first active one is the oldest. The shared pointer returned keeps
// it alive while SettleGuards runs its function.
std::shared_ptr<CommitGuard::Hold> PreferenceStore::OldestHold() const {
    for (const auto& weak : holds) {
        if (auto hold = weak.lock(); hold && hold->isActive) {
            return hold;
        }
    }
    return nullptr;
}

// Finishes the active holds, oldest first. One without a settle function, or whose function
// throws, ends the loop with false, and Close then writes nothing of what was pending.
bool PreferenceStore::SettleGuards() {
    while (const auto hold = OldestHold()) {
        if (!hold->settle) {
            notices.emplace_back("The game ended in the middle of a purchase, which has been undone.");
            return false;
        }
        try {
            hold->settle();
        } catch (const std::exception& error) {
            notices.push_back(
                fmt::format("A purchase could not be completed and has been undone: {}", error.what()));
            return false;
        }
        hold->isActive = false;
    }
    return true;
}

void PreferenceStore::DropUnusable() {
    for (auto entry = values.begin(); entry != values.end();) {
        const PreferenceKey* closest = nullptr;
        std::size_t closestLength = 0;
        for (const PreferenceKey& key : declared) {
            // The strict comparison gives a tie to the earlier declaration. A key that matches
            // none has no refusal and is kept.
            if (const auto length = key.Match(entry->first); length && *length > closestLength) {
                closest = &key;
                closestLength = *length;
            }
        }
        const std::optional<std::string> refusal = closest ? closest->Refusal(entry->second) : std::nullopt;
        if (!refusal) {
            ++entry;
            continue;
        }
        LogUnreadable(entry->first, *refusal);
        // Both uses of the key come before the erase, which destroys it. The erase returns the
        // next entry, so the loop does not advance by itself.
        changedKeys.insert(entry->first);
        entry = values.erase(entry);
    }
}

void PreferenceStore::LogUnreadable(std::string_view key, std::string_view reason) {
    LogError(fmt::format("The saved value of \"{}\" cannot be read and counts as absent: {}", key, reason));
}

void PreferenceStore::RestoreInSpareCopy(const std::string& key,
                                         const std::optional<PreferenceValue>& unreadable) {
    if (!file) {
        return;
    }
    try {
        file->RestoreInSpareCopy(key, unreadable);
    } catch (const StorageError& error) {
        // The spare is refreshed again at the orderly end, from the file that no longer holds the value.
        LogError(fmt::format("The spare copy of the saved game cannot be mended: {}", error.what()));
    }
}

// True when the database took the changes. If Write throws, changedKeys is kept for the next
// attempt. If only the spare fails, the result is still true and isSpareCopyObsolete stays set, so
// a later Commit tries again.
bool PreferenceStore::Commit() {
    try {
        if (file) {
            file->Write(values, changedKeys);
        }
        changedKeys.clear();
        // The spare is made from what the database holds, so this has to follow the write.
        if (file && isSpareCopyObsolete) {
            file->RefreshSpareCopy();
            isSpareCopyObsolete = false;
        }
        isFailing = false;
    } catch (const StorageError& error) {
        // Only the first of a run of failures adds a notice; a success resets the flag.
        if (!std::exchange(isFailing, true)) {
            notices.push_back(fmt::format(
                "Your progress cannot be saved: {}. Check that the disk has room and that the folder can be "
                "written to. What was saved before is safe.",
                error.what()));
        }
    }
    return changedKeys.empty();
}

}  // namespace engine
