#pragma once

#include <memory>
#include <string_view>
#include <typeinfo>

#include "engine/assets/asset.h"
#include "engine/assets/content.h"
#include "engine/core/describe.h"

namespace engine {
namespace detail {

using AssetLoader = std::shared_ptr<const void> (*)(std::string_view path);

std::shared_ptr<const void> LoadCached(const std::type_info& type, std::string_view path, AssetLoader load);
void ReadRecordFile(std::string_view path, const ValueType& type, void* value);
// Runs `load`, and gives what it throws the reader's place.
void LoadFor(const Reader& reader, const Action<>& load);
// While an object is cloned, an asset without a path is handed over by number.
bool WriteUnnamedAsset(const Writer& writer, std::shared_ptr<const void> asset);
std::shared_ptr<const void> ReadUnnamedAsset(const Reader& reader);

template <class T>
concept LoadsItself = requires(std::string_view path) { std::shared_ptr<const T>(T::Load(path)); };

template <class T>
std::shared_ptr<const void> LoadUncached(std::string_view path) {
    std::shared_ptr<const T> loaded;
    if constexpr (LoadsItself<T>) {
        loaded = T::Load(path);
    } else {
        ReadRecordFile(path, ValueTypeOf<std::shared_ptr<const T>>, &loaded);
    }
    return loaded;
}

}  // namespace detail

// Loads an asset, or finds it loaded. A type with `static std::shared_ptr<T> Load(std::string_view path)`
// loads itself. Any other is a record, read strictly from content/`path`.json through its Describe; a record
// file may name another in "extends" and give only what differs. Throws ContentError or JsonError.
template <class T>
Asset<T> LoadAsset(std::string_view path) {
    auto loaded = detail::LoadCached(typeid(T), path, &detail::LoadUncached<T>);
    return {std::static_pointer_cast<const T>(std::move(loaded)), std::string(path)};
}

// A record of one's own, which may be changed. Not cached.
template <class T>
std::shared_ptr<T> LoadRecord(std::string_view path) {
    std::shared_ptr<T> record;
    detail::ReadRecordFile(path, ValueTypeOf<std::shared_ptr<T>>, &record);
    return record;
}

// Forgets the asset unless somebody still holds it. Harmless to repeat.
void ReleaseAsset(std::string_view path);
void ReleaseUnusedAssets();

template <class T>
struct Codec<Asset<T>> {
    static void Read(const Reader& reader, Asset<T>& asset) {
        if (reader.IsNull()) {
            asset = nullptr;
        } else if (reader.IsText()) {
            detail::LoadFor(reader, [&] { asset = LoadAsset<T>(reader.Text()); });
        } else if (reader.IsNumber()) {
            asset = std::static_pointer_cast<const T>(detail::ReadUnnamedAsset(reader));
        } else if constexpr (detail::LoadsItself<T>) {
            reader.Fail("expected a path");
        } else {
            asset = ReadAs<std::shared_ptr<const T>>(reader);
        }
    }

    static void Write(const Writer& writer, const Asset<T>& asset) {
        if (!asset) {
            writer.Null();
        } else if (!asset.Path().empty()) {
            writer.Text(asset.Path());
        } else if (!detail::WriteUnnamedAsset(writer, asset.Shared())) {
            if constexpr (!detail::LoadsItself<T>) {
                WriteValue(writer, asset.Shared());
            }
        }
    }
};

}  // namespace engine
