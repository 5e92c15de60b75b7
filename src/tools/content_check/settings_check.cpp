/*
 * Finds faults in the settings documents by calling their accessors and turning whatever throws
 * into a fault, so many results below are dropped on purpose. CheckSettings instantiates the
 * service, reads its built-in copies, collects the known ids, and then goes through the documents
 * group by group with those ids at hand. DocumentReader nests its readings, so that a broken entry
 * costs only the rest of that entry. After that, the raw JSON of the content is walked for ids and
 * texts that do not exist. CheckDevSettingsSwitch uses the same walk but needs no service.
 */
#include "tools/content_check/settings_check.h"

#include <fmt/format.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/assets/content.h"
#include "engine/assets/localization_table.h"
#include "engine/core/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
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
#include "game/content/settings_service.h"
#include "tools/content_check/content_check.h"

namespace tools {
namespace {

using namespace game;
using namespace game::content;

// Used in two ways: as the template to instantiate, and as JSON that tells which file each
// built-in text comes from.
constexpr auto ServiceTemplate = "services/external_game_settings_service";

// The file of each built-in text, as the service's template names it.
std::string BuiltInFile(std::string_view set, std::string_view text) {
    // Looks up components[0].<set>.localConfig.<text> in the template. Both names must be members
    // there, since at() throws on an absent key. The template stores paths without an extension,
    // so "settings/economy/progression" comes back as "settings/economy/progression.json".
    const engine::Json& service = engine::ContentJson(ServiceTemplate).at("components").at(0);
    return service.at(std::string(set)).at("localConfig").at(std::string(text)).get<std::string>() + ".json";
}

// Reads accessors of one document, naming the file and the member path of each fault.
class DocumentReader {
public:
    DocumentReader(ContentReport& report, std::string file) : report(report), file(std::move(file)) {}

    // Runs one reading and returns true when it threw nothing. Readings may be nested: the inner
    // one catches its own exception, so the loop around it goes on to the next entry. With an
    // empty place the fault is filed under the file alone, which suits a document that cannot be
    // read at all.
    template <class Reading>
    bool Read(const std::string& place, Reading reading) {
        return report.Try(place.empty() ? file : file + ": " + place, reading);
    }

