#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
class Button;
class Text;
class TypeRegistry;
}  // namespace engine

// A screen for trying the install-tracking service by hand: `ferrowind-dev preview
// tools/install_tracking/test_install_tracking`. No code of the game makes it.
namespace tools::install_tracking {

// Shows the service's settings and offers consent, start and one test event.
class TestInstallTracking final : public engine::Component {
public:
    static void Describe(engine::Schema<TestInstallTracking>& schema);

    // The settings line as shown: the application id in full, of the developer key only whether it is set.
    static std::string AppIdLine();
    static std::string DevKeyLine();

private:
    void Start() override;
    void Update(float deltaTime) override;

    engine::Ref<engine::Text> appIdLabel;
    engine::Ref<engine::Text> devKeyLabel;
    engine::Ref<engine::Button> consentButton;
    engine::Ref<engine::Button> initializeButton;
    engine::Ref<engine::Button> sendEventButton;
};

void RegisterInstallTrackingTypes(engine::TypeRegistry& types);

}  // namespace tools::install_tracking
