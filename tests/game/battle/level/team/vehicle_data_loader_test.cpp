/*
 * Checks two stages of getting a vehicle ready for battle. The first test runs the base data
 * loader with nothing configured and reads the class name out of its exception. The second drives
 * a VehicleLoader over two recording fakes that append to one shared string, so the order of calls
 * across both can be compared in a single assertion. Calls made in the wrong state must surface as
 * exceptions and leave no entry in that string.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/level/team/team_errors.h"
#include "game/battle/level/team/vehicle_data_loader.h"
#include "game/battle/level/team/vehicle_loader.h"
#include "game/battle/vehicles/data/vehicle_data.h"
#include "game/battle/vehicles/vehicle_errors.h"
#include "game/meta/garage/vehicles_service.h"
#include "support/engine_test.h"

namespace game::level {
namespace {

// A catalogue that nothing may ask.
class UnaskedVehicles final : public engine::Owner, public meta::IVehiclesService {
public:
    const services::AssetLink& GetSkinTemplateReference(const std::string&) const override { Fail(); }
    const services::AssetLink& GetUiSkinTemplateReference(const std::string&) const override { Fail(); }
    const services::AssetLink& GetCaptainUiSkinTemplateReference(const std::string&) const override {
        Fail();
    }
    std::vector<std::string> GetAllVehicleIds(bool) const override { Fail(); }
    engine::Asset<meta::VehicleConfig> GetConfig(const std::string&) const override { Fail(); }
    std::vector<engine::Asset<meta::VehicleConfig>> GetAllConfigs(bool) const override { Fail(); }
    std::string GetCurrentSkinId(const std::string&) const override { Fail(); }
    std::string GetRandomSkinId(const std::string&) const override { Fail(); }
    bool IsValid(const std::string&) const override { Fail(); }
    bool IsSkinValid(const std::string&) const override { Fail(); }

private:
    // Being noreturn lets the overrides above that return references or values end without a
    // return statement. It throws a plain std::logic_error, which the handler for
    // VehicleConfigurationException does not catch, so any query to the catalogue fails the test.
    [[noreturn]] static void Fail() { throw std::logic_error("the catalogue was asked"); }
};

// Supplies just the FetchData override and inherits the constructors, so LoadAssets runs the base
// code. The class name is part of the expected message below, so renaming it breaks that test.
class LoneLoader final : public VehicleDataLoader {
public:
    using VehicleDataLoader::VehicleDataLoader;
    void FetchData() override {}
};

using VehicleDataLoaderTest = support::EngineTest;

TEST_F(VehicleDataLoaderTest, WithoutItsCommonDataNamesItsClassAsWritten) {
    UnaskedVehicles vehicles;
    LoneLoader loader(nullptr, nullptr, vehicles);
    try {
        loader.LoadAssets();
        FAIL() << "loaded with no common data";
    } catch (const VehicleConfigurationException& error) {
        // The name appears without its namespaces, although the class sits in an unnamed namespace
        // inside game::level.
        EXPECT_STREQ(error.what(), "Important not set to LoneLoader");
    }
}

// Data loaders that only say what was asked of them.
struct Steps {
    // Each fake appends its step with a trailing comma, so the final comparison covers both order
    // and repetition.
    std::string taken;
};

class RecordingDataLoader final : public IVehicleDataLoader {
public:
    explicit RecordingDataLoader(Steps& steps) : steps(steps) {}
    // Hands out a reference to the member, which is a null pointer until FetchData has run.
    const std::shared_ptr<vehicles::VehicleData>& FetchedData() const override { return data; }
    void LoadAssets() override { steps.taken += "load data,"; }
    void ReleaseAssets() override { steps.taken += "release data,"; }
    void FetchData() override {
        steps.taken += "fetch data,";
        data = std::make_shared<vehicles::TankData>();
    }

private:
    Steps& steps;
    std::shared_ptr<vehicles::VehicleData> data;
};

class RecordingWeaponsLoader final : public IVehicleWeaponsLoader {
public:
    explicit RecordingWeaponsLoader(Steps& steps) : steps(steps) {}
    void LoadAssets() override { steps.taken += "load weapons,"; }
    void ReleaseAssets() override { steps.taken += "release weapons,"; }
    void FetchWeapons(vehicles::VehicleData& vehicleData) override {
        steps.taken += "fetch weapons,";
        // Marks the object it was given, so the test can tell that the weapons stage worked on the
        // same data that the loader later returns.
        vehicleData.id = "armed";
    }

private:
    Steps& steps;
};

TEST_F(VehicleDataLoaderTest, AStagedLoaderLoadsTheDataThenTheWeaponsAndOnlyInThatOrder) {
    Steps steps;
    RecordingDataLoader data(steps);
    RecordingWeaponsLoader weapons(steps);
    VehicleLoader loader(data, weapons);
    // Turns the outcome of a call into text, so refusals and successes compare alike. Only
    // VehicleDataException is translated; another exception type would escape and fail the test.
    const auto failure = [](auto&& action) {
        try {
            action();
        } catch (const vehicles::VehicleDataException& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    // Before loading and after release the same getter fails with different messages, so the
    // loader has to tell the two states apart.
    EXPECT_EQ(failure([&] { loader.FetchedData(); }), "Data is not loaded");
    EXPECT_EQ(failure([&] { loader.TryLoadWeapons(); }), "Invalid state for loading weapons: None");

    loader.TryLoadData();
    EXPECT_EQ(failure([&] { loader.TryLoadData(); }), "Data already loaded");
    loader.TryLoadWeapons();
    EXPECT_EQ(loader.CurrentState(), VehicleLoader::State::WeaponsLoaded);
    EXPECT_EQ(loader.FetchedData()->id, "armed");
    EXPECT_EQ(failure([&] { loader.TryLoadWeapons(); }), "Invalid state for loading weapons: WeaponsLoaded");

    loader.ReleaseAll();
    EXPECT_EQ(failure([&] { loader.FetchedData(); }), "Data is unloaded");
    // The three refused loads left no trace here: each stage appears once, load before fetch, and
    // data is released before weapons.
    EXPECT_EQ(steps.taken, "load data,fetch data,load weapons,fetch weapons,release data,release weapons,");
}

}  // namespace
}  // namespace game::level
