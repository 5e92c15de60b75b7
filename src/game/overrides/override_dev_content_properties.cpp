#include "game/overrides/override_dev_content_properties.h"

#include "engine/core/describe.h"
#include "engine/core/global.h"

namespace game::overrides {

void EmulatorEquipment::Describe(engine::Schema<EmulatorEquipment>& schema) {
    schema.Field("WeaponsIds", &EmulatorEquipment::weaponsIds)
        .Field("ArtifactsIds", &EmulatorEquipment::artifactsIds)
        .Field("SkinId", &EmulatorEquipment::skinId);
}

void WatchedSwitch::Set(bool value) {
    on = value;
    OnStateChanged.Raise();
}

OverrideDevContentProperties& DevOverrides() {
    return engine::Global<OverrideDevContentProperties>();
}

}  // namespace game::overrides
