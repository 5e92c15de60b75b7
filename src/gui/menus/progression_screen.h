#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/services/ui/ui_item.h"
#include "game/services/updater_service.h"

namespace engine {
class Button;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace game::tutorials {
class IUiTutorialController;
struct TutorialSettings;
}  // namespace game::tutorials

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class IContentService;
struct ProgressData;
class IProgressionRewardsService;
class IProgressionService;
struct RankConfig;
}  // namespace game::meta

namespace game::services {
class CanvasSortingOrderOffsetter;
class FormattedTextField;
}  // namespace game::services

namespace gui::widgets {
class ImageFillProgressBar;
class RankLoader;
}  // namespace gui::widgets

namespace gui::menus {

class ContentItemNameView;
class ContentItemView;

// A stretch of the road: a level, the big one where a new rank begins, or the loop past the last level.
enum class ProgressionSegmentType { None, Normal, Big, Endless };
BOOST_DESCRIBE_ENUM(ProgressionSegmentType, None, Normal, Big, Endless)

// Who hears that a prize of the road is collected.
struct ProgressionPrizeCallbackSettings {
    engine::Action<int> onRewardCollected;  // With the level.
    engine::Action<> onEndlessRewardCollected;
};

// What the road reads and how it reports. The progression state fills it and does the collecting.
struct ProgressionScreenSettings {
    engine::Action<> onSettingsClicked;
    engine::Action<> onExitClicked;
    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Ref<game::meta::IProgressionService> progressionService;
    engine::Ref<game::meta::IProgressionRewardsService> progressionRewardsService;
    engine::Ref<game::meta::IContentService> contentService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    engine::Ref<game::services::IUpdaterService> updaterService;
    ProgressionPrizeCallbackSettings prizeCallbackSettings;
    // The tutorial state's, shared with it; none: no screen tutorial.
    std::shared_ptr<game::tutorials::TutorialSettings> tutorialSettings;
};

// The four looks of a prize; Reset is the plain one.
enum class PrizeTrigger { Reset, Next, Collect, Received };

// The look of a prize follows one of four triggers; the marks of the template stand for them, and with none
// on the prize is in its plain state. The last trigger is remembered, so that a prize switched off while
// scrolling looks the same when it comes back.
struct ProgressionPrizeAnimator {
    static void Describe(engine::Schema<ProgressionPrizeAnimator>& schema);

    // A level's prize. Answers the trigger set.
    PrizeTrigger SetData(bool isAvailable, bool isCollected, bool isCurrent, bool isNext);
    // The endless prize.
    PrizeTrigger SetData(bool isAvailable, bool isCurrent, bool isNext);
    void OnPaginationShow();
    void OnPaginationHidden() { Rebind(); }
    void OnHidden() { Rebind(); }
    // None after Reset.
    const std::optional<PrizeTrigger>& PreviousTrigger() const { return previousTrigger; }

    engine::Ref<engine::SceneObject> collectMark;
    engine::Ref<engine::SceneObject> nextMark;
    engine::Ref<engine::SceneObject> receivedMark;

private:
    void SetTrigger(PrizeTrigger trigger);
    void Apply(PrizeTrigger trigger);
    // Back to the plain state, forgetting the trigger.
    void Rebind();

    std::optional<PrizeTrigger> previousTrigger;
};

// The prize of one stretch of the road: its reward, and the button that collects it once earned.
class BaseProgressionPrize : public engine::Component {
public:
    static void Describe(engine::Schema<BaseProgressionPrize>& schema);

    ProgressionSegmentType Type() const { return type; }
    // The screen's settings hold its services and callbacks, and outlive its prizes.
    virtual void Initialize(const ProgressionScreenSettings& screen, const game::meta::ProgressData& data);
    virtual void OnShow();
    virtual void OnHidden();
    virtual void OnPaginationShow();
    virtual void OnPaginationHidden();
    virtual void Refresh();
    // The trigger its look was last given; none in the plain state.
    std::optional<PrizeTrigger> CurrentTrigger() const { return animator.PreviousTrigger(); }

protected:
    virtual void HandleCollectButtonClick() = 0;

    game::meta::IProgressionService& ProgressionService() const { return *screen->progressionService; }
    game::meta::IProgressionRewardsService& ProgressionRewardsService() const {
        return *screen->progressionRewardsService;
    }
    const game::meta::ProgressData& ProgressData() const { return *progressData; }

