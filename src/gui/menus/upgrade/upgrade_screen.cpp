/*
 * Supplies the upgrade screen with its data and wires its panels together. The settings objects
 * turn one ship id and a set of services into records of functions, which the ship info, equipment
 * and upgrade panels call whenever they need a current value. The screen hands these records out
 * in Initialize, then in OnShow subscribes to the panels' events and passes each change from the
 * panel that raised it to the one that must follow. Equipping goes through the equipment panel;
 * the upgrade panel only requests it. The helper functions fill popup settings from the cached
 * services and show the popups through the UI manager.
 */
#include "gui/menus/upgrade/upgrade_screen.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "game/battle/vehicles/data/vehicle_config.h"
#include "game/content/configs/artifacts.h"
#include "game/content/configs/weapon_config.h"
#include "game/media/localization_service.h"
#include "game/meta/garage/equipment_service.h"
#include "game/meta/garage/power_service.h"
#include "game/meta/garage/tanks_service.h"
#include "game/meta/garage/upgrade_services.h"
#include "game/meta/garage/weapons_service.h"
#include "game/meta/player_prefs_service.h"
#include "game/meta/prefs/common_prefs.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_item_type.h"
#include "game/services/ui/ui_manager.h"
#include "game/tutorials/ui_tutorials.h"
#include "gui/menus/hangar.h"
#include "gui/menus/main_screen.h"
#include "gui/popups/message_popups.h"
#include "gui/popups/upgrade_merge_popup.h"
#include "gui/popups/upgrade_popups.h"

