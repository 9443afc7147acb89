#include "ui/controls/SpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>
#include <limits>

#include "state/NumberText.h"
#include "ui/controls/Dialogs.h"

namespace ui {

SpinEdit::SpinEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    // The text is ours alone: no typing, no paste, no interpretation by Qt.
    lineEdit()->setReadOnly(true);
    lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
    lineEdit()->setAcceptDrops(false);
    lineEdit()->setAttribute(Qt::WA_InputMethodEnabled, false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setKeyboardTracking(false);
    setAccelerated(false);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    lineEdit()->setText(QStringLiteral("0"));
}

int SpinEdit::value() const
{
    const auto v = state::textToInteger(text().toStdString());
    return v ? int(*v) : min_;
}

void SpinEdit::setValue(int v)
{
    if (max_ != min_) v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    setText(QString::number(v));
}

void SpinEdit::setRange(int minValue, int maxValue)
{
    min_ = minValue;
    max_ = maxValue;
}

int SpinEdit::minValue() const { return min_; }
int SpinEdit::maxValue() const { return max_; }

bool SpinEdit::isReadOnlyMode() const { return readOnlyMode_; }
void SpinEdit::setReadOnlyMode(bool on) { readOnlyMode_ = on; }

QString SpinEdit::text() const { return lineEdit()->text(); }

void SpinEdit::setText(const QString &text)
{
    if (lineEdit()->text() == text) return;
    lineEdit()->setText(text);
    if (auto handler = onChange) guarded(handler);
}

void SpinEdit::stepBy(int steps)
{
    if (readOnlyMode_) {
        Beep();
        return;
    }
    const long long next = static_cast<long long>(value()) + steps;
    setValue(int(std::clamp<long long>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

// Both arrows always look active: a read-only field beeps instead of
// looking disabled, and a bound is enforced by the clamp.
QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepBy(1);
        event->accept();
        return;
    case Qt::Key_Down:
        stepBy(-1);
        event->accept();
        return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept(); // no steps of ten here
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->ignore(); // Enter belongs to the window's default button
        return;
    default: QAbstractSpinBox::keyPressEvent(event);
    }
}

void SpinEdit::wheelEvent(QWheelEvent *event)
{
    event->ignore(); // only the arrows and the keys step the value
}

} // namespace ui
