/*
 * Checks the string list's edits, line splitting, lookups and range errors, and above all when its
 * change events fire. TRecorder hooks both events and logs the count at each, so "<01>" means one
 * edit that took the list from 0 to 1 strings.
 */
#include "classlib/core/Exceptions.h"
#include "classlib/core/Strings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Counts notifications, recording the list's length at each.
struct TRecorder {
    std::string Log;
    void Attach(TStringList& List)
    {
        // The handlers capture the recorder's address, so a copy of it would not receive the
        // entries.
        List.OnChanging = [this, &List](TObject*) { Log += "<" + std::to_string(List.Count()); };
        List.OnChange = [this, &List](TObject*) { Log += std::to_string(List.Count()) + ">"; };
    }
};

}

TEST(StringList, EachEditNotifiesBeforeAndAfter)
{
    TStringList List;
    TRecorder Recorder;
    Recorder.Attach(List);
    List.Add("a");
    List.Insert(0, "b");
    List.Put(1, "c");
    List.Delete(0);
    List.Clear();
    List.Clear();
    // The counts go 0 to 1, 1 to 2, 2 to 2 for the replacement, 2 to 1 and 1 to 0. Clearing the
    // empty list adds nothing.
    EXPECT_EQ(Recorder.Log, "<01><12><22><21><10>");
}

TEST(StringList, SuspendedUpdatesSendOnePairWhenTheLastEndUpdateRuns)
{
    TStringList List;
    TRecorder Recorder;
    Recorder.Attach(List);
    List.BeginUpdate();
    List.BeginUpdate();
    List.Add("a");
    List.Add("b");
    List.EndUpdate();
    EXPECT_EQ(Recorder.Log, "<0");
    List.EndUpdate();
    EXPECT_EQ(Recorder.Log, "<02>");
    // An EndUpdate without a matching BeginUpdate sends nothing.
    List.EndUpdate();
    EXPECT_EQ(Recorder.Log, "<02>");
}

TEST(StringList, TextSplitsLinesAndAssignCopiesInOneNotification)
{
    TStringList Source;
    Source.SetText("one\r\ntwo\n\nfour");
    ASSERT_EQ(Source.Count(), 4);
    EXPECT_EQ(Source.Strings(2), "");
    // Both line endings split, the empty line counts, and Text ends each line with "\n", even the
    // last.
    EXPECT_EQ(Source.Text(), "one\ntwo\n\nfour\n");
    EXPECT_EQ(Source.IndexOf("TWO"), 1);
    EXPECT_EQ(Source.IndexOf("five"), -1);

    TStringList Copy;
    TRecorder Recorder;
    Recorder.Attach(Copy);
    Copy.Add("old");
    // Drops the entry for "old", leaving just the pair sent by Assign.
    Recorder.Log.clear();
    Copy.Assign(&Source);
    EXPECT_EQ(Copy.Text(), Source.Text());
    EXPECT_EQ(Recorder.Log, "<14>");
}

TEST(StringList, IndexOutsideTheListRaisesListError)
{
    TStringList List;
    List.Add("a");
    EXPECT_THROW(List.Strings(1), EListError);
    EXPECT_THROW(List.Strings(-1), EListError);
    EXPECT_THROW(List.Delete(1), EListError);
    EXPECT_THROW(List.Insert(2, "x"), EListError);
    // Position 1 equals the count, so this appends.
    EXPECT_NO_THROW(List.Insert(1, "x"));
}
