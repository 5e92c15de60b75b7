#include "gui/popups/merge_panels.h"
#include "gui/popups/upgrade_popups.h"

#include <algorithm>

#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "game/battle/arena/effects/particle_system_wrapper.h"
#include "game/battle/weapons/artifacts.h"
#include "game/battle/weapons/weapon_config.h"
#include "game/media/particle_systems_manager.h"

namespace gui::popups {

using game::EquipmentType;
using game::meta::ArtifactEquipmentData;
using game::meta::WeaponEquipmentData;
using menus::ArtifactSlotPair;
using menus::EquipmentSlot;
using menus::EquipmentSlotFactory;

using menus::WeaponSlotPair;

namespace {

[[noreturn]] void ThrowWrongType(EquipmentType type) {
    throw UpgradePopupException("Wrong equipment type " + engine::EnumName(type));
}

// Two copies are the same item when their ids match; a copy is itself when its unique id does.
template <class Item>
bool Contains(const std::vector<Item>& items, const Item& item) {
    return std::ranges::any_of(items, [&](const Item& other) { return other.UniqId() == item.UniqId(); });
}

template <class Item>
game::WeaponRarity RarityOf(const Item& item) {
    if constexpr (std::is_same_v<Item, WeaponEquipmentData>) {
        return item.GetWeaponRarity();
    } else {
        return item.ArtifactRarity();
    }
}

}  // namespace

// --- EquipmentSlotCreator ---

void EquipmentSlotCreator::Describe(engine::Schema<EquipmentSlotCreator>& schema) {
    schema.Field("slotTemplatesContainer", &EquipmentSlotCreator::slotTemplatesContainer);
}

WeaponSlotPair EquipmentSlotCreator::CreateWeapon(const WeaponEquipmentData& weapon,
                                                  engine::SceneObject& root, AssetLinks& assetLinks) {
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(weapon.GetWeaponRarity());
    assetLinks.push_back(settings->getWeaponAssetLink(weapon.Id()));
    const auto icon = assetLinks.back().GetAsset<game::weapons::WeaponGuiAssets>()->weaponIcon;
    return EquipmentSlotFactory::CreateWeaponSlot(root, slotTemplate, weapon, false, std::nullopt, false,
                                                  icon);
}

ArtifactSlotPair EquipmentSlotCreator::CreateArtifact(const ArtifactEquipmentData& artifact,
                                                      engine::SceneObject& root, AssetLinks& assetLinks) {
    const auto& slotTemplate = slotTemplatesContainer.GetTemplateByRarity(artifact.ArtifactRarity());
    assetLinks.push_back(settings->getArtifactAssetLink(artifact.Id()));
    const auto icon = assetLinks.back().GetAsset<game::weapons::ArtifactGuiAssets>()->icon;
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

void EquipmentSlotCreator::DestroySlot(EquipmentSlot& slot) {
    EquipmentSlotFactory::DestroySlot(slot);
}

// --- MergeSelectPanel ---

void MergeSelectPanel::Describe(engine::Schema<MergeSelectPanel>& schema) {
    schema.Field("viewportRoot", &MergeSelectPanel::viewportRoot);
}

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
            createdArtifacts =
                creator->CreateArtifacts(settings->getAllArtifacts(), *viewportRoot, *assetLinks);
            for (const auto& [artifact, slot] : createdArtifacts) {
                marks.emplace_back(slot.Get(), Marks{});
                slot->OnClicked.Add(this, [this](EquipmentSlot& clicked) {
                    HandleClick(clicked, createdArtifacts, settings->isArtifactMaxRarityReached,
                                "Created artifact not found", OnArtifactSlotClicked);
                });
                if (settings->isArtifactMaxRarityReached(*artifact)) {
                    SetMerge(*slot, std::nullopt, true);
                }
            }
            return;
        case EquipmentType::Weapons:
            createdWeapons =
                creator->CreateWeapons(settings->getAllWeaponsShip(), *viewportRoot, *assetLinks);
            for (const auto& [weapon, slot] : createdWeapons) {
                marks.emplace_back(slot.Get(), Marks{});
                slot->OnClicked.Add(this, [this](EquipmentSlot& clicked) {
                    HandleClick(clicked, createdWeapons, settings->isWeaponMaxRarityReached,
                                "Created weapon not found", OnWeaponSlotClicked);
                });
                if (settings->isWeaponMaxRarityReached(*weapon)) {
                    SetMerge(*slot, std::nullopt, true);
                }
            }
            return;
        default:
            ThrowWrongType(type);
    }
}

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

template <class Item>
void MergeSelectPanel::HandleClick(EquipmentSlot& slot, std::vector<menus::SlotPair<Item>>& pairs,
                                   const engine::Function<bool(const Item&)>& isMaxRarity,
                                   const char* notFound, engine::Event<const Item&>& clicked) {
    if (selectedCount >= MaxSelectedCount) {
        return;
    }
    const auto pair =
        std::ranges::find_if(pairs, [&](const auto& entry) { return entry.second.Get() == &slot; });
    if (pair == pairs.end()) {
        throw UpgradePopupException(notFound);
    }
    // A copy already chosen, or one that cannot join the choice, counts for nothing.
    const auto mark = std::ranges::find(marks, &slot, &std::pair<const EquipmentSlot*, Marks>::first);
    if (mark != marks.end() && (mark->second.selected || mark->second.locked)) {
        return;
    }
    const Item tapped = *pair->first;
    SetMerge(slot, true, std::nullopt);
    ++selectedCount;
    const bool tappedAtMax = isMaxRarity(tapped);
    for (const auto& [item, other] : pairs) {
        const bool mayJoin = item->Id() == tapped.Id() && RarityOf(*item) == RarityOf(tapped) && !tappedAtMax;
        if (!mayJoin) {
            SetMerge(*other, std::nullopt, true);
        }
    }
    clicked.Raise(tapped);
}

