/*
 * Turns a Report into one string of HTML, semicolon-separated CSV or LaTeX. writeParts() walks the
 * report once and hands its parts, in a fixed order, to a Document; the three document classes
 * here append their own markup to a public string, which toHtml(), toCsv() and toLatex() return.
 * title() assigns that string instead of appending to it, so it has to be the first call. Escaping
 * happens where a text is written, so the report has to hold plain, unescaped text. For LaTeX,
 * wide tables are also split into column groups and long ones into runs of rows.
 */
#include "report/Report.h"

#include <algorithm>

namespace report {

namespace {

// Rows may differ in length, so the longest one decides; a table without rows gives 0.
std::size_t columnCount(const TextTable &table)
{
    std::size_t count = 0;
    for (const Row &row : table)
        count = std::max(count, row.size());
    return count;
}

// Reads a ragged table as if it were rectangular: a cell past the end of its row is blank. The
// result is a reference, into the row when the cell exists, so it must not outlive that row.
const std::string &cellOf(const Row &row, std::size_t c)
{
    // Static because a reference to it is returned and has to stay valid after the call.
    static const std::string empty;
    return c < row.size() ? row[c] : empty;
}

// The table cut to column 0 and the columns first..last.
TextTable columnsOf(const TextTable &table, int first, int last)
{
    TextTable out;
    out.reserve(table.size());
    for (const Row &row : table) {
        Row part;
        // The labels and both ends of the range: columns 3..5 make 5 - 3 + 2 = 4 cells. Short rows
        // are padded through cellOf(), so each row of the result has this same length.
        part.reserve(std::size_t(last - first + 2));
        part.push_back(cellOf(row, 0));
        for (int c = first; c <= last; ++c)
            part.push_back(cellOf(row, std::size_t(c)));
        out.push_back(std::move(part));
    }
    return out;
}

// Each outcome line as its own piece: the box's carriage returns.
std::vector<std::string> linesOf(const std::string &text)
{
    // A '\r', a '\n' or the pair "\r\n" ends a line: "a\r\nb\rc" gives a, b, c. A break at the
    // very end leaves a blank last line, and an empty text gives one blank line, so the result is
    // never empty.
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find_first_of("\r\n", from);
        lines.push_back(text.substr(from, at == std::string::npos ? at : at - from));
        if (at == std::string::npos) break;
        from = at + 1;
        // Steps over the second half of a "\r\n" pair, which would otherwise count as a break of
        // its own and add a blank line.
        if (text[at] == '\r' && from < text.size() && text[from] == '\n') ++from;
    }
    return lines;
}

// The heading is a bare tag name such as "h2"; it goes into the opening and the closing tag
// unescaped.
std::string htmlBlock(const Block &block, const char *heading)
{
    std::string out = std::string("<") + heading + ">" + escapeHtml(block.title) + "</" + heading + ">\n";
    // The replacement below overwrites the first seven characters, the length of "<table>", so the
    // text from toHtmlTable() has to begin with exactly that tag, without attributes.
    std::string table = toHtmlTable(block.table, 1);
    // Borders and spacing as attributes too: a word processor's HTML reader
    // takes them where it ignores the style.
    table.replace(0, 7, "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
    return out + table + '\n';
}

// Quotes a field only when it holds the separator, a quote or a line break, and doubles the quotes
// inside: a"b becomes "a""b". A comma needs no quoting here, so 1,5 stays as it is.
std::string csvField(const std::string &text)
{
    if (text.find_first_of(";\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '"') out += '"';
        out += ch;
    }
    return out + '"';
}

void csvLine(std::string &out, const Row &row)
{
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (c > 0) out += ';';
        out += csvField(row[c]);
    }
    out += "\r\n";
}

void csvBlock(std::string &out, const Block &block)
{
    out += csvField(block.title) + "\r\n";
    for (const Row &row : block.table)
        csvLine(out, row);
}

// Cuts a table first by columns, then by rows, so all the rows of one column group come before the
// next group starts. Each piece is a complete tabular under its own heading. A table without rows,
// or with labels alone, writes nothing, not even its title.
void latexBlock(std::string &out, const Block &block)
{
    const TextTable &table = block.table;
    if (table.empty()) return;
    // Each character counted alike: an estimate that keeps a piece within
    // the width of a page in \small.
    PageFit fit;
    fit.textWidth = [](const std::string &t) {
        double chars = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so characters are
        // counted and not bytes: "Крок" is 8 bytes but 4 characters.
        for (unsigned char ch : t)
            chars += (ch & 0xC0) != 0x80 ? 1 : 0;
        return chars;
    };
    fit.cellPadding = 2;
    fit.pageWidth = LatexColumnWidth;
    const auto groups = columnGroupsOf(table, fit);
    for (const auto &group : groups) {
        const TextTable part = columnsOf(table, group.first, group.second);
        const std::size_t columns = part.front().size();
        // A column group holds at least one value column, so columns is at least 2 and the
        // subtraction cannot wrap around. Four columns give "lrrr": labels to the left, values to
        // the right.
        const std::string alignments = "l" + std::string(columns - 1, 'r');
        const std::size_t bodyRows = table.size() - 1;
        // Row 0 is the header, so body rows count from 1: 85 of them make the pieces 1..40, 41..80
        // and 81..85. The test for from == 1 lets a table with only a header still produce one
        // piece.
        for (std::size_t from = 1; from == 1 || from <= bodyRows; from += LatexRowsPerPiece) {
            // The column range is named only when the table was split by columns; pieces split by
            // rows alone repeat the same title. The group's numbers refer to the whole table, so
            // the title is built from block and not from part.
            const std::string title = groups.size() > 1 ? groupTitle(block, group) : block.title;
            out += "\\subsection*{" + escapeLatex(title) + "}\n";
            out += "\\begin{tabular}{|" + alignments + "|}\n\\hline\n";
            auto row = [&](const Row &r) {
                for (std::size_t c = 0; c < columns; ++c) {
                    if (c > 0) out += " & ";
                    out += escapeLatex(cellOf(r, c));
                }
                out += " \\\\\n";
            };
            row(part.front());
            out += "\\hline\n";
            const std::size_t to = std::min(bodyRows, from + LatexRowsPerPiece - 1);
            for (std::size_t r = from; r <= to; ++r)
                row(part[r]);
            out += "\\hline\n\\end{tabular}\n\n";
            if (bodyRows == 0) break;
        }
    }
}

} // namespace

// Fills each group greedily from the left, starting again from the label width. With widths 10,
// 30, 40, 30 and a budget of 100, columns 1 and 2 bring the sum to 80; column 3 would make it 110,
// so the groups are {1, 2} and {3, 3}. Without value columns the result is empty.
std::vector<std::pair<int, int>> columnGroups(const std::vector<double> &widths, double budget)
{
    std::vector<std::pair<int, int>> groups;
    const int count = int(widths.size());
    if (count <= 1) return groups;
    const double labels = widths[0];
    int first = 1;
    double used = labels;
    for (int c = 1; c < count; ++c) {
        const double w = widths[std::size_t(c)];
        // A group's first column is taken whatever its width; otherwise an oversized column would
        // close an empty group before it. A sum exactly equal to the budget still fits.
        if (c > first && used + w > budget) {
            groups.emplace_back(first, c - 1);
            first = c;
            used = labels;
        }
        used += w;
    }
    groups.emplace_back(first, count - 1);
    return groups;
}

// The padding is added to every cell before the maximum is taken, so it counts once per column.
// fit.textWidth has to be set, since calling an empty std::function throws.
std::vector<std::pair<int, int>> columnGroupsOf(const TextTable &table, const PageFit &fit)
{
    const int count = int(columnCount(table));
    // Sized by the longest row, so the index below stays in range for every row.
    std::vector<double> widths(std::size_t(count), 0.0);
    for (const Row &row : table)
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], fit.textWidth(row[c]) + fit.cellPadding);
    return columnGroups(widths, fit.pageWidth);
}

