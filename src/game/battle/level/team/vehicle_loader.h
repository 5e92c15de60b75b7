#pragma once

#include <memory>

#include "engine/core/enum.h"

namespace game::vehicles {
class VehicleData;
}

namespace game::level {

class IVehicleDataLoader;

// Loads a vehicle's weapons apart from the rest of its data, and adds them to that data.
class IVehicleWeaponsLoader {
public:
    virtual ~IVehicleWeaponsLoader() = default;
    virtual void LoadAssets() = 0;
    virtual void ReleaseAssets() = 0;
    virtual void FetchWeapons(vehicles::VehicleData& vehicleData) = 0;
};

// Loads a vehicle in two stages, its data and then its weapons, and releases both. The game loads its
// vehicles with a data loader alone, so nothing makes one of these. Both loaders outlive it. Failures are
// VehicleDataExceptions.
class VehicleLoader {
public:
    enum class State { None, DataLoaded, WeaponsLoaded, Unloaded };

    VehicleLoader(IVehicleDataLoader& dataLoader, IVehicleWeaponsLoader& weaponsLoader)
        : dataLoader(dataLoader), weaponsLoader(weaponsLoader) {}

    State CurrentState() const { return state; }
    // Throws before the data is loaded and after everything is released.
    const std::shared_ptr<vehicles::VehicleData>& FetchedData() const;
    // Only from the first state.
    void TryLoadData();
    // Only once the data is loaded.
    void TryLoadWeapons();
    void ReleaseAll();

private:
    IVehicleDataLoader& dataLoader;
    IVehicleWeaponsLoader& weaponsLoader;
    State state = State::None;
};

BOOST_DESCRIBE_ENUM(VehicleLoader::State, None, DataLoaded, WeaponsLoaded, Unloaded)

}  // namespace game::level
