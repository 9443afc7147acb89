/*
 * Builds the help window, fills it from the guide in the resources and keeps the contents, the
 * text and the search field in step. loadGuide records the heading blocks in headings_, and each
 * contents item carries an index into that list, so the list must not change once the tree is
 * filled. A choice in the contents and a call of showSection both end in scrollTo, which moves the
 * cursor and the scroll bar. The search starts from that same cursor, so it goes on from the
 * section last opened.
 */
#include "ui/help/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>
#include <stdexcept>

#include "ui/AppInfo.h"
#include "ui/controls/Dialogs.h"

namespace ui {

namespace {

// Sets the object name and what a screen reader tells of the widget. The object name is read as
// Latin-1; an empty description is left unset.
void name(QWidget *w, const char *objectName, const QString &accessible, const QString &description = QString())
{
    w->setObjectName(QLatin1String(objectName));
    w->setAccessibleName(accessible);
    if (!description.isEmpty()) w->setAccessibleDescription(description);
}

} // namespace

HelpWindow::HelpWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("FormHelp"));
    setWindowTitle(QStringLiteral("Довідка — Симплекс-таблиця"));
    setAccessibleName(windowTitle());
    resize(1000, 700);

    auto *searchLabel = new QLabel(QStringLiteral("&Пошук:"), this);
    Edit_Search = new QLineEdit(this);
    name(Edit_Search, "Edit_Search", QStringLiteral("Пошук у довідці"),
         QStringLiteral("Слово або вираз; Enter чи F3 — наступний збіг"));
    Edit_Search->setClearButtonEnabled(true);
    searchLabel->setBuddy(Edit_Search);
    Button_FindNext = new QPushButton(QStringLiteral("Знайти &далі (F3)"), this);
    name(Button_FindNext, "Button_FindNext", QStringLiteral("Знайти далі"),
         QStringLiteral("Наступний збіг із полем пошуку"));
    Button_FindNext->setAutoDefault(false);
    Label_Found = new QLabel(this);
    name(Label_Found, "Label_Found", QStringLiteral("Результат пошуку"));
    Label_Found->setTextFormat(Qt::PlainText);
    // Room for the longest message is kept from the start, so that the search field does not
    // change its width when the message comes and goes.
    Label_Found->setMinimumWidth(Label_Found->fontMetrics().horizontalAdvance(QStringLiteral("Не знайдено")) + 8);

    Tree_Contents = new QTreeWidget(this);
    name(Tree_Contents, "Tree_Contents", QStringLiteral("Зміст довідки"),
         QStringLiteral("Розділи посібника; вибраний розділ показано праворуч"));
    Tree_Contents->setHeaderHidden(true);
    Tree_Contents->setColumnCount(1);
    Tree_Contents->header()->setStretchLastSection(true);
    Browser_Guide = new QTextBrowser(this);
    name(Browser_Guide, "Browser_Guide", QStringLiteral("Текст довідки"),
         QStringLiteral("Посібник користувача програми «Симплекс-таблиця»"));
    // headings_ holds blocks of the document in the browser. A followed link could load other
    // content in its place and leave those blocks invalid.
    Browser_Guide->setOpenLinks(false);
    // The guide is set as text and has no location of its own, so its relative picture names are
    // looked up under this path.
    Browser_Guide->setSearchPaths({QStringLiteral(":/help")});
    Browser_Guide->viewport()->installEventFilter(this);

    auto *top = new QHBoxLayout;
    top->addWidget(searchLabel);
    top->addWidget(Edit_Search, 1);
    top->addWidget(Button_FindNext);
    top->addWidget(Label_Found);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(Tree_Contents);
    splitter->addWidget(Browser_Guide);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({300, 700});
    splitter->setChildrenCollapsible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    setTabOrder(Edit_Search, Button_FindNext);
    setTabOrder(Button_FindNext, Tree_Contents);
    setTabOrder(Tree_Contents, Browser_Guide);

    // Loaded before the signals are connected, so that filling the tree cannot scroll the text.
    loadGuide();

    connect(Tree_Contents, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
        guarded([&] {
            if (item) scrollTo(headings_.value(item->data(0, Qt::UserRole).toInt()));
        });
    });
    // textEdited comes from the user's typing, not from setText in code.
    connect(Edit_Search, &QLineEdit::textEdited, this, [this] { guarded([this] { find(false); }); });
    connect(Edit_Search, &QLineEdit::returnPressed, this, [this] { guarded([this] { find(true); }); });
    connect(Button_FindNext, &QPushButton::clicked, this, [this] { guarded([this] { find(true); }); });
    auto key = [this](const QKeySequence &keys, auto run) {
        auto *s = new QShortcut(keys, this);
        // The key works wherever the focus is within this window.
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [run] { guarded(run); });
    };
    key(QKeySequence(Qt::Key_F3), [this] { find(true); });
    key(QKeySequence::Find, [this] {
        Edit_Search->setFocus(Qt::ShortcutFocusReason);
        Edit_Search->selectAll();
    });
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
}

