#pragma once
// «Довідка»: the user's guide in a window of its own, beside the main window.
// The guide is the Markdown of docs/guide-uk.md with its pictures, kept in
// the program's resources; the contents list its headings, and the search
// field finds a word in the text.
#include <QList>
#include <QTextBlock>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // A window of its own, owned by `owner` and closed with it.
    explicit HelpWindow(QWidget *owner);

    // Shows the window, brought to the front, with the section of this
    // heading at the top of the text (the first section when none has it).
    void showSection(const QString &heading);

    // The heading of the section the text shows at its top.
    QString currentSection() const;
    // Every heading of the guide, in order.
    QStringList headings() const;

    QLineEdit *Edit_Search;
    QPushButton *Button_FindNext;
    QLabel *Label_Found;
    QTreeWidget *Tree_Contents;
    QTextBrowser *Browser_Guide;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadGuide();
    void scrollTo(const QTextBlock &heading);
    // From the cursor on, then from the start; `again` steps past a match
    // that is selected now.
    void find(bool again);
    // Room under the last section, so that any heading can be scrolled to
    // the top of the text.
    void fitBottomMargin();

    QList<QTextBlock> headings_;
};

} // namespace ui