// Takes the names from the header row, so the block's table must not be empty. A column the header
// does not reach gets a blank name.
std::string groupTitle(const Block &block, const std::pair<int, int> &group)
{
    const Row &head = block.table.front();
    return block.title + " (стовпці " + cellOf(head, std::size_t(group.first)) + "–"
           + cellOf(head, std::size_t(group.second)) + ")";
}

// Works in one pass over the bytes, so the braces and backslashes it adds are not escaped again.
// Bytes of multi-byte UTF-8 characters are all 0x80 or above and match no case, so they pass
// through unchanged.
std::string escapeLatex(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '\\': out += "\\textbackslash{}"; break;
        case '&':
        case '%':
        case '$':
        case '#':
        case '_':
        case '{':
        case '}':
            out += '\\';
            out += ch;
            break;
        case '~': out += "\\textasciitilde{}"; break;
        case '^': out += "\\textasciicircum{}"; break;
        default: out += ch;
        }
    }
    return out;
}

// The order of calls is part of the contract: documents rely on title() coming first and end()
// last, and a heading from section() applies to the blocks and notes that follow it.
void writeParts(const Report &report, Document &document)
{
    document.title(report.title);
    document.facts(report.facts);
    document.source(report.source);
    if (report.picture) document.picture(*report.picture);
    document.section(report.stepsTitle);
    for (const Block &block : report.steps)
        document.step(block);
    for (const std::string &note : report.notes)
        document.note(note);
    if (!report.analysisTitle.empty()) {
        document.section(report.analysisTitle);
        for (const Block &block : report.analysis)
            document.step(block);
        for (const std::string &line : report.analysisLines)
            document.note(line);
    }
    document.section(report.outcomeTitle);
    // Either branch gives at least one line, so outcome() is never handed an empty list.
    document.outcome(report.outcome.empty() ? std::vector<std::string>{report.noOutcome} : linesOf(report.outcome));
    document.end();
}

