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
#include <optional>

#include "analysis/Sensitivity.h"
#include "plane/Plane.h"
#include "solver/LogModel.h"
#include "solver/PassRecord.h"
#include "state/ProblemState.h"
#include "ui/controls/Dialogs.h"
#include "ui/plane/PlaneView.h"
#include "ui/problem/ModelLink.h"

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
SourcePlane sourcePlane(bool maximum, const ModelLink &link)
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

// Whether the last run solved this very table from this basis.
bool runOfThisTable(const SourcePlane &s)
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
    for (std::int32_t i = 1; i <= m; ++i)
        if (record.basis()[i] != s.basis[std::size_t(i - 1)]) return false;
    return true;
}

// A model's path: each logged table's vertex in the model's variables (the
// tables of a first phase or of the dual method may lie outside the
// region, as the search went), whatever method the run took.
std::vector<plane::Point> modelPath(const SourcePlane &s, bool &optimal)
{
    optimal = false;
    if (!runOfThisTable(s)) return {};
    // An optimum, not an M-method's end with an artificial still basic.
    optimal = analysis::Optimum::ofRun(solver::Passes).has_value();
    const solver::StepLogModel &log = solver::RunLog;
    const model::EqualityForm &form = *s.form;
    const std::int32_t m = log.equations(), width = log.variables();
    if (m != std::int32_t(s.basis.size()) || log.realVariables() != form.n) return {};
    std::vector<plane::Point> path;
    for (std::size_t b = 0; b < log.blockCount(); ++b) {
        const solver::LogBlock &block = log.block(b);
        std::vector<long double> x(std::size_t(form.n) + 1, 0.0L);
        for (std::int32_t i = 1; i <= m; ++i)
            if (const std::int32_t k = block.basis[std::size_t(i - 1)]; k >= 1 && k <= form.n)
                x[std::size_t(k)] = block.value(i, width + 1, width);
        long double v[2];
        for (std::size_t j = 0; j < 2; ++j)
            v[j] = form.shift[j].get_d() + x[std::size_t(form.plusColumn[j])] - x[std::size_t(form.minusColumn[j])];
        path.push_back(plane::nearestCrossing(s.plane.problem, v[0], v[1]));
    }
    // The optimum's is the last table logged.
    optimal = optimal && !path.empty();
    return path;
}

// The vertices of the last run's tables, when it solved this very table
// from this basis; whether it ended in an optimum.
std::vector<plane::Point> runPath(const SourcePlane &s, bool &optimal)
{
    optimal = false;
    if (!runOfThisTable(s)) return {};
    const solver::PassRecord &record = solver::Passes;
    const std::int32_t m = std::int32_t(s.basis.size());
    const std::int32_t n = record.variables();
    std::vector<std::int32_t> basis = s.basis;
    // The steps the log shows: every one with «Усі кроки», else the first
    // and the last.
    const solver::StepLogModel &log = solver::RunLog;
    std::vector<std::int32_t> logged;
    if (log.equations() == m && log.realVariables() == n && log.artificials() == 0)
        for (std::size_t i = 0; i < log.blockCount(); ++i)
            logged.push_back(log.block(i).step);
    std::vector<plane::Point> path;
    auto add = [&](std::int32_t step) {
        if (std::find(logged.begin(), logged.end(), step) == logged.end()) return;
        if (const auto v = plane::vertexOfBasis(s.plane.problem, basis)) path.push_back(*v);
    };
    // The search's passes (the dual method's too: its tables lie outside
    // the region until the last); a run from an artificial basis started
    // from another basis and has no path in this picture.
    add(0);
    std::int32_t step = 0;
    for (std::int32_t k = 0; k < record.passCount(); ++k) {
        const solver::Pass &pass = record.pass(k);
        if (pass.event != solver::PassEvent::Search) continue;
        if (pass.row == 0 && pass.col == 0) {
            optimal = true;
            break;
        }
        if (pass.row == 0 || pass.col == 0) break; // unbounded, or no feasible solution
        basis[std::size_t(pass.row - 1)] = pass.col;
        add(++step);
    }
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

// Into a PNG or an SVG file, by the path's extension.
bool writeFile(const PlaneView &view, QSize size, const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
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
                           const ModelLink &link)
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
    std::vector<plane::Point> path = s.form ? modelPath(s, optimal) : runPath(s, optimal);
    view.setProblem(s.plane.problem, std::move(path), optimal);
    return true;
}

void GraphCommand::show()
{
    if (!prepare()) return;
    graph_->show();
    graph_->raise();
    graph_->activateWindow();
}

bool GraphCommand::saveTo(const QString &path, QString *why)
{
    PlaneView view;
    if (!load(view)) {
        *why = reason(sourcePlane(maximum_(), link_).plane.refusal) + QStringLiteral(": графік не записано.");
        return false;
    }
    view.resize(ExportSize);
    view.fit();
    const bool written = writeFile(view, ExportSize, path);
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
