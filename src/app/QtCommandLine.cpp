#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

TCommandLine ParseCommandLine(int Argc, char** Argv, std::FILE* Out, std::FILE* Err)
{
    QStringList Arguments;
    for (int I = 0; I < Argc; ++I)
        Arguments << QString::fromLocal8Bit(Argv[I]);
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
        std::fprintf(Err, "%s: %s\n", qPrintable(Program), qPrintable(Message));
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
        QByteArray Name = Program.toLocal8Bit();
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
        Line.DevicePath = Path.toStdString();
    }
    return Line;
}
