#pragma once
// The part under the log that shows «Аналіз розв'язку»: its title with L*,
// for a converted problem a toggle between the model's terms and the
// table's, and three pages: the table «Змінні», the table «Обмеження», and
// the dual problem with the notes. Columns take the width of their widest
// text (a horizontal scroll bar when the part is narrower); the dual problem
// and the notes wrap. Ctrl+C in the part, or «Копіювати аналіз» on its menu,
// copies all of it: the tables as tables (tab-separated text and HTML).
#include <QString>
#include <QWidget>

#include <vector>

#include "analysis/AnalysisTables.h"

class QAction;
class QCheckBox;
class QFont;
class QLabel;
class QMimeData;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace ui {

class AnalysisPanel : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisPanel(QWidget *parent);

    // The analysis laid out; termsToggle: a converted problem, whose terms
    // the toggle switches.
    void setTables(const analysis::AnalysisTables &tables, bool termsToggle);
    QCheckBox *tableTerms() const { return tableTerms_; }
    QAction *copyAction() const { return copy_; }

    // The part's whole content, the tables as tables.
    QMimeData *mime() const;

signals:
    void termsToggled();

private:
    static void fill(QTableView *table, const analysis::TextRows &rows);
    // The width of the widest of the texts.
    static int widest(const QFont &font, const std::vector<QString> &texts);

    QLabel *title_;
    QCheckBox *tableTerms_;
    QTabWidget *tabs_;
    QTableView *variables_;
    QTableView *constraints_;
    QPlainTextEdit *dual_;
    QAction *copy_;
    analysis::AnalysisTables tables_;
};

// The section's title, in the part, the copy and the report.
QString analysisTitle();

} // namespace ui
