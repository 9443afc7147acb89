/*
 * Derives a Gomory cut from one row of an optimal table, appends it and words the derivation. The
 * generating row is chosen first, the cut is then computed without changing the table, and only
 * addCut modifies it. The derivation text needs the table as it was when the cut was computed.
 */
#include "integer/GomoryCut.h"

#include <algorithm>

namespace integer {

Rational fractionalPart(const Rational &v)
{
    mpz_class f;
    // Division rounds toward minus infinity, so -1/3 has floor -1 and fractional part 2/3.
    // Truncation would give a negative part.
    mpz_fdiv_q(f.get_mpz_t(), v.get_num_mpz_t(), v.get_den_mpz_t());
    return v - Rational(f);
}

bool pureInteger(const ExactTable &t)
{
    return std::all_of(t.integer.begin(), t.integer.end(), [](bool v) { return v; });
}

std::int32_t generatingRow(const ExactTable &t)
{
    std::int32_t best = 0;
    Rational bestFraction = 0;
    for (std::int32_t i = 1; i <= t.m; ++i) {
        if (!t.integer[std::size_t(t.basis[std::size_t(i - 1)] - 1)]) continue;
        const Rational f = fractionalPart(t.b[std::size_t(i - 1)]);
        // Starting from 0 with a strict test, integer free terms never qualify and the first of
        // equal fractions stays.
        if (f > bestFraction) {
            best = i;
            bestFraction = f;
        }
    }
    return best;
}

bool Cut::empty() const
{
    // A zero fraction is excluded: without terms the cut would then read 0 >= 0, which holds.
    return fraction != 0 && std::all_of(h.begin(), h.end(), [](const Rational &v) { return v == 0; });
}

Cut gomoryCut(const ExactTable &t, std::int32_t row)
{
    Cut cut;
    cut.row = row;
    cut.basic = t.basis[std::size_t(row - 1)];
    cut.mixed = !pureInteger(t);
    cut.b = t.b[std::size_t(row - 1)];
    cut.fraction = fractionalPart(cut.b);
    const Rational &f0 = cut.fraction;
    for (std::int32_t j = 1; j <= t.n; ++j) {
        const bool basic = t.rowOf(j) != 0;
        const Rational &a = t.at(row, j);
        const Rational f = basic ? Rational(0) : fractionalPart(a);
        cut.fractions.push_back(f);
        // The divisor 1 - f0 is positive because f0 < 1. For an integer column with f0 = 1/4 and f
        // = 3/4, h = 1/4 · 1/4 / (3/4) = 1/12. For a continuous one with f0 = 1/3 and a = -1/2, h
        // = 1/3 · 1/2 / (2/3) = 1/4.
        Rational h = 0;
        if (basic)
            h = 0;
        else if (!cut.mixed)
            h = f;
        else if (t.integer[std::size_t(j - 1)])
            h = f <= f0 ? f : f0 * (1 - f) / (1 - f0);
        else
            h = a >= 0 ? a : -f0 * a / (1 - f0);
        cut.h.push_back(h);
    }
    return cut;
}

void addCut(ExactTable &t, const Cut &cut, const std::string &name)
{
    // Negating the cut lets its slack enter with coefficient 1 and be basic at once, at the value
    // -f0. That negative free term is what the dual simplex then repairs.
    std::vector<Rational> row;
    row.reserve(std::size_t(t.n) + 1);
    for (const Rational &h : cut.h)
        row.push_back(-h);
    row.emplace_back(1);
    t.appendRow(row, -cut.fraction, name, !cut.mixed);
}

std::vector<std::string> derivationLines(const ExactTable &t, const Cut &cut, const std::string &slack)
{
    using exact::fractionText;
    const std::string &basic = t.names[std::size_t(cut.basic - 1)];
    std::vector<std::string> lines;
    lines.push_back("Твірний рядок " + std::to_string(cut.row) + " (" + basic + "): b = " + fractionText(cut.b)
                    + ", {b} = " + fractionText(cut.fraction) + ".");
    std::string parts;
    for (std::int32_t j = 1; j <= t.n; ++j) {
        if (t.rowOf(j) != 0) continue;
        if (!parts.empty()) parts += ", ";
        parts += "{" + fractionText(t.at(cut.row, j)) + "} = " + fractionText(cut.fractions[std::size_t(j - 1)]) + " ("
                 + t.names[std::size_t(j - 1)] + ")";
    }
    lines.push_back("Дробові частини коефіцієнтів: " + (parts.empty() ? std::string("—") : parts) + ".");
    std::vector<Rational> negated;
    for (const Rational &h : cut.h)
        negated.push_back(-h);
    negated.emplace_back(1);
    // The slack has no column in the table yet, so its name is added to a copy.
    std::vector<std::string> names = t.names;
    names.push_back(slack);
    lines.push_back(std::string(cut.mixed ? "Змішане відсікання Гоморі: " : "Відсікання Гоморі: ")
                    + termsText(cut.h, t.names) + " ≥ " + fractionText(cut.fraction)
                    + "; у таблиці: " + termsText(negated, names) + " = " + fractionText(-cut.fraction) + ".");
    return lines;
}

} // namespace integer
