/*
 * Implements the records of owned item copies and the factory that makes them. Members are
 * optional, so a record can exist with gaps: the getters throw on a missing member, and IsComplete
 * lets a caller ask first. Upgrades change a record in place up to a limit that the caller
 * supplies. The factory gives each new copy an id from GenerateUniqId, and equality rests on that
 * id alone.
 */
#include "game/meta/equipment_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "engine/core/describe.h"
#include "engine/core/global.h"

namespace game::meta {

void EquipmentData::Describe(engine::Schema<EquipmentData>& schema) {
    schema.Field("Id", &EquipmentData::id).Field("UniqId", &EquipmentData::uniqId);
}

// The reference points into the record, so it must not outlive it or be kept across an assignment
// to it.
const std::string& EquipmentData::Id() const {
    if (!id) {
        throw EquipmentDataException("Id not set");
    }
    return *id;
}

const std::string& EquipmentData::UniqId() const {
    if (!uniqId) {
        throw EquipmentDataException("Uniq id not set");
    }
    return *uniqId;
}

void WeaponEquipmentData::Describe(engine::Schema<WeaponEquipmentData>& schema) {
    schema.Base<EquipmentData>()
        .Field("WeaponLevel", &WeaponEquipmentData::weaponLevel)
        .Field("WeaponRarity", &WeaponEquipmentData::weaponRarity);
}

WeaponEquipmentData::WeaponEquipmentData(std::string id, std::string uniqId, int level, WeaponRarity rarity)
    : EquipmentData(std::move(id), std::move(uniqId)), weaponLevel(level), weaponRarity(rarity) {}

int WeaponEquipmentData::WeaponLevel() const {
    if (!weaponLevel) {
        throw EquipmentDataException("Weapon level not set");
    }
    return *weaponLevel;
}

WeaponRarity WeaponEquipmentData::GetWeaponRarity() const {
    if (!weaponRarity) {
        throw EquipmentDataException("Weapon rarity not set");
    }
    return *weaponRarity;
}

// The cap is tested before the step, so with a maximum of 10 a weapon at 9 becomes 10 and the next
// call throws, leaving the level at 10. A record without a level is left unchanged and raises no
// error.
void WeaponEquipmentData::IncreaseLevel(int maxLevel) {
    if (weaponLevel && *weaponLevel >= maxLevel) {
        throw EquipmentDataException("Max weapon level is already reached");
    }
    if (weaponLevel) {
        ++*weaponLevel;
    }
}

void WeaponEquipmentData::IncreaseRarity(WeaponRarity maxRarity) {
    if (weaponRarity && *weaponRarity >= maxRarity) {
        throw EquipmentDataException("Max weapon rarity is already reached");
    }
    if (weaponRarity) {
        // The next rarity is the next number, so the enumerators must be consecutive and ordered
        // from lowest to highest. As the current value is below maxRarity here, the result cannot
        // pass it.
        weaponRarity = static_cast<WeaponRarity>(static_cast<int>(*weaponRarity) + 1);
    }
}

void ArtifactEquipmentData::Describe(engine::Schema<ArtifactEquipmentData>& schema) {
    schema.Base<EquipmentData>().Field("ArtifactRarity", &ArtifactEquipmentData::artifactRarity);
}

ArtifactEquipmentData::ArtifactEquipmentData(std::string id, std::string uniqId, WeaponRarity rarity)
    : EquipmentData(std::move(id), std::move(uniqId)), artifactRarity(rarity) {}

WeaponRarity ArtifactEquipmentData::ArtifactRarity() const {
    if (!artifactRarity) {
        throw EquipmentDataException("Artifact rarity not set");
    }
    return *artifactRarity;
}

void ArtifactEquipmentData::IncreaseRarity(WeaponRarity maxRarity) {
    if (artifactRarity && *artifactRarity >= maxRarity) {
        throw EquipmentDataException("Max artifact rarity is already reached");
    }
    if (artifactRarity) {
        artifactRarity = static_cast<WeaponRarity>(static_cast<int>(*artifactRarity) + 1);
    }
}

WeaponEquipmentData EquipmentDataFactory::CreateWeaponEquipmentData(const std::string& weaponId, int level,
                                                                    WeaponRarity rarity) {
    return WeaponEquipmentData(weaponId, GenerateUniqId(), level, rarity);
}

std::vector<WeaponEquipmentData> EquipmentDataFactory::CreateWeaponsEquipmentData(
    const Ids& weaponIds, const engine::Function<int()>& getLevel, const RarityOf& getRarity) {
    std::vector<WeaponEquipmentData> records;
    // The result follows the order of the ids, and a repeated id yields separate copies with
    // different unique ids. getLevel and getRarity run once per id, but C++ does not fix which of
    // the two arguments is evaluated first, so neither callback may depend on the other.
    std::ranges::transform(weaponIds, std::back_inserter(records), [&](const std::string& id) {
        return CreateWeaponEquipmentData(id, getLevel(), getRarity(id));
    });
    return records;
}

ArtifactEquipmentData EquipmentDataFactory::CreateArtifactEquipmentData(const std::string& artifactId,
                                                                        WeaponRarity rarity) {
    return ArtifactEquipmentData(artifactId, GenerateUniqId(), rarity);
}

std::vector<ArtifactEquipmentData> EquipmentDataFactory::CreateArtifactsEquipmentData(
    const Ids& artifactIds, const RarityOf& getRarity) {
    std::vector<ArtifactEquipmentData> records;
    std::ranges::transform(artifactIds, std::back_inserter(records), [&](const std::string& id) {
        return CreateArtifactEquipmentData(id, getRarity(id));
    });
    return records;
}

SkinEquipmentData EquipmentDataFactory::CreateSkinEquipmentData(const std::string& skinId) {
    return SkinEquipmentData(skinId, GenerateUniqId());
}

std::vector<SkinEquipmentData> EquipmentDataFactory::CreateSkinsEquipmentData(const Ids& skinIds) {
    std::vector<SkinEquipmentData> records;
    std::ranges::transform(skinIds, std::back_inserter(records), &CreateSkinEquipmentData);
    return records;
}

namespace {

// The copies' ids come from the machine's entropy, not from the game's seeded source: a seeded run that
// restarts draws the same numbers again, and must not make a copy that the player already owns.
struct UniqIdSource {
    // Seeded once, when the source is constructed; later ids only advance this generator. Four
    // draws from the device go into the seed, as a single one would leave far fewer possible
    // starting states.
    std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
};

}  // namespace

// Version 4: random but for the version nibble and the variant bits.
std::string EquipmentDataFactory::GenerateUniqId() {
    // The generator is shared by all the factory functions and has to be taken by reference: a
    // copy would repeat the same numbers on the next call.
    std::mt19937_64& generator = engine::Global<UniqIdSource>().generator;
    std::uint64_t high = generator();
    std::uint64_t low = generator();
    // Bits 12 to 15 of high become the version digit, so a low group of cdef turns into 4def. In
    // low, the top two bits become 10, so a first digit of f turns into b, and that digit is one
    // of 8, 9, a or b.
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // Zero padding keeps the groups at 8, 4, 4, 4 and 12 digits, 36 characters with the hyphens; a
    // first group of 1f is written as 0000001f.
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFull);
}

}  // namespace game::meta
