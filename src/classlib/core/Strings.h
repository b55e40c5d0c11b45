#pragma once

#include "classlib/core/Persistent.h"

#include <string>
#include <string_view>
#include <vector>

// An ordered list of strings whose change notifications can be suspended
// while a batch of edits is made.
class TStrings : public TPersistent {
public:
    virtual int Count() const = 0;
    // Raises EListError for an index outside 0 to Count - 1.
    virtual std::string Strings(int Index) const = 0;
    virtual void Put(int Index, const std::string& S);
    virtual void Insert(int Index, const std::string& S) = 0;
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;

    int Add(const std::string& S);
    // The position of S compared without case, or -1.
    int IndexOf(std::string_view S) const;

    // The strings joined with line feeds, one after each string.
    std::string Text() const;
    // Replaces the strings with the lines of Text (LF or CRLF).
    void SetText(std::string_view Text);

    // Notifications are held back until the last EndUpdate, which sends one.
    void BeginUpdate();
    void EndUpdate();

    // Copies the strings of another list; anything else is the assignment error.
    void Assign(const TPersistent* Source) override;

protected:
    int UpdateCount() const { return FUpdateCount; }
    virtual void SetUpdateState(bool Updating);

private:
    int FUpdateCount = 0;
};

class TStringList : public TStrings {
public:
    int Count() const override { return static_cast<int>(FItems.size()); }
    std::string Strings(int Index) const override;
    void Put(int Index, const std::string& S) override;
    void Insert(int Index, const std::string& S) override;
    void Delete(int Index) override;
    void Clear() override;

    // Before and after every change, unless updates are suspended; resuming
    // sends one pair.
    TNotifyEvent OnChanging;
    TNotifyEvent OnChange;

protected:
    void SetUpdateState(bool Updating) override;

private:
    void CheckIndex(int Index) const;
    void Changing();
    void Changed();

    std::vector<std::string> FItems;
};
