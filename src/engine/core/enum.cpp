#include "engine/core/enum.h"

#include "engine/core/text.h"

namespace engine::detail {

std::string EnumName(std::span<const Enumerator> enumerators, std::int64_t value) {
    for (const Enumerator& enumerator : enumerators) {
        if (enumerator.value == value) {
            return enumerator.name;
        }
    }
    return FormatInteger(value);
}

std::optional<std::int64_t> ParseEnum(std::span<const Enumerator> enumerators, std::string_view text) {
    for (const Enumerator& enumerator : enumerators) {
        if (text == enumerator.name) {
            return enumerator.value;
        }
    }
    for (const Enumerator& enumerator : enumerators) {
        if (EqualsIgnoreCase(text, enumerator.name)) {
            return enumerator.value;
        }
    }
    return ParseInt(text);
}

}  // namespace engine::detail
