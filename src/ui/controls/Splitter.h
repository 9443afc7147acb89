#pragma once
// A splitter whose bar asks, on every move of a drag, whether and where the
// area before it may end (the layout toolkit's OnCanResize), drawn as a
// bevelled strip.
#include <QSplitter>

#include <functional>

namespace ui {

class Splitter : public QSplitter {
public:
    using QSplitter::QSplitter;
    // newSize: the proposed size of the area before the bar, which the
    // handler may change; accept = false keeps the bar where it is.
    std::function<void(int &newSize, bool &accept)> onCanResize;

protected:
    QSplitterHandle *createHandle() override;
};

} // namespace ui
