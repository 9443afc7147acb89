/*
 * Reads a problem from text and writes it back in the same layout. Reading takes two stages: the
 * bytes are first checked and sorted into data lines and lines of the editor's text, then the data
 * lines are consumed strictly in order, header, m, n, goal, equations and objective row. The first
 * failure records its line and message in the ReadError and ends the reading. The lines are views
 * into the caller's bytes, not copies, so those bytes must stay in place until reading ends.
 */
#include "files/ProblemFile.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "state/ExactText.h"
#include "state/NumberText.h"

namespace files {

namespace {

using state::Extended;

std::string quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

std::string number(std::int64_t v) { return std::to_string(v); }

// Strict plain decimal, for m and n: digits only, no sign, no blanks.
std::optional<std::int64_t> plainInteger(std::string_view text)
{
    // Nine digits at most keep the value below 1000000000, so neither the sum here nor a later
    // cast to 32 bits can overflow. Leading zeros count towards the nine: "007" gives 7, ten
    // digits are refused.
    if (text.empty() || text.size() > 9) return std::nullopt;
    std::int64_t v = 0;
    for (char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        v = v * 10 + (ch - '0');
    }
    return v;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t utf8Sequence(std::string_view s, std::size_t i)
{
    // Plain char may be signed, and a byte such as 0xE2 would then compare as negative; the ranges
    // below need it unsigned.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    std::size_t len;
    unsigned lo = 0x80, hi = 0xBF; // the allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII. They,
    // stray continuation bytes and everything above 0xF4 fall through to the final 0.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        len = 2;
    else if (b0 == 0xE0)
        len = 3, lo = 0xA0;
    else if (b0 >= 0xE1 && b0 <= 0xEC)
        len = 3;
    else if (b0 == 0xED)
        len = 3, hi = 0x9F; // no surrogates
    else if (b0 >= 0xEE && b0 <= 0xEF)
        len = 3;
    else if (b0 == 0xF0)
        len = 4, lo = 0x90;
    else if (b0 >= 0xF1 && b0 <= 0xF3)
        len = 4;
    else if (b0 == 0xF4)
        len = 4, hi = 0x8F;
    else
        return 0;
    // Must come before the reads below: a sequence cut off by the end of the line would otherwise
    // be read past its end.
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return len;
}

// The lines that carry data, with their numbers in the file, each split into
// its fields at blanks and tabs.
struct Line {
    // Counted over all lines of the file, blank and comment lines included, so that a message
    // points to the line an editor shows.
    int number;
    std::vector<std::string_view> fields;
};

// Call split() once, then read(): the second works only on what the first collected. Each parsing
// method returns false with the error already filled in, so callers just pass the false on.
class Reader {
public:
    Reader(std::string_view bytes, ReadError &error) : bytes_(bytes), error_(error) {}

    // Splits the text into lines; false on a byte that no text file holds.
    bool split()
    {
        std::string_view rest = bytes_;
        if (rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3); // a byte-order mark
        int number = 0;
        while (!rest.empty()) {
            ++number;
            std::size_t end = rest.find('\n');
            // On a last line without a newline end is npos, and substr then takes all that
            // remains. A newline at the very end of the file adds no empty line after it.
            std::string_view text = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            // Accepts CRLF line ends. Only this one \r is dropped; one elsewhere in the line is
            // refused below as a control character.
            if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            // Runs before the line is sorted, so comments and text lines must also be valid UTF-8
            // without control characters other than the tab.
            for (std::size_t i = 0; i < text.size();) {
                if (text[i] == '\0' || (static_cast<unsigned char>(text[i]) < 0x20 && text[i] != '\t'))
                    return fail(number, "файл двійковий, а не текстовий (у ньому є керівні символи)");
                const std::size_t len = utf8Sequence(text, i);
                if (len == 0) return fail(number, "текст не в кодуванні UTF-8");
                i += len;
            }
            // "| text": a line of the problem editor's text, kept as it is.
            std::size_t first = 0;
            while (first < text.size() && (text[first] == ' ' || text[first] == '\t'))
                ++first;
            if (first < text.size() && text[first] == '|') {
                std::string_view kept = text.substr(first + 1);
                // Removes just the one blank that writeProblem puts after the bar; further blanks
                // are the text's own indentation. "|   x" keeps two blanks before the x.
                if (!kept.empty() && kept.front() == ' ') kept.remove_prefix(1);
                textLines_.push_back({number, kept});
                continue;
            }
            std::vector<std::string_view> fields;
            for (std::size_t i = 0; i < text.size();) {
                while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
                    ++i;
                const std::size_t begin = i;
                while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                    ++i;
                if (i > begin) fields.push_back(text.substr(begin, i - begin));
            }
            // A # opens a comment only at the start of the first field. Lines without fields are
            // dropped here, so each stored Line has at least one, and the parsing below may use
            // fields[0] unchecked.
            if (fields.empty() || fields.front().front() == '#') continue;
            lines_.push_back({number, std::move(fields)});
        }
        lastLine_ = number;
        return true;
    }

    bool read(state::ProblemData &out)
    {
        // The order matters: each call takes the next data line, and the later checks and row
        // lengths depend on both m and n.
        if (!header() || !count("m", "кількість рівнянь m", 1, state::MaxEquations, out.m)
            || !count("n", "кількість змінних n", 2, state::MaxVariables, out.n))
            return false;
        // next_ already stands past the line of n, so next_ - 1 names that line in the message.
        if (out.n <= out.m)
            return fail(lines_[next_ - 1].number, "кількість змінних n = " + number(out.n)
                                                      + " має бути більшою за кількість рівнянь m = " + number(out.m));
        if (!goal(out.maximum)) return false;

        // Clears what an earlier problem may have left, since the rows below fill only m+1 rows by
        // n+1 columns.
        out.values.fill(0);
        out.basis.fill(0);
        for (std::int32_t r = 1; r <= out.m + 1; ++r)
            if (!row(out, r)) return false;
        if (next_ < lines_.size())
            return fail(lines_[next_].number,
                        "зайвий рядок після рядка " + std::string(state::ObjectiveLabel) + ": задача вже закінчилася");
        out.text.clear();
        // The last line taken is the objective row. Text lines were set aside by split(), so their
        // place in the file can be checked only now, by line number.
        const int tableEnd = lines_[next_ - 1].number;
        for (std::size_t i = 0; i < textLines_.size(); ++i) {
            if (textLines_[i].number < tableEnd)
                return fail(textLines_[i].number, "рядок тексту задачі («|») стоїть перед кінцем таблиці (рядком "
                                                      + std::string(state::ObjectiveLabel) + ")");
            // Newlines go between lines, not after the last: three text lines give two newlines,
            // and none leaves the text empty.
            if (i > 0) out.text += '\n';
            out.text += textLines_[i].text;
        }
        return true;
    }

private:
    bool fail(int line, std::string what)
    {
        error_ = {line, std::move(what)};
        return false;
    }

    // The next data line, or an error naming what is missing.
    const Line *take(const std::string &expected)
    {
        if (next_ >= lines_.size()) {
            // The missing line is reported one past the end of the file, where it would have
            // stood.
            fail(lastLine_ + 1, "файл закінчився, а бракує рядка: " + expected);
            return nullptr;
        }
        // The pointer stays valid because lines_ no longer grows once split() is done.
        return &lines_[next_++];
    }

    bool header()
    {
        const Line *l = take("заголовка «" + std::string(FormatLine) + "»");
        if (!l) return false;
        // Compares fields rather than the whole line, so extra blanks or tabs between the two
        // words do no harm.
        if (l->fields.size() == 2 && l->fields[0] == "simplex-tableau" && l->fields[1] == "1") return true;
        if (!l->fields.empty() && l->fields[0] == "simplex-tableau")
            return fail(l->number, "непідтримувана версія формату: очікувався рядок «" + std::string(FormatLine) + "»");
        return fail(l->number, "це не файл задачі: першим має бути рядок «" + std::string(FormatLine) + "»");
    }

    bool count(std::string_view key, const std::string &name, std::int32_t lo, std::int32_t hi, std::int32_t &out)
    {
        const std::string expected = "«" + std::string(key) + " …» (" + name + ")";
        const Line *l = take(expected);
        if (!l) return false;
        if (l->fields[0] != key) return fail(l->number, "очікувався рядок " + expected);
        const std::string range = name + " має бути цілим числом від " + number(lo) + " до " + number(hi);
        if (l->fields.size() != 2) return fail(l->number, range + " (одне число після «" + std::string(key) + "»)");
        const std::optional<std::int64_t> v = plainInteger(l->fields[1]);
        // The range is tested on the 64-bit value, before the narrowing cast below. Both ends are
        // allowed.
        if (!v || *v < lo || *v > hi) return fail(l->number, range + ", а не " + quoted(l->fields[1]));
        out = static_cast<std::int32_t>(*v);
        return true;
    }

    bool goal(bool &maximum)
    {
        const Line *l = take("«goal min» або «goal max»");
        if (!l) return false;
        if (l->fields[0] != "goal") return fail(l->number, "очікувався рядок «goal min» або «goal max»");
        if (l->fields.size() == 2 && (l->fields[1] == "min" || l->fields[1] == "max")) {
            maximum = l->fields[1] == "max";
            return true;
        }
        return fail(l->number, "після «goal» має стояти «min» (мінімум) або «max» (максимум)");
    }

    bool row(state::ProblemData &out, std::int32_t r)
    {
        const bool objective = r == out.m + 1;
        const std::string what =
            objective ? "рядок " + std::string(state::ObjectiveLabel) : "рядок рівняння " + number(r);
        const Line *l = take(what);
        if (!l) return false;
        const std::string_view label = l->fields[0];
        if (objective) {
            if (label != state::ObjectiveLabel)
                return fail(l->number, "очікувався рядок " + std::string(state::ObjectiveLabel) + " (після "
                                           + number(out.m) + " рядків рівнянь), а не рядок " + quoted(label));
        } else {
            // Tested before the label is tried as a variable name, so that a table with too few
            // equations gets a message saying so.
            if (label == state::ObjectiveLabel)
                return fail(l->number, "рядок " + std::string(state::ObjectiveLabel) + " стоїть на місці рівняння "
                                           + number(r) + ": бракує рядків рівнянь (m = " + number(out.m) + ")");
            const std::optional<std::int32_t> k = state::basisVariableOf(label, out.n);
            if (!k)
                return fail(l->number, "рівняння " + number(r) + ": " + quoted(label)
                                           + " не є іменем базисної змінної від X1 до X" + number(out.n));
            out.basis[r] = *k;
        }

        // The n coefficients and b: for n = 4 a row has its label and 5 numbers, 6 fields in all.
        const std::size_t want = static_cast<std::size_t>(out.n) + 1;
        const std::size_t have = l->fields.size() - 1;
        if (have != want)
            return fail(l->number, what + ": має бути " + number(std::int64_t(want)) + " чисел (X1…X" + number(out.n)
                                       + " і b), а " + (have < want ? "їх лише " : "їх ") + number(std::int64_t(have)));
        std::string text;
        for (std::size_t i = 1; i <= want; ++i) {
            text.assign(l->fields[i]);
            // Both "0.5" and "0,5" reach textToNumber as "0,5". The change is made in a copy, so a
            // message still quotes the field as the file has it.
            for (char &ch : text)
                if (ch == '.') ch = ',';
            state::NumberRefusal why;
            const std::optional<Extended> v = state::textToNumber(text, why);
            if (!v) {
                const std::string where = what + ", число " + number(std::int64_t(i)) + " " + quoted(l->fields[i]);
                if (why == state::NumberRefusal::OutOfRange)
                    return fail(l->number, where + " виходить за межі 80-бітного дійсного числа");
                return fail(l->number, where + " не є числом");
            }
            // The label holds field 0, so field i is column i: 1 to n are the coefficients and n+1
            // is b.
            out.values(r, static_cast<int>(i)) = *v;
        }
        return true;
    }

    std::string_view bytes_;
    ReadError &error_;
    std::vector<Line> lines_;
    struct TextLine {
        int number;
        std::string_view text;
    };
    std::vector<TextLine> textLines_;
    std::size_t next_ = 0;
    int lastLine_ = 0;
};

} // namespace

bool readProblem(std::string_view bytes, state::ProblemData &out, ReadError &error)
{
    if (bytes.empty()) {
        error = {0, "файл порожній"};
        return false;
    }
    // Checked before any line is split, so an oversized file costs no memory for its lines. A file
    // of exactly MaxFileBytes is still read.
    if (static_cast<std::int64_t>(bytes.size()) > MaxFileBytes) {
        error = {0, "файл завеликий для задачі (більше " + number(MaxFileBytes / (1024 * 1024)) + " МБ)"};
        return false;
    }
    Reader reader(bytes, error);
    return reader.split() && reader.read(out);
}

std::string writeProblem(const state::ProblemData &p)
{
    std::string out;
    // Room for about 8 characters per field, label included, plus the header: m = 2 and n = 4
    // reserve 3 * 6 * 8 + 64 = 208. It is only an estimate; the string grows when needed.
    out.reserve(std::size_t(p.m + 1) * std::size_t(p.n + 2) * 8 + 64);
    out += FormatLine;
    out += "\nm " + number(p.m) + "\nn " + number(p.n) + "\ngoal " + (p.maximum ? "max" : "min") + "\n";
    for (std::int32_t r = 1; r <= p.m + 1; ++r) {
        // Only rows 1 to m have a basic variable; row m+1 takes the objective label, by which the
        // reader knows the table's end.
        out += r <= p.m ? state::variableName(p.basis[r]) : std::string(state::ObjectiveLabel);
        for (std::int32_t c = 1; c <= p.n + 1; ++c) {
            out.push_back(' ');
            out += state::exactNumberText(p.values(r, c));
        }
        out.push_back('\n');
    }
    // The editor's text, a line to a "| " line; a control character, which
    // no text file holds, as a blank.
    if (!p.text.empty()) {
        // Empty lines get their bar too, so "a", an empty line and "b" come back as three lines. A
        // \r is left out altogether, which turns CRLF into a plain newline.
        out += "| ";
        for (const char ch : p.text) {
            if (ch == '\n')
                out += "\n| ";
            else if (ch == '\r')
                continue;
            else
                out.push_back(static_cast<unsigned char>(ch) < 0x20 && ch != '\t' ? ' ' : ch);
        }
        out.push_back('\n');
    }
    return out;
}

} // namespace files
