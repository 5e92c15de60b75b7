/*
 * Joins data and salt, runs the chosen digest and writes the result as text; the keyed hash takes
 * its own route to Base64.
 */
#include "framework/util/hash_utilities.h"

#include "engine/core/hash.h"

namespace framework {

std::string HashUtilities::Md5Hash(std::string_view data, std::string_view salt) {
    return Hash(data, salt, engine::Md5);
}

std::string HashUtilities::Sha1Hash(std::string_view data, std::string_view salt) {
    return Hash(data, salt, engine::Sha1);
}

std::string HashUtilities::Hash(std::string_view data, std::string_view salt, Algorithm algorithm) {
    return engine::ToHex(algorithm(std::string(data).append(salt)));
}

// The engine function takes the key first, the reverse of the order here.
std::string HashUtilities::SHA256HMAC(std::string_view text, std::string_view key) {
    return engine::ToBase64(engine::HmacSha256(key, text));
}

}  // namespace framework
