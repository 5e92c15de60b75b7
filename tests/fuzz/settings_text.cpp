// A settings document from the content server (or its cache), read into the container that the settings
// service reads it into; the first byte says which. The service's own work after parsing is done too: the
// result tiers are grouped and each reward pool is checked as its look-up checks it. A text that does not fit
// must fail with the documented errors, which stop the start-up with a message.

#include <stdexcept>

#include "engine/core/describe.h"
#include "fuzz/fuzz_engine.h"
#include "game/content/settings/bonus_box_settings.h"
#include "game/content/settings/matchmaking_settings.h"
#include "game/content/settings/pool_settings.h"
#include "game/content/settings/progression_settings.h"
#include "game/content/settings/result_reward_settings.h"
#include "game/content/settings/store_settings.h"
#include "game/content/settings/tank_economy_settings.h"
#include "game/content/settings/vehicle_settings.h"
#include "game/content/settings/weapon_settings.h"
#include "game/content/settings/weapon_upgrade_settings.h"

using namespace game::content;

namespace {

template <class Container>
void Read(std::string_view text) {
    ParseContainer<Container>(text, "fuzzed")->Version();
}

void ReadTiers(std::string_view text) {
    const auto container = ParseContainer<LevelResultPoolRewardsContainer>(text, "fuzzed");
    container->Initialize();
    for (int tier = 0; tier < container->TotalTiers(); ++tier) {
        container->GetReward(tier, "");
        container->GetNextTier(tier);
    }
}

void ReadPools(std::string_view text) {
    const auto container = ParseContainer<PoolItemsContainer>(text, "fuzzed");
    for (const auto& [id, pool] : container->Lists()) {
        pool.SetId(id);
        pool.ValidateId();
        pool.ValidateDropSize();
        pool.ValidateItems();
        pool.GetRandomDropCount();
    }
}

using Reader = void (*)(std::string_view);
constexpr Reader Readers[] = {
    Read<BonusBoxGeneralSettingsContainer>,
    Read<BonusBoxSpawnSettingsContainer>,
    Read<MatchmakingLevelOverridesContainer>,
    Read<WeaponSettingsContainer>,
    Read<WeaponConfigsContainer>,
    Read<TankConfigsContainer>,
    Read<CustomVehicleConfigsContainer<ExternalTankConfig>>,
    Read<CustomVehicleConfigsContainer<ExternalKamikadzeConfig>>,
    Read<WeaponsUpgradeSettingsContainer>,
    Read<WeaponUpgradeMultiplierContainer>,
    Read<ArtifactConfigsContainer>,
    ReadPools,
    Read<ProgressionSettingsContainer>,
    Read<WeaponUpgradeCostContainer>,
    Read<WeaponsUpgradeContainer>,
    Read<WeaponRarityBonusContainer>,
    Read<TanksUpgradeContainer>,
    Read<TanksUnlockContainer>,
    Read<TankUpgradeExperienceContainer>,
    Read<PromotionContainer>,
    Read<GameModeRewardsContainer>,
    ReadTiers,
    Read<DefaultStoreSettingsContainer>,
    Read<ChestStoreSettingsContainer>,
    Read<DailyStoreSettingsContainer>,
    Read<OffersStoreSettingsContainer>,
    Read<OfferPopupSettingsContainer>,
    Read<RewardShopStoreSettingsContainer>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = fuzz::Begin(data + 1, size - 1);
    try {
        Readers[data[0] % std::size(Readers)](text);
    } catch (const engine::JsonError&) {
    } catch (const ExternalSettingsException&) {
    } catch (const StoreSettingsException&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
