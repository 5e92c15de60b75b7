// What the content server sends, and its cache keeps: bundle files, their manifests and the versions
// document. The first byte says which the rest is read as. Each reader answers a RemoteLoadingException or
// engine::JsonError for what it cannot read, or nothing; anything else escaping is a fault.

#include "engine/core/json.h"
#include "fuzz/fuzz_engine.h"
#include "game/content/remote/bundle_cache.h"
#include "game/content/remote/remote_protocol.h"

using namespace game::content;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text = fuzz::Begin(data + 1, size - 1);
    try {
        switch (data[0] % 4) {
            case 0: {
                // The settings loaders look their texts up by path.
                ReadBundleFile(text, "common", "0123456789abcdef0123456789abcdef")->FindText("settings");
                break;
            }
            case 1:
                if (const std::optional<CustomBundleManifest> manifest = ParseManifest(text)) {
                    manifest->Crc();
                    if (BundleCache::ParseHash(manifest->Hash())) {
                        RemoteLoadingPath::GetUrlForBundle("https://cdn", "common", manifest->Crc());
                    }
                }
                break;
            case 2:
                if (const std::optional<VersionsContainer> versions = ParseVersions(text)) {
                    versions->GetBundleVersion(RemoteLoadingPath::GetAppVersion(), "common");
                }
                break;
            default:
                BundleCache::ParseHash(text);
                break;
        }
    } catch (const RemoteLoadingException&) {
    } catch (const engine::JsonError&) {
    }
    return 0;
}
