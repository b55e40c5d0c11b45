// The packages as users get them. The Debian package goes in with apt-get
// (as root, into this machine; otherwise into a throw-away root that dpkg
// keeps its records in), its program starts for a user by the desktop
// entry's command on a virtual X screen, and the package goes out again
// leaving nothing. The Windows archive is unpacked into a folder of its own
// and its program started from there in a fresh Wine prefix.
#include "DesktopSession.h"
#include "Process.h"
#include "WinePrefix.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string MainWindowTitle = "^Trayvo  Ver1\\.03  $";
const std::string DefaultPlace = "[Form\\Form1]\nLeft=335\nTop=320\n";

// The files the package holds, as installed paths ("/usr/bin/trayvo"), sorted.
std::vector<std::string> PackageFiles(const std::string& Deb)
{
    // Lines as tar's long listing: the mode first, the path ("./usr/bin/trayvo") last.
    std::vector<std::string> Files;
    for (const std::string& Line : Lines(RunAndRead({"dpkg-deb", "--contents", Deb})))
        if (Line[0] != 'd')
            Files.push_back(Line.substr(Line.rfind(' ') + 2));
    std::sort(Files.begin(), Files.end());
    return Files;
}

// Where the package goes: the machine itself when the test runs as root,
// else a throw-away root whose program folder is then made read-only, as a
// user finds it on an installed system.
class TInstallation {
public:
    explicit TInstallation(const TTempFolder& Temp) : FRoot(IsRoot() ? fs::path() : Temp.Path() / "root") {}

    static bool IsRoot() { return ::geteuid() == 0; }

    void Install(const std::string& Deb) const
    {
        if (IsRoot()) {
            RunAndRead({"apt-get", "install", "--yes", "--quiet", Deb}, {"DEBIAN_FRONTEND=noninteractive"});
            return;
        }
        fs::create_directories(FRoot / "var/lib/dpkg/info");
        fs::create_directories(FRoot / "var/lib/dpkg/updates");
        WriteBytes((FRoot / "var/lib/dpkg/status").string(), "");
        // The libraries the package depends on are the machine's, not the root's.
        Dpkg({"--force-depends", "--install", Deb});
        fs::permissions(Path("/usr/bin"), fs::perms::owner_write, fs::perm_options::remove);
    }

    void Remove() const
    {
        if (!IsRoot())
            fs::permissions(Path("/usr/bin"), fs::perms::owner_write, fs::perm_options::add);
        Dpkg({"--purge", "trayvo"});
    }