namespace {

// Headings nest by level: h1 for the report, h2 for the source table and the sections, h3 for the
// step and analysis blocks.
class HtmlDocument final : public Document {
public:
    std::string out;

    void title(const std::string &text) override
    {
        // The title is used twice, in the head and as the visible h1. The facts table loses its
        // borders because "table.facts td" is more specific than the general "th, td" rule.
        out = "<!DOCTYPE html>\n<html lang=\"uk\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escapeHtml(text)
              + "</title>\n<style>\n"
                "body { font-family: 'DejaVu Sans', sans-serif; font-size: 9pt; }\n"
                "h1 { font-size: 14pt; } h2 { font-size: 12pt; } h3 { font-size: 10pt; }\n"
                "table { border-collapse: collapse; margin-bottom: 8pt; }\n"
                "th, td { border: 1px solid #808080; text-align: right; white-space: nowrap; }\n"
                "th { background-color: #e8e8e8; }\n"
                "table.facts td { border: none; text-align: left; }\n"
                "</style>\n</head>\n<body>\n<h1>"
              + escapeHtml(text) + "</h1>\n";
    }
    void facts(const std::vector<std::pair<std::string, std::string>> &facts) override
    {
        out += "<table class=\"facts\">\n";
        for (const auto &[name, value] : facts)
            out += "<tr><td>" + escapeHtml(name) + "</td><td><b>" + escapeHtml(value) + "</b></td></tr>\n";
        out += "</table>\n";
    }
    void source(const Block &block) override { out += htmlBlock(block, "h2"); }
    void picture(const Picture &picture) override
    {
        // Goes through section() so that the picture gets the same h2 as the other parts. The
        // image is embedded as a data URI, so the HTML needs no file beside it.
        section(picture.title);
        out += "<p><img alt=\"" + escapeHtml(picture.title) + "\" width=\"" + std::to_string(picture.width)
               + "\" height=\"" + std::to_string(picture.height) + "\" src=\"data:image/png;base64," + picture.pngBase64
               + "\"></p>\n";
    }
    void section(const std::string &title) override { out += "<h2>" + escapeHtml(title) + "</h2>\n"; }
    void step(const Block &block) override { out += htmlBlock(block, "h3"); }
    void note(const std::string &line) override { out += "<p>" + escapeHtml(line) + "</p>\n"; }
    void outcome(const std::vector<std::string> &lines) override
    {
        out += "<p>";
        for (std::size_t i = 0; i < lines.size(); ++i)
            out += (i ? "<br>" : "") + escapeHtml(lines[i]);
        out += "</p>\n";
    }
    void end() override { out += "</body>\n</html>\n"; }
};

// Blank lines separate the parts: section() and step() each write one before their text. The
// picture is dropped, as the base class's empty picture() stays in force.
class CsvDocument final : public Document {
public:
    std::string out;

    void title(const std::string &text) override { out = "\xEF\xBB\xBF" + csvField(text) + "\r\n"; }
    void facts(const std::vector<std::pair<std::string, std::string>> &facts) override
    {
        for (const auto &[name, value] : facts)
            csvLine(out, {name, value});
        // This blank line sets the facts apart from the source table, which is why source() adds
        // none of its own.
        out += "\r\n";
    }
    void source(const Block &block) override { csvBlock(out, block); }
    void section(const std::string &title) override { out += "\r\n" + csvField(title) + "\r\n"; }
    void step(const Block &block) override
    {
        out += "\r\n";
        csvBlock(out, block);
    }
    void note(const std::string &line) override
    {
        if (!inNotes_) out += "\r\n"; // the notes apart from the last block
        inNotes_ = true;
        out += csvField(line) + "\r\n";
    }
    void outcome(const std::vector<std::string> &lines) override
    {
        for (const std::string &line : lines)
            out += csvField(line) + "\r\n";
    }

private:
    bool inNotes_ = false;
};

// Source, step and analysis blocks all go through latexBlock() and so may span several tabulars.
// Like the CSV, this document leaves the picture out.
class LatexDocument final : public Document {
public:
    std::string out;

