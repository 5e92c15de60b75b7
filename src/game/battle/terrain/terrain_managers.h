#pragma once

#include <memory>
#include <string>

#include "engine/scene/component.h"
#include "game/content/storages.h"
#include "game/enums.h"
#include "game/services/asset_link.h"

namespace game::terrain {

class TerrainController;

// The battlefields of one level type, their titles and their backdrops, all keyed by one terrain id.
struct TerrainConfig {
    static void Describe(engine::Schema<TerrainConfig>& schema);

    LevelType Key() const { return levelType; }

    LevelType levelType = LevelType::None;
    content::ReferencesStorageString terrainsStorage;
    content::ReferencesStorageString terrainTitlesStorage;
    content::ReferencesStorageString terrainBackgroundsStorage;
};

// Every level type's battlefields. GetConfig throws content::ConfigNotFoundException for a type it lacks.
struct TerrainsStorage : content::ConfigsListStorage<LevelType, TerrainConfig> {};

// Picks one battlefield of a catalogue and builds it; the two generators differ in which they pick. One
// serves one battle; destroying it releases the template it loaded.
class TerrainGeneratorBase {
public:
    // Both outlive the generator.
    TerrainGeneratorBase(const content::ReferencesStorageString& storage, engine::SceneObject& parent);
    virtual ~TerrainGeneratorBase();

    // The terrain is created under the root that the generator was made with.
    virtual TerrainController& Generate() = 0;
    // False, and nothing changes, for an id that the catalogue lacks.
    bool TrySelectTerrainId(const std::string& terrainId);
    // Empty until one is selected or generated.
    const std::string& TerrainId() const { return id; }

protected:
    void Select(const std::string& terrainId);
    TerrainController& Build();

    const content::ReferencesStorageString* terrainsStorage;
    engine::Ref<engine::SceneObject> root;
    services::AssetLink selectedTerrainLink;
    std::string id;
};

// Builds, in this order of preference, the battlefield the developer overrides name, the selected one or one
// drawn at random.
class PreAssembledTerrainGenerator final : public TerrainGeneratorBase {
public:
    using TerrainGeneratorBase::TerrainGeneratorBase;

    // Throws content::AssetReferenceNotFoundException for an overridden id the catalogue lacks.
    TerrainController& Generate() override;
};

// Builds the selected battlefield, or else the one the tutorial has come to.
class TutorialTerrainGenerator final : public TerrainGeneratorBase {
public:
    using TerrainGeneratorBase::TerrainGeneratorBase;

    TerrainController& Generate() override;
};

// The level's way to its battlefield: it makes a generator for the battle and hands out what it builds.
class AbstractTerrainManager : public engine::Component {
public:
    void Initialize(const content::ReferencesStorageString& terrainsStorage, engine::SceneObject& root);
    void TrySelectTerrainId(const std::string& terrainId);
    // Throws std::logic_error before Initialize.
    TerrainController& GenerateTerrain();
    // Empty before Initialize.
    std::string TerrainId() const;
    // Harmless without Initialize.
    void Deinitialize();

protected:
    virtual std::unique_ptr<TerrainGeneratorBase> CreateGenerator(
        engine::SceneObject& root, const content::ReferencesStorageString& storage) = 0;

private:
    std::unique_ptr<TerrainGeneratorBase> generator;
};

// The terrain manager of every battle but the tutorial's: it builds pre-assembled battlefields.
class StandardTerrainManager final : public AbstractTerrainManager {
public:
    enum class TerrainConstructionType { None, RandomPreAssembled };

    static void Describe(engine::Schema<StandardTerrainManager>& schema);

protected:
    std::unique_ptr<TerrainGeneratorBase> CreateGenerator(
        engine::SceneObject& root, const content::ReferencesStorageString& storage) override;

private:
    // Only one kind of construction exists; it selects nothing.
    TerrainConstructionType constructionType = TerrainConstructionType::RandomPreAssembled;
};
BOOST_DESCRIBE_ENUM(StandardTerrainManager::TerrainConstructionType, None, RandomPreAssembled)

// The tutorial's terrain manager: it builds the battlefield that the tutorial has come to.
class TutorialTerrainManager final : public AbstractTerrainManager {
protected:
    std::unique_ptr<TerrainGeneratorBase> CreateGenerator(
        engine::SceneObject& root, const content::ReferencesStorageString& storage) override;
};

}  // namespace game::terrain
