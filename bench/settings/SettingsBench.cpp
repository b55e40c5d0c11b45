// The filer's integer reads and writes on a small INI file and on one of
// 1 MB, and on the registry-style store; long streams and lists in an INI
// file. Each reports its time per call
// against a baseline measured in the same run: for the INI file, reading the
// file's bytes with read(2) into a buffer kept across calls, the least any
// read of it can cost; for the store, the same one-row read or write in a
// bare SQLite database. Writes flush to disk, as a real write must.
#include "settings/RegManager.h"
#include "classlib/core/Stream.h"
#include "classlib/core/Strings.h"
#include "classlib/system/LockedFile.h"
#include "classlib/system/linux/RegistryLocation.h"
#include "classlib/system/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace {

using TClock = std::chrono::steady_clock;

// A scratch folder for the whole run, removed at exit.
class TScratch {
public:
    TScratch()
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "trayvo-bench-XXXXXX").string();
        FPath = ::mkdtemp(Pattern.data()) ? Pattern : std::string();
    }
    ~TScratch() { std::filesystem::remove_all(FPath); }
    std::string File(const std::string& Name) const { return (FPath / Name).string(); }

private:
    std::filesystem::path FPath;
};

const TScratch& Scratch()
{
    static const TScratch Instance;
    return Instance;
}

// The item sits in the last section, so a read scans the whole file. A UTF-16
// file holds the same text, in twice the bytes.
std::string MakeIniFile(const std::string& Name, size_t Bytes, const std::string& Eol,
    TTextEncoding Encoding = TTextEncoding::teUtf8)
{
    std::string Text = Encoding == TTextEncoding::teUtf8 ? "" : "\xEF\xBB\xBF";
    for (int Section = 0; Text.size() < Bytes; ++Section) {
        Text += "[Section " + std::to_string(Section) + "]" + Eol;
        for (int Entry = 0; Entry < 20; ++Entry)
            Text += "Entry" + std::to_string(Entry) + "=some stored text " + std::to_string(Section) + Eol;
    }
    Text += "[Form\\Form1]" + Eol + "Left=335" + Eol + "Top=320" + Eol;
    const std::string Path = Scratch().File(Name);
    std::ofstream(Path, std::ios::binary) << EncodeText(Text, Encoding);
    return Path;
}

// Opens the file and reads its bytes into a buffer that every call reuses,
// so that neither allocation nor zero-filling nor page faults of a fresh
// buffer count; the buffer grows only for a larger file. It starts on a page
// boundary, where the kernel copies fastest (a few bytes past one, several
// times more slowly).
size_t ReadIntoKeptBuffer(const std::string& Path)
{
    struct TRelease {
        void operator()(char* Data) const { ::operator delete[](Data, std::align_val_t{4096}); }
    };
    static std::unique_ptr<char, TRelease> Buffer;
    static size_t Capacity = 0;
    const int Handle = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (Handle < 0)
        return 0;
    size_t Length = 0;
    for (;;) {
        if (Length == Capacity) {
            const size_t Grown = std::max<size_t>(Capacity * 2, 4096);
            std::unique_ptr<char, TRelease> Larger(static_cast<char*>(::operator new[](Grown, std::align_val_t{4096})));
            std::copy_n(Buffer.get(), Length, Larger.get());
            Buffer = std::move(Larger);
            Capacity = Grown;
        }
        const ssize_t Count = ::read(Handle, Buffer.get() + Length, Capacity - Length);
        if (Count <= 0)
            break;
        Length += static_cast<size_t>(Count);
    }
    ::close(Handle);
    benchmark::DoNotOptimize(Buffer.get());
    return Length;
}

// Mean seconds per call of Operation, measured for a tenth of a second.
double MeasureSeconds(const std::function<void()>& Operation)
{
    int Calls = 0;
    const auto Start = TClock::now();
    while (Calls < 10 || TClock::now() - Start < std::chrono::milliseconds(100)) {
        Operation();
        ++Calls;
    }
    return std::chrono::duration<double>(TClock::now() - Start).count() / Calls;
}

// Measured once per name, however often the framework runs a benchmark.
double Baseline(const std::string& Name, const std::function<void()>& Operation)
{
    static std::map<std::string, double> Measured;
    const auto Found = Measured.find(Name);
    return Found != Measured.end() ? Found->second : Measured[Name] = MeasureSeconds(Operation);
}

