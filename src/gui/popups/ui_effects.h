#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/media/base_effect.h"

namespace engine {
class RectTransform;
}

namespace gui::popups {

// A particle effect that belongs to a piece of interface: it is made under its root and may be moved to the
// anchor that its controller hands it. Each kind of effect says in Spawn how it uses the two.
class UiBaseEffect : public game::media::BaseEffect {
public:
    static void Describe(engine::Schema<UiBaseEffect>& schema);

    engine::RectTransform* EffectRoot() const { return effectRoot.Get(); }
    engine::RectTransform* DefaultEffectAnchor() const { return defaultEffectAnchor.Get(); }
    // The anchor may be none.
    void Initialize(engine::SceneObject* effectAnchor);

private:
    engine::Ref<engine::RectTransform> effectRoot;
    engine::Ref<engine::RectTransform> defaultEffectAnchor;
};

// The interface effects on its object and below, which it hands one common anchor.
class UiEffectsController final : public game::media::BaseEffectsController {
public:
    static void Describe(engine::Schema<UiEffectsController>& schema);

    std::vector<game::media::BaseEffect*> Effects() const override;
    // Lists every interface effect on its object and below, inactive ones too.
    void FillContainer() override;
    void Initialize(engine::SceneObject* uiEffectAnchor);

protected:
    // A template that lists none gets every one below.
    void OnCreated() override;

private:
    std::vector<engine::Ref<UiBaseEffect>> uiBaseEffects;
};

}  // namespace gui::popups
