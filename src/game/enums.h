#pragma once

#include <boost/describe/enum.hpp>

// The enumerations that the battle, the garage and the screens all speak. Their numbers and names are stored
// in saves and settings documents, so they never change.
namespace game {

enum class GameMode { None, Common, RandomInsanity };
BOOST_DESCRIBE_ENUM(GameMode, None, Common, RandomInsanity)

enum class LevelType { None, Common, Tutorial, RandomInsanity, Survival };
BOOST_DESCRIBE_ENUM(LevelType, None, Common, Tutorial, RandomInsanity, Survival)

enum class LevelResultType { None, Success, Fail, Draw, Exit };
BOOST_DESCRIBE_ENUM(LevelResultType, None, Success, Fail, Draw, Exit)

enum class TeamType { None, Left, Right };
BOOST_DESCRIBE_ENUM(TeamType, None, Left, Right)

// Who gives a vehicle its orders.
enum class ActorType { None, Player, Ai, Environment, AggressiveEnvironment };
BOOST_DESCRIBE_ENUM(ActorType, None, Player, Ai, Environment, AggressiveEnvironment)

enum class VehicleType { None, Tank, Kamikadze };
BOOST_DESCRIBE_ENUM(VehicleType, None, Tank, Kamikadze)

// A ship's weight class.
enum class TankType { None, Light, Medium, Heavy };
BOOST_DESCRIBE_ENUM(TankType, None, Light, Medium, Heavy)

enum class TankRarity { None, Common, Rare, Epic, Legendary, Mythic };
BOOST_DESCRIBE_ENUM(TankRarity, None, Common, Rare, Epic, Legendary, Mythic)

// Also the rarity of artifacts.
enum class WeaponRarity { None, Common, Rare, Epic, Legendary };
BOOST_DESCRIBE_ENUM(WeaponRarity, None, Common, Rare, Epic, Legendary)

enum class InventoryType { None, Static, Cooldown };
BOOST_DESCRIBE_ENUM(InventoryType, None, Static, Cooldown)

// Where the computer prefers to sail, relative to its opponent.
enum class MoveType { None, Rapprochement, Distance, NoMovement };
BOOST_DESCRIBE_ENUM(MoveType, None, Rapprochement, Distance, NoMovement)

enum class AffectType { None, FireZone, ColdZone, FrostExplosion, RadiationZone };
BOOST_DESCRIBE_ENUM(AffectType, None, FireZone, ColdZone, FrostExplosion, RadiationZone)

enum class BonusBoxType { None, Heals, Weapon, Resources };
BOOST_DESCRIBE_ENUM(BonusBoxType, None, Heals, Weapon, Resources)

// Soft is coins, hard is gems.
enum class CurrencyType { None, Soft, Hard };
BOOST_DESCRIBE_ENUM(CurrencyType, None, Soft, Hard)

enum class ExperienceBookType { None, Rare, Epic, Legendary };
BOOST_DESCRIBE_ENUM(ExperienceBookType, None, Rare, Epic, Legendary)

enum class EquipmentType { None, Weapons, Artifacts, Skin = 4 };
BOOST_DESCRIBE_ENUM(EquipmentType, None, Weapons, Artifacts, Skin)

enum class StorePaymentType { None, Soft, Hard, Free = 4, Ads = 5 };
BOOST_DESCRIBE_ENUM(StorePaymentType, None, Soft, Hard, Free, Ads)

}  // namespace game
