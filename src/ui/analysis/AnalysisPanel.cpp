#include "ui/analysis/AnalysisPanel.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "report/TextTable.h"
#include "ui/Look.h"
#include "ui/controls/Dialogs.h"

namespace ui {

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

// What each column's short title stands for, said in its tooltip.
QString titleTip(const std::string &title);

// The rows of a table as the view reads them: each text made a QString
// only when its cell is painted, so a table of a hundred rows of long
// fractions is laid out at once.
class TextRowsModel final : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(analysis::TextRows rows)
    {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || rows_.empty() ? 0 : int(rows_.size()) - 1;
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() || rows_.empty() ? 0 : int(rows_.front().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return q(rows_[std::size_t(index.row() + 1)][std::size_t(index.column())]);
        if (role == Qt::TextAlignmentRole)
            return int(index.column() == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || rows_.empty() || section >= int(rows_.front().size())) return {};
        if (role == Qt::DisplayRole) return q(rows_.front()[std::size_t(section)]);
        if (role == Qt::ToolTipRole) return titleTip(rows_.front()[std::size_t(section)]);
        return {};
    }
    const analysis::TextRows &rows() const { return rows_; }

private:
    analysis::TextRows rows_;
};

QTableView *textTable(QWidget *parent, const char *name)
{
    auto *t = new QTableView(parent);
    t->setModel(new TextRowsModel(t));
    t->setObjectName(QLatin1String(name));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->verticalHeader()->hide();
    t->verticalHeader()->setMinimumSectionSize(1);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6); // one line a row
    t->setWordWrap(false);
    t->setTextElideMode(Qt::ElideNone); // columns are as wide as their text
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    t->horizontalHeader()->setStretchLastSection(false);
    return t;
}

QString titleTip(const std::string &title)
{
    if (title.rfind("Інтервал", 0) == 0)
        return QStringLiteral("Межі, у яких зміна лише цього числа лишає базис оптимальним");
    if (title.rfind("Оцінка d", 0) == 0)
        return QStringLiteral("dj = cj − yᵀAj: на скільки зміниться оптимум, якщо змінна зросте на одиницю");
    if (title.rfind("Двоїста оцінка", 0) == 0)
        return QStringLiteral("yi = ∂L*/∂bi: на скільки зміниться оптимум, якщо права частина зросте на одиницю");
    if (title.rfind("Активне", 0) == 0) return QStringLiteral("Обмеження виконується як рівність (запас 0)");
    return QString();
}

} // namespace

QString analysisTitle() { return QStringLiteral("Аналіз розв'язку"); }

AnalysisPanel::AnalysisPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel_Analysis"));
    // The numbers in the grids' own font and colour, not the group box's title's.
    setFont(look::font(9));
    look::setTextColour(this, look::windowText());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(2);
    auto *head = new QHBoxLayout;
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("Label_AnalysisTitle"));
    title_->setFont(look::font(9, true));
    look::setTextColour(title_, look::maroon);
    title_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    tableTerms_ = new QCheckBox(QStringLiteral("У термінах &таблиці (X1…Xn)"), this);
    tableTerms_->setObjectName(QStringLiteral("CheckBox_TableTerms"));
    tableTerms_->setToolTip(QStringLiteral("Той самий аналіз для змінних X1…Xn і рівнянь симплекс-таблиці"));
    tableTerms_->hide();
    head->addWidget(title_, 1);
    head->addWidget(tableTerms_);
    layout->addLayout(head);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("Tabs_Analysis"));
    variables_ = textTable(tabs_, "Table_AnalysisVariables");
    constraints_ = textTable(tabs_, "Table_AnalysisConstraints");
    dual_ = new QPlainTextEdit(tabs_);
    dual_->setObjectName(QStringLiteral("Text_AnalysisDual"));
    dual_->setReadOnly(true);
    dual_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    tabs_->addTab(variables_, QString::fromUtf8(analysis::VariablesTitle));
    tabs_->addTab(constraints_, QString::fromUtf8(analysis::ConstraintsTitle));
    tabs_->addTab(dual_, QStringLiteral("Двоїста задача, примітки"));
    layout->addWidget(tabs_, 1);

    copy_ = new QAction(QStringLiteral("&Копіювати аналіз"), this);
    copy_->setObjectName(QStringLiteral("Action_AnalysisCopy"));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy_->setShortcutVisibleInContextMenu(true);
    addAction(copy_);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy_, &QAction::triggered, this,
            [this] { guarded([this] { QGuiApplication::clipboard()->setMimeData(mime()); }); });
    connect(tableTerms_, &QCheckBox::toggled, this, [this] { emit termsToggled(); });
    hide();
}

