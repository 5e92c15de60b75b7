#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/schema_fwd.h"
#include "game/battle/vehicles/vehicle_enums.h"

namespace engine {
struct Sprite;
}

// A ship's pictures, in separate records so that each screen loads only those it shows.
namespace game::vehicles {

// The captain's portrait, on the screen before a battle.
struct CaptainIconAssets {
    engine::Asset<engine::Sprite> captainIcon;

    static void Describe(engine::Schema<CaptainIconAssets>& schema);
};

// The ship's icon on its cards.
struct TankCardAssets {
    engine::Asset<engine::Sprite> tankIcon;
    // The same ship in the opponent's red, for the right side of a battle; absent, the plain icon serves.
    engine::Asset<engine::Sprite> opponentTankIcon;

    static void Describe(engine::Schema<TankCardAssets>& schema);
};

// The ship's picture on the Ships screen.
struct ShipSelectionIconAssets {
    engine::Asset<engine::Sprite> selectionIcon;

    static void Describe(engine::Schema<ShipSelectionIconAssets>& schema);
};

// The wreck's icon on the result screens.
struct VehicleGraveAssets {
    engine::Asset<engine::Sprite> tankGraveIcon;

    static void Describe(engine::Schema<VehicleGraveAssets>& schema);
};

// The fit-out screen's full card of the ship, and the icon of each of its skins.
struct TankUpgradeAssets {
    // The icon of one skin.
    struct SkinIcon {
        std::string skinId;
        engine::Asset<engine::Sprite> skinIcon;

        static void Describe(engine::Schema<SkinIcon>& schema);
    };

    engine::Asset<engine::Sprite> fullTankCard;
    std::vector<SkinIcon> skinIcons;

    static void Describe(engine::Schema<TankUpgradeAssets>& schema);

    // Throws TankDataException.
    const engine::Asset<engine::Sprite>& GetSkinIconById(std::string_view skinId) const;
};

// What is laid over the hull as it takes damage.
struct TankDamageStatesAssets {
    // The overlay of one state.
    struct SkinIcon {
        SkinDamageState damageState = SkinDamageState::Health_100;
        engine::Asset<engine::Sprite> skinIcon;

        static void Describe(engine::Schema<SkinIcon>& schema);
    };

    std::vector<SkinIcon> skinIcons;

    static void Describe(engine::Schema<TankDamageStatesAssets>& schema);

    // Throws TankDataException.
    const engine::Asset<engine::Sprite>& GetSkinIconByType(SkinDamageState state) const;
};

}  // namespace game::vehicles