    // Whether dpkg knows the package, installed or with files or records left.
    bool Known() const
    {
        try {
            RunAndRead({"dpkg-query", "--admindir=" + Path("/var/lib/dpkg").string(), "--show", "trayvo"});
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    // dpkg's records of the package: its file list, sums and so on.
    std::vector<fs::path> Records() const
    {
        std::vector<fs::path> Result;
        for (const auto& Entry : fs::directory_iterator(Path("/var/lib/dpkg/info")))
            if (Entry.path().filename().string().starts_with("trayvo."))
                Result.push_back(Entry.path());
        return Result;
    }

    fs::path Path(const std::string& Installed) const { return FRoot.string() + Installed; }

private:
    // dpkg on this machine, or on the throw-away root as its owner.
    void Dpkg(std::vector<std::string> Args) const
    {
        if (!IsRoot())
            Args.insert(Args.begin(), {"--root=" + FRoot.string(), "--force-not-root", "--log=/dev/null"});
        Args.insert(Args.begin(), "dpkg");
        RunAndRead(Args);
    }

    fs::path FRoot;
};

// A user's home for the installed program: as root, the program runs as the
// unprivileged user "nobody", who owns the home, unless it is the superuser's.
struct TUserHome {
    explicit TUserHome(const TTempFolder& Temp, bool Superuser = false)
        : Path(Temp.Path() / (Superuser ? "root-home" : "home")), FSuperuser(Superuser)
    {
        fs::create_directories(Path / "run");
        fs::permissions(Path / "run", fs::perms::owner_all);
        if (!TInstallation::IsRoot() || FSuperuser)
            return;
        fs::permissions(Temp.Path(), fs::perms::others_exec, fs::perm_options::add);
        const passwd* User = ::getpwnam("nobody");
        const group* Group = ::getgrnam("nogroup");
        if (!User || !Group)
            throw std::runtime_error("no user nobody or group nogroup to run the program as");
        for (const fs::path& Folder : {Path, Path / "run"})
            if (::chown(Folder.c_str(), User->pw_uid, Group->gr_gid) != 0)
                throw std::runtime_error("cannot give " + Folder.string() + " to nobody");
    }

    std::vector<std::string> AsUser(std::vector<std::string> Argv) const
    {
        if (TInstallation::IsRoot() && !FSuperuser)
            Argv.insert(Argv.begin(), {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"});
        return Argv;
    }

    std::vector<std::string> Environment(const TDesktopSession& Session) const
    {
        return {Session.DisplayVariable(), "QT_QPA_PLATFORM=xcb", "HOME=" + Path.string(),
            "XDG_CONFIG_HOME=" + (Path / "config").string(), "XDG_RUNTIME_DIR=" + (Path / "run").string()};
    }

    fs::path Path;

private:
    bool FSuperuser;
};

// The program's window came up; closed through the window manager, the
// program ends.
void CloseMainWindow(const TDesktopSession& Session, TProcess& Program, std::chrono::seconds Timeout)
{
    const std::string Window = Session.WaitForWindow(MainWindowTitle, Timeout);
    Session.Run({"wmctrl", "-i", "-c", Window});
    ASSERT_TRUE(Program.WaitForExit(Timeout)) << "the program did not end after the close request";
    EXPECT_TRUE(WIFEXITED(Program.ExitStatus()) && WEXITSTATUS(Program.ExitStatus()) == 0);
}

}

TEST(TDebianPackage, InstallsWhereDesktopsLookRunsForAUserAndGoesWithoutATrace)
{
    const std::vector<std::string> Files = PackageFiles(TRAYVO_DEB);
    EXPECT_EQ(Files, (std::vector<std::string>{
                                  "/usr/bin/trayvo",
                                  "/usr/share/applications/trayvo.desktop",
                                  "/usr/share/doc/trayvo/changelog.gz",
                                  "/usr/share/doc/trayvo/copyright",
                                  "/usr/share/icons/hicolor/16x16/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/20x20/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/24x24/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/256x256/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/32x32/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/40x40/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/48x48/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/64x64/apps/trayvo.png",
                                  "/usr/share/icons/hicolor/scalable/apps/trayvo.svg",
                                  "/usr/share/man/man1/trayvo.1.gz",
                                  "/usr/share/metainfo/org.example.Trayvo.metainfo.xml",
                              }));

    TTempFolder Temp;
    const TInstallation Installation(Temp);
    ASSERT_FALSE(Installation.Known())
        << "trayvo is installed here already; the test installs and removes its own, so remove it first "
           "(apt-get purge trayvo)";
    Installation.Install(TRAYVO_DEB);
    for (const std::string& File : Files)
        EXPECT_TRUE(fs::exists(Installation.Path(File))) << File;

    // The desktop entry starts the installed program, found on the path.
    const std::vector<std::string> Entry = Lines(ReadBytes(Installation.Path("/usr/share/applications/trayvo.desktop")));
    EXPECT_NE(std::find(Entry.begin(), Entry.end(), "Exec=trayvo"), Entry.end());
    {
        // A user may not write beside an installed program: the place goes
        // into the user's configuration folder.
        const TUserHome Home(Temp);
        const TDesktopSession Session;
        TProcess Program(Home.AsUser({Installation.Path("/usr/bin/trayvo").string()}), Home.Environment(Session));
        CloseMainWindow(Session, Program, 15s);
        EXPECT_EQ(ReadBytes((Home.Path / "config/trayvo/trayvo.ini").string()), DefaultPlace);
    }
    if (TInstallation::IsRoot()) {
        // The superuser may write beside the installed program, and still
        // keeps its place in its own configuration folder.
        const TUserHome Home(Temp, true);
        const TDesktopSession Session;
        TProcess Program(Home.AsUser({Installation.Path("/usr/bin/trayvo").string()}), Home.Environment(Session));
        CloseMainWindow(Session, Program, 15s);
        EXPECT_EQ(ReadBytes((Home.Path / "config/trayvo/trayvo.ini").string()), DefaultPlace);
        EXPECT_FALSE(fs::exists(Installation.Path("/usr/bin/trayvo.ini")));
    }

    Installation.Remove();
    EXPECT_FALSE(Installation.Known());
    EXPECT_TRUE(Installation.Records().empty());
    for (const std::string& File : Files)
        EXPECT_FALSE(fs::exists(Installation.Path(File))) << File;
    EXPECT_FALSE(fs::exists(Installation.Path("/usr/share/doc/trayvo")));
    EXPECT_FALSE(fs::exists(Installation.Path("/usr/bin/trayvo.ini")));
}

// The program as packaged carries the distribution's hardening, and no path
// of the folders it was built in, which would make a build elsewhere differ.
TEST(TDebianProgram, IsHardenedAndNamesNoBuildFolder)
{
    TTempFolder Temp;
    RunAndRead({"dpkg-deb", "--extract", TRAYVO_DEB, Temp.Path().string()});
    const std::string Program = (Temp.Path() / "usr/bin/trayvo").string();

    // Position-independent, and every relocation done and made read-only
    // before the program starts.
    const std::string Header = RunAndRead({"readelf", "--file-header", "--dynamic", "--program-headers", Program});
    EXPECT_NE(Header.find("DYN (Position-Independent Executable file)"), std::string::npos) << Header;
    EXPECT_NE(Header.find("GNU_RELRO"), std::string::npos) << Header;
    EXPECT_NE(Header.find(" BIND_NOW\n"), std::string::npos) << Header;
    EXPECT_NE(Header.find("Flags: NOW PIE"), std::string::npos) << Header;
    // The stack protector's failure call and fortified calls (__memcpy_chk
    // and the like) are among what the program takes from the C library.
    const std::string Symbols = RunAndRead({"readelf", "--dyn-syms", "--wide", Program});
    EXPECT_NE(Symbols.find(" __stack_chk_fail@"), std::string::npos) << Symbols;
    EXPECT_NE(Symbols.find("_chk@"), std::string::npos) << Symbols;

    const std::string Bytes = ReadBytes(Program);
    for (const char* Folder : {TRAYVO_SOURCE_DIR, TRAYVO_BUILD_DIR})
        EXPECT_EQ(Bytes.find(Folder), std::string::npos) << Folder;
}

#ifdef TRAYVO_WINDOWS_ZIP
namespace {

// The files under Folder, as paths relative to it, sorted.
std::vector<std::string> FilesUnder(const fs::path& Folder)
{
    std::vector<std::string> Result;
    for (const auto& Entry : fs::recursive_directory_iterator(Folder))
        if (!Entry.is_directory())
            Result.push_back(fs::relative(Entry.path(), Folder).generic_string());
    std::sort(Result.begin(), Result.end());
    return Result;
}

}

TEST(TWindowsArchive, UnpacksIntoAFolderThatRunsInAFreshPrefixAndKeepsTheSettings)
{
    TTempFolder Temp;
    RunAndRead({"python3", "-m", "zipfile", "--extract", TRAYVO_WINDOWS_ZIP, Temp.Path().string()});
    const std::string Folder = fs::path(TRAYVO_WINDOWS_ZIP).stem().string();
    EXPECT_EQ(FilesUnder(Temp.Path()), (std::vector<std::string>{Folder + "/README.txt", Folder + "/trayvo.exe"}));

    const TDesktopSession Session;
    const TWinePrefix Prefix(Session);
    TProcess Program({"wine", (Temp.Path() / Folder / "trayvo.exe").string()}, Prefix.Environment());
    CloseMainWindow(Session, Program, 30s);
    EXPECT_EQ(Lines(ReadBytes((Temp.Path() / Folder / "trayvo.ini").string())), Lines(DefaultPlace));
}
#endif
