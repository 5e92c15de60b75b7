/*
 * Describes a weight to the schema and scatters numbers evenly around a given value.
 */
#include "game/services/util/random_utility.h"

#include "engine/core/describe.h"

namespace game::services {

void RandomWeightable::Describe(engine::Schema<RandomWeightable>& schema) {
    // Setting goes through SetWeight, so a negative weight becomes 0.
    schema.Property("weight", &RandomWeightable::Weight, &RandomWeightable::SetWeight);
}

float RandomFactor::ApplyRandomFactor(float value, float factor) {
    // For value 10 and factor 0.2, a draw of 0 gives 8, 0.5 gives 10 and 1 gives 12.
    return (value + value) * engine::Random().Value() * factor + value - value * factor;
}

int RandomFactor::ApplyRandomFactor(int value, float factor) {
    // The fraction is cut off after the scatter, so 11.9 becomes 11.
    return engine::TruncateToInt(ApplyRandomFactor(static_cast<float>(value), factor));
}

}  // namespace game::services
