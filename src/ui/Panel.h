#pragma once
// A plain container with the layout's bevels: an outer and an inner edge of
// one pixel each, either raised (light top-left, dark bottom-right) or
// lowered (the reverse), or none. Children sit inside the edges.
#include <QWidget>

namespace ui {

class Panel : public QWidget {
    Q_OBJECT
public:
    enum class Bevel { None, Lowered, Raised };

    explicit Panel(QWidget *parent = nullptr);

    void setBevels(Bevel outer, Bevel inner);
    Bevel outerBevel() const { return outer_; }
    Bevel innerBevel() const { return inner_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Bevel outer_ = Bevel::None;
    Bevel inner_ = Bevel::None;
};

} // namespace ui
