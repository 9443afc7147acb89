#include "ui/plane/GraphCommand.h"

#include <QAction>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/Sensitivity.h"
#include "model/ModelLink.h"
#include "plane/Plane.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "state/ProblemState.h"
#include "ui/controls/Dialogs.h"
#include "ui/plane/PlaneView.h"

namespace ui {

namespace {

struct SourcePlane {
    plane::TableauPlane plane;
    std::vector<long double> table;
    std::vector<std::int32_t> basis;
    // A model's picture, drawn in its own two variables: the way back to
    // them from the table's.
    const model::EqualityForm *form = nullptr;
};

// The source grid's committed problem as a plane, with the table read: the
// model's own when the table is a model's of two variables.
SourcePlane sourcePlane(bool maximum, const model::ModelLink &link)
{
    const auto &P = state::Problem;
    SourcePlane s;
    const std::int32_t m = P.EquationCount, n = P.VariableCount;
    for (std::int32_t r = 1; r <= m + 1; ++r)
        for (std::int32_t c = 1; c <= n + 1; ++c)
            s.table.push_back(P.SrcTable(r, c));
    for (std::int32_t i = 1; i <= m; ++i)
        s.basis.push_back(P.Basis[i]);
    if (link.holds(!maximum))
        if (auto own = plane::ofModel(*link.problem())) {
            s.plane.problem = std::move(*own);
            s.form = link.form();
            return s;
        }
    // The exact canonical form of a large table takes a good part of a
    // second, and each showing of a menu asks: the same table and basis get
    // the answer kept from the last time.
    static std::optional<SourcePlane> last;
    static bool lastMaximum = false;
    if (last && lastMaximum == maximum && last->table == s.table && last->basis == s.basis) return *last;
    s.plane =
        plane::ofTableau(m, n, s.table, s.basis, maximum ? solver::Direction::Maximum : solver::Direction::Minimum);
    last = s;
    lastMaximum = maximum;
    return s;
}

// Whether the last run solved this very table from this basis; a run from
// an artificial basis (`anyStart`) started from its own and solved the same
// table whichever basis was named.
bool runOfThisTable(const SourcePlane &s, bool anyStart = false)
{
    const solver::PassRecord &record = solver::Passes;
    const std::int32_t m = std::int32_t(s.basis.size());
    if (record.run() == 0 || record.overflowed() || record.equations() != m
        || record.variables() + 1 != std::int32_t(s.table.size() / std::size_t(m + 1)))
        return false;
    const std::int32_t n = record.variables();
    for (std::int32_t r = 1; r <= m + 1; ++r)
        for (std::int32_t c = 1; c <= n + 1; ++c)
            if (record.table()(r, c) != s.table[std::size_t(r - 1) * std::size_t(n + 1) + std::size_t(c - 1)])
                return false;
    if (anyStart) return true;
    for (std::int32_t i = 1; i <= m; ++i)
        if (record.basis()[i] != s.basis[std::size_t(i - 1)]) return false;
    return true;
}

// The path of a run: the vertex of each basis the search passed, numbered
// by its step, whatever the log shows.
struct RunPath {
    std::vector<plane::Point> points;
    std::vector<std::int32_t> steps;
};

// x_B = B^-1 b of the run's table for `basis` (columns 1..n), by Gaussian
// elimination with the largest pivot; x of columns 1..n, none when B is
// singular.
std::optional<std::vector<long double>> basicSolution(const solver::PassRecord &record,
                                                      const std::vector<std::int32_t> &basis)
{
    const std::int32_t m = record.equations(), n = record.variables();
    const std::size_t w = std::size_t(m) + 1;
    std::vector<long double> a(std::size_t(m) * w);
    for (std::int32_t i = 1; i <= m; ++i) {
        for (std::int32_t k = 1; k <= m; ++k) {
            const std::int32_t col = basis[std::size_t(k - 1)];
            if (col < 1 || col > n) return std::nullopt;
            a[std::size_t(i - 1) * w + std::size_t(k - 1)] = record.table()(i, col);
        }
        a[std::size_t(i - 1) * w + std::size_t(m)] = record.table()(i, n + 1);
    }
    for (std::size_t k = 0; k < std::size_t(m); ++k) {
        std::size_t p = k;
        for (std::size_t r = k + 1; r < std::size_t(m); ++r)
            if (std::fabs(a[r * w + k]) > std::fabs(a[p * w + k])) p = r;
        if (a[p * w + k] == 0) return std::nullopt;
        if (p != k)
            std::swap_ranges(a.begin() + std::ptrdiff_t(p * w), a.begin() + std::ptrdiff_t(p * w + w),
                             a.begin() + std::ptrdiff_t(k * w));
        for (std::size_t r = 0; r < std::size_t(m); ++r) {
            if (r == k || a[r * w + k] == 0) continue;
            const long double f = a[r * w + k] / a[k * w + k];
            for (std::size_t c = k; c < w; ++c)
                a[r * w + c] -= f * a[k * w + c];
        }
    }
    std::vector<long double> x(std::size_t(n) + 1, 0.0L);
    for (std::size_t k = 0; k < std::size_t(m); ++k)
        x[std::size_t(basis[k])] = a[k * w + std::size_t(m)] / a[k * w + k];
    return x;
}

// The bases of a plain run's search, from its start, step by step; whether
// it ended in an optimum.
std::vector<std::vector<std::int32_t>> searchBases(const solver::PassRecord &record, bool &optimal)
{
    optimal = false;
    std::vector<std::vector<std::int32_t>> bases{record.basisList()};
    for (std::int32_t k = 0; k < record.passCount(); ++k) {
        const solver::Pass &pass = record.pass(k);
        if (pass.event != solver::PassEvent::Search) continue;
        if (pass.row == 0 && pass.col == 0) {
            optimal = true;
            break;
        }
        if (pass.row == 0 || pass.col == 0) break; // unbounded, or no feasible solution
        bases.push_back(bases.back());
        bases.back()[std::size_t(pass.row - 1)] = pass.col;
    }
    return bases;
}

// A model's path, in the model's variables. A plain run (the named basis
// served): every basis its search passed. A run from an artificial basis:
// each logged table (those of a first phase or of the dual method may lie
// outside the region, as the search went), by the step the log gives it.
RunPath modelPath(const SourcePlane &s, bool &optimal)
{
    optimal = false;
    if (!runOfThisTable(s)) return {};
    // An optimum, not an M-method's end with an artificial still basic.
    const bool optimum = analysis::Optimum::ofRun(solver::Passes).has_value();
    const model::EqualityForm &form = *s.form;
    const auto toModel = [&](const std::vector<long double> &x) {
        long double v[2];
        for (std::size_t j = 0; j < 2; ++j)
            v[j] = form.shift[j].get_d() + x[std::size_t(form.plusColumn[j])] - x[std::size_t(form.minusColumn[j])];
        return plane::nearestCrossing(s.plane.problem, v[0], v[1]);
    };
    RunPath path;
    const solver::PassRecord &record = solver::Passes;
    if (record.kind() == solver::RunKind::Plain && record.variables() == form.n) {
        bool ended = false;
        const auto bases = searchBases(record, ended);
        for (std::size_t step = 0; step < bases.size(); ++step) {
            const auto x = basicSolution(record, bases[step]);
            if (!x) return {};
            path.points.push_back(toModel(*x));
            path.steps.push_back(std::int32_t(step));
        }
        optimal = optimum && ended && !path.points.empty();
        return path;
    }
    const solver::StepLogModel &log = solver::RunLog;
    const std::int32_t m = log.equations(), width = log.variables();
    if (m != std::int32_t(s.basis.size()) || log.realVariables() != form.n) return {};
    for (std::size_t b = 0; b < log.blockCount(); ++b) {
        const solver::LogBlock &block = log.block(b);
        std::vector<long double> x(std::size_t(form.n) + 1, 0.0L);
        for (std::int32_t i = 1; i <= m; ++i)
            if (const std::int32_t k = block.basis[std::size_t(i - 1)]; k >= 1 && k <= form.n)
                x[std::size_t(k)] = block.value(i, width + 1, width);
        path.points.push_back(toModel(x));
        path.steps.push_back(block.step);
    }
    // The optimum's is the last table logged.
    optimal = optimum && !path.points.empty();
    return path;
}

// A two-phase or an M-method run of the typed table: each logged table that
// is a plan of the problem itself (the second phase's; the M-method's once
// no artificial variable is positive), at the point of its values of the
// picture's two variables. The first phase's and the M-method's earlier
// tables solve another problem, which this picture does not show.
RunPath artificialRunPath(const SourcePlane &s, bool &optimal)
{
    const solver::StepLogModel &log = solver::RunLog;
    const std::int32_t m = log.equations(), n = log.realVariables(), width = log.variables();
    if (m != std::int32_t(s.basis.size()) || n + 1 != std::int32_t(s.table.size() / std::size_t(m + 1))) return {};
    const std::int32_t axes[2] = {s.plane.xVariable, s.plane.yVariable};
    RunPath path;
    bool lastShown = false; // the last table logged is on the path
    for (std::size_t b = 0; b < log.blockCount(); ++b) {
        const solver::LogBlock &block = log.block(b);
        lastShown = false;
        if (block.stage != solver::Stage::PhaseTwo && block.stage != solver::Stage::MMethod) continue;
        long double v[2] = {0, 0};
        bool artificialPositive = false;
        for (std::int32_t i = 1; i <= m; ++i) {
            const std::int32_t k = block.basis[std::size_t(i - 1)];
            const long double x = block.value(i, width + 1, width);
            if (k > n && x > 0) artificialPositive = true;
            for (std::size_t a = 0; a < 2; ++a)
                if (k == axes[a]) v[a] = x;
        }
        if (artificialPositive) continue;
        path.points.push_back(plane::nearestCrossing(s.plane.problem, v[0], v[1]));
        path.steps.push_back(block.step);
        lastShown = true;
    }
    // The optimum's is the last table logged.
    optimal = lastShown && analysis::Optimum::ofRun(solver::Passes).has_value();
    return path;
}

// The vertices of every basis the last run's search passed, when it solved
// this very table from this basis; whether it ended in an optimum.
RunPath runPath(const SourcePlane &s, bool &optimal)
{
    optimal = false;
    const solver::RunKind kind = solver::Passes.kind();
    if ((kind == solver::RunKind::TwoPhase || kind == solver::RunKind::MMethod) && runOfThisTable(s, true))
        return artificialRunPath(s, optimal);
    if (!runOfThisTable(s) || kind != solver::RunKind::Plain) return {};
    // The search's passes, logged or not; a run from an artificial basis
    // started from another basis and has no path in this picture.
    bool ended = false;
    RunPath path;
    const auto bases = searchBases(solver::Passes, ended);
    for (std::size_t step = 0; step < bases.size(); ++step) {
        const auto v = plane::vertexOfBasis(s.plane.problem, bases[step]);
        if (!v) break;
        path.points.push_back(*v);
        path.steps.push_back(std::int32_t(step));
    }
    optimal = ended && path.points.size() == bases.size();
    return path;
}

// The window's, the files' and the report's title.
QString pictureTitle() { return QStringLiteral("Графічний метод"); }

// The picture at `size`, in an SVG document or an image.
bool writeSvg(const PlaneView &view, QSize size, const QString &title, QIODevice &device)
{
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg)) return false;
    view.render(painter, size);
    return painter.end();
}

