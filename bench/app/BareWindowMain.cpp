// A plain Qt window of the main window's size in the buttons' colour, and nothing else:
// the baseline that the start-up benchmark measures the program against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    QWidget Window;
    Window.setWindowTitle(QStringLiteral("Bare Qt window"));
    Window.setFixedSize(266, 25);
    QPalette Colors = Window.palette();
    Colors.setColor(QPalette::Window, QColor(0x9d, 0xb7, 0xa8));
    Window.setPalette(Colors);
    Window.setAutoFillBackground(true);
    Window.move(335, 320);
    Window.show();
    return App.exec();
}