// Throws when the resource is missing, which ends the constructor too: there is no help window
// without a guide.
void HelpWindow::loadGuide()
{
    QFile file(QStringLiteral(":/help/guide-uk.md"));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("the user's guide is missing from the resources");
    // The guide's last section names the version of the program that shows it.
    Browser_Guide->setMarkdown(
        QString::fromUtf8(file.readAll()).replace(QLatin1String("@APP_VERSION@"), appinfo::version()));

    // The contents: the sections under the title, their subsections under them.
    QTreeWidgetItem *section = nullptr;
    // Headings A (level 1), B (2), C (3), D (2) get the indexes 0 to 3. The tree then shows B and
    // D at the top and C under B; A has an index but no item.
    for (QTextBlock b = Browser_Guide->document()->begin(); b.isValid(); b = b.next()) {
        const int level = b.blockFormat().headingLevel();
        if (level == 0) continue;
        const int index = int(headings_.size());
        headings_ << b;
        if (level == 1) continue; // the guide's title stands over the text
        // A deeper heading that comes before any level 2 has no section to hang on and goes to the
        // top of the tree. Levels 4 and below hang straight under the section, like level 3.
        auto *item = level == 2 || !section ? new QTreeWidgetItem(Tree_Contents) : new QTreeWidgetItem(section);
        if (level == 2) section = item;
        item->setText(0, b.text());
        item->setToolTip(0, b.text()); // whole, where the column cuts it
        item->setData(0, Qt::UserRole, index);
    }
    Tree_Contents->expandAll();
}

QStringList HelpWindow::headings() const
{
    QStringList texts;
    for (const QTextBlock &b : headings_)
        texts << b.text();
    return texts;
}

void HelpWindow::showSection(const QString &heading)
{
    show();
    raise();
    activateWindow();
    // After show(), so that the margin is measured from the height the text has in the shown
    // window, and before scrollTo, which needs that margin.
    fitBottomMargin();
    QTextBlock target;
    for (const QTextBlock &b : headings_)
        if (b.text() == heading) {
            // Of equal headings the first one wins.
            target = b;
            break;
        }
    // Index 0 is the guide's title, so the first section is at 1. With fewer than two headings the
    // target stays invalid and scrollTo does nothing.
    if (!target.isValid() && headings_.size() > 1) target = headings_[1];
    // The contents follow, without scrolling the text a second time.
    for (QTreeWidgetItemIterator it(Tree_Contents); *it; ++it)
        if (headings_.value((*it)->data(0, Qt::UserRole).toInt()) == target) {
            const QSignalBlocker quiet(Tree_Contents);
            Tree_Contents->setCurrentItem(*it);
        }
    scrollTo(target);
}

void HelpWindow::scrollTo(const QTextBlock &heading)
{
    if (!heading.isValid()) return;
    // The cursor too, so that a screen reader and the arrow keys start there.
    Browser_Guide->setTextCursor(QTextCursor(heading));
    // The scroll bar comes last, because setting the cursor can scroll the text by itself. The bar
    // cuts the value to its maximum, so the last headings reach the top through the margin that
    // fitBottomMargin adds.
    const QRectF at = Browser_Guide->document()->documentLayout()->blockBoundingRect(heading);
    Browser_Guide->verticalScrollBar()->setValue(int(at.top()));
}

// Takes the text block one pixel below the top edge and keeps the last heading at or before it.
// With headings in blocks 0, 5 and 12 and block 9 at the top, the answer is the heading of block
// 5; above the first heading it is empty.
QString HelpWindow::currentSection() const
{
    const QTextBlock top = Browser_Guide->cursorForPosition(QPoint(0, 1)).block();
    QString shown;
    for (const QTextBlock &b : headings_)
        if (b.blockNumber() <= top.blockNumber()) shown = b.text();
    return shown;
}

void HelpWindow::find(bool again)
{
    const QString text = Edit_Search->text();
    if (text.isEmpty()) {
        Label_Found->clear();
        return;
    }
    // With "ta" selected at 10 to 12, typing "tab" searches from 10 and can match the same place
    // again, while F3 searches from 12. setPosition also drops the selection of this copy of the
    // cursor.
    QTextCursor from = Browser_Guide->textCursor();
    // Typing widens the match in place; Enter or F3 go past it.
    from.setPosition(again ? from.selectionEnd() : from.selectionStart());
    QTextDocument *doc = Browser_Guide->document();
    QTextCursor found = doc->find(text, from);
    // Past the last match the search starts over, so a single match is found again and again. When
    // nothing is found, the old cursor and selection stay.
    if (found.isNull()) found = doc->find(text, 0);
    if (found.isNull()) {
        Label_Found->setText(QStringLiteral("Не знайдено"));
        return;
    }
    Label_Found->clear();
    Browser_Guide->setTextCursor(found);
}

void HelpWindow::fitBottomMargin()
{
    QTextFrame *root = Browser_Guide->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // A viewport 540 high gives a margin of 500, so a last section at least 40 high can reach the
    // top. Below 40 the margin is 0.
    const qreal room = qMax(0, Browser_Guide->viewport()->height() - 40);
    // An unchanged margin is not set again, which would lay out the whole document. The added 1 is
    // there because qFuzzyCompare does not work against zero.
    if (qFuzzyCompare(format.bottomMargin() + 1, room + 1)) return;
    format.setBottomMargin(room);
    root->setFrameFormat(format);
}

// The text's viewport is watched, not the window, since moving the splitter resizes it too. The
// event itself goes on as usual.
bool HelpWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Browser_Guide->viewport() && event->type() == QEvent::Resize) fitBottomMargin();
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
