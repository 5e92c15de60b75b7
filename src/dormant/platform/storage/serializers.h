#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/codec.h"
#include "engine/core/describe.h"
#include "engine/core/json.h"
#include "engine/core/math.h"

// The storage's serializers: JSON text, and the byte-encoded document form of the same data model (BSON).
// Values are the engine's described records and plain values, handed over with their type.
namespace platform {

// A colour of four bytes, red, green, blue and alpha.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    static void Describe(engine::Schema<Color32>& schema);
    bool operator==(const Color32&) const = default;
};

// The type of a value that a serializer is given or asked for.
struct SerializedType {
    engine::TypeTag tag = nullptr;
    const engine::ValueType* type = nullptr;
    std::string_view name;

    template <class T>
    static SerializedType Of() {
        return {engine::TagOf<T>, &engine::ValueTypeOf<T>, typeid(T).name()};
    }
};

// Writes and reads the values of some types in a form of its own, in place of their usual one.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual bool CanConvert(engine::TypeTag type) const = 0;
    // A null value writes JSON null.
    virtual void Write(engine::Json& target, engine::TypeTag type, const void* value) const = 0;
    virtual void Read(const engine::Json& source, engine::TypeTag type, void* value) const = 0;
};

// Colours as {"a", "r", "g", "b"} numbers. Four bytes are written as fractions of 255; they are read as
// fractions when all four channels lie in 0..1, else as whole bytes. Null reads as the clear colour.
class ColorConverter final : public JsonConverter {
public:
    bool CanConvert(engine::TypeTag type) const override;
    void Write(engine::Json& target, engine::TypeTag type, const void* value) const override;
    void Read(const engine::Json& source, engine::TypeTag type, void* value) const override;
};

// Vectors as {"x", "y", "z", "w"} numbers, as many as the kind has; null reads as zero. Nothing adds it by
// default.
class VectorConverter final : public JsonConverter {
public:
    VectorConverter() = default;
    VectorConverter(bool enableVector2, bool enableVector3, bool enableVector4)
        : enableVector2(enableVector2), enableVector3(enableVector3), enableVector4(enableVector4) {}

    bool CanConvert(engine::TypeTag type) const override;
    void Write(engine::Json& target, engine::TypeTag type, const void* value) const override;
    void Read(const engine::Json& source, engine::TypeTag type, void* value) const override;

    bool enableVector2 = true;
    bool enableVector3 = true;
    bool enableVector4 = true;
};

// How the JSON serializers read and write.
struct JsonSerializerSettings {
    // Reading always fills a fresh value, so nothing that a constructor made survives into the result.
    bool replaceObjectCreation = true;
    std::vector<std::shared_ptr<const JsonConverter>> converters;
};

// Turns a model into bytes or text and back.
class ISerializer {
public:
    virtual ~ISerializer() = default;
    // For the logs.
    virtual std::string TypeName() const = 0;
};

// Both kinds close nothing: the caller's stream ends with its owner.
class IStreamSerializer : public virtual ISerializer {
public:
    virtual void Serialize(std::ostream& stream, SerializedType type, const void* value) const = 0;
    virtual void Deserialize(std::istream& stream, SerializedType type, void* value) const = 0;
};

// A serializer to and from a text in memory.
class IStringSerializer : public virtual ISerializer {
public:
    virtual std::string Serialize(SerializedType type, const void* value) const = 0;
    virtual void Deserialize(std::string_view text, SerializedType type, void* value) const = 0;
};

// A serializer of both kinds that writes JSON through the type's description.
class JsonSerializerBase : public IStreamSerializer, public IStringSerializer {
public:
    // Replacing objects, with one ColorConverter.
    static JsonSerializerSettings CreateDefaultSettings();

    const JsonSerializerSettings& Settings() const { return serializerSettings; }

protected:
    explicit JsonSerializerBase(const JsonSerializerSettings* settings);

    engine::Json ToJson(SerializedType type, const void* value) const;
    // Throws engine::JsonError for a document that does not fit the type.
    void FromJson(const engine::Json& json, SerializedType type, void* value) const;

private:
    JsonSerializerSettings serializerSettings;
};

// JSON as text, in streams or in memory.
class JsonTextSerializer final : public JsonSerializerBase {
public:
    JsonTextSerializer() : JsonSerializerBase(nullptr) {}
    explicit JsonTextSerializer(const JsonSerializerSettings* settings) : JsonSerializerBase(settings) {}

    std::string TypeName() const override { return "platform::JsonTextSerializer"; }
    // UTF-8 without a byte-order mark; one on reading is skipped.
    void Serialize(std::ostream& stream, SerializedType type, const void* value) const override;
    void Deserialize(std::istream& stream, SerializedType type, void* value) const override;
    std::string Serialize(SerializedType type, const void* value) const override;
    void Deserialize(std::string_view text, SerializedType type, void* value) const override;
};

// The stream holds one document whose root is an object; the text form is its bytes in standard Base64.
class BsonSerializer final : public JsonSerializerBase {
public:
    BsonSerializer() : JsonSerializerBase(nullptr) {}
    explicit BsonSerializer(const JsonSerializerSettings* settings) : JsonSerializerBase(settings) {}

    std::string TypeName() const override { return "platform::BsonSerializer"; }
    void Serialize(std::ostream& stream, SerializedType type, const void* value) const override;
    void Deserialize(std::istream& stream, SerializedType type, void* value) const override;
    std::string Serialize(SerializedType type, const void* value) const override;
    void Deserialize(std::string_view text, SerializedType type, void* value) const override;

    std::vector<std::uint8_t> ToBytes(SerializedType type, const void* value) const;
    void FromBytes(const std::vector<std::uint8_t>& bytes, SerializedType type, void* value) const;
};

// Standard Base64 with padding and no line breaks. Decoding throws std::invalid_argument for other text.
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> DecodeBase64(std::string_view text);

}  // namespace platform
