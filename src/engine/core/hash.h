#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Digests, checksums and byte encodings. Bytes travel in strings throughout.
namespace engine {

// The raw digest; ToHex makes it readable.
std::string Md5(std::string_view bytes);
std::string Sha1(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);

// The checksum of zip and PNG. Pass an earlier result to continue it over more bytes.
std::uint32_t Crc32(std::string_view bytes, std::uint32_t soFar = 0);

// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);

// The standard alphabet, padded, on one line.
std::string ToBase64(std::string_view bytes);
// Skips white space. Empty when the text is not padded Base64.
std::optional<std::string> FromBase64(std::string_view text);

}  // namespace engine