    void title(const std::string &text) override
    {
        // Everything up to \begin{document} is the preamble, and the character declarations belong
        // there, after inputenc. \ensuremath lets a sign work in running text and inside math
        // alike. A new sign in the report's texts that the fonts and inputenc lack needs its own
        // line here.
        out = "\\documentclass[a4paper]{article}\n"
              "\\usepackage[utf8]{inputenc}\n"
              "\\usepackage[T2A]{fontenc}\n"
              "\\usepackage[ukrainian]{babel}\n"
              "\\usepackage[margin=15mm]{geometry}\n"
              // The signs the program writes that T2A's fonts and inputenc
              // do not know by themselves: the analysis's ∈ ∞ ∂ ᵀ, the
              // relations, the minus, the free variable's x′ and x″, the
              // arrow of a goal, the dual variables' subscripts.
              "\\DeclareUnicodeCharacter{2208}{\\ensuremath{\\in}}\n"
              "\\DeclareUnicodeCharacter{221E}{\\ensuremath{\\infty}}\n"
              "\\DeclareUnicodeCharacter{2202}{\\ensuremath{\\partial}}\n"
              "\\DeclareUnicodeCharacter{1D40}{\\ensuremath{^{\\mathsf{T}}}}\n"
              "\\DeclareUnicodeCharacter{2264}{\\ensuremath{\\le}}\n"
              "\\DeclareUnicodeCharacter{2265}{\\ensuremath{\\ge}}\n"
              "\\DeclareUnicodeCharacter{2260}{\\ensuremath{\\ne}}\n"
              "\\DeclareUnicodeCharacter{2212}{\\ensuremath{-}}\n"
              "\\DeclareUnicodeCharacter{00B7}{\\ensuremath{\\cdot}}\n"
              "\\DeclareUnicodeCharacter{00D7}{\\ensuremath{\\times}}\n"
              "\\DeclareUnicodeCharacter{2032}{\\ensuremath{'}}\n"
              "\\DeclareUnicodeCharacter{2033}{\\ensuremath{''}}\n"
              "\\DeclareUnicodeCharacter{2192}{\\ensuremath{\\to}}\n"
              "\\DeclareUnicodeCharacter{2080}{\\ensuremath{_{0}}}\n"
              "\\DeclareUnicodeCharacter{2081}{\\ensuremath{_{1}}}\n"
              "\\DeclareUnicodeCharacter{2082}{\\ensuremath{_{2}}}\n"
              "\\DeclareUnicodeCharacter{2083}{\\ensuremath{_{3}}}\n"
              "\\DeclareUnicodeCharacter{2084}{\\ensuremath{_{4}}}\n"
              "\\DeclareUnicodeCharacter{2085}{\\ensuremath{_{5}}}\n"
              "\\DeclareUnicodeCharacter{2086}{\\ensuremath{_{6}}}\n"
              "\\DeclareUnicodeCharacter{2087}{\\ensuremath{_{7}}}\n"
              "\\DeclareUnicodeCharacter{2088}{\\ensuremath{_{8}}}\n"
              "\\DeclareUnicodeCharacter{2089}{\\ensuremath{_{9}}}\n"
              "\\DeclareUnicodeCharacter{2026}{\\ldots}\n"
              "\\DeclareUnicodeCharacter{00A0}{~}\n"
              "\\DeclareUnicodeCharacter{2009}{\\,}\n"
              "\\DeclareUnicodeCharacter{202F}{\\,}\n"
              "\\begin{document}\n\\small\n"
              "\\section*{"
              + escapeLatex(text) + "}\n\n";
    }
    void facts(const std::vector<std::pair<std::string, std::string>> &facts) override
    {
        out += "\\begin{tabular}{ll}\n";
        for (const auto &[name, value] : facts)
            out += escapeLatex(name) + " & \\textbf{" + escapeLatex(value) + "} \\\\\n";
        out += "\\end{tabular}\n\n";
    }
    void source(const Block &block) override { latexBlock(out, block); }
    void section(const std::string &title) override { out += "\\section*{" + escapeLatex(title) + "}\n\n"; }
    void step(const Block &block) override { latexBlock(out, block); }
    // The blank line after the text ends the paragraph, so each note stands on its own.
    void note(const std::string &line) override { out += escapeLatex(line) + "\n\n"; }
    void outcome(const std::vector<std::string> &lines) override
    {
        for (std::size_t i = 0; i < lines.size(); ++i)
            out += (i ? "\\\\\n" : "") + escapeLatex(lines[i]);
        out += "\n";
    }
    void end() override { out += "\n\\end{document}\n"; }
};

} // namespace

std::string toHtml(const Report &report)
{
    HtmlDocument document;
    writeParts(report, document);
    return document.out;
}

// A new document for every call matters here, since the notes flag has to start as false.
std::string toCsv(const Report &report)
{
    CsvDocument document;
    writeParts(report, document);
    return document.out;
}

std::string toLatex(const Report &report)
{
    LatexDocument document;
    writeParts(report, document);
    return document.out;
}

} // namespace report