template <class Item>
void MergeSelectPanel::Reset(std::vector<menus::SlotPair<Item>>& pairs,
                             const engine::Function<bool(const Item&)>& isMaxRarity) {
    for (const auto& [item, slot] : pairs) {
        if (!isMaxRarity(*item)) {
            SetMerge(*slot, std::nullopt, false);
        }
        SetMerge(*slot, false, std::nullopt);
    }
}

void MergeSelectPanel::Cancel() {
    selectedCount = 0;
    switch (settings->targetEquipmentType) {
        case EquipmentType::Artifacts:
            Reset(createdArtifacts, settings->isArtifactMaxRarityReached);
            return;
        case EquipmentType::Weapons:
            Reset(createdWeapons, settings->isWeaponMaxRarityReached);
            return;
        default:
            ThrowWrongType(settings->targetEquipmentType);
    }
}

void MergeSelectPanel::Forget(const EquipmentSlot* slot) {
    std::erase_if(marks, [&](const auto& mark) { return mark.first == slot; });
}

void MergeSelectPanel::HandleWeaponsMerge(const WeaponEquipmentData& newWeapon,
                                          const std::vector<WeaponEquipmentData>& oldWeapons) {
    for (const WeaponEquipmentData& old : oldWeapons) {
        if (std::ranges::none_of(createdWeapons,
                                 [&](const auto& pair) { return pair.first->UniqId() == old.UniqId(); })) {
            throw UpgradePopupException("Merged created weapons not found");
        }
    }
    std::erase_if(createdWeapons, [&](const WeaponSlotPair& pair) {
        if (!Contains(oldWeapons, *pair.first)) {
            return false;
        }
        pair.second->OnClicked.RemoveAll(this);
        Forget(pair.second.Get());
        creator->DestroySlot(*pair.second);
        return true;
    });
    WeaponSlotPair added = creator->CreateWeapon(newWeapon, *viewportRoot, *assetLinks);
    marks.emplace_back(added.second.Get(), Marks{});
    added.second->OnClicked.Add(this, [this](EquipmentSlot& clicked) {
        HandleClick(clicked, createdWeapons, settings->isWeaponMaxRarityReached, "Created weapon not found",
                    OnWeaponSlotClicked);
    });
    if (settings->isWeaponMaxRarityReached(newWeapon)) {
        SetMerge(*added.second, std::nullopt, true);
    }
    createdWeapons.push_back(std::move(added));
}

void MergeSelectPanel::HandleArtifactsMerge(const ArtifactEquipmentData& newArtifact,
                                            const std::vector<ArtifactEquipmentData>& oldArtifacts) {
    for (const ArtifactEquipmentData& old : oldArtifacts) {
        if (std::ranges::none_of(createdArtifacts,
                                 [&](const auto& pair) { return pair.first->UniqId() == old.UniqId(); })) {
            throw UpgradePopupException("Merged created artifacts not found");
        }
    }
    std::erase_if(createdArtifacts, [&](const ArtifactSlotPair& pair) {
        if (!Contains(oldArtifacts, *pair.first)) {
            return false;
        }
        pair.second->OnClicked.RemoveAll(this);
        Forget(pair.second.Get());
        creator->DestroySlot(*pair.second);
        return true;
    });
    ArtifactSlotPair added = creator->CreateArtifact(newArtifact, *viewportRoot, *assetLinks);
    marks.emplace_back(added.second.Get(), Marks{});
    added.second->OnClicked.Add(this, [this](EquipmentSlot& clicked) {
        HandleClick(clicked, createdArtifacts, settings->isArtifactMaxRarityReached,
                    "Created artifact not found", OnArtifactSlotClicked);
    });
    if (settings->isArtifactMaxRarityReached(newArtifact)) {
        SetMerge(*added.second, std::nullopt, true);
    }
    createdArtifacts.push_back(std::move(added));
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

// --- MergeEffectsHelper ---

void MergeEffectsHelper::EffectSlot::Describe(engine::Schema<EffectSlot>& schema) {
    schema.Field("slot", &EffectSlot::slot).Field("effectTemplate", &EffectSlot::effectTemplate);
}

void MergeEffectsHelper::Describe(engine::Schema<MergeEffectsHelper>& schema) {
    schema.Field("processEffects", &MergeEffectsHelper::processEffects)
        .Field("resultEffect", &MergeEffectsHelper::resultEffect)
        .Field("processEffectsDuration", &MergeEffectsHelper::processEffectsDuration)
        .Field("resultEffectDuration", &MergeEffectsHelper::resultEffectDuration);
}

void MergeEffectsHelper::Spawn(const EffectSlot& effect) const {
    if (!effect.IsNotPrepared() && particles) {
        particles->Spawn(effect.effectTemplate, effect.slot.Get());
    }
}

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

// --- MergePresenterPanel ---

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
