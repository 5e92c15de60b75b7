#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "gui/widgets/upgrade_errors.h"

namespace engine {
class Animator;
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace gui::menus {

using widgets::UpgradeScreenException;

// What one slot shows; the factory makes it.
struct EquipmentSlotSettings {
    bool isLocked = false;
    std::optional<int> unlockLevel;   // The ship level at which a locked slot opens.
    std::optional<int> currentLevel;  // A weapon's level; none for other items and empty slots.
    bool hasUpgrade = false;
    engine::Asset<engine::Sprite> icon;  // Empty for an empty slot.
};

// The tile of one weapon, artifact or skin, or of an empty place for one. Its look follows five animator
// booleans: "locked" and "empty" follow its settings, the owners set "selected", "selected_merge" and
// "locked_merge". Slots live in the "UpgradePool" between uses; the hidden step resets what an owner set.
class EquipmentSlot final : public engine::Component {
public:
    static constexpr auto LockedParameter = "locked";
    static constexpr auto LockedMergeParameter = "locked_merge";
    static constexpr auto SelectedParameter = "selected";
    static constexpr auto SelectedMergeParameter = "selected_merge";
    static constexpr auto EmptyParameter = "empty";

    engine::Event<EquipmentSlot&> OnClicked;

    static void Describe(engine::Schema<EquipmentSlot>& schema);

    void Configure(const EquipmentSlotSettings& settings, game::EquipmentType type);
    void OnShow();
    void OnHidden();
    void RefreshLevel(int newLevel);
    void RefreshUpgrade(bool hasUpgrade);
    // Shows the unlock level of a locked slot for the hint's duration; on any other slot it hides the hint.
    void ShowHint();
    // After `duration` seconds of real time; 0 hides it on the next tween step.
    void HideHint(float duration);
    void PlayAnimation(std::string_view parameter, bool value);

    void SetMergeLocked(bool value) { PlayAnimation(LockedMergeParameter, value); }
    void SetSelected(bool value) { PlayAnimation(SelectedParameter, value); }
    void SetMergeSelected(bool value) { PlayAnimation(SelectedMergeParameter, value); }
    void SetUpgradeNotification(bool value);
    // Throws UpgradeScreenException on a slot that has not been configured.
    bool IsLocked() const;
    game::EquipmentType Type() const { return type; }
    bool IsHintVisible() const;

protected:
    void OnCreated() override;

private:
    // Where the slot's rectangle sits in its parent.
    struct Placement {
        engine::Vec2 anchorMin, anchorMax, pivot, sizeDelta;
    };

    void RestorePlacement();
    void ConfigureLevel();
    void ConfigureIcon();
    void ResetSlot();
    void KillTween();
    void Button_OnClicked();

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::SceneObject> plusIcon;
    engine::Ref<engine::SceneObject> levelObject;
    engine::Ref<engine::Text> levelLabel;
    engine::Ref<engine::SceneObject> hintObject;
    engine::Ref<engine::Text> hintText;
    float hintDuration = 1.5f;  // Seconds.
    engine::Ref<engine::SceneObject> upgradeNotification;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Button> button;
    std::optional<EquipmentSlotSettings> slotSettings;
    // The template's; a layout that held the slot before may have changed it.
    std::optional<Placement> placement;
    game::EquipmentType type = game::EquipmentType::None;
};

// A slot on screen and what it shows; an empty or locked slot has no item.
template <class Item>
struct SlotPair {
    std::optional<Item> item;
    engine::Ref<EquipmentSlot> slot;
};
using WeaponSlotPair = SlotPair<game::meta::WeaponEquipmentData>;
using ArtifactSlotPair = SlotPair<game::meta::ArtifactEquipmentData>;
using SkinSlotPair = SlotPair<game::meta::SkinEquipmentData>;

// Makes slots from templates, out of the "UpgradePool", under a container.
namespace EquipmentSlotFactory {
WeaponSlotPair CreateWeaponSlot(engine::SceneObject& root, const engine::Template<EquipmentSlot>& slot,
                                const std::optional<game::meta::WeaponEquipmentData>& weapon, bool isLocked,
                                std::optional<int> unlockLevel, bool hasUpgrade,
                                engine::Asset<engine::Sprite> weaponIcon);
ArtifactSlotPair CreateArtifactSlot(engine::SceneObject& root, const engine::Template<EquipmentSlot>& slot,
                                    const std::optional<game::meta::ArtifactEquipmentData>& artifact,
                                    bool isLocked, std::optional<int> unlockLevel,
                                    engine::Asset<engine::Sprite> artifactIcon);
SkinSlotPair CreateSkinSlot(engine::SceneObject& root, const engine::Template<EquipmentSlot>& slot,
                            const game::meta::SkinEquipmentData& skin,
                            engine::Asset<engine::Sprite> skinIcon);
engine::Ref<EquipmentSlot> CreateSlot(const EquipmentSlotSettings& slotSettings, engine::SceneObject& root,
                                      const engine::Template<EquipmentSlot>& slot, game::EquipmentType type);
EquipmentSlotSettings CreateSlotSettings(bool isLocked, std::optional<int> unlockLevel,
                                         std::optional<int> currentLevel, bool hasUpgrade,
                                         engine::Asset<engine::Sprite> icon);
// Runs the slot's hidden step and gives its object back to the "UpgradePool".
void DestroySlot(EquipmentSlot& slot);
}  // namespace EquipmentSlotFactory

// The slot template of one rarity.
struct SlotByRarity {
    game::WeaponRarity rarity = game::WeaponRarity::None;
    engine::Template<EquipmentSlot> slotTemplate;

    static void Describe(engine::Schema<SlotByRarity>& schema);
};

// The slot template of each rarity, and one for empty slots and skins.
struct EquipmentSlotTemplatesContainer {
    engine::Template<EquipmentSlot> defaultSlotTemplate;
    std::vector<SlotByRarity> slots;

    static void Describe(engine::Schema<EquipmentSlotTemplatesContainer>& schema);

    // No rarity: the default template. Throws UpgradeScreenException for a rarity without one.
    const engine::Template<EquipmentSlot>& GetTemplateByRarity(
        std::optional<game::WeaponRarity> rarity) const;
};

// A slot that opens only at a ship level.
struct LockedSlotByIndex {
    int index = 0;
    int unlockLevel = 0;

    static void Describe(engine::Schema<LockedSlotByIndex>& schema);
};

// Where the equipment panel puts its slots, and which of them open only at a ship level.
struct EquipmentSlotsHelper {
    static constexpr int MinEquippedWeaponsCount = 2;
    static constexpr int MinEquippedArtifactCount = 0;

    std::vector<engine::Ref<engine::SceneObject>> weaponsContainers;  // One per weapon slot, in slot order.
    std::vector<engine::Ref<engine::SceneObject>> artifactsContainers;
    engine::Ref<engine::SceneObject> skinContainer;
    std::vector<LockedSlotByIndex> lockedWeaponSlots;
    std::vector<LockedSlotByIndex> lockedArtifactSlots;

    static void Describe(engine::Schema<EquipmentSlotsHelper>& schema);

    // (locked, unlock level): a slot without an entry is open and has none; one whose level has been reached
    // is open and keeps it.
    std::pair<bool, std::optional<int>> IsWeaponSlotLocked(int index, int shipLevel) const;
    std::pair<bool, std::optional<int>> IsArtifactSlotLocked(int index, int shipLevel) const;
};

}  // namespace gui::menus
