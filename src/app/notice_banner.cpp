/*
 * Puts a message on a new banner and starts a task that removes it 20 real seconds later; the
 * caller does not wait for that task.
 */
#include "app/notice_banner.h"

#include "engine/core/task.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/template.h"
#include "engine/ui/text.h"

namespace app {
namespace {

constexpr double ReadingSeconds = 20;

engine::Task<> RemoveOnceRead(engine::SceneObject& banner) {
    co_await engine::WaitRealSeconds(ReadingSeconds);
    banner.Destroy();
}

}  // namespace

void ShowNoticeBanner(const std::string& message) {
    engine::SceneObject& banner = engine::Template<>("system/notice").Instantiate();
    const engine::Ref<engine::Text> label = banner.GetComponentInChildren<engine::Text>();
    label->SetText(message);
    // A change of scene must not take the message away unread.
    engine::Scenes().MarkToSurvive(banner);
    RemoveOnceRead(banner);
}

}  // namespace app
