/*
 * Builds the expected Ukrainian messages of a solve run from literal pieces and tells which kind a
 * given message is. Each builder starts with one of the head constants, and reportOf() matches a
 * text against those same heads, so changing a head changes both the expected text and the
 * recognition. The numbers arrive as finished text, so their formatting is up to the caller.
 */
#include "Texts.h"

namespace texts {

namespace {

std::string sp(int count) { return std::string(std::size_t(count), ' '); }
// Lines inside a message are parted by a lone carriage return; a newline in its place would make
// an exact comparison fail.
const std::string CR = "\r";

// The first piece of each message.
const std::string DuplicateHead = "Помилка: два рівняння (";
// The leading spaces are part of the head, so a trimmed message would come out of reportOf() as
// Unknown.
const std::string ZeroPivotHead = sp(43) + "Помилка: в рівнянні ";
const std::string WarningHead = sp(7) + "Попередження: обраний початковий план";
const std::string SystemErrorHead = "Принципова помилка: в процесі розв'язку виникла системна помилка.";
const std::string SuccessHead = "Успіх: на кроці ";
const std::string UnboundedHead = "Рішення не знайдено: на кроці ";
const std::string LimitHead = "Невідома помилка: Рішення не знайдено";

} // namespace

std::string duplicateBasis(const std::string &i, const std::string &j, const std::string &k)
{
    return DuplicateHead + i + " та " + j + ") мають однакову" + " базисну змінну X" + k + CR + sp(16)
           + "Змініть її або приберіть зайве рівняння";
}

std::string zeroPivot(const std::string &i, const std::string &k)
{
    return ZeroPivotHead + i + CR + sp(2) + "Коефіцієнт при базисній змінній X" + k
           + " в процесі розрахунку виявився рівним 0" + CR + "(можливо присутні лінійно залежні рівняння"
           + " або невірно обрано базисну змінну)." + CR + CR + sp(14)
           + "Змініть коефіцієнт або оберіть іншу базисну змінну";
}

std::string negativeFreeTerm(const std::string &i, const std::string &b)
{
    return WarningHead + CR + sp(11) + "не належить області визначення!" + CR + sp(2) + "В рівнянні " + i
           + " вільний член" + " рівний " + b + CR + sp(8) + "Розв'язок може виявитися невірним." + CR + CR
           + "Рекомендується обрати інший склад базисних змінних";
}

std::string systemError() { return SystemErrorHead + CR + sp(28) + "Розв'язку не знайдено."; }

std::string success(bool minimum, const std::string &step, const std::string &limit, const std::string &value)
{
    // With minimum true, step "2", limit "10" and value "5", the first line reads "Успіх: на кроці
    // 2 (з 10 кроків) знайдено мінімум цільової функції L(x)," and the second "рівний 5".
    return SuccessHead + step + " (з " + limit + " кроків)"
           + (minimum ? " знайдено мінімум цільової функції L(x)," : " знайдено максимум цільової функції L(x),") + CR
           + "рівний " + value;
}

std::string unbounded(bool minimum, const std::string &step)
{
    // A minimum is unbounded from below and a maximum from above, hence the two endings.
    return UnboundedHead + step + " виявлено," + CR
           + (minimum ? "що область визначення необмежена знизу" : "що область визначення необмежена згори");
}

std::string limit(bool minimum, const std::string &stepLimit)
{
    return LimitHead + CR + "(пройдено всі " + stepLimit
           + (minimum ? " вершини, але умови мінімуму не виявлено)" : " вершини, але умови максимуму не виявлено)");
}

Report reportOf(const std::string &text)
{
    // rfind from position 0 can match just at the start, so a head quoted later in the text does
    // not count.
    const auto starts = [&](const std::string &head) { return text.rfind(head, 0) == 0; };
    // No head is the beginning of another, so the order of these tests does not affect the answer.
    if (starts(DuplicateHead)) return Report::DuplicateBasis;
    if (starts(ZeroPivotHead)) return Report::ZeroPivot;
    if (starts(WarningHead)) return Report::Warning;
    if (starts(SuccessHead)) return Report::Success;
    if (starts(UnboundedHead)) return Report::Unbounded;
    if (starts(LimitHead)) return Report::Limit;
    if (starts(SystemErrorHead)) return Report::SystemError;
    return Report::Unknown;
}

} // namespace texts
