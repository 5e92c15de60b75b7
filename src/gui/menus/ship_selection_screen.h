#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/function.h"
#include "engine/ui/carousel.h"
#include "game/battle/vehicles/data/tank_assets.h"
#include "game/enums.h"
#include "game/media/sound_config.h"
#include "game/services/asset_link.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace game::tutorials {
class IUiTutorialController;
struct TutorialSettings;
}  // namespace game::tutorials

namespace game::content {
class IAssetsLoader;
class TankTypeIconStorage;
}  // namespace game::content

namespace game::media {
class ILocalizationService;
class IParticleSystemsManager;
}  // namespace game::media

namespace game::meta {
class IPlayerPrefsService;
class ITanksService;
class ITanksUpgradeService;
class TankSelectionScreenPrefs;
}  // namespace game::meta

namespace game::meta {
class TankConfig;
class VehicleConfig;
}  // namespace game::meta

namespace gui::menus {

class HangarTankLoader;

// clang-format off
struct ShipSelectionException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// What a ship's progress panel shows. The functions answer for one ship.
struct ShipProgressPanelSettings {
    engine::Function<const game::meta::VehicleConfig&()> getVehicleConfig;
    engine::Function<int()> getTankLevel;
    engine::Function<int()> getTankExperience;
    engine::Function<int()> getTankRewardExperience;
    engine::Function<int(int)> getTankLevelByExperience;
    engine::Function<int(int)> getTankExperienceByLevel;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::media::IParticleSystemsManager> particleSystemsManager;
};

// A ship's name and level.
class BaseShipProgressPanel : public engine::Component, public game::services::IUiHiddenable {
public:
    virtual void Initialize(const ShipProgressPanelSettings& panelSettings) { settings = panelSettings; }
    void OnHidden() override {}
    virtual void Configure();
    // Shows new values of the same ship, such as the experience a watched video doubled.
    virtual void Refresh(const ShipProgressPanelSettings& panelSettings) { settings = panelSettings; }

protected:
    engine::Ref<engine::Text> shipNameLabel;
    ShipProgressPanelSettings settings;
};

// The progress panel of the ship selection: the ship's level beside its experience.
class ShipLevelProgressPanel final : public BaseShipProgressPanel {
public:
    static void Describe(engine::Schema<ShipLevelProgressPanel>& schema);
    void Configure() override;

private:
    engine::Ref<engine::Text> shipLevelLabel;
};

// One ship of the selection carousel. The shared record is built once per showing; each ship's is a copy
// with the ship's own values.
struct ShipSelectionCellSettings {
    engine::Action<const std::string&> onSelected;
    std::string currentPlayerTankId;
    engine::Asset<game::meta::TankConfig> currentTankConfig;
    engine::Asset<engine::Sprite> tankHangarIcon;
    game::services::AssetLink tankUiAssetLink;
    engine::Function<bool(const std::string&)> isTankUnlocked;
    // What a cell may ask of a ship by its id (or definition), though no cell asks it yet.
    engine::Function<bool(const std::string&)> isTankMaxLevelReached;
    engine::Function<int(const game::meta::TankConfig&)> getTankTotalPower;
    engine::Function<int(const std::string&)> getPromotionLevel;
    engine::Function<int(const std::string&)> getCurrentCardsCount;
    engine::Function<std::optional<int>(const std::string&)> getCardsCountToPromote;
    // Unlocked, with an equipped weapon that can be upgraded now.
    engine::Function<bool(const std::string&)> hasAnyAvailableUpgrade;
    // The ship whose level unlocks this one (its name, localized), and that level.
    engine::Function<std::pair<std::string, int>(const std::string&)> getBlockTankInfo;
    engine::Function<const game::services::AssetLink&(const std::string&)> getUpgradeAssetLink;
    game::meta::TankSelectionScreenPrefs* tankSelectionScreenPrefs =
        nullptr;  // The player's, outliving the screen.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;  // The screen's.
    engine::Ref<engine::SceneObject> currentNode;  // The cell that shows it now.
    ShipProgressPanelSettings progressPanelSettings;

