#include "classlib/linux/QtPlatform.h"

#include "classlib/linux/QtAutoRepeat.h"
#include "classlib/linux/QtDesktop.h"
#include "classlib/linux/QtDisplay.h"
#include "classlib/linux/QtImageFiles.h"
#include "classlib/linux/QtPalette.h"
#include "classlib/linux/QtTextEngine.h"
#include "classlib/system/Clock.h"
#include "classlib/system/ErrorBox.h"

#include <QApplication>
#include <QBuffer>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <string>

namespace {

// Faces that the programs name but Linux does not have, with their installed
// metric-compatible stand-ins. Times New Roman and Arial are left to
// fontconfig, whose own aliases reach Liberation Serif and Liberation Sans.
void InstallFontSubstitutions()
{
    struct TSubstitution {
        const char* Face;
        const char* Installed;
    };
    static constexpr TSubstitution Substitutions[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS PGothic", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"}, {"MS Gothic", "IPAGothic"},
        {"ＭＳ Ｐ明朝", "IPAPMincho"}, {"MS PMincho", "IPAPMincho"},
        {"ＭＳ 明朝", "IPAMincho"}, {"MS Mincho", "IPAMincho"},
    };
    for (const TSubstitution& S : Substitutions)
        QFont::insertSubstitution(QString::fromUtf8(S.Face), QString::fromUtf8(S.Installed));
}

TDisplayEnvironment CurrentDisplayEnvironment()
{
    return {!qEnvironmentVariableIsEmpty("DISPLAY"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"),
            qEnvironmentVariable("QT_QPA_PLATFORM").toStdString()};
}

void EnsureApplication()
{
    if (!QCoreApplication::instance()) {
        // A tool run without a display still measures and draws text.
        const std::string Platform = QtPlatformFor(CurrentDisplayEnvironment());
        qputenv("QT_QPA_PLATFORM", Platform.empty() ? "offscreen" : Platform.c_str());
        static int Argc = 1;
        static char Name[] = "trayvo";
        static char* Argv[] = {Name, nullptr};
        // Lives until the process ends, like the program's one application.
        new QApplication(Argc, Argv);
    }
    static const bool Installed = (InstallFontSubstitutions(), EnableDetectableAutoRepeat(), true);
    (void)Installed;
}

}

struct TQtPlatform::TParts {
    TQtTextEngine Text;
    TQtImageFiles Images;
    TQtPalette Palette;
    TQtDesktop Desktop;
};

TQtPlatform::TQtPlatform()
{
    EnsureApplication();
    FParts = std::make_unique<TParts>();
}

TQtPlatform::~TQtPlatform() = default;

TTextEngine& TQtPlatform::TextEngine()
{
    return FParts->Text;
}

TImageFiles& TQtPlatform::ImageFiles()
{
    return FParts->Images;
}

TDesktopPalette& TQtPlatform::Palette()
{
    return FParts->Palette;
}

TDesktop& TQtPlatform::Desktop()
{
    return FParts->Desktop;
}

TPlatform TQtPlatform::Platform()
{
    return {&FParts->Text, &FParts->Images, &FParts->Palette, &FParts->Desktop, &SystemClock(), &StandardErrorSink()};
}

void TQtPlatform::SetProgramIdentity(const char* DesktopFileName, std::span<const std::span<const unsigned char>> IconPngs)
{
    QGuiApplication::setDesktopFileName(QString::fromUtf8(DesktopFileName));
    QIcon Icon;
    for (const std::span<const unsigned char> Png : IconPngs) {
        QByteArray Bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(Png.data()), static_cast<qsizetype>(Png.size()));
        QBuffer Buffer(&Bytes);
        QImageReader Reader(&Buffer, "png");
        // Left to guess, the reader loads every image format plugin (and the
        // libraries under them) to ask each whether it reads these bytes; Qt's
        // own PNG reader needs none of them.
        Reader.setAutoDetectImageFormat(false);
        const QImage Image = Reader.read();
        if (!Image.isNull())
            Icon.addPixmap(QPixmap::fromImage(Image));
    }
    if (!Icon.isNull())
        QGuiApplication::setWindowIcon(Icon);
}

bool TQtPlatform::DisplayAvailable()
{
    return !QtPlatformFor(CurrentDisplayEnvironment()).empty();
}
