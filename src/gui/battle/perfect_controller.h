#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "game/media/sound_config.h"
#include "game/services/ui/formatted_text_field.h"
#include "game/services/ui/ui_lifecycle_followers.h"

namespace game::level {
class PerfectEvents;
}

namespace gui::battle {

// clang-format off
struct PerfectException : std::runtime_error { using runtime_error::runtime_error; };
// clang-format on

// One praise banner ("Hit!", "Perfect shot!"). It pops in and hides itself after a while; its animation may
// call Hide sooner.
class PerfectRegularPresenter final : public engine::Component {
public:
    engine::Event<PerfectRegularPresenter&> OnHidden;

    static void Describe(engine::Schema<PerfectRegularPresenter>& schema);

    const std::string& Id() const { return id; }
    void Initialize(std::string perfectId, engine::SceneObject& parent);
    void Hide();

private:
    std::string id;
    float showDuration = 1.4f;                          // Seconds of real time.
    engine::Asset<game::media::SoundConfig> showSound;  // As it pops in; none for a silent banner.
};

// The count of this turn's good hits, which grows while they keep coming and leaves a moment after the last.
class PerfectComboPresenter final : public engine::Component {
public:
    engine::Event<> OnHidden;

    static void Describe(engine::Schema<PerfectComboPresenter>& schema);

    void Initialize(float disappearDelay, engine::SceneObject& parent);
    void Show(int multiplier);
    void StartHiding();

private:
    engine::Ref<game::services::FormattedTextField> perfectText;  // Its own text is the format, "x{0}".
    bool wasShown = false;
    float disappearDelay = 1;  // Seconds of game time.
    engine::Owner hideCall;
};

// One kind of praise banner: its template, where it appears, and whether a second praise of the kind is
// dropped while the first shows (else it replaces it).
struct PerfectRegularTemplatePair {
    static void Describe(engine::Schema<PerfectRegularTemplatePair>& schema);

    engine::Template<PerfectRegularPresenter> prefab;
    engine::Ref<engine::SceneObject> anchor;
    std::string id = "critical_hit";
    bool blockIfAlreadyActive = false;
};

// The combo counter's template and where it appears.
struct PerfectComboTemplatePair {
    static void Describe(engine::Schema<PerfectComboTemplatePair>& schema);

    engine::Template<PerfectComboPresenter> prefab;
    engine::Ref<engine::SceneObject> anchor;
};

// Turns the battle's praise into banners: at most one of each kind at a time, and one combo counter.
class PerfectController final : public engine::Component,
                                public game::services::IUiShowable,
                                public game::services::IUiHiddenable {
public:
    static void Describe(engine::Schema<PerfectController>& schema);

    void Initialize(game::level::PerfectEvents& events);
    void OnShow() override;
    void OnHidden() override;

private:
    void ShowRegularPerfect(const std::string& id);
    // Every other kind's shown banner hides.
    void HideRegularPerfectsExcept(const std::string& id);
    void HideRegularPerfect(const std::string& id);
    void CreateRegularPerfect(const std::string& id, const PerfectRegularTemplatePair& pair);
    void ShowComboPerfect(int multiplier);
    void CreateComboPerfect();
    void DestroyRegularPresenter(PerfectRegularPresenter& presenter);
    void DestroyComboPresenter();

    std::vector<PerfectRegularTemplatePair> regularTemplates;
    PerfectComboTemplatePair comboTemplate;
    bool canShowCombo = true;          // Off: a combo shows no counter.
    float comboDisappearDelay = 1.2f;  // Seconds of game time.

    engine::Ref<game::level::PerfectEvents> perfectEvents;
    std::map<std::string, const PerfectRegularTemplatePair*> regularTemplatesDictionary;
    std::map<std::string, engine::Ref<PerfectRegularPresenter>> activeRegularPresenters;
    engine::Ref<PerfectComboPresenter> activeComboPresenter;
};

}  // namespace gui::battle
