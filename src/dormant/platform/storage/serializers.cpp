/*
 * Turns typed values into JSON text or BSON and back again. Both serializers pass through ToJson
 * and FromJson, which prefer a converter from the settings and otherwise use the type's own write
 * and read functions. The text serializer prints and parses that JSON, while the BSON one goes
 * through bytes and, for its string form, Base64. Stream overloads work on the whole content in
 * memory and hand over to the same steps. A value travels as a void pointer that is cast without a
 * check, so it must point to an object of the type its tag names.
 */
#include "dormant/platform/storage/serializers.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "dormant/platform/foundation/base64_stream.h"
#include "engine/scene/schema.h"

namespace platform {
namespace {

// The result refers into the given object and is valid only as long as that object. A source that
// is no JSON object finds nothing and ends in the same error as a missing member.
const engine::Json& Member(const engine::Json& object, const char* name) {
    // A missing member is an error of the reader, as for any document that does not fit.
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number()) {
        throw engine::JsonError(std::string("Colour member '") + name + "' is missing or not a number");
    }
    return *found;
}

// Rounds before clamping, so 127.5 becomes 128, 300 becomes 255 and -4 becomes 0. Plain truncation
// could lose one step when a byte comes back from its fraction.
std::uint8_t ToByte(double channel) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(channel), 0L, 255L));
}

// The first converter in list order that accepts the type wins, and null entries are passed over.
// The pointer is borrowed from the settings; null means that the type's usual form applies.
const JsonConverter* ConverterFor(const JsonSerializerSettings& settings, engine::TypeTag type) {
    const auto found = std::ranges::find_if(settings.converters, [type](const auto& converter) {
        return converter && converter->CanConvert(type);
    });
    return found == settings.converters.end() ? nullptr : found->get();
}

std::string ReadAll(std::istream& stream) {
    // Stream buffer iterators skip no whitespace and keep zero bytes, which the BSON form depends
    // on.
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        throw std::ios_base::failure("The stream could not be read");
    }
    return text;
}

}  // namespace

// This field list serves when no converter takes the colour, for instance with settings that hold
// no ColorConverter.
void Color32::Describe(engine::Schema<Color32>& schema) {
    schema.Field("r", &Color32::r).Field("g", &Color32::g).Field("b", &Color32::b).Field("a", &Color32::a);
}

bool ColorConverter::CanConvert(engine::TypeTag type) const {
    return type == engine::TagOf<engine::Color> || type == engine::TagOf<Color32>;
}

void ColorConverter::Write(engine::Json& target, engine::TypeTag type, const void* value) const {
    if (!value) {
        target = nullptr;
        return;
    }
    // Both colour types are brought to float fractions first, so the JSON looks the same whichever
    // of them was written.
    engine::Color color;
    if (type == engine::TagOf<engine::Color>) {
        color = *static_cast<const engine::Color*>(value);
    } else if (type == engine::TagOf<Color32>) {
        const auto& bytes = *static_cast<const Color32*>(value);
        // The bytes 255, 128, 0, 255 become 1, about 0.502, 0 and 1.
        color = {bytes.r / 255.0f, bytes.g / 255.0f, bytes.b / 255.0f, bytes.a / 255.0f};
    } else {
        throw std::logic_error("Unable to cast the value to a colour");
    }
    target = engine::Json::object();
    target["a"] = color.a;
    target["r"] = color.r;
    target["g"] = color.g;
    target["b"] = color.b;
}

void ColorConverter::Read(const engine::Json& source, engine::TypeTag type, void* value) const {
    if (source.is_null()) {
        if (type == engine::TagOf<Color32>) {
            *static_cast<Color32*>(value) = {};
        } else {
            *static_cast<engine::Color*>(value) = engine::Color::Clear();
        }
        return;
    }
    // All four channels are fetched before the value is touched, so a bad member throws and leaves
    // the target as it was.
    const double r = Member(source, "r").get<double>();
    const double g = Member(source, "g").get<double>();
    const double b = Member(source, "b").get<double>();
    const double a = Member(source, "a").get<double>();
    if (type == engine::TagOf<Color32>) {
        // What Write gives is fractions; anything outside 0..1 can only be whole bytes.
        const auto fraction = [](double channel) { return channel >= 0 && channel <= 1; };
        // One scale holds for the whole colour. With r 0.5, g 0, b 0, a 1 all are fractions and
        // give 128, 0, 0, 255; with r 200, g 1, b 0, a 255 the numbers are taken as bytes, so g
        // stays 1.
        const double scale = fraction(r) && fraction(g) && fraction(b) && fraction(a) ? 255.0 : 1.0;
        *static_cast<Color32*>(value) = {ToByte(r * scale), ToByte(g * scale), ToByte(b * scale),
                                         ToByte(a * scale)};
        // Only the byte form is scaled and clamped; the float colour below keeps the numbers as
        // they stand, even outside 0..1.
        return;
    }
    *static_cast<engine::Color*>(value) = {static_cast<float>(r), static_cast<float>(g),
                                           static_cast<float>(b), static_cast<float>(a)};
}

// A kind that is switched off is refused here, so ConverterFor moves on and the type's own form is
// used if no other converter takes it.
bool VectorConverter::CanConvert(engine::TypeTag type) const {
    return (enableVector2 && type == engine::TagOf<engine::Vec2>) ||
           (enableVector3 && type == engine::TagOf<engine::Vec3>) ||
           (enableVector4 && type == engine::TagOf<engine::Vec4>);
}

