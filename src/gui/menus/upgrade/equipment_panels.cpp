/*
 * Builds the slots of two panels: one shows the weapons, artifacts and skin a ship has equipped,
 * the other lists the items of one kind to pick from. Initialize takes the settings and turns
 * items into pooled slots, each kept in a pair with its record; OnHidden gives slots and asset
 * links back and drops the settings, so it has to run before the next Initialize. Clicks move a
 * panel's single selected slot and open popups, whose answers return as events or as changes to
 * the pairs. Equipping works on the selected slot and ends by handing the ship's new equipment to
 * the settings.
 */
#include "gui/menus/upgrade/equipment_panels.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "framework/util/collections.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/helpers/gui_helper.h"
#include "gui/menus/upgrade/upgrade_screen.h"

namespace gui::menus {

using game::EquipmentType;
using game::services::AssetLink;

namespace {

// Slots are compared by address, so a null slot matches a pair whose own slot is empty. A caller
// that may have no selection must test for that itself, as EquipSelected does.
template <class Pair>
auto FindBySlot(std::vector<Pair>& pairs, const EquipmentSlot* slot) {
    return std::ranges::find_if(pairs, [slot](const Pair& pair) { return pair.slot.Get() == slot; });
}

// Empty pairs are passed over. The match rests on the item's own ==, and the first of several
// equal items wins.
template <class Pair, class Item>
auto FindByItem(std::vector<Pair>& pairs, const Item& item) {
    return std::ranges::find_if(pairs, [&item](const Pair& pair) { return pair.item && *pair.item == item; });
}

// Gives nothing in three cases: no slot is passed, the slot belongs to another list (an artifact's
// slot looked up among the weapons), or the slot is there but holds no item.
template <class Item>
std::optional<Item> ItemOfSlot(const std::vector<SlotPair<Item>>& pairs,
                               const engine::Ref<EquipmentSlot>& slot) {
    // Testing `slot` as well keeps an empty selection from matching a pair whose slot reference is
    // empty too.
    const auto pair = std::ranges::find_if(
        pairs, [&](const SlotPair<Item>& candidate) { return candidate.slot.Get() == slot.Get() && slot; });
    return pair == pairs.end() ? std::nullopt : pair->item;
}

// The items of the filled slots, in slot order: what the ship keeps.
template <class Item>
std::vector<Item> FilledItems(const std::vector<SlotPair<Item>>& pairs) {
    // Positions are not kept: slots holding a, nothing and c give {a, c}. If CreateSlots is later
    // fed that list, c stands at index 1 instead of 2.
    std::vector<Item> items;
    for (const SlotPair<Item>& pair : pairs) {
        if (pair.item) {
            items.push_back(*pair.item);
        }
    }
    return items;
}

// A weapon's slot shows its level and whether an upgrade is to be had.
void RefreshWeaponSlot(std::vector<WeaponSlotPair>& pairs, const WeaponEquipmentData& weapon,
                       const engine::Function<bool(const WeaponEquipmentData&)>& hasAvailableUpgrade) {
    // A miss is normal and changes nothing: the upgraded weapon may stand in the other panel only,
    // or in no slot at all.
    const auto pair = FindByItem(pairs, weapon);
    if (pair == pairs.end()) {
        return;
    }
    // The stored record is replaced even though it compared equal, because the new one can carry
    // another level, and later calls of RefreshWeaponsUpgrade and FilledItems read the stored
    // record.
    pair->item = weapon;
    pair->slot->RefreshLevel(weapon.WeaponLevel());
    pair->slot->RefreshUpgrade(hasAvailableUpgrade(weapon));
}

// Marks the slot selected and the one selected before it not.
void Select(engine::Ref<EquipmentSlot>& selected, EquipmentSlot& slot) {
    // The selection is empty after DestroySlot has destroyed the selected slot, so there may be
    // nothing to switch off. Selecting the same slot again switches it off and on and leaves it
    // selected.
    if (selected) {
        selected->SetSelected(false);
    }
    selected = &slot;
    slot.SetSelected(true);
}

// Shows the upgrade popup of the weapon in that slot of the panel. An equip request goes to whoever listens
// to the panel now, as the screen wired it when it was shown. An upgrade refreshes the slot if it is still
// there, then the weapon's record wherever it stands now (the slot may have been refilled meanwhile).
template <class Panel, class Settings>
void ShowWeaponPopup(Panel& panel, const std::optional<Settings>& settings, const WeaponEquipmentData& weapon,
                     engine::Function<std::optional<WeaponEquipmentData>()> getSelectedWeapon,
                     const TutorialController& tutorial, EquipmentSlot& slot) {
    const auto listeners = panel.OnWeaponEquipRequested;
    engine::Ref<EquipmentSlot> slotRef = &slot;
    UpgradeScreenHelper::ShowUpgradeWeaponPopup(
        weapon, std::move(getSelectedWeapon), settings->notValidatedShipId, tutorial,
        {&panel, [listeners](const WeaponEquipmentData& chosen) { listeners.Raise(chosen); }},
        {&panel, [&panel, &settings, slotRef](const WeaponEquipmentData& upgraded) {
             if (slotRef) {
                 slotRef->RefreshLevel(upgraded.WeaponLevel());
                 slotRef->RefreshUpgrade(settings->hasAvailableWeaponUpgrade(upgraded));
             }
             // The record is replaced first, so that the next call asks about upgrades with the
             // new level. The event comes last, when the panel already shows the result.
             panel.RefreshWeapon(upgraded);
             panel.RefreshWeaponsUpgrade();
             panel.OnWeaponUpgraded.Raise(upgraded);
         }});
}

}  // namespace

void WeaponRarityItem::Describe(engine::Schema<WeaponRarityItem>& schema) {
    schema.Field("rarity", &WeaponRarityItem::rarity).Field("item", &WeaponRarityItem::item);
}

void WeaponRarityItemsContainer::Describe(engine::Schema<WeaponRarityItemsContainer>& schema) {
    schema.Field("lockedItem", &WeaponRarityItemsContainer::lockedItem)
        .Field("items", &WeaponRarityItemsContainer::items);
}

// Switches everything off first and then turns on exactly one object, so that it can be called
// again and again with other rarities without leaving an old one visible.
void WeaponRarityItemsContainer::Configure(std::optional<game::WeaponRarity> rarity) const {
    helpers::SetActiveIfPresent(lockedItem, false);
    for (const WeaponRarityItem& item : items) {
        item.item->SetActive(false);
    }
    // No rarity at all and WeaponRarity::None are different cases. The first shows the locked
    // item; the second is looked up in the list like any other value and throws when the list has
    // no entry for it.
    if (!rarity) {
        helpers::SetActiveIfPresent(lockedItem, true);
        return;
    }
    const auto found = std::ranges::find(items, *rarity, &WeaponRarityItem::rarity);
    if (found == items.end()) {
        throw UpgradeScreenException("Weapon rarity item not set for " + engine::EnumName(*rarity));
    }
    found->item->SetActive(true);
}

void EquipmentPanel::Describe(engine::Schema<EquipmentPanel>& schema) {
    schema.Field("slotTemplatesContainer", &EquipmentPanel::slotTemplatesContainer)
        .Field("slotsHelper", &EquipmentPanel::slotsHelper)
        .Field("pickButton", &EquipmentPanel::pickButton)
        .Field("tutorialSlotTemplate", &EquipmentPanel::tutorialSlotTemplate);
}

// The link stays in the list until OnHidden disposes it, even when the slot it was fetched for has
// been replaced before. The returned reference points into a vector, so it is good only until the
// next KeepLink; callers read the asset from it in the same expression.
const AssetLink& EquipmentPanel::KeepLink(AssetLink link) {
    assetLinks.push_back(std::move(link));
    return assetLinks.back();
}

// The settings must be stored before any slot is made, since CreateSlots and CreateSkin read
// items, ship level and asset links from them. CreateSlots appends to the lists, so they have to
// be empty here, as OnHidden leaves them. isValid turns true only after every step has passed
// without throwing.
void EquipmentPanel::Initialize(const EquipmentPanelSettings& panelSettings, TutorialController tutorial) {
    settings = panelSettings;
    tutorialController = std::move(tutorial);
    assetLinks.clear();
    CreateSlots(createdWeapons, settings->getEquippedWeapons(), slotsHelper.weaponsContainers.size(),
                &EquipmentSlotsHelper::IsWeaponSlotLocked);
    CreateSlots(createdArtifacts, settings->getEquippedArtifacts(), slotsHelper.artifactsContainers.size(),
                &EquipmentSlotsHelper::IsArtifactSlotLocked);
    createdSkin = CreateSkin(settings->getEquippedSkin());
    // The first weapon slot is selected below, and front() on an empty vector is undefined
    // behaviour, so a panel without weapon containers is refused here.
    if (createdWeapons.empty()) {
        throw UpgradeScreenException("The equipment panel has no weapon slot");
    }
    Select(currentSelectedSlot, *createdWeapons.front().slot);
    PlaceTutorial();
    isValid = true;
}

// Runs after the slots are made, because the tutorial part is attached to one of them. Without a
// controller, or with no tutorials left, nothing is looked for and so nothing can throw.
void EquipmentPanel::PlaceTutorial() {
    if (!tutorialController || tutorialController->NoTutorialsLeft()) {
        return;
    }
    // The tutorial needs a weapon slot the player can fill: empty and not locked. The first such
    // slot in container order is taken.
    const auto empty = std::ranges::find_if(
        createdWeapons, [](const WeaponSlotPair& pair) { return !pair.item && !pair.slot->IsLocked(); });
    if (empty == createdWeapons.end()) {
        throw UpgradeScreenException("Tutorial slot not found");
    }
    tutorialController->SetInstantiateSettings(game::tutorials::UiTutorialPartIds::UpgradesSelectSlot,
                                               {&empty->slot->Object(), tutorialSlotTemplate});
}

// One slot a container, filled in order with what the ship has equipped.
template <class Item>
void EquipmentPanel::CreateSlots(std::vector<SlotPair<Item>>& pairs, const std::vector<Item>& equipped,
                                 std::size_t count, SlotLock isLocked) {
    for (std::size_t i = 0; i < count; ++i) {
        // isLocked is a pointer to a member of the slots helper, which lets one loop serve weapons
        // and artifacts, each with its own lock rule. It gets the slot's index and the ship's
        // level.
        const auto [locked, unlockLevel] =
            (slotsHelper.*isLocked)(static_cast<int>(i), settings->getShipLevel());
        // With three containers and two equipped items, indexes 0 and 1 get the items and index 2
        // gets an empty slot. The optional's type then picks the matching CreateSlot overload.
        const auto item = i < equipped.size() ? std::optional(equipped[i]) : std::nullopt;
        pairs.push_back(CreateSlot(static_cast<int>(i), item, locked, unlockLevel));
    }
}

// Makes the slot at this index, filled or empty. Without a weapon the template is the one for no
// rarity, the upgrade mark stays off and the icon stays empty. It only builds and subscribes: the
// caller puts the pair in the list and must have destroyed the slot that stood there before.
WeaponSlotPair EquipmentPanel::CreateSlot(int index, const std::optional<WeaponEquipmentData>& weapon,
                                          bool locked, std::optional<int> unlockLevel) {
    // at() throws std::out_of_range for an index without a container instead of reading past the
    // end.
    engine::SceneObject& container = *slotsHelper.weaponsContainers.at(static_cast<std::size_t>(index));
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(
        weapon ? std::optional(weapon->GetWeaponRarity()) : std::nullopt);
    bool mark = false;
    engine::Asset<engine::Sprite> icon;
    if (weapon) {
        mark = settings->hasAvailableWeaponUpgrade(*weapon);
        icon = KeepLink(settings->getWeaponAssetLink(weapon->Id()))
                   .GetAsset<game::content::WeaponGuiAssets>()
                   ->weaponIcon;
    }
    WeaponSlotPair pair = EquipmentSlotFactory::CreateWeaponSlot(container, slotTemplate, weapon, locked,
                                                                 unlockLevel, mark, icon);
    pair.slot->OnClicked.Add(this, &EquipmentPanel::EquipmentSlot_OnClicked);
    return pair;
}

// Overload for artifacts, found by the type of the optional, so that the shared templates can call
// CreateSlot for either kind. Unlike a weapon's slot, it is given no upgrade mark.
ArtifactSlotPair EquipmentPanel::CreateSlot(int index, const std::optional<ArtifactEquipmentData>& artifact,
                                            bool locked, std::optional<int> unlockLevel) {
    engine::SceneObject& container = *slotsHelper.artifactsContainers.at(static_cast<std::size_t>(index));
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(
        artifact ? std::optional(artifact->ArtifactRarity()) : std::nullopt);
    engine::Asset<engine::Sprite> icon;
    if (artifact) {
        icon = KeepLink(settings->getArtifactAssetLink(artifact->Id()))
                   .GetAsset<game::content::ArtifactGuiAssets>()
                   ->icon;
    }
    ArtifactSlotPair pair = EquipmentSlotFactory::CreateArtifactSlot(container, slotTemplate, artifact,
                                                                     locked, unlockLevel, icon);
    pair.slot->OnClicked.Add(this, &EquipmentPanel::EquipmentSlot_OnClicked);
    return pair;
}

// The skin container is optional. Without it the pair stays empty, with no slot to click or equip
// into, and IsPickAvailable then answers false because the pair never holds an item.
SkinSlotPair EquipmentPanel::CreateSkin(const std::optional<SkinEquipmentData>& skin) {
    if (!slotsHelper.skinContainer) {
        return {};
    }
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(std::nullopt);
    engine::Asset<engine::Sprite> icon;
    if (skin) {
        icon = KeepLink(settings->getTankUpgradeAssetLink())
                   .GetAsset<game::vehicles::TankUpgradeAssets>()
                   ->GetSkinIconById(skin->Id());
    }
    SkinSlotPair pair;
    if (skin) {
        pair = EquipmentSlotFactory::CreateSkinSlot(*slotsHelper.skinContainer, slotTemplate, *skin, icon);
    } else {
        // CreateSkinSlot needs a skin, so an empty slot comes from the general factory call. The
        // type is given explicitly because the click handler compares slot types, and pair.item
        // stays empty.
        pair.slot = EquipmentSlotFactory::CreateSlot(
            EquipmentSlotFactory::CreateSlotSettings(false, std::nullopt, std::nullopt, false, {}),
            *slotsHelper.skinContainer, slotTemplate, EquipmentType::Skin);
    }
    pair.slot->OnClicked.Add(this, &EquipmentPanel::EquipmentSlot_OnClicked);
    return pair;
}

// Returns true when the click was used up by a locked slot. Whatever is clicked, the hint of the
// last locked slot is hidden first, so at most one hint is up; clicking the same locked slot again
// hides its hint and shows it anew.
bool EquipmentPanel::TrySetLockedSlot(EquipmentSlot& slot) {
    if (currentLockedSlot) {
        currentLockedSlot->HideHint(0);
    }
    if (!slot.IsLocked()) {
        return false;
    }
    currentLockedSlot = &slot;
    slot.ShowHint();
    return true;
}

// The first click on a slot selects it, and a click on the slot already selected opens the weapon
// popup. Locked slots are dealt with before that, so a click never selects one.
void EquipmentPanel::EquipmentSlot_OnClicked(EquipmentSlot& slot) {
    if (TrySetLockedSlot(slot)) {
        return;
    }
    if (&slot != currentSelectedSlot.Get()) {
        // Raised only when the kind changes: going from one weapon slot to another is silent,
        // going from a weapon to an artifact raises Artifacts. It is raised before Select, so a
        // listener that asks for the selected item still gets the old one.
        if (!currentSelectedSlot || slot.Type() != currentSelectedSlot->Type()) {
            OnEquipmentClicked.Raise(slot.Type());
        }
        Select(currentSelectedSlot, slot);
        if (tutorialController) {
            tutorialController->ReportTrigger(
                game::tutorials::UiTutorialElementAliases::UpgradeScreenSelectSlot);
        }
        return;
    }
    // Only a filled weapon slot has a popup here. Artifact and skin slots are not in this list, so
    // a second click on them ends here, as it does on an empty weapon slot.
    const auto pair = FindBySlot(createdWeapons, &slot);
    if (pair == createdWeapons.end() || !pair->item) {
        return;
    }
    // The popup asks for the selected weapon through a reference that is tested on each call, so
    // it gets nothing, not a dangling panel, once the panel is gone.
    ShowWeaponPopup(
        *this, settings, *pair->item,
        [panel = engine::Ref<EquipmentPanel>(this)] {
            return panel ? panel->GetSelectedWeapon() : std::optional<WeaponEquipmentData>();
        },
        tutorialController, slot);
}

void EquipmentPanel::HandlePickButtonClicked() {
    if (tutorialController) {
        tutorialController->ReportTrigger(game::tutorials::UiTutorialElementAliases::UpgradeScreenPickShip);
    }
    OnPickClicked.Raise();
}

std::optional<WeaponEquipmentData> EquipmentPanel::GetSelectedWeapon() const {
    return ItemOfSlot(createdWeapons, currentSelectedSlot);
}

std::optional<ArtifactEquipmentData> EquipmentPanel::GetSelectedArtifact() const {
    return ItemOfSlot(createdArtifacts, currentSelectedSlot);
}

void EquipmentPanel::EquipWeapon(const WeaponEquipmentData& weapon) {
    EquipSelected(createdWeapons, weapon, "Selected weapon not found");
}

void EquipmentPanel::EquipArtifact(const ArtifactEquipmentData& artifact) {
    EquipSelected(createdArtifacts, artifact, "Selected artifact not found");
}

// Item goes into the selected slot, and that slot must belong to this list: equipping a weapon
// while an artifact slot is selected throws. The selection is tested apart from the search because
// FindBySlot can match a null slot.
template <class Item>
void EquipmentPanel::EquipSelected(std::vector<SlotPair<Item>>& pairs, const Item& item,
                                   const char* notFound) {
    const auto pair = FindBySlot(pairs, currentSelectedSlot.Get());
    if (!currentSelectedSlot || pair == pairs.end()) {
        throw UpgradeScreenException(notFound);
    }
    EquipAt(pairs, static_cast<std::size_t>(pair - pairs.begin()), item);
}

// Refills one slot and stores what the ship now has equipped of that kind.
template <class Item>
void EquipmentPanel::EquipAt(std::vector<SlotPair<Item>>& pairs, std::size_t index, const Item& item) {
    // Destroying comes first: the old slot goes back to the pool and, if it was selected, the
    // selection is cleared. The Select below then has no old slot to switch off; otherwise it
    // would touch one that may already serve another owner.
    DestroySlot(pairs[index].slot.Get());
    // The refilled slot is made unlocked and without an unlock level, whatever the slots helper
    // would answer for this index.
    pairs[index] = CreateSlot(static_cast<int>(index), item, false, std::nullopt);
    // Counts the new item, so it must follow the assignment to pairs[index].
    SetPickButtonAvailable(IsPickAvailable());
    Select(currentSelectedSlot, *pairs[index].slot);
    // The settings get the whole list of this kind, not just the new item, so each change to the
    // pairs has to be finished by now. HandleMerge relies on this and empties its other slots
    // before it calls EquipAt.
    if constexpr (std::is_same_v<Item, WeaponEquipmentData>) {
        settings->equipWeapons(FilledItems(pairs));
    } else {
        settings->equipArtifacts(FilledItems(pairs));
    }
}

// There is one skin slot, so no search is needed, but it must be the selected one. As in EquipAt,
// the old slot is destroyed before the new one is made and selected, and the settings are told
// last.
void EquipmentPanel::EquipSkin(const SkinEquipmentData& skin) {
    if (!currentSelectedSlot || createdSkin.slot.Get() != currentSelectedSlot.Get()) {
        throw UpgradeScreenException("Selected skin not found");
    }
    DestroySlot(createdSkin.slot.Get());
    createdSkin = CreateSkin(skin);
    SetPickButtonAvailable(IsPickAvailable());
    Select(currentSelectedSlot, *createdSkin.slot);
    settings->equipSkin(skin);
}

void EquipmentPanel::RefreshWeapon(const WeaponEquipmentData& weapon) {
    RefreshWeaponSlot(createdWeapons, weapon, settings->hasAvailableWeaponUpgrade);
}

// Asks again for each filled slot and not just for the upgraded weapon, as the popup calls this
// after an upgrade to bring the marks of the others up to date.
void EquipmentPanel::RefreshWeaponsUpgrade() {
    for (const WeaponSlotPair& pair : createdWeapons) {
        if (pair.item && pair.slot) {
            pair.slot->RefreshUpgrade(settings->hasAvailableWeaponUpgrade(*pair.item));
        }
    }
}

void EquipmentPanel::HandleWeaponsMerge(const std::vector<WeaponEquipmentData>& oldWeapons,
                                        const WeaponEquipmentData& result) {
    HandleMerge(createdWeapons, oldWeapons, result);
}

void EquipmentPanel::HandleArtifactsMerge(const std::vector<ArtifactEquipmentData>& oldArtifacts,
                                          const ArtifactEquipmentData& result) {
    HandleMerge(createdArtifacts, oldArtifacts, result);
}

// The merged copy takes the first merged copy's slot; the slots of the other merged copies empty, since the
// player no longer owns those copies and the ship must not keep them.
template <class Item>
void EquipmentPanel::HandleMerge(std::vector<SlotPair<Item>>& pairs, const std::vector<Item>& oldItems,
                                 const Item& result) {
    // An emptied pair has no item and so no longer counts as merged.
    const auto isMerged = [&](const SlotPair<Item>& candidate) {
        return candidate.item && framework::Contains(oldItems, *candidate.item);
    };
    const auto pair = std::ranges::find_if(pairs, isMerged);
    // None of the merged copies was equipped, so the ship's equipment and the selection stay as
    // they are.
    if (pair == pairs.end()) {
        return;
    }
    const auto first = static_cast<std::size_t>(pair - pairs.begin());
    // Example: slots hold a1, b, a2, and a1 and a2 merge into r. first is 0, index 1 is kept,
    // index 2 is emptied, and EquipAt puts r at index 0 and stores {r, b}.
    for (std::size_t index = first + 1; index < pairs.size(); ++index) {
        if (isMerged(pairs[index])) {
            DestroySlot(pairs[index].slot.Get());
            // The empty optional is spelled with its type because a bare std::nullopt would fit
            // both the weapon and the artifact overload of CreateSlot.
            pairs[index] = CreateSlot(static_cast<int>(index), std::optional<Item>(), false, std::nullopt);
        }
    }
    // Last, so that the list it stores holds none of the old copies. It also selects the slot of
    // the result, even if another slot was selected before the merge.
    EquipAt(pairs, first, result);
}

// A ship can be picked only with enough weapons, enough artifacts and a skin. Filled slots are
// counted, so empty and locked ones without an item add nothing.
bool EquipmentPanel::IsPickAvailable() const {
    const auto weapons = std::ranges::count_if(
        createdWeapons, [](const WeaponSlotPair& pair) { return pair.item.has_value(); });
    const auto artifacts = std::ranges::count_if(
        createdArtifacts, [](const ArtifactSlotPair& pair) { return pair.item.has_value(); });
    return weapons >= EquipmentSlotsHelper::MinEquippedWeaponsCount &&
           artifacts >= EquipmentSlotsHelper::MinEquippedArtifactCount && createdSkin.item.has_value();
}

void EquipmentPanel::SetPickButtonAvailable(bool value) {
    if (pickButton) {
        pickButton->SetInteractable(value);
    }
}

void EquipmentPanel::DestroySlot(EquipmentSlot* slot) {
    if (!slot) {
        return;
    }
    // A slot given back to the pool is another owner's next: forget every mark that points at it.
    if (currentSelectedSlot.Get() == slot) {
        currentSelectedSlot = nullptr;
    }
    if (currentLockedSlot.Get() == slot) {
        currentLockedSlot = nullptr;
    }
    // The click handler has to go before the slot returns to the pool; otherwise clicks on its
    // next use would still reach this panel.
    slot->OnClicked.RemoveAll(this);
    EquipmentSlotFactory::DestroySlot(*slot);
}

// The button is optional. Its handler is added on each showing and taken off in OnHidden, so the
// two calls must come in pairs.
void EquipmentPanel::OnShow() {
    if (pickButton) {
        pickButton->OnClick.Add(this, &EquipmentPanel::HandlePickButtonClicked);
    }
}

// Slots go before the asset links are disposed, since their icons come from those links. Clearing
// the lists, the settings and the marks leaves the panel as Initialize expects to find it.
void EquipmentPanel::OnHidden() {
    if (pickButton) {
        pickButton->OnClick.RemoveAll(this);
    }
    for (const WeaponSlotPair& pair : createdWeapons) {
        DestroySlot(pair.slot.Get());
    }
    createdWeapons.clear();
    for (const ArtifactSlotPair& pair : createdArtifacts) {
        DestroySlot(pair.slot.Get());
    }
    createdArtifacts.clear();
    DestroySlot(createdSkin.slot.Get());
    createdSkin = {};
    for (const AssetLink& link : assetLinks) {
        link.Dispose();
    }
    assetLinks.clear();
    settings.reset();
    tutorialController = nullptr;
    isValid = false;
    currentSelectedSlot = nullptr;
    currentLockedSlot = nullptr;
}

void UpgradePanel::Describe(engine::Schema<UpgradePanel>& schema) {
    schema.Field("slotTemplatesContainer", &UpgradePanel::slotTemplatesContainer)
        .Field("nameLabel", &UpgradePanel::nameLabel)
        .Field("rarityItemsContainer", &UpgradePanel::rarityItemsContainer)
        .Field("mergeButton", &UpgradePanel::mergeButton)
        .Field("viewportRoot", &UpgradePanel::viewportRoot)
        .Field("tutorialSlotTemplate", &UpgradePanel::tutorialSlotTemplate)
        .Field("firstMergeHintLocalizationKey", &UpgradePanel::firstMergeHintLocalizationKey);
}

// As in the equipment panel, links are kept until OnHidden. Switching between kinds adds more of
// them, and those of the kind left behind are not released early.
const AssetLink& UpgradePanel::KeepLink(AssetLink link) {
    assetLinks.push_back(std::move(link));
    return assetLinks.back();
}

// The panel opens on the weapons. PlaceTutorial comes after that, because it needs a weapon slot
// to point at.
void UpgradePanel::Initialize(const UpgradePanelSettings& panelSettings,
                              const UpgradePanelStateSettings& panelStateSettings,
                              TutorialController tutorial) {
    settings = panelSettings;
    stateSettings = panelStateSettings;
    tutorialController = std::move(tutorial);
    assetLinks.clear();
    ConfigurePanel(EquipmentType::Weapons);
    PlaceTutorial();
}

// Points at the last weapon of the list, and throws if a tutorial is still due while the list is
// empty.
void UpgradePanel::PlaceTutorial() {
    if (!tutorialController || tutorialController->NoTutorialsLeft()) {
        return;
    }
    if (createdWeapons.empty()) {
        throw UpgradeScreenException("Tutorial slot not found");
    }
    tutorialController->SetInstantiateSettings(game::tutorials::UiTutorialPartIds::UpgradesSelectWeapon,
                                               {&createdWeapons.back().slot->Object(), tutorialSlotTemplate});
}

// Swaps the list to another kind. The old slots are found through currentPanelType, so that field
// may change only after they are destroyed; on the first call it is None and nothing is destroyed.
// With items w1, w2 and w3, three slots are made and w1 is selected and named. With no items the
// name is empty, the locked rarity item is shown and the merge button is off.
void UpgradePanel::ConfigurePanel(EquipmentType type) {
    DestroySlots(currentPanelType);
    std::string name;
    std::optional<game::WeaponRarity> rarity;
    bool hasItems = false;
    // One slot for each item; the first is selected, and its name and rarity head the panel.
    const auto fill = [&](auto& created, const auto& items, auto createSlot, const auto& title) {
        // createSlot is the member function for this kind, called on the panel; each returned pair
        // is stored in item order.
        for (const auto& item : items) {
            created.push_back((this->*createSlot)(item));
        }
        if (!created.empty()) {
            Select(currentSelectedSlot, *created.front().slot);
            std::tie(name, rarity) = title(*created.front().item);
            hasItems = true;
        }
    };
    switch (type) {
        case EquipmentType::Skin:
            // All skins share one title, so the first skin itself is not looked at. Its rarity is
            // WeaponRarity::None and not empty, so the rarity container needs an entry for None.
            fill(createdSkins, settings->getAllSkins(), &UpgradePanel::CreateSkinSlot, [this](const auto&) {
                return std::pair(settings->getTankLocalizedText(), std::optional(game::WeaponRarity::None));
            });
            break;
        case EquipmentType::Artifacts:
            fill(createdArtifacts, settings->getAllArtifacts(), &UpgradePanel::CreateArtifactSlot,
                 [this](const ArtifactEquipmentData& first) {
                     return std::pair(settings->getArtifactLocalizedText(first.Id()),
                                      std::optional(first.ArtifactRarity()));
                 });
            break;
        case EquipmentType::Weapons:
            fill(createdWeapons, settings->getAllWeaponsShip(), &UpgradePanel::CreateWeaponSlot,
                 [this](const WeaponEquipmentData& first) {
                     return std::pair(settings->getWeaponLocalizedText(first.Id()),
                                      std::optional(first.GetWeaponRarity()));
                 });
            break;
        default:
            throw UpgradeScreenException("Wrong equipment type");
    }
    SetTitle(name, rarity);
    currentPanelType = type;
    // Merging needs something in the list, and skins are not merged at all.
    SetMergeButtonActive(hasItems && type != EquipmentType::Skin);
}

void UpgradePanel::SetTitle(const std::string& name, std::optional<game::WeaponRarity> rarity) {
    nameLabel->SetText(name);
    rarityItemsContainer.Configure(rarity);
}

WeaponSlotPair UpgradePanel::CreateWeaponSlot(const WeaponEquipmentData& weapon) {
    const auto icon = KeepLink(settings->getWeaponAssetLink(weapon.Id()))
                          .GetAsset<game::content::WeaponGuiAssets>()
                          ->weaponIcon;
    WeaponSlotPair pair = EquipmentSlotFactory::CreateWeaponSlot(
        *viewportRoot, slotTemplatesContainer.GetTemplateByRarity(weapon.GetWeaponRarity()), weapon, false,
        std::nullopt, settings->hasAvailableWeaponUpgrade(weapon), icon);
    pair.slot->OnClicked.Add(this, &UpgradePanel::HandleWeaponSlotClicked);
    return pair;
}

ArtifactSlotPair UpgradePanel::CreateArtifactSlot(const ArtifactEquipmentData& artifact) {
    const auto icon = KeepLink(settings->getArtifactAssetLink(artifact.Id()))
                          .GetAsset<game::content::ArtifactGuiAssets>()
                          ->icon;
    ArtifactSlotPair pair = EquipmentSlotFactory::CreateArtifactSlot(
        *viewportRoot, slotTemplatesContainer.GetTemplateByRarity(artifact.ArtifactRarity()), artifact, false,
        std::nullopt, icon);
    pair.slot->OnClicked.Add(this, &UpgradePanel::HandleArtifactSlotClicked);
    return pair;
}

SkinSlotPair UpgradePanel::CreateSkinSlot(const SkinEquipmentData& skin) {
    const auto icon = KeepLink(settings->getTankUpgradeAssetLink())
                          .GetAsset<game::vehicles::TankUpgradeAssets>()
                          ->GetSkinIconById(skin.Id());
    SkinSlotPair pair = EquipmentSlotFactory::CreateSkinSlot(
        *viewportRoot, slotTemplatesContainer.GetTemplateByRarity(std::nullopt), skin, icon);
    pair.slot->OnClicked.Add(this, &UpgradePanel::HandleSkinSlotClicked);
    return pair;
}

void UpgradePanel::DestroySlot(EquipmentSlot* slot) {
    if (!slot) {
        return;
    }
    // The pool hands this slot to its next owner: a selection kept on it would deselect theirs.
    if (currentSelectedSlot.Get() == slot) {
        currentSelectedSlot = nullptr;
    }
    // Takes off whichever of the three click handlers was added, since they share this panel as
    // owner.
    slot->OnClicked.RemoveAll(this);
    EquipmentSlotFactory::DestroySlot(*slot);
}

// Types without a list, None among them, are passed over quietly, which the first ConfigurePanel
// after a showing depends on.
void UpgradePanel::DestroySlots(EquipmentType type) {
    const auto destroyAll = [this](auto& pairs) {
        for (const auto& pair : pairs) {
            DestroySlot(pair.slot.Get());
        }
        pairs.clear();
    };
    switch (type) {
        case EquipmentType::Weapons:
            destroyAll(createdWeapons);
            break;
        case EquipmentType::Artifacts:
            destroyAll(createdArtifacts);
            break;
        case EquipmentType::Skin:
            destroyAll(createdSkins);
            break;
        default:
            break;
    }
}

// Unlike in the equipment panel, one click both selects the weapon and opens its popup. A slot
// that is not in the list means the list and the slots no longer agree, and that throws.
void UpgradePanel::HandleWeaponSlotClicked(EquipmentSlot& slot) {
    const auto pair = FindBySlot(createdWeapons, &slot);
    if (pair == createdWeapons.end()) {
        throw UpgradeScreenException("Created weapon not found");
    }
    // A copy, because an upgrade or a merge can replace or move the entries of createdWeapons, and
    // a reference into the vector would not survive that.
    const WeaponEquipmentData weapon = *pair->item;
    Select(currentSelectedSlot, slot);
    SetTitle(settings->getWeaponLocalizedText(weapon.Id()), weapon.GetWeaponRarity());
    ShowWeaponPopup(*this, settings, weapon, stateSettings->getCurrentSelectedWeapon, tutorialController,
                    slot);
    if (tutorialController) {
        tutorialController->ReportTrigger(
            game::tutorials::UiTutorialElementAliases::UpgradeScreenSelectWeapon);
    }
}

void UpgradePanel::HandleArtifactSlotClicked(EquipmentSlot& slot) {
    const auto pair = FindBySlot(createdArtifacts, &slot);
    if (pair == createdArtifacts.end()) {
        throw UpgradeScreenException("Created artifact not found");
    }
    const ArtifactEquipmentData artifact = *pair->item;
    Select(currentSelectedSlot, slot);
    SetTitle(settings->getArtifactLocalizedText(artifact.Id()), artifact.ArtifactRarity());
    // The listeners are copied for the popup as in ShowWeaponPopup, so an equip request reaches
    // those wired at the time of the click.
    const auto listeners = OnArtifactEquipRequested;
    UpgradeScreenHelper::ShowUpgradeArtifactPopup(
        artifact, stateSettings->getCurrentSelectedArtifact, settings->notValidatedShipId,
        {this, [listeners](const ArtifactEquipmentData& chosen) { listeners.Raise(chosen); }});
}

// Skins have no popup here: the click only moves the selection and sets the title.
void UpgradePanel::HandleSkinSlotClicked(EquipmentSlot& slot) {
    const auto pair = FindBySlot(createdSkins, &slot);
    if (pair == createdSkins.end()) {
        throw UpgradeScreenException("Created special weapon not found");
    }
    Select(currentSelectedSlot, slot);
    SetTitle(settings->getTankLocalizedText(), std::nullopt);
}

// The hint comes before the first merge popup only. Once it has been marked as shown, the button
// opens the popup directly.
void UpgradePanel::HandleMergeButtonClicked() {
    if (UpgradeScreenHelper::WasMergePopupHintShown()) {
        OpenMergePopup();
        return;
    }
    UpgradeScreenHelper::ShowMergePopupHint(settings->getLocalizedTextByKey(firstMergeHintLocalizationKey),
                                            {this, [this] {
                                                 // The mark is set in the hint's callback and not
                                                 // when the hint opens, so a hint that never calls
                                                 // back is shown again at the next click.
                                                 UpgradeScreenHelper::SetMergePopupHintShown(true);
                                                 OpenMergePopup();
                                             }});
}

// The popup gets both callbacks, whichever kind is listed, and is told the kind through
// currentPanelType. They take the result first and the old copies second, the reverse of the
// equipment panel's merge handlers.
void UpgradePanel::OpenMergePopup() {
    UpgradeScreenHelper::ShowUpgradeMergePopup(
        currentPanelType, settings->notValidatedShipId,
        {this, [this](const WeaponEquipmentData& result,
                      const std::vector<WeaponEquipmentData>& old) { HandleWeaponsMerge(result, old); }},
        {this, [this](const ArtifactEquipmentData& result, const std::vector<ArtifactEquipmentData>& old) {
             HandleArtifactsMerge(result, old);
         }});
}

// The event is raised last, when the list already holds the result in place of the old copies. The
// new slot is not selected; if the selected slot was among the merged ones, nothing is selected
// until the next click.
void UpgradePanel::HandleWeaponsMerge(const WeaponEquipmentData& result,
                                      const std::vector<WeaponEquipmentData>& oldWeapons) {
    ReplaceMerged(createdWeapons, oldWeapons, "Merged created weapons not found");
    createdWeapons.push_back(CreateWeaponSlot(result));
    OnWeaponsMerged.Raise(result, oldWeapons);
}

void UpgradePanel::HandleArtifactsMerge(const ArtifactEquipmentData& result,
                                        const std::vector<ArtifactEquipmentData>& oldArtifacts) {
    ReplaceMerged(createdArtifacts, oldArtifacts, "Merged created artifacts not found");
    createdArtifacts.push_back(CreateArtifactSlot(result));
    OnArtifactsMerged.Raise(result, oldArtifacts);
}

// The merged copies' slots go; the merge's result takes a new one at the end.
template <class Item>
void UpgradePanel::ReplaceMerged(std::vector<SlotPair<Item>>& pairs, const std::vector<Item>& oldItems,
                                 const char* notFound) {
    const auto merged = [&](const SlotPair<Item>& pair) {
        return pair.item && framework::Contains(oldItems, *pair.item);
    };
    // Tested before anything is destroyed, so a merge that matches nothing throws and leaves the
    // list whole. One match is enough to go on.
    if (std::ranges::none_of(pairs, merged)) {
        throw UpgradeScreenException(notFound);
    }
    // Destroying and erasing are two passes: erasing inside the loop would invalidate its
    // iterators. The second pass still finds the same pairs, as DestroySlot leaves their items
    // alone. With a, b, c, d and old copies b and d, the list becomes a, c, and the caller then
    // appends the result.
    for (const SlotPair<Item>& pair : pairs) {
        if (merged(pair)) {
            DestroySlot(pair.slot.Get());
        }
    }
    std::erase_if(pairs, merged);
}

// Finds nothing while another kind is listed, because createdWeapons is empty then, and so does
// nothing.
void UpgradePanel::RefreshWeapon(const WeaponEquipmentData& weapon) {
    RefreshWeaponSlot(createdWeapons, weapon, settings->hasAvailableWeaponUpgrade);
}

void UpgradePanel::RefreshWeaponsUpgrade() {
    for (const WeaponSlotPair& pair : createdWeapons) {
        pair.slot->RefreshUpgrade(settings->hasAvailableWeaponUpgrade(*pair.item));
    }
}

// The button is both hidden and made unclickable, and both are undone together.
void UpgradePanel::SetMergeButtonActive(bool value) {
    if (mergeButton) {
        mergeButton->Object().SetActive(value);
        mergeButton->SetInteractable(value);
    }
}

void UpgradePanel::OnShow() {
    if (mergeButton) {
        mergeButton->OnClick.Add(this, &UpgradePanel::HandleMergeButtonClicked);
    }
}

// Only the listed kind has slots, but all three lists are emptied, which costs nothing for an
// empty one. Slots go before the links that hold their icons, and the type returns to None so that
// the next Initialize finds nothing to destroy.
void UpgradePanel::OnHidden() {
    if (mergeButton) {
        mergeButton->OnClick.RemoveAll(this);
    }
    DestroySlots(EquipmentType::Weapons);
    DestroySlots(EquipmentType::Artifacts);
    DestroySlots(EquipmentType::Skin);
    for (const AssetLink& link : assetLinks) {
        link.Dispose();
    }
    assetLinks.clear();
    currentSelectedSlot = nullptr;
    settings.reset();
    stateSettings.reset();
    tutorialController = nullptr;
    currentPanelType = EquipmentType::None;
}

}  // namespace gui::menus