    // Reports without throwing, so the caller goes on with the rest of the entry. `place` has to
    // be the full member path, since only the file is put before it, even inside a nested Read.
    void Fault(const std::string& place, const std::string& what) {
        report.Add(file + ": " + place + ": " + what);
    }

private:
    ContentReport& report;
    std::string file;
};

// Copies the keys, so the result does not depend on the map afterwards.
template <class Map>
std::set<std::string> KeysOf(const Map& map) {
    std::set<std::string> keys;
    for (const auto& [key, value] : map) {
        keys.insert(key);
    }
    return keys;
}

// What one document may name of the others.
struct KnownIds {
    std::set<std::string> ships;  // Of the garage, and of the custom vehicles.
    // The keys of the weapon configs. They are a separate list from the weapon settings below: a
    // ship definition's weapons are looked up here, a template's "externalSettingsId" there.
    std::set<std::string> weapons;
    std::set<std::string> weaponSettings;
    // Only the ships of the tank document, without the custom vehicles that `ships` adds. The
    // economy documents are held against this narrower set.
    std::set<std::string> tanks;
    std::set<std::string> artifacts;
    std::set<std::string> pools;
    // The store ids of the offers document, which the offer popups refer to.
    std::set<std::string> offers;
};

// Checks one reference from a document to another. If the document that defines the ids could not
// be read, `known` is empty and each reference to it is reported as well.
void Expect(DocumentReader& reader, const std::set<std::string>& known, const std::string& id,
            const std::string& place, std::string_view kind) {
    if (!known.contains(id)) {
        reader.Fault(place, fmt::format("there is no {} \"{}\"", kind, id));
    }
}

// The game asks a document for the entry of every weapon or ship that it has, and stops where one is missing:
// a battle for a weapon's bonus, the result screen for a ship's prices.
template <class Entries>
void ExpectEntryForEach(DocumentReader& reader, const Entries& entries, const std::set<std::string>& ids,
                        const std::string& place, std::string_view kind) {
    // The opposite direction to Expect: that finds entries for unknown ids, this finds known ids
    // without an entry.
    for (const std::string& id : ids) {
        if (!entries.Find(id)) {
            reader.Fault(place, fmt::format("the {} \"{}\" has no entry", kind, id));
        }
    }
}

// Gathers the ids before any document is checked, since the documents refer to one another in no
// fixed order. A document that fails leaves its set without ids and does not stop the others.
KnownIds CollectIds(const IExternalGameSettingsService& settings) {
    KnownIds ids;
    // Takes a callable rather than a map, so that an accessor that throws does so inside the try.
    // KeysOf finishes before the assignment, so after a failure `into` still holds what it held
    // before.
    const auto collect = [](std::set<std::string>& into, const auto& read) {
        try {
            into = KeysOf(read());
        } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
            // Reported where the document itself is read.
        }
    };
    // The cast has no check at run time, so the argument must be an ExternalGameSettingsService,
    // as it is when CheckSettings calls this.
    const auto& service = static_cast<const ExternalGameSettingsService&>(settings);
    collect(ids.weapons, [&] { return service.WeaponConfigs().Configs(); });
    collect(ids.weaponSettings, [&] { return service.WeaponSettings().Configs(); });
    collect(ids.tanks, [&] { return service.TankConfigs().Configs(); });
    // The tank ids are the starting point, so they count as ships even when there is no custom
    // container.
    ids.ships = ids.tanks;
    // The cast gives null when the vehicle type is served by another kind of container, and the
    // custom ids are then left out.
    if (const auto* custom = dynamic_cast<const CustomVehicleConfigsContainer<ExternalTankConfig>*>(
            service.VehicleConfigs(VehicleType::Tank))) {
        collect(ids.ships, [&] { return custom->Configs(); });
        // collect replaced the set with the custom ids, so the tank ids have to be put back.
        ids.ships.insert(ids.tanks.begin(), ids.tanks.end());
    }
    if (const auto* kamikaze = dynamic_cast<const CustomVehicleConfigsContainer<ExternalKamikadzeConfig>*>(
            service.VehicleConfigs(VehicleType::Kamikadze))) {
        // Collected into a set of its own, because collect would overwrite the ships gathered so
        // far.
        std::set<std::string> boats;
        collect(boats, [&] { return kamikaze->Configs(); });
        ids.ships.insert(boats.begin(), boats.end());
    }
    collect(ids.artifacts, [&] { return service.ArtifactConfigs().Configs(); });
    collect(ids.pools, [&] { return service.PoolItems().Lists(); });
    // The offers are a list and not a map, so KeysOf does not fit. Ids inserted before an
    // exception stay in the set.
    try {
        for (const OffersStoreSettings& offer : settings.GetOffersStoreSettingsContainer().Settings()) {
            ids.offers.insert(offer.StoreId());
        }
    } catch (const std::exception&) {  // NOLINT(bugprone-empty-catch)
        // Reported where the document itself is read.
    }
    return ids;
}

// Reads the bonus box and matchmaking documents. Only the matchmaking overrides refer to other
// documents, so only they use `ids`.
void ReadCommon(ContentReport& report, const IExternalGameSettingsService& settings, const KnownIds& ids) {
    DocumentReader general(report, BuiltInFile("commonSettingsContainer", "bonusBoxGeneralSettingsJson"));
    general.Read("", [&] {
        const BonusBoxGeneralSettingsContainer& box = settings.BonusBoxGeneralSettings();
        // The result is not needed; the call is made for the exception that it may throw.
        box.GetFirstDropTurnWeights();
        box.GetNextDropTurnWeights();
        for (const int chance :
             {box.BoxWeaponsDropWeight(), box.BoxHealsDropWeight(), box.BoxResourcesDropWeight()}) {
            // Both 0 and 100 pass, while 101 or -1 throws. The throw ends this reading, so only
            // the first bad chance is listed and the box counts below are not read.
            if (chance < 0 || chance > 100) {
                throw std::invalid_argument(fmt::format("a drop chance of {} is not a percentage", chance));
            }
        }
        box.MaxSpawnedBoxesCount();
        box.SimultaneousSpawnBoxesMaxCount();
        box.SpawnBlockExtentsX();
    });

    DocumentReader spawn(report, BuiltInFile("commonSettingsContainer", "bonusBoxSpawnSettingsJson"));
    spawn.Read("", [&] {
        const auto& rules = settings.BonusBoxSpawnSettings().AllConfigs();
        for (std::size_t i = 0; i < rules.size(); ++i) {
            // A reading for each rule, so that a broken one does not hide the faults of those
            // after it.
            spawn.Read(fmt::format("SpawnConfigs[{}]", i), [&] {
                rules[i]->Weight();
                // Weight is read for every rule, the rest only for the kinds that have it. A rule
                // of neither kind is done after its weight.
                if (const auto* offset = dynamic_cast<const BonusBoxOffsetSpawnConfig*>(rules[i].get())) {
                    offset->TargetTankRandomOffsetMin();
                    offset->TargetTankRandomOffsetMax();
                    offset->MinDistanceBetween();
                }
                if (const auto* between = dynamic_cast<const BetweenTanksSpawnConfig*>(rules[i].get())) {
                    between->TargetActingTank();
                    between->OffsetY();
                }
            });
        }
    });

    DocumentReader overrides(report, BuiltInFile("commonSettingsContainer", "matchmakingLevelOverridesJson"));
    overrides.Read("", [&] {
        const MatchmakingLevelOverridesContainer& container =
            settings.GetMatchmakingLevelOverridesContainer();
        const auto& configs = container.Configs();
        for (std::size_t i = 0; i < configs.size(); ++i) {
            const std::string place = fmt::format("Configs[{}]", i);
            overrides.Read(place, [&] {
                configs[i].ToString();
                configs[i].ShipLevel();
                // An override may leave the ship out; an empty id is therefore not looked up.
                if (!configs[i].OverrideTankId().empty()) {
                    Expect(overrides, ids.tanks, configs[i].OverrideTankId(), place + ".TankId", "ship");
                }
                for (const std::string& weapon : configs[i].WeaponIds()) {
                    Expect(overrides, ids.weapons, weapon, place + ".WeaponIds", "weapon");
                }
            });
        }
        // The test for an empty list is needed because front() on an empty vector is undefined.
        if (!configs.empty()) {
            container.OverrideExists(configs.front().Level());  // Fails for two overrides of one battle.
        }
    });
}

// The file of a vehicle type's built-in text.
std::string VehicleFile(VehicleType type) {
    // The vehicle texts are a list of entries with a "type" and a "text", not named members, so
    // BuiltInFile cannot find them. The type is compared by its enum name.
    const engine::Json& service = engine::ContentJson(ServiceTemplate).at("components").at(0);
    for (const engine::Json& entry :
         service.at("balanceSettingsContainer").at("localConfig").at("vehicleConfigsJsons")) {
        if (entry.at("type") == engine::EnumName(type)) {
            return entry.at("text").get<std::string>() + ".json";
        }
    }
    // With no entry for the type, its faults are filed under this word in place of a file.
    return "settings";
}

// Reads the vehicles that come from the custom containers. A type whose container is of another
// kind is passed over.
void ReadCustomVehicles(ContentReport& report, const ExternalGameSettingsService& settings) {
    DocumentReader ships(report, VehicleFile(VehicleType::Tank));
    if (const auto* custom = dynamic_cast<const CustomVehicleConfigsContainer<ExternalTankConfig>*>(
            settings.VehicleConfigs(VehicleType::Tank))) {
        for (const auto& [id, record] : custom->Configs()) {
            ships.Read("Configs." + id, [&] {
                // Asks the service by id and does not use the record from the loop, so the lookup
                // is tested along with the values.
                const auto& ship = settings.GetVehicleConfig<ExternalTankConfig>(VehicleType::Tank, id);
                ship.MaxLevel();
                ship.HealthPoints();
                ship.Speed();
                ship.MaxFuelAmount();
                ship.FuelReductionRatio();
                ship.GetTankType();
                ship.Rarity();
                ship.MinRankForAvailability();
                ship.ArmorMultiplier();
            });
        }
    }
    DocumentReader boats(report, VehicleFile(VehicleType::Kamikadze));
    if (const auto* kamikaze = dynamic_cast<const CustomVehicleConfigsContainer<ExternalKamikadzeConfig>*>(
            settings.VehicleConfigs(VehicleType::Kamikadze))) {
        for (const auto& [id, record] : kamikaze->Configs()) {
            boats.Read("Configs." + id, [&] {
                const auto& boat =
                    settings.GetVehicleConfig<ExternalKamikadzeConfig>(VehicleType::Kamikadze, id);
                boat.MaxLevel();
                boat.HealthPoints();
                boat.MinMoveDistance();
                boat.MaxMoveDistance();
                boat.Speed();
            });
        }
    }
}

// Reads the documents on weapons, ships, upgrades and artifacts. Most loops take only the id from
// the container and fetch the record through the service, which puts the service's own lookup
// under test too.
void ReadBalance(ContentReport& report, const ExternalGameSettingsService& settings, const KnownIds& ids) {
    DocumentReader weaponSettings(report, BuiltInFile("balanceSettingsContainer", "weaponSettingsJson"));
    weaponSettings.Read("", [&] {
        for (const auto& [id, record] : settings.WeaponSettings().Configs()) {
            weaponSettings.Read("Configs." + id, [&] {
                const ExternalWeaponSettings& weapon = settings.GetWeaponSettings(id);
                weapon.Gravity();
                weapon.MaxSpeed();
                weapon.ActivationDistance();
                weapon.Speed();
                weapon.CutoutRadius();
                weapon.SplashRadius();
                weapon.PushForce();
                weapon.Damage();
                // The target is optional and is dereferenced only when present. It names another
                // weapon setting, so it is looked up in the same document's ids.
                if (weapon.TargetDamageId()) {
                    Expect(weaponSettings, ids.weaponSettings, *weapon.TargetDamageId(),
                           "Configs." + id + ".TargetDamageId", "weapon setting");
                }
            });
        }
    });

    DocumentReader weaponConfigs(report, BuiltInFile("balanceSettingsContainer", "weaponConfigsJson"));
    weaponConfigs.Read("", [&] {
        for (const auto& [id, record] : settings.WeaponConfigs().Configs()) {
            weaponConfigs.Read("Configs." + id, [&] {
                const ExternalWeaponConfig& weapon = settings.GetWeaponConfig(id);
                weapon.MaxLevel();
                weapon.MaxRarity();
                weapon.CommonStartCooldown();
                weapon.CommonShotCooldown();
                weapon.RandomInsanityStartCooldown();
                weapon.RandomInsanityShotCooldown();
                weapon.MotionType();
                // Joins the weapon to the "Damages" part of the same document through its first
                // rarity.
                settings.GetWeaponBaseDamage(weapon.Rarity());
            });
        }
        // Goes over the damages by themselves, so that a rarity no weapon starts with is read too.
        for (const auto& [rarity, damage] : settings.WeaponConfigs().Damages()) {
            weaponConfigs.Read("Damages." + engine::EnumName(rarity), [&] { damage.BaseDamage(); });
        }
    });

    DocumentReader tanks(report, BuiltInFile("balanceSettingsContainer", "tankConfigsJson"));
    tanks.Read("", [&] {
        for (const auto& [id, record] : settings.TankConfigs().Configs()) {
            tanks.Read("Configs." + id, [&] {
                const ExternalTankConfig& tank = settings.GetTankConfig(id);
                tank.MaxLevel();
                tank.HealthPoints();
                tank.Speed();
                tank.MaxFuelAmount();
                tank.FuelReductionRatio();
                tank.GetTankType();
                tank.Rarity();
                tank.MinRankForAvailability();
                tank.ArmorMultiplier();
            });
        }
    });

    ReadCustomVehicles(report, settings);

    DocumentReader info(report, BuiltInFile("balanceSettingsContainer", "weaponsInfoJson"));
    info.Read("", [&] {
        for (const auto& [id, configs] : settings.GetWeaponsUpgradeSettingsContainer().Config()) {
            // Expect does not throw, so the upgrades of an unknown weapon are still read below.
            Expect(info, ids.weapons, id, "Config." + id, "weapon");
            info.Read("Config." + id, [&] {
                for (const auto& [level, stats] : configs.Upgrades()) {
                    // The third reading inside another: document, weapon, level. A bad value costs
                    // the rest of one level, and the fault names it, as in "Config.x.Upgrades.3".
                    info.Read(fmt::format("Config.{}.Upgrades.{}", id, level), [&] {
                        stats.Damage();
                        stats.GetDamageType();
                        stats.Cooldown();
                        stats.Distance();
                        stats.Count();
                        stats.GetAffectType();
                        stats.AffectTime();
                        stats.AffectDamage();
                    });
                }
            });
        }
    });

    // The three multiplier documents have the same shape, so a table pairs each text's name with a
    // way to get its container. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const std::pair<const char*,
                    const WeaponUpgradeMultiplierContainer* (*)(const ExternalGameSettingsService&)>
        multipliers[] = {
            {"levelUpgradesJson", [](const auto& s) { return &s.TankLevelMultiplierContainer(); }},
            {"weaponLevelUpgradesJson", [](const auto& s) { return &s.WeaponLevelMultiplierContainer(); }},
            {"starUpgradesJson", [](const auto& s) { return &s.TankPromotionMultiplierContainer(); }},
        };
    for (const auto& [text, get] : multipliers) {
        DocumentReader reader(report, BuiltInFile("balanceSettingsContainer", text));
        reader.Read("", [&] {
            // The container is fetched inside the reading, so an exception from it is filed under
            // the right document.
            for (const auto& [key, multiplier] : get(settings)->MultiplierConfigs()) {
                reader.Read(fmt::format("Upgrades.{}", key), [&] {
                    multiplier.StepPercentIncrease();
                    multiplier.UpgradeMultiplier();
                });
            }
        });
    }

    DocumentReader artifacts(report, BuiltInFile("balanceSettingsContainer", "artifactConfigsJson"));
    artifacts.Read("", [&] {
        for (const auto& [id, record] : settings.ArtifactConfigs().Configs()) {
            artifacts.Read("artifact_configs." + id, [&] {
                const ExternalArtifactConfig& artifact = settings.GetArtifactConfig(id);
                artifact.Rarity();
                artifact.MaxRarity();
                artifact.Type();
            });
        }
    });
}

// The rarities from a weapon's first to its highest, which merging walks through.
std::vector<WeaponRarity> RaritiesOf(WeaponRarity first, WeaponRarity last) {
    // Both ends are included: values 1 to 3 give three rarities, equal ends give one, and a first
    // above the last gives none. Counting through int relies on the enum's values being
    // consecutive.
    std::vector<WeaponRarity> rarities;
    for (int rarity = static_cast<int>(first); rarity <= static_cast<int>(last); ++rarity) {
        rarities.push_back(static_cast<WeaponRarity>(rarity));
    }
    return rarities;
}

void ReadRarityBonuses(
    DocumentReader& reader, const WeaponRarityBonusContainer& container, const std::set<std::string>& known,
    std::string_view kind,
    const std::function<std::pair<WeaponRarity, WeaponRarity>(const std::string&)>& range) {
    // Shared by the weapon and the artifact bonuses. `range` supplies the first and the highest
    // rarity of an id, and a bonus is asked for at every step between them.
    for (const auto& [id, bonus] : container.Configs()) {
        Expect(reader, known, id, "rarity_bonus." + id, kind);
        reader.Read("rarity_bonus." + id + ".Bonuses", [&] {
            // `range` looks the id up in its own document, so it is called only for ids that exist
            // there. An unknown id has just been reported by Expect and would otherwise add a
            // second fault.
            if (known.contains(id)) {
                const auto [first, last] = range(id);
                for (const WeaponRarity rarity : RaritiesOf(first, last)) {
                    // An exception ends the walk for this id, so the lowest rarity that fails is
                    // the one listed.
                    bonus.GetBonusByRarity(rarity);
                }
            }
        });
    }
}

// Each ship's prices by level, under "PriceConfig", after what `readOwn` reads of the ship's own record.
template <class Container, class ReadOwn>
void ReadShipPrices(DocumentReader& reader, const Container& container, const std::set<std::string>& ships,
                    const ReadOwn& readOwn) {
    // Serves both the upgrade and the promotion prices, whose records differ only in what
    // `readOwn` reads first.
    for (const auto& [id, prices] : container.Configs()) {
        Expect(reader, ships, id, "PriceConfig." + id, "ship");
        reader.Read("PriceConfig." + id, [&] {
            // Runs inside the ship's reading, so if it throws, the levels of that ship are not
            // read.
            readOwn(prices);
            for (const auto& [level, price] : prices.Upgrades()) {
                reader.Read(fmt::format("PriceConfig.{}.UpgradePrices.{}", id, level), [&] {
                    price.CardsCount();
                    price.CoinsCount();
                });
            }
        });
    }
    // The loop above finds prices for ships that do not exist; this finds ships without prices.
    ExpectEntryForEach(reader, container.Configs(), ships, "PriceConfig", "ship");
}

// Reads the pools, the road, and the costs, bonuses, prices and unlock rules, most of which are
// keyed by a weapon, ship or artifact id from another document.
void ReadEconomy(ContentReport& report, const ExternalGameSettingsService& settings, const KnownIds& ids) {
    DocumentReader pools(report, BuiltInFile("economicSettingsContainer", "contentRewardsJson"));
    pools.Read("", [&] {
        for (const auto& [id, record] : settings.PoolItems().Lists()) {
            pools.Read("Lists." + id, [&] {
                const ExternalPoolItemsConfig& pool = settings.GetPoolItems(id);
                pool.Type();
                for (std::size_t i = 0; i < pool.Items().size(); ++i) {
                    const RewardItem& item = pool.Items()[i];
                    pools.Read(fmt::format("Lists.{}.Items[{}]", id, i), [&] {
                        // Only references to other pools are checked here. The ids of ITEM lines
                        // need the content database, which CheckRewards has at hand.
                        if (item.Type() == "LIST") {
                            Expect(pools, ids.pools, item.Field(),
                                   fmt::format("Lists.{}.Items[{}].Field", id, i), "pool");
                        }
                        item.Field();
                    });
                }
            });
        }
    });

    DocumentReader progression(report, BuiltInFile("economicSettingsContainer", "progressionSettingsJson"));
    progression.Read("", [&] {
        const ProgressionSettingsContainer& road = settings.ProgressionSettings();
        road.MaxMedalsCount();
        // A medal count of 0 is taken as a road without levels, and nothing more of it is read.
        // Otherwise levels count from 0 up to and including MaxLevel, so a MaxLevel of 30 gives 31
        // of them.
        const int levels = road.MaxMedalsCount() == 0 ? 0 : road.MaxLevel() + 1;
        for (int i = 0; i < levels; ++i) {
            progression.Read(fmt::format("Configs[{}]", i), [&] {
                const ExternalProgressConfig& level = road.GetProgressConfig(i);
                level.MedalsCountForNextLevel();
                level.LevelRank();
                level.RewardCount();
            });
        }
        if (levels > 0) {
            road.MaxRank();
            // The endless part has a reading of its own, so its faults carry the place
            // "EndlessConfig" and not just the file.
            progression.Read("EndlessConfig", [&] {
                const ExternalEndlessConfig& endless = road.EndlessConfig();
                endless.MedalsCountForReward();
                endless.MaxCounter();
                endless.RewardId();
                endless.RewardCount();
                endless.IsEnabled();
                endless.MaxMedalsCount();
            });
        }
    });

    DocumentReader costs(report, BuiltInFile("economicSettingsContainer", "weaponUpgradeCostJson"));
    costs.Read("", [&] {
        for (const auto& [id, byRarity] : settings.GetWeaponUpgradeCostContainer().Configs()) {
            Expect(costs, ids.weapons, id, "Configs." + id, "weapon");
            costs.Read("Configs." + id + ".RarityConfig", [&] { byRarity.GetAllCostsForLevels(); });
        }
        // Catches a weapon that the cost document leaves out, which the loop above cannot see.
        ExpectEntryForEach(costs, settings.GetWeaponUpgradeCostContainer().Configs(), ids.weapons, "Configs",
                           "weapon");
    });

    DocumentReader slots(report, BuiltInFile("economicSettingsContainer", "weaponsUpgradeJson"));
    slots.Read("", [&] {
        for (const auto& [id, config] : settings.GetWeaponsUpgradeContainer().Config()) {
            // Held against the tank document alone, so a custom vehicle's id is reported here.
            Expect(slots, ids.tanks, id, "Config." + id, "ship");
            slots.Read("Config." + id, [&] { config.Weapons(); });
        }
    });

    DocumentReader weaponBonus(report, BuiltInFile("economicSettingsContainer", "weaponRarityBonusJson"));
    weaponBonus.Read("", [&] {
        // The range runs from the weapon's own rarity to its highest, so a bonus below the
        // starting rarity is not asked for.
        ReadRarityBonuses(weaponBonus, settings.GetWeaponRarityBonusContainer(), ids.weapons, "weapon",
                          [&](const std::string& id) {
                              const ExternalWeaponConfig& weapon = settings.GetWeaponConfig(id);
                              return std::pair(weapon.Rarity(), weapon.MaxRarity());
                          });
        // Weapons must all have an entry. The artifacts below are checked only for the entries
        // that are present.
        ExpectEntryForEach(weaponBonus, settings.GetWeaponRarityBonusContainer().Configs(), ids.weapons,
                           "rarity_bonus", "weapon");
    });
    DocumentReader artifactBonus(report, BuiltInFile("economicSettingsContainer", "artifactRarityBonusJson"));
    artifactBonus.Read("", [&] {
        ReadRarityBonuses(artifactBonus, settings.ArtifactRarityBonusContainer(), ids.artifacts, "artifact",
                          [&](const std::string& id) {
                              const ExternalArtifactConfig& artifact = settings.GetArtifactConfig(id);
                              return std::pair(artifact.Rarity(), artifact.MaxRarity());
                          });
    });

    DocumentReader upgrades(report, BuiltInFile("economicSettingsContainer", "tanksUpgradeSettingsJson"));
    upgrades.Read("", [&] {
        // The ship's own record here is its unlock price, read before the prices by level.
        ReadShipPrices(upgrades, settings.GetTanksUpgradeContainer(), ids.tanks,
                       [](const auto& prices) { prices.GetUnlockConfig().CardsCount(); });
    });

    DocumentReader unlocks(report, BuiltInFile("economicSettingsContainer", "tanksUnlockSettingsJson"));
    unlocks.Read("", [&] {
        for (const auto& [id, rule] : settings.GetTanksUnlockContainer().Configs()) {
            Expect(unlocks, ids.tanks, id, "Config." + id, "ship");
            unlocks.Read("Config." + id, [&] {
                // An empty blocking ship is allowed and is not looked up, unlike the ship to
                // unlock below, which must always name a known one.
                if (!rule.BlockTankId().empty()) {
                    Expect(unlocks, ids.tanks, rule.BlockTankId(), "Config." + id + ".BlockTankId", "ship");
                }
                rule.BlockTankLevel();
                Expect(unlocks, ids.tanks, rule.UnlockTankId(), "Config." + id + ".UnlockTankId", "ship");
            });
        }
    });

    DocumentReader experience(report, BuiltInFile("economicSettingsContainer", "tankUpgradeExperienceJson"));
    experience.Read("", [&] {
        const TankUpgradeExperienceContainer& levels = settings.GetTankUpgradeExperienceContainer();
        for (const auto& [level, config] : levels.Configs()) {
            experience.Read(fmt::format("Upgrades.{}", level), [&] { config.Experience(); });
        }
    });

    DocumentReader promotions(report, BuiltInFile("economicSettingsContainer", "promotionUpgradeJson"));
    promotions.Read("", [&] {
        // Promotions have nothing to read besides the prices by level, so `readOwn` does nothing.
        ReadShipPrices(promotions, settings.GetPromotionContainer(), ids.tanks, [](const auto&) {});
    });
}

void ReadModes(ContentReport& report, const IExternalGameSettingsService& settings, const KnownIds& ids) {
    DocumentReader medals(report, BuiltInFile("modesSettingsContainer", "gameModeRewardsJson"));
    medals.Read("", [&] {
        // Two modes with four results make eight lookups in a single reading, so the first that
        // throws ends the others.
        for (const GameMode mode : {GameMode::Common, GameMode::RandomInsanity}) {
            for (const LevelResultType result : {LevelResultType::Success, LevelResultType::Fail,
                                                 LevelResultType::Draw, LevelResultType::Exit}) {
                settings.GetGameModeRewardsContainer().TryGetMedals(mode, result);
            }
        }
    });
    // Each mode has a document of its own with the same shape, so one loop serves both.
    const std::pair<GameMode, const char*> modes[] = {
        {GameMode::Common, "commonLevelResultPoolRewardsJson"},
        {GameMode::RandomInsanity, "randomInsanityLevelResultPoolRewardsJson"},
    };
    for (const auto& [mode, text] : modes) {
        DocumentReader tiers(report, BuiltInFile("modesSettingsContainer", text));
        tiers.Read("", [&] {
            const LevelResultPoolRewardsContainer& container =
                settings.GetLevelResultPoolRewardsContainer(mode);
            container.TierCooldownMinutes();
            const auto& configs = container.Configs();
            for (std::size_t i = 0; i < configs.size(); ++i) {
                const std::string place = fmt::format("Configs[{}]", i);
                tiers.Read(place, [&] {
                    // A tier's id is itself the id of a reward pool, and so are the ids of the
                    // tiers that may follow it.
                    Expect(tiers, ids.pools, configs[i].Id(), place + ".Id", "pool");
                    for (const WeightedPoolId& next : configs[i].NextPoolIds()) {
                        Expect(tiers, ids.pools, next.PoolId(), place + ".NextIds", "pool");
                        next.Weight();
                    }
                });
            }
        });
    }
}

// The container is asked for inside the reading, since one whose document did not parse throws.
template <class Container>
void ReadStoreSection(
    ContentReport& report, const char* text, const IExternalGameSettingsService& settings,
    const Container& (IExternalGameSettingsService::*container)() const,
    const std::function<void(
        const typename std::remove_cvref_t<decltype(std::declval<Container>().Settings().front())>&)>& more =
        {}) {
    // Reads one store document. `container` is a pointer to the accessor and `text` is the name of
    // the same document in the template; the two have to match, or faults are filed under the
    // wrong file.
    DocumentReader reader(report, BuiltInFile("storeSettingsContainer", text));
    reader.Read("", [&] {
        // The set belongs to one document, so the same store id in two documents is not reported.
        std::set<std::string> storeIds;
        const auto& items = (settings.*container)().Settings();
        for (std::size_t i = 0; i < items.size(); ++i) {
            reader.Read(fmt::format("Settings[{}]", i), [&] {
                // Thrown and not merely reported, so the second entry with an id is read no
                // further, while the first has been read in full.
                if (!storeIds.insert(items[i].StoreId()).second) {
                    throw std::invalid_argument("store id \"" + items[i].StoreId() + "\" is listed twice");
                }
                for (const StoreItem& item : items[i].StoreItems()) {
                    item.Field();
                    item.Count();
                }
                items[i].HasCooldown();
                // `more` is empty by default, and calling an empty std::function throws, hence the
                // test.
                if (more) {
                    more(items[i]);
                }
            });
        }
    });
}

// Reads the six store documents through the same template, then what only some of them have: the
// deal settings and the offer popups.
void ReadStore(ContentReport& report, const IExternalGameSettingsService& settings, const KnownIds& ids) {
    ReadStoreSection(report, "softCurrencyStoreSettingsJson", settings,
                     &IExternalGameSettingsService::SoftCurrencyStoreSettingsContainer);
    ReadStoreSection(report, "hardCurrencyStoreSettingsJson", settings,
                     &IExternalGameSettingsService::HardCurrencyStoreSettingsContainer);
    ReadStoreSection(report, "chestStoreSettingsJson", settings,
                     &IExternalGameSettingsService::GetChestStoreSettingsContainer);
    ReadStoreSection(report, "offersStoreSettingsJson", settings,
                     &IExternalGameSettingsService::GetOffersStoreSettingsContainer);
    ReadStoreSection(report, "rewardShopStoreSettingsJson", settings,
                     &IExternalGameSettingsService::GetRewardShopStoreSettingsContainer);
    ReadStoreSection(report, "dailyDealsStoreSettingsJson", settings,
                     &IExternalGameSettingsService::DailyDealsStoreSettingsContainer);
    // A second reader on the same file, for the values that belong to the whole document and not
    // to an entry. A failure that both readings meet in the same words is listed once, since the
    // report drops repeats.
    DocumentReader daily(report, BuiltInFile("storeSettingsContainer", "dailyDealsStoreSettingsJson"));
    daily.Read("", [&] {
        settings.DailyDealsStoreSettingsContainer().Duration();
        settings.DailyDealsStoreSettingsContainer().ItemsCount();
    });

    DocumentReader popups(report, BuiltInFile("storeSettingsContainer", "offerPopupSettingsJson"));
    popups.Read("", [&] {
        const auto& items = settings.GetOfferPopupSettingsContainer().Settings();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string place = fmt::format("Settings[{}]", i);
            popups.Read(place, [&] {
                Expect(popups, ids.offers, items[i].StoreId(), place + ".StoreId", "offer");
                // The template id must have a content file below popups/. The fault is placed at
                // "PopupPrefabId", the member that the id is reported under.
                if (!engine::HasContentJson("popups/" + items[i].PopupTemplateId())) {
                    popups.Fault(place + ".PopupPrefabId",
                                 "there is no popup \"" + items[i].PopupTemplateId() + "\"");
                }
                // The excluded ids have to be offers too; an id from another store section is
                // reported.
                for (const std::string& excluded : items[i].ExcludesStoreIds()) {
                    Expect(popups, ids.offers, excluded, place + ".ExcludesStoreIds", "offer");
                }
                items[i].AvailabilityType();
            });
        }
    });
}

