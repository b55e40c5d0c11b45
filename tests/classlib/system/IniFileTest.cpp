#include "classlib/system/ChildProcess.h"
#include "classlib/system/IniFile.h"
#include "classlib/system/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* Missing = "<missing>";

// Short enough that a test of a held lock costs nothing; the length of the
// wait itself is not what those tests look at.
constexpr std::chrono::milliseconds ShortLockWait{50};

class IniFile : public ::testing::Test {
protected:
    TTempFolder Folder;
    std::string Path = Folder.File("Trayvo.ini");
    TIniFile Ini{Path};

    std::vector<std::string> OnlyTheFile() const { return {"Trayvo.ini"}; }
};

mode_t ModeOf(const std::string& FileName)
{
    struct stat Info {};
    ::stat(FileName.c_str(), &Info);
    return Info.st_mode & 07777;
}

gid_t GroupOf(const std::string& FileName)
{
    struct stat Info {};
    ::stat(FileName.c_str(), &Info);
    return Info.st_gid;
}

// The kind of the name itself (link, FIFO, file, ...), not of what it leads to.
mode_t KindOf(const std::string& FileName)
{
    struct stat Info {};
    ::lstat(FileName.c_str(), &Info);
    return Info.st_mode & S_IFMT;
}

std::string Le(std::u16string_view Text)
{
    return Utf16WithMark(Text, false);
}

std::string Be(std::u16string_view Text)
{
    return Utf16WithMark(Text, true);
}

// Holds the file's exclusive lock through a descriptor of its own, as any
// other program may, until the returned object goes.
std::shared_ptr<void> LockHere(const std::string& FileName)
{
    const int Handle = ::open(FileName.c_str(), O_RDONLY);
    EXPECT_EQ(::flock(Handle, LOCK_EX), 0);
    return {nullptr, [Handle](void*) { ::close(Handle); }};
}

// Holds the file's exclusive lock in another process, through a handle opened
// only for reading, until the returned object goes.
std::shared_ptr<void> LockInChild(const std::string& FileName)
{
    int Ready[2];
    int Release[2];
    EXPECT_EQ(::pipe(Ready), 0);
    EXPECT_EQ(::pipe(Release), 0);
    const int Pid = StartChild([&] {
        ::close(Ready[0]);
        ::close(Release[1]);
        const int Handle = ::open(FileName.c_str(), O_RDONLY);
        if (Handle < 0 || ::flock(Handle, LOCK_EX) != 0)
            return 1;
        char Byte = 1;
        if (::write(Ready[1], &Byte, 1) != 1)
            return 2;
        // Returns when the parent closes its end.
        return static_cast<int>(::read(Release[0], &Byte, 1));
    });
    ::close(Ready[1]);
    ::close(Release[0]);
    char Byte = 0;
    EXPECT_EQ(::read(Ready[0], &Byte, 1), 1);
    ::close(Ready[0]);
    return {nullptr, [Pid, Done = Release[1]](void*) {
                ::close(Done);
                WaitForChild(Pid);
            }};
}

ino_t InodeOf(const std::string& FileName)
{
    struct stat Info {};
    ::stat(FileName.c_str(), &Info);
    return Info.st_ino;
}

// Lets a child write no file beyond Bytes bytes: the next write past it either
// kills the child, as a crash in the middle of a write would, or fails as on
// a full disk.
void LimitFileSize(rlim_t Bytes, bool Kill)
{
    std::signal(SIGXFSZ, Kill ? SIG_DFL : SIG_IGN);
    const rlimit Size{Bytes, Bytes};
    ::setrlimit(RLIMIT_FSIZE, &Size);
    const rlimit NoCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &NoCore);
}

}

TEST_F(IniFile, MissingFileReadsTheDefaultAndStaysMissing)
{
    EXPECT_EQ(Ini.ReadString("Form\\Form1", "Left", "335"), "335");
    Ini.DeleteKey("Form\\Form1", "Left");
    EXPECT_TRUE(Folder.Names().empty());
}

