/*
 * Wraps OpenSSL and zlib so that bytes go in and come out as strings. The plain digests share one
 * helper, which throws if the library refuses, while Base64 decoding returns nullopt for bad
 * input. Output strings are sized before the library writes into them, so each size must match
 * what the library produces.
 */
#include "engine/core/hash.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <zlib.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {

const unsigned char* Unsigned(std::string_view bytes) {
    // The libraries give a null pointer a meaning of its own, even with a length of zero.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* Writable(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
    // The algorithm gives the length in bytes: 16 for MD5, 20 for SHA-1, 32 for SHA-256.
    std::string digest(EVP_MD_get_size(algorithm), '\0');
    if (!EVP_Digest(Unsigned(bytes), bytes.size(), Writable(digest), nullptr, algorithm, nullptr)) {
        throw std::runtime_error(fmt::format("{} is not available", EVP_MD_get0_name(algorithm)));
    }
    return digest;
}

}  // namespace

std::string Md5(std::string_view bytes) {
    return Digest(EVP_md5(), bytes);
}

std::string Sha1(std::string_view bytes) {
    return Digest(EVP_sha1(), bytes);
}

std::string Sha256(std::string_view bytes) {
    return Digest(EVP_sha256(), bytes);
}

std::string HmacSha256(std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MD_get_size(EVP_sha256()), '\0');
    if (!HMAC(EVP_sha256(), Unsigned(key), static_cast<int>(key.size()), Unsigned(bytes), bytes.size(),
              Writable(digest), nullptr)) {
        throw std::runtime_error("HMAC-SHA-256 is not available");
    }
    return digest;
}

std::uint32_t Crc32(std::string_view bytes, std::uint32_t soFar) {
    return static_cast<std::uint32_t>(crc32_z(soFar, Unsigned(bytes), bytes.size()));
}

std::string ToHex(std::string_view bytes) {
    return fmt::format("{:02x}", fmt::join(Unsigned(bytes), Unsigned(bytes) + bytes.size(), ""));
}

std::string ToBase64(std::string_view bytes) {
    // Each started group of three bytes takes four characters, so 4 bytes give 8. The zero that
    // the library adds lands on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(Writable(text), Unsigned(bytes), static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string packed;
    std::ranges::copy_if(text, std::back_inserter(packed),
                         [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
    const std::size_t padding = packed.ends_with("==") ? 2 : packed.ends_with('=') ? 1 : 0;
    // Padding may stand only at the end: "A=BC" has none there, so its '=' at position 1 is
    // refused. Without any '=', find returns npos, which passes.
    if (packed.size() % 4 != 0 || packed.find('=') < packed.size() - padding) {
        return std::nullopt;
    }

    std::string bytes(packed.size() / 4 * 3, '\0');
    const int length = EVP_DecodeBlock(Writable(bytes), Unsigned(packed), static_cast<int>(packed.size()));
    // Padding decodes as zero bytes: "QQ==" yields three, of which the resize keeps one. Empty
    // text gives an empty string, not nullopt.
    if (length != static_cast<int>(bytes.size())) {
        return std::nullopt;
    }
    bytes.resize(bytes.size() - padding);
    return bytes;
}

}  // namespace engine
