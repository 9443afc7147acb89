// The referees of the tests: GNU GLPK's glpsol (in double precision, run with
// --nopresol so that its status is the simplex method's own) and QSopt_ex's
// esolver (in exact rationals). Each is run on a file in a folder of the
// test's; what it reports is read into one answer: the status, the objective
// and the values by row and column. The tests compare the program's numbers
// with glpsol's by close() and with esolver's as fractions. A test checks
// that its referee is there with REQUIRE_INSTALLED (support/Installed.h).
#pragma once

#include <QString>
#include <QStringList>
#include <gmpxx.h>
#include <map>
#include <string>
#include <vector>

#include "support/Installed.h"

namespace referees {

enum class Status { Optimal, Infeasible, Unbounded, Other };
const char *name(Status s);

// The tool's path on the PATH; empty when it is not installed.
QString toolPath(const char *name);

// ours and theirs agree to a relative 1e-9 (of theirs, at least 1).
bool close(double ours, double theirs, double tolerance = 1e-9);

struct Glpsol {
    bool ran = false; // exited 0 and wrote its solution
    Status status = Status::Other;
    double objective = 0;
    std::string statusLine; // "s bas ROWS COLS PRIMAL DUAL OBJECTIVE"
    // "i ROW STATUS VALUE DUAL" and "j COLUMN STATUS VALUE DUAL", in order.
    std::vector<double> rowValue, rowDual, columnValue, columnDual;
    QStringList columnStatus;
    QString output; // what it printed, for a failure's message
};
// glpsol --nopresol FORMAT FILE -w SOLUTION [extra]; FORMAT is --lp,
// --freemps, --mps or --math. The solution is written in dir.
Glpsol glpsol(const QString &file, const QString &dir, const QString &format = QStringLiteral("--lp"),
              const QStringList &extra = {});

// glpsol --ranges: each row's and column's status and the two ranges its
// report gives, infinities as HUGE_VAL. For a row or column at its bound the
// activity range is the range of its right side (its bound) over which the
// basis stays optimal, and the objective coefficient range a column's cost
// range; a basic row's activity range says something else.
struct GlpsolRange {
    QString name, status;
    double activityLow = 0, activityHigh = 0;
    double costLow = 0, costHigh = 0;
};
struct GlpsolRanges {
    bool ran = false;
    std::vector<GlpsolRange> rows, columns; // in GLPK's order
};
// glpsol --nopresol FORMAT FILE --ranges REPORT, the report written in dir.
GlpsolRanges glpsolRanges(const QString &file, const QString &dir, const QString &format = QStringLiteral("--lp"));

struct Esolver {
    bool ran = false; // finished and wrote its solution
    Status status = Status::Other;
    mpq_class objective; // exact; 0 unless optimal
    std::string statusLine;
    // The non-zero values by name: "VARS:", "REDUCED COST:", "PI:", "SLACK:".
    std::map<QString, mpq_class> values, reduced, pi, slack;
    QString output;
};
// esolver -L -O SOLUTION FILE on a CPLEX LP file; the solution is written in dir.
Esolver esolver(const QString &lpFile, const QString &dir);

} // namespace referees
