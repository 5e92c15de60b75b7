/*
 * Applies the switches, mutes, pauses and count limits to the active sounds, and releases the
 * sounds that are done. The classes work on the same SoundLists: Stop and the limiter only append
 * to soundsToRemove, while SoundCompletionController::Pass takes sounds out of activeSounds, runs
 * their finish callbacks and returns them to the pool. A stopped sound therefore stays in
 * activeSounds until the next pass.
 */
#include "dormant/sdk/sound/sound_conditions.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace sdk::sound {

void SoundConditionManager::SetIsSoundEnabled(bool value) {
    // Stored first, because ApplySwitch reads the switch back through IsSwitchOn.
    isSoundEnabled = value;
    ApplySwitch(SoundType::Common);
}

void SoundConditionManager::SetIsMusicEnabled(bool value) {
    isMusicEnabled = value;
    ApplySwitch(SoundType::Music);
}

void SoundConditionManager::ApplySwitch(SoundType type) {
    // The block outweighs the switch: music turned on while blocked is still muted here, and the
    // stored switch takes effect when the block is lifted.
    const bool muted = !IsSwitchOn(type) || isBlocked;
    ForEachActive([&](const WrapperRef& wrapper) {
        if (wrapper->TypeOfSound() == type) {
            SetMuted(wrapper, muted, "");
        }
    });
}

void SoundConditionManager::SetIsMutedGlobally(bool value) {
    // No flag records the global mute; it reaches the sounds that are active at the time of the
    // call. Lifting it goes by the switches, so a type that is switched off stays muted.
    if (value) {
        ForEachActive([&](const WrapperRef& wrapper) { wrapper->Mute(""); });
        return;
    }
    // The stored switches, not the getters, which read false while blocked and would turn both off.
    ApplySwitch(SoundType::Common);
    ApplySwitch(SoundType::Music);
}

void SoundConditionManager::SetBlocked(bool blocked, std::string_view reason) {
    isBlocked = blocked;
    if (blocked) {
        MuteAll(reason);
    } else {
        // The switches keep their values through a block, so only sounds whose type is switched on
        // are unmuted.
        UnmuteAll(reason);
    }
}

bool SoundConditionManager::Stop(const WrapperRef& wrapper) {
    if (!wrapper || std::ranges::find(lists.activeSounds, wrapper) == lists.activeSounds.end()) {
        return false;
    }
    // A second Stop before the next pass adds the wrapper again, which Pass tolerates.
    lists.soundsToRemove.push_back(wrapper);
    return true;
}

void SoundConditionManager::StopAll() {
    ForEachActive([&](const WrapperRef& wrapper) { Stop(wrapper); });
}

void SoundConditionManager::Mute(const WrapperRef& wrapper, std::string_view reason) {
    wrapper->Mute(reason);
}

void SoundConditionManager::MuteAll(std::string_view reason) {
    ForEachActive([&](const WrapperRef& wrapper) { Mute(wrapper, reason); });
}

void SoundConditionManager::Unmute(const WrapperRef& wrapper, std::string_view reason) {
    if (IsSwitchOn(wrapper->TypeOfSound())) {
        wrapper->Unmute(reason);
    } else {
        // Kept, the reason would silence the sound for good once its switch is turned on.
        wrapper->ForgetMuteReason(reason);
    }
}

void SoundConditionManager::UnmuteAll(std::string_view reason) {
    ForEachActive([&](const WrapperRef& wrapper) { Unmute(wrapper, reason); });
}

void SoundConditionManager::SetMuted(const WrapperRef& wrapper, bool isMuted, std::string_view reason) {
    if (isMuted) {
        Mute(wrapper, reason);
    } else {
        Unmute(wrapper, reason);
    }
}

void SoundConditionManager::SetMutedAll(bool isMuted, std::string_view reason) {
    ForEachActive([&](const WrapperRef& wrapper) { SetMuted(wrapper, isMuted, reason); });
}

void SoundConditionManager::Pause(const WrapperRef& wrapper, std::string_view reason) {
    wrapper->Pause(reason);
}

void SoundConditionManager::PauseAll(std::string_view reason) {
    ForEachActive([&](const WrapperRef& wrapper) { Pause(wrapper, reason); });
}

