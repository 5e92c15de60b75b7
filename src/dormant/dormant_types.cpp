/*
 * Adds a fixed set of component types to the registry it is given, each under the name by which
 * templates ask for it. RegisterToolTypes calls it for the developers' program after the session
 * has registered the game's types, so the names here share one registry with those.
 */
#include "dormant/dormant_types.h"

#include "dormant/framework/custom_gui.h"
#include "dormant/framework/pools/object_pool_controller.h"
#include "dormant/framework/pools/obsolete_pool.h"
#include "dormant/framework/startup/initialization_queue_sample.h"
#include "dormant/framework/util/box2d_collider_scaler.h"
#include "dormant/game/ui/uikit_rewarded_video_buttons.h"
#include "dormant/sdk/ab_tests/ab_test_sample.h"
#include "dormant/sdk/sound/obsolete_sound_manager.h"
#include "dormant/sdk/sound/sound_manager.h"
#include "dormant/sdk/sound/sound_objects.h"
#include "dormant/sdk/sound/streaming_audio_buffer.h"
#include "engine/core/describe.h"

namespace dormant {

void RegisterDormantTypes(engine::TypeRegistry& types) {
    types.Add<framework::Box2dColliderScaler>("Box2dColliderScaler");
    types.Add<framework::CustomGUI>("CustomGUI");
    // The registered name may differ from the class's: ObjectPool of the obsolete namespace is
    // ObsoleteObjectPool here. Content goes by the string, so the class can be renamed freely,
    // while a changed string breaks the templates that use it.
    types.Add<framework::obsolete::ObjectPool>("ObsoleteObjectPool");
    types.Add<framework::obsolete::PoolableObjectInfo>("PoolableObjectInfo");
    types.Add<framework::obsolete::PoolableObject>("PoolableObject");
    types.Add<game::ui::UiKitSingleRewardedVideoButton>("UiKitSingleRewardedVideoButton");
    types.Add<game::ui::UiKitBaseRewardVideoButton>("UiKitBaseRewardVideoButton");
    types.Add<game::ui::UiKitRewardedVideoAdvertisingButton>("UiKitRewardedVideoAdvertisingButton");
    types.Add<game::ui::CustomRewardedVideoAdvertisingButton>("CustomRewardedVideoAdvertisingButton");
    types.Add<game::ui::UiKitRewardedVideoButton>("UiKitRewardedVideoButton");
    types.Add<framework::sample::ServiceC>("SampleServiceC");
    types.Add<framework::sample::TestInitializationQueue>("TestInitializationQueue");
    types.Add<sdk::sound::AudioSourceWrapper>("KitAudioSourceWrapper");
    types.Add<sdk::sound::SoundDecorator>("SoundDecorator");
    types.Add<sdk::sound::obsolete::SoundManager>("ObsoleteSoundManager");
    types.Add<sdk::sound::StreamingAudioBuffer>("StreamingAudioBuffer");
    // These last two modules list their own types, so a new one there needs no line here.
    sdk::sound::RegisterSoundObjectTypes(types);
    sdk::ab_tests::sample::RegisterAbTestSampleTypes(types);
}

}  // namespace dormant
