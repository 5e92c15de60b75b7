#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "game/media/haptic_wrapper.h"

namespace game::media {

// The ids under which the code asks for a haptic.
namespace TapticIds {
inline constexpr auto ItemClick = "item_click";
inline constexpr auto TankPlayerStartTurn = "tank_player_start_turn";
inline constexpr auto TankMove = "tank_move";
inline constexpr auto TankAim = "tank_aim";
inline constexpr auto TankExplosion = "tank_explosion";
inline constexpr auto GraveLand = "grave_land";
inline constexpr auto WeaponShot = "weapon_shot";
inline constexpr auto WeaponMediumExplosion = "weapon_medium_explosion";
inline constexpr auto WeaponStrongExplosion = "weapon_strong_explosion";
inline constexpr std::array AllConstantValues = {ItemClick,  TankPlayerStartTurn,   TankMove,
                                                 TankAim,    TankExplosion,         GraveLand,
                                                 WeaponShot, WeaponMediumExplosion, WeaponStrongExplosion};
}  // namespace TapticIds

// What the game calls for vibration feedback.
class ITapticService {
public:
    virtual ~ITapticService() = default;
    virtual bool IsTapticEnabled() const = 0;
    virtual void SetIsTapticEnabled(bool value) = 0;
    virtual void Play(std::string_view id) = 0;
    virtual void Play(HapticKind kind) = 0;
};

// Which haptic an id plays.
struct TapticHapticPair {
    static void Describe(engine::Schema<TapticHapticPair>& schema);

    std::string id{TapticIds::ItemClick};
    HapticKind haptic = HapticKind::Selection;
};

// Keeps the player's vibration switch and loads the tuning, but by design plays nothing: the game does not
// vibrate.
class TapticService final : public engine::Component,
                            public ITapticService,
                            public framework::IInitializableService {
public:
    static constexpr framework::InitQueueService<ITapticService> InitQueue{100};

    static void Describe(engine::Schema<TapticService>& schema);

    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    bool IsTapticAvailable() const { return false; }
    bool IsTapticEnabled() const override;
    void SetIsTapticEnabled(bool value) override;
    void Play(std::string_view) override {}
    void Play(HapticKind) override {}
    // Vibrates for real.
    void PlayTaptic(HapticKind kind);

private:
    engine::Asset<HapticSettings> hapticSettings;
    std::vector<TapticHapticPair> taptics;

    engine::OrderedMap<std::string, HapticKind> tapticsDictionary;
};

// Lets a template's event ask for a haptic.
class TapticPlayer final : public engine::Component {
public:
    static void Describe(engine::Schema<TapticPlayer>& schema);

    void PlayTaptic();

private:
    std::string id{TapticIds::ItemClick};
};

}  // namespace game::media
