/*
 * Exposes a weapon's hints for the computer player to the schema under their member names; nothing
 * here checks the values, and an optional left unset stays distinct from one set to zero.
 */
#include "game/battle/weapons/ai_hints.h"

#include "engine/scene/schema.h"

namespace game::weapons {

void AiAimCorrection::Describe(engine::Schema<AiAimCorrection>& schema) {
    schema.Field("splinePositionCorrection", &AiAimCorrection::splinePositionCorrection)
        .Field("yPositionCorrection", &AiAimCorrection::yPositionCorrection)
        .Field("minAngle", &AiAimCorrection::minAngle)
        .Field("strikesAtTopOfArc", &AiAimCorrection::strikesAtTopOfArc);
}

void OverrideAiConfig::Describe(engine::Schema<OverrideAiConfig>& schema) {
    schema.Field("nearEnemyPositionWeight", &OverrideAiConfig::nearEnemyPositionWeight);
}

}  // namespace game::weapons
