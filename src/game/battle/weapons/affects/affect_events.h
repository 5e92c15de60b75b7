#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "game/battle/weapons/affects/affect_contracts.h"

namespace game::weapons {

// The hub through which weapons, teams, terrain objects and screens reach the battle's affect manager. The
// level owns it. Every call reaches the handlers at once.
class AffectEvents final : public engine::Owner {
public:
    engine::Event<IAffectSpawner&> OnSpawnRequested;
    engine::Event<> OnAffectActionRequested;
    engine::Event<IAffectable&> OnAffectableAdded;
    engine::Event<IAffectable&> OnAffectableRemoved;
    // With the affects that acted on the object; the list is reused, so read it during the call.
    engine::Event<IAffectable&, const AffectList&> OnAffectableProcessed;

    void SpawnAffect(IAffectSpawner& spawner) { OnSpawnRequested.Raise(spawner); }
    // Once a turn.
    void ActAffects() { OnAffectActionRequested.Raise(); }
    void AddAffectable(IAffectable& affectable) { OnAffectableAdded.Raise(affectable); }
    void RemoveAffectable(IAffectable& affectable) { OnAffectableRemoved.Raise(affectable); }
    void AffectableProcessed(IAffectable& affectable, const AffectList& successfullyProcessedAffects) {
        OnAffectableProcessed.Raise(affectable, successfullyProcessedAffects);
    }
};

}  // namespace game::weapons
