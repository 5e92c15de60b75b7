/*
 * Decides which instance of a singleton component callers receive, and turns the class names of
 * settings records into content paths. Components report their creation and destruction, which
 * keeps a count and a reference per class. A request without an instance creates one under a
 * shared root, until the count has once fallen back to zero.
 */
#include "framework/singletons.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "framework/custom_debug.h"

namespace framework {
namespace {

// The root is looked up by name on each call, not held in a pointer, so a missing one is simply
// made again. It must survive scene changes because the singletons hang under it.
engine::SceneObject& AutocreateRoot() {
    constexpr auto Name = "AutoSingletons";
    engine::SceneObject* root = engine::GetScene().Find(Name);
    if (!root) {
        root = &engine::SceneObject::Create(Name);
        engine::Scenes().MarkToSurvive(*root);
    }
    return *root;
}

bool IsCapital(const std::string& text, std::size_t index) {
    return index < text.size() && text[index] >= 'A' && text[index] <= 'Z';
}

}  // namespace

void EngineSingleton::InternalAwake(engine::Component& component) {
    // Only the instance that raises the count from 0 to 1 is recorded. Later ones are counted, so
    // that their destruction balances, but do not replace it.
    if (++globalInstanceCount > 1) {
        CustomDebug::LogWarningFormat("More than one instance of {0} woke", type.ShortName());
    } else {
        instance = component;
    }
}

void EngineSingleton::InternalDestroy() {
    if (globalInstanceCount < 1) {
        CustomDebug::LogWarningFormat("{0} was destroyed more often than created", type.ShortName());
    } else if (--globalInstanceCount == 0) {
        // Nothing resets this flag, so on-demand creation ends here for good. An instance that
        // wakes by itself afterwards is still recorded and returned.
        destroySingletonCalled = true;
        instance = nullptr;
    }
}

engine::Component* EngineSingleton::GetOrCreate(void (*addComponent)(engine::SceneObject&)) {
    if (!instance && !destroySingletonCalled) {
        engine::SceneObject& object = engine::SceneObject::Create(type.ShortName(), &AutocreateRoot());
        addComponent(object);
        CustomDebug::LogWarning("Create singleton : " + type.ShortName());
        // Needed for a class whose IsSingletonObject returns false, since InternalAwake never
        // hears of it.
        instance = object.Components().front().get();
    }
    return instance.Get();
}

std::string detail::SettingsPathOf(const std::string& className) {
    std::string path = "settings/";
    // In NxGPGSSettings the first G follows a small letter and starts a word; P does not, standing
    // between capitals; the second S does, because a small letter follows it. The size check keeps
    // a closing run whole: PlayerID gives player_id.
    for (std::size_t index = 0; index < className.size(); ++index) {
        // A run of capitals is one word: NxGPGSSettings is nx_gpgs_settings.
        const bool startsWord = index > 0 && IsCapital(className, index) &&
                                (!IsCapital(className, index - 1) ||
                                 (index + 1 < className.size() && !IsCapital(className, index + 1)));
        path += startsWord ? "_" : "";
        path += className[index];
    }
    return engine::ToLower(path);
}

void detail::WarnOfMissingSettings(const std::string& className) {
    CustomDebug::LogWarning("No instance of " + className + " found, using default values");
}

}  // namespace framework
