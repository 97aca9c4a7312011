#include <QApplication>

#include "app/lumora02_app.h"

namespace {
CLumora02App theApp;
}

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    return theApp.InitInstance(argc, argv);
}
