/*
 * Parses JSON text and BSON into Json values, prints them, and walks them with Reader and Writer.
 * Both parsers limit nesting and turn the library's exceptions into JsonError. A Reader points at
 * a value, a shared context and its parent; its getters check the kind, convert when lenient, and
 * otherwise end in Fail, which finds the place by climbing the parents. A Writer is a handle to
 * one slot inside the value being filled, and passes its recorder on to the slots below.
 */
#include "engine/core/json.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/text.h"

namespace engine {
namespace {

constexpr int MaxDepth = 64;

std::string_view KindOf(const Json& value) {
    return value.is_string()   ? "a text"
           : value.is_array()  ? "a list"
           : value.is_object() ? "an object"
           : value.is_number() ? "a number"
           : value.is_null()   ? "null"
                               : "a boolean";
}

[[noreturn]] void FailExpecting(const Reader& reader, std::string_view expected) {
    reader.Fail(fmt::format("expected {}, found {}", expected, KindOf(reader.Value())));
}

const Json::object_t& MembersOf(const Reader& reader) {
    if (!reader.IsObject()) {
        FailExpecting(reader, "an object");
    }
    return reader.Value().get_ref<const Json::object_t&>();
}

// Builds the value as the library does, but stops before nesting deeper than MaxDepth: the binary reader
// descends by recursion.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    DepthLimitedBuilder(Json& result, std::string_view sourceName)
        : json_sax_dom_parser(result), sourceName(sourceName) {}

    // Enter runs first, so a container that is too deep throws before the library creates it.
    bool start_object(std::size_t size) { return Enter() && json_sax_dom_parser::start_object(size); }
    bool start_array(std::size_t size) { return Enter() && json_sax_dom_parser::start_array(size); }
    bool end_object() { return Leave() && json_sax_dom_parser::end_object(); }
    bool end_array() { return Leave() && json_sax_dom_parser::end_array(); }

private:
    bool Enter() {
        // The outermost container counts as 1, so the 64th is accepted and the 65th throws.
        // JsonError is not a Json::exception, so it passes through the catch in ParseBson
        // unchanged.
        if (++depth > MaxDepth) {
            throw JsonError(fmt::format("{}: nested more than {} deep", sourceName, MaxDepth));
        }
        return true;
    }
    bool Leave() {
        --depth;
        // A false result would stop the parse.
        return true;
    }

    std::string_view sourceName;
    int depth = 0;
};

}  // namespace

Json ParseJson(std::string_view text, std::string_view sourceName) {
    const auto limitDepth = [sourceName](int depth, Json::parse_event_t, Json&) {
        if (depth > MaxDepth) {
            throw JsonError(fmt::format("{}: nested more than {} deep", sourceName, MaxDepth));
        }
        // A false result would drop the value from the document.
        return true;
    };
    try {
        return Json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true);
    } catch (const Json::exception& error) {
        // The library's message begins with its own error code in brackets.
        const std::string_view message = error.what();
        // Cutting after the bracket leaves the space that follows it, hence no space in the
        // format. If there is no bracket, npos + 1 wraps to 0 and the whole message is kept.
        throw JsonError(fmt::format("{}:{}", sourceName, message.substr(message.find(']') + 1)));
    }
}

Json ParseBson(std::span<const std::uint8_t> bytes, std::string_view sourceName) {
    Json result;
    DepthLimitedBuilder builder(result, sourceName);
    try {
        Json::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::bson);
    } catch (const Json::exception& error) {
        const std::string_view message = error.what();
        throw JsonError(fmt::format("{}:{}", sourceName, message.substr(message.find(']') + 1)));
    }
    return result;
}

std::string PrintJson(const Json& value, int indent) {
    // With the default handler, dump would throw on bytes that are not UTF-8.
    return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

// The place serves as the root's key, so every path below begins with it.
Reader::Reader(const Json& value, const ReadContext& context, std::string_view place)
    : value(&value), context(&context), key(place) {}

// A list item has an index and an empty key; an object member has a key and an index of -1. Path
// tells them apart by the index.
Reader::Reader(const Json& value, const Reader& parent, std::string_view key, int index)
    : value(&value), context(parent.context), parent(&parent), key(key), index(index) {}

bool Reader::IsNull() const {
    return value->is_null();
}

bool Reader::IsBool() const {
    return value->is_boolean();
}

bool Reader::IsNumber() const {
    return value->is_number();
}

bool Reader::IsText() const {
    return value->is_string();
}

bool Reader::IsList() const {
    return value->is_array();
}

bool Reader::IsObject() const {
    return value->is_object();
}

bool Reader::Bool() const {
    if (IsBool()) {
        return value->get<bool>();
    }
    if (!IsStrict() && IsNumber()) {
        return Number() != 0;
    }
    // Text that does not parse leaves this empty and falls through to the failure below.
    if (const auto parsed = !IsStrict() && IsText() ? ParseBool(Text()) : std::nullopt) {
        return *parsed;
    }
    FailExpecting(*this, "true or false");
}

std::int64_t Reader::Integer(std::int64_t min, std::int64_t max) const {
    std::optional<std::int64_t> number;
    // This must come first: is_number_integer is also true for unsigned values, and reading one
    // above INT64_MAX as signed would turn it negative.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX) {
        Fail("the number is out of range");
    } else if (value->is_number_integer()) {
        // Integers skip the detour through double, which would lose digits above 2^53.
        number = value->get<std::int64_t>();
    } else if (!IsStrict() && IsText()) {
        number = ParseInt64(Text());
    }
    // Left over are fractions and, when lenient, booleans and texts that ParseInt64 did not
    // accept. A lenient 2.5 becomes 2 and 3.5 becomes 4, as halves go to even; a strict 2.5 is
    // refused.
    if (!number) {
        const double real = Number();
        if (IsStrict() && real != Round(real)) {
            Fail(fmt::format("must be a whole number, not {}", real));
        }
        // The negated comparison also catches not-a-number. Casting a value outside the range of
        // the integer would be undefined.
        if (!(std::abs(real) < 0x1p63)) {
            Fail("the number is out of range");
        }
        number = static_cast<std::int64_t>(Round(real));
    }
    if (*number < min || *number > max) {
        Fail("the number is out of range");
    }
    return *number;
}

