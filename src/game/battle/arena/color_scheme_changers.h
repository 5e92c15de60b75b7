#pragma once

#include "game/battle/arena/color_scheme.h"

// Each changer applies one value of the location's colour scheme to one renderer on its own object.
namespace game::arena {

// The scheme's blood colour, on its sprite.
class BloodColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// One of the scheme's decal sprites, drawn at random, so that neighbouring craters differ.
class DecalCrackColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// The same, for the spots left around a crater.
class DecalSpotColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// A line decal keeps its own look.
class DecalLineColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme&) override {}
};

// The start colour of its particle effect: the scheme's dust.
class DustColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// The start colour of its particle effect: the scheme's rock.
class RockColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// The material of its particle effect.
class StoneMaterialChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// The colour over lifetime of its particle effect.
class TerrainDrillDustColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

// The colours of its trail.
class TerrainDrillTrailColorChanger final : public BaseColorSchemeChanger {
public:
    void ApplyColorScheme(const ColorScheme& colorScheme) override;
};

}  // namespace game::arena
