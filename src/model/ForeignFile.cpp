#include "model/ForeignFile.h"

#include <glpk.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <vector>

#include "model/ExactNumber.h"
#include "state/ProblemState.h"

namespace model {

namespace {

// GLPK's terminal output while one reader runs: kept, not printed.
class CapturedOutput {
public:
    CapturedOutput() { glp_term_hook(&CapturedOutput::hook, this); }
    ~CapturedOutput() { glp_term_hook(nullptr, nullptr); }
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

    const std::string &text() const { return text_; }

private:
    static int hook(void *info, const char *s)
    {
        static_cast<CapturedOutput *>(info)->text_ += s;
        return 1;
    }
    std::string text_;
};

struct ProblemDeleter {
    void operator()(glp_prob *p) const { glp_delete_prob(p); }
};
struct TranslatorDeleter {
    void operator()(glp_tran *t) const { glp_mpl_free_wksp(t); }
};

// GLPK says "FILE:LINE: what"; the line of the first such message, and the
// messages that are not the reader's progress reports.
ForeignError explain(const std::string &path, const std::string &log)
{
    ForeignError e;
    std::string said;
    std::size_t pos = 0;
    while (pos < log.size()) {
        std::size_t eol = log.find('\n', pos);
        if (eol == std::string::npos) eol = log.size();
        std::string line = log.substr(pos, eol - pos);
        pos = eol + 1;
        const auto starts = [&](const char *prefix) { return line.rfind(prefix, 0) == 0; };
        if (line.empty() || starts("Reading ") || starts("Problem:") || starts("Objective:") || starts("Generating ")
            || starts("Model has been") || line.find(" were read") != std::string::npos
            || line.find(" was read") != std::string::npos || line.find(" non-zero") != std::string::npos)
            continue;
        if (line.rfind(path + ":", 0) == 0) {
            std::size_t i = path.size() + 1, j = i;
            while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j])))
                ++j;
            if (j > i && j < line.size() && line[j] == ':') {
                if (e.line == 0) e.line = std::stoi(line.substr(i, j - i));
                line = line.substr(j + 1);
                while (!line.empty() && line.front() == ' ')
                    line.erase(0, 1);
            }
        }
        said += (said.empty() ? "" : "\n") + line;
    }
    e.what = "GLPK не прочитав файл: " + (said.empty() ? std::string("без пояснень") : said);
    return e;
}

std::string columnName(glp_prob *p, int j)
{
    const char *name = glp_get_col_name(p, j);
    return name ? name : "x" + std::to_string(j);
}

} // namespace

std::optional<ForeignFormat> foreignFormatOf(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "lp") return ForeignFormat::Lp;
    if (ext == "mps") return ForeignFormat::Mps;
    if (ext == "mod") return ForeignFormat::MathProg;
    return std::nullopt;
}

