#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "framework/contracts/ab_tests.h"

namespace sdk::ab_tests {

// Appends the records to the text file at `path` as one JSON object: each record's members, later records'
// keys over earlier ones, nested objects merged and lists joined without repeats. For a developer who wants
// to see what a manifest must hold. Throws std::logic_error for a record of an unregistered class and
// std::ios_base::failure when the file cannot be written.
void DumpTestsData(const std::filesystem::path& path,
                   const std::vector<std::shared_ptr<framework::IAbTestData>>& records);

}  // namespace sdk::ab_tests