using MemberVisitor = std::function<void(const std::string& file, const std::string& place,
                                         const std::string& key, const engine::Json& value)>;

// Calls `visit` with every member of the content files below `settings/`, or of every other file but the
// texts, with its file and place.
void WalkContent(ContentReport& report, const MemberVisitor& visit, bool settings = false) {
    // A std::function, because a lambda can call itself only through a variable that it captures
    // by reference.
    const std::function<void(const std::string&, const engine::Json&, const std::string&)> walk =
        [&](const std::string& file, const engine::Json& json, const std::string& place) {
            if (json.is_object()) {
                for (const auto& [key, value] : json.items()) {
                    // Builds paths such as "weapons[0].id": members are joined with dots and
                    // elements get an index. The member is visited before what it contains.
                    const std::string inner = place.empty() ? key : place + "." + key;
                    visit(file, inner, key, value);
                    walk(file, value, inner);
                }
            } else if (json.is_array()) {
                for (std::size_t i = 0; i < json.size(); ++i) {
                    // Elements are walked but not visited, so a plain string in an array does not
                    // reach `visit`; the array as a whole does, as the value of its key.
                    walk(file, json[i], fmt::format("{}[{}]", place, i));
                }
            }
        };
    for (const std::string& path : engine::ListContent("", ".json")) {
        // The comparison keeps one side only: with `settings` false the files below settings/ are
        // skipped, with true all others are. The texts are skipped either way.
        if (path.starts_with("settings/") != settings || path.starts_with("texts/")) {
            continue;
        }
        // Read as files, so that the check for files that nothing loads still sees them as unread.
        report.Try(path + ".json", [&] {
            // The listed path has no extension, so it is added for reading and for the faults. A
            // file that does not parse becomes a fault of its own, and the loop goes on to the
            // next.
            walk(path + ".json", engine::ParseJson(engine::ReadContentFile(path + ".json"), path + ".json"),
                 "");
        });
    }
}

