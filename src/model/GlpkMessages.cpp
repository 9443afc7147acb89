/*
 * Turns one line of GLPK's English output into a Ukrainian sentence by trying a fixed table of
 * patterns from top to bottom. A pattern either equals the whole line or has one gap, and the text
 * found in the gap is carried into the Ukrainian sentence. The English line follows in brackets,
 * while a line that fits no pattern is returned as it came. Nothing is kept between calls, so only
 * the table's order decides between two patterns that both fit.
 */
#include "model/GlpkMessages.h"

#include <string_view>

namespace model {

namespace {

// GLPK's message and its Ukrainian, one "%s" in each standing for the same
// name, character or word. The first that fits wins: the particular before
// the general.
struct Phrase {
    std::string_view english;
    std::string_view ukrainian;
};

// clang-format off
constexpr Phrase Phrases[] = {
    // CPLEX LP
    {"missing variable name", "пропущено ім'я змінної"},
    {"missing constraint sense", "пропущено знак порівняння (<=, >= або =)"},
    {"missing right-hand side", "пропущено праву частину обмеження"},
    {"missing lower bound", "пропущено нижню межу"},
    {"missing upper bound", "пропущено верхню межу"},
    {"missing fixed value", "пропущено фіксоване значення"},
    {"'minimize' or 'maximize' keyword missing", "файл не починається словом «Minimize» чи «Maximize»"},
    {"constraints section missing", "пропущено розділ обмежень «Subject To»"},
    {"constraint '%s' multiply defined", "обмеження '%s' означено двічі"},
    {"invalid symbol(s) beyond right-hand side", "зайві символи після правої частини обмеження"},
    {"keyword '%s' not recognized", "невідоме ключове слово '%s'"},
    {"CPLEX LP file processing error", "файл LP не прочитано"},
    // MPS
    {"row '%s' not found", "рядка '%s' немає в розділі ROWS"},
    {"column '%s' not found", "стовпця '%s' немає в розділі COLUMNS"},
    {"objective row '%s' not found", "рядка цільової функції '%s' немає"},
    {"cannot convert '%s' to floating-point number", "'%s' — не число"},
    {"invalid row type in field 1", "невідомий тип рядка в полі 1"},
    {"invalid indicator record", "невідомий заголовок розділу"},
    {"missing ROWS indicator record", "пропущено розділ ROWS"},
    {"missing COLUMNS indicator record", "пропущено розділ COLUMNS"},
    {"missing NAME indicator record", "пропущено рядок NAME"},
    {"unexpected end of file", "файл закінчився раніше, ніж очікувалося"},
    {"unexpected end-of-file", "файл закінчився раніше, ніж очікувалося"},
    {"MPS file processing error", "файл MPS не прочитано"},
    // MathProg
    {"%s not defined", "ім'я %s не означено"},
    {"%s multiply declared", "ім'я %s оголошено двічі"},
    {"no value for %s", "немає значення для %s"},
    {"character %s not allowed", "недозволений символ %s"},
    {"syntax error in %s", "синтаксична помилка (%s)"},
    {"symbolic name missing where expected", "пропущено ім'я"},
    {"semicolon missing where expected", "пропущено крапку з комою «;»"},
    {"colon missing where expected", "пропущено двокрапку «:»"},
    {"expression missing where expected", "пропущено вираз"},
    {"keyword 'end' missing", "пропущено слово «end»"},
    {"%s; floating-point zero divide", "ділення на нуль: %s"},
    {"%s missing where expected", "пропущено те, що тут потрібне: %s"},
    {"MathProg model processing error", "модель MathProg не прочитано"},
    // Any reader
    {"syntax error", "синтаксична помилка"},
    {"unexpected %s", "неочікуваний символ: %s"},
};
// clang-format on

bool fits(std::string_view line, std::string_view english, std::string &captured)
{
    const std::size_t hole = english.find("%s");
    if (hole == std::string_view::npos) return line == english;
    const std::string_view before = english.substr(0, hole), after = english.substr(hole + 2);
    // Equal length is refused too, so the gap is never empty and the two ends cannot overlap in a
    // short line. For "row '%s' not found" the ends take 5 + 11 = 16 characters: "row '' not
    // found" does not fit, "row 'c' not found" (17) gives c.
    if (line.size() <= before.size() + after.size()) return false;
    if (line.substr(0, before.size()) != before || line.substr(line.size() - after.size()) != after) return false;
    captured = std::string(line.substr(before.size(), line.size() - before.size() - after.size()));
    return true;
}

} // namespace

std::string glpkMessageInUkrainian(const std::string &line)
{
    // Only the label is translated: its 8 characters are cut and the rest, with its leading space,
    // is kept, so no English needs repeating in brackets.
    if (line.rfind("Context:", 0) == 0) return "Контекст:" + line.substr(8);
    // "colon missing where expected" also fits the later "%s missing where expected", so moving a
    // pattern with a gap above its particular cases would hide their sentences.
    for (const Phrase &p : Phrases) {
        std::string captured;
        if (!fits(line, p.english, captured)) continue;
        std::string said(p.ukrainian);
        // A sentence without a gap is left as it is; captured text is put in once and not searched
        // again.
        if (const std::size_t hole = said.find("%s"); hole != std::string::npos) said.replace(hole, 2, captured);
        return said + " (GLPK: " + line + ")";
    }
    return line;
}

} // namespace model
