#pragma once

#include <string>
#include <string_view>

namespace framework {

// Turns an asset's GUID into its project path, such as "Assets/Resources/sounds/click.wav". The map is the
// JSON object in the content's "guids" file, read once; without the file it is empty.
namespace GUIDMapper {
bool Contains(std::string_view guid);
std::string GUIDToAssetPath(std::string_view guid);  // Empty for an unknown GUID.
}  // namespace GUIDMapper

}  // namespace framework
