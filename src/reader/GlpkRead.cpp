/*
 * Runs GLPK's readers on a file, keeps what GLPK says meanwhile, and carries a problem's numbers
 * past the plain format's rounding. A GlpkOutput has to be alive before readWithGlpk, which may
 * take back part of its text. exactValues writes the numbers and applyExactValues sets them in a
 * problem of the same shape, so the two must agree on tags and field order. gridSizeOf counts from
 * the kinds of bounds alone, without building a grid.
 */
#include "reader/GlpkRead.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <vector>

namespace reader {

// GLPK holds one hook, so a second object would take over the output, and the end of either
// unhooks both.
GlpkOutput::GlpkOutput() { glp_term_hook(&GlpkOutput::hook, this); }

GlpkOutput::~GlpkOutput() { glp_term_hook(nullptr, nullptr); }

int GlpkOutput::hook(void *info, const char *s)
{
    static_cast<GlpkOutput *>(info)->add(s);
    return 1; // nothing reaches the terminal
}

void GlpkOutput::add(const char *s)
{
    for (; *s; ++s) {
        // Once a character has gone to the ring the head takes no more, which keeps the text in
        // order. tailEnd_ is the next place to write.
        if (!cut_ && headSize_ < head_.size()) {
            head_[headSize_++] = *s;
            continue;
        }
        cut_ = true;
        tail_[tailEnd_++] = *s;
        if (tailEnd_ == tail_.size()) {
            tailEnd_ = 0;
            tailFull_ = true;
        }
    }
}

void GlpkOutput::rewind(std::size_t mark)
{
    if (cut_ || mark > headSize_) return; // past the head: keep it all
    headSize_ = mark;
}

std::string GlpkOutput::text() const
{
    std::string t(head_.data(), headSize_);
    if (cut_) {
        t += "\n…\n";
        // Oldest first: after 8195 characters past the head tailEnd_ is 3, places 3 to 8191 hold
        // the older ones and 0 to 2 the newest. Until the ring has gone round, the places from
        // tailEnd_ on are unwritten and must not be read.
        if (tailFull_) t.append(tail_.data() + tailEnd_, tail_.size() - tailEnd_);
        t.append(tail_.data(), tailEnd_);
    }
    return t;
}

bool GlpkOutput::contains(const char *words) const { return text().find(words) != std::string::npos; }

bool readWithGlpk(const char *path, Format format, glp_prob *p, GlpkOutput &output)
{
    switch (format) {
    case Format::Lp: return glp_read_lp(p, nullptr, path) == 0;
    case Format::Mps: {
        // Free MPS first (names without blanks, the common case), then the
        // fixed columns; a refusal speaks of the free form.
        if (glp_read_mps(p, GLP_MPS_FILE, nullptr, path) == 0) return true;
        // Taken after the free reading, so that rewind drops just the fixed one's messages.
        const std::size_t freeSaid = output.mark();
        glp_erase_prob(p);
        if (glp_read_mps(p, GLP_MPS_DECK, nullptr, path) == 0) return true;
        output.rewind(freeSaid);
        return false;
    }
    case Format::MathProg: {
        glp_tran *tran = glp_mpl_alloc_wksp();
        // Stops at the first step that fails. The 0 has the model file's data section read too.
        // The workspace must outlive glp_mpl_build_prob and is freed whether or not the reading
        // succeeded.
        const bool read = glp_mpl_read_model(tran, path, 0) == 0 && glp_mpl_generate(tran, nullptr) == 0;
        if (read) glp_mpl_build_prob(tran, p);
        glp_mpl_free_wksp(tran);
        return read;
    }
    }
    return false;
}

namespace {

// %a loses no bits: 0.1 becomes 0x1.999999999999ap-4. count picks the form: 1 for an index and a
// value, 2 for an index and two values, otherwise two indices and a value.
void line(std::string &to, const char *tag, int a, int b, double x, double y, int count)
{
    char buffer[128];
    if (count == 1)
        std::snprintf(buffer, sizeof buffer, "%s %d %a\n", tag, a, x);
    else if (count == 2)
        std::snprintf(buffer, sizeof buffer, "%s %d %a %a\n", tag, a, x, y);
    else
        std::snprintf(buffer, sizeof buffer, "%s %d %d %a\n", tag, a, b, x);
    to += buffer;
}

} // namespace

std::string exactValues(glp_prob *p)
{
    const int rows = glp_get_num_rows(p), cols = glp_get_num_cols(p);
    std::string s;
    for (int j = 0; j <= cols; ++j)
        line(s, "c", j, 0, glp_get_obj_coef(p, j), 0, 1);
    for (int i = 1; i <= rows; ++i)
        line(s, "r", i, 0, glp_get_row_lb(p, i), glp_get_row_ub(p, i), 2);
    for (int j = 1; j <= cols; ++j)
        line(s, "b", j, 0, glp_get_col_lb(p, j), glp_get_col_ub(p, j), 2);
    std::vector<int> index(std::size_t(cols) + 1);
    std::vector<double> value(std::size_t(cols) + 1);
    for (int i = 1; i <= rows; ++i) {
        const int length = glp_get_mat_row(p, i, index.data(), value.data());
        for (int k = 1; k <= length; ++k)
            line(s, "a", i, index[std::size_t(k)], value[std::size_t(k)], 0, 3);
    }
    return s;
}

// Objective and bounds are set as they are read, so a false return can leave p partly changed.
bool applyExactValues(glp_prob *p, const std::string &values)
{
    const int rows = glp_get_num_rows(p), cols = glp_get_num_cols(p);
    std::istringstream in(values);
    std::string tag, x, y;
    std::map<int, std::map<int, double>> matrix;
    // The whole token must be a number. strtod reads hexadecimal floats, which stream extraction
    // does not do reliably.
    const auto number = [](const std::string &text, double &v) {
        char *end = nullptr;
        v = std::strtod(text.c_str(), &end);
        return end && *end == 0 && !text.empty();
    };
    while (in >> tag) {
        int a = 0, b = 0;
        double u = 0, v = 0;
        if (!(in >> a)) return false;
        if (tag == "c") {
            if (!(in >> x) || !number(x, u) || a < 0 || a > cols) return false;
            glp_set_obj_coef(p, a, u);
        } else if (tag == "r" || tag == "b") {
            if (!(in >> x >> y) || !number(x, u) || !number(y, v) || a < 1 || a > (tag == "r" ? rows : cols))
                return false;
            // The kind stays the plain format's; only the values are exact.
            if (tag == "r")
                glp_set_row_bnds(p, a, glp_get_row_type(p, a), u, v);
            else
                glp_set_col_bnds(p, a, glp_get_col_type(p, a), u, v);
        } else if (tag == "a") {
            if (!(in >> b >> x) || !number(x, u) || a < 1 || a > rows || b < 1 || b > cols) return false;
            // Gathered by row first, since glp_set_mat_row replaces a whole row at once.
            matrix[a][b] = u;
        } else {
            return false;
        }
    }
    std::vector<int> index(std::size_t(cols) + 1);
    std::vector<double> value(std::size_t(cols) + 1);
    for (const auto &[i, row] : matrix) {
        // The same elements as the plain format's row, or nothing is trusted.
        if (glp_get_mat_row(p, i, nullptr, nullptr) != int(row.size())) return false;
        int k = 0;
        for (const auto &[j, v] : row) {
            ++k;
            index[std::size_t(k)] = j;
            value[std::size_t(k)] = v;
        }
        glp_set_mat_row(p, i, k, index.data(), value.data());
    }
    return true;
}

GridSize gridSizeOf(glp_prob *p)
{
    const int rows = glp_get_num_rows(p), cols = glp_get_num_cols(p);
    GridSize s;
    s.n = cols;
    for (int i = 1; i <= rows; ++i) {
        const int type = glp_get_row_type(p, i);
        if (type == GLP_FR) continue;
        // A ranged row becomes two inequalities with a slack each; an equation needs no slack.
        s.m += type == GLP_DB ? 2 : 1;
        if (type != GLP_FX) s.n += type == GLP_DB ? 2 : 1;
    }
    for (int j = 1; j <= cols; ++j) {
        const int type = glp_get_col_type(p, j);
        // No lower bound means a negative part; an upper bound adds a row and its slack. A column
        // with just an upper bound thus adds 1 to m and 2 to n beyond itself.
        if (type == GLP_FR || type == GLP_UP) ++s.n;
        if (type == GLP_UP || type == GLP_DB || type == GLP_FX) {
            ++s.m;
            ++s.n;
        }
    }
    // At least one column more than rows, and no fewer than two: an empty problem gives m = 0, n =
    // 2.
    s.n = std::max({s.n, s.m + 1, 2L});
    return s;
}

} // namespace reader
