#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "drawing.h"

namespace atlas {

// Changes whenever packing these drawings would give something else.
std::string KeyOf(const std::vector<Drawing>& drawings);

// Creates `folder` with the pages, 0.png and up, and index.json, which says where each sprite lies.
void Pack(const std::vector<Drawing>& drawings, const std::filesystem::path& folder);

}  // namespace atlas
