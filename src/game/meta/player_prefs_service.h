/*
 * Declares the access point to the player's stored state and the service behind it. The interface
 * hands out a component for each area; the service creates them together in InitializeService and
 * keeps them behind one pointer. The component types are only named here, so code that uses one
 * includes that component's header, while a change to those headers does not rebuild everyone who
 * includes this one.
 */
#pragma once

#include <memory>

#include "engine/core/owner.h"
#include "framework/startup/initializable_service.h"
#include "game/enums.h"

namespace game::meta {

// Forward declarations are enough since the accessors return references; calling a method on a
// component needs its full definition.
class AdChestPrefs;
class AdsPopupPrefs;
class AdsPrefs;
class BattleStatisticPrefs;
class ChargesPrefs;
class CheatsPrefs;
class CommonPrefs;
class EquipmentPrefs;
class ExperienceBookPrefs;
class HardCurrencyPrefs;
class LevelResultRewardPrefs;
class MatchmakingPrefs;
class ProgressionPrefs;
class RandomInsanityModePrefs;
class ResultScreenPrefs;
class RewardPoolPrefs;
class SoftCurrencyPrefs;
class StorePrefs;
class TankPrefs;
class TankSelectionScreenPrefs;
class TimerPrefs;
class TutorialPrefs;
class WeaponPrefs;

// The one owner of the player's stored state, by area. Nothing caches a stored value: every read goes to the
// preference store, so all readers of a key agree. The components live as long as the service; their
// headers are in game/meta/prefs/.
class IPlayerPrefsService {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IPlayerPrefsService() = default;

    // References rather than pointers: callers have no null to test for, and the implementation
    // below throws when it has nothing to give yet.
    virtual CommonPrefs& Common() = 0;
    virtual SoftCurrencyPrefs& SoftCurrency() = 0;
    virtual HardCurrencyPrefs& HardCurrency() = 0;
    virtual TimerPrefs& Timer() = 0;
    virtual CheatsPrefs& Cheats() = 0;
    virtual TankPrefs& Tank() = 0;
    virtual WeaponPrefs& Weapon() = 0;
    virtual ProgressionPrefs& Progression() = 0;
    virtual BattleStatisticPrefs& BattleStatistic() = 0;
    virtual AdsPopupPrefs& AdsPopup() = 0;
    virtual AdsPrefs& Ads() = 0;
    virtual ResultScreenPrefs& ResultScreen() = 0;
    virtual RewardPoolPrefs& RewardPool() = 0;
    virtual TankSelectionScreenPrefs& TankSelectionScreen() = 0;
    virtual TutorialPrefs& Tutorial() = 0;
    virtual MatchmakingPrefs& GetMatchmakingPrefs() = 0;
    virtual StorePrefs& Store() = 0;
    virtual ExperienceBookPrefs& GetExperienceBookPrefs() = 0;
    virtual RandomInsanityModePrefs& GetRandomInsanityModePrefs() = 0;
    virtual EquipmentPrefs& GetEquipmentPrefs() = 0;
    virtual ChargesPrefs& GetChargesPrefs() = 0;
    // Throws PlayerPrefsException for a mode other than Common and RandomInsanity.
    virtual LevelResultRewardPrefs& GetLevelResultRewardPrefs(GameMode gameMode) = 0;
    virtual AdChestPrefs& GetAdChestPrefs() = 0;
};

// Makes the components at start-up, with the maxima that the settings documents give.
class PlayerPrefsService final : public engine::Owner,
                                 public IPlayerPrefsService,
                                 public framework::IInitializableService {
public:
    // The queue entry is typed on the interface, not on this class.
    static constexpr framework::InitQueueService<IPlayerPrefsService> InitQueue{-100};

    PlayerPrefsService();
    // Defined in the source file, where Components is complete; unique_ptr could not delete the
    // incomplete type from here.
    ~PlayerPrefsService() override;

    // Must run before the accessors are used. Running it again would replace the components and
    // leave earlier references dangling.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    CommonPrefs& Common() override;
    SoftCurrencyPrefs& SoftCurrency() override;
    HardCurrencyPrefs& HardCurrency() override;
    TimerPrefs& Timer() override;
    CheatsPrefs& Cheats() override;
    TankPrefs& Tank() override;
    WeaponPrefs& Weapon() override;
    ProgressionPrefs& Progression() override;
    BattleStatisticPrefs& BattleStatistic() override;
    AdsPopupPrefs& AdsPopup() override;
    AdsPrefs& Ads() override;
    ResultScreenPrefs& ResultScreen() override;
    RewardPoolPrefs& RewardPool() override;
    TankSelectionScreenPrefs& TankSelectionScreen() override;
    TutorialPrefs& Tutorial() override;
    MatchmakingPrefs& GetMatchmakingPrefs() override;
    StorePrefs& Store() override;
    ExperienceBookPrefs& GetExperienceBookPrefs() override;
    RandomInsanityModePrefs& GetRandomInsanityModePrefs() override;
    EquipmentPrefs& GetEquipmentPrefs() override;
    ChargesPrefs& GetChargesPrefs() override;
    LevelResultRewardPrefs& GetLevelResultRewardPrefs(GameMode gameMode) override;
    AdChestPrefs& GetAdChestPrefs() override;

private:
    struct Components;
    // Throws PlayerPrefsException while the pointer below is null; accessors use this rather than
    // the pointer itself.
    Components& Parts();

    std::unique_ptr<Components> components;  // Null until started.
};

}  // namespace game::meta
