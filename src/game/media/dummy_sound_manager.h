/*
 * Stands in for the kit's sound manager while the game plays its sounds through its own. Calls
 * fall into three groups: the switches are stored and read back here, SetBlocked goes on to the
 * game's manager, and the playing, pausing, muting and dictionary calls end in Refuse, which
 * throws. The object has to be initialized before SetBlocked is used, as that is when it gets hold
 * of the game's manager.
 */
#pragma once

#include "engine/scene/component.h"
#include "framework/startup/initializable_service.h"
#include "sdk/sound/sound_manager_interface.h"

namespace game::media {

// The game's own interface, which has the same name as the kit's interface that the class below
// derives from. The two are unrelated types here, so each use has to make clear which one is
// meant.
class ISoundManager;

// Answers the kit's sound interface so that its binding exists. It passes the pause on to the game's sound
// manager, keeps three flags that affect nothing, and refuses the rest with a SoundException.
class DummySoundManager final : public engine::Component,
                                public sdk::sound::ISoundManager,
                                public framework::IInitializableService {
public:
    // The type argument is the kit's interface, not the game's.
    static constexpr framework::InitQueueService<sdk::sound::ISoundManager> InitQueue{23};

    // Completes within the call itself and never uses onError.
    void InitializeService(framework::IServiceContainer& container, OnComplete onComplete,
                           OnError onError) override;

    bool IsSoundEnabled() const override { return isSoundEnabled; }
    void SetIsSoundEnabled(bool value) override { isSoundEnabled = value; }
    bool IsMusicEnabled() const override { return isMusicEnabled; }
    void SetIsMusicEnabled(bool value) override { isMusicEnabled = value; }
    bool IsMutedGlobally() const { return isMutedGlobally; }
    void SetIsMutedGlobally(bool value) override { isMutedGlobally = value; }
    void SetBlocked(bool isBlocked, std::string_view reason) override;

    // Throws, although SetIsSoundEnabled above is accepted: that one just stores a value.
    void ToggleSoundAvailability(bool) override { Refuse("ToggleSoundAvailability"); }
    void AddDictionary(const Holder&) override { Refuse("AddDictionary"); }
    void RemoveDictionary(const Holder&) override { Refuse("RemoveDictionary"); }
    void AddSound(const std::string&, const Config&, bool) override { Refuse("AddSound"); }
    void AddSound(const std::string&, const Clip&, std::optional<int>, bool) override { Refuse("AddSound"); }
    Wrapper AddSoundAndPlay(const std::string&, const Clip&, Callback) override { Refuse("AddSoundAndPlay"); }
    Wrapper AddSoundAndPlay(const std::string&, const Config&, Callback) override {
        Refuse("AddSoundAndPlay");
    }
    // Throws instead of returning false, so a caller can't mistake the refusal for a missing
    // sound.
    bool ContainsSound(const std::string&) const override { Refuse("ContainsSound"); }
    Wrapper Play(const std::string&, engine::Vec3, Callback) override { Refuse("Play"); }
    Wrapper Play(const Clip&, engine::Vec3, Callback) override { Refuse("Play"); }
    Wrapper Play(const Config&, engine::Vec3, Callback) override { Refuse("Play"); }
    Wrapper PlayWithFade(const std::string&, float, float, Callback) override { Refuse("PlayWithFade"); }
    Wrapper PlayWithFade(const Clip&, float, float, Callback) override { Refuse("PlayWithFade"); }
    Wrapper PlayWithFade(const Config&, float, float, Callback) override { Refuse("PlayWithFade"); }
    bool Stop(Wrapper) override { Refuse("Stop"); }
    void StopWithFade(Wrapper, float, engine::Action<>) override { Refuse("StopWithFade"); }
    void StopAll() override { Refuse("StopAll"); }
    void Pause(Wrapper, std::string_view) override { Refuse("Pause"); }
    void PauseAll(std::string_view) override { Refuse("PauseAll"); }
    void Unpause(Wrapper, std::string_view) override { Refuse("Unpause"); }
    void UnpauseAll(std::string_view) override { Refuse("UnpauseAll"); }
    void Mute(Wrapper, std::string_view) override { Refuse("Mute"); }
    void MuteAll(std::string_view) override { Refuse("MuteAll"); }
    void Unmute(Wrapper, std::string_view) override { Refuse("Unmute"); }
    void UnmuteAll(std::string_view) override { Refuse("UnmuteAll"); }
    void SetMuted(Wrapper, bool, std::string_view) override { Refuse("SetMuted"); }
    void SetMutedAll(bool, std::string_view) override { Refuse("SetMutedAll"); }

    // The kit manager's inner operations, refused in the same way under their own names.
    Wrapper InstantiateSound(const std::string&, engine::Vec3, Callback) { Refuse("InstantiateSound"); }
    Wrapper Play(const std::string&, Callback) { Refuse("Play"); }
    void Play(Wrapper) { Refuse("Play"); }
    void PlaySoundWithFade(Wrapper, float, float, Callback) { Refuse("PlaySoundWithFade"); }
    void StopSoundWithFade(Wrapper, float, engine::Action<>) { Refuse("StopSoundWithFade"); }

private:
    // Being [[noreturn]], it lets the refusing methods that promise a Wrapper or a bool do without
    // a return statement. It must therefore throw on every path; if it ever returned, the
    // behaviour would be undefined.
    [[noreturn]] static void Refuse(const std::string& operation);

    // The qualifier is needed: inside this class a bare ISoundManager finds the name inherited
    // from the kit's base, not the game's interface.
    engine::Ref<media::ISoundManager> soundManager;
    // All three flags start as false, so the kit reads sound and music as switched off until
    // somebody sets them, whatever the game's own manager says.
    bool isSoundEnabled = false;
    bool isMusicEnabled = false;
    bool isMutedGlobally = false;
};

}  // namespace game::media
