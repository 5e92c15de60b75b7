/*
 * Stores camera placements as presets and drives the menu view that picks, zooms, shifts and
 * restores a scene camera. StaticCameraPresets::Save appends to one shared
 * StaticCameraPresetsStorage and raises an event; the widget listens for it and rebuilds its list
 * from that storage. In the widget, camera changes go through TakeSelectedCamera, which checks the
 * selection and switches off the camera's brain first. Init must run before the controls respond,
 * and the cameras must be enumerated before one can be selected.
 */
#include "tools/legacy_menu/camera_utils.h"

#include "engine/animation/virtual_camera.h"
#include "engine/assets/assets.h"
#include "engine/core/global.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/entry_controls.h"
#include "engine/ui/text.h"

namespace tools::legacy_menu {

namespace {

// Global is looked up by type, so the slot gives the shared storage a place of its own; the
// pointer is empty until Instance fills it.
struct StorageSlot {
    std::shared_ptr<StaticCameraPresetsStorage> instance;
};

// Counterpart of SetSize: both choose the quantity by the camera's current projection, so a value
// read here fits SetSize only while the projection is the same.
float SizeOf(const engine::Camera& camera) {
    return camera.IsOrthographic() ? camera.OrthographicSize() : camera.FieldOfView();
}

void SetSize(engine::Camera& camera, float value) {
    if (camera.IsOrthographic()) {
        camera.SetOrthographicSize(value);
    } else {
        camera.SetFieldOfView(value);
    }
}

// An upright camera looks along +z, into the scene.
constexpr engine::Vec3 Forward{0, 0, 1};

}  // namespace

void CameraPreset::Describe(engine::Schema<CameraPreset>& schema) {
    schema.Field("position", &CameraPreset::position)
        .Field("rotation", &CameraPreset::rotation)
        .Field("isOrthographic", &CameraPreset::isOrthographic)
        .Field("cameraSize", &CameraPreset::cameraSize)
        .Field("alias", &CameraPreset::alias);
}

void StaticCameraPresetsStorage::Describe(engine::Schema<StaticCameraPresetsStorage>& schema) {
    schema.Field("cameraPresets", &StaticCameraPresetsStorage::cameraPresets);
}

StaticCameraPresetsStorage& StaticCameraPresetsStorage::Instance() {
    // A reference to the slot's pointer, not a copy, so that the assignment below is kept for
    // later calls.
    std::shared_ptr<StaticCameraPresetsStorage>& instance = engine::Global<StorageSlot>().instance;
    if (!instance) {
        instance = engine::HasContentJson(Path) ? engine::LoadRecord<StaticCameraPresetsStorage>(Path)
                                                : std::make_shared<StaticCameraPresetsStorage>();
    }
    return *instance;
}

void StaticCameraPresets::Describe(engine::Schema<StaticCameraPresets>& schema) {
    schema.Field("aliasEditor", &StaticCameraPresets::aliasEditor)
        .Action("Save", &StaticCameraPresets::Save)
        .Field("onPresetSaved", &StaticCameraPresets::OnPresetSaved);
}

// The alias is settled before push_back, so the new preset isn't compared with itself.
void StaticCameraPresets::Save() {
    const engine::Camera& camera = Object().RequireComponent<engine::Camera>();
    CameraPreset preset{
        .position = Object().Position(),
        .rotation = {0, 0, Object().Rotation()},
        .isOrthographic = camera.IsOrthographic(),
        .cameraSize = SizeOf(camera),
        .alias = MakeUniqueNonEmptyAlias(aliasEditor),
    };
    StaticCameraPresetsStorage::Instance().cameraPresets.push_back(std::move(preset));
    // Raised after the preset is stored, because listeners read the storage again to rebuild their
    // lists.
    OnPresetSaved.Raise();
}

// Walks the presets once in stored order and moves the candidate on at each match. With "Cam" and
// "Cam 1" stored, "Cam" becomes "Cam 1" at the first and "Cam 2" at the second.
std::string StaticCameraPresets::MakeUniqueNonEmptyAlias(const std::string& alias) {
    if (alias.empty()) {
        return alias;
    }
    std::string candidate = alias;
    for (const CameraPreset& preset : StaticCameraPresetsStorage::Instance().cameraPresets) {
        if (preset.alias == candidate) {
            const char last = preset.alias.back();
            const int number = last >= '0' && last <= '9' ? last - '0' + 1 : 1;
            // Built from the requested alias rather than the candidate, so that numbers replace
            // each other: "Cam 2", not "Cam 1 2".
            candidate = engine::Format("{0} {1}", alias, number);
        }
    }
    return candidate;
}

void UICameraUtilsWidget::Describe(engine::Schema<UICameraUtilsWidget>& schema) {
    schema.Field("cameraDropdown", &UICameraUtilsWidget::cameraDropdown)
        .Field("presetsDropdown", &UICameraUtilsWidget::presetsDropdown)
        .Field("enumerateCamerasButton", &UICameraUtilsWidget::enumerateCamerasButton)
        .Field("applyPresetButton", &UICameraUtilsWidget::applyPresetButton)
        .Field("cameraSizeSlider", &UICameraUtilsWidget::cameraSizeSlider)
        .Field("cameraDistanceSlider", &UICameraUtilsWidget::cameraDistanceSlider)
        .Field("cameraSizeLabel", &UICameraUtilsWidget::cameraSizeLabel)
        .Field("cameraDistanceLabel", &UICameraUtilsWidget::cameraDistanceLabel);
}

void UICameraUtilsWidget::Init() {
    enumerateCamerasButton->OnClick.Add(this, &UICameraUtilsWidget::OnEnumerateCamerasClick);
    cameraDropdown->OnValueChanged.Add(this, &UICameraUtilsWidget::OnCameraChanged);
    cameraSizeSlider->OnValueChanged.Add(this, &UICameraUtilsWidget::OnCameraSizeChanged);
    cameraDistanceSlider->OnValueChanged.Add(this, &UICameraUtilsWidget::OnCameraDistanceChanged);
    applyPresetButton->OnClick.Add(this, &UICameraUtilsWidget::OnApplyPreset);
    presetsDropdown->OnValueChanged.Add(this, &UICameraUtilsWidget::OnPresetChanged);
    // Fills the list from the presets known at start; the controls stay hidden until a camera is
    // chosen.
    EnumerateCameraPresets();
    SetCameraControlsVisibility(false);
}

void UICameraUtilsWidget::OnDestroyed() {
    for (const engine::Ref<engine::Camera>& camera : cameras) {
        // A camera may have been destroyed since it was listed, which leaves its reference empty.
        if (camera) {
            if (auto* saver = camera->GetComponent<StaticCameraPresets>()) {
                saver->OnPresetSaved.RemoveAll(this);
            }
        }
    }
}

void UICameraUtilsWidget::OnPresetSaved() {
    EnumerateCameraPresets();
    UpdatePresetsVisibility();
}

void UICameraUtilsWidget::OnEnumerateCamerasClick() {
    cameras = engine::Camera::All();
    if (cameras.empty()) {
        return;
    }
    cameraDropdown->Object().SetActive(true);
    std::vector<std::string> names;
    for (const engine::Ref<engine::Camera>& camera : cameras) {
        names.push_back(camera->Object().Name());
        // So that a preset saved while the menu is open appears in the list.
        if (auto* saver = camera->GetComponent<StaticCameraPresets>()) {
            // Dropping the earlier subscription first keeps a second click on the button from
            // making one saved preset refresh the list twice.
            saver->OnPresetSaved.RemoveAll(this);
            saver->OnPresetSaved.Add(this, &UICameraUtilsWidget::OnPresetSaved);
        }
    }
    cameraDropdown->SetOptions(std::move(names));
    cameraDropdown->SetValueWithoutNotify(0);
    // The dropdown was set silently, so the first camera is selected by this direct call. Dropdown
    // entries and cameras share the same indices.
    OnCameraChanged(0);
}

void UICameraUtilsWidget::OnCameraChanged(int index) {
    if (index < 0 || index >= int(cameras.size()) || !cameras[index]) {
        return;
    }
    selectedCamera = index;
    // The base for the distance slider, which is reset to 0 below to match it.
    originalPosition = cameras[index]->Object().Position();
    // Must come before UpdateCameraControls, which hides the two preset controls again when there
    // are no presets.
    SetCameraControlsVisibility(true);
    EnumerateCameraPresets();
    UpdateCameraControls(index);
}

void UICameraUtilsWidget::UpdateCameraControls(int index) {
    const float size = SizeOf(*cameras[index]);
    // Set without notifying: the change handlers would take the camera from its brain merely
    // because it was selected.
    cameraSizeSlider->SetValueWithoutNotify(size);
    cameraSizeLabel->SetText(engine::FormatFloat(size, "F1"));
    cameraDistanceSlider->SetValueWithoutNotify(0);
    cameraDistanceLabel->SetText("0");
    UpdatePresetsVisibility();
}

void UICameraUtilsWidget::OnCameraSizeChanged(float value) {
    cameraSizeLabel->SetText(engine::FormatFloat(value, "F1"));
    if (engine::Camera* camera = TakeSelectedCamera()) {
        SetSize(*camera, value);
    }
}

void UICameraUtilsWidget::OnCameraDistanceChanged(float value) {
    cameraDistanceLabel->SetText(engine::FormatFloat(value, "F1"));
    if (engine::Camera* camera = TakeSelectedCamera()) {
        // Measured from the position at selection, so slider moves don't add up: from z = -10, a
        // value of 3 and then 5 gives -7 and then -5.
        camera->Object().SetPosition(originalPosition + Forward * value);
    }
}

void UICameraUtilsWidget::OnPresetChanged(int index) {
    selectedPreset = index;
}

void UICameraUtilsWidget::OnApplyPreset() {
    // Before the list reported a choice it shows its first entry, and that is the one to apply.
    ApplyPreset(selectedPreset >= 0 ? selectedPreset : 0);
}

// Expects an index of 0 or more, which OnApplyPreset ensures; one past the end, as with no presets
// at all, changes nothing on the camera.
void UICameraUtilsWidget::ApplyPreset(int presetIndex) {
    const std::vector<CameraPreset>& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    engine::Camera* camera = TakeSelectedCamera();
    if (!camera || presetIndex >= int(presets.size())) {
        return;
    }
    const CameraPreset& preset = presets[presetIndex];
    // The projection goes first because SetSize depends on it; otherwise a field of view of 60
    // could end up as an orthographic size.
    camera->SetOrthographic(preset.isOrthographic);
    SetSize(*camera, preset.cameraSize);
    camera->Object().SetPosition(preset.position);
    // Save fills only z of the rotation, so z is all there is to restore.
    camera->Object().SetRotation(preset.rotation.z);
}

// With no presets the old options stay, and UpdatePresetsVisibility keeps the list hidden.
void UICameraUtilsWidget::EnumerateCameraPresets() {
    const std::vector<CameraPreset>& presets = StaticCameraPresetsStorage::Instance().CameraPresets();
    if (presets.empty()) {
        return;
    }
    std::vector<std::string> entries;
    for (std::size_t index = 0; index < presets.size(); ++index) {
        // Unnamed presets are numbered from 1 by their place in the storage, so index 0 reads
        // "Preset #1".
        entries.push_back(presets[index].alias.empty() ? engine::Format("Preset #{0}", index + 1)
                                                       : presets[index].alias);
    }
    presetsDropdown->SetOptions(std::move(entries));
}

void UICameraUtilsWidget::SetCameraControlsVisibility(bool isVisible) {
    for (engine::Component* control : std::initializer_list<engine::Component*>{
             presetsDropdown.Get(), applyPresetButton.Get(), cameraSizeSlider.Get(),
             cameraDistanceSlider.Get(), cameraSizeLabel.Get(), cameraDistanceLabel.Get()}) {
        control->Object().SetActive(isVisible);
    }
}

void UICameraUtilsWidget::UpdatePresetsVisibility() {
    const bool hasPresets = !StaticCameraPresetsStorage::Instance().CameraPresets().empty();
    presetsDropdown->Object().SetActive(hasPresets);
    applyPresetButton->Object().SetActive(hasPresets);
}

// Called for every change to the camera, since an enabled brain would go on placing it. Nothing in
// this widget enables the brain again.
engine::Camera* UICameraUtilsWidget::TakeSelectedCamera() {
    if (selectedCamera < 0 || selectedCamera >= int(cameras.size()) || !cameras[selectedCamera]) {
        return nullptr;
    }
    engine::Camera* camera = cameras[selectedCamera].Get();
    if (auto* brain = camera->GetComponent<engine::CameraBrain>()) {
        brain->SetEnabled(false);
    }
    return camera;
}

}  // namespace tools::legacy_menu
