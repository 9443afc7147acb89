#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget w;
    w.setWindowTitle(QStringLiteral("Розв'язок виробничої задачі за допомогою лінійного програмування"));
    w.resize(640, 480);
    w.show();
    return app.exec();
}
