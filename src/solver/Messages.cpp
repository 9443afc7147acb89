/*
 * Builds the Ukrainian texts that a run shows or logs: errors, outcomes, refused choices, hints
 * and guides. Each function only joins fixed wording with its arguments; it checks nothing and
 * keeps no state, so the caller must pick the message that fits and pass values that agree with
 * each other. Integers and extended numbers are formatted here, while names, ratios and table
 * entries of the choices and hints arrive as finished text. Direction selects between paired
 * wordings for minimum and maximum.
 */
#include "solver/Messages.h"

#include "state/NumberText.h"

namespace solver::messages {

namespace {

// A std::string rather than a literal, because some texts join CR + CR, and two plain literals
// cannot be added.
const std::string CR = "\r";

// Parentheses pick the constructor taking a count and a character; braces would ask for a list of
// characters instead.
std::string spaces(std::size_t count) { return std::string(count, ' '); }

} // namespace

using state::integerToText;
using state::numberToText;

std::string duplicateBasis(std::int32_t i, std::int32_t j, std::int32_t k)
{
    // The sum runs left to right, so one of the first two operands must already be a std::string;
    // after that, literals can follow freely.
    return "Помилка: два рівняння (" + integerToText(i) + " та " + integerToText(j) + ") мають однакову"
           + " базисну змінну X" + integerToText(k) + CR + spaces(16) + "Змініть її або приберіть зайве рівняння";
}

std::string zeroPivot(std::int32_t i, std::int32_t k)
{
    // Each line carries its own pad (43, 2, none, then 14 after an empty line), so rewording one
    // line leaves the others where they are, but its own pad may need a new count.
    return spaces(43) + "Помилка: в рівнянні " + integerToText(i) + CR + spaces(2) + "Коефіцієнт при базисній змінній X"
           + integerToText(k) + " в процесі розрахунку виявився рівним 0" + CR
           + "(можливо присутні лінійно залежні рівняння" + " або невірно обрано базисну змінну)." + CR + CR
           + spaces(14) + "Змініть коефіцієнт або оберіть іншу базисну змінну";
}

// Worded as a warning, not an error: the text says the result may be wrong and advises another
// basis. b is printed with its own sign.
std::string negativeFreeTerm(std::int32_t i, state::Extended b)
{
    return spaces(7) + "Попередження: обраний початковий план" + CR + spaces(11) + "не належить області визначення!"
           + CR + spaces(2) + "В рівнянні " + integerToText(i) + " вільний член" + " рівний " + numberToText(b) + CR
           + spaces(8) + "Розв'язок може виявитися невірним." + CR + CR
           + "Рекомендується обрати інший склад базисних змінних";
}

// Takes no argument, so the text is the same whatever error was raised.
std::string systemError()
{
    return "Принципова помилка: в процесі розв'язку виникла системна помилка." + CR + spaces(28)
           + "Розв'язку не знайдено.";
}

std::string success(Direction direction, std::int32_t step, state::Extended limit, state::Extended value)
{
    // The limit is an extended number and goes through numberToText, unlike the integer step. The
    // parentheses round the choice are needed, since + binds tighter than ?: and would otherwise
    // swallow the text before it into the condition.
    return "Успіх: на кроці " + integerToText(step) + " (з " + numberToText(limit) + " кроків)"
           + (direction == Direction::Minimum ? " знайдено мінімум цільової функції L(x),"
                                              : " знайдено максимум цільової функції L(x),")
           + CR + "рівний " + numberToText(value);
}

// A minimum is unbounded below and a maximum above, so the direction changes the claim itself, not
// just a word.
std::string unbounded(Direction direction, std::int32_t step)
{
    return "Рішення не знайдено: на кроці " + integerToText(step) + " виявлено," + CR
           + (direction == Direction::Minimum ? "що область визначення необмежена знизу"
                                              : "що область визначення необмежена згори");
}

// Names the limit rather than the step reached: PassGate::beyondLimit holds only once the step
// exceeds it, so with a limit of 20 it is first true at step 21.
std::string limitExceeded(Direction direction, state::Extended limit)
{
    return "Невідома помилка: Рішення не знайдено" + CR + "(пройдено всі " + numberToText(limit)
           + (direction == Direction::Minimum ? " вершини, але умови мінімуму не виявлено)"
                                              : " вершини, але умови максимуму не виявлено)");
}

// The list goes in last and as given; an empty one would leave the sentence ending at its colon.
std::string noFeasibleSolution(std::int32_t step, const std::string &artificials)
{
    return "Рішення не знайдено: на кроці " + integerToText(step) + " виявлено," + CR
           + "що система обмежень несумісна (допустимих розв'язків немає):" + CR
           + "штучні змінні не дорівнюють 0: " + artificials;
}

// The row alone proves the claim: in x1 + 2·x2 = -3 the left side cannot be negative while x >= 0.
std::string noFeasibleSolutionInRow(std::int32_t step, std::int32_t i, const std::string &basic)
{
    return "Рішення не знайдено: на кроці " + integerToText(step) + " виявлено," + CR
           + "що система обмежень несумісна (допустимих розв'язків немає):" + CR + "у рівнянні " + integerToText(i)
           + " (базисна змінна " + basic + ") вільний член від'ємний, а від'ємних коефіцієнтів немає";
}

std::string choiceNotInBody()
{
    return "Ведучий елемент обирають у тілі останньої таблиці:" + CR
           + "у рядку базисної змінної та в стовпці змінної (не в рядку цільової функції і не в стовпці b).";
}

// The required sign is the one mEnteringColumn tests: above 0 for a minimum, below 0 for a
// maximum. An entry of 0 improves neither.
std::string choiceNotImproving(Direction direction, const std::string &column, const std::string &entry)
{
    return "Стовпець " + column + " не покращує цільову функцію:" + CR
           + (direction == Direction::Minimum ? "для мінімуму оцінка ведучого стовпця має бути додатною,"
                                              : "для максимуму оцінка ведучого стовпця має бути від'ємною,")
           + " а тут вона " + entry + ".";
}

std::string choiceArtificialColumn(const std::string &column)
{
    return "Штучна змінна " + column + " не вводиться в базис: її стовпець не буває ведучим.";
}

// Only a positive element limits how far the entering variable can grow; with b = 4 and an element
// of -2 the basic variable rises instead of falling to 0.
std::string choiceNotPositive(const std::string &row, const std::string &column, const std::string &element)
{
    return "Елемент " + element + " (рядок " + row + ", стовпець " + column + ") не додатний:" + CR
           + "ведучий елемент має бути більшим за 0.";
}

// All five arguments are strings, so the compiler will not notice a swapped pair: the chosen row's
// ratio comes before the best row and its ratio. The wording fits only a strictly larger ratio,
// such as 5 against 3, not a tie.
std::string choiceNotSmallestRatio(const std::string &row, const std::string &column, const std::string &ratio,
                                   const std::string &bestRow, const std::string &bestRatio)
{
    return "Рядок " + row + " не дає найменшого відношення b_i / a_ij у стовпці " + column + ":" + CR + "у рядку " + row
           + " воно " + ratio + ", а в рядку " + bestRow + " — " + bestRatio + ".";
}

// A remark on an accepted pivot, not a refusal, hence a single line without a closing full stop.
std::string choiceOffRule(const std::string &column, const std::string &ruleColumn)
{
    return "Ведучий стовпець " + column + " обрано не за правилом найбільшого за модулем (за правилом — " + ruleColumn
           + ")";
}

std::string choiceDual()
{
    return "У двоїстому симплекс-методі ведучий елемент обирає програма:" + CR + "натисніть «Крок» (F10).";
}

std::string pausedOnly()
{
    return "Вибір ведучого елемента, підказка і крок назад діють, поки пошук стоїть:" + CR
           + "спершу призупиніть його («Пауза»).";
}

std::string hintColumn(const std::string &column, const std::string &entry)
{
    return "Підказка 1 з 3: ведучий стовпець — " + column + CR + "(оцінка " + entry
           + ", найбільша за модулем серед тих, що покращують цільову функцію).";
}

std::string hintRow(const std::string &row, const std::string &ratio)
{
    return "Підказка 2 з 3: ведучий рядок — " + row + CR + "(найменше відношення b_i / a_ij = " + ratio + ").";
}

// The element comes first here, whereas choiceNotPositive takes it last. The division is printed,
// not computed, so the three texts must agree, as in 6 / 2 = 3.
std::string hintElement(const std::string &element, const std::string &row, const std::string &column,
                        const std::string &freeTerm, const std::string &ratio)
{
    return "Підказка 3 з 3: ведучий елемент — " + element + " (рядок " + row + ", стовпець " + column + ")" + CR
           + "відношення " + freeTerm + " / " + element + " = " + ratio + ".";
}

std::string hintDualRow(const std::string &row, const std::string &freeTerm)
{
    return "Підказка 1 з 3: ведучий рядок — " + row + CR + "(найменший від'ємний вільний член b = " + freeTerm
           + "; у двоїстому симплекс-методі рядок обирають першим).";
}

// The ratio is shown as an absolute value, so it must come without a sign: -6 over -2 and 6 over
// -2 both read 3.
std::string hintDualColumn(const std::string &column, const std::string &row, const std::string &ratio)
{
    return "Підказка 2 з 3: ведучий стовпець — " + column + CR + "(найменше |Δj / a_rj| = " + ratio
           + " серед від'ємних a_rj рядка " + row + ").";
}

// Gives no ratio, and ends by sending the student to the step command, because here the program
// makes the pivot itself.
std::string hintDualElement(const std::string &element, const std::string &row, const std::string &column)
{
    return "Підказка 3 з 3: ведучий елемент — " + element + " (рядок " + row + ", стовпець " + column + ")" + CR
           + "у двоїстому симплекс-методі його бере програма: натисніть «Крок» (F10).";
}

std::string studentGuide() { return "Оберіть ведучий елемент у останній таблиці і натисніть Enter"; }

std::string studentGuideDual()
{
    // The two literals are joined by the compiler without a +, so the space ending the first one
    // is what separates the words.
    return "Двоїстий симплекс-метод: ведучий рядок — з найменшим від'ємним b, стовпець — з найменшим |Δj / a_rj| "
           "серед a_rj < 0; елемент бере програма: натисніть «Крок» (F10)";
}

std::string backAtStart() { return "Це початкова таблиця: кроку назад немає."; }

std::string backAtPhaseTwo()
{
    return "Це перша таблиця другого етапу:" + CR + "крок назад не повертає до першого етапу.";
}

std::string backNotKept()
{
    return "Таблиці перед цим кроком немає в журналі (його пам'ять вичерпано):" + CR + "крок назад неможливий.";
}

// Opens with two line breaks because it is appended to an outcome's text, leaving an empty line
// between them. Both counts are always printed, zeros included.
std::string choiceCounts(std::int32_t refused, std::int32_t noted)
{
    return CR + CR + "Ваших виборів ведучого елемента відхилено: " + integerToText(refused)
           + "; прийнято із зауваженням: " + integerToText(noted) + ".";
}

} // namespace solver::messages
