/*
 * Drives one supply box through rising, resting and being collected. The rising state waits for
 * the water detector, reports the landing and moves on to rest; a request from outside leads from
 * either of these to collection, which plays the animation, reports to the hub and then calls the
 * owner back. Listeners run inside those raises and may move or stop the flow from there, which is
 * why shares are copied before control is handed away.
 */
#include "game/battle/objects/bonus_box/bonus_box_flow.h"

#include "game/battle/objects/bonus_box/bonus_box.h"
#include "game/battle/objects/bonus_box/bonus_box_events.h"
#include "game/battle/terrain/water/water_collider.h"
#include "game/services/sequencer/flow_sequencer.h"

namespace game::objects {
namespace {

// Waits for the box to come out of the water.
class FloatUpState final : public services::SequencerState {
public:
    FloatUpState(BonusBoxSoundsPlayer& sounds, terrain::GenericWaterCollisionDetector& detector,
                 BonusBoxEvents& hub, std::shared_ptr<BonusBoxData> record)
        : soundsPlayer(&sounds), waterDetector(&detector), events(&hub), data(std::move(record)) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        soundsPlayer->PlaySound(BonusBoxSoundsIds::Drop_Sound);
        waterDetector->OnWaterExit.Add(this, &FloatUpState::Landed);
    }
    // Unsubscribing on the way out keeps a box that is already being collected from landing when
    // it later leaves the water.
    void OnExit() override {
        if (waterDetector) {
            waterDetector->OnWaterExit.Remove(this, &FloatUpState::Landed);
        }
        SequencerState::OnExit();
    }

private:
    void Landed() {
        if (!IsActive()) {
            return;
        }
        std::shared_ptr<BonusBoxData> record = data;
        if (events) {
            events->LandBonusBox(record);
        }
        // A landing listener may already have sent the box to collection, which has no link to
        // idle, so the state is checked again before it moves on.
        if (IsActive()) {
            Sequencer()->ExecuteTransition(BonusBoxFlow::ToIdle);
        }
    }

    engine::Ref<BonusBoxSoundsPlayer> soundsPlayer;
    engine::Ref<terrain::GenericWaterCollisionDetector> waterDetector;
    engine::Ref<BonusBoxEvents> events;
    std::shared_ptr<BonusBoxData> data;
};

// Subscribes to nothing: the box rests here until a collection is requested from outside.
class IdleState final : public services::SequencerState {};

// Plays the collect animation and sound, and ends the box when the animation says so.
class CollectState final : public services::SequencerState {
public:
    CollectState(BonusBoxAnimationController& animation, BonusBoxSoundsPlayer& sounds, BonusBoxEvents& hub,
                 std::shared_ptr<BonusBoxData> record, engine::Action<> onCollected)
        : animationController(&animation),
          soundsPlayer(&sounds),
          events(&hub),
          data(std::move(record)),
          onCollectCallback(std::move(onCollected)) {}

    void OnEnter() override {
        SequencerState::OnEnter();
        // Subscribed before the clip is started, so that an end mark raised during Collect itself
        // is not missed.
        animationController->OnCollected.Add(this, &CollectState::Collected);
        animationController->Collect();
        soundsPlayer->PlaySound(BonusBoxSoundsIds::Collect_Sound);
    }
    void OnExit() override {
        if (animationController) {
            animationController->OnCollected.Remove(this, &CollectState::Collected);
        }
        SequencerState::OnExit();
    }

private:
    // Unsubscribes first, so that a repeated end mark does not collect the box twice. The record
    // and the callback are copied to the stack because the listeners may end the box, and this
    // state with it; no member is read after the raise.
    void Collected() {
        if (animationController) {
            animationController->OnCollected.Remove(this, &CollectState::Collected);
        }
        std::shared_ptr<BonusBoxData> record = data;
        engine::Action<> callback = onCollectCallback;
        if (events) {
            events->CollectBonusBox(record);
        }
        if (callback) {
            callback();
        }
    }

    engine::Ref<BonusBoxAnimationController> animationController;
    engine::Ref<BonusBoxSoundsPlayer> soundsPlayer;
    engine::Ref<BonusBoxEvents> events;
    std::shared_ptr<BonusBoxData> data;
    engine::Action<> onCollectCallback;
};

}  // namespace

BonusBoxFlow::BonusBoxFlow(const std::string& id, BonusBoxAnimationController& animationController,
                           terrain::GenericWaterCollisionDetector& waterCollisionDetector,
                           BonusBoxEvents& bonusBoxEvents, std::shared_ptr<BonusBoxData> data,
                           BonusBoxSoundsPlayer& soundsPlayer, engine::Action<> onCollectCallback)
    : sequencer(services::FlowSequencer::Create(id)) {
    auto& floatUp = sequencer->CreateState<FloatUpState>(FloatUpStateAlias, soundsPlayer,
                                                         waterCollisionDetector, bonusBoxEvents, data);
    auto& idle = sequencer->CreateState<IdleState>("idle_state");
    auto& collect = sequencer->CreateState<CollectState>("collect_state", animationController, soundsPlayer,
                                                         bonusBoxEvents, data, std::move(onCollectCallback));
    // Rising links straight to collection, so a box can be taken before it has landed. Nothing
    // leads out of collection.
    floatUp.GoesTo(idle, ToIdle).GoesTo(collect, ToCollect);
    idle.GoesTo(collect, ToCollect);
    sequencer->SetEntryState(floatUp);
    sequencer->Run();
}

BonusBoxFlow::~BonusBoxFlow() {
    Deinitialize();
}

void BonusBoxFlow::ExecuteTransition(const std::string& alias) {
    // The local share keeps the sequencer alive if something run by the transition ends the flow.
    // After Deinitialize the request is ignored.
    if (std::shared_ptr<services::FlowSequencer> running = sequencer) {
        running->ExecuteTransition(alias);
    }
}

void BonusBoxFlow::Deinitialize() {
    // The member is emptied before Stop, so a call that comes back here while the sequencer is
    // stopping finds nothing left to stop, and the destructor may follow an explicit call.
    if (std::shared_ptr<services::FlowSequencer> stopping = std::move(sequencer)) {
        stopping->Stop();
    }
}

std::string BonusBoxFlow::CurrentStateAlias() const {
    services::SequencerState* state = sequencer ? sequencer->CurrentState() : nullptr;
    return state ? state->StateAlias() : std::string();
}

}  // namespace game::objects
