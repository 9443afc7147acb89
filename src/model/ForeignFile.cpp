/*
 * Opens LP, MPS and MathProg files by running a separate reader program and turning its reply into
 * a LinearProblem. ForeignReading starts the child, collects its standard output through a pipe,
 * and reaps it; finish then maps the way it ended to an error, or rebuilds the GLPK problem from
 * the reply and passes it to problemFromGlpk. Call finish only after wait has returned true or
 * cancel was called, since it reads the exit status and the complete reply. readForeignFile does
 * these steps in one blocking call.
 */
#include "model/ForeignFile.h"

#include <fcntl.h>
#include <glpk.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "model/ExactNumber.h"
#include "model/GlpkMessages.h"
#include "reader/GlpkRead.h"
#include "reader/ReaderProtocol.h"
#include "state/ProblemState.h"

extern char **environ;

namespace model {

namespace {

// GLPK's terminal output while the problem is read back: kept, not printed.
class CapturedOutput {
public:
    // GLPK keeps the raw pointer to this object until the destructor removes the hook, which is
    // why copying is forbidden.
    CapturedOutput() { glp_term_hook(&CapturedOutput::hook, this); }
    ~CapturedOutput() { glp_term_hook(nullptr, nullptr); }
    CapturedOutput(const CapturedOutput &) = delete;
    CapturedOutput &operator=(const CapturedOutput &) = delete;