// Runs Body in the timed loop and reports its wall time per call against the baseline's.
void RunAgainst(benchmark::State& State, double BaselineSeconds, const std::function<void()>& Body)
{
    const auto Start = TClock::now();
    for (auto _ : State)
        Body();
    const double Seconds = std::chrono::duration<double>(TClock::now() - Start).count();
    State.counters["baseline_us"] = BaselineSeconds * 1e6;
    State.counters["x_baseline"] = Seconds / static_cast<double>(State.iterations()) / BaselineSeconds;
}

// A manager with the main window's left position item, and an item for a
// composite value, on the given store.
class TBenchManager {
public:
    TBenchManager(TRegType Type, const std::string& Location) : FManager(nullptr)
    {
        auto* Item = new TRegItem(FManager.RegItems());
        Item->SetName("Form1Left");
        Item->SetSection("Form\\Form1");
        Item->SetIdent("Left");
        Item->SetDefaultValue("335");
        auto* Image = new TRegItem(FManager.RegItems());
        Image->SetName("Image");
        Image->SetSection("Controls");
        Image->SetIdent("Image");
        FManager.SetRegType(Type);
        if (Type == TRegType::rtIni)
            FManager.SetIniFileName(Location);
        else
            FManager.SetRegDir(Location);
    }
    TRegFiler* Filer(const char* Name = "Form1Left") { return FManager.GetFiler(Name); }

private:
    TRegManager FManager;
};

// Times the filer's integer reads, or its writes, each of a new value so that
// every one reaches the store.
void RunFiler(benchmark::State& State, double BaselineSeconds, TBenchManager& Manager, bool Write)
{
    int32_t Value = 0;
    RunAgainst(State, BaselineSeconds, [&] {
        if (Write)
            Manager.Filer()->WriteInteger(++Value);
        else
            benchmark::DoNotOptimize(Manager.Filer()->ReadInteger());
    });
}

// Eol ends every line: CR alone shows that a file without LF costs no more.
void IniBench(benchmark::State& State, size_t Bytes, bool Write, const std::string& Eol = "\n",
    TTextEncoding Encoding = TTextEncoding::teUtf8)
{
    const std::string Name = "Bench" + std::to_string(Bytes) + (Eol == "\r" ? "cr" : "")
        + (Encoding == TTextEncoding::teUtf8 ? "" : "utf16") + ".ini";
    const std::string Path = MakeIniFile(Name, Bytes, Eol, Encoding);
    const double BaselineSeconds
        = Baseline("read(2) " + Path, [&] { benchmark::DoNotOptimize(ReadIntoKeptBuffer(Path)); });
    TBenchManager Manager(TRegType::rtIni, Path);
    RunFiler(State, BaselineSeconds, Manager, Write);
}

// The INI baseline as a benchmark of its own, so that on a loaded machine its
// median can be set beside the reads' medians of the same run; and the
// library's own ReadFileBytes, which makes a new buffer for every read.
void ReadBytesBench(benchmark::State& State, size_t Bytes, TTextEncoding Encoding, bool KeptBuffer)
{
    const std::string Path = MakeIniFile(
        "Bench" + std::to_string(Bytes) + (Encoding == TTextEncoding::teUtf8 ? "" : "utf16") + ".ini", Bytes, "\n",
        Encoding);
    for (auto _ : State) {
        if (KeptBuffer)
            benchmark::DoNotOptimize(ReadIntoKeptBuffer(Path));
        else
            benchmark::DoNotOptimize(ReadFileBytes(Path));
    }
}

// The same single value, read or written in a bare database with one table.
class TBareDatabase {
public:
    TBareDatabase()
    {
        Run("CREATE TABLE IF NOT EXISTS V (Name TEXT PRIMARY KEY, Data BLOB)");
        Run("INSERT OR REPLACE INTO V VALUES ('Left', '335')");
    }
    void Read() { Run("SELECT Data FROM V WHERE Name = 'Left'"); }
    void Write() { Run("BEGIN IMMEDIATE; INSERT OR REPLACE INTO V VALUES ('Left', '336'); COMMIT"); }

private:
    // Opens and closes the database every time, as the filer's back end does.
    void Run(const char* Sql)
    {
        sqlite3* Database = nullptr;
        sqlite3_open(FPath.c_str(), &Database);
        sqlite3_exec(Database, Sql, nullptr, nullptr, nullptr);
        sqlite3_close(Database);
    }
    std::string FPath = Scratch().File("bare.sqlite3");
};

