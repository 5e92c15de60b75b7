/*
 * Reads the settings of an SVG file from its root tag and renders the file to a PNG. Drawing::Read
 * loads the text once, takes the attributes from it through RootElement and hashes it. Rasterise
 * uses that hash as the name in the cache, so drawings with the same bytes share one PNG, and
 * rsvg-convert runs only when the cache lacks it.
 */
#include "drawing.h"

#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <vector>

#include "cache.h"

namespace atlas {
namespace {

class RootElement {
public:
    explicit RootElement(const std::string& svg) {
        const std::size_t start = svg.find("<svg");
        if (start == std::string::npos) {
            throw std::runtime_error("there is no <svg> element");
        }
        tag = svg.substr(start, svg.find('>', start) - start);
    }

    std::optional<std::string> Text(const std::string& attribute) const {
        const std::size_t start = tag.find(attribute + "=");
        if (start == std::string::npos) {
            return std::nullopt;
        }
        // The index of the opening quote. The same character is then sought as the closing one, so
        // single quotes work as well as double ones.
        const std::size_t quote = start + attribute.size() + 1;
        return tag.substr(quote + 1, tag.find(tag[quote], quote + 1) - quote - 1);
    }

    template <std::size_t Count>
    std::optional<std::array<float, Count>> Numbers(const std::string& attribute) const {
        const std::optional<std::string> text = Text(attribute);
        if (!text) {
            return std::nullopt;
        }
        std::istringstream stream(*text);
        std::array<float, Count> numbers{};
        for (float& number : numbers) {
            stream >> number;
        }
        // With a Count of 2, "8" fails to fill the array and "8 4 1" leaves a rest, so both throw.
        // A missing attribute has already given nullopt.
        if (std::string rest; !stream || stream >> rest) {
            throw std::runtime_error(
                fmt::format("{} takes {} number(s), not \"{}\"", attribute, Count, *text));
        }
        return numbers;
    }

    // A missing attribute counts as 1, while a zero or negative one throws.
    float Factor(const std::string& attribute) const {
        const float value = Numbers<1>(attribute).value_or(std::array{1.0f})[0];
        if (value <= 0) {
            throw std::runtime_error(attribute + " must be above 0");
        }
        return value;
    }

private:
    std::string tag;
};

bool Run(std::vector<std::string> command) {
    std::vector<char*> arguments;
    for (std::string& word : command) {
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    // A status of 0 means that the child exited by itself with code 0. A signal, another code or a
    // command that cannot be started gives false.
    return posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) == 0 &&
           waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

Drawing Drawing::Read(const std::filesystem::path& file, std::string name) try {
    const std::string svg = ReadFile(file);
    const RootElement root(svg);
    Drawing drawing;
    drawing.name = std::move(name);
    drawing.file = file;
    drawing.hash = HashOf(svg);
    drawing.pivot = root.Numbers<2>("data-pivot");
    drawing.slice = root.Numbers<4>("data-slice");
    drawing.pixelsPerUnit = root.Factor("data-ppu");
    drawing.scale = root.Factor("data-scale");
    drawing.texture = root.Text("data-texture").value_or("");
    drawing.isOpaque = root.Text("data-opaque") == "true";
    if (!drawing.texture.empty() && drawing.texture != "repeat" && drawing.texture != "clamp") {
        throw std::runtime_error("data-texture is \"repeat\" or \"clamp\"");
    }
    return drawing;
} catch (const std::exception& error) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), error.what()));
}

std::filesystem::path Drawing::Rasterise() const {
    // The hash covers the scale as well, since data-scale is part of the hashed text. The path is
    // made absolute so that it starts with a slash and cannot be taken for an option.
    return Cached(hash + ".png", [this](const std::filesystem::path& png) {
        if (!Run({"rsvg-convert", fmt::format("--zoom={}", scale), "--output=" + png.string(),
                  std::filesystem::absolute(file).string()})) {
            throw std::runtime_error(file.string() + ": rsvg-convert could not render it");
        }
    });
}

}  // namespace atlas
