/*
 * Holds the JSON notations of the basic value types and the helpers that the codec templates
 * share. Vectors and colours go through one pair of functions that take a list of named floats, so
 * they accept the same forms and differ in their names and in how many numbers a list must have.
 * Bad input ends in Fail on the reader at hand. ReadText and WriteText join parsing and printing
 * to a type's codec through its function pointers.
 */
#include "engine/core/codec.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/date_time.h"
#include "engine/core/text.h"

namespace engine {
namespace {

// A few named numbers, written as an object and read from an object or from a list of at least `required`.
struct Channel {
    std::string_view name;
    // Refers to the caller's own component, so reading a channel changes the value in place.
    float& value;
};

// Channels that the input does not mention keep the value they had. Names in an object match in
// any case; unknown ones are passed over unless the reader is strict.
void ReadChannels(const Reader& reader, std::initializer_list<Channel> channels, std::size_t required) {
    if (reader.IsObject()) {
        for (std::size_t i = 0; i < reader.MemberCount(); ++i) {
            const Reader member = reader.MemberAt(i);
            const auto* channel = std::ranges::find_if(
                channels, [&](const Channel& c) { return EqualsIgnoreCase(c.name, member.Key()); });
            if (channel != channels.end()) {
                ReadValue(member, channel->value);
            } else if (reader.IsStrict()) {
                member.Fail("unknown member");
            }
        }
        return;
    }
    if (reader.Size() < required || reader.Size() > channels.size()) {
        // Names the limit that was broken: for a Vec3, which takes 2 or 3, a list of one says
        // "expected 2 numbers" and a list of four "expected 3 numbers".
        reader.Fail(
            fmt::format("expected {} numbers", reader.Size() < required ? required : channels.size()));
    }
    for (std::size_t i = 0; i < reader.Size(); ++i) {
        // Calls Float directly, so a null in a list does not get the lenient skipping that
        // ReadValue gives a null member of an object.
        channels.begin()[i].value = reader.Item(i).Float();
    }
}

void WriteChannels(const Writer& writer, std::initializer_list<std::pair<std::string_view, float>> channels) {
    writer.BeginObject();
    for (const auto& [name, value] : channels) {
        writer.Member(name).Float(value);
    }
}

// Gives the number behind a name, or fails with a message that lists the accepted names. Nothing
// is returned after Fail, so this relies on Fail not coming back.
std::int64_t ParseEnumerator(const Reader& reader, std::string_view text,
                             std::span<const Enumerator> enumerators) {
    if (const std::optional<std::int64_t> value = detail::ParseEnum(enumerators, text)) {
        return *value;
    }
    std::vector<std::string_view> names;
    for (const Enumerator& enumerator : enumerators) {
        names.push_back(enumerator.name);
    }
    reader.Fail(fmt::format("\"{}\" is none of {}", text, Join(", ", names)));
}

// Unwraps the result of a parser that reports failure as an empty optional, quoting the reader's
// text in the message. The optional is read only because Fail does not return.
template <class T>
T Require(const Reader& reader, const std::optional<T>& parsed, std::string_view what) {
    if (!parsed) {
        reader.Fail(fmt::format("\"{}\" is not {}", reader.Text(), what));
    }
    return *parsed;
}

}  // namespace

void Codec<bool>::Read(const Reader& reader, bool& value) {
    value = reader.Bool();
}

void Codec<bool>::Write(const Writer& writer, const bool& value) {
    writer.Bool(value);
}

void Codec<float>::Read(const Reader& reader, float& value) {
    value = reader.Float();
}

void Codec<float>::Write(const Writer& writer, const float& value) {
    writer.Float(value);
}

void Codec<double>::Read(const Reader& reader, double& value) {
    value = reader.Number();
}

void Codec<double>::Write(const Writer& writer, const double& value) {
    writer.Number(value);
}

void Codec<std::string>::Read(const Reader& reader, std::string& value) {
    value = reader.Text();
}

void Codec<std::string>::Write(const Writer& writer, const std::string& value) {
    writer.Text(value);
}

void Codec<Json>::Read(const Reader& reader, Json& value) {
    value = reader.Value();
}

void Codec<Json>::Write(const Writer& writer, const Json& value) {
    writer.Value() = value;
}

void Codec<Vec2>::Read(const Reader& reader, Vec2& value) {
    if (reader.IsNumber()) {
        value = Vec2(reader.Float());
    } else {
        ReadChannels(reader, {{"x", value.x}, {"y", value.y}}, 2);
    }
}

void Codec<Vec2>::Write(const Writer& writer, const Vec2& value) {
    WriteChannels(writer, {{"x", value.x}, {"y", value.y}});
}

void Codec<Vec3>::Read(const Reader& reader, Vec3& value) {
    if (reader.IsNumber()) {
        value = Vec3(reader.Float());
    } else {
        // Two numbers are enough, so [1, 2] sets x and y and leaves z as it was.
        ReadChannels(reader, {{"x", value.x}, {"y", value.y}, {"z", value.z}}, 2);
    }
}

void Codec<Vec3>::Write(const Writer& writer, const Vec3& value) {
    WriteChannels(writer, {{"x", value.x}, {"y", value.y}, {"z", value.z}});
}

void Codec<Vec4>::Read(const Reader& reader, Vec4& value) {
    // Unlike the smaller vectors, this has no single-number form, and a list must have all four.
    ReadChannels(reader, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}}, 4);
}

