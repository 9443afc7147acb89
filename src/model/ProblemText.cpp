#include "model/ProblemText.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <unordered_map>

#include "model/ExactNumber.h"

namespace model {

namespace {

// ---------------------------------------------------------------- characters

// Decodes one UTF-8 character at text[i]; 0xFFFD (and one byte) for a broken
// sequence, which no rule below accepts.
char32_t decode(std::string_view text, std::size_t &i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
        ++i;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1;
        c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        c = b & 0x07;
    } else {
        ++i;
        return 0xFFFD;
    }
    if (i + std::size_t(extra) >= text.size()) {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + std::size_t(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + std::size_t(k)) & 0x3F);
    }
    i += std::size_t(extra) + 1;
    return c;
}

void appendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isSpace(char32_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == 0xA0 || c == 0x2009 || c == 0x202F || c == 0xFEFF;
}
bool isDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool isCyrillic(char32_t c) { return c >= 0x400 && c <= 0x4FF; }
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || isCyrillic(c); }
bool isNameChar(char32_t c) { return isLetter(c) || isDigit(c) || c == '\'' || c == 0x2032 || c == 0x2033; }
bool isDash(char32_t c) { return c == '-' || c == 0x2212 || c == 0x2013 || c == 0x2014; }

// Lower case for the keywords: ASCII and the Ukrainian alphabet.
char32_t lower(char32_t c)
{
    if (c >= 'A' && c <= 'Z') return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c == 0x490) return 0x491;
    return c;
}

std::string lowerText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();)
        appendUtf8(out, lower(decode(text, i)));
    return out;
}

// -------------------------------------------------------------------- tokens

enum class Kind { Number, Name, Plus, Minus, Star, Slash, Colon, Comma, Open, Close, Relation, Arrow, End };

struct Token {
    Kind kind = Kind::End;
    int column = 0;        // of its first character
    std::size_t begin = 0; // bytes of the line
    std::size_t end = 0;
    std::string text; // a name as read (Cyrillic х as x), or a number's digits
    Sense sense = Sense::Equal;
};

struct Failure {
    TextError error;
};

[[noreturn]] void fail(int line, int column, std::string what) { throw Failure{{line, column, std::move(what)}}; }

std::string quoted(std::string_view s) { return "«" + std::string(s) + "»"; }

