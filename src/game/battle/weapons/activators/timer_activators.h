#pragma once

#include "game/battle/weapons/weapon_component.h"
#include "game/services/util/min_max.h"

// Activators that wait. Their delays are game time, so the game's pause stops them, and a use's end kills
// them unfired.
namespace game::weapons {

// Each start makes one more pending activation.
class BasicTimerActivator final : public WeaponComponent {
public:
    ContactEvent OnActivated;

    static void Describe(engine::Schema<BasicTimerActivator>& schema);

    void StartTimer(const ContactData& contact);
    // At wherever the activator is when the time runs out.
    void StartTimer();

private:
    void OnDeinitialize() override;

    float delayTime = 0.5f;  // Seconds.
};

// Fires once, a fixed or random delay after each start; by default a use starts it. A delay set during a use
// lasts for that use only.
class TimerActivator final : public WeaponComponent {
public:
    engine::Event<> OnActivated;

    static void Describe(engine::Schema<TimerActivator>& schema);

    void StartTimer();
    // For the next start, in place of any random delay.
    void SetDelay(float time);

private:
    void OnCreated() override;
    void OnInitialize() override;
    void OnDeinitialize() override;

    float delayTime = 0.7f;  // Seconds, as are the range's bounds.
    bool randomDelayTime = false;
    services::MinMaxFloat randomDelayTimeRange;
    bool startTimerOnInitialization = true;

    float initialDelayTime = 0;
    bool initialRandomDelayTime = false;
};

// Fires at the end of every period, a number of times or for ever.
class PeriodicActivator final : public WeaponComponent {
public:
    engine::Event<> OnActivated;
    engine::Event<> OnCompleted;  // After the last period.

    static void Describe(engine::Schema<PeriodicActivator>& schema);

    void StartTimer();
    // Ends the periods early; OnCompleted is not raised.
    void StopTimer();

private:
    void OnInitialize() override;
    void OnDeinitialize() override;

    float repeatTime = 0.3f;  // Seconds.
    bool startTimerOnInitialization = true;
    bool infinite = true;
    int repeatCount = 1;
};

}  // namespace game::weapons
