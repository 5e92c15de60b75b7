#pragma once

#include <memory>
#include <vector>

#include "engine/assets/asset.h"
#include "game/battle/arena/updater_registration.h"
#include "game/battle/weapons/weapon_component.h"
#include "game/services/updater_service.h"

namespace game::content {
class IExternalGameSettingsService;
}

namespace game::weapons {

class IShotTeams;
class Weapon;

// Turns the iterations of shots into weapon objects, steps them, pools them when they are spent, and tells
// the battle when the last object that it was waiting for is done. The shots of a column count as one.
class WeaponsManager final : public engine::Component,
                             public services::IFixedUpdatable,
                             public services::ILateUpdatable {
public:
    // "poolBlockersContainer": an empty child, under which spent weapons are hidden until they can be pooled.
    static void Describe(engine::Schema<WeaponsManager>& schema);

    WeaponsManager();
    ~WeaponsManager() override;

    // `scheme` may be null, for a battle without one. Without `teams` (a range with no columns to fire) the
    // weapons know no shooters of their own, and the end of a shot shows only in WeaponsToAwait.
    void Initialize(BattleContext battleContext, content::IExternalGameSettingsService& settingsService,
                    const arena::ColorScheme* scheme, IShotTeams* teams);
    void Deinitialize();

    // Oldest first.
    const std::vector<engine::Ref<Weapon>>& ActiveWeapons() const { return weapons; }
    // The objects that the current shots still wait for.
    int WeaponsToAwait() const { return weaponsToAwait; }

    void CustomFixedUpdate(float fixedDeltaTime) override;
    void CustomLateUpdate(float deltaTime) override;

    // Makes, sets up and launches the object of the shot's current iteration.
    void CreateWeapon(const std::shared_ptr<ShotData>& shot);

private:
    void OnShotStarted(const std::shared_ptr<ShotData>& shot);
    void OnExcludeFromShotRequested(Weapon& weapon);
    void InstantiateWeapon(const std::shared_ptr<ShotData>& shot);
    WeaponComponentData MakeComponentData(const std::shared_ptr<ShotData>& shot) const;
    template <class Step>
    void StepWeapons(const Step& step);
    void DestroyWeapon(Weapon& weapon);
    void TryDestroyPoolBlockers(bool forced);

    engine::Ref<engine::SceneObject> poolBlockersContainer;

    BattleContext context;
    engine::Ref<content::IExternalGameSettingsService> externalGameSettingsService;
    std::unique_ptr<const arena::ColorScheme> colorScheme;  // A copy of the level's.
    engine::Ref<IShotTeams> teamManager;

    std::vector<engine::Ref<Weapon>> weapons;
    std::vector<engine::Ref<Weapon>> poolBlockers;
    int weaponsToAwait = 0;
    bool isInitialized = false;
    arena::UpdaterRegistration registration;
};

}  // namespace game::weapons