QImage imageOf(const PlaneView &view, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    view.render(painter, size);
    painter.end();
    return image;
}

// Into a PNG or an SVG file, by `type` or else by the path's extension.
bool writeFile(const PlaneView &view, QSize size, const QString &path, const QString &type = {})
{
    if ((type.isEmpty() ? QFileInfo(path).suffix() : type).compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && writeSvg(view, size, pictureTitle(), file)
               && file.flush();
    }
    return imageOf(view, size).save(path, "PNG");
}

QString reason(plane::NoPicture why)
{
    switch (why) {
    case plane::NoPicture::NotTwoVariables:
        return QStringLiteral("Графік будується для задачі з двома вільними змінними: n − m = 2");
    case plane::NoPicture::BasisNotCanonical:
        return QStringLiteral("Графік потребує базису, що зводить таблицю до канонічного вигляду");
    case plane::NoPicture::None: break;
    }
    return {};
}

} // namespace

GraphWindow::GraphWindow(QWidget *parent) : QDialog(parent), view_(new PlaneView(this))
{
    setObjectName(QStringLiteral("GraphWindow"));
    setWindowTitle(pictureTitle());
    resize(640, 520);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("GraphMenu"));
    QAction *png = menu->addAction(QStringLiteral("Зберегти як &PNG..."));
    png->setObjectName(QStringLiteral("Graph_SavePng"));
    png->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    png->setShortcutVisibleInContextMenu(true);
    addAction(png);
    QAction *svg = menu->addAction(QStringLiteral("Зберегти як &SVG..."));
    svg->setObjectName(QStringLiteral("Graph_SaveSvg"));
    svg->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    svg->setShortcutVisibleInContextMenu(true);
    addAction(svg);
    QAction *fit = menu->addAction(QStringLiteral("&Уся область"));
    fit->setObjectName(QStringLiteral("Graph_Fit"));
    fit->setShortcut(QKeySequence(Qt::Key_Home));
    fit->setShortcutVisibleInContextMenu(true);
    connect(png, &QAction::triggered, this, [this] {
        guarded([this] { askAndSave(QStringLiteral("Зберегти графік"), QStringLiteral("PNG (*.png)"), "png"); });
    });
    connect(svg, &QAction::triggered, this, [this] {
        guarded([this] { askAndSave(QStringLiteral("Зберегти графік"), QStringLiteral("SVG (*.svg)"), "svg"); });
    });
    connect(fit, &QAction::triggered, this, [this] { view_->fit(); });
    connect(view_, &QWidget::customContextMenuRequested, this,
            [this, menu](QPoint at) { menu->exec(view_->mapToGlobal(at)); });
}

