#pragma once

#include "classlib/core/Persistent.h"
#include "classlib/system/IniDocument.h"
#include "classlib/system/IniFileException.h"
#include "classlib/system/LockedFile.h"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class TIniBatch;

// An INI file by its path, in UTF-8, or in UTF-16 when it has that byte-order
// mark. Nothing is kept open or cached: every call reads the file as it is
// now, and every write has reached the disk when it returns; a file made on a
// batch works through the batch instead. Layout, encodings and matching
// rules: TIniDocument. Anything but a regular file reads as missing and
// cannot be written.
class TIniFile : public TObject {
public:
    // A write waits up to LockWait for another program's lock on the file.
    explicit TIniFile(std::string FileName, std::chrono::milliseconds LockWait = TLockedFile::DefaultLockWait);
    // The batch's file, read and edited through the batch, which must outlive it.
    explicit TIniFile(TIniBatch& Batch);

    const std::string& FileName() const { return FFileName; }

    // Default when the file, the section or the entry is missing, or when the
    // file cannot be read.
    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;

    // Creates the file or the section when missing. Raises EIniFileException,
    // naming the file, when the file cannot be written (it is then left as it
    // was), when another program holds its lock for longer than the wait, or
    // when the texts cannot be written as one entry.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);

    // Removes the entry. Never raises: a missing entry or a file that cannot
    // be written is no error.
    void DeleteKey(const std::string& Section, const std::string& Ident);

private:
    // Edits the file under its lock and replaces it when the edit returns true.
    void Update(const std::function<bool(TIniDocument&)>& Edit);

    std::string FFileName;
    std::chrono::milliseconds FLockWait;
    TIniBatch* FBatch = nullptr;
};

// One INI file read once for the many calls that one list or stream of many
// entries makes, each through a TIniFile made on the batch; without it each
// call would read the whole file again. Reads see the file as it was at the
// batch's first read, with the batch's own edits. The first edit takes the
// file's lock and holds it until Commit, which writes all edits at once and
// atomically; the file is read again then only when another program changed
// it meanwhile. A batch that ends without Commit leaves the file as it was.
class TIniBatch {
public:
    explicit TIniBatch(std::string FileName, std::chrono::milliseconds LockWait = TLockedFile::DefaultLockWait);
    ~TIniBatch();
    TIniBatch(const TIniBatch&) = delete;
    TIniBatch& operator=(const TIniBatch&) = delete;

    const std::string& FileName() const { return FFileName; }

    // Raises the EIniFileException, naming the file, that writing these texts
    // through the batch would raise, without writing them: so that a value of
    // many entries can be refused before its first entry is written.
    void CheckWrite(const std::string& Section, const std::string& Ident, const std::string& Value);

    // Writes the edits and releases the lock. Raises EIniFileException,
    // naming the file, when the file cannot be written, unless the edits
    // only deleted entries, which never raises.
    void Commit();

private:
    friend class TIniFile;

    std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default);
    // Raise what the lock or the edit raises.
    void WriteString(const std::string& Section, const std::string& Ident, const std::string& Value);
    void DeleteKey(const std::string& Section, const std::string& Ident);
    void Lock();
    void EditThrough(const TIniSectionIndex& Index, const std::function<bool()>& Edit);
    // The index of the section, made at its first use; none when the
    // document lacks the section.
    TIniSectionIndex* SectionIndex(const std::string& Name);
    // Puts the edits of every index into the document, which they no longer fit.
    void WriteBackSections();
    void Load(std::string Bytes);

    std::string FFileName;
    std::chrono::milliseconds FLockWait;
    // The bytes read and the document made of them; none before the first use.
    std::string FBytes;
    std::optional<TIniDocument> FDocument;
    // Each section used, read and edited through its index until the document
    // changes outside the indexes, by where it starts in the document; and
    // where the section of each name asked for starts, npos when missing.
    std::map<size_t, TIniSectionIndex> FSections;
    std::map<std::string, size_t, std::less<>> FNames;
    std::unique_ptr<TLockedFile> FLock;
    bool FChanged = false;
    bool FWrites = false;
};