void AnalysisPanel::fill(QTableView *table, const analysis::TextRows &rows)
{
    static_cast<TextRowsModel *>(table->model())->setRows(rows);
    // Each column as wide as its title and its widest text. The view's own
    // measure asks the delegate for every cell; a hundred long fractions a
    // column took it tens of milliseconds.
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + 4;
    for (std::size_t c = 0; !rows.empty() && c < rows.front().size(); ++c) {
        std::vector<QString> texts;
        texts.reserve(rows.size());
        for (std::size_t r = 1; r < rows.size(); ++r)
            texts.push_back(q(rows[r][c]));
        table->setColumnWidth(int(c), std::max(table->horizontalHeader()->sectionSizeHint(int(c)),
                                               widest(table->font(), texts) + margin));
    }
}

int AnalysisPanel::widest(const QFont &font, const std::vector<QString> &texts)
{
    // The sum of a text's characters' advances bounds its width (kerning
    // only narrows a pair): only a text whose bound passes the widest
    // measured so far is measured whole. A column of fractions of one
    // length is then measured once, not a hundred times.
    const QFontMetricsF metrics(font);
    std::array<qreal, 128> ascii;
    ascii.fill(-1);
    QHash<char16_t, qreal> other;
    const auto advance = [&](QChar ch) {
        const char16_t u = ch.unicode();
        if (u < 128) {
            if (ascii[u] < 0) ascii[u] = metrics.horizontalAdvance(ch);
            return ascii[u];
        }
        const auto known = other.constFind(u);
        return known != other.cend() ? *known : *other.insert(u, metrics.horizontalAdvance(ch));
    };
    std::vector<std::pair<qreal, std::size_t>> bounds;
    bounds.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        qreal sum = 0;
        for (const QChar ch : texts[i])
            sum += advance(ch);
        bounds.emplace_back(sum, i);
    }
    std::sort(bounds.begin(), bounds.end(), std::greater<>());
    qreal best = 0;
    for (const auto &[bound, i] : bounds) {
        if (bound <= best + 0.5) break;
        best = std::max(best, metrics.horizontalAdvance(texts[i]));
    }
    return int(std::ceil(best));
}

void AnalysisPanel::setTables(const analysis::AnalysisTables &tables, bool termsToggle)
{
    tables_ = tables;
    title_->setText(analysisTitle() + QStringLiteral(": ")
                    + q(tables.refusal.empty() ? tables.objective : tables.refusal));
    tableTerms_->setVisible(termsToggle);
    tabs_->setVisible(tables.refusal.empty());
    fill(variables_, tables.variables);
    fill(constraints_, tables.constraints);
    QStringList lines{QStringLiteral("Двоїста задача:")};
    for (const std::string &line : tables.dual)
        lines << q(line);
    if (!tables.notes.empty()) lines << QString();
    for (const std::string &line : tables.notes)
        lines << q(line);
    dual_->setPlainText(lines.join(QLatin1Char('\n')));
}

QMimeData *AnalysisPanel::mime() const
{
    std::string text = analysisTitle().toStdString() + "\n";
    std::string html = "<h2>" + report::escapeHtml(analysisTitle().toStdString()) + "</h2>\n";
    const auto line = [&](const std::string &l) {
        text += l + "\n";
        html += "<p>" + report::escapeHtml(l) + "</p>\n";
    };
    if (!tables_.refusal.empty()) {
        line(tables_.refusal);
    } else {
        line(tables_.objective);
        const auto table = [&](const char *title, const analysis::TextRows &rows) {
            text += std::string("\n") + title + "\n" + report::toTabSeparated(rows) + "\n";
            html += std::string("<h3>") + report::escapeHtml(title) + "</h3>\n" + report::toHtmlTable(rows, 1) + "\n";
        };
        table(analysis::VariablesTitle, tables_.variables);
        table(analysis::ConstraintsTitle, tables_.constraints);
        text += "\n";
        line("Двоїста задача:");
        for (const std::string &l : tables_.dual)
            line(l);
        for (const std::string &l : tables_.notes)
            line(l);
    }
    auto *mime = new QMimeData;
    mime->setText(QString::fromStdString(text));
    mime->setHtml(QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>") + QString::fromStdString(html)
                  + QStringLiteral("</body></html>"));
    return mime;
}

} // namespace ui
