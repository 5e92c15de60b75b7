#include "game/battle/objects/objects_types.h"

#include "engine/scene/schema.h"
#include "game/battle/objects/collision_reporter.h"
#include "game/battle/objects/color_changer.h"
#include "game/battle/objects/level_objects_controller.h"
#include "game/battle/objects/terrain_object_receivers.h"

namespace game::objects {

void TerrainObjectDamageReceiver::Describe(engine::Schema<TerrainObjectDamageReceiver>& schema) {
    schema.Field("onDamaged", &TerrainObjectDamageReceiver::OnDamaged);
}

void TerrainObjectPushReceiver::Describe(engine::Schema<TerrainObjectPushReceiver>& schema) {
    schema.Field("onPushRequested", &TerrainObjectPushReceiver::OnPushRequested);
}

void RegisterObjectTypes(engine::TypeRegistry& types) {
    types.Add<CollisionReporter2D>("CollisionReporter2D")
        .Add<ColorChanger>("ColorChanger")
        .Add<TerrainObjectDamageReceiver>("TerrainObjectDamageReceiver")
        .Add<TerrainObjectPushReceiver>("TerrainObjectPushReceiver")
        .Add<LevelObjectsController>("LevelObjectsController");
}

}  // namespace game::objects
