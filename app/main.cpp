#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QLabel placeholder(QStringLiteral("Lumora02"));
    placeholder.resize(320, 120);
    placeholder.show();
    return qtApp.exec();
}