// The tokens of one line, comment cut off, ended by an End token; tokens is
// the last line's vector, kept for its room.
void tokenize(std::string_view line, int lineNo, std::vector<Token> &tokens)
{
    tokens.clear();
    std::size_t i = 0;
    int column = 1;
    while (i < line.size()) {
        const std::size_t start = i;
        const int startColumn = column;
        char32_t c = decode(line, i);
        ++column;
        if (isSpace(c)) continue;
        if (c == '#') break;
        Token t;
        t.column = startColumn;
        t.begin = start;
        auto peek = [&]() -> char32_t {
            if (i >= line.size()) return 0;
            std::size_t j = i;
            return decode(line, j);
        };
        auto take = [&]() {
            decode(line, i);
            ++column;
        };
        if (isDigit(c)) {
            t.kind = Kind::Number;
            t.text += char(c);
            bool separator = false;
            while (true) {
                const char32_t d = peek();
                if (isDigit(d)) {
                    t.text += char(d);
                    take();
                } else if ((d == '.' || d == ',') && !separator) {
                    // A separator belongs to the number only before a digit:
                    // "x1, x2" lists names, "3, x" is not a number.
                    std::size_t j = i;
                    decode(line, j);
                    std::size_t k = j;
                    if (j >= line.size() || !isDigit(decode(line, k))) break;
                    separator = true;
                    t.text += '.';
                    take();
                } else {
                    break;
                }
            }
            // An exponent, as the grid and GLPK read one: "1e2", "2,5E-3".
            // It is the number's only when a digit follows the "e" (or its
            // sign), so "2e1x" is 20·x while "2ex" is 2·ex.
            if (const char32_t e = peek(); e == 'e' || e == 'E') {
                std::size_t j = i;
                decode(line, j);
                std::size_t k = j;
                char32_t after = j < line.size() ? decode(line, k) : 0;
                std::string exponent = "e";
                if (after == '+' || after == '-') {
                    if (after == '-') exponent += '-';
                    j = k;
                    after = j < line.size() ? decode(line, k) : 0;
                }
                if (isDigit(after)) {
                    column += int(j - i); // "e" and its sign: one byte each
                    i = j;
                    while (i < line.size() && isDigit(char32_t(static_cast<unsigned char>(line[i])))) {
                        exponent += line[i++];
                        ++column;
                    }
                    t.text += exponent;
                }
            }
        } else if (isLetter(c)) {
            t.kind = Kind::Name;
            for (char32_t d = c;;) {
                appendUtf8(t.text, d == 0x445 ? U'x' : d == 0x425 ? U'X' : d);
                const char32_t next = peek();
                if (!isNameChar(next)) break;
                take();
                d = next;
            }
        } else if (c == '+') {
            t.kind = Kind::Plus;
        } else if (c == '-' && peek() == '>') {
            take();
            t.kind = Kind::Arrow;
        } else if (isDash(c)) {
            t.kind = Kind::Minus;
        } else if (c == 0x2192 || c == 0x27F6) {
            t.kind = Kind::Arrow;
        } else if (c == '*' || c == 0xB7 || c == 0x22C5) {
            t.kind = Kind::Star;
        } else if (c == '/') {
            t.kind = Kind::Slash;
        } else if (c == ':') {
            t.kind = Kind::Colon;
        } else if (c == ',' || c == ';') {
            t.kind = Kind::Comma;
        } else if (c == '(') {
            t.kind = Kind::Open;
        } else if (c == ')') {
            t.kind = Kind::Close;
        } else if (c == '<' || c == 0x2264) {
            t.kind = Kind::Relation;
            t.sense = Sense::Less;
            if (c == '<' && peek() == '=') take();
        } else if (c == '>' || c == 0x2265) {
            t.kind = Kind::Relation;
            t.sense = Sense::Greater;
            if (c == '>' && peek() == '=') take();
        } else if (c == '=') {
            t.kind = Kind::Relation;
            const char32_t next = peek();
            t.sense = next == '<' ? Sense::Less : next == '>' ? Sense::Greater : Sense::Equal;
            if (next == '<' || next == '>' || next == '=') take();
        } else {
            std::string shown;
            if (c == 0xFFFD) fail(lineNo, startColumn, "текст не в кодуванні UTF-8");
            appendUtf8(shown, c);
            fail(lineNo, startColumn, "незрозумілий символ " + quoted(shown));
        }
        t.end = i;
        tokens.push_back(std::move(t));
    }
    Token end;
    end.kind = Kind::End;
    end.column = column;
    end.begin = end.end = line.size();
    tokens.push_back(end);
}

bool isWord(const Token &t, std::initializer_list<std::string_view> words)
{
    if (t.kind != Kind::Name) return false;
    const std::string l = lowerText(t.text);
    return std::find(words.begin(), words.end(), l) != words.end();
}

bool isMaxWord(const Token &t) { return isWord(t, {"max", "maximize", "maximise", "maximum", "максимум", "макс"}); }
bool isMinWord(const Token &t) { return isWord(t, {"min", "minimize", "minimise", "minimum", "мінімум", "мін"}); }

// --------------------------------------------------------------- expressions

// A sum of terms: one per name, in the order the names first stand (a name
// written twice adds up), and a constant. Names are numbers given out by the
// text's reader, so a term costs no look-up of its text in a map.
struct Term {
    int name = 0;
    Rational value;
    int column = 0; // where the name first stands
};

struct Sum {
    std::vector<Term> terms;
    Rational constant;
};