namespace gui::menus {

using game::services::AssetLink;
namespace CachedServices = game::services::CachedServices;
namespace UiItemType = game::services::UiItemType;

// Both skin links below start from this id, so a ship without an equipped skin makes them throw as
// well, and with them the screen's Initialize.
std::string UpgradeShipSettings::EquippedSkinId() const {
    const auto skin = equipmentService->GetEquippedSkin(notValidatedShipId);
    if (!skin) {
        throw UpgradeScreenException("There is no equipped skin");
    }
    return skin->Id();
}

AssetLink UpgradeShipSettings::GetTankUiSkinLink() const {
    return tanksService->GetUiSkinTemplateReference(EquippedSkinId());
}

// The captain is looked up by the ship's equipped skin id, so changing the skin can change the
// captain too.
AssetLink UpgradeShipSettings::GetCaptainUiSkinLink() const {
    return tanksService->GetCaptainUiSkinTemplateReference(EquippedSkinId());
}

engine::Asset<game::meta::TankConfig> UpgradeShipSettings::GetShipConfig() const {
    return tanksService->GetTankConfig(notValidatedShipId);
}

int UpgradeShipSettings::GetShipLevel() const {
    return tanksService->GetLevel(notValidatedShipId);
}

int UpgradeShipSettings::GetCurrentExperience() const {
    return tanksUpgradeService->GetTankExperience(notValidatedShipId);
}

std::string UpgradeShipSettings::GetLocalizedTextForKey(const std::string& key) const {
    return localizationService->GetTextForKey(key);
}

// Health depends on the config and the ship's present level only; equipped weapons and artifacts
// are no input to it.
int UpgradeShipSettings::GetShipHealth() const {
    return GetShipConfig()->GetHealthForLevel(GetShipLevel());
}

// Combines health at the current level, the level itself, the damage of the equipped weapons and
// the armor multiplier. The weapons are read from the equipment service on each call, so the
// result follows the latest equip.
int UpgradeShipSettings::GetShipPower() const {
    const auto config = GetShipConfig();
    // Read once and used twice below, so the health and the level given to the power service
    // belong together.
    const int level = GetShipLevel();
    const auto damage =
        weaponsService->ConstructWeaponsDamage(equipmentService->GetEquippedWeapons(notValidatedShipId));
    return powerService->CalculatePower(config->GetHealthForLevel(level), level, damage,
                                        config->ArmorMultiplier());
}

// Builds the record on the first call and returns the same one afterwards. The reference points
// into this object and must not be kept longer than it. The record itself may be old, but its
// health, power, level and experience functions ask the services anew on each call.
const ShipInfoPanelSettings& UpgradeShipSettings::GetShipInfoPanelSettings() {
    if (!shipInfoPanelSettings) {
        shipInfoPanelSettings = CreateShipInfoPanelSettings();
    }
    return *shipInfoPanelSettings;
}

ShipInfoPanelSettings UpgradeShipSettings::CreateShipInfoPanelSettings() const {
    // The record outlives no screen settings: the functions capture copies of what they need.
    const UpgradeShipSettings copy = *this;
    ShipInfoPanelSettings info;
    info.getShipHealth = [copy] { return copy.GetShipHealth(); };
    info.getShipPower = [copy] { return copy.GetShipPower(); };
    ShipProgressPanelSettings& progress = info.progressPanelSettings;
    const auto config = GetShipConfig();
    // The function returns a reference, so it captures the config handle and dereferences that.
    // The config is looked up once, here, while level and experience are looked up at each call.
    progress.getVehicleConfig = [config]() -> const game::meta::VehicleConfig& { return *config; };
    progress.getTankLevel = [copy] { return copy.GetShipLevel(); };
    progress.getTankExperience = [copy] { return copy.GetCurrentExperience(); };
    // This screen has no reward experience to add, so the progress panel is told 0.
    progress.getTankRewardExperience = [] { return 0; };
    // These two conversions need just the upgrade service and the ship id, so they capture those
    // instead of the whole settings copy. They are bound to the ship, because the experience a
    // level takes is asked per ship id.
    progress.getTankLevelByExperience = [upgrades = tanksUpgradeService,
                                         id = notValidatedShipId](int experience) {
        return upgrades->GetLevelByExperience(id, experience);
    };
    progress.getTankExperienceByLevel = [upgrades = tanksUpgradeService, id = notValidatedShipId](int level) {
        return upgrades->GetTankExperienceByLevel(id, level);
    };
    progress.localizationService = localizationService;
    progress.particleSystemsManager = particleSystemsManager;
    return info;
}

int UpgradeEquipmentSettings::GetShipLevel() const {
    return tanksService->GetLevel(notValidatedShipId);
}

bool UpgradeEquipmentSettings::HasAvailableWeaponUpgrade(const WeaponEquipmentData& weapon) const {
    return weaponsUpgradeService->IsAvailableToUpgrade(weapon);
}

// The config is dereferenced at once, so the id must be one the weapons service has a config for.
// The same holds for the artifact lookup below.
AssetLink UpgradeEquipmentSettings::GetWeaponAssetsLink(const std::string& weaponId) const {
    return weaponsService->GetConfig(weaponId)->guiAssetsLink;
}

AssetLink UpgradeEquipmentSettings::GetArtifactAssetsLink(const std::string& artifactId) const {
    return artifactsService->GetConfig(artifactId)->guiAssetsLink;
}

// Takes no skin id: the link comes from the ship's config, so it is the same whichever skin is
// equipped.
AssetLink UpgradeEquipmentSettings::GetTankUpgradeAssetsLink() const {
    return tanksService->GetTankConfig(notValidatedShipId)->ShipUpgradeAssetLink();
}

// Goes from the id to the config, from there to the name's key, and from the key to the text in
// the localization service. The artifact and tank versions below take the same path with their own
// configs.
std::string UpgradeEquipmentSettings::GetWeaponLocalizedText(const std::string& weaponId) const {
    return localizationService->GetTextForKey(weaponsService->GetConfig(weaponId)->nameLocalizationKey);
}

std::string UpgradeEquipmentSettings::GetArtifactLocalizedText(const std::string& artifactId) const {
    return localizationService->GetTextForKey(artifactsService->GetConfig(artifactId)->localizationKey);
}

std::string UpgradeEquipmentSettings::GetTankLocalizedText() const {
    return localizationService->GetTextForKey(
        tanksService->GetTankConfig(notValidatedShipId)->NameLocalizationKey());
}

std::string UpgradeEquipmentSettings::GetLocalizedTextByKey(const std::string& key) const {
    return localizationService->GetTextForKey(key);
}

// Built on first use and then kept, like the upgrade panel's record below. The ship id is copied
// into the record's functions at that moment, so the id has to be set before the first call.
const EquipmentPanelSettings& UpgradeEquipmentSettings::GetEquipmentPanelSettings() {
    if (!equipmentPanelSettings) {
        equipmentPanelSettings = CreateEquipmentPanelSettings();
    }
    return *equipmentPanelSettings;
}

const UpgradePanelSettings& UpgradeEquipmentSettings::GetUpgradePanelSettings() {
    if (!upgradePanelSettings) {
        upgradePanelSettings = CreateUpgradePanelSettings();
    }
    return *upgradePanelSettings;
}

namespace {

// What both equipment panels are given for their slots: the ship, each weapon's upgrade mark and the
// pictures. Each function holds its own copy of the settings.
template <class Panel>
void FillSlotLooks(Panel& panel, const UpgradeEquipmentSettings& self) {
    // Works for any panel type that has fields with these names, so renaming one in a single
    // panel's settings stops the build here.
    panel.notValidatedShipId = self.notValidatedShipId;
    panel.hasAvailableWeaponUpgrade = [self](const WeaponEquipmentData& weapon) {
        return self.HasAvailableWeaponUpgrade(weapon);
    };
    panel.getWeaponAssetLink = [self](const std::string& weaponId) {
        return self.GetWeaponAssetsLink(weaponId);
    };
    panel.getArtifactAssetLink = [self](const std::string& artifactId) {
        return self.GetArtifactAssetsLink(artifactId);
    };
    panel.getTankUpgradeAssetLink = [self] { return self.GetTankUpgradeAssetsLink(); };
}

}  // namespace

// Binds the ship id into each function that reads or changes equipment, so the panel never has to
// name the ship. Nothing is read from the equipment service yet; that happens when the panel calls
// a function, which is why it sees what was equipped a moment before.
EquipmentPanelSettings UpgradeEquipmentSettings::CreateEquipmentPanelSettings() const {
    const UpgradeEquipmentSettings self = *this;
    const auto equipment = equipmentService;
    const std::string id = notValidatedShipId;
    EquipmentPanelSettings panel;
    panel.getShipLevel = [self] { return self.GetShipLevel(); };
    panel.getEquippedWeapons = [equipment, id] { return equipment->GetEquippedWeapons(id); };
    // The panel hands over a list, not a single change: the whole vector goes to the service
    // together with the ship id. Artifacts work the same way, while a skin is passed alone.
    panel.equipWeapons = [equipment, id](const std::vector<WeaponEquipmentData>& list) {
        equipment->EquipWeapons(list, id);
    };
    panel.getEquippedArtifacts = [equipment, id] { return equipment->GetEquippedArtifacts(id); };
    panel.equipArtifacts = [equipment, id](const std::vector<ArtifactEquipmentData>& list) {
        equipment->EquipArtifacts(list, id);
    };
    panel.getEquippedSkin = [equipment, id] { return equipment->GetEquippedSkin(id); };
    panel.equipSkin = [equipment, id](const SkinEquipmentData& skin) { equipment->EquipSkin(skin, id); };
    FillSlotLooks(panel, self);
    return panel;
}

// Gives the upgrade panel functions that read and none that equip; its equip requests leave as
// events, which UpgradeScreen passes to the equipment panel.
UpgradePanelSettings UpgradeEquipmentSettings::CreateUpgradePanelSettings() const {
    const UpgradeEquipmentSettings self = *this;
    const auto equipment = equipmentService;
    const std::string id = notValidatedShipId;
    UpgradePanelSettings panel;
    // Weapons come in two lists, one asked for without a ship and one for this ship. Artifacts are
    // asked for without a ship, skins only for this ship.
    panel.getAllWeapons = [equipment] { return equipment->GetAllWeapons(); };
    panel.getAllWeaponsShip = [equipment, id] { return equipment->GetAllWeaponsShip(id); };
    panel.getAllArtifacts = [equipment] { return equipment->GetAllArtifacts(); };
    panel.getAllSkins = [equipment, id] { return equipment->GetAllSkins(id); };
    FillSlotLooks(panel, self);
    panel.getWeaponLocalizedText = [self](const std::string& weaponId) {
        return self.GetWeaponLocalizedText(weaponId);
    };
    panel.getArtifactLocalizedText = [self](const std::string& artifactId) {
        return self.GetArtifactLocalizedText(artifactId);
    };
    panel.getTankLocalizedText = [self] { return self.GetTankLocalizedText(); };
    panel.getLocalizedTextByKey = [self](const std::string& key) { return self.GetLocalizedTextByKey(key); };
    return panel;
}

// Both halves keep their own copy of the id and must name the same ship, or the info panel would
// describe one ship while the equipment panels change another. Call it before the panel records
// are first requested, since their functions keep the id they were built with.
void UpgradeScreenSettings::SetShipId(const std::string& notValidatedTankId) {
    shipSettings.notValidatedShipId = notValidatedTankId;
    equipmentSettings.notValidatedShipId = notValidatedTankId;
}

// The settings are not listed here, as they arrive through Initialize.
void ShipInfoPanel::Describe(engine::Schema<ShipInfoPanel>& schema) {
    schema.Field("shipProgressPanel", &ShipInfoPanel::shipProgressPanel)
        .Field("healthLabel", &ShipInfoPanel::healthLabel);
}

// The settings are stored first because ConfigureHealth reads them, and the progress panel gets
// its settings before it is told to configure itself.
void ShipInfoPanel::Initialize(const ShipInfoPanelSettings& panelSettings) {
    settings = panelSettings;
    shipProgressPanel->Initialize(panelSettings.progressPanelSettings);
    shipProgressPanel->Configure();
    ConfigureHealth();
}

// Does nothing before Initialize or when no health function was given; the label then keeps its
// text. The number is written as plain digits: 1250 becomes "1250", with no separator or unit.
void ShipInfoPanel::ConfigureHealth() {
    if (settings && settings->getShipHealth) {
        healthLabel->SetText(std::to_string(settings->getShipHealth()));
    }
}

namespace {

// Captures the pointer, not the characters, so the string must live at least as long as the
// action. Pass a constant, as the callers below do, and not the buffer of a temporary string. The
// UI manager is fetched when the action runs, not when it is made.
engine::Action<> HideAlias(const char* alias) {
    return [alias] { CachedServices::UiManager()->Hide(alias); };
}

}  // namespace

void UpgradeScreenHelper::ShowUpgradeWeaponPopup(
    const WeaponEquipmentData& target,
    engine::Function<std::optional<WeaponEquipmentData>()> getSelectedWeapon, const std::string& shipId,
    TutorialController tutorialController, engine::Action<const WeaponEquipmentData&> onEquipRequested,
    engine::Action<const WeaponEquipmentData&> onUpgradeCallback) {
    auto settings = std::make_shared<popups::UpgradeWeaponPopupSettings>();
    // The alias must be the one given to Show at the end, otherwise the close request would hide a
    // different item. The artifact and merge popups follow the same rule.
    settings->onCloseRequested = HideAlias(UiItemType::UpgradeWeaponPopup);
    settings->onEquipRequested = std::move(onEquipRequested);
    settings->onUpgraded = std::move(onUpgradeCallback);
    // The popup gets its own copy of the weapon, so the caller's object may change or go away
    // while the popup is open.
    settings->targetWeapon = std::make_shared<WeaponEquipmentData>(target);
    // Passed as a function so that the popup can ask for the selection when it needs it; the
    // result is empty when no weapon is selected.
    settings->getSelectedWeapon = std::move(getSelectedWeapon);
    settings->notValidatedShipId = shipId;
    settings->weaponsService = CachedServices::Weapons();
    settings->weaponsUpgradeService = CachedServices::WeaponsUpgrade();
    settings->localizationService = CachedServices::Localization();
    settings->externalGameSettingsService = CachedServices::ExternalGameSettingsService();
    settings->equipmentService = CachedServices::EquipmentService();
    settings->playerPrefsService = CachedServices::PlayerPrefs();
    settings->tutorialController = std::move(tutorialController);
    CachedServices::UiManager()->Show<popups::UpgradeWeaponPopup>(UiItemType::UpgradeWeaponPopup,
                                                                  std::move(settings));
}

// Follows the weapon popup, but takes no tutorial controller and no callback for upgrades, so
// equipping and closing are the only actions it reports here.
void UpgradeScreenHelper::ShowUpgradeArtifactPopup(
    const ArtifactEquipmentData& target,
    engine::Function<std::optional<ArtifactEquipmentData>()> getSelectedArtifact, const std::string& shipId,
    engine::Action<const ArtifactEquipmentData&> onEquipRequested) {
    auto settings = std::make_shared<popups::UpgradeArtifactPopupSettings>();
    settings->onCloseRequested = HideAlias(UiItemType::UpgradeArtifactPopup);
    settings->onEquipRequested = std::move(onEquipRequested);
    settings->targetArtifact = target;
    settings->getSelectedArtifact = std::move(getSelectedArtifact);
    settings->notValidatedShipId = shipId;
    settings->localizationService = CachedServices::Localization();
    settings->externalGameSettingsService = CachedServices::ExternalGameSettingsService();
    settings->equipmentService = CachedServices::EquipmentService();
    settings->artifactsService = CachedServices::ArtifactsService();
    CachedServices::UiManager()->Show<popups::UpgradeArtifactPopup>(UiItemType::UpgradeArtifactPopup,
                                                                    std::move(settings));
}

// Both merge callbacks are handed over whatever the target type is, so a caller can pass the same
// pair for weapons and artifacts.
void UpgradeScreenHelper::ShowUpgradeMergePopup(
    game::EquipmentType targetType, const std::string& shipId,
    engine::Action<const WeaponEquipmentData&, const std::vector<WeaponEquipmentData>&> onWeaponsMerged,
    engine::Action<const ArtifactEquipmentData&, const std::vector<ArtifactEquipmentData>&>
        onArtifactsMerged) {
    auto settings = std::make_shared<popups::UpgradeMergePopupSettings>();
    settings->targetEquipmentType = targetType;
    settings->notValidatedShipId = shipId;
    settings->onCloseRequested = HideAlias(UiItemType::UpgradeMergePopup);
    settings->onWeaponsMerged = std::move(onWeaponsMerged);
    settings->onArtifactsMerged = std::move(onArtifactsMerged);
    settings->weaponsService = CachedServices::Weapons();
    settings->equipmentService = CachedServices::EquipmentService();
    settings->artifactsService = CachedServices::ArtifactsService();
    settings->equipmentMergeService = CachedServices::MergeService();
    settings->particleSystemsManager = CachedServices::ParticleSystemsManager();
    CachedServices::UiManager()->Show<popups::UpgradeMergePopup>(UiItemType::UpgradeMergePopup,
                                                                 std::move(settings));
}

// Shows the hint under an alias of its own, apart from the merge popup's. It does not record that
// the hint was shown; the caller has to do so with SetMergePopupHintShown.
void UpgradeScreenHelper::ShowMergePopupHint(const std::string& message, engine::Action<> hiddenCallback) {
    auto settings = std::make_shared<popups::MessagePopupSettings>();
    settings->message = message;
    settings->hideCallback = std::move(hiddenCallback);
    CachedServices::UiManager()->Show<popups::MessagePopup>(MergeHintPopupAlias, std::move(settings));
}

// The flag lives in the tutorial part of the player preferences and not in the screen, so it does
// not depend on a particular screen object.
bool UpgradeScreenHelper::WasMergePopupHintShown() {
    return CachedServices::PlayerPrefs()->Tutorial().WasUpgradeMergeHintShown();
}

void UpgradeScreenHelper::SetMergePopupHintShown(bool value) {
    CachedServices::PlayerPrefs()->Tutorial().SetUpgradeMergeHintShown(value);
}

// The tutorial controller is missing from this list because Initialize creates it.
void UpgradeScreen::Describe(engine::Schema<UpgradeScreen>& schema) {
    schema.Base<UiBaseItem>()
        .Field("closeButton", &UpgradeScreen::closeButton)
        .Field("settingsButton", &UpgradeScreen::settingsButton)
        .Field("currenciesPresenter", &UpgradeScreen::currenciesPresenter)
        .Field("hangarTankLoader", &UpgradeScreen::hangarTankLoader)
        .Field("hangarCaptainLoader", &UpgradeScreen::hangarCaptainLoader)
        .Field("shipInfoPanel", &UpgradeScreen::shipInfoPanel)
        .Field("equipmentPanel", &UpgradeScreen::equipmentPanel)
        .Field("upgradePanel", &UpgradeScreen::upgradePanel);
}

void UpgradeScreen::Initialize(const std::string& itemAlias,
                               const std::shared_ptr<UpgradeScreenSettings>& settings) {
    // The base has to take the settings first, since ItemSettings is used from the next line on.
    UiItem::Initialize(itemAlias, settings);
    UpgradeScreenSettings& screen = ItemSettings();
    // Created before the panels because the equipment and upgrade panels both receive it below.
    tutorialController =
        game::tutorials::UiTutorialControllerInitializer::Initialize(screen.tutorialSettings);
    // The two currencies and the charges service are dereferenced here, so the settings must carry
    // all three before the screen is initialized.
    currenciesPresenter->Initialize(*screen.softCurrency, *screen.hardCurrency, *screen.chargesService,
                                    screen.isStoreAvailable);
    hangarTankLoader->Initialize(screen.shipSettings.GetTankUiSkinLink());
    hangarCaptainLoader->Initialize(screen.shipSettings.GetCaptainUiSkinLink());
    shipInfoPanel->Initialize(screen.shipSettings.GetShipInfoPanelSettings());
    // Must come before the upgrade panel: the state settings built for that one refuse an
    // equipment panel that is not valid yet.
    equipmentPanel->Initialize(screen.equipmentSettings.GetEquipmentPanelSettings(), tutorialController);
    upgradePanel->Initialize(screen.equipmentSettings.GetUpgradePanelSettings(),
                             CreateUpgradePanelStateSettings(), tutorialController);
}

// Lets the upgrade panel see what is selected in the equipment panel without knowing that panel.
// An absent or invalid equipment panel throws here, during setup, and not later when a selection
// is first asked for.
UpgradePanelStateSettings UpgradeScreen::CreateUpgradePanelStateSettings() {
    if (!equipmentPanel || !equipmentPanel->IsValid()) {
        throw UpgradeScreenException("Equipment panel not prepared yet");
    }
    UpgradePanelStateSettings state;
    // Captures the panel reference instead of the screen, and asks on each call, so the answer is
    // the selection at that moment and not the one at setup.
    state.getCurrentSelectedWeapon = [panel = equipmentPanel] { return panel->GetSelectedWeapon(); };
    state.getCurrentSelectedArtifact = [panel = equipmentPanel] { return panel->GetSelectedArtifact(); };
    return state;
}

// Runs the base step and the owner's onShow before attaching any handler. Each handler is added
// with this screen as its key, which is what Unsubscribe uses to remove it, so a new subscription
// here needs its counterpart there.
void UpgradeScreen::OnShow() {
    UiItem::OnShow();
    UpgradeScreenSettings& screen = ItemSettings();
    if (screen.onShow) {
        screen.onShow();
    }
    closeButton->OnClick.Add(this, [this] {
        // The settings are read at the click, and the callback is optional: without one the button
        // does nothing.
        if (ItemSettings().onCloseRequested) {
            ItemSettings().onCloseRequested();
        }
    });
    settingsButton->OnClick.Add(this, [this] {
        if (ItemSettings().onSettingsRequested) {
            ItemSettings().onSettingsRequested();
        }
    });
    // Dereferences the controller, so Initialize must have run since the screen was last hidden.
    tutorialController->OnShow();
    currenciesPresenter->OnStoreRequested.Add(this, &UpgradeScreen::HandleStoreRequest);
    equipmentPanel->OnWeaponEquipRequested.Add(this, &UpgradeScreen::HandleWeaponEquipRequest);
    // The equipment panel raised this, so only the upgrade panel is told: first the upgraded
    // weapon, then the upgrade marks. The handler on the upgrade panel's event does the same in
    // the other direction.
    equipmentPanel->OnWeaponUpgraded.Add(this, [this](const WeaponEquipmentData& weapon) {
        upgradePanel->RefreshWeapon(weapon);
        upgradePanel->RefreshWeaponsUpgrade();
        shipInfoPanel->Refresh();
    });
    // Clicking equipment of some type switches the upgrade panel to that type.
    equipmentPanel->OnEquipmentClicked.Add(
        this, [this](game::EquipmentType type) { upgradePanel->ConfigurePanel(type); });
    equipmentPanel->OnPickClicked.Add(this, [this] {
        if (ItemSettings().onSelected) {
            ItemSettings().onSelected();
        }
    });
    upgradePanel->OnWeaponEquipRequested.Add(this, &UpgradeScreen::HandleWeaponEquipRequest);
    upgradePanel->OnWeaponUpgraded.Add(this, [this](const WeaponEquipmentData& weapon) {
        equipmentPanel->RefreshWeapon(weapon);
        equipmentPanel->RefreshWeaponsUpgrade();
        shipInfoPanel->Refresh();
    });
    // The equip is passed on without refreshing the ship info panel; artifacts are no input to the
    // health and power calculations that panel was given.
    upgradePanel->OnArtifactEquipRequested.Add(
        this, [this](const ArtifactEquipmentData& artifact) { equipmentPanel->EquipArtifact(artifact); });
    upgradePanel->OnWeaponsMerged.Add(
        this, [this](const WeaponEquipmentData& result, const std::vector<WeaponEquipmentData>& oldWeapons) {
            // The argument order turns around here: the event gives the result first and then the
            // weapons used up, while the equipment panel takes the old ones first. The artifact
            // handler below swaps them too.
            equipmentPanel->HandleWeaponsMerge(oldWeapons, result);
        });
    upgradePanel->OnArtifactsMerged.Add(this, [this](const ArtifactEquipmentData& result,
                                                     const std::vector<ArtifactEquipmentData>& oldArtifacts) {
        equipmentPanel->HandleArtifactsMerge(oldArtifacts, result);
    });
}

// Needs both an available store and a callback; if either is missing, the request is dropped
// silently.
void UpgradeScreen::HandleStoreRequest() {
    if (ItemSettings().isStoreAvailable && ItemSettings().onStoreRequested) {
        ItemSettings().onStoreRequested();
    }
}

// Serves the equip requests of both panels. The equip comes first because ship power is calculated
// from the weapons equipped at that time: if B is replaced by C next to A, a value taken earlier
// would still count A and B.
void UpgradeScreen::HandleWeaponEquipRequest(const WeaponEquipmentData& weapon) {
    equipmentPanel->EquipWeapon(weapon);
    shipInfoPanel->Refresh();
}

// Mirrors OnShow, with one removal for each event subscribed to there. RemoveAll takes the screen
// as key, so handlers that others added under their own key stay.
void UpgradeScreen::Unsubscribe() {
    closeButton->OnClick.RemoveAll(this);
    settingsButton->OnClick.RemoveAll(this);
    currenciesPresenter->OnStoreRequested.RemoveAll(this);
    equipmentPanel->OnWeaponEquipRequested.RemoveAll(this);
    equipmentPanel->OnWeaponUpgraded.RemoveAll(this);
    equipmentPanel->OnEquipmentClicked.RemoveAll(this);
    equipmentPanel->OnPickClicked.RemoveAll(this);
    upgradePanel->OnWeaponEquipRequested.RemoveAll(this);
    upgradePanel->OnWeaponUpgraded.RemoveAll(this);
    upgradePanel->OnArtifactEquipRequested.RemoveAll(this);
    upgradePanel->OnWeaponsMerged.RemoveAll(this);
    upgradePanel->OnArtifactsMerged.RemoveAll(this);
}

// Detaches the handlers first, so an event raised during the rest of the teardown no longer
// reaches this screen. The base step comes last, the reverse of OnShow, after the final use of the
// item settings.
void UpgradeScreen::OnHidden() {
    Unsubscribe();
    if (ItemSettings().onHidden) {
        ItemSettings().onHidden();
    }
    // Counterpart of the two loader calls in Initialize, which gave them the ship and captain
    // skins.
    hangarTankLoader->Deinitialize();
    hangarCaptainLoader->Deinitialize();
    // Drops the screen's hold on the controller. The next show needs a new one, which only
    // Initialize provides.
    tutorialController = nullptr;
    UiItem::OnHidden();
}

}  // namespace gui::menus
