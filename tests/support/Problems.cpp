/*
 * Keeps fixed problems as literal tables and turns them, or generated ones, into the state a
 * solver starts from. load clears state::Problem, sets the dimensions and has putTable copy the
 * 0-based vectors into the 1-based tables. paddedCycle skips that path: it fills the caller's
 * table directly and sets only Basis in the shared state. Both generators draw in loop order, so
 * reordering their loops changes what a seed yields.
 */
#include "Problems.h"

#include <cstring>
#include <random>

#include "state/NumberText.h"

namespace problems {

// X2 enters first (2 is the largest entry of L(x)) at ratio min(5/1, 3/1) = 3, taking L(x) to -6;
// X1 then enters at ratio 2, taking it to -8.
const Problem MinimumExample{4, {3, 4}, {{1, 1, 1, 0, 5}, {0, 1, 0, 1, 3}, {1, 2, 0, 0, 0}}};

const Problem ArtificialExample{4, {1, 1, 1}, {{3, 1, 0, 0, 3}, {4, 3, -1, 0, 6}, {1, 2, 0, 1, 4}, {-4, -1, 0, 0, 0}}};

const Problem DualExample{
    5, {3, 4, 5}, {{-3, -1, 1, 0, 0, -3}, {-4, -3, 0, 1, 0, -6}, {1, 1, 0, 0, 1, 3}, {-3, -2, 0, 0, 0, 0}}};

const Problem ProductMix{
    5, {3, 4, 5}, {{1, 0, 1, 0, 0, 4}, {0, 2, 0, 1, 0, 12}, {3, 2, 0, 0, 1, 18}, {-3, -5, 0, 0, 0, 0}}};

const char MinimumExampleFile[] = "simplex-tableau 1\nm 2\nn 4\ngoal min\nX3 1 1 1 0 5\nX4 0 1 0 1 3\nL(x) 1 2 0 0 0\n";

const Problem Beale{7,
                    {1, 2, 3},
                    {
                        {1, 0, 0, 0.25L, -8, -1, 9, 0},
                        {0, 1, 0, 0.5L, -12, -0.5L, 3, 0},
                        {0, 0, 1, 0, 0, 1, 0, 1},
                        {0, 0, 0, 0.75L, -20, 0.5L, -6, 0},
                    }};

// X4 has the largest L(x) entry, 0.75; rows 1 and 2 tie at ratio 0 and the first gives way, so 1
// becomes 4 in the second basis.
const std::vector<Basis> BealeBases = {
    {1, 2, 3}, {4, 2, 3}, {4, 5, 3}, {6, 5, 3}, {6, 7, 3}, {1, 7, 3},
};

void paddedCycle(state::SimplexTable &table, int m, int n, std::uint32_t seed, Padding padding)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> dense(0.5, 1.5), freeTerm(10, 20), never(-2, -1);
    const bool own = padding == Padding::OwnBasis;
    // With m = 5, equations 4 and 5 own X8 and X9, so this is 9.
    const int lastOwn = m + 4; // the last column of a basic variable X(r+4)
    for (int r = 1; r <= m + 1; ++r) {
        const bool bealeRow = r <= 3 || r == m + 1;
        const Row &beale = Beale.rows[std::size_t(r == m + 1 ? 3 : r - 1)];
        for (int c = 1; c <= n + 1; ++c) {
            state::Extended v = 0;
            // L(x) stays 0 over the owned unit columns, as it must for basic variables.
            if (bealeRow)
                v = c <= 7       ? beale[std::size_t(c - 1)]
                    : c == n + 1 ? beale[7]
                                 : (r == m + 1 && (!own || c > lastOwn) ? never(rng) : 0);
            else if (c == n + 1)
                v = freeTerm(rng);
            else if (!own || c <= 7 || c > lastOwn)
                v = dense(rng);
            else
                v = c == r + 4 ? 1 : 0;
            table(r, c) = v;
        }
        if (r <= m) state::Problem.Basis[r] = r <= 3 || !own ? r : r + 4;
    }
}

Problem randomBounded(int m, int n, std::uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1), sign(-1, 1), rhs(1, 10);
    Problem k{n, {}, Rows(std::size_t(m + 1), Row(std::size_t(n + 1), 0))};
    const int structurals = n - m;
    for (int i = 0; i < m; ++i) {
        // Row 1 has no zeros: every column has a positive entry.
        for (int j = 0; j < structurals; ++j)
            k.rows[std::size_t(i)][std::size_t(j)] = i > 0 && rng() % 7 == 0 ? 0 : unit(rng) + 0.01;
        k.rows[std::size_t(i)][std::size_t(structurals + i)] = 1;
        k.rows[std::size_t(i)][std::size_t(n)] = rhs(rng);
        k.basis.push_back(structurals + i + 1);
    }
    // The slack columns keep their 0 here, so L(x) is already free of the basic variables.
    for (int j = 0; j < structurals; ++j)
        k.rows[std::size_t(m)][std::size_t(j)] = 10 * sign(rng);
    k.rows[std::size_t(m)][std::size_t(n)] = 100 * sign(rng);
    return k;
}

void putTable(const Problem &p)
{
    auto &P = state::Problem;
    for (std::size_t i = 0; i < p.basis.size(); ++i)
        P.Basis[std::int32_t(i) + 1] = p.basis[i];
    for (std::size_t r = 0; r < p.rows.size(); ++r)
        for (std::size_t c = 0; c < p.rows[r].size(); ++c)
            P.SrcTable(std::int32_t(r) + 1, std::int32_t(c) + 1) = p.rows[r][c];
}

void load(const Problem &p)
{
    auto &P = state::Problem;
    // putTable writes only the cells p has, so an earlier, larger problem would otherwise show
    // through.
    P.reset();
    P.EquationCount = p.m();
    P.VariableCount = p.n;
    putTable(p);
    P.LastRow = -1;
    P.LastCol = -1;
}

std::uint64_t tableHash(const state::SimplexTable &t)
{
    std::uint64_t h = 1469598103934665603ULL;
    for (int r = 1; r <= state::SimplexTable::rows; ++r) {
        const state::Extended *row = t.rowRun(r, 1, state::SimplexTable::cols);
        for (int c = 0; c < state::SimplexTable::cols; ++c) {
            // Only the 10 bytes that carry an x87 extended value are hashed; the padding after
            // them is indeterminate and could make equal tables differ.
            unsigned char bits[10];
            std::memcpy(bits, &row[c], sizeof bits);
            for (unsigned char b : bits)
                h = (h ^ b) * 1099511628211ULL;
        }
    }
    return h;
}

std::vector<std::string> texts(const Row &row)
{
    std::vector<std::string> t;
    for (state::Extended v : row)
        t.push_back(state::numberToText(v));
    return t;
}

} // namespace problems