    const std::string &text() const { return text_; }

private:
    static int hook(void *info, const char *s)
    {
        static_cast<CapturedOutput *>(info)->text_ += s;
        // A nonzero result tells GLPK not to print the text itself.
        return 1;
    }
    std::string text_;
};

struct ProblemDeleter {
    void operator()(glp_prob *p) const { glp_delete_prob(p); }
};

std::string columnName(glp_prob *p, int j)
{
    // GLPK returns a null pointer for a column without a name; column 3 is then called "x3".
    const char *name = glp_get_col_name(p, j);
    return name ? name : "x" + std::to_string(j);
}

std::string tooLarge(long m, long n)
{
    return "Після перетворення задача має " + std::to_string(m) + " рівнянь і " + std::to_string(n)
           + " змінних, а таблиця вміщує не більше " + std::to_string(state::MaxEquations) + " рівнянь і "
           + std::to_string(state::MaxVariables) + " змінних.";
}

// The reader: installed under the prefix's lib/simplex-tableau/ beside bin/,
// or next to the program; a program of the build tree takes the build
// tree's, and only such a program does.
std::string readerPath()
{
    // The search runs once, on the first call, and its result is kept for the life of the process,
    // even when nothing was found.
    static const std::string path = [] {
        std::string self(4096, '\0');
        const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
        if (n <= 0) return std::string();
        // readlink writes no terminating zero, so the length comes from its result.
        self.resize(std::size_t(n));
        const std::string dir = self.substr(0, self.rfind('/'));
        std::vector<std::string> candidates = {
            dir + "/../" + reader::InstallDir + "/" + reader::ExecutableName,
            dir + "/" + reader::ExecutableName,
        };
#ifdef READER_BUILD_TREE
        // The slash after the build directory keeps a sibling whose name merely starts the same
        // way from matching.
        if (self.rfind(READER_BUILD_TREE "/", 0) == 0) candidates.push_back(READER_BUILD_PATH);
#endif
        // The first candidate that may be executed wins. An empty result becomes a start error in
        // the constructor of ForeignReading.
        for (const std::string &c : candidates)
            if (access(c.c_str(), X_OK) == 0) return c;
        return std::string();
    }();
    return path;
}

const char *formatArgument(ForeignFormat f)
{
    switch (f) {
    case ForeignFormat::Lp: return "lp";
    case ForeignFormat::Mps: return "mps";
    case ForeignFormat::MathProg: return "mod";
    }
    return "";
}

// More than this back from the reader is not a problem the grid takes.
constexpr std::size_t MaxReplyBytes = 64u << 20;

} // namespace

std::optional<ForeignFormat> foreignFormatOf(const std::string &path)
{
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: "/a.b/model" has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return std::nullopt;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (ext == "lp") return ForeignFormat::Lp;
    if (ext == "mps") return ForeignFormat::Mps;
    if (ext == "mod") return ForeignFormat::MathProg;
    return std::nullopt;
}

std::string memoryText(long mib)
{
    // Whole gibibytes are shown as such: 2048 gives 2 ГіБ, while 1536 stays 1536 МіБ.
    if (mib % 1024 == 0) return std::to_string(mib / 1024) + " ГіБ";
    return std::to_string(mib) + " МіБ";
}

// ---- GLPK's messages --------------------------------------------------------

namespace {

// The file of a message in which the walls refused a write: printf and
// display say "unable to open 'FILE' for writing - why", the table drivers
// "unable to create FILE - why". Empty for any other message.
std::string fileWritten(const std::string &line)
{
    // The last " - " is taken because the file name may contain one too.
    const std::size_t dash = line.rfind(" - ");
    if (dash == std::string::npos) return {};
    const std::string why = line.substr(dash + 3);
    // Other reasons, such as a missing folder, are ordinary failures and do not count as a refused
    // write.
    if (why != "Permission denied" && why != "Operation not permitted") return {};
    const std::string said = line.substr(0, dash);
    if (const std::size_t at = said.find("unable to create "); at != std::string::npos)
        return said.substr(at + std::strlen("unable to create "));
    const std::size_t at = said.find("unable to open '");
    // The closing quote is searched from the end, so a name with a quote inside stays whole:
    // "unable to open 'a'b.txt' for writing" gives a'b.txt.
    const std::size_t end = said.rfind("' for writing");
    if (at == std::string::npos || end == std::string::npos || end < at) return {};
    const std::size_t from = at + std::strlen("unable to open '");
    return said.substr(from, end - from);
}

} // namespace

// GLPK says "FILE:LINE: what"; the line of the first such message, and the
// messages that are not the reader's progress reports. A model's statement
// that tries to write a file is named, with its line.
ForeignError explainGlpk(const std::string &path, const std::string &log)
{
    ForeignError e;
    std::string said;
    std::string written;
    std::size_t pos = 0;
    while (pos < log.size()) {
        std::size_t eol = log.find('\n', pos);
        // The last line may lack its newline; the end of the log then closes it, and pos moves
        // past the end to stop the loop.
        if (eol == std::string::npos) eol = log.size();
        std::string line = log.substr(pos, eol - pos);
        pos = eol + 1;
        const auto starts = [&](const char *prefix) { return line.rfind(prefix, 0) == 0; };
        // Progress lines are dropped, so what remains is the text worth showing to the user.
        if (line.empty() || starts("Reading ") || starts("Problem:") || starts("Objective:") || starts("Generating ")
            || starts("Model has been") || line.find(" were read") != std::string::npos
            || line.find(" was read") != std::string::npos || line.find(" non-zero") != std::string::npos)
            continue;
        // Given "/d/m.mod:12: syntax error", i stands at the 1 and j at the second colon. The line
        // number becomes 12 and the message is cut to "syntax error".
        if (line.rfind(path + ":", 0) == 0) {
            std::size_t i = path.size() + 1, j = i;
            while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j])))
                ++j;
            if (j > i && j < line.size() && line[j] == ':') {
                // The reader's output is the file's too (a model's printf
                // can say "FILE:99999999999999999999: "): a number past int
                // is no line, never an exception.
                int number = 0;
                const auto [end, fault] = std::from_chars(line.data() + i, line.data() + j, number);
                // Only the first usable number is kept; later messages lose their prefix but do
                // not change it.
                if (e.line == 0 && fault == std::errc() && end == line.data() + j) e.line = number;
                line = line.substr(j + 1);
                while (!line.empty() && line.front() == ' ')
                    line.erase(0, 1);
            }
        }
        // This needs the untranslated line, so it runs before the Ukrainian text is made. The
        // first refused file is the one reported.
        if (written.empty()) written = fileWritten(line);
        said += (said.empty() ? "" : "\n") + glpkMessageInUkrainian(line);
    }
    // A refused write outranks the other messages, which are then left out of the error.
    if (!written.empty()) {
        e.kind = ForeignFailure::WriteAttempt;
        e.what = "Модель намагається записати файл \"" + written
                 + "\": відкриваючи задачу, програма не змінює жодного файлу";
        return e;
    }
    e.what = "GLPK не прочитав файл: " + (said.empty() ? std::string("без пояснень") : said);
    return e;
}

// ---- the reader process -----------------------------------------------------

