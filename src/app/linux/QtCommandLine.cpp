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

// The parser names an unknown option without its dashes; the user is shown
// the word as typed (the first before "--" that names it).
QString AsWritten(const QStringList& Arguments, const QString& Name)
{
    for (qsizetype I = 1; I < Arguments.size() && Arguments[I] != QStringLiteral("--"); ++I) {
        const QString& Word = Arguments[I];
        for (const QString& Dashes : {QStringLiteral("-"), QStringLiteral("--")})
            if (Word == Dashes + Name || Word.startsWith(Dashes + Name + QLatin1Char('=')))
                return Dashes + Name;
    }
    return Name;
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
    const struct {
        QCommandLineOption Option;
        TTrayCommand Command;
    } Commands[] = {
        {QCommandLineOption(QStringLiteral("eject"), QStringLiteral("Opens the tray (unmounting its disc first) and exits.")), TTrayCommand::Eject},
        {QCommandLineOption(QStringLiteral("close"), QStringLiteral("Closes the tray and exits.")), TTrayCommand::Close},
        {QCommandLineOption(QStringLiteral("toggle"), QStringLiteral("Opens a closed tray or closes an open one, and exits.")), TTrayCommand::Toggle},
        {QCommandLineOption(QStringLiteral("status"), QStringLiteral("Prints open, closed, disc or no-drive, and exits.")), TTrayCommand::Status},
    };
    // "-eject" is --eject, never -e -j -e -c -t.
    Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    Parser.addOption(Help);
    Parser.addOption(Version);
    Parser.addOption(Device);
    for (const auto& Command : Commands)
        Parser.addOption(Command.Option);

    TCommandLine Line;
    const auto Fail = [&](const QString& Message) {
        std::fprintf(Err, "%s\n", EscapeControls(ToBytes(Program + QStringLiteral(": ") + Message + QStringLiteral(" Try --help."))).c_str());
        TCommandLine Mistake;
        Mistake.ExitCode = 2;
        return Mistake;
    };
    if (!Parser.parse(Arguments))
        return Fail(Parser.unknownOptionNames().isEmpty()
                        ? Parser.errorText()
                        : QStringLiteral("Unknown option '%1'.").arg(AsWritten(Arguments, Parser.unknownOptionNames().first())));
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
    for (const auto& Command : Commands) {
        if (!Parser.isSet(Command.Option))
            continue;
        if (Line.Command != TTrayCommand::None && Line.Command != Command.Command)
            return Fail(QStringLiteral("give one of --eject, --close, --toggle and --status."));
        Line.Command = Command.Command;
    }
    return Line;
}
