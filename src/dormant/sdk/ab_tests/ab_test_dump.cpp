/*
 * Turns each record into JSON through its registered description, folds the results together in
 * list order and appends the text to a file. All records are converted before the file is opened,
 * so an unregistered class leaves the file untouched.
 */
#include "dormant/sdk/ab_tests/ab_test_dump.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/describe.h"
#include "engine/core/json.h"

namespace sdk::ab_tests {
namespace {

// Objects are merged member by member, lists gain the items they lack, anything else is replaced.
void Merge(engine::Json& into, const engine::Json& from) {
    if (into.is_object() && from.is_object()) {
        for (const auto& [key, value] : from.items()) {
            // A key the target lacks starts as null, so the call falls to the last branch and
            // copies the value.
            Merge(into[key], value);
        }
    } else if (into.is_array() && from.is_array()) {
        for (const engine::Json& item : from) {
            // [1, 2] joined with [2, 3] gives [1, 2, 3].
            if (std::ranges::find(into, item) == into.end()) {
                into.push_back(item);
            }
        }
    } else {
        into = from;
    }
}

engine::Json ToJson(const framework::IAbTestData& record) {
    const engine::Kind* kind = engine::Types().Find(typeid(framework::IAbTestData), typeid(record));
    if (!kind) {
        throw std::logic_error("Unregistered A/B record " + engine::QualifiedTypeName(typeid(record)));
    }
    engine::Json json = engine::Json::object();
    // The cast yields the address of the whole object, whichever base the reference points at.
    kind->describe().Write(engine::Writer(json), dynamic_cast<const void*>(&record));
    return json;
}

}  // namespace

void DumpTestsData(const std::filesystem::path& path,
                   const std::vector<std::shared_ptr<framework::IAbTestData>>& records) {
    engine::Json merged = engine::Json::object();
    for (const auto& record : records) {
        Merge(merged, ToJson(*record));
    }
    std::ofstream file(path, std::ios::app);
    // If opening failed, the bit is already set and this call throws at once.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file << merged.dump(2);
}

}  // namespace sdk::ab_tests