    ProgressionSegmentType type = ProgressionSegmentType::Normal;
    ProgressionPrizeAnimator animator;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<ContentItemView> contentItemView;
    engine::Ref<ContentItemNameView> contentItemNameView;
    // "x{0}" on the card while the prize is a ship's cards, as the reward popups count them: the card shows
    // the ship, and without the count it would read as the ship itself. Optional.
    engine::Ref<game::services::FormattedTextField> cardsCountText;

    const ProgressionScreenSettings* screen = nullptr;  // None until initialized.

private:
    const game::meta::ProgressData* progressData = nullptr;  // The progression service's.
};

// A level's prize, with the medals that earn it.
class NormalProgressionPrize : public BaseProgressionPrize {
public:
    static void Describe(engine::Schema<NormalProgressionPrize>& schema);

    void Initialize(const ProgressionScreenSettings& screen, const game::meta::ProgressData& data) override;
    void Refresh() override;
    int Level() const { return level; }

protected:
    void HandleCollectButtonClick() override;

private:
    engine::Ref<engine::Text> medalsCountText;
    int level = 0;
};

// The prize of a level that brings a new rank, with the rank's badge; initializing it shows the level's rank.
class BigProgressionPrize final : public NormalProgressionPrize {
public:
    static void Describe(engine::Schema<BigProgressionPrize>& schema);

    void Initialize(const ProgressionScreenSettings& screen, const game::meta::ProgressData& data) override;
    void OnHidden() override;
    void SetRank(const game::meta::RankConfig& rankConfig, int rankCounter);

private:
    engine::Ref<widgets::RankLoader> rankLoader;
};

// The loop past the last level: its prize repeats every so many medals.
class EndlessProgressionPrize final : public BaseProgressionPrize {
public:
    static void Describe(engine::Schema<EndlessProgressionPrize>& schema);

    void Initialize(const ProgressionScreenSettings& screen, const game::meta::ProgressData& data) override;
    void Refresh() override;
    void OnHidden() override;
    // Also writes the loop's target into every target label.
    void SetRank(const game::meta::RankConfig& rankConfig, int rankCounter);

protected:
    void HandleCollectButtonClick() override;

private:
    engine::Ref<widgets::RankLoader> rankLoader;
    engine::Ref<widgets::ImageFillProgressBar> progressBar;
    std::vector<engine::Ref<engine::Text>> currentMedalsCountTexts;
    std::vector<engine::Ref<engine::Text>> targetMedalsCountTexts;
    engine::Action<> onEndlessRewardCollected;
};

// A marker on a segment's medal bar, at the end of its fill.
class ProgressionMedalsCountEndpointLimiter final : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionMedalsCountEndpointLimiter>& schema);

    // Keeps the marker within the limiting rectangle's width, where an empty or overfull bar would take it.
    void LimitPosition(const engine::RectTransform& limiting);
};

// The medals count that marks where the player stands; a pair of them points there from the screen's edges.
class ProgressionMedalsCountLabel final : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionMedalsCountLabel>& schema);

    void SetMedalsCount(int count);
    engine::RectTransform& LayoutRect() const;

private:
    engine::Ref<engine::Text> countText;
};

// The place on a segment for a prize of one type.
struct SegmentTypedContainer {
    static void Describe(engine::Schema<SegmentTypedContainer>& schema);

    ProgressionSegmentType type = ProgressionSegmentType::None;
    engine::Ref<engine::SceneObject> container;
};

// What both kinds of stretch share: their layout, the prize that pagination switches on and off as the
// stretch nears the view, and the progress it shows. The services are the screen's, which outlive its
// segments.
template <class PrizeType>
class BaseProgressionSegment : public engine::Component,
                               public game::services::IUiShowable,
                               public game::services::IUiHiddenable {
public:
    void OnPaginationShow() { progressionPrize->OnPaginationShow(); }
    void OnPaginationHidden() { progressionPrize->OnPaginationHidden(); }
    engine::RectTransform& LayoutRect() const;
    PrizeType& Prize() const { return *progressionPrize; }

protected:
    engine::Ref<game::services::CanvasSortingOrderOffsetter> prizeCanvasOffsetter;
    engine::Ref<PrizeType> progressionPrize;
    const game::meta::ProgressData* progressData = nullptr;
    game::meta::IProgressionService* progressionService = nullptr;
};

// One level's stretch of the road: a medal bar and the containers a prize may go into.
class ProgressionSegment final : public BaseProgressionSegment<BaseProgressionPrize> {
public:
    static void Describe(engine::Schema<ProgressionSegment>& schema);