// What templates and records name of the settings: a weapon template's "externalSettingsId", a ship
// definition's id and weapons, and every localization key.
void CheckSettingsIdsOfTemplates(ContentReport& report, const KnownIds& ids) {
    WalkContent(report, [&](const std::string& file, const std::string& place, const std::string& key,
                            const engine::Json& value) {
        // An empty string counts as naming nothing and passes, as does a value that is not a
        // string.
        if (!value.is_string() || value.get<std::string>().empty()) {
            return;
        }
        const std::string text = value.get<std::string>();
        const auto fault = [&](std::string_view kind) {
            report.Add(fmt::format("{}: {}: there is no {} \"{}\"", file, place, kind, text));
        };
        // Only config.json files below ships/ are ship definitions. In other files "id" has other
        // uses and is not looked up.
        const bool isShip = file.starts_with("ships/") && file.ends_with("/config.json");
        if (key == "externalSettingsId" && !ids.weaponSettings.contains(text)) {
            // The branches exclude one another, so a member gives at most one fault.
            fault("weapon setting");
        } else if (isShip && place == "id" && !ids.ships.contains(text)) {
            // The path must be exactly "id", which is the id at the top of the file. It is
            // compared with `ships`, so custom vehicles and kamikaze boats count as known.
            fault("ship in the balance settings");
        } else if (isShip && place.starts_with("weapons[") && key == "id" && !ids.weapons.contains(text)) {
            // Catches the ids inside the weapons list, such as "weapons[0].id", whose path differs
            // from the ship's own.
            fault("weapon in the balance settings");
        } else if (key.ends_with("LocalizationKey") && !engine::Localization().HasTerm(text)) {
            fault("text");
        }
    });
}

