#include "ui/analysis/AnalysisPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "report/TextTable.h"
#include "ui/Look.h"
#include "ui/controls/Dialogs.h"

namespace ui {

namespace {

QString q(const std::string &text) { return QString::fromStdString(text); }

QTableWidget *textTable(QWidget *parent, const char *name)
{
    auto *t = new QTableWidget(parent);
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

// What each column's short title stands for, said in its tooltip.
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

void AnalysisPanel::fill(QTableWidget *table, const analysis::TextRows &rows)
{
    table->clear();
    const int columns = rows.empty() ? 0 : int(rows.front().size());
    table->setColumnCount(columns);
    table->setRowCount(rows.empty() ? 0 : int(rows.size()) - 1);
    for (int c = 0; c < columns; ++c) {
        auto *item = new QTableWidgetItem(q(rows.front()[std::size_t(c)]));
        item->setToolTip(titleTip(rows.front()[std::size_t(c)]));
        table->setHorizontalHeaderItem(c, item);
    }
    for (std::size_t r = 1; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            auto *item = new QTableWidgetItem(q(rows[r][c]));
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(int(r - 1), int(c), item);
        }
    table->resizeColumnsToContents();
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