// Every name the text uses, numbered in the order it first stands.
class Names {
public:
    int id(const std::string &name)
    {
        const auto [it, added] = ids_.try_emplace(name, int(texts_.size()));
        if (added) {
            texts_.push_back(name);
            slot_.push_back(-1);
        }
        return it->second;
    }
    const std::string &text(int id) const { return texts_[std::size_t(id)]; }
    int count() const { return int(texts_.size()); }
    // Where a name stands in the sum being built, -1 nowhere.
    int &slot(int id) { return slot_[std::size_t(id)]; }

private:
    std::unordered_map<std::string, int> ids_;
    std::vector<std::string> texts_;
    std::vector<int> slot_;
};

struct Reader {
    int line = 0;
    const std::vector<Token> &tokens;
    Names &names;
    std::size_t at = 0;
    bool inObjective = false; // no relation may follow the terms

    const Token &peek() const { return tokens[at]; }
    const Token &next() { return tokens[at++]; }

    void number(const Token &t, Rational &value)
    {
        if (!readDecimal(t.text, value) || !nearestExtended(value))
            fail(line, t.column, "число " + quoted(t.text) + " поза межами 80-бітного діапазону");
    }

    // number ["/" number]
    Rational coefficient()
    {
        const Token &t = next();
        Rational value;
        number(t, value);
        if (peek().kind == Kind::Slash) {
            next();
            const Token &d = next();
            if (d.kind != Kind::Number) fail(line, d.column, "після «/» очікується знаменник дробу");
            Rational denominator;
            number(d, denominator);
            if (denominator == 0) fail(line, d.column, "ділення на нуль");
            value /= denominator;
        }
        return value;
    }

    // Terms up to a relation, an arrow, a comma or the end.
    Sum sum()
    {
        Sum s;
        // A Rational moves without a promise not to throw, so a vector that
        // grows copies every one: room for every term up front.
        s.terms.reserve(tokens.size() - at);
        try {
            readTerms(s);
        } catch (...) {
            forget(s);
            throw;
        }
        forget(s);
        return s;
    }

    void forget(const Sum &s)
    {
        for (const Term &t : s.terms)
            names.slot(t.name) = -1;
    }

    // Terms up to a relation, an arrow, a comma or the end.
    void readTerms(Sum &s)
    {
        bool first = true;
        while (true) {
            const Token &t = peek();
            if (t.kind == Kind::Relation || t.kind == Kind::Arrow || t.kind == Kind::End) {
                if (first) fail(line, t.column, "очікується число або змінна");
                return;
            }
            bool negative = false;
            if (t.kind == Kind::Plus || t.kind == Kind::Minus) {
                negative = t.kind == Kind::Minus;
                next();
            } else if (!first) {
                fail(line, t.column,
                     inObjective ? "очікується знак «+» або «−»"
                                 : "очікується знак «+» або «−», а якщо тут починається права частина, бракує знака "
                                   "порівняння «<=», «>=» або «=»");
            }
            first = false;
            const bool hasNumber = peek().kind == Kind::Number;
            Rational value = hasNumber ? coefficient() : Rational(1);
            if (hasNumber) {
                if (peek().kind == Kind::Star) {
                    next();
                    if (peek().kind != Kind::Name) fail(line, peek().column, "після «*» очікується змінна");
                }
            }
            if (negative) mpq_neg(value.get_mpq_t(), value.get_mpq_t());
            const Token &v = peek();
            if (v.kind == Kind::Name) {
                next();
                if (peek().kind == Kind::Slash) fail(line, peek().column, "ділити можна лише число на число");
                const int id = names.id(v.text);
                int &slot = names.slot(id);
                if (slot < 0) {
                    slot = int(s.terms.size());
                    s.terms.push_back(Term{id, std::move(value), v.column});
                } else {
                    s.terms[std::size_t(slot)].value += value;
                }
            } else if (hasNumber) {
                s.constant += value;
            } else {
                fail(line, v.column, "очікується число або змінна");
            }
        }
    }
};

// ------------------------------------------------------------------- reading

struct Bound {
    std::string name;
    Sense sense;
    Rational value;
    int line, column;
};

struct Declared {
    std::string name;
    int line, column;
};

