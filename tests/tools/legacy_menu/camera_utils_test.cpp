#include "tools/legacy_menu/camera_utils.h"

#include "engine/animation/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/text.h"
#include "support/game/game_test.h"
#include "tools/legacy_menu/dev_menu.h"

namespace tools::legacy_menu {
namespace {

using engine::Vec3;

class CameraUtils : public support::GameTest {
protected:
    void SetUp() override {
        WriteContent("tools/static_camera_presets_storage.json", R"({"cameraPresets": [
            {"position": [1, 2, -30], "isOrthographic": true, "cameraSize": 12, "alias": ""},
            {"position": [4, 5, -40], "rotation": [0, 0, 0], "isOrthographic": false, "cameraSize": 50, "alias": "wide"},
            {"position": [7, 8, -50], "isOrthographic": true, "cameraSize": 30, "alias": ""}]})");
    }

    // A camera as the battle has one, driven by a brain, and the menu with the camera view.
    void Open() {
        camera = &Spawn(R"({"name": "Cam", "position": [0, 0, -10],
            "components": [{"type": "Camera", "orthographicSize": 5}, {"type": "CameraBrain"},
                           {"type": "StaticCameraPresets", "aliasEditor": "close"}]})")
                      .RequireComponent<engine::Camera>();
        content = std::make_unique<BaseDevContent>();
        content->AddStaticCameraPresetsWidget();
        DevMenuManager::Initialize(*content);
        Step();
        view = engine::GetScene().FindComponent<UICameraUtilsWidget>(engine::Inactive::Include);
        ASSERT_NE(view, nullptr);
    }

    template <class T = engine::Component>
    T& Part(std::string_view path) {
        return view->Object().Find(path)->RequireComponent<T>();
    }

    void EnumerateCameras() { Part<engine::Button>("Find").OnClick.Raise(); }

    engine::Camera* camera = nullptr;
    std::unique_ptr<BaseDevContent> content;
    UICameraUtilsWidget* view = nullptr;
};

TEST_F(CameraUtils, ListsPresetsByAliasOrPlace) {
    Open();
    EXPECT_EQ(Part<engine::Dropdown>("Presets").Options(),
              (std::vector<std::string>{"Preset #1", "wide", "Preset #3"}));
    // Until a camera is chosen the camera controls stay hidden.
    EXPECT_FALSE(Part("Presets").Object().IsActiveSelf());
    EXPECT_FALSE(Part("Apply").Object().IsActiveSelf());
}

TEST_F(CameraUtils, SavesUniqueAliasesButLeavesEmptyOnesAlone) {
    Open();
    auto& saver = camera->Object().RequireComponent<StaticCameraPresets>();
    EnumerateCameras();
    saver.Save();
    saver.Save();
    auto& presets = StaticCameraPresetsStorage::Instance().cameraPresets;
    ASSERT_EQ(presets.size(), 5u);
    EXPECT_EQ(presets[3].alias, "close");
    EXPECT_EQ(presets[4].alias, "close 1");
    EXPECT_EQ(presets[4].position, Vec3(0, 0, -10));
    EXPECT_TRUE(presets[4].isOrthographic);
    EXPECT_FLOAT_EQ(presets[4].cameraSize, 5);
    // A saved preset shows in the open menu.
    EXPECT_EQ(Part<engine::Dropdown>("Presets").Options().back(), "close 1");

    presets.push_back({.alias = "top"});
    presets.push_back({.alias = "top 1"});
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias("top"), "top 2");
    EXPECT_EQ(StaticCameraPresets::MakeUniqueNonEmptyAlias(""), "");
}

TEST_F(CameraUtils, SelectingACameraShowsItsSizeAndZeroDistance) {
    Open();
    EnumerateCameras();
    EXPECT_TRUE(Part("Cameras").Object().IsActiveSelf());
    EXPECT_EQ(Part<engine::Dropdown>("Cameras").Options(), std::vector<std::string>{"Cam"});
    EXPECT_EQ(Part<engine::Text>("Size/Value").GetText(), "5.0");
    EXPECT_EQ(Part<engine::Text>("Distance/Value").GetText(), "0");
    EXPECT_TRUE(Part("Presets").Object().IsActiveSelf());
    EXPECT_TRUE(Part("Apply").Object().IsActiveSelf());

    // The distance is from where the camera stood when chosen, not cumulative.
    Part<engine::Slider>("Distance/Slider").SetValue(2.5f);
    Part<engine::Slider>("Distance/Slider").SetValue(1);
    EXPECT_EQ(camera->Object().Position(), Vec3(0, 0, -9));
    EXPECT_EQ(Part<engine::Text>("Distance/Value").GetText(), "1.0");
    Part<engine::Slider>("Size/Slider").SetValue(40);
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 40);
    // Moved by hand, the camera is no longer the brain's.
    EXPECT_FALSE(camera->Object().RequireComponent<engine::CameraBrain>().IsEnabled());
}

TEST_F(CameraUtils, ApplyingBeforeAChoiceAppliesTheFirstEntryShown) {
    Open();
    EnumerateCameras();
    Part<engine::Button>("Apply").OnClick.Raise();
    EXPECT_EQ(camera->Object().Position(), Vec3(1, 2, -30));
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 12);

    // A preset saved from a perspective camera makes this one perspective, with the stored field of view.
    Part<engine::Dropdown>("Presets").SetValue(1);
    Part<engine::Button>("Apply").OnClick.Raise();
    EXPECT_FALSE(camera->IsOrthographic());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 50);
    EXPECT_EQ(camera->Object().Position(), Vec3(4, 5, -40));
    // It shows the plane of the world as its field of view opens over the 40 units between them.
    EXPECT_NEAR(camera->ViewRect().height, 2 * 40 * std::tan(25 * engine::DegToRad), 1e-3f);
}

}  // namespace
}  // namespace tools::legacy_menu