ForeignReading::ForeignReading(const std::string &path, ForeignFormat format, const ReadLimits &limits)
    : path_(path), limits_(limits), start_(std::chrono::steady_clock::now())
{
    // The reader works in the file's folder: it is given the whole path.
    if (!path_.empty() && path_.front() != '/') {
        std::string here(4096, '\0');
        // When getcwd fails the path stays relative as it was given.
        if (getcwd(here.data(), here.size())) path_ = std::string(here.c_str()) + "/" + path_;
    }
    const std::string reader = readerPath();
    if (reader.empty()) {
        startError_ = std::string("Не знайдено програму читання файлів ") + reader::ExecutableName + " (її шукають у "
                      + reader::InstallDir + " поряд із каталогом програми); перевстановіть програму";
        // Marking the reading as ended makes wait return at once and the destructor kill nothing;
        // finish then reports startError_. The other failed starts below do the same.
        ended_ = true;
        return;
    }
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the started program. The copy made on descriptor 1
    // by the dup2 action does not carry that flag, so the child keeps just its standard output.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        startError_ = std::string("Не вдалося запустити читання файлу: ") + std::strerror(errno);
        ended_ = true;
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // argv holds bare pointers into these strings, so they must live until posix_spawn has
    // returned.
    const std::string memory = std::to_string(limits.memoryMiB), seconds = std::to_string(limits.seconds);
    std::vector<char *> argv = {const_cast<char *>(reader.c_str()), const_cast<char *>(formatArgument(format)),
                                const_cast<char *>(path_.c_str()), const_cast<char *>(memory.c_str()),
                                const_cast<char *>(seconds.c_str())};
    if (limits.trust) argv.push_back(const_cast<char *>("trust"));
    argv.push_back(nullptr);
    // posix_spawn returns the error number instead of setting errno, hence strerror(spawned)
    // below.
    const int spawned = posix_spawn(&pid_, reader.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its writing end, or the pipe would never report its end after the
    // child exits.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        pid_ = -1;
        startError_ = std::string("Не вдалося запустити читання файлу: ") + std::strerror(spawned);
        ended_ = true;
        return;
    }
    pipe_ = fds[0];
    // drain reads until nothing is left, so a blocking pipe would hang it while the child is still
    // computing.
    fcntl(pipe_, F_SETFL, fcntl(pipe_, F_GETFL) | O_NONBLOCK);
}

ForeignReading::~ForeignReading()
{
    // A reading dropped halfway must not leave a running child or a zombie behind.
    if (!ended_) end(SIGKILL);
    if (pipe_ >= 0) close(pipe_);
}

double ForeignReading::secondsPassed() const
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ForeignReading::drain()
{
    char buffer[65536];
    while (pipe_ >= 0) {
        const ssize_t n = read(pipe_, buffer, sizeof buffer);
        if (n > 0) {
            // The limit is tested before appending, so bytes_ never grows beyond MaxReplyBytes.
            // The child is only killed here; wait sees the closed pipe and reaps it.
            if (bytes_.size() + std::size_t(n) > MaxReplyBytes) {
                overflow_ = true;
                close(pipe_);
                pipe_ = -1;
                if (!ended_) kill(pid_, SIGKILL);
                return;
            }
            bytes_.append(buffer, std::size_t(n));
            continue;
        }
        // Nothing to read now, or an interrupted call: the pipe stays open and the next round of
        // wait tries again.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
        // The end, or an error that only the exit explains.
        close(pipe_);
        pipe_ = -1;
    }
}

void ForeignReading::measure(const rusage &usage)
{
    // User and system time are added, seconds and microseconds apart; finish uses the sum to tell
    // a time limit from a crash.
    cpuSeconds_ = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
                  + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    peakKiB_ = usage.ru_maxrss;
}

// Ends the child (by signal, or already exiting) and reaps it.
void ForeignReading::end(int signal)
{
    // A child is reaped once only: after that its process number may belong to another process, so
    // neither kill nor wait4 may use it.
    if (ended_ || pid_ < 0) return;
    // Signal 0 sends nothing, and the call then just waits for the child to exit.
    if (signal) kill(pid_, signal);
    rusage usage{};
    while (wait4(pid_, &status_, 0, &usage) < 0 && errno == EINTR) {}
    measure(usage);
    ended_ = true;
}