void Codec<Vec4>::Write(const Writer& writer, const Vec4& value) {
    WriteChannels(writer, {{"x", value.x}, {"y", value.y}, {"z", value.z}, {"w", value.w}});
}

void Codec<Color>::Read(const Reader& reader, Color& value) {
    if (reader.IsText()) {
        value = Require(reader, Color::Parse(reader.Text()), "a colour");
    } else {
        // With three numbers the alpha keeps its earlier value.
        ReadChannels(reader, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}}, 3);
    }
}

void Codec<Color>::Write(const Writer& writer, const Color& value) {
    // Always the object form, even for a colour that was read from text.
    WriteChannels(writer, {{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}});
}

void Codec<Bounds>::Read(const Reader& reader, Bounds& value) {
    for (std::size_t i = 0; i < reader.MemberCount(); ++i) {
        const Reader member = reader.MemberAt(i);
        // These two names must match exactly, unlike the channel names, which ignore case. A part
        // that is not named keeps its value.
        if (member.Key() == "center" || member.Key() == "size") {
            ReadValue(member, member.Key() == "center" ? value.center : value.size);
        } else if (reader.IsStrict()) {
            member.Fail("unknown member");
        }
    }
}

void Codec<Bounds>::Write(const Writer& writer, const Bounds& value) {
    writer.BeginObject();
    WriteValue(writer.Member("center"), value.center);
    WriteValue(writer.Member("size"), value.size);
}

void Codec<DateTime>::Read(const Reader& reader, DateTime& value) {
    value = Require(reader, DateTime::ParseIso8601(reader.Text()), "a date");
}

void Codec<DateTime>::Write(const Writer& writer, const DateTime& value) {
    writer.Text(value.ToIso8601());
}

// A number only has to fit in 32 bits and is not checked against the enumerators. For RolloffMode,
// "Linear" and 1 both give Linear.
std::int64_t detail::ReadEnum(const Reader& reader, std::span<const Enumerator> enumerators) {
    return reader.IsText() ? ParseEnumerator(reader, reader.Text(), enumerators)
                           : reader.Integer(INT32_MIN, INT32_MAX);
}

// Takes the member's key, not its value, and has no path for numbers as ReadEnum does.
std::int64_t detail::ReadEnumKey(const Reader& member, std::span<const Enumerator> enumerators) {
    return ParseEnumerator(member, member.Key(), enumerators);
}

std::int64_t detail::ReadIntegerKey(const Reader& member) {
    const std::optional<std::int64_t> key = ParseInt64(member.Key());
    if (!key) {
        member.Fail("the key is not a whole number");
    }
    return *key;
}

// The value must point to an object of the very type that the ValueType was made for, since its
// read function casts the pointer back unchecked. Members that the text leaves out stay as the
// caller set them, as far as that type's codec keeps them.
void detail::ReadText(std::string_view text, const ReadContext& context, const ValueType& type, void* value) {
    const Json json = ParseJson(text, context.sourceName);
    type.read(Reader(json, context), value);
}

std::string detail::WriteText(const ValueType& type, const void* value, int indent) {
    Json json;
    // The writer fills the local document in place, so printing has to wait until the codec is
    // done.
    type.write(Writer(json), value);
    return PrintJson(json, indent);
}

}  // namespace engine
