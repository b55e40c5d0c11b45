/*
 * Builds the common list operations on a few virtual primitives, and adds a vector-backed list
 * that reports its changes. Edits in TStringList call Changing, alter the vector, then call
 * Changed. Both stay silent while the update count is above zero, so BeginUpdate and EndUpdate
 * turn a batch into one pair of events and must be called in balance.
 */
#include "classlib/core/Strings.h"

#include "classlib/core/Exceptions.h"
#include "classlib/core/TextUtils.h"

void TStrings::Put(int Index, const std::string& S)
{
    Delete(Index);
    Insert(Index, S);
}

int TStrings::Add(const std::string& S)
{
    const int Index = Count();
    Insert(Index, S);
    return Index;
}

int TStrings::IndexOf(std::string_view S) const
{
    for (int I = 0; I < Count(); ++I)
        if (SameText(Strings(I), S))
            return I;
    return -1;
}

std::string TStrings::Text() const
{
    std::string Result;
    for (int I = 0; I < Count(); ++I)
        Result += Strings(I) + '\n';
    return Result;
}

void TStrings::SetText(std::string_view Text)
{
    BeginUpdate();
    try {
        Clear();
        while (!Text.empty()) {
            // For "a", CRLF, "b" the lines are "a" and "b"; a final line feed adds no empty
            // string, which matches what Text writes.
            const size_t End = Text.find('\n');
            std::string_view Line = Text.substr(0, End);
            if (Line.ends_with('\r'))
                Line.remove_suffix(1);
            Add(std::string(Line));
            Text = End == std::string_view::npos ? std::string_view() : Text.substr(End + 1);
        }
    } catch (...) {
        // The count must come down on failure too, or the list would stay silent afterwards.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::BeginUpdate()
{
    // Called before the count rises, as Changing is silent once it is above zero; EndUpdate lowers
    // the count first for the same reason.
    if (FUpdateCount == 0)
        SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        SetUpdateState(false);
}

void TStrings::Assign(const TPersistent* Source)
{
    const auto* Other = dynamic_cast<const TStrings*>(Source);
    if (!Other) {
        TPersistent::Assign(Source);
        return;
    }
    // Clearing would otherwise empty the source before it is read.
    if (Other == this)
        return;
    BeginUpdate();
    try {
        Clear();
        for (int I = 0; I < Other->Count(); ++I)
            Add(Other->Strings(I));
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TStrings::SetUpdateState(bool) {}

std::string TStringList::Strings(int Index) const
{
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
}

// Sends one pair of events, where the inherited Delete and Insert would send two. A bad index
// raises before either event.
void TStringList::Put(int Index, const std::string& S)
{
    CheckIndex(Index);
    Changing();
    FItems[static_cast<size_t>(Index)] = S;
    Changed();
}

void TStringList::Insert(int Index, const std::string& S)
{
    // Index may equal Count, which appends; Add relies on this.
    if (Index < 0 || Index > Count())
        RaiseListIndexError(Index);
    Changing();
    FItems.insert(FItems.begin() + Index, S);
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    FItems.erase(FItems.begin() + Index);
    Changed();
}

void TStringList::Clear()
{
    if (FItems.empty())
        return;
    Changing();
    FItems.clear();
    Changed();
}

void TStringList::SetUpdateState(bool Updating)
{
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        RaiseListIndexError(Index);
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging)
        OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange)
        OnChange(this);
}
