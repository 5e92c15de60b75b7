#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"
#include "game/media/sound_config.h"

namespace game::arena {
class FeedbackEvents;
class LevelFlowEvents;
}  // namespace game::arena

namespace game::vehicles {
class VehicleController;
}

namespace game::level {

class Team;
class VehicleEntity;

// clang-format off
struct AudioAnnouncerException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The ids of the first mate's calls.
struct AudioAnnouncerSoundIds {
    static constexpr auto Defeat = "Defeat";
    static constexpr auto FireAnnouncer = "Fire_Announcer";
    static constexpr auto FireShells = "FireShells";
    static constexpr auto FireMissile = "FireMissile";
    static constexpr auto FireMissiles = "FireMissiles";
    static constexpr auto Hit = "Hit";
    static constexpr auto Miss = "Miss";
    static constexpr auto NoFuel = "NoFuel";
    static constexpr auto Victory = "Victory";
    static constexpr auto DamageBell = "DamageBell";
};

// How a call meets the queue; flags.
enum class AnnounceMode { None = 0, UseQueue = 1, IgnoreIfAlreadyAdded = 2, CleanAllExceptCurrent = 4 };

constexpr AnnounceMode operator|(AnnounceMode a, AnnounceMode b) {
    return static_cast<AnnounceMode>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(AnnounceMode mode, AnnounceMode flag) {
    return (static_cast<int>(mode) & static_cast<int>(flag)) != 0;
}

// The first mate's voice: "Hit" when the acting side's volley damages a ship, "Miss" when it damages none,
// "NoFuel", the weapons' own calls, and a bell on every hit. Calls wait in a short queue so that they never
// talk over one another. It speaks only for a side whose presentation allows it; the bell rings for all.
class AudioAnnouncer final : public engine::Component {
public:
    // One call and its recordings.
    struct AudioAnnouncerSound {
        static void Describe(engine::Schema<AudioAnnouncerSound>& schema);

        std::string soundId;
        media::SoundConfigs configs;  // One is picked at random for every call.
    };

    static void Describe(engine::Schema<AudioAnnouncer>& schema);

    // The vehicles are those that the battle has now.
    void Initialize(arena::LevelFlowEvents& levelFlowEvents, arena::FeedbackEvents& feedbackEvents,
                    const std::vector<VehicleEntity*>& allVehicles, Team& actingTeam);
    // Safe to repeat.
    void Deinitialize();

    void Announce(const std::string& soundId, AnnounceMode mode);
    // The first is the one being said.
    const std::vector<std::string>& Queue() const { return queue; }

private:
    void SetActingTeam(Team* team);
    bool IsEnabledForActingTeam() const;
    const AudioAnnouncerSound* Find(const std::string& soundId) const;
    void TryPlaySound(const std::string& soundId, bool useQueue);
    void HandleSoundFinished();

    void HandleTurnStarted(Team& team);
    void HandleShootCompleted(Team& team);
    void HandleAnnounceRequested(const std::string& soundId);
    void HandleFuelRanOut(Team& team);
    void HandleVehicleDamaged(const vehicles::VehicleController& damaged);

    std::vector<AudioAnnouncerSound> sounds;
    int maxQueueLength = 3;

    std::vector<std::string> queue;
    engine::Ref<arena::LevelFlowEvents> levelFlowEvents;
    engine::Ref<arena::FeedbackEvents> feedbackEvents;
    engine::Ref<Team> actingTeam;
    std::vector<engine::Ref<vehicles::VehicleController>> watchedVehicles;
    bool enemyWasDamagedDuringCurrentTurn = false;
    int playGeneration = 0;  // Tells a finished sound of an earlier queue from the current one's.
};

}  // namespace game::level
