#pragma once

#include <memory>
#include <string>

#include "tools/dev_menu/widget.h"
#include "tools/dev_menu/widget_models_fwd.h"

namespace framework {
class IAbTestService;
}

namespace tools::dev_menu {

class ButtonView;
class DropdownView;
class TumblerView;

// The running build's version, number and branch, for reading only.
class BuildInfoModel final : public WidgetModel {
public:
    BuildInfoModel() : WidgetModel(false) {}

    std::string Version() const;
    // An empty text when the build does not say.
    std::string Build() const;
    std::string Branch() const;
};

// The build's three texts.
class BuildInfoView final : public ViewOf<BuildInfoModel> {
public:
    static void Describe(engine::Schema<BuildInfoView>& schema);
    void Show() override;

private:
    engine::Ref<engine::Text> versionText;
    engine::Ref<engine::Text> buildText;
    engine::Ref<engine::Text> branchText;
};

// Picks the A/B test group by hand, switches to the manifest server's test address, or forgets the stored
// test.
class AbTestModel final : public WidgetModel {
public:
    AbTestModel() : WidgetModel(false) {}

    engine::Action<> onGroupChanged;
    engine::Action<> onReset;
};

// The A/B test controls: a test-address tumbler, the groups' dropdown (filled once the service is ready) and
// the reset button, as inner widgets of their own.
class AbTestView final : public WidgetView {
public:
    static constexpr auto RestartMessage = "Перезапустите приложение, чтобы изменения вступили в силу";

    static void Describe(engine::Schema<AbTestView>& schema);
    void Init(const std::shared_ptr<WidgetModel>& model) override;

private:
    void OnEnabled() override;
    void Update(float deltaTime) override;

    void InitializeGroups();
    void OnTestGroupChanged(int index);
    void OnTestUrlToggleChanged(bool state);
    void ResetAbTestData();
    framework::IAbTestService* AbTests() const;

    engine::Ref<TumblerView> testUrlTumbler;
    engine::Ref<DropdownView> groupsDropdown;
    engine::Ref<ButtonView> resetButton;

    std::shared_ptr<AbTestModel> abTestModel;
    std::shared_ptr<TumblerModel> testUrlModel;
    std::shared_ptr<DropdownModel> groupsModel;
    std::shared_ptr<ButtonModel> resetModel;
    bool groupsInitialized = false;
    std::string localManifestETag;
    bool dontShowTestUrlNotification = false;
    bool dontShowGroupNotification = false;
};

// The camera presets and sizes of the legacy camera utilities. No kind is made of it.
class CameraUtilitiesModel : public WidgetModel {
protected:
    CameraUtilitiesModel() : WidgetModel(false) {}
};

}  // namespace tools::dev_menu