bool readForeignFile(const std::string &path, ForeignFormat format, LinearProblem &out, ForeignError &error)
{
    std::unique_ptr<glp_prob, ProblemDeleter> p(glp_create_prob());
    {
        CapturedOutput output;
        bool read = false;
        switch (format) {
        case ForeignFormat::Lp: read = glp_read_lp(p.get(), nullptr, path.c_str()) == 0; break;
        case ForeignFormat::Mps: {
            // Free MPS first (names without blanks, the common case), then
            // the fixed columns; a refusal speaks of the free form.
            read = glp_read_mps(p.get(), GLP_MPS_FILE, nullptr, path.c_str()) == 0;
            if (!read) {
                const std::string freeLog = output.text();
                std::unique_ptr<glp_prob, ProblemDeleter> fixed(glp_create_prob());
                read = glp_read_mps(fixed.get(), GLP_MPS_DECK, nullptr, path.c_str()) == 0;
                if (read) {
                    p = std::move(fixed);
                } else {
                    error = explain(path, freeLog);
                    return false;
                }
            }
            break;
        }
        case ForeignFormat::MathProg: {
            std::unique_ptr<glp_tran, TranslatorDeleter> tran(glp_mpl_alloc_wksp());
            read = glp_mpl_read_model(tran.get(), path.c_str(), 0) == 0 && glp_mpl_generate(tran.get(), nullptr) == 0;
            if (read) glp_mpl_build_prob(tran.get(), p.get());
            break;
        }
        }
        if (!read) {
            error = explain(path, output.text());
            return false;
        }
    }

    glp_prob *P = p.get();
    const int rows = glp_get_num_rows(P), cols = glp_get_num_cols(P);
    // The size the grid would need, before anything dense is made of it.
    int m = 0, n = cols;
    for (int i = 1; i <= rows; ++i) {
        const int type = glp_get_row_type(P, i);
        if (type == GLP_FR) continue;
        m += type == GLP_DB ? 2 : 1;
        if (type != GLP_FX) n += type == GLP_DB ? 2 : 1;
    }
    for (int j = 1; j <= cols; ++j) {
        const int type = glp_get_col_type(P, j);
        if (type == GLP_FR || type == GLP_UP) ++n;
        if (type == GLP_UP || type == GLP_DB || type == GLP_FX) {
            ++m;
            ++n;
        }
    }
    n = std::max({n, m + 1, 2});
    if (m > state::MaxEquations || n > state::MaxVariables) {
        error.line = 0;
        error.what = "Після перетворення задача має " + std::to_string(m) + " рівнянь і " + std::to_string(n)
                     + " змінних, а таблиця вміщує не більше " + std::to_string(state::MaxEquations) + " рівнянь і "
                     + std::to_string(state::MaxVariables) + " змінних.";
        return false;
    }

    out = LinearProblem{};
    out.maximize = glp_get_obj_dir(P) == GLP_MAX;
    if (const char *name = glp_get_obj_name(P); name && *name) out.objectiveName = name;
    out.objectiveConstant = fromDouble(glp_get_obj_coef(P, 0));
    out.variables.resize(std::size_t(cols));
    out.objective.resize(std::size_t(cols));
    std::string integers;
    for (int j = 1; j <= cols; ++j) {
        Variable &v = out.variables[std::size_t(j - 1)];
        v.name = columnName(P, j);
        const int type = glp_get_col_type(P, j);
        v.lower.reset();
        if (type == GLP_LO || type == GLP_DB || type == GLP_FX) v.lower = fromDouble(glp_get_col_lb(P, j));
        if (type == GLP_UP || type == GLP_DB || type == GLP_FX) v.upper = fromDouble(glp_get_col_ub(P, j));
        out.objective[std::size_t(j - 1)] = fromDouble(glp_get_obj_coef(P, j));
        v.integer = glp_get_col_kind(P, j) != GLP_CV;
        if (v.integer) integers += (integers.empty() ? "" : ", ") + v.name;
    }
    std::vector<int> index(std::size_t(cols) + 1);
    std::vector<double> value(std::size_t(cols) + 1);
    for (int i = 1; i <= rows; ++i) {
        const int type = glp_get_row_type(P, i);
        if (type == GLP_FR) continue;
        Constraint c;
        if (const char *name = glp_get_row_name(P, i)) c.name = name;
        c.coefficients.assign(std::size_t(cols), Rational(0));
        const int length = glp_get_mat_row(P, i, index.data(), value.data());
        for (int k = 1; k <= length; ++k)
            c.coefficients[std::size_t(index[std::size_t(k)] - 1)] = fromDouble(value[std::size_t(k)]);
        if (type == GLP_FX) {
            c.sense = Sense::Equal;
            c.rhs = fromDouble(glp_get_row_lb(P, i));
            out.constraints.push_back(std::move(c));
            continue;
        }
        if (type == GLP_LO || type == GLP_DB) {
            Constraint lower = c;
            lower.sense = Sense::Greater;
            lower.rhs = fromDouble(glp_get_row_lb(P, i));
            out.constraints.push_back(std::move(lower));
        }
        if (type == GLP_UP || type == GLP_DB) {
            c.sense = Sense::Less;
            c.rhs = fromDouble(glp_get_row_ub(P, i));
            out.constraints.push_back(std::move(c));
        }
    }
    if (!integers.empty())
        out.notes.push_back("Умову цілочисельності змінних " + integers
                            + " не враховано: розв'язується задача без неї");
    return true;
}

} // namespace model
