/*
 * Runs the two sides of the merge popup: a list in which equal copies are picked, and a row of
 * anchors that presents the picked items and the merge's result. Both panels have their slots made
 * by one EquipmentSlotCreator, and each keeps its own list of asset links, which it disposes only
 * when hidden. A tap in the list updates the marks and the count, then raises an event with the
 * item; a finished merge swaps the old copies' slots for the result's. Initialize has to come
 * first on each panel, since the other calls use the creator, settings and links it stores.
 */
#include "gui/popups/merge_panels.h"
#include "gui/popups/upgrade_popups.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/media/particle_system_wrapper.h"
#include "game/media/particle_systems_manager.h"

namespace gui::popups {

using game::EquipmentType;
using game::meta::ArtifactEquipmentData;
using game::meta::WeaponEquipmentData;
using menus::ArtifactSlotPair;
using menus::EquipmentSlot;
namespace EquipmentSlotFactory = menus::EquipmentSlotFactory;

using menus::WeaponSlotPair;

namespace {

[[noreturn]] void ThrowWrongType(EquipmentType type) {
    throw UpgradePopupException("Wrong equipment type " + engine::EnumName(type));
}

// Two copies are the same item when their ids match; a copy is itself when its unique id does.
template <class Item>
bool Contains(const std::vector<Item>& items, const Item& item) {
    // Compares UniqId and not Id: two copies of one item share the Id, and matching on that would
    // make ReplaceMerged drop copies that were not merged.
    return std::ranges::any_of(items, [&](const Item& other) { return other.UniqId() == item.UniqId(); });
}

// The two item types name their rarity getter differently. The constexpr branch lets the templates
// below compare rarities without knowing which kind they hold.
template <class Item>
game::WeaponRarity RarityOf(const Item& item) {
    if constexpr (std::is_same_v<Item, WeaponEquipmentData>) {
        return item.GetWeaponRarity();
    } else {
        return item.ArtifactRarity();
    }
}

}  // namespace

void EquipmentSlotCreator::Describe(engine::Schema<EquipmentSlotCreator>& schema) {
    schema.Field("slotTemplatesContainer", &EquipmentSlotCreator::slotTemplatesContainer);
}

WeaponSlotPair EquipmentSlotCreator::CreateWeapon(const WeaponEquipmentData& weapon,
                                                  engine::SceneObject& root, AssetLinks& assetLinks) {
    // The template depends on the rarity, so a merge result with a new rarity needs a new slot and
    // cannot take over an old one.
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(weapon.GetWeaponRarity());
    // The link goes into the caller's list before its asset is read, so the caller holds it for as
    // long as the slot shows the icon. Each call adds a link, even for an Id that is already in
    // the list.
    assetLinks.push_back(settings->getWeaponAssetLink(weapon.Id()));
    const auto icon = assetLinks.back().GetAsset<game::content::WeaponGuiAssets>()->weaponIcon;
    return EquipmentSlotFactory::CreateWeaponSlot(root, slotTemplate, weapon, false, std::nullopt, false,
                                                  icon);
}

ArtifactSlotPair EquipmentSlotCreator::CreateArtifact(const ArtifactEquipmentData& artifact,
                                                      engine::SceneObject& root, AssetLinks& assetLinks) {
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(artifact.ArtifactRarity());
    assetLinks.push_back(settings->getArtifactAssetLink(artifact.Id()));
    const auto icon = assetLinks.back().GetAsset<game::content::ArtifactGuiAssets>()->icon;
    return EquipmentSlotFactory::CreateArtifactSlot(root, slotTemplate, artifact, false, std::nullopt, icon);
}

std::vector<WeaponSlotPair> EquipmentSlotCreator::CreateWeapons(
    const std::vector<WeaponEquipmentData>& weapons, engine::SceneObject& root, AssetLinks& assetLinks) {
    std::vector<WeaponSlotPair> pairs;
    for (const WeaponEquipmentData& weapon : weapons) {
        pairs.push_back(CreateWeapon(weapon, root, assetLinks));
    }
    return pairs;
}

std::vector<ArtifactSlotPair> EquipmentSlotCreator::CreateArtifacts(
    const std::vector<ArtifactEquipmentData>& artifacts, engine::SceneObject& root, AssetLinks& assetLinks) {
    std::vector<ArtifactSlotPair> pairs;
    for (const ArtifactEquipmentData& artifact : artifacts) {
        pairs.push_back(CreateArtifact(artifact, root, assetLinks));
    }
    return pairs;
}

// Needs no settings, so the panels can still destroy their slots after this creator's own OnHidden
// has cleared them. The order in which the popup's parts are hidden therefore does not matter
// here.
void EquipmentSlotCreator::DestroySlot(EquipmentSlot& slot) {
    EquipmentSlotFactory::DestroySlot(slot);
}

void MergeSelectPanel::Describe(engine::Schema<MergeSelectPanel>& schema) {
    schema.Field("viewportRoot", &MergeSelectPanel::viewportRoot);
}

// ConfigurePanel goes last: it builds slots through the creator, fills the link list and asks the
// settings which copies are at the top rarity.
void MergeSelectPanel::Initialize(MergeSelectPanelSettings panelSettings, EquipmentSlotCreator& slotCreator) {
    settings = std::move(panelSettings);
    creator = slotCreator;
    selectedCount = 0;
    assetLinks.emplace();
    ConfigurePanel(settings->targetEquipmentType);
}

void MergeSelectPanel::ConfigurePanel(EquipmentType type) {
    switch (type) {
        case EquipmentType::Artifacts:
            // The list is stored before FollowAll, which walks the stored pairs and not the
            // returned ones.
            createdArtifacts =
                creator->CreateArtifacts(settings->getAllArtifacts(), *viewportRoot, *assetLinks);
            FollowAll<ArtifactEquipmentData>();
            return;
        case EquipmentType::Weapons:
            createdWeapons =
                creator->CreateWeapons(settings->getAllWeaponsShip(), *viewportRoot, *assetLinks);
            FollowAll<WeaponEquipmentData>();
            return;
        default:
            ThrowWrongType(type);
    }
}

// Gathers the members that differ between weapons and artifacts, so the click, reset and merge
// code is written once. The result holds references into the panel and its settings: erasing from
// or adding to `pairs` changes the panel's own list, and it must not outlive the call that asked
// for it. Settings must be present.
template <class Item>
MergeSelectPanel::Kind<Item> MergeSelectPanel::KindOf() {
    if constexpr (std::is_same_v<Item, WeaponEquipmentData>) {
        return {createdWeapons, settings->isWeaponMaxRarityReached, OnWeaponSlotClicked,
                "Created weapon not found", "Merged created weapons not found"};
    } else {
        return {createdArtifacts, settings->isArtifactMaxRarityReached, OnArtifactSlotClicked,
                "Created artifact not found", "Merged created artifacts not found"};
    }
}

template <class Item>
void MergeSelectPanel::FollowAll() {
    for (const menus::SlotPair<Item>& pair : KindOf<Item>().pairs) {
        Follow(pair);
    }
}

// A new slot gets its marks and its tap, and is locked from the start when its copy is at the top rarity.
template <class Item>
void MergeSelectPanel::Follow(const menus::SlotPair<Item>& pair) {
    marks.emplace_back(pair.slot.Get(), Marks{});
    // The handler finds its pair again by the slot's address at each tap. It keeps no reference to
    // the pair, because the vector moves its elements when it grows or when merged copies are
    // erased.
    pair.slot->OnClicked.Add(this, [this](EquipmentSlot& clicked) { HandleClick<Item>(clicked); });
    if (KindOf<Item>().isMaxRarity(*pair.item)) {
        SetMerge(*pair.slot, std::nullopt, true);
    }
}

// Changes only the marks that are given; nullopt leaves that mark as it is, so selecting a slot
// does not unlock it. The look and the stored mark are set together, because HandleClick judges a
// tap by the stored mark. A slot without an entry only changes its look.
void MergeSelectPanel::SetMerge(EquipmentSlot& slot, std::optional<bool> selected,
                                std::optional<bool> locked) {
    const auto found = std::ranges::find(marks, &slot, &std::pair<const EquipmentSlot*, Marks>::first);
    Marks* mark = found != marks.end() ? &found->second : nullptr;
    if (selected) {
        slot.SetMergeSelected(*selected);
        if (mark) {
            mark->selected = *selected;
        }
    }
    if (locked) {
        slot.SetMergeLocked(*locked);
        if (mark) {
            mark->locked = *locked;
        }
    }
}

// Takes one copy into the selection, then locks those that no longer fit. Say the list holds two
// copies of sword at rarity 1, one sword at rarity 2 and one bow at rarity 1. Tapping the first
// sword makes the count 1 and locks the rarity 2 sword and the bow, while the second sword stays
// open. With three copies chosen, a further tap returns at the first check.
template <class Item>
void MergeSelectPanel::HandleClick(EquipmentSlot& slot) {
    if (selectedCount >= MaxSelectedCount) {
        return;
    }
    const Kind<Item> kind = KindOf<Item>();
    const auto pair =
        std::ranges::find_if(kind.pairs, [&](const auto& entry) { return entry.slot.Get() == &slot; });
    if (pair == kind.pairs.end()) {
        throw UpgradePopupException(kind.notFound);
    }
    // A copy already chosen, or one that cannot join the choice, counts for nothing.
    const auto mark = std::ranges::find(marks, &slot, &std::pair<const EquipmentSlot*, Marks>::first);
    if (mark != marks.end() && (mark->second.selected || mark->second.locked)) {
        return;
    }
    // A copy, since a listener of the event below may replace the merged slots and so remove the
    // pair this came from.
    const Item tapped = *pair->item;
    SetMerge(slot, true, std::nullopt);
    ++selectedCount;
    const bool tappedAtMax = kind.isMaxRarity(tapped);
    for (const auto& [item, other] : kind.pairs) {
        // The tapped slot passes its own test and stays unlocked; its selected mark is what stops
        // a second tap.
        const bool mayJoin = item->Id() == tapped.Id() && RarityOf(*item) == RarityOf(tapped) && !tappedAtMax;
        if (!mayJoin) {
            SetMerge(*other, std::nullopt, true);
        }
    }
    // Raised last, so listeners already see the new SelectedCount and the locks.
    kind.clicked.Raise(tapped);
}

// Unlocks and deselects the slots, except that copies at the top rarity keep the lock Follow gave
// them, as they can never be merged.
template <class Item>
void MergeSelectPanel::Reset() {
    const Kind<Item> kind = KindOf<Item>();
    for (const auto& [item, slot] : kind.pairs) {
        if (!kind.isMaxRarity(*item)) {
            SetMerge(*slot, std::nullopt, false);
        }
        SetMerge(*slot, false, std::nullopt);
    }
}

void MergeSelectPanel::Cancel() {
    selectedCount = 0;
    switch (settings->targetEquipmentType) {
        case EquipmentType::Artifacts:
            Reset<ArtifactEquipmentData>();
            return;
        case EquipmentType::Weapons:
            Reset<WeaponEquipmentData>();
            return;
        default:
            ThrowWrongType(settings->targetEquipmentType);
    }
}

// Marks are keyed by raw address, and the pool may hand out the same slot again. An entry left
// behind would be found before the new one, and its selected mark would make the panel ignore taps
// on the new slot.
void MergeSelectPanel::Forget(const EquipmentSlot* slot) {
    std::erase_if(marks, [&](const auto& mark) { return mark.first == slot; });
}

void MergeSelectPanel::HandleWeaponsMerge(const WeaponEquipmentData& newWeapon,
                                          const std::vector<WeaponEquipmentData>& oldWeapons) {
    // Creation is passed as a function so that it runs only after the old copies are checked and
    // their slots removed. A failed check thus leaves no stray slot or link.
    ReplaceMerged(oldWeapons, [&] { return creator->CreateWeapon(newWeapon, *viewportRoot, *assetLinks); });
}

void MergeSelectPanel::HandleArtifactsMerge(const ArtifactEquipmentData& newArtifact,
                                            const std::vector<ArtifactEquipmentData>& oldArtifacts) {
    ReplaceMerged(oldArtifacts,
                  [&] { return creator->CreateArtifact(newArtifact, *viewportRoot, *assetLinks); });
}

// The merged copies' slots go, after checking that every one is listed; the result's slot, from `create`,
// joins at the end.
template <class Item, class Create>
void MergeSelectPanel::ReplaceMerged(const std::vector<Item>& oldItems, const Create& create) {
    // Works in two passes, so a missing copy throws while the list is still whole. The selection
    // count and the locks on the remaining slots are not touched here; Cancel resets them.
    const Kind<Item> kind = KindOf<Item>();
    for (const Item& old : oldItems) {
        if (std::ranges::none_of(kind.pairs,
                                 [&](const auto& pair) { return pair.item->UniqId() == old.UniqId(); })) {
            throw UpgradePopupException(kind.mergedNotFound);
        }
    }
    std::erase_if(kind.pairs, [&](const menus::SlotPair<Item>& pair) {
        if (!Contains(oldItems, *pair.item)) {
            return false;
        }
        // The tap handler, the mark and then the slot itself go in this order, so a slot given
        // back to the pool no longer calls this panel.
        pair.slot->OnClicked.RemoveAll(this);
        Forget(pair.slot.Get());
        creator->DestroySlot(*pair.slot);
        return true;
    });
    menus::SlotPair<Item> added = create();
    // Follow records the slot's address and not the pair's, so moving the pair into the list
    // afterwards is harmless.
    Follow(added);
    kind.pairs.push_back(std::move(added));
}

void MergeSelectPanel::DestroyPanel() {
    const auto destroy = [this](const auto& pairs) {
        for (const auto& [item, slot] : pairs) {
            if (slot) {
                slot->OnClicked.RemoveAll(this);
                creator->DestroySlot(*slot);
            }
        }
    };
    destroy(createdWeapons);
    destroy(createdArtifacts);
    createdWeapons.clear();
    createdArtifacts.clear();
    marks.clear();
}

// The slots go before the links are disposed, so no slot of this panel still shows an icon whose
// link is gone. Without a creator, as when the panel was never initialized or is already hidden,
// there are no slots to destroy and the rest only clears.
void MergeSelectPanel::OnHidden() {
    if (creator) {
        DestroyPanel();
    }
    if (assetLinks) {
        for (const auto& link : *assetLinks) {
            link.Dispose();
        }
    }
    assetLinks.reset();
    selectedCount = 0;
    settings.reset();
    creator = nullptr;
}

void MergeEffectsHelper::EffectSlot::Describe(engine::Schema<EffectSlot>& schema) {
    schema.Field("slot", &EffectSlot::slot).Field("effectTemplate", &EffectSlot::effectTemplate);
}

void MergeEffectsHelper::Describe(engine::Schema<MergeEffectsHelper>& schema) {
    schema.Field("processEffects", &MergeEffectsHelper::processEffects)
        .Field("resultEffect", &MergeEffectsHelper::resultEffect)
        .Field("processEffectsDuration", &MergeEffectsHelper::processEffectsDuration)
        .Field("resultEffectDuration", &MergeEffectsHelper::resultEffectDuration);
}

// An effect without a slot or template, or a missing particle manager, is skipped silently; the
// sequence still runs its full time and reports.
void MergeEffectsHelper::Spawn(const EffectSlot& effect) const {
    if (!effect.IsNotPrepared() && particles) {
        particles->Spawn(effect.effectTemplate, effect.slot.Get());
    }
}

// With the default durations the process effects start at 0 s, the result effect at 0.8 s and the
// callback comes at 1.4 s. The intervals alone set this timing, not the length of the particle
// effects.
void MergeEffectsHelper::ShowEffects(engine::Action<> onShownCallback) {
    engine::KillTweens(this);
    engine::Sequence(this)
        .AppendCallback({this,
                         [this] {
                             for (const EffectSlot& effect : processEffects) {
                                 Spawn(effect);
                             }
                         }})
        .AppendInterval(processEffectsDuration)
        .AppendCallback({this, [this] { Spawn(resultEffect); }})
        .AppendInterval(resultEffectDuration)
        .AppendCallback(std::move(onShownCallback))
        .SetId(this);
}

void MergeEffectsHelper::OnHidden() {
    engine::KillTweens(this);
    particles = nullptr;
}

void MergePresenterPanel::Describe(engine::Schema<MergePresenterPanel>& schema) {
    schema.Field("slots", &MergePresenterPanel::slots)
        .Field("effectsHelper", &MergePresenterPanel::effectsHelper);
}

void MergePresenterPanel::Initialize(
    EquipmentType targetType, EquipmentSlotCreator& creator,
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager) {
    targetEquipmentType = targetType;
    slotCreator = creator;
    effectsHelper->Initialize(particleSystemsManager);
    assetLinks.emplace();
}

// The number of items shown is the index of the next free anchor: three chosen items fill 0 to 2,
// and the result goes to 3, which needs a fourth anchor.
engine::SceneObject& MergePresenterPanel::NextAnchor(std::size_t shown) const {
    if (shown >= slots.size()) {
        throw UpgradePopupException("There is no any slot for creation");
    }
    return *slots[shown];
}

void MergePresenterPanel::CreateWeapon(const WeaponEquipmentData& weapon) {
    if (!createdWeapons) {
        createdWeapons.emplace();
    }
    // The anchor is looked up before the slot is made, so a full row throws without creating a
    // slot or a link.
    engine::SceneObject& anchor = NextAnchor(createdWeapons->size());
    createdWeapons->push_back(slotCreator->CreateWeapon(weapon, anchor, *assetLinks));
}

void MergePresenterPanel::CreateArtifact(const ArtifactEquipmentData& artifact) {
    if (!createdArtifacts) {
        createdArtifacts.emplace();
    }
    engine::SceneObject& anchor = NextAnchor(createdArtifacts->size());
    createdArtifacts->push_back(slotCreator->CreateArtifact(artifact, anchor, *assetLinks));
}

void MergePresenterPanel::HandleMerge(engine::Action<> onShownCallback) {
    effectsHelper->ShowEffects(std::move(onShownCallback));
}

// Returns copies of the items, so the answer stays valid after the slots are destroyed.
std::optional<std::vector<WeaponEquipmentData>> MergePresenterPanel::SelectedWeapons() const {
    if (!createdWeapons) {
        return std::nullopt;
    }
    std::vector<WeaponEquipmentData> selected;
    for (const auto& [weapon, slot] : *createdWeapons) {
        selected.push_back(*weapon);
    }
    return selected;
}

std::optional<std::vector<ArtifactEquipmentData>> MergePresenterPanel::SelectedArtifacts() const {
    if (!createdArtifacts) {
        return std::nullopt;
    }
    std::vector<ArtifactEquipmentData> selected;
    for (const auto& [artifact, slot] : *createdArtifacts) {
        selected.push_back(*artifact);
    }
    return selected;
}

// The icon links stay until the panel is hidden.
void MergePresenterPanel::DestroySlots() {
    const auto destroy = [this](auto& pairs) {
        if (!pairs) {
            return;
        }
        for (const auto& [item, slot] : *pairs) {
            if (slot) {
                slotCreator->DestroySlot(*slot);
            }
        }
        // Back to no list and not an empty one, so the Selected methods return nullopt again and
        // the next item starts at the first anchor.
        pairs.reset();
    };
    switch (targetEquipmentType) {
        case EquipmentType::Weapons:
            destroy(createdWeapons);
            return;
        case EquipmentType::Artifacts:
            destroy(createdArtifacts);
            return;
        default:
            ThrowWrongType(targetEquipmentType);
    }
}

void MergePresenterPanel::OnHidden() {
    // The creator is set only between Initialize and hiding, so it tells whether a valid kind was
    // given. Without this check, a panel that was never initialized would throw for the kind None.
    if (slotCreator) {
        DestroySlots();
    }
    if (assetLinks) {
        for (const auto& link : *assetLinks) {
            link.Dispose();
        }
    }
    assetLinks.reset();
    slotCreator = nullptr;
}

}  // namespace gui::popups
