#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/function.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/meta/meta_errors.h"

namespace game::meta {

// One owned copy of an item. Records are equal when they are the same copy, whatever else has changed.
// Reading a member that a saved record lacks throws EquipmentDataException.
class EquipmentData {
public:
    static void Describe(engine::Schema<EquipmentData>& schema);

    EquipmentData() = default;
    EquipmentData(std::string id, std::string uniqId) : id(std::move(id)), uniqId(std::move(uniqId)) {}

    const std::string& Id() const;  // In its catalogue.
    const std::string& UniqId() const;
    // Whether the record has every member, as one the game wrote does.
    bool IsComplete() const { return id && uniqId; }
    bool operator==(const EquipmentData& other) const { return uniqId == other.uniqId; }

private:
    std::optional<std::string> id;
    std::optional<std::string> uniqId;
};

// An owned weapon copy: its level and rarity grow as it is upgraded and merged.
class WeaponEquipmentData : public EquipmentData {
public:
    static void Describe(engine::Schema<WeaponEquipmentData>& schema);

    WeaponEquipmentData() = default;
    WeaponEquipmentData(std::string id, std::string uniqId, int level, WeaponRarity rarity);

    int WeaponLevel() const;
    WeaponRarity GetWeaponRarity() const;
    bool IsComplete() const { return EquipmentData::IsComplete() && weaponLevel && weaponRarity; }
    void IncreaseLevel(int maxLevel);
    void IncreaseRarity(WeaponRarity maxRarity);

private:
    std::optional<int> weaponLevel;
    std::optional<WeaponRarity> weaponRarity;
};

// An owned artifact copy: its rarity grows as it is merged.
class ArtifactEquipmentData : public EquipmentData {
public:
    static void Describe(engine::Schema<ArtifactEquipmentData>& schema);

    ArtifactEquipmentData() = default;
    ArtifactEquipmentData(std::string id, std::string uniqId, WeaponRarity rarity);

    WeaponRarity ArtifactRarity() const;
    bool IsComplete() const { return EquipmentData::IsComplete() && artifactRarity; }
    void IncreaseRarity(WeaponRarity maxRarity);

private:
    std::optional<WeaponRarity> artifactRarity;
};

// An owned skin of one ship.
class SkinEquipmentData : public EquipmentData {
public:
    using EquipmentData::EquipmentData;
};

// Makes new copies, each with a unique id of its own.
namespace EquipmentDataFactory {
using Ids = std::vector<std::string>;
using RarityOf = engine::Function<WeaponRarity(const std::string&)>;

WeaponEquipmentData CreateWeaponEquipmentData(const std::string& weaponId, int level, WeaponRarity rarity);
std::vector<WeaponEquipmentData> CreateWeaponsEquipmentData(const Ids& weaponIds,
                                                            const engine::Function<int()>& getLevel,
                                                            const RarityOf& getRarity);
ArtifactEquipmentData CreateArtifactEquipmentData(const std::string& artifactId, WeaponRarity rarity);
std::vector<ArtifactEquipmentData> CreateArtifactsEquipmentData(const Ids& artifactIds,
                                                                const RarityOf& getRarity);
SkinEquipmentData CreateSkinEquipmentData(const std::string& skinId);
std::vector<SkinEquipmentData> CreateSkinsEquipmentData(const Ids& skinIds);
std::string GenerateUniqId();
}  // namespace EquipmentDataFactory

}  // namespace game::meta