bool GraphWindow::saveTo(const QString &path, QSize size) const { return writeFile(*view_, size, path); }

void GraphWindow::askAndSave(const QString &caption, const QString &filter, const QString &suffix)
{
    QFileDialog dialog(this, caption, QString(), filter);
    dialog.setObjectName(QStringLiteral("GraphFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (execModal(dialog) != QDialog::Accepted) return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty()) return;
    if (!saveTo(path, view_->size()))
        MessageDlg(QStringLiteral("Не вдалося записати файл \"%1\".").arg(path), MsgKind::Error);
}

GraphCommand::GraphCommand(QWidget *window, QMenu *resultsMenu, QMenu *sourceMenu, std::function<bool()> maximum,
                           const model::ModelLink &link)
    : QObject(window), window_(window), action_(new QAction(QStringLiteral("&Графік"), window)),
      maximum_(std::move(maximum)), link_(link)
{
    action_->setObjectName(QStringLiteral("Action_Graph"));
    // The menus name the key; the key itself is the window's, and asks
    // afresh whether the table has a picture, as it may have changed since
    // a menu last showed.
    action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    action_->setShortcutContext(Qt::WidgetShortcut);
    action_->setShortcutVisibleInContextMenu(true);
    for (QMenu *menu : {resultsMenu, sourceMenu}) {
        menu->addAction(action_);
        menu->setToolTipsVisible(true); // a greyed item says why
        connect(menu, &QMenu::aboutToShow, this, [this] { guarded([this] { refresh(); }); });
    }
    connect(action_, &QAction::triggered, this, [this] { guarded([this] { show(); }); });
    auto *key = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), window);
    key->setObjectName(QStringLiteral("Shortcut_Graph"));
    connect(key, &QShortcut::activated, this, [this] { guarded([this] { show(); }); });
    refresh();
}

