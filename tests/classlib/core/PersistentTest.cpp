/*
 * Checks the class names objects report, and that assigning between classes with no conversion
 * raises an error naming both.
 */
#include "classlib/core/Collection.h"
#include "classlib/core/Exceptions.h"

#include <gtest/gtest.h>

namespace {

// Has no Assign of its own, so the inherited refusal is what runs.
class TPlain : public TPersistent {};

}

TEST(Persistent, ClassNameIsTheSourceName)
{
    TPlain P;
    EXPECT_EQ(P.ClassName(), "TPlain");
    TCollection C([](TCollection* Owner) { return new TCollectionItem(Owner); });
    EXPECT_EQ(C.ClassName(), "TCollection");
}

TEST(Persistent, AssignBetweenUnrelatedClassesNamesBoth)
{
    TPlain Dest;
    TCollection Source([](TCollection* Owner) { return new TCollectionItem(Owner); });
    try {
        Dest.Assign(&Source);
        FAIL() << "no error raised";
    } catch (const EConvertError& E) {
        // The source's class is named first, then the destination's.
        EXPECT_EQ(E.Message(), "Cannot assign a TCollection to a TPlain.");
    }
    EXPECT_THROW(Dest.Assign(nullptr), EConvertError);
}
