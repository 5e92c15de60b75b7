#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace engine {
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine

namespace game::media {
class ILocalizationService;
class ITouchService;
struct TouchInfo;
}  // namespace game::media

namespace game::meta {
struct RankConfig;
}

namespace gui::widgets {

// clang-format off
// The shared failure of interface widgets.
struct GuiException : std::runtime_error { GuiException() : runtime_error("Gui exception") {} using runtime_error::runtime_error; };
// clang-format on

// Two values side by side, as "3 / 10": writes both and lays the row out again at once, so that whoever
// measures it next sees the new width.
class ProgressBarTextView final : public engine::Component {
public:
    static void Describe(engine::Schema<ProgressBarTextView>& schema);

    void SetProgress(const std::string& firstValue, const std::string& secondValue);

private:
    engine::Ref<engine::Text> firstValueText;
    engine::Ref<engine::Text> secondValueText;
    engine::Ref<engine::RectTransform> textContainer;
};

// A cover shown while anybody is busy: each user counts itself in and out. The count may go below 0, and the
// cover then stays hidden until it is above 0 again.
class BusyOverlay final : public engine::Component {
public:
    static void Describe(engine::Schema<BusyOverlay>& schema);

    int BusyCounter() const { return busyCounter; }
    void SetBusyCounter(int value);
    void IncrementUsages() { SetBusyCounter(busyCounter + 1); }
    void DecrementUsages() { SetBusyCounter(busyCounter - 1); }
    void Reset() { SetBusyCounter(0); }

private:
    engine::Ref<engine::SceneObject> overlay;
    int busyCounter = 0;
};

// Keeps its rectangle inside the part of the screen that no notch or rounded corner hides, each time it is
// enabled.
class CustomSafeArea final : public engine::Component {
public:
    static void Describe(engine::Schema<CustomSafeArea>& schema);

    // The anchors that fit a safe area to the screen. Both are in pixels from the bottom left, as anchors
    // are.
    static std::pair<engine::Vec2, engine::Vec2> SafeAnchors(engine::Rect safeArea, engine::Vec2 screenSize);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    bool forceUpdateCanvases = false;  // Lays every canvas out before reading the screen.
    engine::Ref<engine::RectTransform> safeAreaRect;
};

// One look of a rarity switch. The rarity is the number of a ship's or a gun's rarity, whichever the
// template shows.
struct RarityTarget {
    static void Describe(engine::Schema<RarityTarget>& schema);

    int rarity = 0;
    engine::Ref<engine::SceneObject> target;
};

// Shows the one look of the given rarity and hides the others.
class RaritySwitcher final : public engine::Component {
public:
    static void Describe(engine::Schema<RaritySwitcher>& schema);

    void SwitchRarity(int rarity);

private:
    std::vector<RarityTarget> targets;
};

// A rank's icon and, if wanted, its name.
class RankView final : public engine::Component {
public:
    static void Describe(engine::Schema<RankView>& schema);

    void UpdateIcon(engine::Asset<engine::Sprite> icon);
    void UpdateText(const std::string& text);
    // Changes nothing when given the value it has.
    void ChangeTextState(bool isEnabled);

private:
    engine::Ref<engine::Image> rankIcon;
    engine::Ref<engine::Text> rankText;
    std::optional<bool> textEnabled;
};

// Shows a rank in the view its rank assets give for a road's segment or for a panel, made under its own
// object from the "MainMenuPool". The same rank and counter again change nothing.
class RankLoader final : public engine::Component, public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<RankLoader>& schema);

    void Initialize(engine::Ref<game::media::ILocalizationService> localization) {
        localizationService = localization;
    }
    // A counter above 0 shows the name with it, as the counter term says.
    void TrySetRank(const game::meta::RankConfig& rankConfig, std::optional<int> rankCounter);
    void OnHidden() override;
    RankView* View() const { return rankView.Get(); }

private:
    void ReleaseView();

    std::string rankWithCounterTerm = "Ranks/With_Counter";
    bool useSegmentTemplate = true;  // The rank's view for a road's segment; else the one for a panel.
    bool isRankTextEnabled = true;
    engine::Ref<RankView> rankView;
    engine::Ref<game::media::ILocalizationService> localizationService;
    const game::meta::RankConfig* cachedRankConfig = nullptr;  // Owned by the progression service.
    std::optional<int> cachedRankCounter;
    std::optional<engine::Template<>> cachedRankViewTemplate;
};

// For recording promotional videos: while the developer panel's switch is on, a red cross follows the finger.
// It drops its touch subscriptions when switched off or destroyed.
class RedCrossController final : public engine::Component {
public:
    static void Describe(engine::Schema<RedCrossController>& schema);

    engine::Vec2 FingerPosition() const { return fingerPosition; }  // Screen pixels.
    bool IsMarkerShown() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update(float deltaTime) override;

private:
    void SetRedCrossEnabled(bool enabled);
    void SubscribeTouches();
    void UnsubscribeTouches();
    void SetMarkerShown(bool value);
    void OnTouchBegan(int id, const game::media::TouchInfo& touch);
    void OnTouchMoved(int id, const game::media::TouchInfo& touch);
    void OnTouchEnded(int id, const game::media::TouchInfo& touch);

    engine::Ref<engine::RectTransform> redCross;
    engine::Vec2 fingerPosition{0, 0};
    engine::Ref<game::media::ITouchService> touchService;  // While subscribed.
};

}  // namespace gui::widgets