void GraphCommand::refresh()
{
    const plane::NoPicture why = sourcePlane(maximum_(), link_).plane.refusal;
    action_->setEnabled(why == plane::NoPicture::None);
    action_->setToolTip(why == plane::NoPicture::None ? pictureTitle() : reason(why));
}

bool GraphCommand::prepare()
{
    if (!graph_) graph_ = new GraphWindow(window_);
    return load(*graph_->view());
}

bool GraphCommand::load(PlaneView &view)
{
    const SourcePlane s = sourcePlane(maximum_(), link_);
    if (s.plane.refusal != plane::NoPicture::None) {
        refresh();
        return false;
    }
    bool optimal = false;
    RunPath path = s.form ? modelPath(s, optimal) : runPath(s, optimal);
    view.setProblem(s.plane.problem, std::move(path.points), optimal, std::move(path.steps));
    return true;
}

void GraphCommand::show()
{
    if (!prepare()) return;
    graph_->show();
    graph_->raise();
    graph_->activateWindow();
}

bool GraphCommand::saveTo(const QString &path, QString *why, const QString &type)
{
    PlaneView view;
    if (!load(view)) {
        *why = reason(sourcePlane(maximum_(), link_).plane.refusal) + QStringLiteral(": графік не записано.");
        return false;
    }
    view.resize(ExportSize);
    view.fit();
    const bool written = writeFile(view, ExportSize, path, type);
    if (!written) *why = QStringLiteral("Не вдалося записати файл \"%1\".").arg(path);
    return written;
}

std::optional<report::Picture> GraphCommand::reportPicture()
{
    if (sourcePlane(maximum_(), link_).plane.refusal != plane::NoPicture::None) return std::nullopt;
    PlaneView view;
    load(view);
    view.resize(ExportSize);
    view.fit();
    report::Picture picture;
    picture.title = pictureTitle().toStdString();
    picture.width = ExportSize.width();
    picture.height = ExportSize.height();
    QBuffer svg;
    svg.open(QIODevice::WriteOnly);
    if (!writeSvg(view, ExportSize, QString::fromStdString(picture.title), svg)) return std::nullopt;
    picture.svg = svg.data().toStdString();
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!imageOf(view, ExportSize).save(&png, "PNG")) return std::nullopt;
    picture.pngBase64 = png.data().toBase64().toStdString();
    return picture;
}

} // namespace ui
