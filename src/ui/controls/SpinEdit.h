#pragma once
// An integer field with up and down arrows. Typed entry is off: the value
// changes only by the arrows and the Up and Down keys, by 1. Reading Value
// reads the shown text as an integer (the minimum when it is not one);
// writing it clamps to the bounds, shows it and, when the shown text changes,
// raises onChange at once, nested, before the write returns. While read-only
// the arrows and keys only beep.
#include <QAbstractSpinBox>
#include <functional>

#include "editor/GridAccess.h"

namespace ui {

class SpinEdit : public QAbstractSpinBox, public editor::SpinAccess {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int value() const override;
    void setValue(int v) override;

    // Equal bounds mean no clamping: such a control takes any value.
    void setRange(int minValue, int maxValue);
    int minValue() const;
    int maxValue() const;

    bool isReadOnlyMode() const;
    void setReadOnlyMode(bool on);

    QString text() const;
    // Shows text as it stands (no clamping); raises onChange when it differs.
    void setText(const QString &text);

    // Runs under the application's error guard.
    std::function<void()> onChange;

    // One step of the arrows or the Up and Down keys: value + steps, or a
    // beep while read-only.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int min_ = 0;
    int max_ = 0;
    bool readOnlyMode_ = false;
};

} // namespace ui
