#pragma once
// A table of cell texts as it travels through the clipboard: tab-separated
// rows for spreadsheets and editors, an HTML table for word processors, and
// the rows read back from another program's text.
#include <string>
#include <string_view>
#include <vector>

namespace report {

using Row = std::vector<std::string>;
using TextTable = std::vector<Row>; // [row][column], UTF-8

// Cells joined by tabs, rows by "\n". Texts are written as they are: a grid
// cell holds neither tabs nor line breaks.
std::string toTabSeparated(const TextTable &table);

// "<table>" with the first headerRows rows in "<thead>" as "<th>" cells.
std::string toHtmlTable(const TextTable &table, int headerRows);

std::string escapeHtml(std::string_view text);

// Rows of a text from another program: lines end with "\r\n", "\n" or "\r";
// cells are split on tabs, or on ";" when the text has no tab at all (a CSV
// of a comma-decimal locale); otherwise each line is one cell. A last empty
// line (the line end after the last row) is dropped, and a cell wrapped in
// double quotes loses them ("" inside stands for one quote).
TextTable parseDelimited(std::string_view text);

} // namespace report
