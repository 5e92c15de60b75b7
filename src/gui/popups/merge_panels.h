#pragma once

#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/enums.h"
#include "game/meta/equipment_data.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_lifecycle_followers.h"
#include "gui/menus/upgrade/equipment_slot.h"

namespace game::media {
class ParticleSystemWrapper;
}  // namespace game::media

namespace game::media {
class IParticleSystemsManager;
}

namespace gui::popups {

using AssetLinks = std::vector<game::services::AssetLink>;

// Where the slots' icons come from: each item's gui record, by item id.
struct EquipmentSlotCreatorSettings {
    engine::Function<game::services::AssetLink(const std::string&)> getWeaponAssetLink;
    engine::Function<game::services::AssetLink(const std::string&)> getArtifactAssetLink;
};

// Makes and destroys the equipment slots of both merge panels, out of the "UpgradePool", each with its
// item's icon loaded through the item's link, which the caller keeps in its list and disposes.
class EquipmentSlotCreator final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<EquipmentSlotCreator>& schema);

    void Initialize(EquipmentSlotCreatorSettings creatorSettings) { settings = std::move(creatorSettings); }
    menus::WeaponSlotPair CreateWeapon(const game::meta::WeaponEquipmentData& weapon,
                                       engine::SceneObject& root, AssetLinks& assetLinks);
    menus::ArtifactSlotPair CreateArtifact(const game::meta::ArtifactEquipmentData& artifact,
                                           engine::SceneObject& root, AssetLinks& assetLinks);
    std::vector<menus::WeaponSlotPair> CreateWeapons(
        const std::vector<game::meta::WeaponEquipmentData>& weapons, engine::SceneObject& root,
        AssetLinks& assetLinks);
    std::vector<menus::ArtifactSlotPair> CreateArtifacts(
        const std::vector<game::meta::ArtifactEquipmentData>& artifacts, engine::SceneObject& root,
        AssetLinks& assetLinks);
    static void DestroySlot(menus::EquipmentSlot& slot);
    void OnHidden() override { settings.reset(); }

private:
    menus::EquipmentSlotTemplatesContainer slotTemplatesContainer;
    std::optional<EquipmentSlotCreatorSettings> settings;
};

// Which kind of copy the list shows, where it gets them, and which cannot be merged further.
struct MergeSelectPanelSettings {
    game::EquipmentType targetEquipmentType = game::EquipmentType::None;
    engine::Function<std::vector<game::meta::WeaponEquipmentData>()> getAllWeaponsShip;
    engine::Function<std::vector<game::meta::ArtifactEquipmentData>()> getAllArtifacts;
    engine::Function<bool(const game::meta::WeaponEquipmentData&)> isWeaponMaxRarityReached;
    engine::Function<bool(const game::meta::ArtifactEquipmentData&)> isArtifactMaxRarityReached;
};

// Every owned item of the popup's kind as a slot in a scrolling list, turning taps into a selection of at
// most three equal copies: after the first, every slot that cannot join it (another item or rarity) is locked
// for the merge. Slots that are selected or locked for the merge take no taps, so no copy is counted twice.
class MergeSelectPanel final : public engine::Component, public game::services::IUiHiddenable {
public:
    static constexpr int MaxSelectedCount = 3;

    engine::Event<const game::meta::WeaponEquipmentData&> OnWeaponSlotClicked;
    engine::Event<const game::meta::ArtifactEquipmentData&> OnArtifactSlotClicked;

    static void Describe(engine::Schema<MergeSelectPanel>& schema);

    // Builds the list at once. Throws UpgradePopupException for a kind other than weapons or artifacts.
    void Initialize(MergeSelectPanelSettings panelSettings, EquipmentSlotCreator& creator);
    void Cancel();
    // Throws UpgradePopupException, before changing anything, when a merged copy is not listed.
    void HandleWeaponsMerge(const game::meta::WeaponEquipmentData& newWeapon,
                            const std::vector<game::meta::WeaponEquipmentData>& oldWeapons);
    void HandleArtifactsMerge(const game::meta::ArtifactEquipmentData& newArtifact,
                              const std::vector<game::meta::ArtifactEquipmentData>& oldArtifacts);
    void OnHidden() override;

    int SelectedCount() const { return selectedCount; }
    bool IsSelectionAvailable() const { return selectedCount < MaxSelectedCount; }
    const std::vector<menus::WeaponSlotPair>& CreatedWeapons() const { return createdWeapons; }
    const std::vector<menus::ArtifactSlotPair>& CreatedArtifacts() const { return createdArtifacts; }

private:
    // The marks this panel set on a slot; the slot's looks follow them.
    struct Marks {
        bool selected = false;
        bool locked = false;
    };

