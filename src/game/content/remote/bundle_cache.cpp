/*
 * Turns bundle bytes into ContentBundle objects and keeps them on disk and in memory. A request
 * first tries the file for its address and hash; if that file is missing or does not check out, it
 * starts a download, and the owner then polls Update until the result is known. A finished
 * download passes the CRC, the MD5 and the parser before it is written to disk and added to the
 * loaded list. Dropping a bundle undoes both steps.
 */
#include "game/content/remote/bundle_cache.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/assets/content.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"

namespace game::content {
namespace {

// 16 << 20 is 16,777,216 bytes, or 16 MiB. It limits downloads only; a cached file is read without
// it.
constexpr std::size_t MaxBundleBytes = 16 << 20;

}  // namespace

// The name comes from the caller, and a name inside the file is not read. A missing "texts" member
// or one value that is not a string rejects the whole bundle, so no caller gets part of one.
std::shared_ptr<const ContentBundle> ReadBundleFile(std::string_view bytes, std::string name,
                                                    std::string hash) {
    engine::OrderedMap<std::string, std::string> texts;
    try {
        const engine::Json json = engine::ParseJson(bytes, "bundle");
        for (const auto& [textName, text] : json.at("texts").items()) {
            texts.Add(textName, text.get<std::string>());
        }
    } catch (const std::exception& error) {
        throw RemoteLoadingException(fmt::format("Bundle {} is damaged: {}", name, error.what()));
    }
    return std::make_shared<const ContentBundle>(std::move(name), std::move(hash), std::move(texts));
}

// Finish runs once, since it leaves a result other than InProgress. A request served from the
// cache has no download and is done at the first call.
bool BundleRequest::Update() {
    if (result == engine::WebResult::InProgress && download && download->IsDone()) {
        Finish();
    }
    return result != engine::WebResult::InProgress;
}

// Checks a finished download against its manifest and keeps it. Called once it is done.
void BundleRequest::Finish() {
    const engine::WebResponse& response = download->Response();
    result = response.result;
    error = response.error;
    // A download that is done but still says InProgress would keep Update returning false for
    // good, so it counts as a connection error.
    if (result == engine::WebResult::InProgress) {
        result = engine::WebResult::ConnectionError;
    }
    if (result != engine::WebResult::Success) {
        return;
    }
    const std::string& bytes = response.body;
    if (engine::Crc32(bytes) != crc) {
        result = engine::WebResult::DataProcessingError;
        error = fmt::format("CRC {} does not match the manifest's {}", engine::Crc32(bytes), crc);
    } else if (engine::ToHex(engine::Md5(bytes)) != hash) {
        result = engine::WebResult::DataProcessingError;
        error = "the hash does not match the manifest's";
    } else {
        try {
            // Load also writes the file, so a full disk fails the request even when the bytes are
            // good.
            bundle = cache->Load(bytes, *this);
        } catch (const std::exception& failure) {
            result = engine::WebResult::DataProcessingError;
            error = failure.what();
        }
    }
}

BundleCache::BundleCache(std::filesystem::path folder) : folder(std::move(folder)) {}

// Lower case matters because the result is compared with computed digests and becomes a file name:
// 'C' turns into 'c' by 67 - 65 + 97 = 99.
std::optional<std::string> BundleCache::ParseHash(std::string_view text) {
    if (text.size() != 32) {
        return std::nullopt;
    }
    std::string hash(text);
    for (char& digit : hash) {
        if (digit >= 'A' && digit <= 'F') {
            digit = static_cast<char>(digit - 'A' + 'a');
        } else if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) {
            return std::nullopt;
        }
    }
    return hash;
}

// The address picks the subfolder and the hash the file, so a new hash at the same address gets
// its own file beside the old one. Drop builds the last part of this path itself; change the
// suffix in both places.
std::filesystem::path BundleCache::FileFor(std::string_view url, std::string_view hash) const {
    return folder / engine::ToHex(engine::Md5(url)) / (std::string(hash) + ".bundle");
}

// The error_code overload makes an unreadable path count as not cached instead of throwing.
bool BundleCache::IsCached(std::string_view url, std::string_view hash) const {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_regular_file(FileFor(url, hash), error);
}

std::unique_ptr<BundleRequest> BundleCache::Request(std::string url, std::string name, std::string hash,
                                                    std::uint32_t crc, double timeoutSeconds) {
    auto request = std::make_unique<BundleRequest>();
    request->cache = this;
    request->url = std::move(url);
    request->name = std::move(name);
    request->hash = std::move(hash);
    request->crc = crc;
    if (IsCached(request->url, request->hash)) {
        const std::optional<std::string> bytes = engine::ReadFile(FileFor(request->url, request->hash));
        // A cached file that was damaged on the disk is dropped and fetched again.
        if (bytes && engine::ToHex(engine::Md5(*bytes)) == request->hash) {
            try {
                request->bundle = ReadBundleFile(*bytes, request->name, request->hash);
                loaded.push_back(request->bundle);
                request->result = engine::WebResult::Success;
                return request;
            } catch (const RemoteLoadingException&) {  // NOLINT(bugprone-empty-catch)
                // An unreadable bundle is dropped and fetched again, as a damaged one is.
            }
        }
        std::error_code ignored;
        std::filesystem::remove(FileFor(request->url, request->hash), ignored);
    }
    request->download.emplace(engine::WebRequest::Get(request->url));
    request->download->SetTimeout(timeoutSeconds);
    request->download->SetSizeLimit(MaxBundleBytes);
    request->download->Send();
    return request;
}

// Parsing comes first, so bytes that hold no bundle never reach the disk.
std::shared_ptr<const ContentBundle> BundleCache::Load(const std::string& bytes,
                                                       const BundleRequest& request) {
    std::shared_ptr<const ContentBundle> bundle = ReadBundleFile(bytes, request.name, request.hash);
    const std::filesystem::path file = FileFor(request.url, request.hash);
    std::filesystem::create_directories(file.parent_path());
    // Written under another name and renamed when complete: a run that ends halfway leaves a
    // ".part" file, which IsCached does not look for.
    const std::filesystem::path part = file.string() + ".part";
    std::error_code ignored;
    std::filesystem::remove(part, ignored);  // What stands there, a pipe even, is replaced by a new file.
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            throw RemoteLoadingException(
                fmt::format("Couldn't write the cache file of bundle {}", request.name));
        }
    }
    std::filesystem::rename(part, file);
    loaded.push_back(bundle);
    return bundle;
}

std::shared_ptr<const ContentBundle> BundleCache::FindLoaded(std::string_view name) const {
    const auto found = std::ranges::find(loaded, name, &ContentBundle::Name);
    return found == loaded.end() ? nullptr : *found;
}

// The caller must hold its own pointer to the bundle, because its hash is still read after the
// list has let go of it.
void BundleCache::Drop(const ContentBundle& bundle) {
    std::erase_if(loaded, [&](const auto& kept) { return kept->Hash() == bundle.Hash(); });
    if (folder.empty() || !ParseHash(bundle.Hash())) {
        return;
    }
    std::error_code error;
    // A bundle does not know its address, so the hash is tried in each address's subfolder.
    for (auto address = std::filesystem::directory_iterator(folder, error);
         !error && address != std::filesystem::directory_iterator(); address.increment(error)) {
        std::error_code ignored;
        std::filesystem::remove(address->path() / (bundle.Hash() + ".bundle"), ignored);
    }
}

// Removes the folder itself, which Load creates again when needed. Bundles already loaded stay
// usable.
void BundleCache::Clear() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

}  // namespace game::content
