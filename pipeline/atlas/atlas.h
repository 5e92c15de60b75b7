#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "drawing.h"

namespace atlas {

// Sprites of one atlas that a picture shows together, such as the battle's interface, named one a line by a
// `.group` file in the atlas's folders, relative to that file's folder. They are packed on pages of their
// own.
struct Group {
    std::filesystem::path file;
    std::vector<std::string> sprites;  // "ui/pill"

    // Throws, naming the file, if it cannot be read.
    static Group Read(const std::filesystem::path& file, const std::string& folder);
};

// Changes whenever packing these drawings would give something else.
std::string KeyOf(const std::vector<Drawing>& drawings, const std::vector<Group>& groups);

// Creates `folder` with the pages, 0.png and up, and index.json, which says where each sprite lies. Throws
// for a group that names a sprite of no drawing, or one that another group names.
void Pack(const std::vector<Drawing>& drawings, const std::vector<Group>& groups,
          const std::filesystem::path& folder);

}  // namespace atlas
