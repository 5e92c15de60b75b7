/*
 * Drives the two loaders in a fixed order, guarded by a state that moves from None through
 * DataLoaded and WeaponsLoaded to Unloaded. Both loading steps check the state first and advance
 * it last, so a loader that throws leaves the state as it was.
 */
#include "game/battle/level/team/vehicle_loader.h"

#include "engine/core/text.h"
#include "game/battle/level/team/vehicle_data_loader.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/vehicle_errors.h"

namespace game::level {

const std::shared_ptr<vehicles::VehicleData>& VehicleLoader::FetchedData() const {
    switch (state) {
        case State::None:
            throw vehicles::VehicleDataException("Data is not loaded");
        case State::Unloaded:
            throw vehicles::VehicleDataException("Data is unloaded");
        default:
            return dataLoader.FetchedData();
    }
}

void VehicleLoader::TryLoadData() {
    if (state != State::None) {
        throw vehicles::VehicleDataException("Data already loaded");
    }
    dataLoader.LoadAssets();
    dataLoader.FetchData();
    state = State::DataLoaded;
}

void VehicleLoader::TryLoadWeapons() {
    if (state != State::DataLoaded) {
        throw vehicles::VehicleDataException(
            engine::Format("Invalid state for loading weapons: {0}", engine::EnumName(state)));
    }
    weaponsLoader.LoadAssets();
    // The weapons are written into the data fetched earlier, hence the DataLoaded requirement.
    weaponsLoader.FetchWeapons(*dataLoader.FetchedData());
    state = State::WeaponsLoaded;
}

// Works from whatever state. Afterwards FetchedData and both loading steps throw.
void VehicleLoader::ReleaseAll() {
    dataLoader.ReleaseAssets();
    weaponsLoader.ReleaseAssets();
    state = State::Unloaded;
}

}  // namespace game::level
