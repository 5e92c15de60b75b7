#pragma once

#include <memory>

#include "engine/core/event.h"

namespace game::vehicles {
class VehicleController;
}

namespace game::objects {

class BonusBoxData;
class HealsBonusBoxData;
class ResourceBonusBoxData;
class WeaponBonusBoxData;

// The battle's hub of supply boxes: requested by the box manager, made and floated up by the terrain objects
// manager, touched, collected and destroyed. Every raise is synchronous. Records are shared: the hub's
// listeners may keep them.
class BonusBoxEvents final : public engine::Owner {
public:
    using Data = std::shared_ptr<BonusBoxData>;
    using Collector = vehicles::VehicleController&;

    engine::Event<const Data&> OnBonusBoxRequested;
    engine::Event<const Data&> OnBonusBoxLanded;
    engine::Event<const Data&> OnBonusBoxCollected;
    engine::Event<const Data&> OnBonusBoxDestroyed;
    engine::Event<const std::shared_ptr<HealsBonusBoxData>&, Collector> OnHealBonusBoxCollected;
    engine::Event<const std::shared_ptr<WeaponBonusBoxData>&, Collector> OnWeaponBonusBoxCollected;
    engine::Event<const std::shared_ptr<ResourceBonusBoxData>&, Collector> OnResourceBonusBoxCollected;

    void RequestBonusBox(const Data& data) { OnBonusBoxRequested.Raise(data); }
    void LandBonusBox(const Data& data) { OnBonusBoxLanded.Raise(data); }
    void CollectBonusBox(const Data& data) { OnBonusBoxCollected.Raise(data); }
    void DestroyBonusBox(const Data& data) { OnBonusBoxDestroyed.Raise(data); }
    void CollectHealsBonusBox(const std::shared_ptr<HealsBonusBoxData>& data, Collector collector) {
        OnHealBonusBoxCollected.Raise(data, collector);
    }
    void CollectWeaponBonusBox(const std::shared_ptr<WeaponBonusBoxData>& data, Collector collector) {
        OnWeaponBonusBoxCollected.Raise(data, collector);
    }
    void SendResourceBonusBoxCollected(const std::shared_ptr<ResourceBonusBoxData>& data,
                                       Collector collector) {
        OnResourceBonusBoxCollected.Raise(data, collector);
    }
};

}  // namespace game::objects