    // What the panel holds and reports of one kind of copy, and the failures it names.
    template <class Item>
    struct Kind {
        std::vector<menus::SlotPair<Item>>& pairs;
        const engine::Function<bool(const Item&)>& isMaxRarity;
        engine::Event<const Item&>& clicked;
        const char* notFound;
        const char* mergedNotFound;
    };

    void ConfigurePanel(game::EquipmentType type);
    void DestroyPanel();
    template <class Item>
    Kind<Item> KindOf();
    template <class Item>
    void FollowAll();
    template <class Item>
    void Follow(const menus::SlotPair<Item>& pair);
    template <class Item>
    void HandleClick(menus::EquipmentSlot& slot);
    template <class Item>
    void Reset();
    template <class Item, class Create>
    void ReplaceMerged(const std::vector<Item>& oldItems, const Create& create);
    void SetMerge(menus::EquipmentSlot& slot, std::optional<bool> selected, std::optional<bool> locked);
    void Forget(const menus::EquipmentSlot* slot);

    engine::Ref<engine::SceneObject> viewportRoot;
    std::optional<MergeSelectPanelSettings> settings;
    engine::Ref<EquipmentSlotCreator> creator;
    std::vector<menus::WeaponSlotPair> createdWeapons;
    std::vector<menus::ArtifactSlotPair> createdArtifacts;
    std::vector<std::pair<const menus::EquipmentSlot*, Marks>> marks;
    std::optional<AssetLinks> assetLinks;
    int selectedCount = 0;
};

// Plays the merge's effects in two timed phases, the process effects and then the result's, and reports once
// they have been shown. Hiding the popup stops a sequence under way, which then never reports.
class MergeEffectsHelper final : public engine::Component, public game::services::IUiHiddenable {
public:
    // One effect and the slot it plays at.
    struct EffectSlot {
        engine::Ref<engine::SceneObject> slot;
        engine::Template<game::media::ParticleSystemWrapper> effectTemplate;

        static void Describe(engine::Schema<EffectSlot>& schema);
        bool IsNotPrepared() const { return !slot || !effectTemplate; }
    };

    static void Describe(engine::Schema<MergeEffectsHelper>& schema);

    void Initialize(engine::Ref<game::media::IParticleSystemsManager> manager) { particles = manager; }
    // A sequence still under way stops without reporting.
    void ShowEffects(engine::Action<> onShownCallback);
    void OnHidden() override;

private:
    void Spawn(const EffectSlot& effect) const;

    std::vector<EffectSlot> processEffects;
    EffectSlot resultEffect;
    float processEffectsDuration = 0.8f;  // Seconds.
    float resultEffectDuration = 0.6f;    // Seconds.
    engine::Ref<game::media::IParticleSystemsManager> particles;
};

// The items chosen for a merge, one per anchor in tap order, and after the merge its result at the next one.
class MergePresenterPanel final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<MergePresenterPanel>& schema);

    void Initialize(game::EquipmentType targetType, EquipmentSlotCreator& creator,
                    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager);
    // Throws UpgradePopupException when every anchor is taken.
    void CreateWeapon(const game::meta::WeaponEquipmentData& weapon);
    void CreateArtifact(const game::meta::ArtifactEquipmentData& artifact);
    void HandleMerge(engine::Action<> onShownCallback);
    void Cancel() { DestroySlots(); }
    void OnHidden() override;

    // The shown items in order, or nothing while none is shown.
    std::optional<std::vector<game::meta::WeaponEquipmentData>> SelectedWeapons() const;
    std::optional<std::vector<game::meta::ArtifactEquipmentData>> SelectedArtifacts() const;
    game::EquipmentType TargetEquipmentType() const { return targetEquipmentType; }

private:
    void DestroySlots();
    engine::SceneObject& NextAnchor(std::size_t shown) const;

    std::vector<engine::Ref<engine::SceneObject>> slots;  // Anchors, in presentation order.
    engine::Ref<MergeEffectsHelper> effectsHelper;
    engine::Ref<EquipmentSlotCreator> slotCreator;
    game::EquipmentType targetEquipmentType = game::EquipmentType::None;
    std::optional<std::vector<menus::WeaponSlotPair>> createdWeapons;
    std::optional<std::vector<menus::ArtifactSlotPair>> createdArtifacts;
    std::optional<AssetLinks> assetLinks;
};

}  // namespace gui::popups
