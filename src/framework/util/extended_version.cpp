/*
 * Parses, checks and prints two kinds of dotted version. ExtendedVersion keeps each part's text
 * beside its number, so it prints as it was written, while Version keeps numbers alone and is
 * limited in length.
 */
#include "framework/util/extended_version.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/text.h"

namespace framework {
namespace {

constexpr std::string_view NegativeNumber = "Negative version numbers like {0} are not allowed!";

}  // namespace

ExtendedVersion::ExtendedVersion(std::string_view version) {
    if (engine::IsBlank(version)) {
        throw std::invalid_argument("Empty version string is not allowed!");
    }
    for (const std::string& text : engine::Split(version, VersionSeparator)) {
        const auto number = engine::ParseInt(text);
        if (!number) {
            throw std::invalid_argument("Can't parse version " + text + "!");
        }
        if (*number < 0) {
            throw std::invalid_argument(engine::Format(NegativeNumber, text));
        }
        // For 1.01 the parts are 1 with text "1" and 1 with text "01".
        parts.push_back({*number, text});
    }
}

ExtendedVersion::ExtendedVersion(const std::vector<int>& versionNumbers) {
    if (versionNumbers.empty()) {
        throw std::invalid_argument("At least one version number must be specified!");
    }
    for (const int number : versionNumbers) {
        if (number < 0) {
            throw std::invalid_argument(engine::Format(NegativeNumber, number));
        }
        parts.push_back({number, engine::ToText(number)});
    }
}

std::string ExtendedVersion::ToString() const {
    std::string text;
    for (const Part& part : parts) {
        text += part.text + VersionSeparator;
    }
    // Drops the separator after the last part. Both constructors refuse empty input, so there is
    // text to shorten.
    text.pop_back();
    return text;
}

ExtendedVersion ExtendedVersion::Clone() const {
    // A clone can differ from its source: 1.01 becomes 1.1, which compares as higher.
    ExtendedVersion clone = *this;
    for (Part& part : clone.parts) {
        part.text = engine::ToText(part.number);
    }
    return clone;
}

std::string Version::ToString() const {
    return engine::Join(".", parts);
}

Version ToVersion(std::string_view text) {
    Version version;
    for (const std::string& part : engine::Split(text, '.')) {
        // An unreadable part becomes -1, so the single test for negatives below rejects it too.
        version.parts.push_back(engine::ParseInt(part).value_or(-1));
    }
    // The length is tested first because std::ranges::min needs at least one element. Thus 7 fails
    // for its length, and 1.x, read as 1 and -1, for its minimum.
    if (version.parts.size() < 2 || version.parts.size() > 4 || std::ranges::min(version.parts) < 0) {
        throw engine::FormatException(engine::Format("\"{0}\" is not a version", text));
    }
    return version;
}

}  // namespace framework
