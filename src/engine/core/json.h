#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Keeps its members in document order.
using Json = nlohmann::ordered_json;

// Text that is not JSON, or JSON that does not fit what it is read into. The message names the place.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Allows comments. Refuses deep nesting, so that no input can overflow the stack.
Json ParseJson(std::string_view text, std::string_view sourceName = "JSON");
// The binary form of a document, with the same limit on nesting.
Json ParseBson(std::span<const std::uint8_t> bytes, std::string_view sourceName = "document");
// On one line when indent is negative. Bytes that are not UTF-8 are replaced.
std::string PrintJson(const Json& value, int indent = -1);

enum class Strictness {
    // For our own content: an unknown member, or a value of another kind, is an error.
    Strict,
    // For saves and documents from outside: unknown members are ignored, names match in any case, null leaves
    // a value unset, and numbers, booleans and texts convert into one another.
    Lenient,
};

class ReferenceResolver;
class ReferenceRecorder;

struct ReadContext {
    std::string_view sourceName;
    Strictness strictness = Strictness::Strict;
    ReferenceResolver* references = nullptr;  // Set while a template is being read.
};

// A JSON value together with its place, so that every complaint can say where. A reader must not outlive the
// reader it came from.
class Reader {
public:
    Reader(const Json& value, const ReadContext& context, std::string_view place = {});

    const Json& Value() const { return *value; }
    const ReadContext& Context() const { return *context; }
    bool IsStrict() const { return context->strictness == Strictness::Strict; }

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;
    bool IsObject() const;

    bool Bool() const;
    std::int64_t Integer(std::int64_t min = INT64_MIN, std::int64_t max = INT64_MAX) const;
    double Number() const;
    float Float() const { return static_cast<float>(Number()); }
    std::string Text() const;

    // Of a list.
    std::size_t Size() const;
    Reader Item(std::size_t index) const;

    // Of an object.
    std::size_t MemberCount() const;
    Reader MemberAt(std::size_t index) const;
    std::optional<Reader> Find(std::string_view name) const;
    Reader Member(std::string_view name) const;
    // The name under which this value stands in its object.
    std::string_view Key() const { return key; }

    // As in "components[2].radius".
    std::string Path() const;
    // As in "weapons/shell.json: components[2].radius".
    std::string Place() const;
    [[noreturn]] void Fail(std::string_view problem) const;

private:
    Reader(const Json& value, const Reader& parent, std::string_view key, int index);

    const Json* value;
    const ReadContext* context;
    const Reader* parent = nullptr;
    std::string_view key;
    int index = -1;
};

// Fills one JSON value. Finish with a member or item before asking for the next.
class Writer {
public:
    explicit Writer(Json& target, ReferenceRecorder* recorder = nullptr)
        : value(&target), references(recorder) {}

    Json& Value() const { return *value; }
    // Set while a live object is being cloned.
    ReferenceRecorder* References() const { return references; }

    void Null() const;
    void Bool(bool flag) const;
    void Integer(std::int64_t number) const;
    void Number(double number) const;
    // With the fewest digits that read back as the same float.
    void Float(float number) const;
    void Text(std::string_view text) const;
    void BeginList() const;
    Writer Append() const;
    void BeginObject() const;
    Writer Member(std::string_view name) const;

private:
    Json* value;
    ReferenceRecorder* references;
};

}  // namespace engine
