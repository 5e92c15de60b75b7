/*
 * Reads and writes tables of text whose quotes and commas are escaped without enclosing the cell.
 * Reading goes from text to rows, from each row to cells, and into a grid stored by column;
 * writing puts out key and value pairs as lines. Escaping is a separate step that the saving
 * functions leave to their caller.
 */
#include "dormant/framework/util/csv_reader.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/core/text.h"
#include "framework/custom_debug.h"

namespace framework {
namespace {

constexpr std::string_view Quote = "\"";
constexpr std::string_view EscapedQuote = "\"\"";
constexpr std::string_view EscapedComma = "\",\"";

void WriteFile(const std::filesystem::path& path, std::string_view text, std::ios::openmode mode) {
    std::ofstream file(path, mode);
    // Flushes here because a failure while the destructor closes the file would go unnoticed; a
    // file that did not open fails this test too.
    if (!(file << text).flush()) {
        throw std::runtime_error("Cannot write " + path.string());
    }
}

}  // namespace

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t width = 0;
    for (const std::string& line : SplitCsvGridByRows(text)) {
        width = std::max(width, rows.emplace_back(SplitCsvLine(line)).size());
    }
    // Two rows, the wider of three cells, make 4 columns of 3 entries. Cells that a shorter row
    // lacks stay empty optionals, like the spare ones.
    Grid grid(width + 1, Grid::value_type(rows.size() + 1));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            grid[column][row] = std::move(rows[row][column]);
        }
    }
    return grid;
}

std::vector<std::string> CSVReader::SplitCsvGridByRows(std::string_view text) {
    std::vector<std::string> rows = engine::Split(text, '\n');
    std::erase_if(rows, [](const std::string& row) { return engine::Contains(row, CommentKey); });
    return rows;
}

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    const std::string text = engine::Replace(line, EscapedQuote, Quote);
    std::vector<std::string> cells;
    std::size_t start = 0;
    // A comma right after a quote is text, not a separator: a,x","y gives the cells a and x,y. The
    // pass at text.size() closes the last cell, and the empty check keeps an empty line from
    // yielding a cell.
    for (std::size_t index = 0; !text.empty() && index <= text.size(); ++index) {
        if (index == text.size() || (text[index] == ',' && (index == 0 || text[index - 1] != '"'))) {
            cells.push_back(engine::Replace(text.substr(start, index - start), EscapedComma, ","));
            start = index + 1;
        }
    }
    return cells;
}

void CSVReader::DebugOutputGrid(const Grid& grid) {
    // Stops before the spare row and passes over rows whose first cell is missing or empty.
    for (std::size_t row = 0; !grid.empty() && row + 1 < grid[0].size(); ++row) {
        if (grid[0][row].value_or("").empty()) {
            continue;
        }
        std::string line;
        for (std::size_t column = 0; column + 1 < grid.size(); ++column) {
            line += grid[column][row].value_or("") + ", ";
        }
        CustomDebug::Log(line);
    }
}

std::string CSVReader::GetJsonStringWithCsvFormat(std::string_view json) {
    // Quotes go first, or those that escape a comma would be doubled as well: a"b,c becomes
    // a""b","c.
    return engine::Replace(engine::Replace(json, Quote, EscapedQuote), ",", EscapedComma);
}

void CSVReader::SaveCSV(const std::vector<std::pair<std::string, std::string>>& keysData,
                        const std::filesystem::path& path) {
    std::string text;
    for (const auto& [key, value] : keysData) {
        text += engine::Format("{0},{1}\n", key, value);
    }
    WriteFile(path, text, std::ios::trunc);
}

void CSVReader::SaveLineToCSV(std::string_view key, std::string_view value, const std::string& fileName) {
    WriteFile("Assets/Resources/Texts/" + fileName + ".csv", engine::Format("{0},{1}\n", key, value),
              std::ios::app);
}

}  // namespace framework
