#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Camera;
class Dropdown;
class Slider;
class Text;
}  // namespace engine

// Moving and zooming the scene's cameras for recorded material, and good placements kept as named presets.
namespace tools::legacy_menu {

// One stored camera placement.
struct CameraPreset {
    static void Describe(engine::Schema<CameraPreset>& schema);

    engine::Vec3 position{0};  // World units.
    engine::Vec3 rotation{0};  // Euler angles in degrees; an upright camera turns about z only.
    bool isOrthographic = true;
    float cameraSize = 5;  // Half the view's height when orthographic, else the vertical field of view.
    std::string alias;     // May be empty.
};

// The presets, from content/tools/static_camera_presets_storage.json. Saved presets stay in memory only.
struct StaticCameraPresetsStorage {
    static constexpr std::string_view Path = "tools/static_camera_presets_storage";

    static void Describe(engine::Schema<StaticCameraPresetsStorage>& schema);

    // Loaded on first use; a blank storage when the content has none.
    static StaticCameraPresetsStorage& Instance();

    const std::vector<CameraPreset>& CameraPresets() const { return cameraPresets; }

    std::vector<CameraPreset> cameraPresets;
};

// On a camera's object: stores where the camera stands as a preset. A template wires its "Save" action.
class StaticCameraPresets final : public engine::Component {
public:
    engine::Event<> OnPresetSaved;

    static void Describe(engine::Schema<StaticCameraPresets>& schema);

    void Save();
    // An empty alias stays empty; another gets " 1", " 2", ... while a stored preset bears it.
    static std::string MakeUniqueNonEmptyAlias(const std::string& alias);

private:
    std::string aliasEditor;  // For the next saved preset.
};

// The legacy developer menu's camera view: lists the scene's cameras, zooms the chosen one, moves it along
// its viewing direction and applies a stored preset. A camera that it moves is taken from whatever drove it
// (a camera brain), so that it stays where it was put.
class UICameraUtilsWidget final : public engine::Component {
public:
    static void Describe(engine::Schema<UICameraUtilsWidget>& schema);

    void Init();
    void OnPresetSaved();

private:
    void OnDestroyed() override;

    void OnEnumerateCamerasClick();
    void OnCameraChanged(int index);
    void OnCameraSizeChanged(float value);
    void OnCameraDistanceChanged(float value);
    void OnApplyPreset();
    void OnPresetChanged(int index);

    void EnumerateCameraPresets();
    void ApplyPreset(int presetIndex);
    void SetCameraControlsVisibility(bool isVisible);
    void UpdateCameraControls(int index);
    void UpdatePresetsVisibility();
    // The selected camera, taken over from its brain; none when nothing is selected or it is gone.
    engine::Camera* TakeSelectedCamera();

    engine::Ref<engine::Dropdown> cameraDropdown;
    engine::Ref<engine::Dropdown> presetsDropdown;
    engine::Ref<engine::Button> enumerateCamerasButton;
    engine::Ref<engine::Button> applyPresetButton;
    engine::Ref<engine::Slider> cameraSizeSlider;
    engine::Ref<engine::Slider> cameraDistanceSlider;
    engine::Ref<engine::Text> cameraSizeLabel;
    engine::Ref<engine::Text> cameraDistanceLabel;

    std::vector<engine::Ref<engine::Camera>> cameras;
    int selectedCamera = -1;
    int selectedPreset = -1;  // Until the list reports a choice, it shows its first entry.
    engine::Vec3 originalPosition{0};
};

}  // namespace tools::legacy_menu
