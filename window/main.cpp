#include "form1.h"
#include "module1.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral(DRUV_APP_ID));
    druv::Module1 board;
    Form1 form(board);
    form.show();
    return app.exec();
}
