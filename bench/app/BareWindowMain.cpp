// A plain Qt window of the main window's size that draws the same picture
// with QPainter: the buttons' faces and bevels, and their three captions in
// the fonts, colours and places the real buttons use; and nothing else. It
// is the baseline that the start-up benchmark measures the program against.
// It draws text, so that it loads the font system as the program does: a
// window without text would be no floor for a window with text.
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace {

struct TButtonFace {
    QRect Face;
    QColor Fill;
    int Bevel;
    QRect Text;
    const char* Caption;
    int PixelSize;
    QColor Ink;
};

// The buttons' faces, the widths of their raised bevels (the focused one
// shows its outer bevel too) and the rectangles their captions are centred
// in.
const TButtonFace Buttons[] = {
    {QRect(0, 0, 113, 25), QColor(0x9d, 0xb7, 0xa8), 4, QRect(4, 4, 105, 17), "CD  OUT", 17, Qt::white},
    {QRect(113, 0, 40, 25), Qt::black, 0, QRect(114, 1, 38, 22), "About", 12, QColor(0x7a, 0x75, 0x97)},
    {QRect(153, 0, 113, 25), QColor(0x9d, 0xb7, 0xa8), 2, QRect(157, 4, 105, 17), "CD  IN", 17, Qt::white},
};

// Rings of one pixel, light at the top and left, dark at the bottom and
// right, the dark taking the two corners where they meet.
void DrawBevel(QPainter& Painter, QRect Ring, int Width)
{
    const QColor Light(0xd1, 0xde, 0xd7), Dark(0x9f, 0x9f, 0x9f);
    for (int I = 0; I < Width; ++I, Ring.adjust(1, 1, -1, -1)) {
        Painter.fillRect(Ring.left(), Ring.top(), Ring.width() - 1, 1, Light);
        Painter.fillRect(Ring.left(), Ring.top(), 1, Ring.height() - 1, Light);
        Painter.fillRect(Ring.right(), Ring.top(), 1, Ring.height(), Dark);
        Painter.fillRect(Ring.left(), Ring.bottom(), Ring.width(), 1, Dark);
    }
}

QFont CaptionFont(int PixelSize)
{
    QFont Font(QStringLiteral("Times New Roman"));
    Font.setKerning(false);
    Font.setHintingPreference(QFont::PreferFullHinting);
    Font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    Font.setPixelSize(PixelSize);
    return Font;
}

class TBareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter Painter(this);
        for (const TButtonFace& C : Buttons) {
            Painter.fillRect(C.Face, C.Fill);
            DrawBevel(Painter, C.Face, C.Bevel);
            const QFont Font = CaptionFont(C.PixelSize);
            const QFontMetrics Metrics(Font);
            const QString Text = QString::fromLatin1(C.Caption);
            const int Left = C.Text.left() + (C.Text.width() - Metrics.horizontalAdvance(Text)) / 2;
            const int Top = C.Text.top() + (C.Text.height() - Metrics.ascent() - Metrics.descent()) / 2;
            Painter.setFont(Font);
            Painter.setPen(C.Ink);
            Painter.drawText(QPoint(Left, Top + Metrics.ascent()), Text);
        }
    }
};

}

int main(int argc, char** argv)
{
    QApplication App(argc, argv);
    TBareWindow Window;
    Window.setWindowTitle(QStringLiteral("Bare Qt window"));
    Window.setFixedSize(266, 25);
    Window.move(335, 320);
    Window.show();
    return App.exec();
}
