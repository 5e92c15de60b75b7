#pragma once

#include <optional>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/services/asset_link.h"

namespace engine {
class Animator;
class Button;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace game::meta {
class IWeaponsService;
}

namespace game::meta {
class TankConfig;
}

namespace game::content {
struct WeaponConfig;
}

namespace gui::widgets {

class UIButtonStateFeedbackPlayer;

// The border a gun cell wears for one rarity.
struct RarityBorder {
    game::WeaponRarity rarity = game::WeaponRarity::None;
    engine::Ref<engine::SceneObject> borderObject;

    static void Describe(engine::Schema<RarityBorder>& schema);
};

// A gun's icon in the border of its rarity. It holds the icon's link until unloaded.
class WeaponCell final : public engine::Component {
public:
    static void Describe(engine::Schema<WeaponCell>& schema);

    void Initialize(const game::content::WeaponConfig& config);
    // Throws UpgradeScreenException "Given icon link is null" or "Weapon icon has already loaded".
    void LoadContent(const game::services::AssetLink& iconLink);
    void ShowBorder(game::WeaponRarity rarity);
    void Deinitialize() { UnloadContent(); }
    void UnloadContent();
    bool IsActive() const;
    void SetActive(bool value);

private:
    engine::Ref<engine::Image> icon;
    std::vector<RarityBorder> borders;
    bool showBorder = true;
    game::services::AssetLink iconAssetLink;
    engine::Asset<engine::Sprite> loadedSprite;
};

// What a strip of gun cells shows.
struct WeaponsPanelSettings {
    engine::Ref<game::meta::IWeaponsService> weaponsService;
    engine::Function<engine::Asset<game::meta::TankConfig>()> getTankConfig;
    engine::Function<engine::Asset<game::content::WeaponConfig>(const std::string&)> getWeaponConfig;
    engine::Function<std::vector<game::meta::WeaponEquipmentData>()> getPreviewWeaponsInfo;
};

// The guns a ship's definition lists, one cell each, as far as the cells reach.
class WeaponsPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<WeaponsPanel>& schema);

    void Initialize(const WeaponsPanelSettings& settings);
    void Deinitialize();
    bool IsActive() const;
    void SetActive(bool value);

private:
    std::vector<engine::Ref<WeaponCell>> weaponCells;
    std::optional<WeaponsPanelSettings> weaponsPanelSettings;
    engine::Asset<game::meta::TankConfig> tankConfig;
    engine::Ref<game::meta::IWeaponsService> weaponsService;
};

// A small number shown as a row of lit elements.
class DiscreteValueIndicator final : public engine::Component {
public:
    static void Describe(engine::Schema<DiscreteValueIndicator>& schema);

    int DisplayedValue() const { return displayedValue; }
    // Throws UpgradeScreenException "Indicator value is greater then number of elements"; the value is kept.
    void SetDisplayedValue(int value);
    bool IsActive() const;
    void SetActive(bool value);

private:
    std::vector<engine::Ref<engine::SceneObject>> elements;
    int displayedValue = 0;
};

// Cards held against cards needed, or the top level reached. The card icon comes from a subclass.
class UpgradeProgressBar : public engine::Component {
public:
    static void Describe(engine::Schema<UpgradeProgressBar>& schema);

    // Throws UpgradeScreenException "Link is null" or "Icon is already loaded".
    void Initialize(const game::services::AssetLink& iconLink);
    void Deinitialize();
    // Without a target the top level is reached.
    void Refresh(int currentCardsCount, std::optional<int> cardsCountToUpgrade);

protected:
    virtual engine::Asset<engine::Sprite> GetSpriteAsset(const game::services::AssetLink& assetLink) = 0;

private:
    std::vector<engine::Ref<engine::Text>> currentCardCountLabels;
    std::vector<engine::Ref<engine::Text>> cardCountToUpgradeLabels;
    engine::Ref<engine::RectTransform> progressBar;  // The fill, stretched along its upper anchor.
    engine::Ref<engine::SceneObject> filledProgressBar;
    engine::Ref<engine::SceneObject> maxLevelReachedBar;
    engine::Ref<engine::Image> cardIcon;
    game::services::AssetLink cardIconLink;
    engine::Asset<engine::Sprite> loadedIcon;
};

// A ship's cards: the icon is the ship's full card from its upgrade assets.
class TankUpgradeProgressBar final : public UpgradeProgressBar {
public:
    static void Describe(engine::Schema<TankUpgradeProgressBar>& schema);

protected:
    engine::Asset<engine::Sprite> GetSpriteAsset(const game::services::AssetLink& assetLink) override;
};

// A button whose active state an animator mirrors through its boolean "active", and its state feedback, when
// it has one, through the button state.
struct AnimatableButton {
    static constexpr auto ActiveParameter = "active";

    engine::Ref<engine::Button> button;
    engine::Ref<engine::Animator> animator;
    engine::Ref<UIButtonStateFeedbackPlayer> buttonStateFeedbackPlayer;  // May be none.

    static void Describe(engine::Schema<AnimatableButton>& schema);

    engine::Animator* Animator() const { return animator.Get(); }
    // Every listener of an owner goes with RemoveListener.
    void AddListener(engine::Component& owner, engine::Action<> listener) const;
    void RemoveListener(const engine::Component& owner) const;
    void SetActive(bool value) const;
};

}  // namespace gui::widgets