    const std::string& TankId() const;
};

// The icons of the ship selection, each ship's and each ship type's, loaded for the whole carousel as it is
// made and let go when it hides.
class ShipSelectionAssetsLoader {
public:
    // Throws ShipSelectionException for a ship or a type without an icon link, or whose link holds its
    // asset already.
    void Initialize(const std::vector<engine::Asset<game::meta::TankConfig>>& allShipConfigs,
                    const game::content::TankTypeIconStorage& typeIconStorage);
    // Of that very definition. Throws ShipSelectionException for a ship it did not load.
    const game::vehicles::ShipSelectionIconAssets& GetTankHangarAsset(
        const game::meta::TankConfig& tankConfig) const;
    // Throws ShipSelectionException for a type it has no icon of.
    engine::Asset<engine::Sprite> GetLoadedTankTypeIcon(game::TankType tankType) const;
    // Lets go of every link it loaded.
    void Deinitialize();

private:
    struct ShipSelectionAssets {
        engine::Asset<game::meta::TankConfig> tankConfig;
        const game::services::AssetLink* assetLink;  // The definition's own.
        engine::Asset<game::vehicles::ShipSelectionIconAssets> loadedAssets;
    };
    struct ShipTypeIconAssets {
        game::TankType tankType;
        const game::services::AssetLink* assetLink;  // The storage's own.
        engine::Asset<engine::Sprite> loadedSprite;
    };

    std::vector<ShipSelectionAssets> shipSelectionAssets;
    std::vector<ShipTypeIconAssets> shipTypeIconAssets;
};

// What the selection screen reads and how it reports. The vehicle selection state fills it.
struct ShipSelectionScreenSettings {
    engine::Action<> onSettingsClicked;
    engine::Action<> onExitClicked;
    engine::Action<const std::string&> onSelected;
    engine::Action<> onShow;
    engine::Action<> onHidden;
    bool excludeDebugTank = true;
    engine::Ref<game::meta::ITanksService> tanksService;
    engine::Ref<game::meta::ITanksUpgradeService> tanksUpgradeService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::meta::IPlayerPrefsService> playerPrefsService;
    engine::Ref<game::content::IAssetsLoader> assetsLoader;
    // The tutorial state's, shared with it; none: no screen tutorial.
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings;

    const game::content::TankTypeIconStorage& GetTankTypeIconsStorage() const;
    int GetUnlockedTanksCount() const;
    int GetTotalTanksCount() const;
    // The ship's power with its equipped weapons, at its level when unlocked and at level 1 when not. The
    // screen shows none.
    int CalculateTankTotalPower(const game::meta::TankConfig& config) const;
    // The unlocked ships in definition order, then the locked ones, with the icons `assets` loaded.
    std::vector<std::shared_ptr<ShipSelectionCellSettings>> MakeCellSettings(
        const std::shared_ptr<game::tutorials::IUiTutorialController>& tutorialController,
        const ShipSelectionAssetsLoader& assets) const;
};

// Shared by the carousel's item list and the cell that shows it.
using ShipCellItem = std::shared_ptr<ShipSelectionCellSettings>;

// One card of the carousel: the ship's icon and showcase, its name and level or, while locked, what unlocks
// it.
class ShipSelectionCell final : public engine::CarouselCell<ShipCellItem> {
public:
    static void Describe(engine::Schema<ShipSelectionCell>& schema);

    void UpdateContent(const ShipCellItem& item) override;
    void UpdatePosition(float position) override;
    // Of the ship it shows now.
    const std::string& CurrentCellTankId() const;
    bool IsCurrentCellSelected() const;  // The player's current ship.
    bool IsCurrentTankUnlocked() const;

private:
    void HandleClick();

    engine::Ref<engine::Button> cellButton;
    engine::Ref<ShipLevelProgressPanel> shipProgressPanel;
    engine::Ref<engine::Text> shipNameLabel;
    std::string lockTextLocalizationKey = "Menus/Ship_Locked";
    engine::Ref<engine::Text> lockText;
    engine::Ref<engine::Image> tankIcon;
    engine::Ref<HangarTankLoader> hangarTankLoader;
    engine::Ref<engine::SceneObject> newTankNotification;
    engine::Ref<engine::SceneObject> lockedMark;    // Shown over a locked ship.
    engine::Ref<engine::SceneObject> selectedMark;  // Shown on the current ship.
    float sideScale = 0.8f;                         // Of a cell one interval away from the centre.
    ShipCellItem shipSelectionCellSettings;
};

// A cell template for the ships of one rarity. Nothing reads it: every ship takes the carousel's one
// template.
struct CellTemplateByTankRarity {
    static void Describe(engine::Schema<CellTemplateByTankRarity>& schema);

    game::TankRarity tankRarity = game::TankRarity::None;
    engine::Template<ShipSelectionCell> cellTemplate;
};

// A cell's bar of ship cards towards the next level, with the level beside it. No cell of the screen carries
// one.
class CellProgressBarController final : public engine::Component {
public:
    static void Describe(engine::Schema<CellProgressBarController>& schema);

