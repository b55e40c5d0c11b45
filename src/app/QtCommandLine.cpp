#include "app/CommandLine.h"

#include "app/ControlEscapes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace {

// Arguments are bytes, not text in the locale's encoding: each byte goes in
// as the character of its value, so that a path that is not UTF-8, and every
// text made of the words, comes back out byte for byte.
QString FromBytes(const char* Bytes)
{
    return QString::fromLatin1(Bytes);
}

std::string ToBytes(const QString& Text)
{
    return Text.toLatin1().toStdString();
}

}

TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out, std::FILE* Err)
{
    QStringList Arguments;
    for (int I = 0; I < Argc; ++I)
        Arguments << FromBytes(Argv[I]);
    const QString Program = Arguments.isEmpty() ? QStringLiteral("trayvo") : Arguments.first();

    QCommandLineParser Parser;
    Parser.setApplicationDescription(QStringLiteral("Opens and closes the tray of the CD drive."));
    const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Displays help on commandline options."));
    const QCommandLineOption Version({QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Displays version information."));
    const QCommandLineOption Device(QStringLiteral("device"),
                                    QStringLiteral("Moves the tray of the drive at <path> instead of /dev/cdrom or the first /dev/sr*."),
                                    QStringLiteral("path"));
    Parser.addOption(Help);
    Parser.addOption(Version);
    Parser.addOption(Device);

    TCommandLine Line;
    const auto Fail = [&](const QString& Message) {
        std::fprintf(Err, "%s\n", EscapeControls(ToBytes(Program + QStringLiteral(": ") + Message)).c_str());
        Line.ExitCode = 2;
        return Line;
    };
    if (!Parser.parse(Arguments))
        return Fail(Parser.errorText());
    if (!Parser.positionalArguments().isEmpty())
        return Fail(QStringLiteral("unexpected argument '%1'.").arg(Parser.positionalArguments().first()));
    if (Parser.isSet(Help)) {
        // The usage line names the program as it was called, which the parser
        // takes from an application object; the run ends with this one.
        QByteArray Name = Program.toLatin1();
        int AppArgc = 1;
        char* AppArgv[] = {Name.data(), nullptr};
        const QCoreApplication App(AppArgc, AppArgv);
        std::fputs(qPrintable(Parser.helpText()), Out);
        Line.ExitCode = 0;
        return Line;
    }
    if (Parser.isSet(Version)) {
        std::fprintf(Out, "trayvo %s\n", TRAYVO_VERSION);
        Line.ExitCode = 0;
        return Line;
    }
    if (Parser.isSet(Device)) {
        const QString Path = Parser.value(Device);
        if (Path.isEmpty())
            return Fail(QStringLiteral("--device needs the path of a drive."));
        Line.DevicePath = ToBytes(Path);
    }
    return Line;
}