// The files of every built-in copy that the service's template names.
std::vector<std::string> BuiltInFiles() {
    // Goes over all members of the template's first component and does not list the sets by name,
    // so a new set with a "localConfig" is included without a change here.
    std::vector<std::string> files;
    for (const auto& [set, container] : engine::ContentJson(ServiceTemplate).at("components").at(0).items()) {
        // is_object() comes first, since a component also has plain values among its members.
        if (!container.is_object() || !container.contains("localConfig")) {
            continue;
        }
        for (const auto& [text, file] : container.at("localConfig").items()) {
            // A text is either a path by itself or, as with the vehicles, a list of entries that
            // hold the path under "text". For anything but a list the second loop runs over an
            // empty array.
            if (file.is_string()) {
                files.push_back(file.get<std::string>() + ".json");
            }
            for (const engine::Json& entry : file.is_array() ? file : engine::Json::array()) {
                files.push_back(entry.at("text").get<std::string>() + ".json");
            }
        }
    }
    return files;
}

// What reading a document lets pass but our own documents never have: a missing "version", which the
// loading record then shows as "N/A", and a per-level list ("Damage", "HP") with a piece that is not a
// whole number, which the game silently reads as the piece before it.
void CheckDocumentTexts(ContentReport& report) {
    // Looks at the raw JSON, since the service accepts a document without a version and gives no
    // sign of it.
    for (const std::string& file : BuiltInFiles()) {
        report.Try(file, [&] {
            if (!engine::ParseJson(engine::ReadContentFile(file), file).contains("version")) {
                report.Add(file + ": \"version\" is missing");
            }
        });
    }
    WalkContent(
        report,
        [&](const std::string& file, const std::string& place, const std::string& key,
            const engine::Json& value) {
            // The key must match exactly. A value that is a JSON number rather than a string is
            // not a per-level list and passes.
            if ((key != "Damage" && key != "HP") || !value.is_string()) {
                return;
            }
            // Spaces are removed before the split, so "10, 20, x" gives the pieces "10", "20" and
            // "x", and only the last is reported.
            for (const std::string& piece :
                 engine::Split(engine::Replace(value.get<std::string>(), " ", ""), ',')) {
                if (!engine::ParseInt(piece)) {
                    report.Add(fmt::format("{}: {}: \"{}\" is not a whole number", file, place, piece));
                }
            }
        },
        /*settings=*/true);
}

}  // namespace

