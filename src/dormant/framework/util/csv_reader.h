#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace framework {

// The kit's own dialect of comma-separated values: cells are never quoted, a double quote is doubled, and
// a comma inside a cell is written between double quotes.
class CSVReader {
public:
    // Indexed [column][row], with one spare column and one spare row.
    using Grid = std::vector<std::vector<std::optional<std::string>>>;

    static constexpr std::string_view CommentKey = "[@comment]";

    static Grid SplitCsvGrid(std::string_view text);
    static std::vector<std::string> SplitCsvGridByRows(std::string_view text);
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    static void DebugOutputGrid(const Grid& grid);
    static std::string GetJsonStringWithCsvFormat(std::string_view json);

    // For authoring tools. Both throw when the file cannot be written.
    static void SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
                        const std::filesystem::path& path);
    static void SaveLineToCSV(std::string_view key, std::string_view value, const std::string& fileName);
};

}  // namespace framework
