#include "classlib/system/IniFile.h"

#include "classlib/system/IniDocument.h"

#include <system_error>
#include <utility>

TIniFile::TIniFile(std::string FileName, std::chrono::milliseconds LockWait)
    : FFileName(std::move(FileName)), FLockWait(LockWait)
{
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const
{
    std::optional<std::string> Text = ReadFileBytes(FFileName);
    if (!Text)
        return Default;
    return TIniDocument(std::move(*Text)).ReadString(Section, Ident, Default);
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
    if (const std::string Problem = TIniDocument::WriteProblem(Section, Ident, Value); !Problem.empty())
        CannotWrite(Problem);
    Update([&](TIniDocument& Document) { return Document.WriteString(Section, Ident, Value); });
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
    try {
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
    try {
        TLockedFile File(FFileName, FLockWait);
        TIniDocument Document(File.ReadAll());
        if (Edit(Document))
            File.Replace(Document.Bytes());
    } catch (const std::system_error& Error) {
        CannotWrite(Error.code().message());
    } catch (const EFileRefused& Error) {
        CannotWrite(Error.what());
    } catch (const EIniFileException& Error) {
        CannotWrite(Error.Message());
    }
}

void TIniFile::CannotWrite(const std::string& Reason) const
{
    throw EIniFileException("Cannot write the file \"" + FFileName + "\": " + Reason + ".");
}