// Names compared as a person counts: x2 before x10.
bool naturalLess(const std::string &a, const std::string &b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = isDigit(char32_t(a[i])), db = isDigit(char32_t(b[j]));
        if (da && db) {
            std::size_t ei = i, ej = j;
            while (ei < a.size() && isDigit(char32_t(a[ei])))
                ++ei;
            while (ej < b.size() && isDigit(char32_t(b[ej])))
                ++ej;
            std::size_t si = i, sj = j;
            while (si + 1 < ei && a[si] == '0')
                ++si;
            while (sj + 1 < ej && b[sj] == '0')
                ++sj;
            if (ei - si != ej - sj) return ei - si < ej - sj;
            const int c = a.compare(si, ei - si, b, sj, ej - sj);
            if (c != 0) return c < 0;
            i = ei;
            j = ej;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
            ++i;
            ++j;
        }
    }
    if ((a.size() - i) != (b.size() - j)) return a.size() - i < b.size() - j;
    return a < b;
}

// "x" stands for every x1, x2, ... (as in "x >= 0") when no variable has
// that name itself.
bool namesAll(const std::string &prefix, const std::set<std::string> &used)
{
    if (used.count(prefix)) return false;
    for (const auto &name : used)
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) {
            const char c = name[prefix.size()];
            if (isDigit(char32_t(c)) || c == '_') return true;
        }
    return false;
}

bool isHeading(std::string_view line)
{
    // Every heading is a few words: a longer line is none, and is not lowered
    // character by character to say so.
    const auto hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    if (line.size() > 80) {
        const auto text = line.find_first_not_of(" \t\r:");
        const auto last = line.find_last_not_of(" \t\r:");
        if (text == std::string_view::npos || last - text + 1 > 40) return false;
    }
    std::string l = lowerText(line);
    while (!l.empty() && (l.back() == ' ' || l.back() == '\t' || l.back() == '\r' || l.back() == ':'))
        l.pop_back();
    std::size_t s = 0;
    while (s < l.size() && (l[s] == ' ' || l[s] == '\t'))
        ++s;
    l.erase(0, s);
    return l == "s.t." || l == "s.t" || l == "st" || l == "subject to" || l == "such that" || l == "при обмеженнях"
           || l == "обмеження" || l == "за обмежень" || l == "end";
}

struct Row {
    Constraint constraint;
    std::vector<Term> terms; // none of them zero
};

class TextReader {
public:
    void read(std::string_view text, LinearProblem &out);

private:
    void objective(Reader &r, bool maximize, bool arrowForm);
    void freeStatement(Reader &r, std::size_t keywordAt);
    // "x1, x2 KEYWORD" (a dash may stand before it) and "KEYWORD x1, x2".
    void namesBefore(Reader &r, std::size_t keywordAt, std::vector<Declared> &out, const std::string &keyword);
    void namesAfter(Reader &r, std::size_t first, std::vector<Declared> &out, const std::string &keyword);
    void constraint(Reader &r);
    void noteUse(const std::vector<Term> &terms);
    Reader reader(int line, const std::vector<Token> &tokens) { return Reader{line, tokens, names_}; }

    int objectiveLine_ = 0;
    bool maximize_ = false;
    std::string objectiveName_;
    Sum objective_;
    std::deque<Row> rows_; // never moved as it grows
    std::vector<Bound> bounds_;
    std::vector<Declared> free_;
    std::vector<Declared> integer_; // "int x1", "цілі: x1", "x1 — цілі"
    std::vector<Declared> binary_;  // "x3 binary": integer, 0 <= x3 <= 1
    Names names_;
    std::vector<bool> usedId_;
    std::set<std::string> used_;
};

void TextReader::noteUse(const std::vector<Term> &terms)
{
    for (const Term &t : terms) {
        if (std::size_t(t.name) >= usedId_.size()) usedId_.resize(std::size_t(names_.count()), false);
        if (usedId_[std::size_t(t.name)]) continue;
        usedId_[std::size_t(t.name)] = true;
        used_.insert(names_.text(t.name));
    }
}

