#pragma once

#include <string>
#include <string_view>

namespace framework {

// Salted digests as lower-case hexadecimal. The salt is appended to the data.
class HashUtilities {
public:
    using Algorithm = std::string (*)(std::string_view bytes);

    static std::string Md5Hash(std::string_view data, std::string_view salt = {});
    static std::string Sha1Hash(std::string_view data, std::string_view salt = {});
    static std::string Hash(std::string_view data, std::string_view salt, Algorithm algorithm);
    static std::string SHA256HMAC(std::string_view text, std::string_view key);  // In Base64.
};

}  // namespace framework