void RegistryBench(benchmark::State& State, bool Write)
{
    const TRegistryFileOverride Store(Scratch().File("registry.sqlite3"));
    TBareDatabase Bare;
    const double BaselineSeconds = Write ? Baseline("bare write", [&] { Bare.Write(); })
                                         : Baseline("bare read", [&] { Bare.Read(); });
    TBenchManager Manager(TRegType::rtReg, "Software\\Trayvo");
    Manager.Filer()->WriteInteger(335);
    RunFiler(State, BaselineSeconds, Manager, Write);
}

// A stream of Lines lines of 64 digits, or a list of as many strings, read
// whole, or written whole in turn with two contents so that every write
// changes the file; against one read of the file's bytes, the least that a
// composite value can cost. With Halves the second content is half as long,
// so that every other write deletes half the entries and the next adds them.
void CompositeBench(benchmark::State& State, size_t Lines, bool Stream, bool Write, bool Halves = false)
{
    const std::string Path = Scratch().File("Composite" + std::to_string(Lines) + (Stream ? "s" : "l") + ".ini");
    TBenchManager Manager(TRegType::rtIni, Path);
    TMemoryStream Bytes[2];
    TStringList Strings[2];
    for (int Content = 0; Content < 2; ++Content)
        for (size_t I = 0; I < (Halves && Content == 1 ? Lines / 2 : Lines) * 32; ++I) {
            const auto Byte = static_cast<uint8_t>(I * 7 + static_cast<size_t>(Content));
            Bytes[Content].WriteBuffer(&Byte, 1);
            if (I % 32 == 0)
                Strings[Content].Add("item " + std::to_string(I + static_cast<size_t>(Content)));
        }
    const auto Store = [&](int Content) {
        if (Stream)
            Manager.Filer("Image")->WriteStream(&Bytes[Content]);
        else
            Manager.Filer("Image")->WriteStrings(&Strings[Content]);
    };
    Store(0);
    const double BaselineSeconds = Baseline("read " + Path, [&] { benchmark::DoNotOptimize(ReadFileBytes(Path)); });
    int Content = 0;
    RunAgainst(State, BaselineSeconds, [&] {
        if (Write) {
            Content = 1 - Content;
            Store(Content);
        } else if (Stream) {
            TMemoryStream Back;
            Manager.Filer("Image")->ReadStream(&Back);
        } else {
            TStringList Back;
            Manager.Filer("Image")->ReadStrings(&Back);
        }
    });
}

constexpr size_t Small = 200;
constexpr size_t Large = 1 << 20;

}

BENCHMARK_CAPTURE(ReadBytesBench, ReadFileBytes_1MB, Large, TTextEncoding::teUtf8, false)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadBytesBench, KeptBuffer_1MB, Large, TTextEncoding::teUtf8, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReadBytesBench, KeptBuffer_1MB_UTF16, Large, TTextEncoding::teUtf16LE, true)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IniBench, ReadInteger_small, Small, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IniBench, ReadInteger_1MB, Large, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IniBench, ReadInteger_1MB_CR, Large, false, "\r")->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IniBench, ReadInteger_1MB_UTF16, Large, false, "\n", TTextEncoding::teUtf16LE)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IniBench, WriteInteger_small, Small, true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(IniBench, WriteInteger_1MB, Large, true)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CompositeBench, ReadStream_2000_lines, 2000, true, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, ReadStream_8000_lines, 8000, true, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, ReadStrings_8000, 8000, false, false)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, WriteStream_2000_lines, 2000, true, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, WriteStream_8000_lines, 8000, true, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, WriteStrings_2000, 2000, false, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, WriteStrings_8000, 8000, false, true)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, WriteStream_8000_and_4000_lines, 8000, true, true, true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompositeBench, WriteStrings_8000_and_4000, 8000, false, true, true)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegistryBench, ReadInteger, false)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RegistryBench, WriteInteger, true)->UseRealTime()->Unit(benchmark::kMicrosecond);