    // Throws ProgressionException when no container takes the prize's type.
    void Initialize(const game::meta::ProgressData& data, const engine::Template<BaseProgressionPrize>& prize,
                    const ProgressionScreenSettings& screen, int sortingOrder);
    void OnShow() override;
    // Gives the prize back to the pool.
    void OnHidden() override;
    engine::RectTransform& MedalsCountEndPoint() const;
    // -1 when the segment lies wholly left of the rectangle (in the container's space), 1 wholly right,
    // else 0.
    int GetRelativeContainerDirection(const engine::RectTransform& containerTransform,
                                      const engine::Rect& containerWorldRect) const;

private:
    void Refresh();
    void UpdateProgressBar();

    engine::Ref<widgets::ImageFillProgressBar> experienceProgressBar;
    engine::Ref<ProgressionMedalsCountEndpointLimiter> medalsCountEndPoint;
    std::vector<SegmentTypedContainer> containersList;
};

// The loop after the last level, a fixed part of the screen that the road ends in.
class EndlessProgressionSegment final : public BaseProgressionSegment<EndlessProgressionPrize> {
public:
    static void Describe(engine::Schema<EndlessProgressionSegment>& schema);

    void Initialize(const game::meta::ProgressData& data, const ProgressionScreenSettings& screen,
                    int sortingOrder);
    void OnShow() override;
    void OnHidden() override;

private:
    void Refresh();
    void RefreshRank();
};

// Chooses the pieces of the road by where the ranks change.
class ProgressionTemplatesHelper final : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionTemplatesHelper>& schema);

    const engine::Template<ProgressionSegment>& GetSegmentTemplate(bool isFirst, bool isBig,
                                                                   bool isAfterBig) const;
    const engine::Template<BaseProgressionPrize>& GetPrizeTemplate(bool isBig) const;

private:
    engine::Template<ProgressionSegment> firstSegmentTemplate;
    engine::Template<ProgressionSegment> bigSegmentTemplate;
    engine::Template<ProgressionSegment> segmentTemplate;
    engine::Template<ProgressionSegment> smallSegmentTemplate;
    engine::Template<BaseProgressionPrize> progressionPrizeTemplate;
    engine::Template<BaseProgressionPrize> bigProgressionPrizeTemplate;
};

// Keeps active only the segments from the first one in view to one past the last one in view, and the loop
// while that range reaches the last level. The segments are the road's, which outlive the helper.
class PaginationHelper {
public:
    PaginationHelper(std::vector<ProgressionSegment*> segments, EndlessProgressionSegment& endlessSegment,
                     const engine::RectTransform& contentTransform);

    void CalculatePagination();
    void UpdateSegmentsState();
    // Positive: the road moved on to the right.
    void UpdatePagination(float direction);
    int MinPaginationIndex() const { return minPaginationIndex; }
    int MaxPaginationIndex() const { return maxPaginationIndex; }

private:
    int Direction(int index) const;
    int LastIndex() const { return static_cast<int>(segments.size()) - 1; }
    template <class Segment>
    static void Show(Segment& segment);
    template <class Segment>
    static void Hide(Segment& segment);

    int minPaginationIndex = 0;
    int maxPaginationIndex = 0;
    std::vector<ProgressionSegment*> segments;
    EndlessProgressionSegment* endlessSegment;
    const engine::RectTransform* contentTransform;  // The visible area.
};

// The road itself, level 0 to the last, then the endless loop, in a sideways scroll.
class ProgressionScreenContent final : public engine::Component,
                                       public game::services::IUiShowable,
                                       public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ProgressionScreenContent>& schema);

    // Builds the road from the screen's settings, which outlive it.
    void Initialize(const ProgressionScreenSettings& screen, int sortingOrder,
                    game::tutorials::IUiTutorialController& tutorialController);
    void OnShow() override;
    void OnHidden() override;
    const std::vector<engine::Ref<ProgressionSegment>>& Segments() const { return segments; }
    EndlessProgressionSegment& EndlessSegment() const { return *endlessSegment; }
    engine::SceneObject& FirstPrizeTransform() const;
    engine::RectTransform& ExperienceEndPoint() const;
    engine::RectTransform& ExperienceEndPointParentSegment() const;
    ProgressionMedalsCountLabel& MedalsCountLabel() const { return *medalsCountLabel; }
    const PaginationHelper* Pagination() const { return paginationHelper.get(); }

