/*
 * Exercises a collection whose items come from a factory callback given to its constructor:
 * positions after edits, range errors, and copying. Labels joins the item texts in order, so one
 * string shows both content and sequence. Copying an item or a collection depends on
 * TLabelItem::Assign to carry the label over.
 */
#include "classlib/core/Collection.h"
#include "classlib/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TLabelItem : public TCollectionItem {
public:
    using TCollectionItem::TCollectionItem;
    std::string Label;

    // A null source or one of another class makes the cast yield null, and the inherited Assign
    // then decides.
    void Assign(const TPersistent* Source) override
    {
        if (const auto* Other = dynamic_cast<const TLabelItem*>(Source)) {
            Label = Other->Label;
            return;
        }
        TCollectionItem::Assign(Source);
    }
};


// The static_cast holds only because the factories here create TLabelItem objects.
std::string Labels(const TCollection& C)
{
    std::string Result;
    for (int I = 0; I < C.Count(); ++I)
        Result += static_cast<TLabelItem*>(C.Items(I))->Label;
    return Result;
}

}

TEST(Collection, AddInsertDeleteKeepPositions)
{
    TCollection C([](TCollection* Owner) { return new TLabelItem(Owner); });
    static_cast<TLabelItem*>(C.Add())->Label = "a";
    static_cast<TLabelItem*>(C.Add())->Label = "c";
    static_cast<TLabelItem*>(C.Insert(1))->Label = "b";
    EXPECT_EQ(Labels(C), "abc");
    EXPECT_EQ(C.Items(2)->Index(), 2);
    C.Delete(0);
    EXPECT_EQ(Labels(C), "bc");
    // Destroying an item directly must take it out of the list too, just as Delete does: "bc"
    // becomes "c".
    delete C.Items(0);
    EXPECT_EQ(Labels(C), "c");
}

TEST(Collection, PositionalAccessOutsideRangeRaisesListError)
{
    TCollection C([](TCollection* Owner) { return new TLabelItem(Owner); });
    C.Add();
    for (int Bad : {-1, 1, 100}) {
        EXPECT_THROW(C.Items(Bad), EListError) << Bad;
        EXPECT_THROW(C.Delete(Bad), EListError) << Bad;
    }
    // With one item the end position is 1, so 2 would leave a hole.
    EXPECT_THROW(C.Insert(2), EListError);
}

TEST(Collection, SetItemsCopiesThroughAssignAndKeepsTheItem)
{
    TCollection C([](TCollection* Owner) { return new TLabelItem(Owner); });
    auto* Kept = static_cast<TLabelItem*>(C.Add());
    TCollection Other([](TCollection* Owner) { return new TLabelItem(Owner); });
    auto* Source = static_cast<TLabelItem*>(Other.Add());
    Source->Label = "x";
    C.SetItems(0, Source);
    EXPECT_EQ(C.Items(0), Kept);
    EXPECT_EQ(Kept->Label, "x");
}

TEST(Collection, AssignCopiesEveryItem)
{
    TCollection A([](TCollection* Owner) { return new TLabelItem(Owner); });
    TCollection B([](TCollection* Owner) { return new TLabelItem(Owner); });
    static_cast<TLabelItem*>(A.Add())->Label = "p";
    static_cast<TLabelItem*>(A.Add())->Label = "q";
    B.Add();
    B.Assign(&A);
    EXPECT_EQ(Labels(B), "pq");
    // The labels match but the objects differ, so each collection has its own item to free.
    EXPECT_NE(B.Items(0), A.Items(0));
}
