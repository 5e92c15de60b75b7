/*
 * Turns compiler symbols into readable type names. A symbol is demangled, a TypeId's also loses
 * its Tag wrapper, and Display then cuts the name at brackets and commas and has DisplayWord
 * rewrite each piece, so template arguments are treated like the outer type.
 */
#include "framework/type_id.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/text.h"

namespace framework {
namespace {

std::string Demangle(const char* symbol) {
    // The demangler allocates with malloc, hence std::free. It gives null for a symbol it cannot
    // read, which is then shown raw.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol, nullptr, nullptr, nullptr), &std::free);
    return name ? name.get() : symbol;
}

std::string DisplayWord(std::string_view word, bool fullName) {
    static const std::map<std::string_view, std::string_view> BuiltInTypeNames{
        {"unsigned char", "byte"}, {"signed char", "sbyte"},   {"unsigned short", "ushort"},
        {"unsigned int", "uint"},  {"unsigned long", "ulong"}, {"unsigned long long", "ulong"},
        {"long long", "long"}};
    if (const auto builtIn = BuiltInTypeNames.find(word); builtIn != BuiltInTypeNames.end()) {
        return std::string(builtIn->second);
    }
    const std::size_t lastScope = word.rfind("::");
    if (!fullName && lastScope != std::string_view::npos && lastScope > 0) {
        return std::string(word.substr(lastScope + 2));
    }
    // Namespaces are in lower case and types are not, which tells nesting from membership of a namespace.
    std::string text;
    std::string_view separator;
    // The separator is chosen by the part before it: game::services::Outer::Inner becomes
    // game.services.Outer+Inner.
    for (const std::string& part : engine::Split(word, "::")) {
        text.append(separator).append(part);
        separator = !part.empty() && std::islower(static_cast<unsigned char>(part[0])) != 0 ? "." : "+";
    }
    return text;
}

std::string Display(std::string name, bool fullName) {
    // This must come before the cutting, because the demangled string type can itself contain
    // brackets and commas.
    name = engine::Replace(name, Demangle(typeid(std::string).name()), "string");
    name = engine::Replace(name, "(anonymous namespace)::", "");
    std::string text;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of("<>,[]", start), name.size());
        text += DisplayWord(engine::Trim(name.substr(start, end - start)), fullName);
        // At the end of the name, name[end] is the terminating null and substr gives nothing, so
        // the last word gets no mark. game::Pair<int, unsigned int> becomes game.Pair<int, uint>,
        // or Pair<int, uint> when short.
        text += name[end] == ',' ? ", " : name.substr(end, 1);
        start = end + 1;
    }
    return text;
}

// Keeps what lies between the first opening bracket and the final character: Tag<game::Box<int>>
// gives game::Box<int>.
std::string Untagged(const char* tagSymbol) {
    const std::string name = Demangle(tagSymbol);
    const std::size_t first = name.find('<') + 1;
    return name.substr(first, name.size() - first - 1);
}

}  // namespace

std::string TypeId::DisplayName() const {
    return Display(Untagged(tag.name()), true);
}

std::string TypeId::ShortName() const {
    return Display(Untagged(tag.name()), false);
}

std::string TypeNameHelper::GetTypeDisplayName(const std::type_info& type, bool fullName) {
    return Display(Demangle(type.name()), fullName);
}

std::string TypeNameHelper::GetTypeDisplayName(std::type_index type, bool fullName) {
    return Display(Demangle(type.name()), fullName);
}

}  // namespace framework