TEST_F(IniFile, FirstWriteCreatesTheFileWithTheUsersPermissions)
{
    const mode_t Mask = ::umask(022);
    Ini.WriteString("Form\\Form1", "Left", "10");
    ::umask(Mask);
    EXPECT_EQ(ReadBytes(Path), "[Form\\Form1]\nLeft=10\n");
    EXPECT_EQ(ModeOf(Path), 0644u);
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, RewriteKeepsPermissionsLineEndsAndByteOrderMark)
{
    WriteBytes(Path, "\xEF\xBB\xBF; kept\r\n[Form\\Form1]\r\nLeft=1\r\n");
    ::chmod(Path.c_str(), 0640);
    Ini.WriteString("Form\\Form1", "Top", "2");
    Ini.WriteString("form\\form1", "left", "3");
    EXPECT_EQ(ReadBytes(Path), "\xEF\xBB\xBF; kept\r\n[Form\\Form1]\r\nleft=3\r\nTop=2\r\n");
    EXPECT_EQ(ModeOf(Path), 0640u);
    EXPECT_EQ(Ini.ReadString("Form\\Form1", "Top", ""), "2");
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, WriteThroughASymbolicLinkKeepsTheLink)
{
    const std::string Target = Folder.File("target.ini");
    WriteBytes(Target, "[S]\nA=1\n");
    ASSERT_EQ(::symlink(Target.c_str(), Path.c_str()), 0);
    Ini.WriteString("S", "B", "2");
    struct stat Link {};
    ::lstat(Path.c_str(), &Link);
    EXPECT_TRUE(S_ISLNK(Link.st_mode));
    EXPECT_EQ(ReadBytes(Target), "[S]\nA=1\nB=2\n");
}

