#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/function.h"

// The activity's smaller services, which have no effect on this platform: nothing here rates, shares, swipes
// or loads native textures, and the application handles low memory itself.
namespace platform {

// Passes the system's low-memory warning on to whoever registered.
class NxMemoryWarningManager {
public:
    template <class O, class H>
    static void RegisterMemoryWarning(O* owner, H callback) {
        Initialized() = true;
        OnMemoryWarning().Add(owner, callback);
    }
    template <class O>
    static void UnregisterMemoryWarning(const O* owner) {
        Initialized() = true;
        OnMemoryWarning().RemoveAll(owner);
    }
    // The native entry; nothing registers it here.
    static void MemoryWarningCallback() { OnMemoryWarning().Raise(); }
    static engine::Event<>& OnMemoryWarning();
    static bool& Initialized();
};

// The system's rating popup; never available here.
class NxRatePopupManager {
public:
    static bool IsAvalaiblePopUp() { return false; }
    static void ShowPopUp() {}
};

// The system's swipe gestures; none come here.
class NxSwipeHandlerManager {
public:
    static void Update() {}
    static std::string PopHistory() { return {}; }
};

// The system's sharing sheet; sharing does nothing here.
class NxSystemSharingManager {
public:
    static void Share(const std::string&, const std::string&, const std::string&) {}
    static void Share(const std::string&, const std::vector<std::uint8_t>&, int, int, const std::string&) {}
};

// What the native side knows of an image file.
struct TextureInfo {
    bool isExists = false;
    int width = 0;
    int height = 0;
};

// Loads images into native textures, by path.
class ITextureLoader {
public:
    virtual ~ITextureLoader() = default;
    virtual TextureInfo GetInfo(const std::string& imagePath) = 0;
    virtual std::intptr_t LoadTexture(const std::string& imagePath, bool doMipMaps) = 0;
    virtual void ReleaseTexture(std::intptr_t texturePointer) = 0;
};

// The native texture loader; it loads nothing here.
class NxTextureManager {
public:
    // Runs before the first scene; nothing to do here.
    static void RuntimeInitialize() {}

    // The loader and its two native callbacks.
    class NxTextureLoader final : public ITextureLoader {
    public:
        using Callback = engine::Action<int, std::intptr_t>;  // Texture id, new texture handle.

        static void Init(Callback callbackLoad, Callback callbackFail);
        static void Deinit();
        // The native entries.
        static void OnTextureLoad(int textureId, std::intptr_t newTexturePointer);
        static void OnTextureFail(int textureId, std::intptr_t newTexturePointer);

        TextureInfo GetInfo(const std::string&) override { return {}; }
        std::intptr_t LoadTexture(const std::string&, bool) override { return 0; }
        std::intptr_t LoadTextureAsync(const std::string&, bool) { return 0; }
        void ReleaseTexture(std::intptr_t) override {}
    };
};

}  // namespace platform