void TextReader::objective(Reader &r, bool maximize, bool arrowForm)
{
    if (objectiveLine_ != 0)
        fail(r.line, r.tokens.front().column,
             "друга цільова функція (перша — у рядку " + std::to_string(objectiveLine_) + ")");
    objectiveLine_ = r.line;
    maximize_ = maximize;
    std::string name = "L";
    // An optional name: "L =", "L(x) =", "Z:".
    const auto nameAhead = [&]() {
        if (r.peek().kind != Kind::Name) return false;
        std::size_t k = r.at + 1;
        if (r.tokens[k].kind == Kind::Open) {
            while (r.tokens[k].kind != Kind::Close && r.tokens[k].kind != Kind::End)
                ++k;
            if (r.tokens[k].kind == Kind::End) return false;
            ++k;
        }
        const Token &after = r.tokens[k];
        return after.kind == Kind::Colon || (after.kind == Kind::Relation && after.sense == Sense::Equal);
    };
    if (r.peek().kind == Kind::Colon) r.next();
    if (nameAhead()) {
        name = r.next().text;
        if (r.peek().kind == Kind::Open) {
            std::string inner;
            r.next();
            while (r.peek().kind != Kind::Close) {
                const Token &t = r.next();
                if (!inner.empty() && t.kind == Kind::Name && inner.back() != '(') inner += ',';
                inner += t.text;
            }
            r.next();
            name += "(" + inner + ")";
        }
        r.next(); // the "=" or ":"
    }
    objectiveName_ = name;
    r.inObjective = true;
    objective_ = r.sum();
    noteUse(objective_.terms);
    const Token &t = r.peek();
    if (arrowForm) {
        if (t.kind != Kind::Arrow) fail(r.line, t.column, "очікується «→ max» або «→ min»");
        r.next();
        const Token &goal = r.next();
        if (!isMaxWord(goal) && !isMinWord(goal)) fail(r.line, goal.column, "після «→» очікується max або min");
        maximize_ = isMaxWord(goal);
    }
    const Token &end = r.peek();
    if (end.kind == Kind::Relation) fail(r.line, end.column, "у цільовій функції не може бути знака відношення");
    if (end.kind != Kind::End) fail(r.line, end.column, "зайве в кінці рядка");
}

void TextReader::freeStatement(Reader &r, std::size_t keywordAt) { namesBefore(r, keywordAt, free_, "free"); }

void TextReader::namesBefore(Reader &r, std::size_t keywordAt, std::vector<Declared> &out, const std::string &keyword)
{
    std::size_t k = 0;
    const std::string missing = "перед " + quoted(keyword) + " очікується змінна";
    if (keywordAt == 0) fail(r.line, r.tokens[0].column, missing);
    while (k < keywordAt) {
        const Token &t = r.tokens[k];
        if (t.kind != Kind::Name) fail(r.line, t.column, missing);
        out.push_back({t.text, r.line, t.column});
        ++k;
        if (k < keywordAt && r.tokens[k].kind == Kind::Comma) {
            ++k;
            continue;
        }
        if (k < keywordAt && r.tokens[k].kind == Kind::Minus && k + 1 == keywordAt) {
            ++k;
            break;
        }
        if (k < keywordAt) fail(r.line, r.tokens[k].column, "очікується кома між змінними");
    }
}

void TextReader::namesAfter(Reader &r, std::size_t first, std::vector<Declared> &out, const std::string &keyword)
{
    const std::string missing = "після " + quoted(keyword) + " очікується змінна";
    std::size_t k = first;
    for (;;) {
        const Token &t = r.tokens[k];
        if (t.kind != Kind::Name) fail(r.line, t.column, missing);
        out.push_back({t.text, r.line, t.column});
        ++k;
        if (r.tokens[k].kind == Kind::End) return;
        if (r.tokens[k].kind != Kind::Comma) fail(r.line, r.tokens[k].column, "очікується кома між змінними");
        ++k;
    }
}

