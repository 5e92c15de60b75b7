#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/media/sound_players.h"
#include "gui/menus/ship_selection_screen.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;
}  // namespace engine

namespace game::media {
class ParticleSystemWrapper;
}  // namespace game::media

namespace game::services {
class FlowSequencer;
}

namespace gui::menus {

// clang-format off
struct ShipInfoProgressFlowException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The ids of the progress bar's sounds.
namespace ProgressSoundsIds {
inline constexpr auto FillSound = "Fill_Sound";
inline constexpr auto UpgradeSound = "Upgrade_Sound";
}  // namespace ProgressSoundsIds

// The bar's fill and level-up sounds, by id.
class ProgressSoundsPlayer final : public game::media::SoundConfigsPlayer {
public:
    static void Describe(engine::Schema<ProgressSoundsPlayer>& schema);
    void Initialize() override;

private:
    std::vector<game::media::SoundEntry> progressSounds;
};

// One burst played over the panel when the level rises.
struct UpgradeEffect {
    static void Describe(engine::Schema<UpgradeEffect>& schema);

    engine::Ref<engine::RectTransform> anchor;
    engine::Template<game::media::ParticleSystemWrapper> effectTemplate;
};

// The level, the experience bar and its "{0}/{1}" text, and the fill and level-up animations.
class ShipProgressPanelController final : public engine::Component {
public:
    static constexpr auto ExperienceProgressBarFormat = "{0}/{1}";

    static void Describe(engine::Schema<ShipProgressPanelController>& schema);

    void Initialize(engine::Ref<game::media::IParticleSystemsManager> particles);
    void ConfigureLevel(int level);
    void ConfigureExperience(int currentExperience, int nextLevelExperience);
    void SetMaxLevelExperience();
    // A vehicle outside the garage earns no experience, and its panel shows no bar.
    void SetExperienceVisible(bool visible);
    void PlayFill();
    void StopFill();
    void PlayUpgrade();
    void OnHidden();
    float ProgressBarFillDelay() const { return progressBarFillDelay; }
    float ProgressBarFillDuration() const { return progressBarFillDuration; }

private:
    engine::Ref<engine::Animator> animator;  // Optional: "upgrade" and "action" triggers.
    engine::Ref<engine::Text> shipLevelLabel;
    engine::Ref<engine::SceneObject> maxExperienceLabel;
    engine::Ref<engine::Slider> progressBarSlider;
    engine::Ref<engine::Text> progressBarLabel;
    float progressBarFillDelay = 0.3f;     // Seconds.
    float progressBarFillDuration = 0.8f;  // Seconds, for one fill.
    engine::Ref<ProgressSoundsPlayer> progressSoundsPlayer;
    bool hasUpgradeEffect = false;  // Whether a level-up plays the bursts below.
    std::vector<UpgradeEffect> upgradeEffects;
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager;
};

// What the fill animation moves from and to; the flow changes the current values as it runs.
struct ShipProgressPanelFlowSettings {
    int currentExperience = 0;
    int currentShipLevel = 0;
    int targetExperience = 0;
    int targetShipLevel = 0;
    int maxShipLevel = 0;
    engine::Function<int(int)> getExperienceByLevel;
    engine::Ref<ShipProgressPanelController> controller;
};

// Fills the bar with the experience just earned, one level at a time: prepare, present (a fill up to the
// next threshold or the target), upgrade (the level rises), and back to prepare until the final state.
class ShipProgressPanelFlow {
public:
    static constexpr auto SequencerAlias = "Ship_Info_Progress_Flow";

    explicit ShipProgressPanelFlow(std::shared_ptr<ShipProgressPanelFlowSettings> settings)
        : flowSettings(std::move(settings)) {}
    ~ShipProgressPanelFlow();

    void BuildAndRun();
    // The current state's exit runs and no later state is entered.
    void Stop();

private:
    std::shared_ptr<ShipProgressPanelFlowSettings> flowSettings;  // Shared with the states and predicates.
    // Shared: it keeps itself alive while it runs.
    std::shared_ptr<game::services::FlowSequencer> sequencer;
};

// A ship's name, level and experience; on Configure the bar fills with the experience just earned.
class ShipExperienceProgressPanel final : public BaseShipProgressPanel {
public:
    static void Describe(engine::Schema<ShipExperienceProgressPanel>& schema);

    void Initialize(const ShipProgressPanelSettings& panelSettings) override;
    void OnHidden() override;
    void Configure() override;
    void Refresh(const ShipProgressPanelSettings& panelSettings) override;

private:
    std::unique_ptr<ShipProgressPanelFlow> MakeFlow() const;

    engine::Ref<ShipProgressPanelController> shipProgressPanelController;
    std::unique_ptr<ShipProgressPanelFlow> shipProgressPanelFlow;
};

// A ship's type icon and name, for panels that list ships by rarity. No panel of the game carries one.
class TankInfoElement final : public engine::Component {
public:
    static void Describe(engine::Schema<TankInfoElement>& schema);

    game::TankRarity TankRarity() const { return tankRarity; }
    void SetActive(bool value);
    void SetInfo(const engine::Asset<engine::Sprite>& icon, const std::string& tankLocalizationName);

private:
    game::TankRarity tankRarity = game::TankRarity::None;
    engine::Ref<engine::Image> typedIcon;
    engine::Ref<engine::Text> tankName;
};

}  // namespace gui::menus