void SoundConditionManager::Unpause(const WrapperRef& wrapper, std::string_view reason) {
    wrapper->Unpause(reason);
}

void SoundConditionManager::UnpauseAll(std::string_view reason) {
    ForEachActive([&](const WrapperRef& wrapper) { Unpause(wrapper, reason); });
}

void SoundLimiter::CheckDictionaryLimit(const std::string& key, std::vector<WrapperRef>& soundsByType) {
    // Gone sounds are dropped first so that they don't count towards the limit.
    std::erase_if(soundsByType, [](const WrapperRef& wrapper) { return !wrapper || !wrapper->IsValid(); });
    const int* limit = soundsLimiter.Find(key);
    // A key without an entry has no limit. With a limit of 3, two live sounds change nothing and
    // three cause one to be cut, which makes room for another.
    if (!limit || static_cast<int>(soundsByType.size()) < *limit) {
        return;
    }
    // Searched from the back, so the sound added last is cut first and older ones play on.
    const auto newest =
        std::ranges::find_if(soundsByType.rbegin(), soundsByType.rend(),
                             [](const WrapperRef& wrapper) { return wrapper->CanBeStoppedAutomatically(); });
    if (newest != soundsByType.rend()) {
        lists.soundsToRemove.push_back(*newest);
        // The base of a reverse iterator lies one past its element, hence the step before
        // converting. The wrapper is queued before this because the erase invalidates the
        // iterator.
        soundsByType.erase(std::next(newest).base());
    }
}

// Marks at most one sound per call: at a maximum of 10, nine active sounds mark none and ten mark
// the newest that may be stopped.
void SoundLimiter::CheckSoundLimit() {
    if (static_cast<int>(lists.activeSounds.size()) < maxSoundsCount) {
        return;
    }
    const auto newest = std::ranges::find_if(
        lists.activeSounds.rbegin(), lists.activeSounds.rend(),
        [](const WrapperRef& wrapper) { return wrapper && wrapper->CanBeStoppedAutomatically(); });
    if (newest != lists.activeSounds.rend()) {
        lists.soundsToRemove.push_back(*newest);
    }
}

SoundCompletionController::SoundCompletionController(SoundLists& lists, AudioSourcePool& audioSourcePool)
    : lists(lists), audioSourcePool(audioSourcePool) {
    // The loop waits for the next frame before its first pass, so no sound is touched during
    // construction.
    RunEveryFrame();
}

engine::Task<> SoundCompletionController::RunEveryFrame() {
    while (true) {
        co_await engine::NextFrame();
        Pass(engine::Time().Delta());
    }
}

void SoundCompletionController::Pass(float deltaTime) {
    // Runs over a copy, so a change to activeSounds during an update cannot invalidate the
    // iteration.
    for (const auto snapshot = lists.activeSounds; const WrapperRef& wrapper : snapshot) {
        if (!wrapper) {
            continue;
        }
        wrapper->CustomUpdate(deltaTime);
        if (wrapper->IsDone()) {
            lists.soundsToRemove.push_back(wrapper);
        }
    }
    // By index: a finish callback may stop another sound, which is then released in this same pass.
    for (std::size_t index = 0; index < lists.soundsToRemove.size(); ++index) {
        // Copied rather than referenced: a callback that stops another sound appends to this
        // vector and may reallocate it.
        const WrapperRef wrapper = lists.soundsToRemove[index];
        const auto active = std::ranges::find(lists.activeSounds, wrapper);
        // A repeated entry is no longer among the active sounds, so its callback does not run
        // twice.
        if (!wrapper || active == lists.activeSounds.end()) {
            continue;
        }
        // Removed before the callback runs, so calling Stop on the same wrapper from there returns
        // false instead of queueing it again.
        lists.activeSounds.erase(active);
        const auto callback = wrapper->FinishPlayCallback();
        engine::Guarded(this, [&] { callback(wrapper); });
        // Checked again because the callback may have destroyed the wrapper.
        if (wrapper) {
            audioSourcePool.DisposeSource(*wrapper);
        }
    }
    lists.soundsToRemove.clear();
}

}  // namespace sdk::sound
