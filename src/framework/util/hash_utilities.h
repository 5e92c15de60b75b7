#pragma once

#include <string>
#include <string_view>

namespace framework {

// Salted digests as lower-case hexadecimal. The salt is appended to the data.
namespace HashUtilities {
using Algorithm = std::string (*)(std::string_view bytes);

std::string Md5Hash(std::string_view data, std::string_view salt = {});
std::string Sha1Hash(std::string_view data, std::string_view salt = {});
std::string Hash(std::string_view data, std::string_view salt, Algorithm algorithm);
std::string SHA256HMAC(std::string_view text, std::string_view key);  // In Base64.
}  // namespace HashUtilities

}  // namespace framework
