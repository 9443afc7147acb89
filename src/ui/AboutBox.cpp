/*
 * Builds a fixed-size modal dialog from hand-placed controls and reports how it was closed. The
 * constructor creates everything once, ShowModal sets the focus and runs the dialog, and both a
 * click on OK and a plain Esc end in done(mrOk). Dismissal through reject gives mrCancel instead.
 */
#include "ui/AboutBox.h"

#include <QKeyEvent>
#include <QLabel>

#include "ui/AppInfo.h"
#include "ui/Look.h"
#include "ui/Panel.h"
#include "ui/controls/BitmapButton.h"
#include "ui/controls/Dialogs.h"
#include "ui/controls/Glyphs.h"

namespace ui {

namespace {

// A one-line label 13 pixels high; width 0 fits the label to its text.
QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width = 0,
              Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFont(look::font(8));
    l->setAlignment(align | Qt::AlignVCenter);
    l->setTextFormat(Qt::PlainText);
    l->move(left, top);
    // The font must already be set here, because sizeHint measures the text with the label's
    // current font.
    if (width > 0)
        l->resize(width, 13);
    else
        l->resize(l->sizeHint().width(), 13);
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));
    setFont(look::font(8));
    // Every position below is an absolute pixel offset within this size, so a change here means
    // moving the controls too.
    setFixedSize(375, 213);
    setSizeGripEnabled(false);

    Panel1 = new Panel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setBevels(Panel::Bevel::Lowered, Panel::Bevel::Raised);
    Panel1->setGeometry(8, 8, 361, 161);

    // Children of the panel are placed relative to its corner, and Qt deletes them together with
    // it.
    ProgramIcon = new QLabel(Panel1);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setPixmap(glyphs::programIcon());
    ProgramIcon->setScaledContents(true);
    ProgramIcon->setGeometry(8, 8, 65, 57);

    ProductName = label(Panel1, "ProductName", QStringLiteral("Лабораторна робота з предмету"), 120, 48, 165);
    Version = label(Panel1, "Version", QStringLiteral("Version ") + appinfo::version(), 8, 90);
    CreditLabel = label(Panel1, "CreditLabel", QStringLiteral("Розробник - Гнатюк О.В."), 8, 120, 144);
    Label1 = label(Panel1, "Label1", QStringLiteral("\"ЛОРТ\""), 152, 64, 107);
    Label2 = label(Panel1, "Label2", QStringLiteral("Розв'язок виробничої задачі"), 88, 16, 225, Qt::AlignHCenter);

    BitBtnOK = new BitmapButton(QStringLiteral("OK"), this);
    BitBtnOK->setObjectName(QStringLiteral("BitBtnOK"));
    BitBtnOK->setFont(look::font(8));
    // The panel ends at 8 + 161 = 169, so the button at 180 stands clear below it and ends at 205,
    // inside the height of 213.
    BitBtnOK->setGeometry(136, 180, 75, 25);
    const glyphs::Pair ok = glyphs::ok();
    BitBtnOK->setGlyph(ok.enabled, ok.disabled);
    BitBtnOK->setDefault(true);
    BitBtnOK->setAutoDefault(true);

    Label3 = label(Panel1, "Label3", QStringLiteral("(Кафедра автоматизованих систем управління)"), 8, 136, 286);
    Label4 =
        label(Panel1, "Label4", QStringLiteral("за допомогою лінійного програмування"), 88, 32, 225, Qt::AlignHCenter);
    Version1 = label(Panel1, "Version1", QString(), 8, 106);

    setTabOrder(Panel1, BitBtnOK);
    connect(BitBtnOK, &QPushButton::clicked, this, [this] { guarded([this] { done(mrOk); }); });
}

int TAboutBox::ShowModal()
{
    BitBtnOK->setFocus(Qt::OtherFocusReason);
    return execModal(*this);
}

// QDialog routes the title bar's close button here as well, so that way out yields mrCancel,
// unlike Esc.
void TAboutBox::reject() { done(mrCancel); }

void TAboutBox::keyPressEvent(QKeyEvent *event)
{
    // OK is the cancel button as well as the default one: Esc presses it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Going through click() reuses the button's own handler, so the result is the same as for
        // a mouse press.
        BitBtnOK->click();
        // Returning here keeps the key from QDialog, whose own Esc handling would call reject and
        // so give mrCancel.
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on each show, after the base class has handled the event, so a dialog shown again is
    // centred afresh.
    look::centreOnScreen(this);
}

} // namespace ui
