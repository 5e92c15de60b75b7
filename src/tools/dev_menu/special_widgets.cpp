/*
 * Shows the build's details as three texts and runs the A/B test controls. AbTestView makes its
 * own three inner models, binds each to a child view, and gets their changes back through its
 * handlers. The group list depends on a service that may not be ready yet, so filling it is tried
 * on enabling and on each Update until it succeeds once. The handlers then pass the choice to the
 * service and ask for a restart through the menu's popup.
 */
#include "tools/dev_menu/special_widgets.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "engine/ui/text.h"
#include "framework/build_info.h"
#include "framework/contracts/ab_tests.h"
#include "framework/custom_player_prefs.h"
#include "framework/services.h"
#include "game/flow/app_lifecycle/application_manager.h"
#include "tools/dev_menu/dev_content.h"
#include "tools/dev_menu/widget_views.h"

namespace tools::dev_menu {

std::string BuildInfoModel::Version() const {
    return game::flow::AppInfo().version;
}

std::string BuildInfoModel::Build() const {
    return framework::BuildInfo::GetInfoByKey(framework::BuildInfo::BuildNumberKey);
}

std::string BuildInfoModel::Branch() const {
    return framework::BuildInfo::GetInfoByKey(framework::BuildInfo::BranchKey);
}

void BuildInfoView::Describe(engine::Schema<BuildInfoView>& schema) {
    schema.Base<WidgetView>()
        .Field("versionText", &BuildInfoView::versionText)
        .Field("buildText", &BuildInfoView::buildText)
        .Field("branchText", &BuildInfoView::branchText);
}

// Runs once, when the model is bound, so the texts are a snapshot and do not follow later changes.
void BuildInfoView::Show() {
    versionText->SetText("Version = " + model->Version());
    buildText->SetText("Build = " + model->Build());
    branchText->SetText("Branch = " + model->Branch());
}

void AbTestView::Describe(engine::Schema<AbTestView>& schema) {
    schema.Base<WidgetView>()
        .Field("testUrlTumbler", &AbTestView::testUrlTumbler)
        .Field("groupsDropdown", &AbTestView::groupsDropdown)
        .Field("resetButton", &AbTestView::resetButton);
}

// Looked up at each use rather than kept; the result can be null, and each caller tests for it.
framework::IAbTestService* AbTestView::AbTests() const {
    return framework::Services::AbTestService().Get();
}

// A model of another kind leaves abTestModel as it was, yet the controls are still built; the
// handlers therefore test abTestModel before raising its actions.
void AbTestView::Init(const std::shared_ptr<WidgetModel>& widget) {
    if (auto model = std::dynamic_pointer_cast<AbTestModel>(widget)) {
        abTestModel = std::move(model);
    }
    framework::IAbTestService* service = AbTests();

    testUrlModel = Labelled<TumblerModel>("Использовать тестовый URL");
    // Set while the model is still unbound, so showing the service's current switch does not call
    // OnTestUrlToggleChanged and write it straight back.
    testUrlModel->SetValue(service && service->ShouldUseTestUrl());
    testUrlModel->onChange = {this, &AbTestView::OnTestUrlToggleChanged};
    Bind(testUrlModel, *testUrlTumbler);

    groupsModel = Labelled<DropdownModel>("Группа AB тестов");
    // A single entry stands in until InitializeGroups has the real list.
    groupsModel->SetOptions({service ? service->GetDefaultGroupName() : std::string("hardcoded")});
    Bind(groupsModel, *groupsDropdown);

    resetModel = Labelled<ButtonModel>("Сбросить привязку");
    resetModel->SetButton("Сбросить");
    resetModel->onClick = {this, &AbTestView::ResetAbTestData};
    Bind(resetModel, *resetButton);
}

void AbTestView::OnEnabled() {
    InitializeGroups();
}

void AbTestView::Update(float) {
    InitializeGroups();
}

// Does its work once. Until then it returns early: before Init has made groupsModel, without a
// service, or while the service is not ready.
void AbTestView::InitializeGroups() {
    framework::IAbTestService* service = AbTests();
    if (groupsInitialized || !groupsModel || !service || !service->IsReady()) {
        return;
    }
    // The default group must stay first, because OnTestGroupChanged takes index 0 to mean it. With
    // groups "a" and "b" in the manifest the list is default, "a", "b", and a stored "b" gives
    // index 2.
    std::vector<std::string> options{service->GetDefaultGroupName()};
    const framework::AbTestManifestModel* manifest = service->RemoteManifestModel();
    if (manifest && manifest->abTest && manifest->abTest->data && manifest->abTest->data->is_object()) {
        for (const auto& [group, data] : manifest->abTest->data->items()) {
            options.push_back(group);
        }
    }
    // Set before the stored data is read, so data that fails to parse is logged once and not again
    // on every Update.
    groupsInitialized = true;
    int selected = 0;
    try {
        const framework::AbTestServiceData stored = service->LoadServiceData();
        if (!stored.manifestData.is_null()) {
            const framework::AbTestManifestInfo info = stored.GetManifestInfo();
            // Kept to be handed back with each later SetManifest call.
            localManifestETag = info.eTag;
            auto found = std::find(options.begin(), options.end(), info.abTestGroupName);
            if (found == options.end()) {
                // A stored group that the manifest no longer lists is still offered. The iterator
                // is taken anew because push_back may move the elements; with three options
                // before, the new index is 3.
                options.push_back(info.abTestGroupName);
                found = options.end() - 1;
            }
            selected = static_cast<int>(found - options.begin());
        }
    } catch (const std::exception& error) {
        // The index is still 0 if reading the stored data threw, so the default group is selected.
        engine::LogError(error.what());
        engine::LogError("Failed to parse AB Test manifest.");
    }
    groupsModel->SetOptions(std::move(options));
    groupsModel->SetValue(selected);
    // Attached last: the model is bound by now, so selecting the stored group above with this
    // listener in place would run OnTestGroupChanged and clear the store.
    groupsModel->onIndexChange = {this, &AbTestView::OnTestGroupChanged};
}

// The store is cleared, and the page told, before the chosen group and the switch are written back, so that
// both are there at the restart that the message asks for.
void AbTestView::OnTestGroupChanged(int index) {
    framework::IAbTestService* service = AbTests();
    if (!service) {
        return;
    }
    framework::CustomPlayerPrefs::DeleteAll();
    if (abTestModel) {
        abTestModel->onGroupChanged();
    }
    const framework::AbTestManifestModel* manifest = service->RemoteManifestModel();
    if (index == 0 || !manifest) {
        // The default group is stored as an empty manifest, an empty name and no data; only the
        // tag is kept.
        service->SetManifest({}, {}, nullptr, localManifestETag);
    } else {
        const std::string& group = groupsModel->Options().at(index);
        // Stays null when the group is not in the manifest, as with a stored group added to the
        // list, or when its entry is not an object.
        std::shared_ptr<const engine::Json> groupData;
        if (manifest->abTest && manifest->abTest->data) {
            const auto found = manifest->abTest->data->find(group);
            if (found != manifest->abTest->data->end() && found->is_object()) {
                groupData = std::make_shared<const engine::Json>(*found);
            }
        }
        service->SetManifest(*manifest, group, groupData, localManifestETag);
    }
    service->SetShouldUseTestUrl(testUrlModel->Value());
    framework::CustomPlayerPrefs::Save();
    // The popup's answer is kept in this view only, so it lasts as long as the view does. The
    // address switch has a flag of its own.
    if (!dontShowGroupNotification) {
        DevContent::Instance().GetPopup().Show(
            RestartMessage, {this, [this](bool dontShow) { dontShowGroupNotification = dontShow; }});
    }
}

void AbTestView::OnTestUrlToggleChanged(bool state) {
    if (framework::IAbTestService* service = AbTests()) {
        service->SetShouldUseTestUrl(state);
    }
    if (!dontShowTestUrlNotification) {
        DevContent::Instance().GetPopup().Show(
            RestartMessage, {this, [this](bool dontShow) { dontShowTestUrlNotification = dontShow; }});
    }
}

// The switch's state is written after the reset, so the reset cannot undo it. This message has no
// opt-out, unlike those of the two change handlers.
void AbTestView::ResetAbTestData() {
    framework::IAbTestService* service = AbTests();
    if (!service) {
        return;
    }
    service->ResetAbTestData();
    if (abTestModel) {
        abTestModel->onReset();
    }
    service->SetShouldUseTestUrl(testUrlModel->Value());
    framework::CustomPlayerPrefs::Save();
    DevContent::Instance().GetPopup().Show(RestartMessage);
}

}  // namespace tools::dev_menu
