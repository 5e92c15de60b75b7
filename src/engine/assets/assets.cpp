#include "engine/assets/assets.h"

#include <fmt/format.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <typeindex>

#include "engine/core/global.h"

namespace engine {
namespace {

constexpr int MaxExtensionDepth = 16;

struct AssetCache {
    // One path may be loaded as several types.
    std::map<std::string, std::map<std::type_index, std::shared_ptr<const void>>, std::less<>> loaded;
    std::set<std::pair<std::string, std::type_index>> loading;
};

std::size_t ForgetUnheld(std::map<std::type_index, std::shared_ptr<const void>>& assets) {
    return std::erase_if(assets, [](const auto& entry) { return entry.second.use_count() <= 1; });
}

// Records merge member by member; everything else, and a value that names its kind, is replaced whole.
void Overlay(Json& base, const Json& changes) {
    for (const auto& [name, value] : changes.items()) {
        Json& target = base[name];
        if (target.is_object() && value.is_object() && !value.contains("kind")) {
            Overlay(target, value);
        } else {
            target = value;
        }
    }
}

Json WithBases(const Reader& record, int depth) {
    const std::optional<Reader> extends = record.IsObject() ? record.Find("extends") : std::nullopt;
    if (!extends) {
        return record.Value();
    }
    if (depth > MaxExtensionDepth) {
        extends->Fail("the record extends itself");
    }
    const Json* base = nullptr;
    detail::LoadFor(*extends, [&] { base = &ContentJson(extends->Text()); });
    const std::string baseFile = extends->Text() + ".json";
    Json merged = WithBases(Reader(*base, {baseFile}), depth + 1);
    if (!merged.is_object()) {
        extends->Fail("only a record can be extended");
    }
    Overlay(merged, record.Value());
    merged.erase("extends");
    return merged;
}

}  // namespace

std::shared_ptr<const void> detail::LoadCached(const std::type_info& type, std::string_view path,
                                               AssetLoader load) {
    AssetCache& cache = Global<AssetCache>();
    if (const auto atPath = cache.loaded.find(path); atPath != cache.loaded.end()) {
        if (const auto asset = atPath->second.find(type); asset != atPath->second.end()) {
            return asset->second;
        }
    }
    const auto [mark, isNew] = cache.loading.emplace(path, type);
    if (!isNew) {
        throw ContentError(fmt::format("\"{}\" refers back to itself", path));
    }
    std::shared_ptr<const void> asset;
    try {
        asset = load(path);
    } catch (...) {
        cache.loading.erase(mark);
        throw;
    }
    cache.loading.erase(mark);
    if (!asset) {
        throw ContentError(fmt::format("there is no {} \"{}\"", ShortTypeName(type), path));
    }
    return cache.loaded[std::string(path)][type] = std::move(asset);
}

void detail::ReadRecordFile(std::string_view path, const ValueType& type, void* value) {
    const std::string file = fmt::format("{}.json", path);
    const ReadContext context{file};
    const Json record = WithBases(Reader(ContentJson(path), context), 0);
    type.read(Reader(record, context), value);
}

void detail::LoadFor(const Reader& reader, const Action<>& load) {
    try {
        load();
    } catch (const std::runtime_error& error) {
        reader.Fail(error.what());
    }
}

void ReleaseAsset(std::string_view path) {
    auto& loaded = Global<AssetCache>().loaded;
    if (const auto atPath = loaded.find(path); atPath != loaded.end()) {
        ForgetUnheld(atPath->second);
    }
}

// Forgetting one asset may let go of another.
void ReleaseUnusedAssets() {
    for (std::size_t forgotten = 1; forgotten > 0;) {
        forgotten = 0;
        for (auto& [path, assets] : Global<AssetCache>().loaded) {
            forgotten += ForgetUnheld(assets);
        }
    }
}

}  // namespace engine