TEST_F(IniFile, UnchangedWritesAndMissingDeletesLeaveTheFileAlone)
{
    Ini.WriteString("S", "K", "v");
    const ino_t Before = InodeOf(Path);
    Ini.WriteString("S", "K", "v");
    Ini.DeleteKey("S", "Other");
    Ini.DeleteKey("Other", "K");
    EXPECT_EQ(InodeOf(Path), Before);

    Ini.DeleteKey("s", "k");
    EXPECT_EQ(ReadBytes(Path), "[S]\n");
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, ValueWithALineBreakIsRefusedAndTheFileIsUnchanged)
{
    WriteBytes(Path, "[Form\\Form1]\nLeft=5\n");
    try {
        Ini.WriteString("Form\\Form1", "Left", "1\n[Form\\Form1]\nTop=0");
        FAIL() << "no error";
    } catch (const EIniFileException& Error) {
        EXPECT_NE(Error.Message().find(Path), std::string::npos) << Error.Message();
    }
    EXPECT_EQ(ReadBytes(Path), "[Form\\Form1]\nLeft=5\n");
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, ReadOnlyFolderRaisesAnErrorNamingTheFileAndChangesNothing)
{
    WriteBytes(Path, "[S]\nK=old\n");
    ::chmod(Path.c_str(), 0444);
    ::chmod(Folder.Path().c_str(), 0555);
    const int Status = RunInChild([&] {
        DropPrivileges();
        int Failures = 0;
        for (const std::string& Name : {Path, Folder.File("New.ini")}) {
            try {
                TIniFile(Name).WriteString("S", "K", "new");
                Failures |= 1;
            } catch (const EIniFileException& Error) {
                if (Error.Message().find(Name) == std::string::npos)
                    Failures |= 2;
            }
            TIniFile(Name).DeleteKey("S", "K");
        }
        return Failures;
    });
    EXPECT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(ReadBytes(Path), "[S]\nK=old\n");
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, CrashInTheMiddleOfAWriteLeavesTheOldFileWhole)
{
    const std::string Old = "[S]\nK=old\n";
    WriteBytes(Path, Old);
    const int Status = RunInChild([&] {
        LimitFileSize(4096, true);
        TIniFile(Path).WriteString("S", "K", std::string(100000, 'x'));
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(Status));
    EXPECT_EQ(WTERMSIG(Status), SIGXFSZ);
    EXPECT_EQ(ReadBytes(Path), Old);
    EXPECT_EQ(Folder.Names(), (std::vector<std::string>{".Trayvo.ini.tmp", "Trayvo.ini"}));

    // The next writer takes over what the crash left behind.
    Ini.WriteString("S", "K", "new");
    EXPECT_EQ(ReadBytes(Path), "[S]\nK=new\n");
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, FullDiskRaisesAndLeavesTheOldFileWhole)
{
    const std::string Old = "[S]\nK=old\n";
    WriteBytes(Path, Old);
    const int Status = RunInChild([&] {
        LimitFileSize(4096, false);
        try {
            TIniFile(Path).WriteString("S", "K", std::string(100000, 'x'));
        } catch (const EIniFileException& Error) {
            return Error.Message().find(Path) == std::string::npos ? 2 : 0;
        }
        return 1;
    });
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(ReadBytes(Path), Old);
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, MissingFolderRaisesAnErrorNamingTheFile)
{
    const std::string Name = Folder.File("none/Trayvo.ini");
    try {
        TIniFile(Name).WriteString("S", "K", "v");
        FAIL() << "no error";
    } catch (const EIniFileException& Error) {
        EXPECT_NE(Error.Message().find(Name), std::string::npos) << Error.Message();
    }
}

// Two programs that write different entries of one file at the same moment
// lose neither's, and a reader meanwhile always sees a whole file.
TEST_F(IniFile, ConcurrentWritersFromTwoProcessesLoseNothing)
{
    constexpr int PerWriter = 500;
    Ini.WriteString("Kept", "Sentinel", "here");
    std::vector<int> Writers;
    for (const char* Prefix : {"a", "b"}) {
        Writers.push_back(StartChild([&, Prefix] {
            for (int I = 0; I < PerWriter; ++I)
                TIniFile(Path).WriteString(I % 2 ? "Odd" : "Even", Prefix + std::to_string(I), std::to_string(I));
            return 0;
        }));
    }
    std::vector<int> Statuses;
    int TornReads = 0;
    while (Statuses.size() < Writers.size()) {
        TornReads += Ini.ReadString("Kept", "Sentinel", "") != "here";
        int Status = 0;
        if (::waitpid(Writers[Statuses.size()], &Status, WNOHANG) > 0)
            Statuses.push_back(Status);
    }
    for (const int Status : Statuses)
        EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << Status;
    EXPECT_EQ(TornReads, 0);
    int Lost = 0;
    for (const char* Prefix : {"a", "b"})
        for (int I = 0; I < PerWriter; ++I)
            Lost += Ini.ReadString(I % 2 ? "Odd" : "Even", Prefix + std::to_string(I), "") != std::to_string(I);
    EXPECT_EQ(Lost, 0);
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

struct TForeignCase {
    const char* What;
    std::string Before;
    const char* Section;
    const char* Ident;
    const char* Read;
    // The file after the entry is written with "9".
    std::string After;
};

// Files as other programs and people write them: read as they are, and
// rewritten with only the one entry changed, in their own encoding and with
// their own line ends.
TEST_F(IniFile, FilesOfOtherProgramsReadAndRewriteInTheirOwnForm)
{
    const TForeignCase Cases[] = {
        {"edited by hand", "; by hand\r\n\r\n[Form\\Form1]\r\n  Left = 12 \r\n\tTop\t=\t34\r\n", "Form\\Form1", "Left",
            "12", "; by hand\r\n\r\n[Form\\Form1]\r\nLeft=9\r\n\tTop\t=\t34\r\n"},
        {"a stray bracket before the entry", "[Form\\Form1]\n[Five\nLeft=12\n", "Form\\Form1", "Left", "12",
            "[Form\\Form1]\n[Five\nLeft=9\n"},
        {"a stray bracket before a new entry", "[Form\\Form1]\nLeft=12\n[Five\n", "Form\\Form1", "Top", Missing,
            "[Form\\Form1]\nLeft=12\n[Five\nTop=9\n"},
        {"an entry name that begins with a bracket", "[Main]\n[Caption=CD tray\n", "Main", "[Caption", "CD tray",
            "[Main]\n[Caption=9\n"},
        {"lone CR line ends", "[Form\\Form1]\rLeft=12\rTop=34\r", "Form\\Form1", "Top", "34",
            "[Form\\Form1]\rLeft=12\rTop=9\r"},
        {"lone CR line ends, a new entry", "[Form\\Form1]\rLeft=12\r[Main]\rCaption=x\r", "Form\\Form1", "Top", Missing,
            "[Form\\Form1]\rLeft=12\rTop=9\r[Main]\rCaption=x\r"},
        {"mixed line ends", "[A]\r\nX=1\r[Form\\Form1]\nLeft=12\r\nTop=34", "Form\\Form1", "Width", Missing,
            "[A]\r\nX=1\r[Form\\Form1]\nLeft=12\r\nTop=34\r\nWidth=9\r\n"},
        {"UTF-16 LE", Le(u"[Form\\Form1]\r\nCaption=T\u00FCr\r\nLeft=12\r\n"), "Form\\Form1", "Caption", "T\xC3\xBCr",
            Le(u"[Form\\Form1]\r\nCaption=9\r\nLeft=12\r\n")},
        {"UTF-16 LE, a new section", Le(u"[Main]\r\nA=1"), "Form\\Form1", "Left", Missing,
            Le(u"[Main]\r\nA=1\r\n[Form\\Form1]\r\nLeft=9\r\n")},
        {"UTF-16 BE", Be(u"[Main]\nCaption=\U0001F4BF disc\nB=\u00E9\n"), "Main", "Caption", "\xF0\x9F\x92\xBF disc",
            Be(u"[Main]\nCaption=9\nB=\u00E9\n")},
        {"UTF-16 BE, only the mark", Be(u""), "Main", "Caption", Missing, Be(u"[Main]\nCaption=9\n")},
        {"double quotes", "[S]\nK=\"  quoted = 'x'  \"\n", "S", "K", "  quoted = 'x'  ", "[S]\nK=9\n"},
        {"single quotes and blanks", "[S]\nK=   'a b'   \n", "S", "K", "a b", "[S]\nK=9\n"},
        {"blank lines and an empty value", "[S]\n\n   \nK=\n\n[T]\n", "S", "K", "", "[S]\n\n   \nK=9\n\n[T]\n"},
        {"duplicates", "[S]\nK=first\nk=second\n[s]\nK=third\n", "s", "K", "first",
            "[S]\nK=9\nk=second\n[s]\nK=third\n"},
        {"a UTF-8 mark and blanks around the section", "\xEF\xBB\xBF  [ Form\\Form1 ]  \nLeft=12\n", "Form\\Form1",
            "Left", "12", "\xEF\xBB\xBF  [ Form\\Form1 ]  \nLeft=9\n"},
    };
    for (const TForeignCase& Case : Cases) {
        WriteBytes(Path, Case.Before);
        EXPECT_EQ(Ini.ReadString(Case.Section, Case.Ident, Missing), Case.Read) << Case.What;
        EXPECT_NO_THROW(Ini.WriteString(Case.Section, Case.Ident, "9")) << Case.What;
        EXPECT_EQ(ReadBytes(Path), Case.After) << Case.What;
        EXPECT_EQ(Ini.ReadString(Case.Section, Case.Ident, Missing), "9") << Case.What;
    }
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

// Written back, these would no longer be the file they were, or no longer
// one encoding: refused with the error naming the file, and left alone.
TEST_F(IniFile, UTF16FilesThatCannotTakeAnEditAreRefusedUnchanged)
{
    const std::string Whole = Le(u"[S]\nK=1\n");
    struct TCase {
        std::string Bytes;
        const char* Value;
        // Damaged text takes no deletion either.
        bool Damaged;
    };
    const TCase Cases[] = {
        {Whole + std::string("\x00\xD8", 2) + Le(u"\n").substr(2), "v", true},
        {Whole + "\x0A", "v", true},
        {Whole, "\xFF", false},
    };
    for (const TCase& Case : Cases) {
        WriteBytes(Path, Case.Bytes);
        EXPECT_EQ(Ini.ReadString("S", "K", Missing), "1");
        try {
            Ini.WriteString("S", "K", Case.Value);
            ADD_FAILURE() << "no error";
        } catch (const EIniFileException& Error) {
            EXPECT_NE(Error.Message().find(Path), std::string::npos) << Error.Message();
        }
        EXPECT_EQ(ReadBytes(Path), Case.Bytes);
        Ini.DeleteKey("S", "K");
        EXPECT_EQ(ReadBytes(Path) == Case.Bytes, Case.Damaged);
    }
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

struct THostilePath {
    const char* What;
    // Puts the hostile thing at the path; what it returns lives until the
    // row has been checked.
    std::function<std::shared_ptr<void>(const TTempFolder&, const std::string&)> Make;
    const char* Read;
    bool Writable;
    // What the path holds afterwards as a file, nothing when it is none.
    std::optional<std::string> After;
    std::vector<std::string> Names;
};

// Nothing a user can put at the settings path makes the program hang, spin or
// run out of memory: what cannot be read reads as missing, and what cannot be
// written gives the error naming the file.
TEST_F(IniFile, HostilePathsNeitherHangNorFailSilently)
{
    const std::string Old = "[S]\nK=old\n";
    const THostilePath Cases[] = {
        {"a link to a missing file",
            [](const TTempFolder&, const std::string& At) {
                EXPECT_EQ(::symlink("target.ini", At.c_str()), 0);
                return nullptr;
            },
            Missing, true, "[S]\n", {"Trayvo.ini", "target.ini"}},
        {"a dangling link into a missing folder",
            [](const TTempFolder& In, const std::string& At) {
                EXPECT_EQ(::symlink(In.File("gone/target.ini").c_str(), At.c_str()), 0);
                return nullptr;
            },
            Missing, false, std::nullopt, {"Trayvo.ini"}},
        {"a link to itself",
            [](const TTempFolder&, const std::string& At) {
                EXPECT_EQ(::symlink(At.c_str(), At.c_str()), 0);
                return nullptr;
            },
            Missing, false, std::nullopt, {"Trayvo.ini"}},
        {"a FIFO",
            [](const TTempFolder&, const std::string& At) {
                EXPECT_EQ(::mkfifo(At.c_str(), 0666), 0);
                return nullptr;
            },
            Missing, false, std::nullopt, {"Trayvo.ini"}},
        {"a link to an endless device",
            [](const TTempFolder&, const std::string& At) {
                EXPECT_EQ(::symlink("/dev/zero", At.c_str()), 0);
                return nullptr;
            },
            Missing, false, std::nullopt, {"Trayvo.ini"}},
        {"a folder",
            [](const TTempFolder&, const std::string& At) {
                EXPECT_EQ(::mkdir(At.c_str(), 0755), 0);
                return nullptr;
            },
            Missing, false, std::nullopt, {"Trayvo.ini"}},
        {"a lock held through another handle",
            [&](const TTempFolder&, const std::string& At) {
                WriteBytes(At, Old);
                return LockHere(At);
            },
            "old", false, Old, {"Trayvo.ini"}},
        {"a lock held by another process",
            [&](const TTempFolder&, const std::string& At) {
                WriteBytes(At, Old);
                return LockInChild(At);
            },
            "old", false, Old, {"Trayvo.ini"}},
    };
    for (const THostilePath& Case : Cases) {
        const TTempFolder Place;
        const std::string At = Place.File("Trayvo.ini");
        const std::shared_ptr<void> Holder = Case.Make(Place, At);
        const mode_t Kind = KindOf(At);
        TIniFile File(At, ShortLockWait);
        EXPECT_EQ(File.ReadString("S", "K", Missing), Case.Read) << Case.What;
        bool Written = true;
        try {
            File.WriteString("S", "K", "v");
        } catch (const EIniFileException& Error) {
            Written = false;
            EXPECT_NE(Error.Message().find(At), std::string::npos) << Case.What << ": " << Error.Message();
        }
        EXPECT_EQ(Written, Case.Writable) << Case.What;
        File.DeleteKey("S", "K");
        EXPECT_EQ(ReadFileBytes(At), Case.After) << Case.What;
        EXPECT_EQ(KindOf(At), Kind) << Case.What;
        EXPECT_EQ(Place.Names(), Case.Names) << Case.What;
    }
}

// A file an administrator placed, writable, in a folder the user may not
// write: no temporary file can go beside it, so it is rewritten in place.
TEST_F(IniFile, WritableFileInAReadOnlyFolderIsRewrittenInPlace)
{
    WriteBytes(Path, "[S]\nK=old\n");
    ::chmod(Path.c_str(), 0666);
    const ino_t Inode = InodeOf(Path);
    ::chmod(Folder.Path().c_str(), 0555);
    const int Status = RunInChild([&] {
        DropPrivileges();
        TIniFile(Path).WriteString("S", "Added", "a longer value than the file had");
        TIniFile(Path).WriteString("S", "K", "new");
        TIniFile(Path).DeleteKey("S", "Added");
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(ReadBytes(Path), "[S]\nK=new\n");
    EXPECT_EQ(InodeOf(Path), Inode);
    EXPECT_EQ(ModeOf(Path), 0666u);
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

TEST_F(IniFile, FailedWriteInPlacePutsTheOldContentsBack)
{
    const std::string Old = "[S]\nK=old\n";
    WriteBytes(Path, Old);
    ::chmod(Path.c_str(), 0666);
    ::chmod(Folder.Path().c_str(), 0555);
    const int Status = RunInChild([&] {
        DropPrivileges();
        LimitFileSize(4096, false);
        try {
            TIniFile(Path).WriteString("S", "K", std::string(100000, 'x'));
        } catch (const EIniFileException& Error) {
            return Error.Message().find(Path) == std::string::npos ? 2 : 0;
        }
        return 1;
    });
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(ReadBytes(Path), Old);
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

// A settings file shared through a group stays the group's after a user
// who is not its owner rewrites it.
TEST_F(IniFile, RewriteByAMemberKeepsTheFilesGroup)
{
    WriteBytes(Path, "[S]\nK=old\n");
    ::chmod(Path.c_str(), 0664);
    gid_t Shared = 0;
    if (::geteuid() == 0) {
        // Any group will do: the writer becomes a member of it and of nothing else.
        Shared = 4242;
        ASSERT_EQ(::chown(Path.c_str(), 0, Shared), 0);
        ::chmod(Folder.Path().c_str(), 0777);
    } else {
        std::vector<gid_t> Groups(static_cast<size_t>(::getgroups(0, nullptr)));
        Groups.resize(static_cast<size_t>(::getgroups(static_cast<int>(Groups.size()), Groups.data())));
        for (const gid_t Group : Groups)
            if (Group != ::getegid())
                Shared = Group;
        if (Shared == 0)
            GTEST_SKIP() << "the user belongs to no second group";
        ASSERT_EQ(::chown(Path.c_str(), static_cast<uid_t>(-1), Shared), 0);
    }
    const int Status = RunInChild([&] {
        DropPrivileges({Shared});
        TIniFile(Path).WriteString("S", "K", "new");
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0);
    EXPECT_EQ(ReadBytes(Path), "[S]\nK=new\n");
    EXPECT_EQ(GroupOf(Path), Shared);
    EXPECT_EQ(ModeOf(Path), 0664u);
}

// A batch writes once, at Commit: a full disk then raises for written
// entries and leaves the old file whole, while deletions alone report
// nothing; a batch ended without Commit changes nothing.
TEST_F(IniFile, ABatchWritesItsEditsAtCommitOnly)
{
    std::string Old = "[S]\n";
    for (int I = 0; I < 500; ++I)
        Old += "K" + std::to_string(I) + "=some stored text\n";
    const struct {
        const char* What;
        bool Writes;
        int Expected;
    } Cases[] = {{"a write", true, 0}, {"deletions only", false, 3}};
    for (const auto& Case : Cases) {
        WriteBytes(Path, Old);
        const int Status = RunInChild([&] {
            LimitFileSize(4096, false);
            TIniBatch Batch(Path);
            TIniFile OnBatch(Batch);
            if (Case.Writes)
                OnBatch.WriteString("S", "K0", "new");
            OnBatch.DeleteKey("S", "K1");
            if (OnBatch.ReadString("S", "K1", Missing) != Missing || ReadBytes(Path) != Old)
                return 1;
            try {
                Batch.Commit();
            } catch (const EIniFileException& Error) {
                return Error.Message().find(Path) == std::string::npos ? 2 : 0;
            }
            return 3;
        });
        ASSERT_TRUE(WIFEXITED(Status)) << Case.What;
        EXPECT_EQ(WEXITSTATUS(Status), Case.Expected) << Case.What;
        EXPECT_EQ(ReadBytes(Path), Old) << Case.What;
        EXPECT_EQ(Folder.Names(), OnlyTheFile()) << Case.What;
    }

    {
        TIniBatch Batch(Folder.File("New.ini"));
        TIniFile(Batch).WriteString("S", "K", "v");
    }
    EXPECT_EQ(Folder.Names(), OnlyTheFile());
}

// Writes and deletions in one batch, across sections, leave the file as the
// same edits one by one leave it: sections asked for under names that differ
// in case, sections added midway, and edits of the first section that change
// the line end the file adds.
TEST_F(IniFile, ABatchEditsAsSingleEditsDo)
{
    const struct {
        const char* Section;
        const char* Ident;
        const char* Value; // null for a deletion
    } Edits[] = {
        {"S", "A", nullptr},
        {"T", "C", "3"},
        {"s", "D", "4"},
        {"New", "E", "5"},
        {"S", "D", nullptr},
        {" T ", "B", "6"},
        {"new", "F", "7"},
        {"S", "G", "8"},
        {"Missing", "A", nullptr},
    };
    const char* Files[] = {
        "[S]\rA=1\n\n[T]\rB=2\r",
        "; head\n[T]\nB=2\n\n[S]\nA=1\nD=0\n",
        "\xEF\xBB\xBF[S]\r\nA=1\r\n[T]\r\nB=2\r\n[S]\r\nA=9",
        "[T]\nB=2\n[S]\nA=1",
        "",
    };
    for (const char* File : Files) {
        TIniDocument Expected(File);
        for (const auto& Edit : Edits)
            Edit.Value ? Expected.WriteString(Edit.Section, Edit.Ident, Edit.Value)
                       : Expected.DeleteKey(Edit.Section, Edit.Ident);
        WriteBytes(Path, File);
        TIniBatch Batch(Path);
        TIniFile OnBatch(Batch);
        for (const auto& Edit : Edits) {
            if (Edit.Value)
                OnBatch.WriteString(Edit.Section, Edit.Ident, Edit.Value);
            else
                OnBatch.DeleteKey(Edit.Section, Edit.Ident);
            EXPECT_EQ(OnBatch.ReadString(Edit.Section, Edit.Ident, Missing),
                Edit.Value ? Edit.Value : Missing) << File;
        }
        Batch.Commit();
        EXPECT_EQ(ReadBytes(Path), Expected.Bytes()) << File;
    }
}
