// The least a Qt Widgets program does to put a window like the game's on screen: the same size
// and place, one flat colour, nothing else. The game's start-up is measured against it.
#include "benchcolours.h"
#include "layout.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(bench::BaselineFill));
    window.setPalette(palette);
    window.setGeometry(layout::ClientLeftOnScreen, layout::ClientTopOnScreen, layout::ClientWidth,
                       layout::ClientHeight);
    window.show();
    return app.exec();
}
