/*
 * Turns tables of cell texts into tab-separated text and HTML, and reads delimited text back into
 * rows. The writers only append to a string, and the HTML one passes each cell through the
 * escaper. Reading works in two stages: the text is cut into lines under one separator chosen for
 * all of them, then each line is cut into cells. No state is kept between calls.
 */
#include "report/TextTable.h"

#include <algorithm>

namespace report {

std::string toTabSeparated(const TextTable &table)
{
    std::string out;
    for (std::size_t r = 0; r < table.size(); ++r) {
        // Put before each row but the first, so the text has no line end after its last row.
        if (r > 0) out += '\n';
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            if (c > 0) out += '\t';
            out += table[r][c];
        }
    }
    return out;
}

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character never equal these
    // ASCII ones.
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string toHtmlTable(const TextTable &table, int headerRows)
{
    std::string out = "<table>";
    for (std::size_t r = 0; r < table.size(); ++r) {
        const bool head = int(r) < headerRows;
        if (r == 0 && head) out += "<thead>";
        // With headerRows 1 and three rows, row 0 opens and closes the head and row 1 opens the
        // body.
        if (int(r) == headerRows) out += "<tbody>";
        out += "<tr>";
        for (const std::string &cell : table[r]) {
            out += head ? "<th>" : "<td>";
            out += escapeHtml(cell);
            out += head ? "</th>" : "</td>";
        }
        out += "</tr>";
        if (head && int(r) + 1 == headerRows) out += "</thead>";
    }
    if (int(table.size()) > headerRows) out += "</tbody>";
    out += "</table>";
    return out;
}

namespace {

// The cells of one line. A cell that starts with a double quote runs to the
// closing quote, separators included; "" inside it stands for one quote.
Row splitLine(std::string_view line, char separator)
{
    Row row;
    std::size_t i = 0;
    for (;;) {
        std::string cell;
        if (i < line.size() && line[i] == '"') {
            std::size_t j = i + 1;
            for (; j < line.size(); ++j) {
                if (line[j] != '"') {
                    cell += line[j];
                } else if (j + 1 < line.size() && line[j + 1] == '"') {
                    cell += '"';
                    ++j;
                } else {
                    break;
                }
            }
            i = j + 1; // past the closing quote; what follows it up to the separator is kept
            const std::size_t at = std::min(line.find(separator, std::min(i, line.size())), line.size());
            // An unclosed quote leaves i one past the line's end; at is then line.size(), so
            // substr, which would throw there, is skipped.
            if (i < at) cell += line.substr(i, at - i);
            i = at;
        } else {
            const std::size_t at = std::min(line.find(separator, i), line.size());
            cell = line.substr(i, at - i);
            i = at;
        }
        row.push_back(std::move(cell));
        // Tested after the push, so "a;" gives "a" and an empty cell, and an empty line gives one
        // empty cell.
        if (i >= line.size() || separator == '\n') break;
        ++i; // the separator
    }
    return row;
}

} // namespace

TextTable parseDelimited(std::string_view text)
{
    const bool tabs = text.find('\t') != std::string_view::npos;
    const bool semicolons = !tabs && text.find(';') != std::string_view::npos;
    const char separator = tabs ? '\t' : ';';

    TextTable rows;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", pos), text.size());
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Takes "\r\n" as one line end; otherwise the "\n" would add an empty row.
        if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;

        // Without a separator a line is one cell.
        Row row = splitLine(line, tabs || semicolons ? separator : '\n');
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace report
