#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/media/media_errors.h"
#include "game/media/sound_config.h"
#include "game/media/sound_handle.h"

namespace game::media {

class ISoundManager;

// The tracks that the code asks for by id.
namespace MusicIds {
inline constexpr auto MainMenu = "main_menu";
inline constexpr auto InGame = "in_game";
inline constexpr std::array AllConstantValues = {MainMenu, InGame};
}  // namespace MusicIds

// Plays one track at a time. Its normal and radio versions run side by side with one of them muted, so that a
// popup can switch between them without losing the beat.
class IMusicManager : public framework::IInitializableService {
public:
    // A new track starts with both versions audible: choose one straight away. The track that is already
    // playing just goes on. Throws MusicException for an unknown id.
    virtual void ChangeMusicTrack(std::string_view id) = 0;
    virtual void StopActiveMusicTrack() = 0;
    virtual void SwitchToRadioVersion() = 0;
    virtual void SwitchToNormalVersion() = 0;
};

// One track of the manager's list, as the template writes it: its normal and its radio version.
struct MusicEntry {
    static void Describe(engine::Schema<MusicEntry>& schema);

    std::string id;
    engine::Asset<SoundConfig> normalVersionConfig;
    engine::Asset<SoundConfig> radioVersionConfig;
};

// The game's IMusicManager, made by the start-up queue from a template; the copy's object owns it.
class MusicManager final : public engine::Component, public IMusicManager {
public:
    static constexpr framework::InitQueueService<IMusicManager> InitQueue{24};

    static void Describe(engine::Schema<MusicManager>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    void ChangeMusicTrack(std::string_view id) override;
    void StopActiveMusicTrack() override;
    void SwitchToRadioVersion() override { SelectVersion(true); }
    void SwitchToNormalVersion() override { SelectVersion(false); }

private:
    // The track under way: both its versions play, and one of them is muted.
    struct ActiveMusicEntry {
        std::string id;
        SoundHandle normalVersionWrapper;
        SoundHandle radioVersionWrapper;
    };

    void SelectVersion(bool isRadio);

    std::vector<MusicEntry> musicList;  // As the template lists it.

    engine::Ref<ISoundManager> soundManager;
    engine::OrderedMap<std::string, MusicEntry> musicDictionary;  // The list by id, made at start-up.
    std::optional<ActiveMusicEntry> activeMusicEntry;
};

}  // namespace game::media
