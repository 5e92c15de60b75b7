/*
 * Fills two information panels from callbacks that their owner passes in as settings. The
 * difficulty panel picks one of its ready-made elements and passes the vehicle count to an
 * indicator, while the weapons panel creates its cells from a template and gives each an icon
 * through an asset link. A weapon cell holds its link and sprite from load to unload, so the
 * weapons panel has to be deinitialized to unload and destroy what it created.
 */
#include "gui/widgets/info_panels.h"

#include <algorithm>

#include "engine/core/enum.h"
#include "engine/scene/schema.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/configs/weapon_config.h"
#include "game/services/object_creator.h"

namespace gui::widgets {

void DifficultyInfoElement::Describe(engine::Schema<DifficultyInfoElement>& schema) {
    schema.Field("difficulty", &DifficultyInfoElement::difficulty)
        .Field("difficultyName", &DifficultyInfoElement::difficultyName);
}

void DifficultyInfoElement::SetActive(bool value) {
    Object().SetActive(value);
}

void DifficultyInfoElement::SetInfo(const std::string& tankLocalizationName) {
    difficultyName->SetText(tankLocalizationName);
}

void DifficultyInfoPanel::Describe(engine::Schema<DifficultyInfoPanel>& schema) {
    schema.Field("difficultyInfoElements", &DifficultyInfoPanel::difficultyInfoElements)
        .Field("vehiclesIndicator", &DifficultyInfoPanel::vehiclesIndicator);
}

void DifficultyInfoPanel::Initialize(const DifficultyInfoPanelSettings& settings) {
    difficultyInfoPanelSettings = settings;
    for (const engine::Ref<DifficultyInfoElement>& element : difficultyInfoElements) {
        // Everything is hidden first, so an element left from an earlier call cannot stay beside
        // the new one, and a failure below leaves none shown.
        element->SetActive(false);
    }
    const game::content::SurvivalModeDifficulty difficulty = settings.getDifficulty();
    const std::string name = engine::EnumName(difficulty);
    const auto found = std::ranges::find_if(
        difficultyInfoElements, [&](const auto& element) { return element->Difficulty() == difficulty; });
    if (found == difficultyInfoElements.end()) {
        throw DifficultyInfoPanelException("There is no element for " + name);
    }
    // This comes before the element is shown because it throws UpgradeScreenException when the
    // count exceeds the indicator's elements.
    vehiclesIndicator->SetDisplayedValue(settings.getVehicleCount());
    (*found)->SetActive(true);
    (*found)->SetInfo(name);  // The difficulty's own name, untranslated.
}

void WeaponInfoCell::Describe(engine::Schema<WeaponInfoCell>& schema) {
    schema.Field("weaponIcon", &WeaponInfoCell::weaponIcon);
}

void WeaponInfoCell::Initialize(const std::string& id, int index) {
    weaponId = id;
    weaponIndex = index;
}

void WeaponInfoCell::LoadContent(const game::services::AssetLink& iconLink) {
    iconAssetLink = iconLink;
    if (!iconAssetLink) {
        throw WeaponInfoPanelException("Given icon link is null");
    }
    // The held sprite marks the cell as loaded, so UnloadContent has to come between two loads.
    if (loadedSprite) {
        throw WeaponInfoPanelException("Weapon icon has already loaded");
    }
    loadedSprite = iconAssetLink.GetAsset<game::content::WeaponGuiAssets>()->weaponIcon;
    weaponIcon->SetSprite(loadedSprite);
}

void WeaponInfoCell::UnloadContent() {
    iconAssetLink.Dispose();
    iconAssetLink = {};
    loadedSprite = {};
}

void WeaponsInfoPanel::Describe(engine::Schema<WeaponsInfoPanel>& schema) {
    schema.Field("infoCellTemplate", &WeaponsInfoPanel::infoCellTemplate)
        .Field("cellsRoot", &WeaponsInfoPanel::cellsRoot);
}

void WeaponsInfoPanel::Initialize(const WeaponsPanelSettings& settings) {
    weaponsPanelSettings = settings;
    // This only forgets the cells; their objects are destroyed in Deinitialize, which therefore
    // belongs before a second Initialize.
    createdCells.clear();
    const std::vector<game::meta::WeaponEquipmentData> weapons = settings.getPreviewWeaponsInfo();
    // Seven guns give 5 cells and three give 3; an empty list gives none.
    const int count = std::min(static_cast<int>(weapons.size()), MaxCells);
    for (int i = 0; i < count; ++i) {
        const std::string& id = weapons[i].Id();
        engine::Ref<WeaponInfoCell> cell =
            game::services::ObjectCreator::CreateObject(infoCellTemplate, &cellsRoot->Object());
        // The cell is recorded before its icon loads, so if LoadContent throws, Deinitialize can
        // still find and destroy it.
        createdCells.push_back(cell);
        cell->Initialize(id, i + 1);
        cell->LoadContent(settings.getWeaponConfig(id)->guiAssetsLink);
    }
}

void WeaponsInfoPanel::Deinitialize() {
    for (const engine::Ref<WeaponInfoCell>& cell : createdCells) {
        if (cell) {
            // The link is given up while the cell still exists; empty references are passed over.
            cell->UnloadContent();
            cell->Object().Destroy();
        }
    }
    createdCells.clear();
    weaponsPanelSettings.reset();
}

}  // namespace gui::widgets
