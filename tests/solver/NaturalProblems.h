#pragma once
// What the referee tests of the runs from any basis share: a problem in its
// natural form (rows "<=", ">=", "="), the program's table of it with a named
// basis, its CPLEX LP text for the referees (support/Referees), and the
// program's answer through runSolve.
#include <QFile>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "solver/SolveRun.h"
#include "support/Problems.h"
#include "support/Referees.h"

namespace naturals {

using referees::Status;

enum class Sense { Less, Greater, Equal };

struct Natural {
    int m = 0;
    int vars = 0; // x1..x(vars)
    bool maximum = false;
    std::vector<std::vector<int>> a;
    std::vector<int> b;
    std::vector<Sense> sense;
    std::vector<int> c;
};

struct Answer {
    Status status = Status::Other;
    double value = 0;
    std::string text; // what the solver said, for a failure's message
};

// The recorder with the artificial basis chosen, left by `method`.
class Host : public testing::RecorderHost {
public:
    Host(std::int32_t n, solver::ArtificialMethod method) : RecorderHost(n)
    {
        options.artificialBasis = true;
        options.method = method;
    }
};

// The program's table: x1..x(vars), then a slack (+1) for each "<=" and a
// surplus (-1) for each ">=" row; L(x) = 0 - (-c·x). The basis: each row's
// slack or surplus when it has one, else X(row) (random for `randomBasis`).
template <class Rng>
problems::Problem table(const Natural &p, bool randomBasis, Rng &rng)
{
    int extra = 0;
    for (Sense s : p.sense)
        if (s != Sense::Equal) ++extra;
    problems::Problem t;
    t.n = p.vars + extra;
    int slack = p.vars;
    for (int i = 0; i < p.m; ++i) {
        problems::Row row(std::size_t(t.n + 1), 0);
        for (int j = 0; j < p.vars; ++j)
            row[std::size_t(j)] = p.a[std::size_t(i)][std::size_t(j)];
        int basic = std::min(i + 1, p.vars);
        if (p.sense[std::size_t(i)] != Sense::Equal) {
            row[std::size_t(slack)] = p.sense[std::size_t(i)] == Sense::Less ? 1 : -1;
            basic = ++slack;
        }
        row[std::size_t(t.n)] = p.b[std::size_t(i)];
        t.rows.push_back(row);
        t.basis.push_back(randomBasis ? 1 + int(rng() % std::uint32_t(t.n)) : basic);
    }
    problems::Row objective(std::size_t(t.n + 1), 0);
    for (int j = 0; j < p.vars; ++j)
        objective[std::size_t(j)] = -p.c[std::size_t(j)];
    t.rows.push_back(objective);
    return t;
}

inline std::string lpText(const Natural &p)
{
    std::ostringstream lp;
    auto terms = [&](const std::vector<int> &coefs) {
        bool any = false;
        for (std::size_t j = 0; j < coefs.size(); ++j) {
            if (coefs[j] == 0) continue;
            lp << (coefs[j] < 0 ? " - " : " + ") << std::abs(coefs[j]) << " x" << j + 1;
            any = true;
        }
        if (!any) lp << " 0 x1";
    };
    lp << (p.maximum ? "Maximize\n obj:" : "Minimize\n obj:");
    terms(p.c);
    lp << "\nSubject To\n";
    for (int i = 0; i < p.m; ++i) {
        lp << " c" << i + 1 << ":";
        terms(p.a[std::size_t(i)]);
        const Sense s = p.sense[std::size_t(i)];
        lp << (s == Sense::Less ? " <= " : s == Sense::Greater ? " >= " : " = ") << p.b[std::size_t(i)] << "\n";
    }
    // Every variable is x >= 0 by default; one that is in no row and not in
    // the objective changes nothing.
    lp << "End\n";
    return lp.str();
}

inline Answer ours(const problems::Problem &t, bool maximum, solver::ArtificialMethod method)
{
    problems::load(t);
    Host host(t.n, method);
    host.options.direction = testing::goal(!maximum);
    solver::runSolve(host, host.options);
    Answer a;
    for (const std::string &e : host.events)
        if (e.find(": ") != std::string::npos) a.text = e;
    if (a.text.find("Успіх") != std::string::npos) {
        a.status = Status::Optimal;
        std::string number = a.text.substr(a.text.rfind("рівний ") + std::string("рівний ").size());
        for (char &ch : number)
            if (ch == ',') ch = '.';
        a.value = std::stod(number);
    } else if (a.text.find("несумісна") != std::string::npos) {
        a.status = Status::Infeasible;
    } else if (a.text.find("необмежена") != std::string::npos) {
        a.status = Status::Unbounded;
    }
    if (!host.faults.empty()) a.status = Status::Other;
    return a;
}

// Writes p's LP text to lpPath.
inline bool writeLp(const Natural &p, const QString &lpPath)
{
    QFile file(lpPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(QByteArray::fromStdString(lpText(p)));
    return true;
}

// esolver's status and optimum of p, asked so that it never has to prove
// an objective unbounded, which costs it seconds (it raises its precision
// again and again): first the cone of p's directions, cut by sum x <= 1;
// when the objective improves along it, p is unbounded if it is feasible at
// all (its rows with a zero objective); otherwise p itself is bounded.
inline Answer esolverBounded(const Natural &p, const QString &dir)
{
    const QString lpPath = dir + QStringLiteral("/referee.lp");
    auto solve = [&](const Natural &q) {
        Answer a;
        if (!writeLp(q, lpPath)) return a;
        const referees::Esolver e = referees::esolver(lpPath, dir);
        a.status = e.ran ? e.status : Status::Other;
        a.value = e.objective.get_d();
        a.text = e.statusLine;
        return a;
    };
    Natural cone = p;
    for (int &b : cone.b)
        b = 0;
    cone.a.push_back(std::vector<int>(std::size_t(p.vars), 1));
    cone.b.push_back(1);
    cone.sense.push_back(Sense::Less);
    ++cone.m;
    const Answer ray = solve(cone);
    if (ray.status != Status::Optimal) return ray;
    if (ray.value == 0) return solve(p);
    Natural feasibility = p;
    std::fill(feasibility.c.begin(), feasibility.c.end(), 0);
    Answer a = solve(feasibility);
    a.status = a.status == Status::Optimal ? Status::Unbounded : a.status;
    a.text = "status = " + std::string(a.status == Status::Unbounded ? "UNBOUNDED" : "INFEASIBLE")
             + " (a ray improves the objective by " + std::to_string(ray.value) + ")";
    return a;
}

} // namespace naturals
