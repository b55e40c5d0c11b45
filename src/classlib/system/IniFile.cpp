#include "classlib/system/IniFile.h"

#include <system_error>
#include <utility>

namespace {

[[noreturn]] void CannotWrite(const std::string& FileName, const std::string& Reason)
{
    throw EIniFileException("Cannot write the file \"" + FileName + "\": " + Reason + ".");
}

// Runs Body, turning what a file, its lock or an edit raises into an error
// that names the file.
template <typename TBody>
void Guarded(const std::string& FileName, TBody Body)
{
    try {
        Body();
    } catch (const std::system_error& Error) {
        CannotWrite(FileName, Error.code().message());
    } catch (const EFileRefused& Error) {
        CannotWrite(FileName, Error.what());
    } catch (const EIniFileException& Error) {
        CannotWrite(FileName, Error.Message());
    }
}

}

TIniFile::TIniFile(std::string FileName, std::chrono::milliseconds LockWait)
    : FFileName(std::move(FileName)), FLockWait(LockWait)
{
}

TIniFile::TIniFile(TIniBatch& Batch) : FFileName(Batch.FileName()), FLockWait(Batch.FLockWait), FBatch(&Batch) {}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const
{
    if (FBatch)
        return FBatch->ReadString(Section, Ident, Default);
    // Kept for the thread's next read, which then costs no new memory: a
    // settings manager reads the same file item after item, and each read
    // only looks, so the bytes need no document of their own.
    thread_local TFileBuffer Bytes;
    thread_local std::string Decoded;
    const std::optional<std::string_view> Contents = Bytes.Read(FFileName);
    if (!Contents)
        return Default;
    return TIniDocument::ReadStringIn(DecodeTextInto(*Contents, Decoded), Section, Ident, Default);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    if (const std::string Problem = TIniDocument::WriteProblem(Section, Ident, Value); !Problem.empty())
        CannotWrite(FFileName, Problem);
    if (FBatch)
        Guarded(FFileName, [&] { FBatch->WriteString(Section, Ident, Value); });
    else
        Update([&](TIniDocument& Document) { return Document.WriteString(Section, Ident, Value); });
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    try {
        if (FBatch) {
            Guarded(FFileName, [&] { FBatch->DeleteKey(Section, Ident); });
            return;
        }
        // Most deletions find nothing to delete: they need neither the lock nor a rewrite.
        std::optional<std::string> Text = ReadFileBytes(FFileName);
        if (!Text || !TIniDocument(std::move(*Text)).DeleteKey(Section, Ident))
            return;
        Update([&](TIniDocument& Document) { return Document.DeleteKey(Section, Ident); });
    } catch (const EIniFileException&) {
        // An entry that stays behind does no harm; deleting reports nothing.
    }
}

void TIniFile::Update(const std::function<bool(TIniDocument&)>& Edit)
{
    Guarded(FFileName, [&] {
        TLockedFile File(FFileName, FLockWait);
        TIniDocument Document(File.ReadAll());
        if (Edit(Document))
            File.Replace(Document.Bytes());
    });
}

TIniBatch::TIniBatch(std::string FileName, std::chrono::milliseconds LockWait)
    : FFileName(std::move(FileName)), FLockWait(LockWait)
{
}

TIniBatch::~TIniBatch() = default;

std::string TIniBatch::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default)
{
    const TIniSectionIndex* Index = SectionIndex(Section);
    return Index ? Index->ReadString(Ident, Default) : Default;
}

void TIniBatch::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    Lock();
    FWrites = true;
    if (TIniSectionIndex* Index = SectionIndex(Section)) {
        EditThrough(*Index, [&] { return Index->WriteString(Ident, Value); });
        return;
    }
    // A new section goes at the end of the text, past every index.
    WriteBackSections();
    FChanged = FDocument->WriteString(Section, Ident, Value) || FChanged;
}

void TIniBatch::CheckWrite(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    Guarded(FFileName, [&] {
        if (!FDocument)
            Load(ReadFileBytes(FFileName).value_or(std::string()));
        FDocument->CheckWrite(Section, Ident, Value);
    });
}

void TIniBatch::DeleteKey(const std::string& Section, const std::string& Ident)
{
    Lock();
    if (TIniSectionIndex* Index = SectionIndex(Section))
        EditThrough(*Index, [&] { return Index->DeleteKey(Ident); });
}

// The other indexes add lines with the document's first line end; an edit of
// the section that starts the file can change it, once or twice at most.
void TIniBatch::EditThrough(const TIniSectionIndex& Index, const std::function<bool()>& Edit)
{
    const std::string Eol = Index.LineEnd();
    FChanged = Edit() || FChanged;
    if (Index.LineEnd() != Eol)
        WriteBackSections();
}

// The first edit takes the file's lock, and reads the file again only when
// another program changed it since the batch read it.
void TIniBatch::Lock()
{
    if (FLock)
        return;
    auto Lock = std::make_unique<TLockedFile>(FFileName, FLockWait);
    std::string Bytes = Lock->ReadAll();
    if (!FDocument || Bytes != FBytes)
        Load(std::move(Bytes));
    FLock = std::move(Lock);
}

TIniSectionIndex* TIniBatch::SectionIndex(const std::string& Name)
{
    if (!FDocument)
        Load(ReadFileBytes(FFileName).value_or(std::string()));
    auto Named = FNames.find(Name);
    if (Named == FNames.end()) {
        TIniSectionIndex Index(*FDocument, Name);
        const size_t Start = Index.Start();
        // A name that differs from an earlier one only in case shares its index.
        if (Index.Found())
            FSections.try_emplace(Start, std::move(Index));
        Named = FNames.emplace(Name, Start).first;
    }
    return Named->second == std::string::npos ? nullptr : &FSections.at(Named->second);
}

// The last section first, so that the text before each stays as its index found it.
void TIniBatch::WriteBackSections()
{
    for (auto Index = FSections.rbegin(); Index != FSections.rend(); ++Index)
        Index->second.WriteBack(*FDocument);
    FSections.clear();
    FNames.clear();
}

void TIniBatch::Load(std::string Bytes)
{
    FBytes = std::move(Bytes);
    FDocument.emplace(FBytes);
    FSections.clear();
    FNames.clear();
}

void TIniBatch::Commit()
{
    const std::unique_ptr<TLockedFile> Lock = std::move(FLock);
    if (!FChanged)
        return;
    FChanged = false;
    WriteBackSections();
    try {
        Guarded(FFileName, [&] { Lock->Replace(FDocument->Bytes()); });
    } catch (const EIniFileException&) {
        if (FWrites)
            throw;
    }
}