void VectorConverter::Write(engine::Json& target, engine::TypeTag type, const void* value) const {
    if (!value || !CanConvert(type)) {
        target = nullptr;
        return;
    }
    const int size = type == engine::TagOf<engine::Vec2> ? 2 : type == engine::TagOf<engine::Vec3> ? 3 : 4;
    // Reads the vector as an array of floats, which needs its components to lie one after another
    // from the start, in the order of Names.
    const auto* components = static_cast<const float*>(value);
    static constexpr const char* Names[] = {"x", "y", "z", "w"};
    target = engine::Json::object();
    for (int i = 0; i < size; ++i) {
        target[Names[i]] = components[i];
    }
}

// Does not ask CanConvert: any type other than Vec2 and Vec3 is filled as four floats, so the
// caller must have checked it. Components are stored one by one; a Vec3 without z throws after x
// and y are set.
void VectorConverter::Read(const engine::Json& source, engine::TypeTag type, void* value) const {
    const int size = type == engine::TagOf<engine::Vec2> ? 2 : type == engine::TagOf<engine::Vec3> ? 3 : 4;
    auto* components = static_cast<float*>(value);
    static constexpr const char* Names[] = {"x", "y", "z", "w"};
    for (int i = 0; i < size; ++i) {
        components[i] = source.is_null() ? 0.0f : static_cast<float>(Member(source, Names[i]).get<double>());
    }
}

JsonSerializerSettings JsonSerializerBase::CreateDefaultSettings() {
    JsonSerializerSettings settings;
    settings.replaceObjectCreation = true;
    settings.converters.push_back(std::make_shared<ColorConverter>());
    return settings;
}

// The settings are copied, so later changes to the caller's struct have no effect here, though the
// converters themselves stay shared.
JsonSerializerBase::JsonSerializerBase(const JsonSerializerSettings* settings)
    : serializerSettings(settings ? *settings : CreateDefaultSettings()) {}

// The converter is chosen by the type of the value handed in. Fields inside a record are left to
// the type's write function, which is not passed the converters.
engine::Json JsonSerializerBase::ToJson(SerializedType type, const void* value) const {
    engine::Json json;
    if (const JsonConverter* converter = ConverterFor(serializerSettings, type.tag)) {
        converter->Write(json, type.tag, value);
    } else {
        type.type->write(engine::Writer(json), value);
    }
    return json;
}

void JsonSerializerBase::FromJson(const engine::Json& json, SerializedType type, void* value) const {
    if (const JsonConverter* converter = ConverterFor(serializerSettings, type.tag)) {
        converter->Read(json, type.tag, value);
        return;
    }
    // The lenient context applies only on this path; a converter receives just the JSON and keeps
    // its own rules about missing members.
    const engine::ReadContext context{"stored data", engine::Strictness::Lenient};
    type.type->read(engine::Reader(json, context), value);
}

void JsonTextSerializer::Serialize(std::ostream& stream, SerializedType type, const void* value) const {
    stream << Serialize(type, value);
}

void JsonTextSerializer::Deserialize(std::istream& stream, SerializedType type, void* value) const {
    Deserialize(ReadAll(stream), type, value);
}

std::string JsonTextSerializer::Serialize(SerializedType type, const void* value) const {
    return engine::PrintJson(ToJson(type, value));
}

// The stream overload ends up here too, so a leading byte-order mark is dropped for both.
void JsonTextSerializer::Deserialize(std::string_view text, SerializedType type, void* value) const {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    FromJson(engine::ParseJson(text, "stored data"), type, value);
}

std::vector<std::uint8_t> BsonSerializer::ToBytes(SerializedType type, const void* value) const {
    const engine::Json json = ToJson(type, value);
    // BSON has no form for a bare number, array or null at the root. A null colour, for example,
    // is written as JSON null by its converter and is refused here.
    if (!json.is_object()) {
        throw engine::JsonError("A document's root must be an object");
    }
    return engine::Json::to_bson(json);
}

void BsonSerializer::FromBytes(const std::vector<std::uint8_t>& bytes, SerializedType type,
                               void* value) const {
    const engine::Json json = engine::ParseBson(bytes, "Not a document");
    // Checked before FromJson, so a refused root leaves the value untouched.
    if (!json.is_object()) {
        throw engine::JsonError("A document's root must be an object");
    }
    FromJson(json, type, value);
}

void BsonSerializer::Serialize(std::ostream& stream, SerializedType type, const void* value) const {
    // The bytes are complete before the first write, so a failed conversion puts nothing into the
    // stream.
    const std::vector<std::uint8_t> bytes = ToBytes(type, value);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BsonSerializer::Deserialize(std::istream& stream, SerializedType type, void* value) const {
    const std::string data = ReadAll(stream);
    FromBytes(std::vector<std::uint8_t>(data.begin(), data.end()), type, value);
}

std::string BsonSerializer::Serialize(SerializedType type, const void* value) const {
    return EncodeBase64(ToBytes(type, value));
}

void BsonSerializer::Deserialize(std::string_view text, SerializedType type, void* value) const {
    FromBytes(DecodeBase64(text), type, value);
}

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    std::stringstream output;
    {
        foundation::Base64Writer writer(output);
        writer.Write(bytes);
    }
    return output.str();
}

std::vector<std::uint8_t> DecodeBase64(std::string_view text) {
    std::istringstream input{std::string(text)};
    foundation::Base64Reader reader(input);
    std::vector<std::uint8_t> bytes;
    try {
        // A negative result marks the end, which is why the byte is held as an int until it is
        // stored.
        for (int byte = reader.ReadByte(); byte >= 0; byte = reader.ReadByte()) {
            bytes.push_back(static_cast<std::uint8_t>(byte));
        }
    } catch (const std::runtime_error& error) {
        // Turns the reader's runtime errors into the one exception type that callers of the Base64
        // form are promised.
        throw std::invalid_argument(std::string("Not Base64: ") + error.what());
    }
    return bytes;
}

}  // namespace platform
