#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

// Takes apart links such as "scheme://host/shop/chests?id=2". Nothing is percent-decoded.
class DeepLinkParser {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    static std::string GetPathChunk(std::string_view link);  // "shop/chests"
    static std::string GetFullPath(std::string_view link) { return GetPathChunk(link); }
    static std::optional<std::vector<std::string>> GetSplittedPath(std::string_view link);

    static std::string GetParametersChunk(std::string_view link);  // "id=2"
    // A piece without "=" has the empty value. Throws std::invalid_argument for a repeated name.
    static std::optional<Parameters> GetAllParameters(std::string_view link);
    static std::string GetParameterValue(std::string_view link, std::string_view parameterName);
};

}  // namespace framework
