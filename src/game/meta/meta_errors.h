#pragma once

#include <stdexcept>

// The failures of the garage, the progression road, rewards, the store and the player's stored records.
namespace game::meta {

// clang-format off
struct PlayerPrefsException : std::runtime_error { using runtime_error::runtime_error; };
struct EquipmentDataException : std::runtime_error { using runtime_error::runtime_error; };
struct ChargeException : std::runtime_error { using runtime_error::runtime_error; };
struct ProgressionException : std::runtime_error { using runtime_error::runtime_error; };
// Every failure of content items, rewards and the content database.
struct ContentException : std::runtime_error { using runtime_error::runtime_error; };
struct ContentServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct StoreException : std::runtime_error { using runtime_error::runtime_error; };
struct PowerServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct ExperienceBonusServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct EquipmentServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct VehiclesServiceException : std::runtime_error { using runtime_error::runtime_error; };
// A vehicle model's definition that does not fit: the battle throws it too.
struct VehicleDataException : std::runtime_error { using runtime_error::runtime_error; };
struct TanksServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct WeaponsServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct ArtifactsServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct TanksUpgradeServiceException : std::runtime_error { using runtime_error::runtime_error; };
struct VehicleUpgradeException : std::runtime_error { using runtime_error::runtime_error; };
struct WeaponsUpgradeServiceException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

}  // namespace game::meta
