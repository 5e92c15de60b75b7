#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/assets.h"

namespace tools {

// Collects what is wrong with the content, so that one run shows every fault.
class ContentReport {
public:
    // A fault starts with its file and place. One that is already listed is not listed again.
    void Add(std::string fault);
    void AddAll(const std::vector<std::string>& found);
    // What `check` throws is a fault of `subject`. True when it threw nothing.
    bool Try(std::string_view subject, const engine::Action<>& check);

    // Loads every file with that extension below a folder of content/ as a T.
    template <class T>
    void LoadAll(std::string_view folder, std::string_view extension = ".json") {
        for (const std::string& path : engine::ListContent(folder, extension)) {
            Try(path, [&] { engine::LoadAsset<T>(path); });
        }
    }

    const std::vector<std::string>& Faults() const { return faults; }

private:
    std::vector<std::string> faults;
};

// Runs every check on the running engine's content and returns the faults. To add a check, write a
// `void(ContentReport&)` in this folder and list it in content_check.cpp.
std::vector<std::string> CheckContent();

}  // namespace tools
