/*
 * Cuts links by plain text search, each function starting from the whole link, so no order of
 * calls is needed. The path begins after the first slash that follows a word character, the
 * parameters after the first question mark. Absent parts come back as empty strings or as nullopt.
 */
#include "dormant/framework/util/deep_link_parser.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/core/text.h"

namespace framework {
namespace {

// Takes an unsigned char since std::isalnum is undefined for most negative values; bytes from 0x80
// up, which UTF-8 uses for characters beyond ASCII, count as word characters.
bool IsWordCharacter(unsigned char character) {
    return std::isalnum(character) != 0 || character == '_' || character >= 0x80;
}

std::pair<std::string, std::string> SplitParameter(const std::string& piece) {
    // Cuts at the first sign only: a=b=c is a with the value b=c. Without a sign, substr(0, npos)
    // is the whole piece.
    const std::size_t sign = piece.find('=');
    return {piece.substr(0, sign), sign == std::string::npos ? "" : piece.substr(sign + 1)};
}

}  // namespace

std::string DeepLinkParser::GetPathChunk(std::string_view link) {
    for (std::size_t index = 1; index < link.size(); ++index) {
        if (link[index] == '/' && IsWordCharacter(link[index - 1])) {
            const std::string_view rest = link.substr(index + 1);
            return std::string(rest.substr(0, rest.find('?')));
        }
    }
    return {};
}

std::optional<std::vector<std::string>> DeepLinkParser::GetSplittedPath(std::string_view link) {
    const std::string path = GetPathChunk(link);
    return path.empty() ? std::nullopt : std::optional(engine::Split(path, '/'));
}

std::string DeepLinkParser::GetParametersChunk(std::string_view link) {
    const std::size_t mark = link.find('?');
    return mark == std::string_view::npos ? "" : std::string(link.substr(mark + 1));
}

std::optional<DeepLinkParser::Parameters> DeepLinkParser::GetAllParameters(std::string_view link) {
    const std::string chunk = GetParametersChunk(link);
    if (chunk.empty()) {
        return std::nullopt;
    }
    Parameters parameters;
    for (const std::string& piece : engine::Split(chunk, '&')) {
        auto parameter = SplitParameter(piece);
        if (std::ranges::count(parameters, parameter.first, &Parameters::value_type::first) > 0) {
            throw std::invalid_argument("The link repeats the parameter " + parameter.first);
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

std::string DeepLinkParser::GetParameterValue(std::string_view link, std::string_view parameterName) {
    // The first match wins, so id=1&id=2 gives 1 where GetAllParameters throws. An empty result
    // means an absent name or an empty value.
    for (const std::string& piece : engine::Split(GetParametersChunk(link), '&')) {
        if (auto [name, value] = SplitParameter(piece); name == parameterName) {
            return value;
        }
    }
    return {};
}

}  // namespace framework
