#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/game_setup.h"
#include "engine/core/global.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/survey.h"
#include "game/meta/charges_service.h"
#include "game/services/cached_services.h"
#include "game/services/ui/ui_manager.h"
#include "support/game/game_test.h"
#include "tools/script/tutorial_battles.h"

namespace gui::menus {

struct StoreScreenSettings;
struct UpgradeScreenSettings;

namespace Services = game::services::CachedServices;

// The tutorial battles as a new player plays them (tools/script/tutorial_battles.h).
using tools::FirstTutorialBattle;
using tools::TutorialBattles;

// The real game's services, with a menu screen shown over whatever the flow put up first.
class MenuTest : public support::GameTest {
protected:
    MenuTest() {
        app::StartGame();
        EXPECT_TRUE(RunUntil(
            [] {
                return Services::UiManager() && Services::ChargesService() && Services::EquipmentService() &&
                       Services::Tanks() && Services::ProgressionService();
            },
            30));
    }

    template <class Screen>
    engine::Ref<Screen> ShowScreen(const std::string& alias,
                                   std::shared_ptr<typename Screen::Settings> settings) {
        engine::Ref<Screen> screen = Services::UiManager()->Show<Screen>(alias, std::move(settings));
        shown = screen.Get();
        Step(30);
        return screen;
    }

    // The settings with which the game shows these screens, on the game's own services.
    static std::shared_ptr<UpgradeScreenSettings> UpgradeSettingsFor(const std::string& shipId);
    static std::shared_ptr<StoreScreenSettings> StoreSettings();

    void HideScreen(const std::string& alias) {
        bool gone = false;
        Services::UiManager()->Hide(alias, {}, [&] { gone = true; });
        EXPECT_TRUE(RunUntil([&] { return gone; }, 5));
    }

    // A part of the screen shown last.
    engine::SceneObject& Part(std::string_view path) const {
        engine::SceneObject* part = shown ? shown->Object().Find(path) : nullptr;
        if (!part) {
            throw std::runtime_error("No " + std::string(path));
        }
        return *part;
    }

    // From 4:3 to 21:9, no text of the screen shown last is cut short. Names a picture of each width when
    // asked.
    void ExpectTextsFit(std::string_view shotName = {}) {
        for (const int width : {1440, 1920, 2520}) {
            engine::Global<engine::Screen>().Resize(width, 1080);
            Step(5);
            for (const engine::VisibleText& text : engine::VisibleTexts()) {
                if (IsWithin(*text.object, shown->Object())) {
                    EXPECT_FALSE(text.overflows) << text.text << " at " << width;
                }
            }
            if (!shotName.empty()) {
                Play(support::ShotLine(std::string(shotName) + "_" + std::to_string(width) + ".png"));
            }
        }
    }

    // The sizes at which the exit toast is looked at: 4:3, the common 16:9 and 21:9.
    static constexpr std::pair<int, int> ToastSizes[] = {{1024, 768}, {1280, 720}, {2560, 1080}};

    // Resizes the window as a player would, some frames before a screen is shown: a screen shown in the very
    // frame of the resize would lay its strips out for the size before.
    void ResizeTo(std::pair<int, int> size) {
        engine::Global<engine::Screen>().Resize(size.first, size.second);
        Step(2);
    }

    struct SeenPast {
        int texts = 0;
        int touchables = 0;
    };

    // Back asks for a second press in a toast, which must cover no text and no control of the screen shown
    // last. Waits until the toast is gone, past the seconds in which a second press would quit. Says how many
    // of each it looked past.
    SeenPast ExpectTheExitToastLeavesTheScreenInSight() {
        Play("key Escape\nwait-for \"Press Back to exit\" 1");
        const engine::Vec2 size = engine::Global<engine::Screen>().Size();
        const std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
        std::optional<engine::Rect> toast;
        std::vector<engine::VisibleText> texts;
        for (const engine::VisibleText& text : engine::VisibleTexts()) {
            if (text.text == "Press Back to exit") {
                toast = text.rect;
            } else if (IsWithin(*text.object, shown->Object())) {
                texts.push_back(text);
            }
        }
        SeenPast seen;
        EXPECT_TRUE(toast) << at;
        if (toast) {
            for (const engine::VisibleText& text : texts) {
                ++seen.texts;
                EXPECT_FALSE(text.rect.Overlaps(*toast)) << text.text << " at " << at;
            }
            for (const engine::Touchable& touchable : engine::Touchables()) {
                // A popup's dimmer, which closes it, and a screen's strip that scrolls take touches over most
                // of the screen.
                const bool spansTheScreen =
                    touchable.rect.width >= size.x / 2 && touchable.rect.height >= size.y / 2;
                if (IsWithin(*touchable.object, shown->Object()) && !spansTheScreen) {
                    ++seen.touchables;
                    EXPECT_FALSE(touchable.rect.Overlaps(*toast)) << touchable.object->Name() << " at " << at;
                }
            }
        }
        Play("wait-gone \"Press Back to exit\" 4\nwait 0.5");
        return seen;
    }

    static bool IsWithin(const engine::SceneObject& object, const engine::SceneObject& root) {
        for (const engine::SceneObject* at = &object; at; at = at->Parent()) {
            if (at == &root) {
                return true;
            }
        }
        return false;
    }

    engine::Ref<engine::Component> shown;
};

}  // namespace gui::menus
