/*
 * Turns comma-separated text into integers, taking out the spaces first, so "1 0, 2" is read as
 * 10, 2.
 */
#include "game/services/util/collections.h"

#include "engine/core/text.h"

namespace game::services {

std::vector<int> ConvertStringToArray(std::string_view text) {
    std::vector<int> values;
    for (const std::string& piece : engine::Split(engine::Replace(text, " ", ""), ',')) {
        // LastObject is evaluated for each piece, even one that parses, so it has to accept the
        // still empty list.
        values.push_back(engine::ParseInt(piece).value_or(framework::LastObject(values)));
    }
    return values;
}

}  // namespace game::services
