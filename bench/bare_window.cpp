// One empty window and nothing else: what any Qt Widgets program costs to start.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
