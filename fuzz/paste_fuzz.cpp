// libFuzzer target over the paste reader: the clipboard's separated text
// (tabs, semicolons, lines, quoted cells) and its HTML table, read as
// «Вставити» reads them. Built and run by scripts/fuzz.sh paste. Besides
// crashes and sanitizer reports it stops on a broken invariant:
//   - separated text gives one row per line, each of at least one cell, and
//     no cell holds a line end or more bytes than the text;
//   - a table written as tab-separated text reads back as the same table;
//   - an HTML table reads as a rectangle of cells;
//   - a table written as the program's HTML reads back as the same table
//     (each cell's blanks collapsed, as a word processor shows them).
//
// The first byte picks the mode, the rest is its input:
//   0: a text read as separated text
//   1: a table (rows split at line ends, cells at tabs) written and read back
//   2: a text read as the HTML of the clipboard, and as HTML with the text
//   3: a table of printable cells written as HTML and read back
#include <QGuiApplication>
#include <QMimeData>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/TextTable.h"
#include "ui/output/GridPaste.h"

namespace {

[[noreturn]] void broken(const char *what, const std::string &detail)
{
    std::fprintf(stderr, "\n*** invariant broken: %s\n    %s\n", what, detail.c_str());
    std::abort();
}

std::string show(const report::TextTable &table)
{
    std::string out;
    for (const report::Row &row : table) {
        out += "[";
        for (std::size_t c = 0; c < row.size(); ++c)
            out += (c > 0 ? "|" : "") + row[c];
        out += "]\n";
    }
    return out;
}

// Lines as the reader counts them: ended by "\r\n", "\n" or "\r", the last
// one only when something follows its end.
std::size_t lineCount(std::string_view text)
{
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\r' || text[i] == '\n') ++lines;
    }
    const char last = text.empty() ? '\n' : text.back();
    return lines + (last == '\r' || last == '\n' ? 0 : 1);
}

void checkSeparated(std::string_view text)
{
    const report::TextTable table = report::parseDelimited(text);
    if (table.size() != lineCount(text))
        broken("separated text", std::to_string(table.size()) + " rows of " + std::to_string(lineCount(text))
                                     + " lines:\n" + show(table));
    std::size_t bytes = 0;
    for (const report::Row &row : table) {
        if (row.empty()) broken("separated text", "a row without cells");
        for (const std::string &cell : row) {
            if (cell.find_first_of("\r\n") != std::string::npos) broken("separated text", "a cell holds a line end");
            bytes += cell.size();
        }
    }
    if (bytes > text.size()) broken("separated text", "the cells hold more bytes than the text:\n" + show(table));
}

// A table cut from the input: rows at "\n", cells at tabs; "\r" dropped and
// a quote at a cell's start made an apostrophe, which tab-separated text
// cannot carry as they are.
report::TextTable tableOf(std::string_view text)
{
    report::TextTable table(1, report::Row(1));
    for (const char ch : text) {
        if (ch == '\n')
            table.emplace_back(1);
        else if (ch == '\t')
            table.back().emplace_back();
        else if (ch != '\r')
            table.back().back().push_back(ch == '"' && table.back().back().empty() ? '\'' : ch);
    }
    return table;
}

void checkTabRoundTrip(std::string_view text)
{
    report::TextTable table = tableOf(text);
    bool tabs = false;
    for (const report::Row &row : table)
        tabs = tabs || row.size() > 1;
    // Without a tab the text is read by other rules; an empty last line is
    // the line end after the last row.
    if (!tabs || (table.back().size() == 1 && table.back()[0].empty())) return;
    const std::string written = report::toTabSeparated(table);
    const report::TextTable back = report::parseDelimited(written);
    if (back != table) broken("tab-separated round trip", "wrote\n" + show(table) + "read\n" + show(back));
}

report::TextTable fromClipboard(const QString &html, const QString *text)
{
    QMimeData mime;
    mime.setHtml(html);
    if (text) mime.setText(*text);
    return ui::GridPaste::tableOf(mime);
}

void checkHtml(std::string_view bytes)
{
    const QString text = QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
    const report::TextTable table = fromClipboard(text, nullptr);
    for (const report::Row &row : table)
        if (row.size() != table.front().size()) broken("HTML table", "rows of different lengths:\n" + show(table));
    fromClipboard(text, &text);
}

std::string simplified(const std::string &cell) { return QString::fromStdString(cell).simplified().toStdString(); }

void checkHtmlRoundTrip(std::string_view bytes)
{
    if (bytes.empty()) return;
    const int headerRows = static_cast<unsigned char>(bytes[0]) % 3;
    bytes.remove_prefix(1);
    report::TextTable table = tableOf(bytes);
    std::size_t columns = 0;
    for (const report::Row &row : table)
        columns = std::max(columns, row.size());
    for (report::Row &row : table) {
        row.resize(columns);
        for (std::string &cell : row)
            for (char &ch : cell)
                if (static_cast<unsigned char>(ch) < 0x20 || static_cast<unsigned char>(ch) > 0x7E) ch = ' ';
    }
    const std::string html =
        "<html><head><meta charset=\"utf-8\"></head><body>" + report::toHtmlTable(table, headerRows) + "</body></html>";
    const report::TextTable back = fromClipboard(QString::fromStdString(html), nullptr);
    for (report::Row &row : table)
        for (std::string &cell : row)
            cell = simplified(cell);
    if (back != table) broken("HTML round trip", html + "\nwrote\n" + show(table) + "read\n" + show(back));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The HTML is read by Qt's text document, which needs the font database
    // of a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "paste_fuzz";
    static char *argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1) return 0;
    const int mode = data[0] % 4;
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    switch (mode) {
    case 0: checkSeparated(text); break;
    case 1: checkTabRoundTrip(text); break;
    case 2: checkHtml(text); break;
    case 3: checkHtmlRoundTrip(text); break;
    }
    return 0;
}
