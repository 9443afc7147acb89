#pragma once
// The lab report of one problem: what was asked (m, n, the goal, the basis,
// the source table), every block of the step log and the last outcome box,
// all as texts the way the window's grids and box showed them; and its
// documents: HTML (for a browser, a word processor and the printed page),
// CSV and LaTeX. A problem in two variables adds the graphical method's
// picture after the source table (HTML and the printed page; a table of
// numbers has no place for it).
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "report/TextTable.h"

namespace report {

// A titled table: row 0 holds the column titles, column 0 the row labels.
struct Block {
    std::string title;
    TextTable table;
};

// The picture as its documents take it: an SVG document for the printed
// page (drawn as lines at any resolution) and the same as PNG in base64 for
// HTML (which every browser and word processor shows), both width x height
// pixels at 96 per inch.
struct Picture {
    std::string title;
    std::string svg;
    std::string pngBase64;
    int width = 0;
    int height = 0;
};

struct Report {
    std::string title;
    std::vector<std::pair<std::string, std::string>> facts; // name, value
    Block source;
    std::optional<Picture> picture;
    std::string stepsTitle;
    std::vector<Block> steps;
    // Lines under the last block (what the fractions view says of its replay).
    std::vector<std::string> notes;
    // The analysis of the optimum, when the window shows it: a section of
    // its own with its tables (the variables, the constraints) and its lines
    // (the dual problem, the notes); no section when the title is empty.
    std::string analysisTitle;
    std::vector<Block> analysis;
    std::vector<std::string> analysisLines;
    std::string outcomeTitle;
    std::string outcome;   // lines separated by '\r', as in the box; may be empty
    std::string noOutcome; // shown instead of an empty outcome
};

// How a block fits a printed page: the width of a cell's text, the padding
// added to every cell and the width of the page, all in one unit.
struct PageFit {
    std::function<double(const std::string &)> textWidth;
    double cellPadding = 0;
    double pageWidth = 0;
};

// Consecutive groups [first, last] of the value columns 1..count-1 such that
// column 0 (the labels, repeated in every group) and the group fit within
// budget together, given each column's width; a column wider than the
// budget by itself forms its own group.
std::vector<std::pair<int, int>> columnGroups(const std::vector<double> &widths, double budget);

// The column groups of a table on a page: columnGroups over the widths of
// its columns (their widest text and the padding).
std::vector<std::pair<int, int>> columnGroupsOf(const TextTable &table, const PageFit &fit);
// The title of one group of a split block: "Крок 0: (стовпці X1–X9)".
std::string groupTitle(const Block &block, const std::pair<int, int> &group);

// The parts of a report, each written its own way by every document (HTML,
// CSV, LaTeX, the printed page); writeParts() gives them in the order that
// all of them share: the title, the facts, the source table, the log's
// section with its blocks and the notes under them, the analysis's section
// with its tables and lines (each table as a block, each line as a note),
// the outcome's section;
// the picture, when there is one, after the source table.
class Document {
public:
    virtual ~Document() = default;
    virtual void title(const std::string &text) = 0;
    virtual void facts(const std::vector<std::pair<std::string, std::string>> &facts) = 0;
    virtual void source(const Block &block) = 0;
    // With its own heading; a document of tables alone leaves it out.
    virtual void picture(const Picture &) {}
    virtual void section(const std::string &title) = 0;
    virtual void step(const Block &block) = 0;
    virtual void note(const std::string &line) = 0;
    // The outcome box's lines, or the one line said instead of none.
    virtual void outcome(const std::vector<std::string> &lines) = 0;
    virtual void end() {}
};
void writeParts(const Report &report, Document &document);

// A whole HTML document, a table a block (a browser or a word processor
// lays them out).
std::string toHtml(const Report &report);

// Semicolon-separated lines in UTF-8 with a byte-order mark, the way a
// spreadsheet of a comma-decimal locale reads them: a title line per
// section, the tables row by row, an empty line between sections.
std::string toCsv(const Report &report);

// A LaTeX document: each block as `tabular` pieces of at most
// LatexRowsPerPiece rows and LatexColumnWidth characters, every piece with
// the labels and the column titles.
inline constexpr int LatexRowsPerPiece = 40;
inline constexpr int LatexColumnWidth = 100;
std::string toLatex(const Report &report);
std::string escapeLatex(std::string_view text);

} // namespace report