void TextReader::constraint(Reader &r)
{
    std::string label;
    if (r.peek().kind == Kind::Name && r.tokens[r.at + 1].kind == Kind::Colon) {
        label = r.next().text;
        r.next();
    }
    // "x1, x2 >= 0": every named variable bounded alike.
    if (label.empty() && r.peek().kind == Kind::Name && r.tokens[r.at + 1].kind == Kind::Comma) {
        std::vector<Declared> names;
        while (true) {
            const Token &t = r.next();
            if (t.kind != Kind::Name) fail(r.line, t.column, "очікується змінна");
            names.push_back({t.text, r.line, t.column});
            if (r.peek().kind != Kind::Comma) break;
            r.next();
        }
        const Token &relation = r.next();
        if (relation.kind != Kind::Relation) fail(r.line, relation.column, "очікується знак «<=», «>=» або «=»");
        Sum right = r.sum();
        if (!right.terms.empty()) {
            // The name first in the alphabet, wherever it stands.
            const auto first =
                std::min_element(right.terms.begin(), right.terms.end(), [&](const Term &a, const Term &b) {
                    return names_.text(a.name) < names_.text(b.name);
                });
            fail(r.line, first->column, "у межі для кількох змінних праворуч має стояти число");
        }
        if (r.peek().kind != Kind::End) fail(r.line, r.peek().column, "зайве в кінці рядка");
        for (const auto &d : names)
            bounds_.push_back({d.name, relation.sense, right.constant, d.line, d.column});
        return;
    }
    const Token &start = r.peek();
    Sum left = r.sum();
    const Token &relation = r.peek();
    if (relation.kind != Kind::Relation) fail(r.line, relation.column, "очікується знак «<=», «>=» або «=»");
    r.next();
    Sum right = r.sum();
    const Token &end = r.peek();
    if (end.kind == Kind::Relation) fail(r.line, end.column, "подвійна нерівність: запишіть її двома рядками");
    if (end.kind != Kind::End) fail(r.line, end.column, "зайве в кінці рядка");

    // left - right (sense) 0, then the constant to the right-hand side. A
    // name on both sides keeps the column where it stands on the left.
    std::vector<Term> terms = std::move(left.terms);
    terms.reserve(terms.size() + right.terms.size());
    for (std::size_t k = 0; k < terms.size(); ++k)
        names_.slot(terms[k].name) = int(k);
    for (Term &t : right.terms) {
        const int slot = names_.slot(t.name);
        if (slot >= 0) {
            terms[std::size_t(slot)].value -= t.value;
        } else {
            mpq_neg(t.value.get_mpq_t(), t.value.get_mpq_t());
            terms.push_back(std::move(t));
        }
    }
    for (const Term &t : terms)
        names_.slot(t.name) = -1;
    const Rational rhs = right.constant - left.constant;
    const auto nonZero = std::count_if(terms.begin(), terms.end(), [](const Term &t) { return t.value != 0; });
    if (nonZero == 0) {
        const bool holds = relation.sense == Sense::Less      ? 0 <= rhs
                           : relation.sense == Sense::Greater ? 0 >= rhs
                                                              : rhs == 0;
        const char *sign = relation.sense == Sense::Less ? " ≤ " : relation.sense == Sense::Greater ? " ≥ " : " = ";
        fail(r.line, start.column,
             "в обмеженні немає жодної змінної з ненульовим коефіцієнтом: 0" + std::string(sign)
                 + exact::fractionText(rhs)
                 + (holds ? " виконується завжди, тож рядок зайвий — вилучіть його"
                          : " не виконується ніколи, тож задача несумісна — виправте рядок"));
    }

    if (nonZero == 1 && label.empty()) {
        const Term &t = *std::find_if(terms.begin(), terms.end(), [](const Term &t) { return t.value != 0; });
        Sense sense = relation.sense;
        if (t.value < 0 && sense != Sense::Equal) sense = sense == Sense::Less ? Sense::Greater : Sense::Less;
        bounds_.push_back({names_.text(t.name), sense, Rational(rhs / t.value), r.line, t.column});
        return;
    }
    // Used are the names written, even one whose terms cancel out (a bound
    // uses none).
    noteUse(terms);
    terms.erase(std::remove_if(terms.begin(), terms.end(), [](const Term &t) { return t.value == 0; }), terms.end());
    Row row;
    row.constraint.name = label;
    row.constraint.sense = relation.sense;
    row.constraint.rhs = rhs;
    row.terms = std::move(terms);
    rows_.push_back(std::move(row));
}

