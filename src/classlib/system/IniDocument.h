#pragma once

#include "classlib/system/NativeLineEnd.h"
#include "classlib/system/TextEncoding.h"

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The text of an INI file, read and edited in memory. An edit changes only the
// lines it is about: the encoding, the byte-order mark, the line ends,
// comments and any other lines stay byte for byte, so that rewriting a file
// keeps its layout.
//
// The file is UTF-8, or UTF-16 in either byte order when it begins with that
// byte-order mark. Lines end in LF, CR or CR LF, in any mix; a line added
// takes the first line end of the file, or in a file that has none yet the
// line end the document was made with. A line that begins with "[", blanks
// aside, and holds a "]" starts a section: its name stands between the "["
// and the last "]", and what follows is ignored, as hand-edited files carry
// notes there. Any other line holding "=" inside a section is an entry: the
// name before the first "=", the value after it. Section and entry names
// compare as SameText does, without regard to case and to blanks around them;
// only the first section of a name counts.
class TIniDocument {
public:
    // The longest value a read returns, in characters.
    static constexpr size_t MaxValueLength = 2047;

    TIniDocument() = default;
    // The contents of a file, in its own encoding. NewLineEnd ends the lines
    // added while the file has no line end of its own.
    explicit TIniDocument(std::string Bytes, std::string_view NewLineEnd = NativeLineEnd);

    // The text in UTF-8, and the file contents it makes in the file's encoding.
    const std::string& Text() const { return FText; }
    std::string Bytes() const { return EncodeText(FText, FEncoding); }

    // The entry's value as ValueAsRead gives it, or Default when the section
    // or the entry is missing.
    std::string ReadString(std::string_view Section, std::string_view Ident, std::string_view Default) const;
    // The same read in a document whose text is Text, without a copy of it.
    static std::string ReadStringIn(
        std::string_view Text, std::string_view Section, std::string_view Ident, std::string_view Default);

    // Replaces the entry's line, or adds it after the last line of its
    // section, or adds the section at the end. Raises EIniFileException when
    // WriteProblem names a reason, or when the file's encoding cannot take
    // the edit: a damaged UTF-16 file, or text that is not UTF-8 for a
    // UTF-16 file. True when the text changed.
    bool WriteString(std::string_view Section, std::string_view Ident, std::string_view Value);
    // Raises what WriteString raises for these texts, without writing them.
    void CheckWrite(std::string_view Section, std::string_view Ident, std::string_view Value) const;

    // Removes every line of the entry in its section. True when there was
    // one. Raises EIniFileException as WriteString does when there was one
    // but the file cannot be rewritten.
    bool DeleteKey(std::string_view Section, std::string_view Ident);

    // Why the three texts cannot be written as one entry that reads back as
    // itself, or empty text when they can. A line break would let a value
    // forge further entries and sections; an "=" in the name would make the
    // line read as another entry, and a line that begins with "[" and holds
    // "]" reads as a section.
    static std::string WriteProblem(std::string_view Section, std::string_view Ident, std::string_view Value);

    // A stored value text as a read returns it: blanks around it removed, then
    // one pair of enclosing double or single quotes, then cut to
    // MaxValueLength characters, never inside a UTF-8 sequence.
    static std::string ValueAsRead(std::string_view Stored);

private:
    friend class TIniSectionIndex;
    struct TPlace;
    struct TSectionLines;

    // Each of the text given, which a read need not copy into a document.
    static size_t BodyStart(std::string_view Text);
    static std::optional<TSectionLines> FindSectionLines(std::string_view Text, std::string_view Section);
    static TPlace Locate(std::string_view Text, std::string_view Section, std::string_view Ident);
    size_t BodyStart() const { return BodyStart(FText); }
    std::string LineEnd() const;
    void CloseLastLine(const std::string& Eol);
    // Raises EIniFileException when the text, with these texts written into
    // it, would not give the file's other bytes back in its encoding.
    void CheckRewrite(std::string_view Section, std::string_view Ident, std::string_view Value) const;

    std::string FText;
    TTextEncoding FEncoding = TTextEncoding::teUtf8;
    bool FExact = true;
    std::string FNewLineEnd{NativeLineEnd};
};

// One section of a document read once for the many reads and edits that a
// list or a stream of many entries makes. Each gives what the document's own
// would give in the section, without walking the section again: the index
// keeps a copy of the section's lines, and its edits reach the document when
// WriteBack puts the whole section back at once.
class TIniSectionIndex {
public:
    TIniSectionIndex(const TIniDocument& Document, std::string_view Section);
    // A copy would file the lines of the original; a move keeps them.
    TIniSectionIndex(const TIniSectionIndex&) = delete;
    TIniSectionIndex& operator=(const TIniSectionIndex&) = delete;
    TIniSectionIndex(TIniSectionIndex&&) = default;
    TIniSectionIndex& operator=(TIniSectionIndex&&) = default;

    // Whether the document holds the section; only then can the index edit it.
    bool Found() const { return FStart != std::string::npos; }
    // Where the section starts in the document's text, when found.
    size_t Start() const { return FStart; }

    std::string ReadString(std::string_view Ident, std::string_view Default) const;

    // As the document's WriteString and DeleteKey, in a section that was found.
    bool WriteString(std::string_view Ident, std::string_view Value);
    bool DeleteKey(std::string_view Ident);

    // The line end the document adds, that of its first line: only edits
    // through the index of a section that starts the file change it.
    std::string LineEnd() const;

    // Puts the section as edited into the document the index was made of.
    // The text before the section must be as it was then; putting back the
    // indexes of several sections, the last section first, keeps it so.
    void WriteBack(TIniDocument& Document) const;

private:
    struct TSectionLine {
        std::string Text;
        std::string End;
        // Rises in file order among the entry lines.
        size_t Order = 0;
        bool Entry = false;
        // The caseless key of its name that files an entry line in FNames.
        std::string Key;
    };
    using TLines = std::list<TSectionLine>;

    std::vector<TLines::iterator> Matches(std::string_view Ident) const;
    void Insert(TLines::iterator Before, std::string Text, std::string End);
    void JoinLineEnds(TLines::iterator Line);
    void Unfile(TLines::iterator Line);

    const TIniDocument* FDocument;
    std::string FSection;
    // The section's text in the document, header line first: [FStart, FEnd).
    size_t FStart = std::string::npos;
    size_t FEnd = 0;
    bool FAtEnd = false;
    // The document's line end, kept here unless the section starts the file.
    std::string FEol;
    bool FFirstLine = false;
    TLines FLines;
    // The last line that is not blank, where a new entry goes.
    TLines::iterator FLastContent;
    size_t FNextOrder = 0;
    bool FChanged = false;
    // The entry lines by the caseless key of their names.
    std::unordered_map<std::string, std::vector<TLines::iterator>> FNames;
};
