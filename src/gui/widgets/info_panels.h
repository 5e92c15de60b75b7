#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/content/settings/survival_mode_settings.h"
#include "game/services/asset_link.h"
#include "gui/widgets/upgrade_widgets.h"

namespace engine {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace gui::widgets {

// clang-format off
struct DifficultyInfoPanelException : std::runtime_error { using runtime_error::runtime_error; };
struct WeaponInfoPanelException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// The look of one survival difficulty.
class DifficultyInfoElement final : public engine::Component {
public:
    static void Describe(engine::Schema<DifficultyInfoElement>& schema);

    game::content::SurvivalModeDifficulty Difficulty() const { return difficulty; }
    void SetActive(bool value);
    void SetInfo(const std::string& tankLocalizationName);

private:
    game::content::SurvivalModeDifficulty difficulty = game::content::SurvivalModeDifficulty::None;
    engine::Ref<engine::Text> difficultyName;
};

// What the difficulty panel reads when it is initialized.
struct DifficultyInfoPanelSettings {
    engine::Function<game::content::SurvivalModeDifficulty()> getDifficulty;
    engine::Function<int()> getVehicleCount;
};

// A survival battle's difficulty and how many ships it sends. No screen shows it yet.
class DifficultyInfoPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<DifficultyInfoPanel>& schema);

    // Throws DifficultyInfoPanelException "There is no element for {0}" when no element has the difficulty.
    void Initialize(const DifficultyInfoPanelSettings& settings);
    void OnHidden() { difficultyInfoPanelSettings.reset(); }

private:
    std::vector<engine::Ref<DifficultyInfoElement>> difficultyInfoElements;
    engine::Ref<DiscreteValueIndicator> vehiclesIndicator;
    std::optional<DifficultyInfoPanelSettings> difficultyInfoPanelSettings;
};

// One gun's icon in a strip, numbered from 1.
class WeaponInfoCell final : public engine::Component {
public:
    static void Describe(engine::Schema<WeaponInfoCell>& schema);

    void Initialize(const std::string& weaponId, int weaponIndex);
    // Throws WeaponInfoPanelException "Given icon link is null" or "Weapon icon has already loaded".
    void LoadContent(const game::services::AssetLink& iconLink);
    void UnloadContent();

    const std::string& WeaponId() const { return weaponId; }
    int WeaponIndex() const { return weaponIndex; }

private:
    engine::Ref<engine::Image> weaponIcon;
    game::services::AssetLink iconAssetLink;
    engine::Asset<engine::Sprite> loadedSprite;
    std::string weaponId;
    int weaponIndex = 0;
};

// The first five guns of a preview, one fresh cell each, in order. No screen shows it yet.
class WeaponsInfoPanel final : public engine::Component {
public:
    static constexpr int MaxCells = 5;

    static void Describe(engine::Schema<WeaponsInfoPanel>& schema);

    void Initialize(const WeaponsPanelSettings& settings);
    void Deinitialize();
    const std::vector<engine::Ref<WeaponInfoCell>>& Cells() const { return createdCells; }

private:
    engine::Template<WeaponInfoCell> infoCellTemplate;
    engine::Ref<engine::RectTransform> cellsRoot;
    std::optional<WeaponsPanelSettings> weaponsPanelSettings;
    std::vector<engine::Ref<WeaponInfoCell>> createdCells;
};

}  // namespace gui::widgets