    bool IsActive() const;
    void SetActive(bool value);
    // None as the cards to the next level: the ship is at its last level.
    void ApplyConfiguration(int currentCardsCount, std::optional<int> cardsCountToUpgrade, int tankLevel);

private:
    std::vector<engine::Ref<engine::Text>> currentCardsCountLabels;
    std::vector<engine::Ref<engine::Text>> cardsCountToUpgradeLabels;
    std::vector<engine::Ref<engine::Text>> levelCounterLabels;
    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::RectTransform> progressBarRect;  // Its right anchor is the share of cards gathered.
    engine::Ref<engine::SceneObject> progressBar;
    engine::Ref<engine::SceneObject> circleProgressBar;
    engine::Ref<engine::SceneObject> filledProgressBar;
    engine::Ref<engine::SceneObject> maxLevelProgressBar;
};

class ShipSelectionPanel;

// Turns a quick sideways flick into one step along the carousel, never past the last unlocked ship.
class ShipScrollSwipe final : public engine::Component, public engine::IPointerHandler {
public:
    static void Describe(engine::Schema<ShipScrollSwipe>& schema);

    bool IsEnabled() const { return isEnabled; }
    void SetEnabled(bool value) { isEnabled = value; }
    engine::Gestures TakenGestures() const override { return {.drag = isEnabled}; }
    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    // The item a swipe from `position` in that direction (start minus end) leads to.
    int TargetOf(float position, float directionX) const;

private:
    engine::Ref<engine::Scroller> scroller;
    engine::Ref<ShipSelectionPanel> selectionPanel;
    engine::Asset<game::media::SoundConfig> stepSound;  // A swipe that moves on to another ship ticks.
    float threshold = 60;                               // Layout units.
    float speedThreshold = 300;                         // Layout units a second.
    float duration = 0.3f;                              // Seconds.
    bool disableScrollOnDisabledShips = true;
    engine::Vec2 startPosition;
    double startTime = 0;  // Seconds of game time.
    // Where the carousel stood as the drag began: it follows the finger during the drag, so its position at
    // the end would let one long flick pass several ships.
    float startScroll = 0;
    int startItem = 0;  // The ship in view as the drag began.
    bool isEnabled = true;
};

// The carousel of every ship. It answers the screen's hidden notification.
class ShipSelectionPanel final : public engine::Carousel<ShipCellItem>, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ShipSelectionPanel>& schema);

    using engine::CarouselBase::Initialize;
    // Loads the icons of every ship and shows a cell for each, at the current ship; swipes only while no
    // screen tutorial is left. Throws ShipSelectionException as the loader and InitializeCells do.
    void Initialize(const ShipSelectionScreenSettings& screen,
                    const std::shared_ptr<game::tutorials::IUiTutorialController>& tutorialController);
    // Throws ShipSelectionException when there is nothing to show.
    void InitializeCells(std::vector<ShipCellItem> cellItems, bool swipeEnabled);
    // Lets go of the icons.
    void OnHidden() override;
    engine::SceneObject& GetFirstUnlockedTankCellNode() const;
    // The last of the leading unlocked ships; -1 when the first is locked.
    int GetLastUnlockedIndex() const;
    engine::Scroller& Scroller() const { return *scroller; }

protected:
    engine::TemplateBase CellTemplate() const override { return cellTemplate; }

private:
    engine::Template<ShipSelectionCell> cellTemplate;
    engine::Ref<engine::Scroller> scroller;
    engine::Ref<ShipScrollSwipe> swipeController;
    std::unique_ptr<ShipSelectionAssetsLoader> assetsLoader;  // From Initialize to OnHidden.
};

// "Tank_Selection_Screen": every ship of the game, to pick one and open its upgrades.
class ShipSelectionScreen final : public game::services::UiItem<ShipSelectionScreenSettings> {
public:
    static void Describe(engine::Schema<ShipSelectionScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<ShipSelectionScreenSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<ShipSelectionPanel> selectionPanel;
    engine::Ref<engine::Text> unlockedTanksCountLabel;
    engine::Ref<engine::Text> totalTanksCountLabel;
    // Laid over the first unlocked ship by the upgrades tutorial's step on this screen.
    engine::Template<> upgradeTutorialTemplate;
    // Shared with the cells, which point at what the tutorial shows.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;
};

}  // namespace gui::menus
