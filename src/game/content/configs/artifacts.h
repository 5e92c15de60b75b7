#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/schema_fwd.h"
#include "game/enums.h"
#include "game/services/asset_link.h"

namespace engine {
struct Sprite;
}

namespace game::content {

class ExternalArtifactConfig;

// The artifacts that the code itself looks for, by id.
struct ArtifactIds {
    static constexpr auto GoldenFigurine = "golden_figurine";
    static constexpr auto JadeBird = "jade_bird";
    static constexpr auto CrystalBall = "crystal_ball";
    static constexpr auto TridentOfPoseidon = "trident_of_poseidon";
    static constexpr auto AncientSpyglass = "ancient_spyglass";
    static constexpr auto SacredGrail = "sacred_grail";
    static constexpr auto ManualOfAdmiral = "manual_of_admiral";
    static constexpr auto EnchantedCompass = "enchanted_compass";
    static constexpr auto ChestOfDeadMan = "chest_of_dead_man";
    static constexpr auto CursedCoin = "cursed_coin";
    static constexpr auto PowerStone = "power_stone";

    static constexpr std::array AllConstantValues{
        GoldenFigurine,  JadeBird,         CrystalBall,    TridentOfPoseidon, AncientSpyglass, SacredGrail,
        ManualOfAdmiral, EnchantedCompass, ChestOfDeadMan, CursedCoin,        PowerStone};
};

// What the screens show of an artifact.
struct ArtifactGuiAssets {
    engine::Asset<engine::Sprite> icon;

    static void Describe(engine::Schema<ArtifactGuiAssets>& schema);
};

// An artifact's definition. What it does is up to those that list its id: damage dealers, hulls and the
// experience bonus. Its rarities and type come from the settings documents.
struct ArtifactConfig {
    std::string id;
    std::string localizationKey;
    services::AssetLink guiAssetsLink;  // To an ArtifactGuiAssets.
    bool useDevSettings = false;

    static void Describe(engine::Schema<ArtifactConfig>& schema);

    const std::string& Key() const { return id; }
    // These throw ExternalSettingsException for what the documents leave out. Each finds the entry anew in
    // the settings service: a document parsed later replaces the entries, so a config keeps no pointer
    // into them, and one loaded before its document is read is still good once it is.
    const ExternalArtifactConfig& ExternalConfig() const;
    WeaponRarity Rarity() const;
    WeaponRarity MaxRarity() const;
    std::string Type() const;
};

// An artifact as carried into one battle.
struct ArtifactData {
    engine::Asset<ArtifactConfig> config;
    engine::Asset<ArtifactGuiAssets> assets;
    float multiplier = 0;  // The bonus of its rarity, as a fraction.

    bool IsAmong(const std::vector<std::string>& artifactIds) const;
};

// What an artifact can change: a weapon's damage dealers and a ship's hull. Each hears what the shooter or
// the ship carries into the battle and keeps what concerns it.
class IArtifactsApplier {
public:
    virtual ~IArtifactsApplier() = default;
    virtual void ApplyArtifacts(const std::vector<ArtifactData>& artifacts) = 0;
};

}  // namespace game::content