void TextReader::read(std::string_view text, LinearProblem &out)
{
    int lineNo = 0;
    std::size_t pos = 0;
    std::vector<Token> tokens;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    while (pos <= text.size()) {
        std::size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        const std::string_view line = text.substr(pos, eol - pos);
        ++lineNo;
        pos = eol + 1;
        if (isHeading(line)) continue;
        tokenize(line, lineNo, tokens);
        if (tokens.front().kind == Kind::End) continue;
        Reader r = reader(lineNo, tokens);
        const Token &first = tokens.front();
        const bool arrow =
            std::any_of(tokens.begin(), tokens.end(), [](const Token &t) { return t.kind == Kind::Arrow; });
        const bool goalWord =
            (isMaxWord(first) || isMinWord(first)) && tokens[1].kind != Kind::Relation && tokens[1].kind != Kind::Comma;
        if (goalWord && !arrow) {
            r.next();
            objective(r, isMaxWord(first), false);
            continue;
        }
        if (arrow) {
            // The goal first: "x1 + x2 → 4" is no second objective but a
            // mistyped row.
            const auto at =
                std::find_if(tokens.begin(), tokens.end(), [](const Token &t) { return t.kind == Kind::Arrow; });
            if (!isMaxWord(at[1]) && !isMinWord(at[1])) fail(lineNo, at[1].column, "після «→» очікується max або min");
            objective(r, false, true);
            continue;
        }
        // "int x1, x2", "цілі: x1, x2"
        if (isWord(first, {"int", "integer"}) && tokens[1].kind != Kind::Relation && tokens[1].kind != Kind::Colon) {
            namesAfter(r, 1, integer_, lowerText(first.text));
            continue;
        }
        if (isWord(first, {"цілі", "ціла", "ціле"}) && tokens[1].kind == Kind::Colon) {
            namesAfter(r, 2, integer_, lowerText(first.text));
            continue;
        }
        // "x3 free", "x3 — довільного знаку", "x1, x2 — цілі", "x3 binary"
        const std::size_t last = tokens.size() - 2;
        if (isWord(tokens[last], {"цілі", "ціла", "ціле"})) {
            namesBefore(r, last, integer_, lowerText(tokens[last].text));
            continue;
        }
        if (isWord(tokens[last], {"binary", "бінарна", "бінарні"})) {
            namesBefore(r, last, binary_, lowerText(tokens[last].text));
            continue;
        }
        if (isWord(tokens[last], {"free", "довільна", "довільні", "вільна"})) {
            freeStatement(r, last);
            continue;
        }
        if (last >= 1 && isWord(tokens[last], {"знаку", "знака"}) && isWord(tokens[last - 1], {"довільного"})) {
            freeStatement(r, last - 1);
            continue;
        }
        constraint(r);
    }
    if (objectiveLine_ == 0) fail(1, 1, "немає цільової функції: рядка з max або min");

    // Every variable, natural order.
    std::vector<std::string> names(used_.begin(), used_.end());
    std::sort(names.begin(), names.end(), naturalLess);
    std::map<std::string, std::size_t> index;
    for (std::size_t j = 0; j < names.size(); ++j)
        index[names[j]] = j;

    out = LinearProblem{};
    out.maximize = maximize_;
    out.objectiveName = objectiveName_;
    out.objectiveConstant = objective_.constant;
    out.variables.resize(names.size());
    for (std::size_t j = 0; j < names.size(); ++j)
        out.variables[j].name = names[j];
    out.objective.assign(names.size(), Rational(0));
    // Each name's place among the variables; a name only a bound wrote has none.
    std::vector<std::size_t> place(std::size_t(names_.count()), names.size());
    for (int id = 0; id < names_.count(); ++id) {
        const auto it = index.find(names_.text(id));
        if (it != index.end()) place[std::size_t(id)] = it->second;
    }
    for (const Term &t : objective_.terms)
        out.objective[place[std::size_t(t.name)]] = t.value;
    out.constraints.reserve(rows_.size());
    for (auto &row : rows_) {
        row.constraint.coefficients.assign(names.size(), Rational(0));
        for (Term &t : row.terms)
            row.constraint.coefficients[place[std::size_t(t.name)]] = std::move(t.value);
        out.constraints.push_back(std::move(row.constraint));
    }

    // Bounds: an explicit lower bound replaces the default 0 and so does
    // "free"; of several bounds of one kind the tightest holds.
    std::vector<bool> explicitLower(names.size(), false);
    std::vector<bool> declaredFree(names.size(), false);
    const auto variableAt = [&](const std::string &name, int line, int column) -> std::optional<std::size_t> {
        const auto it = index.find(name);
        if (it != index.end()) return it->second;
        fail(line, column, "змінної " + quoted(name) + " немає ні в цільовій функції, ні в обмеженнях");
    };
    for (const auto &d : free_) {
        if (namesAll(d.name, used_)) {
            declaredFree.assign(declaredFree.size(), true);
            continue;
        }
        declaredFree[*variableAt(d.name, d.line, d.column)] = true;
    }
    for (std::size_t j = 0; j < names.size(); ++j)
        if (declaredFree[j]) out.variables[j].lower.reset();
    // The variables a statement names: one, or every x of "x >= 0", "int x".
    const auto targetsOf = [&](const std::string &name, int line, int column) {
        std::vector<std::size_t> targets;
        if (namesAll(name, used_)) {
            for (std::size_t j = 0; j < names.size(); ++j)
                targets.push_back(j);
        } else {
            targets.push_back(*variableAt(name, line, column));
        }
        return targets;
    };
    for (const auto &b : bounds_) {
        for (const std::size_t j : targetsOf(b.name, b.line, b.column)) {
            Variable &v = out.variables[j];
            if (b.sense != Sense::Less) { // a lower bound
                if (!explicitLower[j] || !v.lower || b.value > *v.lower) v.lower = b.value;
                explicitLower[j] = true;
            }
            if (b.sense != Sense::Greater) // an upper bound
                if (!v.upper || b.value < *v.upper) v.upper = b.value;
        }
    }
    // Integer marks, and a binary variable's bounds 0 <= x <= 1 (tightening
    // any other).
    const auto mark = [&](const std::vector<Declared> &declared, bool binary) {
        for (const auto &d : declared) {
            for (const std::size_t j : targetsOf(d.name, d.line, d.column)) {
                Variable &v = out.variables[j];
                v.integer = true;
                if (!binary) continue;
                if (!v.lower || *v.lower < 0) v.lower = Rational(0);
                if (!v.upper || *v.upper > 1) v.upper = Rational(1);
            }
        }
    };
    mark(integer_, false);
    mark(binary_, true);
    const bool anyUpper =
        std::any_of(out.variables.begin(), out.variables.end(), [](const Variable &v) { return v.upper.has_value(); });
    if (out.constraints.empty() && !anyUpper)
        fail(objectiveLine_, 1, "немає жодного обмеження (рядка зі знаком «<=», «>=» або «=» для кількох змінних)");
    if (names.empty()) fail(objectiveLine_, 1, "у задачі немає жодної змінної");
}

} // namespace

std::string errorMessage(const TextError &error)
{
    return "Рядок " + std::to_string(error.line) + ", позиція " + std::to_string(error.column) + ": " + error.what;
}

bool readProblemText(std::string_view text, LinearProblem &out, TextError &error)
{
    try {
        TextReader reader;
        reader.read(text, out);
        return true;
    } catch (const Failure &f) {
        error = f.error;
        return false;
    }
}

} // namespace model
