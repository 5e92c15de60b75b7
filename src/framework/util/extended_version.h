#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <vector>

namespace framework {

// A dotted version of any length that remembers how each part was written. Parts compare as numbers and
// then as texts, so 1.01 is below 1.1, and a shorter version is below one that continues it.
class ExtendedVersion {
public:
    static constexpr char VersionSeparator = '.';

    // Both throw std::invalid_argument.
    explicit ExtendedVersion(std::string_view version);
    explicit ExtendedVersion(const std::vector<int>& versionNumbers);

    std::string ToString() const;
    ExtendedVersion Clone() const;  // The same numbers, plainly written.

    auto operator<=>(const ExtendedVersion&) const = default;

private:
    // One dot-separated part: its number, and its text as written.
    struct Part {
        int number = 0;
        std::string text;

        auto operator<=>(const Part&) const = default;
    };

    std::vector<Part> parts;
};

// Major, minor, build and revision: two to four numbers. A missing part is lower than any other.
struct Version {
    std::vector<int> parts;

    std::string ToString() const;
    auto operator<=>(const Version&) const = default;
};

Version ToVersion(std::string_view text);  // Throws engine::FormatException.

}  // namespace framework
