/*
 * Draws random keys from text-keyed link tables and tells the content schema which tables the
 * game's assets are read into; the other look-ups are templates in the header.
 */
#include "game/content/storages.h"

#include <algorithm>

#include "engine/core/describe.h"
#include "engine/core/random.h"

namespace game::content {

std::string ReferencesStorageString::GetRandomValueId(std::string_view exceptId) const {
    const std::vector<std::string> keys = Keys();
    if (keys.empty()) {
        throw StorageException("No one key was found");
    }
    if (keys.size() == 1 || exceptId.empty()) {
        return keys[static_cast<std::size_t>(engine::Random().Range(0, static_cast<int>(keys.size())))];
    }
    // Repeated keys collapse here, so each remaining key is equally likely: a, a, b, c without c
    // draws from a and b.
    std::vector<std::string> others;
    for (const std::string& key : keys) {
        if (key != exceptId && std::ranges::find(others, key) == others.end()) {
            others.push_back(key);
        }
    }
    // Reached when all the entries, two or more, bear the excepted key, as with x, x without x.
    if (others.empty()) {
        return {};
    }
    return others[static_cast<std::size_t>(engine::Random().Range(0, static_cast<int>(others.size())))];
}

void AssetsStorage::Describe(engine::Schema<AssetsStorage>& schema) {
    schema.Field("levelScenesStorage", &AssetsStorage::levelScenesStorage)
        .Field("commonTemplatesStorage", &AssetsStorage::commonTemplatesStorage)
        .Field("particleSystemsStorage", &AssetsStorage::particleSystemsStorage)
        .Field("tankTypeIconStorage", &AssetsStorage::tankTypeIconStorage)
        .Field("affectTypeIconStorage", &AssetsStorage::affectTypeIconStorage);
}

}  // namespace game::content
