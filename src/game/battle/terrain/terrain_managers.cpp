/*
 * Chooses a battlefield by id, loads its template and creates it under a given root. A manager
 * makes its generator in Initialize and forwards later requests to it; the generator holds one
 * asset link and the matching id, which Select sets together. Generate fills the link when nothing
 * was selected, and Build then creates the object from it. Initialize must therefore come before
 * GenerateTerrain, and a selection affects the result only if made between the two.
 */
#include "game/battle/terrain/terrain_managers.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/random.h"
#include "engine/scene/schema.h"
#include "game/battle/terrain/terrain_controller.h"
#include "game/overrides/override_dev_content_properties.h"
#include "game/services/cached_services.h"
#include "game/services/object_creator.h"
#include "game/tutorials/tutorial_service.h"

namespace game::terrain {

void TerrainConfig::Describe(engine::Schema<TerrainConfig>& schema) {
    schema.Field("levelType", &TerrainConfig::levelType)
        .Field("terrainsStorage", &TerrainConfig::terrainsStorage)
        .Field("terrainTitlesStorage", &TerrainConfig::terrainTitlesStorage)
        .Field("terrainBackgroundsStorage", &TerrainConfig::terrainBackgroundsStorage);
}

TerrainGeneratorBase::TerrainGeneratorBase(const content::ReferencesStorageString& storage,
                                           engine::SceneObject& parent)
    : terrainsStorage(&storage), root(&parent) {}

TerrainGeneratorBase::~TerrainGeneratorBase() {
    selectedTerrainLink.Dispose();
}

bool TerrainGeneratorBase::TrySelectTerrainId(const std::string& terrainId) {
    const std::vector<std::string> keys = terrainsStorage->Keys();
    if (std::ranges::find(keys, terrainId) == keys.end()) {
        return false;
    }
    Select(terrainId);
    return true;
}

void TerrainGeneratorBase::Select(const std::string& terrainId) {
    // The link is taken first, so when the catalogue lacks the id and this throws, the old link
    // and id both stay.
    selectedTerrainLink = terrainsStorage->TakeAssetLink(terrainId);
    id = terrainId;
}

TerrainController& TerrainGeneratorBase::Build() {
    const engine::Template<TerrainController> source = selectedTerrainLink.GetAsset<TerrainController>();
    const engine::Ref<TerrainController> terrain = services::ObjectCreator::CreateObject(source, root.Get());
    if (!terrain) {
        throw std::logic_error("The battlefield \"" + id + "\" has no TerrainController.");
    }
    return *terrain;
}

TerrainController& PreAssembledTerrainGenerator::Generate() {
    // The override is read on each call and replaces an earlier selection, so TerrainId reports
    // the overridden id afterwards.
    if (const std::string& overridden = overrides::DevOverrides().preAssembledTerrainId;
        !overridden.empty()) {
        Select(overridden);
    }
    // The link outlasts this call, so without an override a second Generate builds the same
    // battlefield instead of drawing again.
    if (!selectedTerrainLink) {
        const std::vector<std::string> keys = terrainsStorage->Keys();
        if (keys.empty()) {
            throw content::StorageException("There are no battlefields to choose from.");
        }
        Select(keys[engine::Random().Range(0, static_cast<int>(keys.size()))]);
    }
    return Build();
}

TerrainController& TutorialTerrainGenerator::Generate() {
    if (!selectedTerrainLink) {
        const std::vector<std::string> keys = terrainsStorage->Keys();
        if (keys.empty()) {
            throw content::StorageException("There are no battlefields to choose from.");
        }
        const int count = static_cast<int>(keys.size());
        // Wraps an index of either sign into the catalogue, since a C++ remainder keeps the
        // dividend's sign: with 5 battlefields, 7 gives 2, and -1 gives (-1 + 5) % 5 = 4. The
        // empty check above also keeps the divisor from being zero.
        const int index =
            ((services::CachedServices::TutorialService()->TerrainIndex() % count) + count) % count;
        Select(keys[index]);
    }
    return Build();
}

void AbstractTerrainManager::Initialize(const content::ReferencesStorageString& terrainsStorage,
                                        engine::SceneObject& root) {
    generator = CreateGenerator(root, terrainsStorage);
}

void AbstractTerrainManager::TrySelectTerrainId(const std::string& terrainId) {
    // Before Initialize the request is dropped. The result is ignored, so an unknown id passes
    // unnoticed and the earlier choice stands.
    if (generator) {
        generator->TrySelectTerrainId(terrainId);
    }
}

TerrainController& AbstractTerrainManager::GenerateTerrain() {
    if (!generator) {
        throw std::logic_error("The terrain manager was not initialized.");
    }
    return generator->Generate();
}

std::string AbstractTerrainManager::TerrainId() const {
    return generator ? generator->TerrainId() : std::string();
}

void AbstractTerrainManager::Deinitialize() {
    // Destroying the generator disposes its link, and TerrainId is empty until the next
    // Initialize.
    generator.reset();
}

void StandardTerrainManager::Describe(engine::Schema<StandardTerrainManager>& schema) {
    schema.Field("constructionType", &StandardTerrainManager::constructionType);
}

std::unique_ptr<TerrainGeneratorBase> StandardTerrainManager::CreateGenerator(
    engine::SceneObject& root, const content::ReferencesStorageString& storage) {
    return std::make_unique<PreAssembledTerrainGenerator>(storage, root);
}

std::unique_ptr<TerrainGeneratorBase> TutorialTerrainManager::CreateGenerator(
    engine::SceneObject& root, const content::ReferencesStorageString& storage) {
    return std::make_unique<TutorialTerrainGenerator>(storage, root);
}

}  // namespace game::terrain
