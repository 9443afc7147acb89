#pragma once
// «Графік» (Ctrl+G, on both grids' menus): the graphical method's window for
// a problem in two variables, the source grid's typed tableau when n - m = 2
// once its named basis is made canonical (the two non-basic variables are
// the axes), or a model of two variables from the problem editor or a file,
// drawn in its own. Otherwise the command is greyed and its tooltip says why. The
// window shows the last run's path when that run solved the same table.
// Its view's menu saves the picture as PNG or SVG.
#include <QDialog>
#include <QObject>

#include <QSize>

#include <functional>
#include <optional>

#include "report/Report.h"

class QAction;
class QMenu;
class QWidget;

namespace model {
class ModelLink;
}

namespace ui {

class PlaneView;

class GraphWindow : public QDialog {
    Q_OBJECT
public:
    explicit GraphWindow(QWidget *parent);
    PlaneView *view() const { return view_; }
    // The picture into a PNG or an SVG file, by the path's extension; false
    // when it could not be written.
    bool saveTo(const QString &path, QSize size = QSize(800, 600)) const;

private:
    void askAndSave(const QString &caption, const QString &filter, const QString &suffix);
    PlaneView *view_;
};

class GraphCommand : public QObject {
    Q_OBJECT
public:
    // maximum() tells the goal chosen in the window; a table converted from
    // a model of two variables is drawn in the model's own.
    GraphCommand(QWidget *window, QMenu *resultsMenu, QMenu *sourceMenu, std::function<bool()> maximum,
                 const model::ModelLink &link);

    QAction *action() const { return action_; }
    GraphWindow *graphWindow() const { return graph_; }

    // Greys the command, with the reason in its tooltip, unless the source
    // grid's problem has a picture.
    void refresh();
    // The picture, the whole region fitted at ExportSize, into a PNG or SVG
    // file (by `type`, "png" or "svg", or else by the path's extension);
    // false with the reason when there is none or the file cannot be
    // written. The window's view keeps its zoom and pan.
    bool saveTo(const QString &path, QString *why, const QString &type = {});
    // The same picture for the report; none when the problem has none.
    std::optional<report::Picture> reportPicture();

    static constexpr QSize ExportSize{800, 600};

private:
    void show();
    // The window with the source grid's problem and the last run's path;
    // false when the problem has no picture.
    bool prepare();
    // The source grid's problem and the last run's path into a view.
    bool load(PlaneView &view);

    QWidget *window_;
    QAction *action_;
    std::function<bool()> maximum_;
    const model::ModelLink &link_;
    GraphWindow *graph_ = nullptr;
};

} // namespace ui
