#pragma once

#include "settings/RegItem.h"
#include "settings/RegItemHolder.h"
#include "settings/RegStoreLocation.h"
#include "classlib/controls/PassKey.h"
#include "classlib/core/Persistent.h"
#include "classlib/system/IniFile.h"
#include "classlib/system/RegIniFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TRegManager;
class TFont;
class TStrings;
class TStream;
class TControl;
class TWinControl;

// Reads and writes the value of the settings item its manager bound it to at
// the last lookup. Every value reaches the store through the primitives
// ReadEntry, WriteEntry and DeleteEntry, each of which makes its own back end
// (an INI file or a registry key, as the store location's RegType says at
// that moment) and frees it before it returns. Nothing is cached between
// value operations; within one font, list or stream the INI back ends share
// one batch, so that the file is read once and written once, atomically,
// however many entries it takes.
//
// The manager's own problems (an unknown item, a missing back end) show the
// error box and carry on; errors of the back end itself reach the caller.
class TRegFiler : public TObject, private TRegItemHolder {
public:
    // The most items or stream lines a list or stream may have: room for a
    // 2 MB stream, yet few enough that reading that many missing entries
    // takes a fraction of a second. A larger count, edited by hand, would
    // take hours to read; it counts as none after an error box that names
    // the count's entry. A list or stream past it is not written, after the
    // same box, so that what is written can be read.
    static constexpr int32_t MaxListCount = 65536;

    // Starts unbound. Location, not owned, outlives the filer; the manager
    // is the location of the filer it makes, and owns it.
    explicit TRegFiler(const TRegStoreLocation* Location);
    ~TRegFiler() override;

    // Binds the filer to Item, or unbinds it for null; only the manager's
    // lookup does.
    void Bind(TRegItem* Item, TPassKey<TRegManager>);

    // The value operations act on the bound item's Section and Ident and do
    // nothing while the filer is unbound (reads give empty text, 0 or false).
    virtual std::string ReadString();
    virtual void WriteString(const std::string& Value);
    // The stored text by the integer rule (TryStrToInt), 0 when it does not
    // convert; the item's DefaultValue when the entry is missing.
    virtual int32_t ReadInteger();
    virtual void WriteInteger(int32_t Value);
    // True when the low eight bits of the stored number are not all zero. When
    // the entry is missing the default is true for a DefaultValue of 1, true
    // or yes in any case, false for anything else.
    virtual bool ReadBool();
    virtual void WriteBool(bool Value);

    // The primitives. With an empty Section or Ident they do nothing (a read
    // gives Default); when the back end cannot be made they show its error
    // box and do nothing.
    virtual std::string ReadEntry(const std::string& Section, const std::string& Ident, const std::string& Default);
    virtual void WriteEntry(const std::string& Section, const std::string& Ident, const std::string& Value);

    // Composite values, kept as several entries named Ident plus a suffix:
    // a font as _FontName, _FontSize, _FontColor and _FontStyle; a list as
    // _ItemCount and _Item0 onward. Writing a shorter list deletes the
    // entries past its end, so none goes stale; an old count that is no
    // count of a list has every item up to MaxListCount deleted. An INI file
    // is asked first whether it takes every entry of a list, so that a list
    // it refuses raises before anything is written.
    virtual void ReadFont(TFont* Font);
    virtual void WriteFont(TFont* Font);
    virtual void ReadStrings(TStrings* Strings);
    virtual void WriteStrings(TStrings* Strings);
    // A stream is one binary value in the registry, and in an INI file _c
    // lines of 64 hexadecimal digits named _d0 onward. Reading appends at
    // the stream's position; writing stores the whole stream.
    virtual void ReadStream(TStream* Stream);
    virtual void WriteStream(TStream* Stream);
    // A control image is a stream in the component-stream format. Reading
    // frees Control and puts new instances of the same names in its place,
    // or, when the image is damaged, holds no control, is stored in lines
    // that are not all hexadecimal digits, or is stored in entries that hold
    // no bytes, leaves Control as it was and shows the error box naming the
    // entry.
    virtual void ReadControl(TWinControl* Control);
    // Does nothing for a form.
    virtual void WriteControl(TControl* Control);

    // A registry back end opened on the location's RegDir, or null after the
    // error box when RegType is not rtReg or RegDir is empty.
    std::unique_ptr<TRegIniFile> CreateRegIniFile();
    // An INI back end for the location's IniFileName, or null after the error
    // box when RegType is not rtIni or IniFileName is empty.
    std::unique_ptr<TIniFile> CreateIniFile();
    void DeleteEntry(const std::string& Section, const std::string& Ident);

    // Runs Operation, which may look items up and read and write any values
    // through this filer, with one INI batch for all its primitive calls, or
    // inside the batch of the operation that runs it: the file is read once
    // and replaced once, so that another program sees all of its writes or
    // none, and a program that dies meanwhile leaves the file as it was.
    // When Operation raises, the entries written so far are kept. The
    // registry-style store takes each write on its own, as without it.
    void InOneBatch(const std::function<void()>& Operation);

protected:
    // The bound item, not owned; null while unbound.
    TRegItem* FItem = nullptr;
    // Where the values are kept, not owned.
    const TRegStoreLocation* FLocation;

private:
    // The batch of the running composite operation, if any.
    TIniBatch* FBatch = nullptr;
    // Set when a stream read found what a stream reads leniently but a
    // control image takes as damage: INI lines with digits that are not
    // hexadecimal, or entries that are there but hold no bytes.
    bool FStreamDamaged = false;

    // The filer holds its item, which tells it when it goes, so that FItem
    // never outlives it.
    void Hold(TRegItem* Item);
    void ItemDestroyed() override;

    // A count entry and that many numbered entries (a list, stream lines).
    // A count beyond MaxListCount counts as none, after the error box.
    struct TEntryList {
        std::vector<std::string> Values;
        // The count entry says there is a value (a number other than 0, or
        // text that counts nothing), whether or not its entries hold any.
        bool Claimed = false;
    };
    TEntryList ReadEntryList(const std::string& Section, const std::string& Ident, const std::string& CountSuffix,
        const std::string& ItemSuffix);
    void WriteEntryList(const std::string& Section, const std::string& Ident, const std::string& CountSuffix,
        const std::string& ItemSuffix, const std::vector<std::string>& Values);
    // Raises what the INI file of the running batch would raise for one of
    // the entries; nothing for another store.
    void CheckIniEntries(const std::string& Section, const std::string& CountIdent, const std::string& ItemIdent,
        const std::vector<std::string>& Values);

    // Reads Image into new instances in Control's place and frees Control;
    // false, with Control left as it was, when the image is damaged.
    bool ReplaceControl(TWinControl& Control, std::span<const uint8_t> Image);

    // The bound item's entry; reading needs a bound filer, writing checks.
    std::string ReadItemEntry(const std::string& Default);
    void WriteItemEntry(const std::string& Value);
};
