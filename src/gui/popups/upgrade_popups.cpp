/*
 * Backs two popups, one for a weapon that can be levelled and equipped and one for an artifact
 * that can only be equipped. The settings objects hold the rules: they query the services and hand
 * the info views a set of callbacks. The popups turn those answers into button states and labels,
 * and pass clicks back to the settings or the caller. After a weapon level-up the shared weapon
 * record is raised, so the same callbacks return new values and the views only need a refresh.
 * Each popup's Initialize comes before its other steps, and handlers are held between OnShow and
 * OnHidden.
 */
#include "gui/popups/upgrade_popups.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/content/external_game_settings_service.h"
#include "game/content/settings/weapon_settings.h"
#include "game/media/localization_service.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/currency_prefs.h"
#include "game/services/ui/formatted_text_field.h"
#include "game/tutorials/ui_tutorials.h"

namespace gui::popups {

using game::WeaponRarity;
namespace EquipmentSlotFactory = menus::EquipmentSlotFactory;

namespace {

// A bonus in percent, as the player reads it: "+25%", "+7.5%".
std::string PercentText(float value) {
    return "+" + engine::FormatFloat(value, "0.##") + "%";
}

}  // namespace

bool UpgradeWeaponPopupSettings::IsUpgradeAvailable() const {
    return weaponsUpgradeService->IsAvailableToUpgrade(*targetWeapon);
}

// The top level depends on rarity, so two copies of one weapon can have different limits.
bool UpgradeWeaponPopupSettings::IsMaxLevelReached() const {
    return weaponsService->IsMaxLevelReached(targetWeapon->GetWeaponRarity(), targetWeapon->WeaponLevel());
}

int UpgradeWeaponPopupSettings::GetUpgradeCost() const {
    // There is no next level to price at the top, so callers check IsMaxLevelReached first, as
    // ConfigureUpgradeButton does.
    if (IsMaxLevelReached()) {
        throw UpgradePopupException("Can not get upgrade cost");
    }
    return weaponsUpgradeService->GetCoinsCountToLevelUp(*targetWeapon);
}

int UpgradeWeaponPopupSettings::GetCurrencyCount() const {
    return playerPrefsService->SoftCurrency().CurrencyCount();
}

bool UpgradeWeaponPopupSettings::TryUpgrade() {
    // A refusal returns before the shared record is touched, so the record and what the service
    // stored stay in step.
    if (!weaponsUpgradeService->TryUpgradeWeapon(*targetWeapon, notValidatedShipId)) {
        return false;
    }
    // The service stored the raised copy; the shared record follows it.
    targetWeapon->IncreaseLevel(weaponsService->GetMaxLevel(targetWeapon->GetWeaponRarity()));
    return true;
}

// A weapon whose id is not on the ship can be equipped. If that id is already carried, equipping
// makes sense only as a swap with the selected weapon of the same id but another rarity or level.
// With A at level 3 carried and selected, A at level 4 is allowed and an identical A is not; with
// B selected, no copy of A is.
bool UpgradeWeaponPopupSettings::IsEquipAvailable() const {
    // With no selection callback this counts as nothing selected, which rules out the swap case.
    const std::optional<WeaponEquipmentData> selected =
        getSelectedWeapon ? getSelectedWeapon() : std::nullopt;
    const auto equipped = equipmentService->GetEquippedWeapons(notValidatedShipId);
    const bool alreadyEquipped = std::ranges::any_of(
        equipped, [&](const WeaponEquipmentData& weapon) { return weapon.Id() == targetWeapon->Id(); });
    return !alreadyEquipped || (selected && selected->Id() == targetWeapon->Id() &&
                                (selected->GetWeaponRarity() != targetWeapon->GetWeaponRarity() ||
                                 selected->WeaponLevel() != targetWeapon->WeaponLevel()));
}

bool UpgradeWeaponPopupSettings::IsTargetEquipped() const {
    const auto equipped = equipmentService->GetEquippedWeapons(notValidatedShipId);
    // Compares whole records, unlike IsEquipAvailable, which looks for the id alone. A spare copy
    // that differs from the carried one is therefore not reported as equipped.
    return std::ranges::find(equipped, *targetWeapon) != equipped.end();
}

int UpgradeWeaponPopupSettings::CalculateWeaponDamage(int level) const {
    const game::content::ExternalWeaponSettings* settings =
        &externalGameSettingsService->GetWeaponSettings(targetWeapon->Id(), false);
    // A weapon may name another one whose damage table it uses. The redirection is followed once;
    // a further one in the second weapon's settings is not looked at.
    if (settings->TargetDamageId()) {
        settings = &externalGameSettingsService->GetWeaponSettings(*settings->TargetDamageId(), false);
    }
    const std::vector<int> damage = settings->Damage();
    // Levels count from 1 and the table from 0. With ten entries, level 1 reads index 0 and level
    // 10 reads index 9; level 0 is held at index 0 and level 11 at index 9.
    const int index = std::clamp(level - 1, 0, static_cast<int>(damage.size()) - 1);
    return damage[static_cast<std::size_t>(index)];
}

std::optional<int> UpgradeWeaponPopupSettings::GetUpgradeLevelDamage() const {
    // No value means that there is no gain to show, which the info view takes as the sign to hide
    // that line.
    if (!IsUpgradeAvailable()) {
        return std::nullopt;
    }
    const int level = targetWeapon->WeaponLevel();
    // The gain of the next level alone, not the total. With damages 100, 120, 150 and 190, a
    // weapon at level 3 gives 190 - 150 = 40.
    return CalculateWeaponDamage(level + 1) - CalculateWeaponDamage(level);
}

// Takes the rarity as an argument instead of using the weapon's own, because the presenter asks
// for the bonus of each rarity it lists.
float UpgradeWeaponPopupSettings::GetWeaponRarityBonus(WeaponRarity rarity) const {
    return externalGameSettingsService->GetWeaponRarityBonusContainer()
               .GetBonusConfig(targetWeapon->Id())
               .GetBonusByRarity(rarity) *
           MultiplierToPercent;
}

// Built on the first call and kept, so later calls return the same object. Several callbacks
// capture this, so the settings must stay at the same address and outlive the views that use them.
const UpgradeWeaponInfoSettings& UpgradeWeaponPopupSettings::GetUpgradeWeaponInfoSettings() {
    if (!infoSettings) {
        UpgradeWeaponInfoSettings info;
        // Shares the weapon record instead of taking a snapshot, so the info view sees the level
        // that TryUpgrade raises.
        info.targetWeapon = targetWeapon;
        // Fetched once and captured by the callbacks, since what they read from it depends on the
        // weapon's id and not on its level.
        const auto config = weaponsService->GetConfig(targetWeapon->Id());
        info.getLocalizedName = [this, config] {
            return localizationService->GetTextForKey(config->nameLocalizationKey);
        };
        info.getMaxLevel = [this] { return weaponsService->GetMaxLevel(targetWeapon->GetWeaponRarity()); };
        info.getWeaponType = [config] { return config->MotionType(); };
        // The level is read when the callback runs, not when it is made, so a refresh after a
        // level-up shows the new damage.
        info.getDamage = [this] { return CalculateWeaponDamage(targetWeapon->WeaponLevel()); };
        info.getUpgradeLevelDamage = [this] { return GetUpgradeLevelDamage(); };
        info.getCooldown = [config] { return config->CommonShotCooldown(); };
        info.hasAvailableUpgrade = [this] { return IsUpgradeAvailable(); };
        info.getWeaponAssetsLink = [config] { return config->guiAssetsLink; };
        infoSettings = std::move(info);
    }
    return *infoSettings;
}

const RarityBonusPresenterSettings& UpgradeWeaponPopupSettings::GetRarityBonusPresenterSettings() {
    if (!bonusSettings) {
        // The current rarity is fixed at the first call, while the bonuses are looked up whenever
        // they are asked for. Levelling up does not call for a new object, as TryUpgrade raises
        // only the level.
        bonusSettings = RarityBonusPresenterSettings{
            .currentRarity = targetWeapon->GetWeaponRarity(),
            .getBonus = [this](WeaponRarity rarity) { return GetWeaponRarityBonus(rarity); }};
    }
    return *bonusSettings;
}

// The weapon rule without levels: a carried id can be equipped again only in place of a selected
// copy of another rarity. With a carried and selected artifact, a copy of the same rarity is
// refused.
bool UpgradeArtifactPopupSettings::IsEquipAvailable() const {
    const std::optional<ArtifactEquipmentData> selected =
        getSelectedArtifact ? getSelectedArtifact() : std::nullopt;
    const auto equipped = equipmentService->GetEquippedArtifacts(notValidatedShipId);
    const bool alreadyEquipped = std::ranges::any_of(equipped, [&](const ArtifactEquipmentData& artifact) {
        return artifact.Id() == targetArtifact.Id();
    });
    return !alreadyEquipped || (selected && selected->Id() == targetArtifact.Id() &&
                                selected->ArtifactRarity() != targetArtifact.ArtifactRarity());
}

bool UpgradeArtifactPopupSettings::IsTargetEquipped() const {
    const auto equipped = equipmentService->GetEquippedArtifacts(notValidatedShipId);
    // Looks for an equal record, so another copy of a carried artifact with a different rarity
    // does not count as equipped.
    return std::ranges::find(equipped, targetArtifact) != equipped.end();
}

float UpgradeArtifactPopupSettings::GetArtifactRarityBonus() const {
    return externalGameSettingsService->ArtifactRarityBonusContainer()
               .GetBonusConfig(targetArtifact.Id())
               .GetBonusByRarity(targetArtifact.ArtifactRarity()) *
           MultiplierToPercent;
}

// Cached and tied to this object in the same way as the weapon version. No callback here follows a
// level, so the view reads them once and needs no refresh.
const UpgradeArtifactInfoSettings& UpgradeArtifactPopupSettings::GetUpgradeArtifactInfoSettings() {
    if (!infoSettings) {
        UpgradeArtifactInfoSettings info;
        info.targetArtifact = targetArtifact;
        const auto config = artifactsService->GetConfig(targetArtifact.Id());
        info.getLocalizedName = [this, config] {
            return localizationService->GetTextForKey(config->localizationKey);
        };
        info.getArtifactType = [config] { return config->Type(); };
        info.getArtifactEffect = [this] { return GetArtifactRarityBonus(); };
        info.getArtifactAssetsLink = [config] { return config->guiAssetsLink; };
        infoSettings = std::move(info);
    }
    return *infoSettings;
}

void UpgradeWeaponInfo::Describe(engine::Schema<UpgradeWeaponInfo>& schema) {
    schema.Field("weaponCellRoot", &UpgradeWeaponInfo::weaponCellRoot)
        .Field("weaponNameLabel", &UpgradeWeaponInfo::weaponNameLabel)
        .Field("levelLabel", &UpgradeWeaponInfo::levelLabel)
        .Field("slotTemplatesContainer", &UpgradeWeaponInfo::slotTemplatesContainer)
        .Field("rarityItemsContainer", &UpgradeWeaponInfo::rarityItemsContainer)
        .Field("typeLabel", &UpgradeWeaponInfo::typeLabel)
        .Field("damageLabel", &UpgradeWeaponInfo::damageLabel)
        .Field("nextLevelDamageObject", &UpgradeWeaponInfo::nextLevelDamageObject)
        .Field("nextLevelDamageLabel", &UpgradeWeaponInfo::nextLevelDamageLabel)
        .Field("featureLabel", &UpgradeWeaponInfo::featureLabel)
        .Field("featureValue", &UpgradeWeaponInfo::featureValue);
}

void UpgradeWeaponInfo::Initialize(const UpgradeWeaponInfoSettings& infoSettings) {
    settings = infoSettings;
    const WeaponEquipmentData& weapon = *settings->targetWeapon;
    // The link is kept in a member because the created slot uses an icon from it; OnHidden lets go
    // of it once the slot is gone.
    weaponAssetsLink = settings->getWeaponAssetsLink();
    const auto icon = weaponAssetsLink.GetAsset<game::content::WeaponGuiAssets>()->weaponIcon;
    createdSlot = EquipmentSlotFactory::CreateWeaponSlot(
                      *weaponCellRoot, slotTemplatesContainer.GetTemplateByRarity(weapon.GetWeaponRarity()),
                      weapon, false, std::nullopt, settings->hasAvailableUpgrade(), icon)
                      .slot;
    weaponNameLabel->SetText(settings->getLocalizedName());
    rarityItemsContainer.Configure(weapon.GetWeaponRarity());
    typeLabel->SetText(settings->getWeaponType());
    featureLabel->SetText("Cooldown");
    featureValue->SetText(engine::Format("{0}", settings->getCooldown()));
    // The level, damage and gain are left to Refresh, which needs createdSlot and so has to come
    // after the slot is made.
    Refresh();
}

// Updates only what a level-up can change. The name, type, cooldown and rarity stay as Initialize
// set them, so a new value that depends on the level belongs here.
void UpgradeWeaponInfo::Refresh() {
    const WeaponEquipmentData& weapon = *settings->targetWeapon;
    createdSlot->RefreshUpgrade(settings->hasAvailableUpgrade());
    createdSlot->RefreshLevel(weapon.WeaponLevel());
    levelLabel->SetTextParameters(std::to_string(weapon.WeaponLevel()),
                                  std::to_string(settings->getMaxLevel()));
    damageLabel->SetText(std::to_string(settings->getDamage()));
    const std::optional<int> gain = settings->getUpgradeLevelDamage();
    // The whole object is hidden when there is no gain; the label may then still hold its old
    // text, which is not seen.
    nextLevelDamageObject->SetActive(gain.has_value());
    if (gain) {
        nextLevelDamageLabel->SetText("+" + std::to_string(*gain));
    }
}

// Works backwards through Initialize: the slot goes first because it shows an icon from the asset
// link, then the link is released, and last the settings are dropped with their callbacks into the
// popup's settings. Initialize has to run again before the next Refresh.
void UpgradeWeaponInfo::OnHidden() {
    if (createdSlot) {
        EquipmentSlotFactory::DestroySlot(*createdSlot);
    }
    createdSlot = nullptr;
    weaponAssetsLink.Dispose();
    weaponAssetsLink = {};
    settings.reset();
}

void RarityBonusItem::Describe(engine::Schema<RarityBonusItem>& schema) {
    schema.Field("rarity", &RarityBonusItem::rarity)
        .Field("bonusValue", &RarityBonusItem::bonusValue)
        .Field("animator", &RarityBonusItem::animator);
}

void RarityBonusItem::Configure(float value) {
    bonusValue->SetText(PercentText(value));
}

void RarityBonusItem::SetLocked(bool value) {
    // The animator is optional; an item without one still shows its bonus text but does not change
    // its look. The same holds for the two setters below.
    if (animator) {
        animator->SetBool("Locked", value);
    }
}

void RarityBonusItem::SetEmpty(bool value) {
    if (animator) {
        animator->SetBool("Empty", value);
    }
}

void RarityBonusItem::SetOpened(bool value) {
    if (animator) {
        animator->SetBool("Opened", value);
    }
}

void RarityBonusPresenter::Describe(engine::Schema<RarityBonusPresenter>& schema) {
    schema.Field("bonuses", &RarityBonusPresenter::bonuses);
}

void RarityBonusPresenter::Initialize(const RarityBonusPresenterSettings& presenterSettings) {
    settings = presenterSettings;
    for (const engine::Ref<RarityBonusItem>& item : bonuses) {
        item->Configure(settings->getBonus(item->Rarity()));
        // Opened is set for every item, and Locked or Empty comes on top of it for rarities not
        // yet reached.
        item->SetOpened(true);
        // Relies on the rarities being numbered in rising order without gaps. If the current
        // rarity has the value 2, items at 2 or below stay just opened, 3 is locked, and 4 and
        // above are empty.
        const int distance = static_cast<int>(item->Rarity()) - static_cast<int>(settings->currentRarity);
        if (distance >= 2) {
            item->SetEmpty(true);
        } else if (distance == 1) {
            item->SetLocked(true);
        }
    }
}

void UpgradeWeaponPopup::Describe(engine::Schema<UpgradeWeaponPopup>& schema) {
    schema.Base<UiBaseItem>()
        .Field("headerObject", &UpgradeWeaponPopup::headerObject)
        .Field("maxLevelHeader", &UpgradeWeaponPopup::maxLevelHeader)
        .Field("upgradeWeaponInfo", &UpgradeWeaponPopup::upgradeWeaponInfo)
        .Field("bonusPresenter", &UpgradeWeaponPopup::bonusPresenter)
        .Field("closeButtons", &UpgradeWeaponPopup::closeButtons)
        .Field("equipButton", &UpgradeWeaponPopup::equipButton)
        .Field("equipLabel", &UpgradeWeaponPopup::equipLabel)
        .Field("equipTerm", &UpgradeWeaponPopup::equipTerm)
        .Field("equippedTerm", &UpgradeWeaponPopup::equippedTerm)
        .Field("levelUpButton", &UpgradeWeaponPopup::levelUpButton)
        .Field("levelAllButton", &UpgradeWeaponPopup::levelAllButton)
        .Field("upgradeButtonCostObject", &UpgradeWeaponPopup::upgradeButtonCostObject)
        .Field("levelUpCostLabel", &UpgradeWeaponPopup::levelUpCostLabel)
        .Field("colorNotEnoughCoins", &UpgradeWeaponPopup::colorNotEnoughCoins);
}

void UpgradeWeaponPopup::Initialize(const std::string& itemAlias,
                                    const std::shared_ptr<UpgradeWeaponPopupSettings>& settings) {
    // The base takes the settings first; the Configure steps and the info view all read them
    // through ItemSettings.
    UiItem::Initialize(itemAlias, settings);
    ConfigureHeader();
    ConfigureUpgradeButton();
    ConfigureEquipButton();
    upgradeWeaponInfo->Initialize(ItemSettings().GetUpgradeWeaponInfoSettings());
    // The bonus list is optional, so a popup laid out without it still works.
    if (bonusPresenter) {
        bonusPresenter->Initialize(ItemSettings().GetRarityBonusPresenterSettings());
    }
}

// The two headers exclude each other. WeaponLevelUp calls this again because a level-up can reach
// the top.
void UpgradeWeaponPopup::ConfigureHeader() {
    const bool max = ItemSettings().IsMaxLevelReached();
    maxLevelHeader->SetActive(max);
    headerObject->SetActive(!max);
}

void UpgradeWeaponPopup::ConfigureUpgradeButton() {
    UpgradeWeaponPopupSettings& settings = ItemSettings();
    const bool max = settings.IsMaxLevelReached();
    const bool available = settings.IsUpgradeAvailable();
    upgradeButtonCostObject->SetActive(!max);
    // Both buttons follow the service's answer, not the comparison of balance and price below,
    // which only picks the colour of the text.
    levelUpButton->SetInteractable(available);
    levelAllButton->SetInteractable(available);
    // Leaving here is required and not just a shortcut: GetUpgradeCost throws at the top level.
    if (max) {
        return;
    }
    const int price = settings.GetUpgradeCost();
    const int balance = settings.GetCurrencyCount();
    // A balance equal to the price counts as enough: 100 against 100 stays white, and 99 against
    // 100 takes the warning colour.
    const engine::Color color = balance < price ? colorNotEnoughCoins : engine::Color::White();
    levelUpCostLabel->SetTextParameters(std::to_string(balance), std::to_string(price), color.ToHex());
}

void UpgradeWeaponPopup::ConfigureEquipButton() {
    // Whether the button can be pressed and what it says are separate questions. A spare copy may
    // be refused and still read as "equip", because the label depends on an exact match.
    equipButton->SetInteractable(ItemSettings().IsEquipAvailable());
    // A spare copy of a carried item cannot always be equipped, but it is not the one on the ship.
    const std::string& term = ItemSettings().IsTargetEquipped() ? equippedTerm : equipTerm;
    // With no label, or an empty term, the text set in the template is left alone.
    if (equipLabel && !term.empty()) {
        equipLabel->SetTerm(term);
    }
}

// One full step: upgrade, tell the caller, then refresh. The result says whether a level was
// gained, which is what ends the loop in LevelAllButton_OnClicked.
bool UpgradeWeaponPopup::WeaponLevelUp() {
    UpgradeWeaponPopupSettings& settings = ItemSettings();
    if (!settings.TryUpgrade()) {
        return false;
    }
    // The caller hears of it before the popup is refreshed, so any selection it updates in
    // response is already in place when ConfigureEquipButton asks for it.
    if (settings.onUpgraded) {
        settings.onUpgraded(*settings.targetWeapon);
    }
    // A level changes the cost, the match with the carried copy, the header and the figures in the
    // info view, so all four are brought up to date.
    ConfigureUpgradeButton();
    ConfigureEquipButton();
    ConfigureHeader();
    upgradeWeaponInfo->Refresh();
    return true;
}

void UpgradeWeaponPopup::LevelUpButton_OnClicked() {
    WeaponLevelUp();
}

void UpgradeWeaponPopup::LevelAllButton_OnClicked() {
    // Repeats until an upgrade is refused. Each gained level goes through the whole step, so two
    // successes and a refusal mean two callbacks and two refreshes.
    while (WeaponLevelUp()) {
    }
}

void UpgradeWeaponPopup::EquipButton_OnClicked() {
    UpgradeWeaponPopupSettings& settings = ItemSettings();
    if (settings.onEquipRequested) {
        settings.onEquipRequested(*settings.targetWeapon);
    }
    // Runs after the request so that it reads what is equipped now. Asked earlier, it would show
    // the state from before the click.
    ConfigureEquipButton();
    // The tutorial is told of the click even when no equip callback is set, and only after the
    // request has been made.
    if (settings.tutorialController) {
        settings.tutorialController->ReportTrigger(
            game::tutorials::UiTutorialElementAliases::UpgradePopupEquipWeapon);
    }
}

void UpgradeWeaponPopup::CloseButton_OnClicked() {
    // The trigger is reported before the close request, while the popup is still open.
    if (ItemSettings().tutorialController) {
        ItemSettings().tutorialController->ReportTrigger(
            game::tutorials::UiTutorialElementAliases::UpgradePopupClose);
    }
    if (ItemSettings().onCloseRequested) {
        ItemSettings().onCloseRequested();
    }
}

// Handlers are added on each show, so each show must be matched by OnHidden, which removes them by
// their subscriber.
void UpgradeWeaponPopup::OnShow() {
    UiItem::OnShow();
    for (const engine::Ref<engine::Button>& button : closeButtons) {
        button->OnClick.Add(this, &UpgradeWeaponPopup::CloseButton_OnClicked);
    }
    equipButton->OnClick.Add(this, &UpgradeWeaponPopup::EquipButton_OnClicked);
    levelUpButton->OnClick.Add(this, &UpgradeWeaponPopup::LevelUpButton_OnClicked);
    levelAllButton->OnClick.Add(this, &UpgradeWeaponPopup::LevelAllButton_OnClicked);
}

// The popup's own handlers go before the base is told, in the reverse of the order in OnShow.
void UpgradeWeaponPopup::OnHidden() {
    for (const engine::Ref<engine::Button>& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    equipButton->OnClick.RemoveAll(this);
    levelUpButton->OnClick.RemoveAll(this);
    levelAllButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
}

void UpgradeArtifactInfo::Describe(engine::Schema<UpgradeArtifactInfo>& schema) {
    schema.Field("artifactCellRoot", &UpgradeArtifactInfo::artifactCellRoot)
        .Field("artifactNameLabel", &UpgradeArtifactInfo::artifactNameLabel)
        .Field("slotTemplatesContainer", &UpgradeArtifactInfo::slotTemplatesContainer)
        .Field("rarityItemsContainer", &UpgradeArtifactInfo::rarityItemsContainer)
        .Field("typeLabel", &UpgradeArtifactInfo::typeLabel)
        .Field("effectLabel", &UpgradeArtifactInfo::effectLabel);
}

void UpgradeArtifactInfo::Initialize(const UpgradeArtifactInfoSettings& infoSettings) {
    settings = infoSettings;
    const ArtifactEquipmentData& artifact = settings->targetArtifact;
    // Held in a member for as long as the slot shows the icon taken from it, as in the weapon
    // view.
    artifactAssetsLink = settings->getArtifactAssetsLink();
    const auto icon = artifactAssetsLink.GetAsset<game::content::ArtifactGuiAssets>()->icon;
    createdSlot =
        EquipmentSlotFactory::CreateArtifactSlot(
            *artifactCellRoot, slotTemplatesContainer.GetTemplateByRarity(artifact.ArtifactRarity()),
            artifact, false, std::nullopt, icon)
            .slot;
    artifactNameLabel->SetText(settings->getLocalizedName());
    rarityItemsContainer.Configure(artifact.ArtifactRarity());
    typeLabel->SetText(settings->getArtifactType());
    // All values are written once here. An artifact has no level in this popup, so there is no
    // counterpart to the weapon view's Refresh.
    effectLabel->SetText(PercentText(settings->getArtifactEffect()));
}

// The slot is destroyed before its asset link is released, and the settings with their callbacks
// go last.
void UpgradeArtifactInfo::OnHidden() {
    if (createdSlot) {
        EquipmentSlotFactory::DestroySlot(*createdSlot);
    }
    createdSlot = nullptr;
    artifactAssetsLink.Dispose();
    artifactAssetsLink = {};
    settings.reset();
}

void UpgradeArtifactPopup::Describe(engine::Schema<UpgradeArtifactPopup>& schema) {
    schema.Base<UiBaseItem>()
        .Field("upgradeArtifactInfo", &UpgradeArtifactPopup::upgradeArtifactInfo)
        .Field("closeButtons", &UpgradeArtifactPopup::closeButtons)
        .Field("equipButton", &UpgradeArtifactPopup::equipButton)
        .Field("equipLabel", &UpgradeArtifactPopup::equipLabel)
        .Field("equipTerm", &UpgradeArtifactPopup::equipTerm)
        .Field("equippedTerm", &UpgradeArtifactPopup::equippedTerm);
}

void UpgradeArtifactPopup::Initialize(const std::string& itemAlias,
                                      const std::shared_ptr<UpgradeArtifactPopupSettings>& settings) {
    UiItem::Initialize(itemAlias, settings);
    // Needs only the settings and not the info view, so it may run before the view is filled.
    ConfigureEquipButton();
    upgradeArtifactInfo->Initialize(ItemSettings().GetUpgradeArtifactInfoSettings());
}

// Decided as for weapons: the rule in IsEquipAvailable sets the button, and an exact match sets
// the label.
void UpgradeArtifactPopup::ConfigureEquipButton() {
    equipButton->SetInteractable(ItemSettings().IsEquipAvailable());
    // A spare copy of a carried item cannot always be equipped, but it is not the one on the ship.
    const std::string& term = ItemSettings().IsTargetEquipped() ? equippedTerm : equipTerm;
    if (equipLabel && !term.empty()) {
        equipLabel->SetTerm(term);
    }
}

void UpgradeArtifactPopup::EquipButton_OnClicked() {
    if (ItemSettings().onEquipRequested) {
        ItemSettings().onEquipRequested(ItemSettings().targetArtifact);
    }
    // Asked again after the request, because the caller may have changed what is equipped. If it
    // did not, the button stays as it was.
    ConfigureEquipButton();
}

// Only passes the wish to close on to the caller; with no callback the popup stays open.
void UpgradeArtifactPopup::CloseButton_OnClicked() {
    if (ItemSettings().onCloseRequested) {
        ItemSettings().onCloseRequested();
    }
}

void UpgradeArtifactPopup::OnShow() {
    UiItem::OnShow();
    for (const engine::Ref<engine::Button>& button : closeButtons) {
        button->OnClick.Add(this, &UpgradeArtifactPopup::CloseButton_OnClicked);
    }
    equipButton->OnClick.Add(this, &UpgradeArtifactPopup::EquipButton_OnClicked);
}

// Removes what OnShow added and then tells the base, so a later show starts without old handlers.
void UpgradeArtifactPopup::OnHidden() {
    for (const engine::Ref<engine::Button>& button : closeButtons) {
        button->OnClick.RemoveAll(this);
    }
    equipButton->OnClick.RemoveAll(this);
    UiItem::OnHidden();
}

}  // namespace gui::popups
