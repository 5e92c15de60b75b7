#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/web_request.h"
#include "game/content/remote/remote_loading.h"

// The game's own bundle format and the cache of downloaded bundles. A bundle file is a JSON object
// {"name": ..., "texts": {name: text, ...}}; its manifest on the server gives the MD5 of the file's bytes as
// 32 hexadecimal digits ("hash") and their CRC-32 ("crc"). A download counts only when both match.
namespace game::content {

// A bundle file's bytes as a bundle. Throws RemoteLoadingException for anything else.
std::shared_ptr<const ContentBundle> ReadBundleFile(std::string_view bytes, std::string name,
                                                    std::string hash);

// A bundle wanted from an address: served from the cache at once, or downloaded, checked and cached. Polled;
// destroying it aborts the download.
class BundleRequest {
public:
    // Moves the request along; true once it is done.
    bool Update();
    engine::WebResult Result() const { return result; }
    const std::string& Error() const { return error; }
    // What a finished request delivered; none after any error.
    std::shared_ptr<const ContentBundle> Bundle() const { return bundle; }

private:
    friend class BundleCache;

    void Finish();

    class BundleCache* cache = nullptr;
    std::optional<engine::WebRequest> download;
    std::string url;
    std::string name;
    std::string hash;
    std::uint32_t crc = 0;
    engine::WebResult result = engine::WebResult::InProgress;
    std::string error;
    std::shared_ptr<const ContentBundle> bundle;  // Shared with the load results that hand it on.
};

// Keeps downloaded bundles in a folder, one file per address and hash, and the bundles loaded in this run.
// Only a hash of 32 hexadecimal digits is ever accepted, and addresses are hashed into file names, so
// nothing that a server sends can name a file outside the folder.
class BundleCache {
public:
    explicit BundleCache(std::filesystem::path folder);

    // Lower case, or nothing when the text is not 32 hexadecimal digits.
    static std::optional<std::string> ParseHash(std::string_view text);

    bool IsCached(std::string_view url, std::string_view hash) const;
    // `hash` must have passed ParseHash. The request must not outlive the cache.
    std::unique_ptr<BundleRequest> Request(std::string url, std::string name, std::string hash,
                                           std::uint32_t crc, double timeoutSeconds);

    // The first loaded bundle of that name.
    std::shared_ptr<const ContentBundle> FindLoaded(std::string_view name) const;
    void UnloadAll() { loaded.clear(); }
    // Unloads the bundle and deletes every cached file of its hash.
    void Drop(const ContentBundle& bundle);
    // Deletes every cached file.
    void Clear();

private:
    friend class BundleRequest;

    std::filesystem::path FileFor(std::string_view url, std::string_view hash) const;
    std::shared_ptr<const ContentBundle> Load(const std::string& bytes, const BundleRequest& request);

    std::filesystem::path folder;
    std::vector<std::shared_ptr<const ContentBundle>> loaded;
};

}  // namespace game::content