double Reader::Number() const {
    if (IsNumber()) {
        return value->get<double>();
    }
    // Bool and Number call each other, but cannot loop: Bool turns to Number for numbers, and
    // Number turns to Bool for booleans.
    if (!IsStrict() && IsBool()) {
        return Bool() ? 1 : 0;
    }
    if (const auto parsed = !IsStrict() && IsText() ? ParseDouble(Text()) : std::nullopt) {
        return *parsed;
    }
    FailExpecting(*this, "a number");
}

std::string Reader::Text() const {
    if (IsText()) {
        return value->get<std::string>();
    }
    if (!IsStrict() && (IsNumber() || IsBool())) {
        return value->dump();
    }
    FailExpecting(*this, "a text");
}

std::size_t Reader::Size() const {
    if (!IsList()) {
        FailExpecting(*this, "a list");
    }
    return value->size();
}

Reader Reader::Item(std::size_t position) const {
    // Size fails first if this is not a list, so the indexing below works on an array.
    if (position >= Size()) {
        Fail(fmt::format("expected at least {} items", position + 1));
    }
    return Reader((*value)[position], *this, {}, static_cast<int>(position));
}

std::size_t Reader::MemberCount() const {
    return MembersOf(*this).size();
}

Reader Reader::MemberAt(std::size_t position) const {
    // The ordered object keeps its members in a vector, so a position is a plain iterator offset.
    // It must be below MemberCount().
    const auto& [name, member] = *(MembersOf(*this).begin() + static_cast<std::ptrdiff_t>(position));
    return Reader(member, *this, name, -1);
}

std::optional<Reader> Reader::Find(std::string_view name) const {
    for (const auto& [memberName, member] : MembersOf(*this)) {
        if (memberName == name) {
            // The key views the document's own string rather than the argument, so the name passed
            // in may be a temporary.
            return Reader(member, *this, memberName, -1);
        }
    }
    return std::nullopt;
}

Reader Reader::Member(std::string_view name) const {
    const std::optional<Reader> member = Find(name);
    if (!member) {
        Fail(fmt::format("\"{}\" is missing", name));
    }
    return *member;
}

std::string Reader::Path() const {
    // With an empty place, the root gives "", its member "components" adds no dot, item 2 appends
    // "[2]", and "radius" appends ".radius".
    const std::string above = parent ? parent->Path() : std::string();
    if (index >= 0) {
        return fmt::format("{}[{}]", above, index);
    }
    return above.empty() ? std::string(key) : fmt::format("{}.{}", above, key);
}

std::string Reader::Place() const {
    const std::string path = Path();
    return path.empty() ? std::string(context->sourceName) : fmt::format("{}: {}", context->sourceName, path);
}

void Reader::Fail(std::string_view problem) const {
    throw JsonError(fmt::format("{}: {}", Place(), problem));
}

void Writer::Null() const {
    *value = nullptr;
}

void Writer::Bool(bool flag) const {
    *value = flag;
}

void Writer::Integer(std::int64_t number) const {
    *value = number;
}

void Writer::Number(double number) const {
    *value = number;
}

void Writer::Float(float number) const {
    // Widened directly, 0.1f would print as 0.10000000149011612; going through its shortest text
    // stores 0.1. With a recorder set, or for infinity and not-a-number, the value is stored as it
    // is.
    Number(references || !std::isfinite(number) ? number : ParseDouble(FormatFloat(number)).value_or(number));
}

void Writer::Text(std::string_view text) const {
    *value = text;
}

// Needed even when nothing is appended, or an empty list would be left as null.
void Writer::BeginList() const {
    *value = Json::array();
}

Writer Writer::Append() const {
    // The new Writer points into the list's storage, which the next append may move; that would
    // leave this one dangling.
    return Writer(value->emplace_back(), references);
}

void Writer::BeginObject() const {
    *value = Json::object();
}

Writer Writer::Member(std::string_view name) const {
    // An existing name yields its present value to overwrite; a new one is added at the end, which
    // may move the members before it.
    return Writer((*value)[std::string(name)], references);
}

}  // namespace engine