// Returns true once the child has ended and false when ms ran out first, so a caller can wait in
// short slices and call again. A negative ms waits until the end.
bool ForeignReading::wait(int ms)
{
    if (ended_) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 0 : ms);
    // A child that waits on nothing (a named pipe as its data) uses no
    // processor time: the wall clock ends it at twice its time and a bit.
    const double wallLimit = 2.0 * double(limits_.seconds) + 5.0;
    for (;;) {
        if (pipe_ >= 0) {
            pollfd p{pipe_, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            // One poll lasts at most 100 ms even in an endless wait, so the wall-clock limit below
            // is still checked. With ms = 0 it returns at once, after which drain takes whatever
            // is there.
            poll(&p, 1, ms < 0 ? 100 : int(std::clamp<long>(left.count(), 0, 100)));
            drain();
        } else {
            // The pipe is closed: the child is exiting, or was killed.
            rusage usage{};
            // WNOHANG keeps this from blocking: a child may close its output and go on running,
            // and the time limit must still reach it.
            const pid_t done = wait4(pid_, &status_, WNOHANG, &usage);
            if (done == pid_) {
                measure(usage);
                ended_ = true;
                return true;
            }
            // Its exit follows the pipe's close within microseconds; a
            // long sleep here would be the whole Open's largest wait.
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // The limit is checked in both branches, so it also ends a child that has closed its pipe
        // but does not exit.
        if (secondsPassed() > wallLimit) {
            overTime_ = true;
            end(SIGKILL);
            return true;
        }
        // The deadline is tested after a round of reading, so even a zero wait makes some
        // progress.
        if (ms >= 0 && std::chrono::steady_clock::now() >= until) return false;
    }
}

void ForeignReading::cancel()
{
    // The flag is set even if the child had already ended, and finish then reports Cancelled
    // instead of its result.
    cancelled_ = true;
    end(SIGKILL);
}

bool ForeignReading::finish(LinearProblem &out, ForeignError &error)
{
    error = ForeignError{};
    const auto fail = [&](ForeignFailure kind, std::string what) {
        error.kind = kind;
        error.what = std::move(what);
        return false;
    };
    // These flags come before the exit status because a cancelled, overflowing or late child was
    // killed with SIGKILL, and its status alone would look like a crash.
    if (!startError_.empty()) return fail(ForeignFailure::NoReader, startError_);
    if (cancelled_) return fail(ForeignFailure::Cancelled, "");
    if (overflow_) return fail(ForeignFailure::Refused, "Задача з файлу завелика для таблиці");
    const std::string timeText = "Модель потребує більше " + std::to_string(limits_.seconds) + " с";
    if (overTime_) return fail(ForeignFailure::Time, timeText);
    if (WIFSIGNALED(status_)) {
        // The half second allows for rounding in the measured time: with a limit of 10 s, a
        // SIGKILL after 9.6 s counts as time, after 3 s as a crash.
        const int sig = WTERMSIG(status_);
        // SIGXCPU at the soft limit, SIGKILL at the hard one a second later.
        if (sig == SIGXCPU || (sig == SIGKILL && cpuSeconds_ >= double(limits_.seconds) - 0.5))
            return fail(ForeignFailure::Time, timeText);
        return fail(ForeignFailure::Crash, "GLPK завершився аварійно");
    }
    const int status = WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    switch (status) {
    case reader::Read: break;
    // On a refusal the reply is the message log, not a problem.
    case reader::Refused: error = explainGlpk(path_, bytes_); return false;
    case reader::TooLarge: {
        // The reply holds two numbers here; those that cannot be read stay 0.
        long m = 0, n = 0;
        std::sscanf(bytes_.c_str(), "%ld %ld", &m, &n);
        return fail(ForeignFailure::Refused, tooLarge(m, n));
    }
    case reader::NoMemory:
        return fail(ForeignFailure::Memory, "Модель потребує більше " + memoryText(limits_.memoryMiB) + " пам'яті");
    case reader::NoWalls:
        return fail(ForeignFailure::NoWalls,
                    "Система не дає відгородити модель MathProg від ваших файлів (немає ні Landlock, ні "
                    "seccomp), а модель може записувати файли; її читають лише тоді, коли ви їй довіряєте");
    default: return fail(ForeignFailure::Crash, "GLPK завершився аварійно");
    }

    // The problem in GLPK's plain format, read back from memory (no file),
    // then every value made exact.
    const std::size_t marker = bytes_.find(reader::ExactMarker);
    if (marker == std::string::npos) return fail(ForeignFailure::Crash, "GLPK завершився аварійно");
    // The second part is copied out first, because the resize below cuts it off.
    const std::string exact = bytes_.substr(marker + std::strlen(reader::ExactMarker));
    bytes_.resize(marker);
    const int memory = memfd_create("problem", MFD_CLOEXEC);
    if (memory < 0)
        return fail(ForeignFailure::Crash, std::string("Не вдалося прочитати задачу: ") + std::strerror(errno));
    std::size_t done = 0;
    // write may take only part of the data, so the loop goes on from done. If it stops early, done
    // stays short and the problem is not read.
    while (done < bytes_.size()) {
        const ssize_t n = write(memory, bytes_.data() + done, bytes_.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    std::unique_ptr<glp_prob, ProblemDeleter> p(glp_create_prob());
    bool read = false;
    {
        CapturedOutput output;
        // glp_read_prob wants a file name, and this path names the memory file. Opening it anew
        // starts at offset 0, so the position left by the writes does not matter.
        const std::string name = "/proc/self/fd/" + std::to_string(memory);
        read = done == bytes_.size() && glp_read_prob(p.get(), 0, name.c_str()) == 0;
    }
    close(memory);
    // The exact values go in only after a successful read, and before the conversion below takes
    // its numbers from the problem.
    if (!read || !reader::applyExactValues(p.get(), exact))
        return fail(ForeignFailure::Crash, "GLPK завершився аварійно");
    return problemFromGlpk(p.get(), out, error);
}

bool readForeignFile(const std::string &path, ForeignFormat format, LinearProblem &out, ForeignError &error,
                     const ReadLimits &limits)
{
    ForeignReading reading(path, format, limits);
    // The negative wait returns only after the child has ended, as finish requires.
    reading.wait(-1);
    return reading.finish(out, error);
}

// ---- the problem GLPK holds -------------------------------------------------

bool problemFromGlpk(glp_prob *P, LinearProblem &out, ForeignError &error)
{
    const int rows = glp_get_num_rows(P), cols = glp_get_num_cols(P);
    // The size the grid would need, before anything dense is made of it.
    const reader::GridSize size = reader::gridSizeOf(P);
    // A refusal here leaves out untouched; beyond this point it is overwritten from scratch.
    if (size.m > state::MaxEquations || size.n > state::MaxVariables) {
        error = ForeignError{};
        error.what = tooLarge(size.m, size.n);
        return false;
    }

    out = LinearProblem{};
    out.maximize = glp_get_obj_dir(P) == GLP_MAX;
    // An absent or empty name keeps the default name of LinearProblem.
    if (const char *name = glp_get_obj_name(P); name && *name) out.objectiveName = name;
    // Index 0 of the objective is its constant term in GLPK.
    out.objectiveConstant = fromDouble(glp_get_obj_coef(P, 0));
    out.variables.resize(std::size_t(cols));
    out.objective.resize(std::size_t(cols));
    std::string integers;
    for (int j = 1; j <= cols; ++j) {
        Variable &v = out.variables[std::size_t(j - 1)];
        v.name = columnName(P, j);
        const int type = glp_get_col_type(P, j);
        v.lower.reset();
        // A column with only an upper bound has no lower one, so toEqualityForm splits it in two.
        // A fixed column gets both bounds: x = 4 becomes shift 4 and a row X + s = 0.
        if (type == GLP_LO || type == GLP_DB || type == GLP_FX) v.lower = fromDouble(glp_get_col_lb(P, j));
        if (type == GLP_UP || type == GLP_DB || type == GLP_FX) v.upper = fromDouble(glp_get_col_ub(P, j));
        out.objective[std::size_t(j - 1)] = fromDouble(glp_get_obj_coef(P, j));
        // Binary columns count as integer too. The kind only feeds the note at the end, and the
        // constraints stay as they are.
        v.integer = glp_get_col_kind(P, j) != GLP_CV;
        if (v.integer) integers += (integers.empty() ? "" : ", ") + v.name;
    }
    // GLPK fills these arrays from index 1, hence the extra element; slot 0 is not used.
    std::vector<int> index(std::size_t(cols) + 1);
    std::vector<double> value(std::size_t(cols) + 1);
    for (int i = 1; i <= rows; ++i) {
        const int type = glp_get_row_type(P, i);
        // A free row restricts nothing, so it makes no constraint.
        if (type == GLP_FR) continue;
        Constraint c;
        if (const char *name = glp_get_row_name(P, i)) c.name = name;
        c.coefficients.assign(std::size_t(cols), Rational(0));
        // GLPK returns just the nonzero entries of the row with their column numbers; the
        // remaining coefficients keep the zeros assigned above.
        const int length = glp_get_mat_row(P, i, index.data(), value.data());
        for (int k = 1; k <= length; ++k)
            c.coefficients[std::size_t(index[std::size_t(k)] - 1)] = fromDouble(value[std::size_t(k)]);
        if (type == GLP_FX) {
            c.sense = Sense::Equal;
            c.rhs = fromDouble(glp_get_row_lb(P, i));
            out.constraints.push_back(std::move(c));
            continue;
        }
        // A row with two bounds becomes two constraints of the same name: 2 ≤ x + y ≤ 8 gives x +
        // y ≥ 2, then x + y ≤ 8. The first is a copy because the coefficients are needed again for
        // the second.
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
    // The note reaches the user through the legend, where toEqualityForm copies it.
    if (!integers.empty())
        out.notes.push_back("Умову цілочисельності змінних " + integers
                            + " не враховано: розв'язується задача без неї");
    return true;
}

} // namespace model
