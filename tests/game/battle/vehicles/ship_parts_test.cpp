/*
 * Checks the pieces a ship is put together from: health and armour, skins and their effects,
 * damage numbers, weapon slots and cooldowns, the aiming arc and the computer's planner. Small
 * builders at the top make a hit, an artifact, a blocking modifier and a weapon list, so the tests
 * can state just the numbers they vary. A test either spawns one bare component from JSON or
 * builds a whole ship with MakeShip, then drives its public calls and runs frames where something
 * has to move or fade. Order matters within a test, since a step starts from the health, selection
 * or cooldown that the previous one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/animation/rig.h"
#include "engine/animation/tween.h"
#include "engine/core/enum.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

#include "game/battle/terrain/spline_controller.h"
#include "game/battle/vehicles/ai/tank_ai.h"
#include "game/battle/vehicles/aim/aim.h"
#include "game/battle/vehicles/impacts/vehicle_impacts.h"
#include "game/battle/vehicles/inventory/weapons_inventory.h"
#include "game/battle/vehicles/skin/skin_effects.h"
#include "game/battle/vehicles/skin/vehicle_skin.h"
#include "game/battle/vehicles/vehicle_damage_receiver.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/battle/vehicles/vehicle_events.h"
#include "game/battle/vehicles/vehicle_helper.h"
#include "game/content/configs/artifacts.h"
#include "game/enums.h"
#include "game/tutorials/tutorial_configs.h"
#include "ship_test.h"

namespace game::vehicles {
namespace {

// Both amounts are equal, so a test need not care which of them the code under test reads; Shield
// below is where they part.
weapons::DamageData Hit(int damage) {
    weapons::DamageData record;
    record.clampedDamage = damage;
    record.fullDamage = damage;
    return record;
}

// The multiplier is the share to add, not the final factor: 0.25 on 150 health adds 37.5.
content::ArtifactData Artifact(const std::string& id, float multiplier) {
    auto config = std::make_shared<content::ArtifactConfig>();
    config->id = id;
    content::ArtifactData artifact;
    artifact.config = engine::Asset<content::ArtifactConfig>(config);
    artifact.multiplier = multiplier;
    return artifact;
}

// Stops every hit.
class Shield final : public IDamageModifier {
public:
    weapons::DamageData ModifyDamage(const weapons::DamageData& damage) override {
        weapons::DamageData blocked = damage;
        // Only the clamped amount is cleared, so a blocked Hit(30) still carries fullDamage 30.
        // Health and the damage event must both treat it as no hit.
        blocked.clampedDamage = 0;
        return blocked;
    }
};

// Common weapons of these ids, whose cooldowns come from the balance settings.
InventoryWeapons WeaponsOf(std::initializer_list<const char*> ids) {
    InventoryWeapons weapons;
    for (const char* id : ids) {
        auto data = std::make_shared<weapons::WeaponData>();
        auto config = std::make_shared<content::WeaponConfig>();
        config->id = id;
        data->config = engine::Asset<content::WeaponConfig>(config);
        data->assets = engine::Asset<weapons::WeaponAssets>(std::make_shared<weapons::WeaponAssets>());
        // The second argument marks a box weapon, so false makes a common one. Push order becomes
        // slot order, which tests rely on when they read index 0 as the first id given.
        weapons.push_back(std::make_shared<InventoryWeapon>(data, false, GameMode::Common));
    }
    return weapons;
}

using ShipParts = ShipTest;

// The two id lists overlap on purpose: jade_bird counts for health and armour, power_stone for
// armour alone, and crystal_ball stands in neither.
TEST_F(ShipParts, HealthArtifactsScaleBothAmountsAndArmourAddsUp) {
    auto& receiver = Spawn(R"({ "components": [{ "type": "VehicleDamageReceiver",
        "healthApplicableArtifactsIds": ["jade_bird"], "armorApplicableArtifactsIds": ["jade_bird", "power_stone"] }] })")
                         .RequireComponent<VehicleDamageReceiver>();
    VehicleEvents events;
    struct Case {
        int max, current;
        float multiplier;
        int expectedMax, expectedCurrent;
    };
    // In the second case the maximum gains 200 * 0.25 = 50 and the current health 150 * 0.25 =
    // 37.5, rounded to 38. Each amount is scaled by itself, so an artifact does not refill a
    // damaged ship.
    for (const Case& c : {Case{150, 150, 0.25f, 188, 188}, Case{200, 150, 0.25f, 250, 188}}) {
        receiver.Initialize(events, c.max, 0);
        // Brings the health down to the case's starting value: a hit of 0 in the first case and of
        // 50 in the second.
        receiver.ProcessDamage(Hit(c.max - c.current));
        receiver.ApplyArtifacts({Artifact("jade_bird", c.multiplier)});
        EXPECT_EQ(receiver.MaxHealthPoints(), c.expectedMax);
        EXPECT_EQ(receiver.CurrentHealthPoints(), c.expectedCurrent) << "37.5 rounds to the even 38";
    }
    receiver.Initialize(events, 100, 0);
    // An unlisted artifact has to be ignored, or crystal_ball would lift the sum to 5.1. Nothing
    // of jade_bird's 0.25 from the loop may linger either, or it would be 0.35.
    receiver.ApplyArtifacts({Artifact("power_stone", 0.1f), Artifact("crystal_ball", 5)});
    EXPECT_FLOAT_EQ(receiver.ArmorMultiplier(), 0.1f);
}

TEST_F(ShipParts, DamageRecordsThatTakeNothingChangeNothing) {
    auto& receiver = Spawn(R"({ "components": [{ "type": "VehicleDamageReceiver" }] })")
                         .RequireComponent<VehicleDamageReceiver>();
    VehicleEvents events;
    // Collects the clamped amount of each announced hit, so a hit that should pass unnoticed shows
    // up as an extra entry.
    std::vector<int> announced;
    events.OnVehicleDamaged.Add(
        this, [&](const weapons::DamageData& damage) { announced.push_back(damage.clampedDamage); });
    receiver.Initialize(events, 80, 0);

    Shield shield;
    receiver.SetDamageModifier(shield);
    receiver.ApplyDamage(Hit(30));
    EXPECT_EQ(receiver.CurrentHealthPoints(), 80);
    // With the shield still in place, the next call would not show that a hit of 0 is ignored for
    // its own sake.
    receiver.ResetDamageModifier();
    receiver.ApplyDamage(Hit(0));
    // The first fatal hit takes the 80 points that are left and the second finds none, which gives
    // the announced 80 and then 0.
    receiver.ApplyFatalDamage();
    receiver.ApplyFatalDamage();
    // An unknown booster id is passed over without an exception, and the health has to stay empty
    // after it.
    receiver.ActivateHealBooster("not_a_heal", 0.5f);

    EXPECT_EQ(announced, (std::vector<int>{80, 0})) << "a fatal hit is told even when there is nothing left";
    EXPECT_TRUE(receiver.IsEmptyHealthPoints());
}

TEST_F(ShipParts, DamageStatesFollowTheHealthInQuarters) {
    struct Case {
        int health;
        SkinDamageState state;
    };
    // A state is named after the top of its quarter and includes the lower bound: 50 to 74 gives
    // Health_75, and 75 is already Health_100. Zero still belongs to Health_25; it takes a value
    // below zero, here -5, to reach Health_0.
    for (const Case& c : {Case{100, SkinDamageState::Health_100}, Case{80, SkinDamageState::Health_100},
                          Case{75, SkinDamageState::Health_100}, Case{74, SkinDamageState::Health_75},
                          Case{50, SkinDamageState::Health_75}, Case{25, SkinDamageState::Health_50},
                          Case{24, SkinDamageState::Health_25}, Case{0, SkinDamageState::Health_25},
                          Case{-5, SkinDamageState::Health_0}}) {
        EXPECT_EQ(VehicleSkinDamage::StateFor(c.health, 100), c.state) << c.health;
    }
}

TEST_F(ShipParts, ABatteredShipTearsItsSailsAndBurns) {
    TankController& ship = MakeShip(0.3f, VehicleDirection::Right, 100);
    // The rig hangs beside the collider under a common parent, so the lookup goes up one level and
    // down again.
    auto* rig = ship.CurrentSkin().Collider().Object().Parent()->Find("Rig")->GetComponent<engine::Rig>();
    ASSERT_NE(rig, nullptr);
    const auto& effects = *ship.GetComponent<HealthDependentEffectsController>();
    EXPECT_EQ(rig->Skin(), "blue");
    ship.ApplyDamage(Hit(30));
    EXPECT_FALSE(effects.IsShowing()) << "70 % of its health: nothing yet";
    // 100 - 30 - 25 leaves 45, which crosses two limits at once: the smoke's 60 % and the half at
    // which the sails tear.
    ship.ApplyDamage(Hit(25));
    EXPECT_EQ(rig->Skin(), "blue_torn");
    EXPECT_TRUE(effects.IsShowing()) << "smoke below 60 %";
    // Healing to 85 has to bring the whole skin back, so the rig's skin must follow the health
    // both ways and not only downwards.
    ship.Heal(40);
    EXPECT_EQ(rig->Skin(), "blue");
}

TEST_F(ShipParts, ASkinPlaysTheSameEffectOfAnIdAgainUntilItIsStopped) {
    TankController& ship = MakeShip(0.3f);
    auto& controller = *ship.CurrentSkin().Object().GetComponentInChildren<TankSkinEffectsController>();
    // An id maps to a list of effects, and one without any gives an empty list rather than an
    // error.
    const std::vector<TankSkinBaseEffect*> smoke =
        controller.GetEffectsById(TankSkinEffectsIds::Smoke_Effect);
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_TRUE(controller.GetEffectsById("Sparks_Effect").empty());
    controller.SpawnEffects(smoke);
    // Kept to compare identity: the second spawn, this time by id instead of by list, must reuse
    // this very object.
    const media::ParticleSystemWrapper* first = smoke[0]->CreatedEffect();
    ASSERT_NE(first, nullptr);
    controller.SpawnEffects(TankSkinEffectsIds::Smoke_Effect);
    EXPECT_EQ(smoke[0]->CreatedEffect(), first) << "played again, not made twice";
    controller.StopEffects(TankSkinEffectsIds::Smoke_Effect);
    EXPECT_FALSE(smoke[0]->HasEffect());
    // Stopping an id that the skin has no effect for must pass quietly, so callers need not check
    // first.
    controller.StopEffects("Sparks_Effect");
    EXPECT_THROW(controller.SpawnEffects(""), TankSkinEffectException);
}

TEST_F(ShipParts, ASkinSquashesOnceByItsBounceTweenAndNamesItsReporter) {
    TankController& ship = MakeShip(0.3f);
    VehicleSkinBase& skin = ship.CurrentSkin();
    EXPECT_NE(skin.CollisionReporter(), nullptr);
    // Read before the tween starts, because the tween changes this same scale and its target is
    // given as an absolute height, not as a factor.
    const float rest = skin.Object().LocalScale().y;
    skin.GetBounceTween(rest * 0.5f, 0.2f);
    // Well past the tween's 0.2 seconds. A tween that swung back would have returned to the rest
    // height by now.
    RunFor(0.5);
    EXPECT_NEAR(skin.Object().LocalScale().y, rest * 0.5f, 1e-4f) << "one squash, with no way back";
}

// The hull's rocking carries the gun, so where a shell starts is part of the battle: it is the same whatever
// else has drawn from the cosmetic stream (an interface sound, a puff of smoke).
TEST_F(ShipParts, TheGunRocksTheSameWhateverDrewFromTheCosmeticStream) {
    const auto muzzleAfterAWhile = [this](int cosmeticDraws) {
        // The battle stream starts from the same seed in each run, so the number of cosmetic draws
        // is the only thing that differs between them.
        engine::Random() = engine::RandomSource(5);
        for (int draw = 0; draw < cosmeticDraws; ++draw) {
            engine::CosmeticRandom().Value();
        }
        TankController& ship = MakeShip(0.3f);
        Frames(20);
        const engine::SceneObject& skin = *ship.CurrentSkin().Collider().Object().Parent();
        const engine::SceneObject& muzzle =
            ship.CurrentSkin().GetWeaponSpawnPosition(weapons::WeaponSpawnPointType::TankGun);
        // Measured relative to the skin's parent, so where the ship stands drops out and only the
        // rocking remains. The result is a value, which matters because the ship and its muzzle
        // are destroyed before it is returned.
        const engine::Vec2 local = skin.InverseTransformPoint(muzzle.Position2());
        // The next one takes its place in the column.
        ship.Object().Destroy();
        // The fixture's list must not keep an entry for the destroyed ship.
        ships.pop_back();
        return local;
    };
    const engine::Vec2 plain = muzzleAfterAWhile(0);
    // One draw and seven draws would shift a shared stream by different amounts, so a gun that
    // read the cosmetic stream would be unlikely to land within a thousandth of the plain run
    // twice.
    for (const int draws : {1, 7}) {
        const engine::Vec2 drawn = muzzleAfterAWhile(draws);
        EXPECT_NEAR(drawn.x, plain.x, 1e-3f) << draws;
        EXPECT_NEAR(drawn.y, plain.y, 1e-3f) << draws;
    }
}

// The two columns read apart whichever skin each ship drew: the left in blue, the right in red, torn alike.
TEST_F(ShipParts, EachSideWearsItsOwnColoursWhicheverSkinItDrew) {
    struct Case {
        VehicleDirection direction;  // Right makes the blue skin, Left the red one.
        TeamType team;
        const char* whole;
        const char* torn;
    };
    // Each direction is paired with the team whose colour is the opposite of its usual skin, so a
    // ship coloured by its direction would fail both cases.
    for (const Case& c : {Case{VehicleDirection::Right, TeamType::Right, "red", "red_torn"},
                          Case{VehicleDirection::Left, TeamType::Left, "blue", "blue_torn"}}) {
        SCOPED_TRACE(engine::EnumName(c.team));
        TankController& ship = MakeShip(0.3f, c.direction, 100, nullptr, static_cast<int>(c.team));
        auto* rig = ship.CurrentSkin().Collider().Object().Parent()->Find("Rig")->GetComponent<engine::Rig>();
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->Skin(), c.whole);
        // Leaves 45 of 100, below the half at which the sails tear.
        ship.ApplyDamage(Hit(55));
        EXPECT_EQ(rig->Skin(), c.torn);
    }
}

TEST_F(ShipParts, DamageNumbersRoundUpAndFlyUpwardsApartFromTheLast) {
    // Fractions go up to the next whole number, so a small hit never reads as less than it was; a
    // whole negative number keeps its sign and value.
    EXPECT_EQ(DamageAnnouncersManager::FormatAsInt(12.2f), "13");
    EXPECT_EQ(DamageAnnouncersManager::FormatAsInt(-20), "-20");
    DamageAnnouncersManagerConfig config;
    // Empty for the first number, which has no predecessor and is therefore checked against the
    // range alone.
    std::optional<float> last;
    for (int i = 0; i < 200; ++i) {
        const float angle = config.GetRandomMoveAngle(last);
        ASSERT_GE(angle, 45 - 1e-3f);
        ASSERT_LE(angle, 135 + 1e-3f);
        if (last) {
            const float apart = std::abs(angle - *last);
            // The 90 degree range counts as a ring whose ends meet. Angles of 50 and 130 are 80
            // apart directly but only 10 across the ends, so that pair is too close, while 50 and
            // 68 just pass.
            const float wrapped = std::min(apart, 90 - apart);
            ASSERT_GE(wrapped, 18 - 1e-3f) << "a fifth of the range at least";
        }
        last = angle;
    }
}

// Five pellets of one volley hit one ship in the same moment: each number starts a line above the last still
// in flight and they rise apart, so that no two are ever drawn over one another.
TEST_F(ShipParts, NumbersOfOneVolleyStayApart) {
    // The pellets of a volley land at once or a few frames apart; a number rises fastest as it starts.
    for (const int framesApart : {0, 6, 12}) {
        SCOPED_TRACE(framesApart);
        // Health for the whole volley: five hits take at most 5 * 42 = 210, so the ship is not
        // sunk halfway through.
        TankController& ship = MakeShip(0.3f, VehicleDirection::Right, 1000);
        // The damage differs in each round (30, 36, 42), so its text picks out this volley's
        // numbers from any others in the scene.
        const std::string damage = std::to_string(30 + framesApart);
        const auto numbers = [&] {
            std::vector<engine::Vec2> at;
            for (const engine::TextRenderer* text :
                 engine::GetScene().FindComponents<engine::TextRenderer>()) {
                // Inactive texts are not drawn, so they cannot overlap anything and must not be
                // counted.
                if (text->Object().IsActiveInHierarchy() && text->Text() == damage) {
                    at.push_back(text->Object().Position2());
                }
            }
            return at;
        };
        // Compares every pair by height alone. Numbers side by side at one height would fail too,
        // which is stricter than merely not touching.
        const auto expectApart = [&](int frame) {
            const std::vector<engine::Vec2> at = numbers();
            for (std::size_t i = 0; i < at.size(); ++i) {
                for (std::size_t j = i + 1; j < at.size(); ++j) {
                    // A number is 4.4 units tall.
                    EXPECT_GE(std::abs(at[i].y - at[j].y), 4.4f)
                        << "frame " << frame << ": " << i << ", " << j;
                }
            }
        };
        int frame = 0;
        // With framesApart 0 the inner loop does not run and all five hits land before a single
        // frame passes. With 12 it checks each of the 60 frames that the volley takes.
        for (int pellet = 0; pellet < 5; ++pellet) {
            ship.ApplyDamage(Hit(30 + framesApart));
            for (int step = 0; step < framesApart; ++step, ++frame) {
                expectApart(frame);
                Frames(1);
            }
        }
        // The first number must still be showing after the last pellet's frames, up to 60 after
        // its own hit; otherwise the checks would run on fewer pairs than intended.
        ASSERT_EQ(numbers().size(), 5u);
        // Goes on from wherever the volley ended: 13 checks from frame 0, 7 from frame 30, or a
        // single one at frame 60.
        for (; frame <= 60; frame += 5) {
            expectApart(frame);
            Frames(5);
        }
        Frames(120);
    }
}

TEST_F(ShipParts, FollowersPickTheirOwnSlotOfTheLeadersWeapon) {
    TankController& leader = MakeShip(0.3f);
    TankController& follower = MakeShip(0.4f);
    BaseWeaponsInventory& lead = leader.WeaponsInventory();
    BaseWeaponsInventory& follow = follower.WeaponsInventory();
    int selections = 0;
    follow.OnWeaponSelected.Add(this, [&] { ++selections; });

    lead.SelectCommonWeapon(lead.CurrentCommonWeapons()[1].get());
    // The pointer belongs to the leader's inventory, yet the follower must end up with its own
    // object from the same slot, since cooldowns are counted per weapon object.
    follow.SelectWeapon(lead.SelectedInventoryWeapon().get());
    EXPECT_EQ(follow.SelectedInventoryWeapon(), follow.CurrentCommonWeapons()[1]);
    follow.SelectWeapon(lead.SelectedInventoryWeapon().get());
    EXPECT_EQ(selections, 2) << "told again for the same weapon";

    InventoryWeapon stranger(lead.AllWeapons()[0]->Data(), false, GameMode::Common);
    // The stranger's id is one that the follower carries, so it is the index 7 that finds no
    // match.
    stranger.CacheIndex(7);
    EXPECT_THROW(follow.SelectWeapon(&stranger), VehicleInventoryException);
    // A failed selection also clears the previous one. Whoever catches the exception has to expect
    // no weapon, level INT_MIN and rarity Common.
    EXPECT_EQ(follow.SelectedInventoryWeapon(), nullptr);
    EXPECT_EQ(follow.SelectedWeaponLevel(), INT_MIN);
    EXPECT_EQ(follow.SelectedWeaponRarity(), WeaponRarity::Common);
}

TEST_F(ShipParts, ABoxWeaponIsGoodForOneShot) {
    TankController& ship = MakeShip(0.3f);
    BaseWeaponsInventory& inventory = ship.WeaponsInventory();
    // Shares its data with the first common weapon, so only the box flag and the object itself
    // tell the two apart.
    auto box = std::make_shared<InventoryWeapon>(inventory.AllWeapons()[0]->Data(), true, GameMode::Common);
    inventory.AddBoxWeapons({box});
    inventory.SelectBoxWeapon(box.get());
    int refreshed = 0;
    inventory.OnRefreshed.Add(this, [&] { ++refreshed; });

    // With a box weapon selected, a refresh uses it up, falls back to a common weapon and tells
    // listeners once.
    ship.RefreshWeapons();
    EXPECT_TRUE(inventory.CurrentBoxWeapons().empty());
    EXPECT_EQ(refreshed, 1);
    ASSERT_NE(inventory.SelectedInventoryWeapon(), nullptr);
    EXPECT_FALSE(inventory.SelectedInventoryWeapon()->IsBox());

    ship.RefreshWeapons();
    EXPECT_EQ(refreshed, 1) << "a common weapon selected refreshes nothing";
}

TEST_F(ShipParts, CooldownsCountTheTeamsTurns) {
    // hailstorm waits 1 turn before its first use and 2 after each, as the balance settings say.
    auto data = std::make_shared<weapons::WeaponData>();
    auto config = std::make_shared<content::WeaponConfig>();
    config->id = "hailstorm";
    data->config = engine::Asset<content::WeaponConfig>(config);
    InventoryWeapon weapon(data, false, GameMode::Common);
    // Counting has to be enabled first. The exception is about that and not about a count of zero,
    // since the last reduction below also finds zero and passes.
    EXPECT_THROW(weapon.TryReduceCooldown(), WeaponCooldownException);
    weapon.EnableCooldown();
    EXPECT_FALSE(weapon.IsAvailableToUse());
    weapon.TryReduceCooldown();
    EXPECT_TRUE(weapon.IsAvailableToUse());
    weapon.ResetCooldown();
    EXPECT_EQ(weapon.CurrentCooldown(), 2);
    // The count of 2 is still running, so the weapon cannot have been fired again and a second
    // reset is refused.
    EXPECT_THROW(weapon.ResetCooldown(), WeaponCooldownException);
    weapon.TryReduceCooldown();
    weapon.TryReduceCooldown();
    // One more than needed: 2, 1, 0 and then still 0, so the count never goes negative.
    weapon.TryReduceCooldown();
    EXPECT_EQ(weapon.CurrentCooldown(), 0);
}

TEST_F(ShipParts, AShipCarryingOnlyWeaponsThatWaitAlwaysHasOneToFire) {
    // The garage allows a loadout without the deck gun: hailstorm waits 1 turn, gull raid and barnacle 2, and
    // after a shot 2, 3 and 3, as the balance settings say.
    auto& inventory =
        Spawn(R"({ "components": [{ "type": "CooldownInventory" }] })").RequireComponent<CooldownInventory>();
    // The waits of 2, 1 and 2 turns all drop by the nearest one, giving 1, 0 and 1 in slot order.
    inventory.Initialize(WeaponsOf({"gull_raid", "hailstorm", "barnacle"}));
    ASSERT_NE(inventory.SelectedInventoryWeapon(), nullptr);
    EXPECT_EQ(inventory.SelectedInventoryWeapon()->Id(), "hailstorm") << "the nearest is readied at once";
    EXPECT_EQ(inventory.CurrentCommonWeapons()[0]->CurrentCooldown(), 1) << "the others wait one turn less";

    // Firing whatever is selected, turn after turn, never leaves the ship without a weapon.
    std::vector<std::string> fired;
    // After hailstorm the counts are 0, 2, 0; the other two then fire in turn, and hailstorm
    // again. By the fifth turn all three are still waiting, so the nearest has to be brought
    // forward once more.
    for (int turn = 0; turn < 8; ++turn) {
        ASSERT_NE(inventory.SelectedInventoryWeapon(), nullptr) << "turn " << turn;
        ASSERT_TRUE(inventory.SelectedInventoryWeapon()->IsAvailableToUse()) << "turn " << turn;
        fired.push_back(inventory.SelectedInventoryWeapon()->Id());
        inventory.Refresh();
    }
    for (const char* id : {"gull_raid", "hailstorm", "barnacle"}) {
        EXPECT_GE(std::ranges::count(fired, id), 2) << id << " still takes its turns";
    }
}

// A supply box may hold a weapon that the ship carries but cannot fire yet, and the box weapon and the ship's
// first slot then have the same id at the same index.
TEST_F(ShipParts, WithEveryGunWaitingTheBoxWeaponIsTakenAndNotTheFirstSlotOfItsName) {
    // gull raid waits 2 turns before its first use and 3 after each, hailstorm 1 and 2.
    auto& inventory =
        Spawn(R"({ "components": [{ "type": "CooldownInventory" }] })").RequireComponent<CooldownInventory>();
    inventory.Initialize(WeaponsOf({"gull_raid", "hailstorm"}));
    // Built from the data of slot 0, which is gull raid, to create the clash of id and index.
    const InventoryWeapons box = {
        std::make_shared<InventoryWeapon>(inventory.AllWeapons()[0]->Data(), true, GameMode::Common)};
    inventory.AddBoxWeapons(box);
    // Counts for gull raid and hailstorm start at 1 and 0. Firing hailstorm makes them 0 and 2,
    // and firing gull raid makes them 3 and 1, so no common weapon is ready.
    inventory.Refresh();  // hailstorm fired
    inventory.Refresh();  // gull raid fired
    ASSERT_EQ(inventory.CurrentAvailableWeapons(), box) << "only the box weapon can fire";
    EXPECT_EQ(inventory.SelectedInventoryWeapon().get(), box[0].get());

    // Had slot 0 been taken by its name, this would try to restart gull raid's running count,
    // which throws. Using the box weapon instead lets hailstorm's last turn pass, so it is ready
    // next.
    ASSERT_NO_THROW(inventory.Refresh()) << "the box weapon fired";
    EXPECT_TRUE(inventory.CurrentBoxWeapons().empty());
    ASSERT_NE(inventory.SelectedInventoryWeapon(), nullptr);
    EXPECT_EQ(inventory.SelectedInventoryWeapon()->Id(), "hailstorm");

    // Another ship's box weapon stands for the box weapon of its name, as its common ones do for common ones.
    const InventoryWeapons again = {
        std::make_shared<InventoryWeapon>(inventory.AllWeapons()[0]->Data(), true, GameMode::Common)};
    inventory.AddBoxWeapons(again);
    const std::shared_ptr<InventoryWeapon> leaders = again[0]->Clone();
    // The clone is a different object with gull raid's id and index 0, exactly what the common
    // slot 0 has too. Only the box flag can lead to the right weapon.
    leaders->CacheIndex(0);
    inventory.SelectWeapon(leaders.get());
    EXPECT_EQ(inventory.SelectedInventoryWeapon().get(), again[0].get());
}

// Waiting out a count goes down as one turn at a time would, but in one move however long the wait.
TEST(Cooldown, WaitsOutAnyNumberOfTurnsInOneMove) {
    struct Wait {
        int current;
        int turns;
        int left;
    };
    // More turns than are left stop at zero. The INT_MAX rows would take about two billion steps
    // if turns were counted off one by one, and they also sit at the edge of the integer range.
    const Wait waits[] = {
        {3, 1, 2},
        {3, 3, 0},
        {3, 5, 0},
        {0, 4, 0},
        {3, 0, 3},
        {INT_MAX, INT_MAX - 1, 1},
        {INT_MAX, INT_MAX, 0},
    };
    for (const Wait& wait : waits) {
        CooldownController cooldown(wait.current, 1);
        cooldown.Reduce(wait.turns);
        EXPECT_EQ(cooldown.CurrentCooldown(), wait.left) << wait.current << " less " << wait.turns;
    }
}

TEST_F(ShipParts, APushWhileSailingIsDroppedAndAShotFromIdleReturnsToIdle) {
    TankController& ship = MakeShip(0.3f);
    Frames(240);
    // A full tank, so that a lack of fuel cannot be what keeps the ship from moving.
    fuel.FillFullTank();
    ship.StartMove(1);
    ASSERT_TRUE(ship.IsMoving());
    const float y = ship.Object().Position2().y;
    // The push comes from 4 units below the ship and would lift it if it were taken. The tolerance
    // of 0.3 further down leaves room for the ground's own slope.
    ship.GetComponent<VehiclePushReceiver>()->RequestPush(5, ship.Object().Position2() - engine::Vec2(0, 4),
                                                          1);
    Frames(2);
    EXPECT_NEAR(ship.Object().Position2().y, y, 0.3f) << "no lift while driving";
    ship.StartMove(1);
    EXPECT_TRUE(ship.IsMoving());

    ship.FinishMove();
    EXPECT_FALSE(ship.IsMoving());
    int shots = 0;
    flowEvents.OnShotStarted.Add(this, [&] { ++shots; });
    // No frame runs between the two shots, so the first must have returned the ship to idle by
    // itself for the second to start.
    ship.DoShot();
    ship.DoShot();
    EXPECT_EQ(shots, 2) << "back in idle after each";
}

TEST_F(ShipParts, TheComputersAimStaysWithinTheWeaponAndItsSpread) {
    TankController& ai = MakeShip(0.3f);
    AiBehaviourParameters parameters;
    parameters.aiConfig.angleSpread = 5;
    parameters.aiConfig.angleSpreadExclude = 1;
    parameters.aiConfig.strengthSpread = 0.1f;
    parameters.ownVehicle = &ai;
    parameters.terrainSpline = &terrain->SplineModule().GetTerrainSpline();
    TankAiPlanner planner(parameters);

    const engine::Vec2 up(0, 1);
    struct Case {
        engine::Vec2 aim, expected;
    };
    // Without a planned weapon only the length is clamped.
    for (const Case& c : {Case{{0, 2}, {0, 1}}, Case{{0, 0.01f}, {0, 0.05f}}}) {
        const engine::Vec2 clamped = planner.ClampAimVector(c.aim, up);
        EXPECT_NEAR(clamped.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(clamped.y, c.expected.y, 1e-5f);
    }
    // A strength of 0.6 varied by a tenth stays between 0.54 and 0.66, far from both limits, so
    // clamping cannot hide a wrong spread.
    const engine::Vec2 aim = engine::Normalized(engine::Vec2(1, 1)) * 0.6f;
    for (int i = 0; i < 100; ++i) {
        // The turn may go to either side but stays between 1 and 5 degrees: the excluded middle
        // keeps the computer from a perfect shot.
        const engine::Vec2 spread = planner.RandomizeAimVector(aim, up, 5, 1, 0.1f);
        const float turn = std::abs(engine::SignedAngle(aim, spread));
        ASSERT_GE(turn, 1 - 1e-3f);
        ASSERT_LE(turn, 5 + 1e-3f);
        ASSERT_NEAR(engine::Length(spread), 0.6f, 0.06f + 1e-4f);
    }
    // A spread no wider than the excluded middle leaves nothing to choose from, and the aim then
    // stays as it was instead of turning by 1 degree.
    const engine::Vec2 exact = planner.RandomizeAimVector(aim, up, 1, 1, 0);
    EXPECT_NEAR(engine::SignedAngle(aim, exact), 0, 1e-3f) << "no spread beyond its dead zone";
}

// The planner's grid, 2 * 3 + 1 cells of 2 world units around X = 10.
TEST_F(ShipParts, ThePlannersMapsCountWhatADriveToEachCellPasses) {
    TankController& ai = MakeShip(0.3f);
    AiBehaviourParameters parameters;
    parameters.aiConfig.stepLength = 2;
    parameters.ownVehicle = &ai;
    parameters.terrainSpline = &terrain->SplineModule().GetTerrainSpline();
    TankAiPlanner planner(parameters);

    // Cells away from the centre round outward; 17 lies beyond the grid.
    std::vector<int> map = planner.GetItemsMap({10, 11, 12.5f, 7, 17}, 10, 3);
    EXPECT_EQ(map, (std::vector<int>{0, 1, 0, 1, 1, 1, 0}));
    // Turns counts per cell into counts per drive. To the right, 1, 1, 1, 0 from the centre
    // becomes 1, 2, 3, 3; to the left, 1, 0, 1, 0 becomes 1, 1, 2, 2.
    TankAiPlanner::ExpandMap(map, 3);
    EXPECT_EQ(map, (std::vector<int>{2, 2, 1, 1, 2, 3, 3})) << "each side sums from the centre outward";

    std::vector<int> ranges(7, 0);
    // Both ends are included and whatever lies outside the map is cut off: 5 to 9 marks cells 5
    // and 6, and -2 to 0 marks cell 0 alone.
    TankAiPlanner::FillMapRange(ranges, 5, 9);
    TankAiPlanner::FillMapRange(ranges, -2, 0);
    EXPECT_EQ(ranges, (std::vector<int>{1, 0, 0, 0, 0, 1, 1}));
    std::vector<int> affected(7, 0);
    // 7.5 is 1.25 cells left of the centre and rounds outward to cell 1, while 11 falls in cell 4,
    // so cells 1 to 4 are marked.
    planner.AddAffectToMap(affected, 10, 3, {7.5f, 11});
    EXPECT_EQ(affected, (std::vector<int>{0, 1, 1, 1, 1, 0, 0}))
        << "the cells that 7.5 and 11 fall in, and between";
    // With nothing lying on the terrain the maps still have their full 2 * 3 + 1 cells, all zero,
    // so callers can index them without checking.
    EXPECT_EQ(planner.GetAffectsMap(3), std::vector<int>(7, 0));
    EXPECT_EQ(planner.GetBoxesMap(3), std::vector<int>(7, 0));
}

TEST_F(ShipParts, TheDrawnArcShowsMoreDotsForAStrongerAim) {
    presentation.isAimTrajectoryVisible = true;
    TankController& ship = MakeShip(0.3f);
    ship.SetAimVisible(true);
    ship.SetControlsEnabled(true);
    auto* dotty = dynamic_cast<DottyTrajectory*>(ship.CurrentAimTrajectory());
    ASSERT_NE(dotty, nullptr) << "an arc weapon draws dots";
    // The dots fade in over time, so their opacity means something only after a while.
    RunFor(1);
    EXPECT_GT(dotty->AlphaMultiplier(), 0.9f) << "faded in";

    // Full strength shows all 12 dots. The count follows the aim at once, with no frame run in
    // between.
    ship.SetAim(engine::Normalized(engine::Vec2(1, 1)));
    EXPECT_EQ(dotty->ActiveDotCount(), 12);
    ship.SetAim(engine::Normalized(engine::Vec2(1, 1)) * 0.01f);
    EXPECT_EQ(dotty->ActiveDotCount(), 3) << "the dots it keeps at the least strength";

    // Taking the controls away hides the arc through its anchor immediately, without a fade.
    ship.SetControlsEnabled(false);
    EXPECT_FALSE(dotty->TrajectoryAnchor().IsActiveSelf());
}

// The arc must read at a glance beside the hull: dots that a player can find without looking for them, which
// move with every frame rather than only when the aim changes.
TEST_F(ShipParts, TheDrawnArcIsRedrawnEachFrameInDotsAPlayerCanSee) {
    presentation.isAimTrajectoryVisible = true;
    TankController& ship = MakeShip(0.3f);
    ship.SetAimVisible(true);
    ship.SetControlsEnabled(true);
    RunFor(1);
    auto* dotty = dynamic_cast<DottyTrajectory*>(ship.CurrentAimTrajectory());
    ASSERT_NE(dotty, nullptr);
    ship.SetAim(engine::Normalized(engine::Vec2(1, 1)) * 0.8f);

    const float hull = ship.CurrentSkin().Collider().GetBounds().size.x;
    const std::vector<engine::SpriteRenderer*> drawn =
        dotty->TrajectoryAnchor().GetComponentsInChildren<engine::SpriteRenderer>();
    ASSERT_GE(drawn.size(), 6u);
    const auto across = [](const engine::SpriteRenderer& dot) {
        // The width as drawn in the world: the sprite's own size times the scale it gets from its
        // whole parent chain. Either one alone could look big enough while the dot is tiny.
        return dot.Size().x * dot.Object().Scale().x;
    };
    // The first dot is held to a stricter limit than the rest. For a hull 14 units wide it must be
    // at least 1.75 across, and the others 1.
    EXPECT_GE(across(*drawn.front()), hull / 8) << "by the gun";
    for (const engine::SpriteRenderer* dot : drawn) {
        EXPECT_GE(across(*dot), hull / 14) << dot->Object().Name();
        EXPECT_GT(dot->GetColor().a, 0.2f) << dot->Object().Name();
    }

    // The aim is not touched from here on, so any movement of the dot comes from the arc's own
    // frame updates.
    const engine::Vec2 before = drawn.front()->Object().Position2();
    Frames(3);
    EXPECT_GT(engine::Length(drawn.front()->Object().Position2() - before), 0.01f)
        << "the dots drift outwards";
}

TEST_F(ShipParts, TheTutorialsComputerFiresItsFirstWeaponOnceAndAimsByTheScript) {
    TankController& ai = MakeShip(0.3f);
    TankController& target = MakeShip(0.5f);
    AiBehaviourParameters parameters;
    parameters.ownVehicle = &ai;
    parameters.terrainSpline = &terrain->SplineModule().GetTerrainSpline();
    tutorials::TutorialGameConfig config;
    config.tutorialFirstShotWeapon = "test_gun_1";
    TutorialTankAiPlanner planner(parameters, &config);

    // No frame is run before the check, so the scripted plan has to finish within the call itself.
    engine::Task<> plan = planner.Plan({&target}, {});
    ASSERT_TRUE(plan.IsDone()) << "it plans at once";
    EXPECT_EQ(ai.WeaponsInventory().SelectedInventoryWeapon()->Id(), "test_gun_1");
    EXPECT_EQ(planner.TargetMovePosition().x, ai.Object().Position2().x) << "it stays";

    // The script fixes strength and angle: 0.7 at 45 degrees gives about 0.495 both sideways and
    // up. The signed angle is negative because the turn from up toward the right is clockwise.
    const auto aim =
        planner.TryCalculateAimFromPosition(*planner.CurrentWeapon(), ai.Object().Position(), {0, 1});
    EXPECT_TRUE(aim.isFound);
    EXPECT_NEAR(engine::Length(aim.aimVector), 0.7f, 1e-4f);
    EXPECT_NEAR(engine::SignedAngle({0, 1}, aim.aimVector), -45, 1e-2f)
        << "45 degrees toward the target on its right";
    // Even a wide spread must leave the scripted aim alone, unlike the ordinary planner, which
    // would turn it by at least the excluded degree.
    const engine::Vec2 spread = planner.RandomizeAimVector(aim.aimVector, {0, 1}, 10, 1, 0.5f);
    EXPECT_NEAR(spread.x, aim.aimVector.x, 1e-5f);
    EXPECT_NEAR(spread.y, aim.aimVector.y, 1e-5f);
}

TEST(VehicleHelper, DrivesForwardOnlyTheWayItFaces) {
    using terrain::MovementDirection;
    // Checked while compiling, so a wrong answer stops the build; nothing is left to do when the
    // test runs.
    static_assert(VehicleHelper::IsForwardDirection(VehicleDirection::Right, MovementDirection::Right));
    static_assert(VehicleHelper::IsForwardDirection(VehicleDirection::Left, MovementDirection::Left));
    static_assert(!VehicleHelper::IsForwardDirection(VehicleDirection::Right, MovementDirection::Left));
    static_assert(!VehicleHelper::IsForwardDirection(VehicleDirection::Left, MovementDirection::Right));
}

}  // namespace
}  // namespace game::vehicles
