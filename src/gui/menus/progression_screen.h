#pragma once

#include <boost/describe/enum.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/services/ui/ui_item.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollView;
class Text;
}  // namespace engine

namespace game::media {
class ILocalizationService;
}

namespace game::meta {
class IContentService;
class IProgressData;
class IProgressionRewardsService;
class IProgressionService;
struct RankConfig;
}  // namespace game::meta

namespace gui::widgets {
class ImageFillProgressBar;
}

namespace gui::menus {

class ContentItemNameView;
class ContentItemView;

enum class ProgressionSegmentType { None, Normal, Big, Endless };
BOOST_DESCRIBE_ENUM(ProgressionSegmentType, None, Normal, Big, Endless)

struct ProgressionPrizeCallbackSettings {
    engine::Action<int> onRewardCollected;  // With the level.
    engine::Action<> onEndlessRewardCollected;
};

// What the road reads and how it reports. The progression state fills it and does the collecting.
struct ProgressionScreenSettings : game::services::IUiItemSettings {
    engine::Action<> onSettingsClicked;
    engine::Action<> onExitClicked;
    engine::Action<> onShow;
    engine::Action<> onHidden;
    engine::Ref<game::meta::IProgressionService> progressionService;
    engine::Ref<game::meta::IProgressionRewardsService> progressionRewardsService;
    engine::Ref<game::meta::IContentService> contentService;
    engine::Ref<game::media::ILocalizationService> localizationService;
    ProgressionPrizeCallbackSettings prizeCallbackSettings;
};

// The look of a prize follows one of four triggers; the marks of the template stand for them.
struct ProgressionPrizeAnimator {
    static void Describe(engine::Schema<ProgressionPrizeAnimator>& schema);

    // A level's prize. Answers the trigger set, or "reset".
    std::string SetData(bool isAvailable, bool isCollected, bool isCurrent, bool isNext);
    // The endless prize.
    std::string SetData(bool isAvailable, bool isCurrent, bool isNext);

    engine::Ref<engine::SceneObject> collectMark;
    engine::Ref<engine::SceneObject> nextMark;
    engine::Ref<engine::SceneObject> receivedMark;

private:
    void Apply(const std::string& trigger);
};

// The prize of one level of the road: its reward, the medals that earn it, and the collect button.
class ProgressionPrize : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionPrize>& schema);

    ProgressionSegmentType Type() const { return type; }
    virtual void Initialize(const ProgressionScreenSettings& settings, const game::meta::IProgressData& data,
                            int level);
    virtual void Refresh();
    virtual void OnShow();
    virtual void OnHidden();
    void SetRank(const game::meta::RankConfig& rank, int counter);
    const std::string& CurrentTrigger() const { return currentTrigger; }

protected:
    virtual void HandleCollectButtonClick();
    void ShowPrize();

    ProgressionSegmentType type = ProgressionSegmentType::Normal;
    ProgressionPrizeAnimator animator;
    engine::Ref<engine::Button> collectButton;
    engine::Ref<ContentItemView> contentItemView;
    engine::Ref<ContentItemNameView> contentItemNameView;
    engine::Ref<engine::Text> medalsCountText;
    engine::Ref<engine::Image> rankIcon;  // Big and endless prizes.
    engine::Ref<engine::Text> rankName;
    const ProgressionScreenSettings* settings = nullptr;  // The screen's, which outlives its prizes.
    const game::meta::IProgressData* progressData = nullptr;
    int level = 0;
    std::string currentTrigger;
};

// The loop past the last level: its prize repeats every so many medals.
class EndlessProgressionPrize final : public ProgressionPrize {
public:
    static void Describe(engine::Schema<EndlessProgressionPrize>& schema);

    void Refresh() override;

protected:
    void HandleCollectButtonClick() override;

private:
    engine::Ref<widgets::ImageFillProgressBar> progressBar;
    std::vector<engine::Ref<engine::Text>> currentMedalsCountTexts;
};

struct SegmentTypedContainer {
    static void Describe(engine::Schema<SegmentTypedContainer>& schema);

    ProgressionSegmentType type = ProgressionSegmentType::None;
    engine::Ref<engine::SceneObject> container;
};

// One level's stretch of the road: a medal bar and the container its prize goes into.
class ProgressionSegment final : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionSegment>& schema);

    // Throws ProgressionException when no container takes the prize's type.
    void Initialize(const ProgressionScreenSettings& settings, int segmentLevel,
                    const engine::Template<ProgressionPrize>& prizeTemplate);
    void OnShow();
    void OnHidden();
    void Refresh();
    ProgressionPrize& Prize() const { return *progressionPrize; }
    engine::RectTransform& LayoutRect() const;

private:
    engine::Ref<widgets::ImageFillProgressBar> experienceProgressBar;
    std::vector<SegmentTypedContainer> containersList;
    engine::Ref<ProgressionPrize> progressionPrize;
    const ProgressionScreenSettings* settings = nullptr;
    int level = 0;
};

// Chooses the pieces of the road by where the ranks change.
class ProgressionTemplatesHelper final : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressionTemplatesHelper>& schema);

    const engine::Template<ProgressionSegment>& GetSegmentTemplate(bool isFirst, bool isBig,
                                                                   bool isAfterBig) const;
    const engine::Template<ProgressionPrize>& GetPrizeTemplate(bool isBig) const;

private:
    engine::Template<ProgressionSegment> firstSegmentTemplate;
    engine::Template<ProgressionSegment> bigSegmentTemplate;
    engine::Template<ProgressionSegment> segmentTemplate;
    engine::Template<ProgressionSegment> smallSegmentTemplate;
    engine::Template<ProgressionPrize> progressionPrizeTemplate;
    engine::Template<ProgressionPrize> bigProgressionPrizeTemplate;
};

// The road itself, level 0 to the last, then the endless loop, in a sideways scroll.
class ProgressionScreenContent final : public engine::Component,
                                       public game::services::IUiShowable,
                                       public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<ProgressionScreenContent>& schema);

    void Initialize(const ProgressionScreenSettings& settings);
    void OnShow() override;
    void OnHidden() override;
    const std::vector<engine::Ref<ProgressionSegment>>& Segments() const { return segments; }
    EndlessProgressionPrize& EndlessPrize() const { return *endlessPrize; }
    void ScrollToCurrentLevel();
    // Where the player stands: at the end of the current level's fill, with its medal count.
    engine::RectTransform* MedalsMarker() const { return mainLabel.Get(); }
    bool IsLeftLabelShown() const;
    bool IsRightLabelShown() const;

protected:
    // The side labels point to the marker while it is scrolled out of view.
    void Update(float deltaTime) override;

private:
    void RefreshAll();
    void PlaceMedalsMarker();

    engine::Ref<ProgressionTemplatesHelper> templatesHelper;
    engine::Ref<engine::ScrollView> segmentsScroll;
    engine::Ref<engine::RectTransform> endlessSegment;
    engine::Ref<EndlessProgressionPrize> endlessPrize;
    engine::Ref<engine::Text> medalsCountLabel;
    // The marker rides the road; the side labels stay at the view's edges.
    engine::Ref<engine::RectTransform> mainLabel;
    engine::Ref<engine::RectTransform> leftLabel;
    engine::Ref<engine::RectTransform> rightLabel;
    std::vector<engine::Ref<ProgressionSegment>> segments;
    const ProgressionScreenSettings* settings = nullptr;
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
    engine::Ref<engine::Button> exitButton;
    engine::Ref<engine::Button> settingsButton;
};

}  // namespace gui::menus
