#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "gui/menus/upgrade/equipment_slot.h"
#include "gui/menus/upgrade/upgrade_screen_settings.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game::tutorials {
class IUiTutorialController;
}

namespace gui::menus {

using TutorialController = std::shared_ptr<game::tutorials::IUiTutorialController>;

// One rarity's badge.
struct WeaponRarityItem {
    game::WeaponRarity rarity = game::WeaponRarity::None;
    engine::Ref<engine::SceneObject> item;

    static void Describe(engine::Schema<WeaponRarityItem>& schema);
};

// A row of rarity badges of which at most one shows; the locked item stands for no rarity.
struct WeaponRarityItemsContainer {
    engine::Ref<engine::SceneObject> lockedItem;
    std::vector<WeaponRarityItem> items;

    static void Describe(engine::Schema<WeaponRarityItemsContainer>& schema);

    // Throws UpgradeScreenException "Weapon rarity item not set for <rarity>".
    void Configure(std::optional<game::WeaponRarity> rarity) const;
};

// What one ship carries: a row of weapon slots, a row of artifact slots and the skin slot, some locked until
// a ship level. Selecting a slot of another kind makes the upgrade panel list that kind; tapping the selected
// weapon again opens its popup. There is no unequip: a filled slot can only be refilled. Valid from the end
// of Initialize to the hidden step; exactly one slot is selected meanwhile.
class EquipmentPanel final : public engine::Component,
                             public game::services::IUiShowable,
                             public game::services::IUiHiddenable {
public:
    // Never raised here: its subscribers are handed to the weapon popup as its equip request.
    engine::Event<const WeaponEquipmentData&> OnWeaponEquipRequested;
    engine::Event<const WeaponEquipmentData&> OnWeaponUpgraded;
    engine::Event<game::EquipmentType> OnEquipmentClicked;  // A slot of another kind was selected.
    engine::Event<> OnPickClicked;

    static void Describe(engine::Schema<EquipmentPanel>& schema);

    // A pending tutorial needs an empty open gun slot: UpgradeScreenException "Tutorial slot not found".
    void Initialize(const EquipmentPanelSettings& panelSettings, TutorialController tutorial);
    bool IsValid() const { return isValid; }
    std::optional<WeaponEquipmentData> GetSelectedWeapon() const;
    std::optional<ArtifactEquipmentData> GetSelectedArtifact() const;
    // Each throws UpgradeScreenException when the selected slot is of another kind.
    void EquipWeapon(const WeaponEquipmentData& weapon);
    void EquipArtifact(const ArtifactEquipmentData& artifact);
    void EquipSkin(const SkinEquipmentData& skin);
    void RefreshWeapon(const WeaponEquipmentData& weapon);
    void RefreshWeaponsUpgrade();
    void HandleWeaponsMerge(const std::vector<WeaponEquipmentData>& oldWeapons,
                            const WeaponEquipmentData& result);
    void HandleArtifactsMerge(const std::vector<ArtifactEquipmentData>& oldArtifacts,
                              const ArtifactEquipmentData& result);
    bool IsPickAvailable() const;
    void SetPickButtonAvailable(bool value);
    void OnShow() override;
    void OnHidden() override;

    EquipmentSlot* CurrentSelectedSlot() const { return currentSelectedSlot.Get(); }
    const std::vector<WeaponSlotPair>& CreatedWeapons() const { return createdWeapons; }
    const std::vector<ArtifactSlotPair>& CreatedArtifacts() const { return createdArtifacts; }
    const SkinSlotPair& CreatedSkin() const { return createdSkin; }

private:
    // The weapon and artifact slots work alike: these serve both kinds.
    using SlotLock = std::pair<bool, std::optional<int>> (EquipmentSlotsHelper::*)(int index,
                                                                                   int shipLevel) const;
    template <class Item>
    void CreateSlots(std::vector<SlotPair<Item>>& pairs, const std::vector<Item>& equipped, std::size_t count,
                     SlotLock isLocked);
    template <class Item>
    void EquipSelected(std::vector<SlotPair<Item>>& pairs, const Item& item, const char* notFound);
    template <class Item>
    void EquipAt(std::vector<SlotPair<Item>>& pairs, std::size_t index, const Item& item);
    template <class Item>
    void HandleMerge(std::vector<SlotPair<Item>>& pairs, const std::vector<Item>& oldItems,
                     const Item& result);
    WeaponSlotPair CreateSlot(int index, const std::optional<WeaponEquipmentData>& weapon, bool locked,
                              std::optional<int> unlockLevel);
    ArtifactSlotPair CreateSlot(int index, const std::optional<ArtifactEquipmentData>& artifact, bool locked,
                                std::optional<int> unlockLevel);
    SkinSlotPair CreateSkin(const std::optional<SkinEquipmentData>& skin);
    bool TrySetLockedSlot(EquipmentSlot& slot);
    void EquipmentSlot_OnClicked(EquipmentSlot& slot);
    void HandlePickButtonClicked();
    void PlaceTutorial();
    void DestroySlot(EquipmentSlot* slot);
    const game::services::AssetLink& KeepLink(game::services::AssetLink link);

    EquipmentSlotTemplatesContainer slotTemplatesContainer;
    EquipmentSlotsHelper slotsHelper;
    engine::Ref<engine::Button> pickButton;
    engine::Template<> tutorialSlotTemplate;  // Put on the slot that the tutorial points at.
    std::optional<EquipmentPanelSettings> settings;
    std::vector<WeaponSlotPair> createdWeapons;
    std::vector<ArtifactSlotPair> createdArtifacts;
    SkinSlotPair createdSkin;
    std::vector<game::services::AssetLink> assetLinks;  // Released together in the hidden step.
    TutorialController tutorialController;
    bool isValid = false;
    engine::Ref<EquipmentSlot> currentSelectedSlot;
    engine::Ref<EquipmentSlot> currentLockedSlot;
};

// The inventory half of the upgrade screen: every owned item of one kind that fits the ship, the selected
// one's name and rarity, and the merge button. The kind follows the equipment panel's selected slot.
class UpgradePanel final : public engine::Component,
                           public game::services::IUiShowable,
                           public game::services::IUiHiddenable {
public:
    engine::Event<const WeaponEquipmentData&> OnWeaponEquipRequested;  // Handed to the weapon popup.
    engine::Event<const ArtifactEquipmentData&> OnArtifactEquipRequested;
    engine::Event<const WeaponEquipmentData&> OnWeaponUpgraded;
    engine::Event<const WeaponEquipmentData&, const std::vector<WeaponEquipmentData>&> OnWeaponsMerged;
    engine::Event<const ArtifactEquipmentData&, const std::vector<ArtifactEquipmentData>&> OnArtifactsMerged;

    static void Describe(engine::Schema<UpgradePanel>& schema);

    // A pending tutorial needs a gun in the list: UpgradeScreenException "Tutorial slot not found".
    void Initialize(const UpgradePanelSettings& panelSettings, const UpgradePanelStateSettings& stateSettings,
                    TutorialController tutorial);
    // Throws UpgradeScreenException "Wrong equipment type" for other kinds than weapons, artifacts and skins.
    void ConfigurePanel(game::EquipmentType type);
    void RefreshWeapon(const WeaponEquipmentData& weapon);
    void RefreshWeaponsUpgrade();
    void HandleWeaponsMerge(const WeaponEquipmentData& result,
                            const std::vector<WeaponEquipmentData>& oldWeapons);
    void HandleArtifactsMerge(const ArtifactEquipmentData& result,
                              const std::vector<ArtifactEquipmentData>& oldArtifacts);
    void SetMergeButtonActive(bool value);
    void OnShow() override;
    void OnHidden() override;

    game::EquipmentType CurrentPanelType() const { return currentPanelType; }
    EquipmentSlot* CurrentSelectedSlot() const { return currentSelectedSlot.Get(); }
    const std::vector<WeaponSlotPair>& CreatedWeapons() const { return createdWeapons; }
    const std::vector<ArtifactSlotPair>& CreatedArtifacts() const { return createdArtifacts; }
    const std::vector<SkinSlotPair>& CreatedSkins() const { return createdSkins; }

private:
    WeaponSlotPair CreateWeaponSlot(const WeaponEquipmentData& weapon);
    ArtifactSlotPair CreateArtifactSlot(const ArtifactEquipmentData& artifact);
    SkinSlotPair CreateSkinSlot(const SkinEquipmentData& skin);
    void DestroySlots(game::EquipmentType type);
    void DestroySlot(EquipmentSlot* slot);
    template <class Item>
    void ReplaceMerged(std::vector<SlotPair<Item>>& pairs, const std::vector<Item>& oldItems,
                       const char* notFound);
    void SetTitle(const std::string& name, std::optional<game::WeaponRarity> rarity);
    void HandleWeaponSlotClicked(EquipmentSlot& slot);
    void HandleArtifactSlotClicked(EquipmentSlot& slot);
    void HandleSkinSlotClicked(EquipmentSlot& slot);
    void HandleMergeButtonClicked();
    void OpenMergePopup();
    void PlaceTutorial();
    const game::services::AssetLink& KeepLink(game::services::AssetLink link);

    EquipmentSlotTemplatesContainer slotTemplatesContainer;
    engine::Ref<engine::Text> nameLabel;
    WeaponRarityItemsContainer rarityItemsContainer;
    engine::Ref<engine::Button> mergeButton;
    engine::Ref<engine::SceneObject> viewportRoot;
    engine::Template<> tutorialSlotTemplate;
    std::string firstMergeHintLocalizationKey = "Upgrade/Merge_Hint";
    std::optional<UpgradePanelSettings> settings;
    std::optional<UpgradePanelStateSettings> stateSettings;
    std::vector<WeaponSlotPair> createdWeapons;
    std::vector<ArtifactSlotPair> createdArtifacts;
    std::vector<SkinSlotPair> createdSkins;
    std::vector<game::services::AssetLink> assetLinks;
    TutorialController tutorialController;
    game::EquipmentType currentPanelType = game::EquipmentType::None;
    engine::Ref<EquipmentSlot> currentSelectedSlot;
};

}  // namespace gui::menus
