/*
 * Drives a small manual test screen with two labels and three buttons. Start connects each button
 * to one call of the tracking manager, and Update keeps the labels in step with the current
 * settings.
 */
#include "tools/install_tracking/test_install_tracking.h"

#include "engine/scene/schema.h"
#include "engine/ui/controls.h"
#include "engine/ui/text.h"
#include "sdk/analytics/install_tracking.h"

namespace tools::install_tracking {

using sdk::analytics::NxInstallTrackingManager;
using sdk::analytics::NxInstallTrackingSettings;

// Start and Update use these five references without a null check, so the scene has to set every
// one.
void TestInstallTracking::Describe(engine::Schema<TestInstallTracking>& schema) {
    schema.Field("appIdLabel", &TestInstallTracking::appIdLabel)
        .Field("devKeyLabel", &TestInstallTracking::devKeyLabel)
        .Field("consentButton", &TestInstallTracking::consentButton)
        .Field("initializeButton", &TestInstallTracking::initializeButton)
        .Field("sendEventButton", &TestInstallTracking::sendEventButton);
}

std::string TestInstallTracking::AppIdLine() {
    return "APP ID = " + NxInstallTrackingSettings::AppID();
}

std::string TestInstallTracking::DevKeyLine() {
    // The key is a secret of the account, so the screen never shows it.
    return std::string("DEV KEY = ") + (NxInstallTrackingSettings::DevKey().empty() ? "not set" : "set");
}

// The handlers are independent, so the screen imposes no order: initializing or sending the event
// does not wait for consent. The consent button only grants it.
void TestInstallTracking::Start() {
    consentButton->OnClick.Add(this, [] { NxInstallTrackingManager::SetUserConsent(true); });
    initializeButton->OnClick.Add(this, [] { NxInstallTrackingManager::Initialize(); });
    sendEventButton->OnClick.Add(this, [] { NxInstallTrackingManager::LogEvent("TEST", "080"); });
    // Fills the labels at once, ahead of the first regular step.
    Update(0);
}

// The settings are read afresh each step, as the screen was drawn anew each frame.
void TestInstallTracking::Update(float) {
    appIdLabel->SetText(AppIdLine());
    devKeyLabel->SetText(DevKeyLine());
}

void RegisterInstallTrackingTypes(engine::TypeRegistry& types) {
    types.Add<TestInstallTracking>("TestInstallTracking");
}

}  // namespace tools::install_tracking