// The order matters: the vehicle readers are set before the copies are read, and the ids are
// collected from the documents after that, since the checks below compare against them.
void CheckSettings(ContentReport& report) {
    auto& service = engine::Template<ExternalGameSettingsService>(ServiceTemplate).Instantiate();
    // The custom vehicle definitions that the garage would give: ships and kamikaze boats.
    service.SetVehicleTextReaders({{VehicleType::Tank}, {VehicleType::Kamikadze}});
    // Faults met while reading the copies are kept here; CheckRewards reads the same copies and
    // leaves its faults out.
    report.AddAll(service.ReadBuiltInCopies());
    const KnownIds ids = CollectIds(service);
    ReadCommon(report, service, ids);
    ReadBalance(report, service, ids);
    ReadEconomy(report, service, ids);
    ReadModes(report, service, ids);
    ReadStore(report, service, ids);
    CheckSettingsIdsOfTemplates(report, ids);
    CheckDocumentTexts(report);
    // Comes last because the checks read through the service. `ids` holds copies and does not
    // depend on it.
    service.Object().Destroy();
}

void CheckDevSettingsSwitch(ContentReport& report) {
    // The walk runs with its default, so files below settings/ and texts/ are not searched for the
    // switch.
    WalkContent(report, [&](const std::string& file, const std::string& place, const std::string& key,
                            const engine::Json& value) {
        // Compares with the JSON value false, so true, 0, null and the string "false" are all
        // faults. A file without the switch is not reported.
        if (key == "useDevSettings" && value != false) {
            report.Add(fmt::format("{}: {}: must be false, since the development settings are never loaded",
                                   file, place));
        }
    });
}

}  // namespace tools
