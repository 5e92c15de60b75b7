// pack_atlases ART OUTPUT: packs each folder of ART into the atlas of the same name under OUTPUT,
// touching only those whose drawings have changed.

#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "atlas.h"
#include "cache.h"

namespace atlas {
namespace fs = std::filesystem;
namespace {

struct Sources {
    std::vector<Drawing> drawings;
    std::vector<Group> groups;
};

std::map<std::string, Sources> ReadDrawings(const fs::path& art) {
    std::map<std::string, Sources> atlases;
    // A missing ART gives no atlases, which makes UpdateAll remove those packed earlier.
    if (!fs::exists(art)) {
        return atlases;
    }
    // Directory iteration has no fixed order. The set sorts the paths, so drawings and groups come
    // in the same order on each run.
    for (const fs::path& file : std::set<fs::path>(fs::recursive_directory_iterator(art), {})) {
        if (file.extension() != ".svg" && file.extension() != ".group") {
            continue;
        }
        // ART/ships/sloop/hull.svg becomes ships/sloop/hull: its first part, ships, picks the
        // atlas, and the whole is the drawing's name.
        const fs::path name = file.lexically_relative(art).replace_extension();
        if (!name.has_parent_path()) {
            throw std::runtime_error(file.string() + ": a drawing belongs in the folder of an atlas");
        }
        Sources& atlas = atlases[name.begin()->string()];
        if (file.extension() == ".svg") {
            atlas.drawings.push_back(Drawing::Read(file, name.generic_string()));
        } else {
            atlas.groups.push_back(Group::Read(file, name.parent_path().generic_string()));
        }
    }
    return atlases;
}

void Update(const Sources& sources, const fs::path& folder) {
    const std::string key = KeyOf(sources.drawings, sources.groups);
    // The stamp's name carries the key, so finding it means that the folder was filled from these
    // same sources.
    const fs::path stamp = folder / (key + ".stamp");
    if (fs::exists(stamp)) {
        return;
    }
    const fs::path packed =
        Cached(key, [&](const fs::path& draft) { Pack(sources.drawings, sources.groups, draft); });
    fs::remove_all(folder);
    fs::copy(packed, folder);
    // Made last, so that a copy that breaks off leaves no stamp and the next run fills the folder
    // again.
    fs::create_directory(stamp);
    PruneCache();
}

void UpdateAll(const fs::path& art, const fs::path& output) {
    const auto atlases = ReadDrawings(art);
    fs::create_directories(output);
    // The set lists the folders before any is removed. A folder without sources goes only if it
    // holds an index.json, so other things in OUTPUT stay.
    for (const fs::path& folder : std::set<fs::path>(fs::directory_iterator(output), {})) {
        if (!atlases.contains(folder.filename().string()) && fs::exists(folder / "index.json")) {
            fs::remove_all(folder);
        }
    }
    for (const auto& [name, sources] : atlases) {
        Update(sources, output / name);
    }
}

}  // namespace
}  // namespace atlas

int main(int count, char** arguments) {
    if (count != 3) {
        fmt::print(stderr, "usage: pack_atlases ART OUTPUT\n");
        return 2;
    }
    try {
        atlas::UpdateAll(arguments[1], arguments[2]);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
