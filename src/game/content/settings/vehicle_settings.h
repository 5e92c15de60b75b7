#pragma once

#include <string>
#include <vector>

#include "game/content/settings/settings_container.h"
#include "game/enums.h"

namespace game::content {

// What every kind of vehicle's record gives: its highest level and its health at each.
class ExternalVehicleConfig : public IdentifiedRecord {
public:
    static void Describe(engine::Schema<ExternalVehicleConfig>& schema);

    int MaxLevel() const { return Required(maxLevel, "MaxLevel"); }
    std::vector<int> HealthPoints() const;  // By level, and never empty.

private:
    std::optional<int> maxLevel;
    std::optional<std::string> healthPoints;
};

// A ship's record.
class ExternalTankConfig : public ExternalVehicleConfig {
public:
    static void Describe(engine::Schema<ExternalTankConfig>& schema);

    float Speed() const { return Required(speed, "Speed"); }
    float MaxFuelAmount() const { return Required(maxFuelAmount, "MaxFuelAmount"); }
    float FuelReductionRatio() const { return Required(fuelReductionRatio, "FuelReductionRatio"); }
    TankType GetTankType() const { return Required(tankType, "TankType"); }
    TankRarity Rarity() const { return Required(rarity, "Rarity"); }
    int MinRankForAvailability() const { return Required(rankMin, "RankMin"); }
    float ArmorMultiplier() const { return Required(armor, "Armor"); }

private:
    std::optional<float> speed;
    std::optional<float> maxFuelAmount;
    std::optional<float> fuelReductionRatio;  // Fuel a second of sailing.
    std::optional<TankType> tankType;
    std::optional<TankRarity> rarity;
    std::optional<int> rankMin;
    std::optional<float> armor;
};

// A bomb boat's record: the range of its runs, and its speed.
class ExternalKamikadzeConfig : public ExternalVehicleConfig {
public:
    static void Describe(engine::Schema<ExternalKamikadzeConfig>& schema);

    float MinMoveDistance() const { return Required(minMoveDistance, "MinMoveDistance"); }
    float MaxMoveDistance() const { return Required(maxMoveDistance, "MaxMoveDistance"); }
    float Speed() const { return Required(speed, "Speed"); }

private:
    std::optional<float> minMoveDistance;
    std::optional<float> maxMoveDistance;
    std::optional<float> speed;
};

// A vehicle that the garage defines itself, which names its kind.
class ExternalCustomVehicleConfig : public ExternalVehicleConfig {
public:
    static void Describe(engine::Schema<ExternalCustomVehicleConfig>& schema);

    VehicleType GetVehicleType() const { return Required(vehicleType, "VehicleTypeJson"); }

private:
    std::optional<VehicleType> vehicleType;
};

// The ships of the garage.
class TankConfigsContainer : public BaseExternalSettingsContainer {
public:
    static void Describe(engine::Schema<TankConfigsContainer>& schema);

    const auto& Configs() const { return RequiredMember(configs, "Configs", "TankConfigsContainer"); }

private:
    Table<std::string, ExternalTankConfig> configs;
};

// What the settings service sees of a container whose record type a vehicle definition chose.
class BaseCustomVehicleConfigsContainer : public BaseExternalSettingsContainer {
public:
    virtual const std::type_info& RecordType() const = 0;
    virtual const ExternalVehicleConfig* Find(std::string_view id) const = 0;
};

// The vehicles of one type that the garage does not hold.
template <class T>
class CustomVehicleConfigsContainer : public BaseCustomVehicleConfigsContainer {
public:
    static void Describe(engine::Schema<CustomVehicleConfigsContainer>& schema) {
        schema.template Base<BaseExternalSettingsContainer>().Field("Configs",
                                                                    &CustomVehicleConfigsContainer::configs);
    }

    const auto& Configs() const {
        return RequiredMember(configs, "Configs", "CustomVehicleConfigsContainer");
    }
    const std::type_info& RecordType() const override { return typeid(T); }
    const ExternalVehicleConfig* Find(std::string_view id) const override { return Configs().Find(id); }

private:
    Table<std::string, T> configs;
};

}  // namespace game::content
