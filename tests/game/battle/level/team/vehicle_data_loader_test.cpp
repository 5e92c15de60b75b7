#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/battle/level/team/team_errors.h"
#include "game/battle/level/team/vehicle_data_loader.h"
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
    engine::Asset<vehicles::VehicleConfig> GetConfig(const std::string&) const override { Fail(); }
    std::vector<engine::Asset<vehicles::VehicleConfig>> GetAllConfigs(bool) const override { Fail(); }
    std::string GetCurrentSkinId(const std::string&) const override { Fail(); }
    std::string GetRandomSkinId(const std::string&) const override { Fail(); }
    bool IsValid(const std::string&) const override { Fail(); }
    bool IsSkinValid(const std::string&) const override { Fail(); }

private:
    [[noreturn]] static void Fail() { throw std::logic_error("the catalogue was asked"); }
};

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
        EXPECT_STREQ(error.what(), "Important not set to LoneLoader");
    }
}

}  // namespace
}  // namespace game::level
