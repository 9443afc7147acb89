#pragma once
// A push button with its own glyph (an enabled and a disabled picture), a gap
// of `spacing` pixels between glyph and caption, and an access key marked by
// "&" in the caption.
#include <QPixmap>
#include <QPushButton>

namespace ui {

class BitmapButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitmapButton(const QString &caption, QWidget *parent = nullptr);

    void setGlyph(const QPixmap &enabled, const QPixmap &disabled);
    void setSpacing(int pixels);
    int spacing() const;
    // The letter after "&" in the caption, or a null QChar.
    QChar accessKey() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    QSize sizeHint() const override;

private:
    QPixmap glyph_;
    QPixmap disabledGlyph_;
    int spacing_ = 4;
};

} // namespace ui
