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
    std::optional<std::string> Text = ReadFileBytes(FFileName);
    if (!Text)
        return Default;
    return TIniDocument(std::move(*Text)).ReadString(Section, Ident, Default);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    if (const std::string Problem = TIniDocument::WriteProblem(Section, Ident, Value); !Problem.empty())
        CannotWrite(FFileName, Problem);
    Update([&](TIniDocument& Document) { return Document.WriteString(Section, Ident, Value); }, false);
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    try {
        // Most deletions find nothing to delete: they need neither the lock nor a rewrite.
        if (!FBatch) {
            std::optional<std::string> Text = ReadFileBytes(FFileName);
            if (!Text || !TIniDocument(std::move(*Text)).DeleteKey(Section, Ident))
                return;
        }
        Update([&](TIniDocument& Document) { return Document.DeleteKey(Section, Ident); }, true);
    } catch (const EIniFileException&) {
        // An entry that stays behind does no harm; deleting reports nothing.
    }
}

void TIniFile::Update(const std::function<bool(TIniDocument&)>& Edit, bool Deletes)
{
    Guarded(FFileName, [&] {
        if (FBatch) {
            FBatch->Edit(Edit, Deletes);
            return;
        }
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
    if (!FDocument)
        Load(ReadFileBytes(FFileName).value_or(std::string()));
    auto Index = FSections.find(Section);
    if (Index == FSections.end())
        Index = FSections.try_emplace(Section, *FDocument, Section).first;
    return Index->second.ReadString(Ident, Default);
}

void TIniBatch::Edit(const std::function<bool(TIniDocument&)>& Change, bool Deletes)
{
    if (!FLock) {
        auto Lock = std::make_unique<TLockedFile>(FFileName, FLockWait);
        std::string Bytes = Lock->ReadAll();
        if (!FDocument || Bytes != FBytes)
            Load(std::move(Bytes));
        FLock = std::move(Lock);
    }
    FWrites = FWrites || !Deletes;
    if (Change(*FDocument)) {
        FChanged = true;
        FSections.clear();
    }
}

void TIniBatch::Load(std::string Bytes)
{
    FBytes = std::move(Bytes);
    FDocument.emplace(FBytes);
    FSections.clear();
}

void TIniBatch::Commit()
{
    const std::unique_ptr<TLockedFile> Lock = std::move(FLock);
    if (!FChanged)
        return;
    FChanged = false;
    try {
        Guarded(FFileName, [&] { Lock->Replace(FDocument->Bytes()); });
    } catch (const EIniFileException&) {
        if (FWrites)
            throw;
    }
}
