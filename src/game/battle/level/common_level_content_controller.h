#pragma once

#include <memory>
#include <string>

#include "engine/assets/asset.h"
#include "engine/scene/component.h"

namespace game::arena {
struct ColorScheme;
class ColorSchemeLoader;
class FeedbackEvents;
class LevelFlowEvents;
}  // namespace game::arena

namespace game::objects {
class BonusBoxEvents;
class BonusBoxManager;
class DebrisManager;
class TerrainObjectEvents;
class TerrainObjectsManager;
}  // namespace game::objects

namespace game::terrain {
class AbstractTerrainManager;
class TerrainController;
class TerrainEvents;
}  // namespace game::terrain

namespace game::vehicles {
class AiManager;
}  // namespace game::vehicles

namespace game::weapons {
class AffectEvents;
class WeaponEvents;
class WeaponsManager;
}  // namespace game::weapons

namespace game::level {

class AffectManager;
class AudioAnnouncer;
class BackgroundController;
class CameraController;
class ExperienceObserver;
class PerfectEvents;
class PerfectObserver;
class TeamManager;
struct BaseLevelInitData;
struct LevelConfigData;

// Assembles a battle in one fixed order, since each part reads what the parts before it made: the hubs, the
// battlefield, its colour scheme, the cameras, the weapons, the debris, the affects, the teams, the backdrop,
// the announcer, the computer opponent and the observers. It tears them down in a fixed order too, before the
// scene unloads. It serves one battle.
class CommonLevelContentController : public engine::Component {
public:
    static void Describe(engine::Schema<CommonLevelContentController>& schema);

    CommonLevelContentController();
    ~CommonLevelContentController() override;

    // `levelRoot` is the parent of everything that the battle creates.
    virtual void Initialize(arena::LevelFlowEvents& levelFlowEvents, engine::SceneObject& levelRoot,
                            const BaseLevelInitData& levelInitData);
    // Safe to repeat.
    virtual void Deinitialize();

    CameraController& GetCameraController() const { return *cameraController; }
    TeamManager& GetTeamManager() const { return *teamManager; }
    arena::ColorSchemeLoader& GetColorSchemeLoader() const { return *colorSchemeLoader; }
    arena::FeedbackEvents& GetFeedbackEvents() const { return *feedbackEvents; }
    weapons::AffectEvents& GetAffectEvents() const { return *affectEvents; }
    PerfectEvents& GetPerfectEvents() const { return *perfectEvents; }
    terrain::TerrainEvents& GetTerrainEvents() const { return *terrainEvents; }
    objects::BonusBoxEvents& GetBonusBoxEvents() const { return *bonusBoxEvents; }
    objects::TerrainObjectEvents& GetTerrainObjectEvents() const { return *terrainObjectEvents; }
    // None before the battle's objects are placed.
    int TotalTerrainObjectsDestroyed() const;
    // Null until the battlefield is built.
    terrain::TerrainController* GetTerrainController() const { return terrainController.Get(); }
    std::string TerrainId() const;
    // Null when the level's template has none.
    objects::BonusBoxManager* GetBonusBoxManager() const { return bonusBoxManager.Get(); }

protected:
    virtual void LoadColorScheme(const std::string& colorSchemeId);

private:
    // The steps of Initialize, in their order.
    void CreateEventHubs();
    terrain::TerrainController& GenerateBattlefield(const LevelConfigData& config,
                                                    engine::SceneObject& levelRoot);
    const engine::Asset<arena::ColorScheme>& LoadColorSchemeOf(terrain::TerrainController& terrain,
                                                               arena::LevelFlowEvents& levelFlowEvents,
                                                               const LevelConfigData& config);
    void InitializeWeaponsAndAffects(terrain::TerrainController& terrain,
                                     arena::LevelFlowEvents& levelFlowEvents,
                                     const engine::Asset<arena::ColorScheme>& colorScheme);
    void InitializeTeams(terrain::TerrainController& terrain, arena::LevelFlowEvents& levelFlowEvents,
                         engine::SceneObject& levelRoot, const BaseLevelInitData& levelInitData,
                         const engine::Asset<arena::ColorScheme>& colorScheme);
    // The backdrop, the supply boxes and the terrain objects.
    void InitializeSurroundings(terrain::TerrainController& terrain, arena::LevelFlowEvents& levelFlowEvents,
                                engine::SceneObject& levelRoot,
                                const engine::Asset<arena::ColorScheme>& colorScheme);
    // The announcer, the computer opponent and the observers.
    void InitializeObservers(terrain::TerrainController& terrain, arena::LevelFlowEvents& levelFlowEvents);

    engine::Ref<CameraController> cameraController;
    engine::Ref<weapons::WeaponsManager> weaponsManager;
    engine::Ref<AffectManager> affectManager;
    engine::Ref<TeamManager> teamManager;
    engine::Ref<terrain::AbstractTerrainManager> terrainManager;
    engine::Ref<vehicles::AiManager> aiManager;
    engine::Ref<BackgroundController> backgroundController;
    engine::Ref<AudioAnnouncer> audioAnnouncer;
    engine::Ref<objects::DebrisManager> debrisManager;
    engine::Ref<arena::ColorSchemeLoader> colorSchemeLoader;
    engine::Ref<ExperienceObserver> experienceObserver;
    engine::Ref<PerfectObserver> perfectObserver;
    engine::Ref<objects::TerrainObjectsManager> terrainObjectsManager;
    engine::Ref<objects::BonusBoxManager> bonusBoxManager;

    std::unique_ptr<terrain::TerrainEvents> terrainEvents;
    std::unique_ptr<weapons::WeaponEvents> weaponEvents;
    std::unique_ptr<arena::FeedbackEvents> feedbackEvents;
    std::unique_ptr<weapons::AffectEvents> affectEvents;
    std::unique_ptr<PerfectEvents> perfectEvents;
    std::unique_ptr<objects::TerrainObjectEvents> terrainObjectEvents;
    std::unique_ptr<objects::BonusBoxEvents> bonusBoxEvents;
    engine::Ref<terrain::TerrainController> terrainController;
    bool isInitialized = false;
};

}  // namespace game::level