private:
    void ScrollToCurrentLevel();
    void HandleScrollValueChanged(engine::Vec2 position);
    void HandleScreenResized();
    ProgressionSegment& CurrentSegment() const;

    engine::Ref<ProgressionTemplatesHelper> templatesHelper;
    engine::Ref<engine::ScrollView> segmentsScroll;
    engine::Ref<EndlessProgressionSegment> endlessSegment;
    engine::Ref<ProgressionMedalsCountLabel> medalsCountLabel;
    std::vector<engine::Ref<ProgressionSegment>> segments;
    game::meta::IProgressionService* progressionService = nullptr;  // The screen settings'.
    float previousScrollValue = 0;
    std::unique_ptr<PaginationHelper> paginationHelper;
    game::tutorials::IUiTutorialController* tutorialController = nullptr;  // The screen's.
};

// The buttons over the road, and the labels that point to the player's place from the screen's edges.
class ProgressionScreenOverlay final : public engine::Component,
                                       public game::services::IUiShowable,
                                       public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ProgressionScreenOverlay>& schema);

    void Initialize(engine::Action<> onExitClicked, engine::Action<> onSettingsClicked,
                    game::tutorials::IUiTutorialController& tutorialController);
    void OnShow() override;
    void OnHidden() override;
    ProgressionMedalsCountLabel& LeftMedalsCountLabel() const { return *leftMedalsCountLabel; }
    ProgressionMedalsCountLabel& RightMedalsCountLabel() const { return *rightMedalsCountLabel; }

private:
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> settingsButton;
    engine::Ref<ProgressionMedalsCountLabel> leftMedalsCountLabel;
    engine::Ref<ProgressionMedalsCountLabel> rightMedalsCountLabel;
    engine::Action<> onExitClicked;
    engine::Action<> onSettingsClicked;
    game::tutorials::IUiTutorialController* tutorialController = nullptr;  // The screen's.
};

// Keeps the main medals label at the player's place on the road, and, while that is scrolled out of view,
// the label at that edge of the screen on.
class ProgressionMedalsCountLabelsController final : public engine::Component,
                                                     public game::services::IUiShowable,
                                                     public game::services::IUiHiddenable,
                                                     public game::services::IUpdatable {
public:
    // The labels and where the player stands, from the screen's content and overlay; the screen fills it on
    // initialization.
    struct Settings {
        engine::Ref<game::services::IUpdaterService> updaterService;
        engine::Ref<ProgressionMedalsCountLabel> mainLabel;
        engine::Ref<ProgressionMedalsCountLabel> leftLabel;
        engine::Ref<ProgressionMedalsCountLabel> rightLabel;
        engine::Ref<engine::SceneObject> mainLabelOriginalParent;
        engine::Function<engine::RectTransform&()> getCurrentLevelEndPoint;
        engine::Function<engine::RectTransform&()> getCurrentLevelSegment;
        engine::Ref<game::meta::IProgressionService> progressionService;
        engine::Ref<engine::RectTransform> screenTransform;
    };

    static void Describe(engine::Schema<ProgressionMedalsCountLabelsController>& schema);

    void Initialize(Settings value);
    void OnShow() override;
    void OnHidden() override;
    void CustomUpdate(float deltaTime) override;
    std::optional<bool> IsLeftLabelEnabled() const { return leftLabelEnabled; }
    std::optional<bool> IsRightLabelEnabled() const { return rightLabelEnabled; }

private:
    void Refresh();
    void PlaceMainLabel();
    static void Switch(ProgressionMedalsCountLabel& label, bool value, std::optional<bool>& state);

    Settings settings;
    std::optional<bool> leftLabelEnabled;
    std::optional<bool> rightLabelEnabled;
};

// "Progression_Screen": the road of ranks and prizes. It only reports which prize was clicked.
class ProgressionScreen final : public game::services::UiItem<ProgressionScreenSettings> {
public:
    static void Describe(engine::Schema<ProgressionScreen>& schema);

    void Initialize(const std::string& itemAlias,
                    const std::shared_ptr<ProgressionScreenSettings>& settings) override;

protected:
    void OnShow() override;
    void OnHidden() override;

private:
    engine::Ref<ProgressionScreenContent> content;
    engine::Ref<ProgressionScreenOverlay> overlay;
    engine::Ref<ProgressionMedalsCountLabelsController> medalsCountLabelsController;
    engine::Template<> firstSegmentTutorialTemplate;
    // Shared with the screen's tutorial settings. The content and the overlay borrow it: they are parts of
    // the screen's prefab, and use it only between the screen's show and hidden steps.
    std::shared_ptr<game::tutorials::IUiTutorialController> tutorialController;
};

}  // namespace gui::menus
