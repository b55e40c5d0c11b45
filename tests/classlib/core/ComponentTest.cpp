/*
 * Checks component ownership, removal notices and naming. TProbe writes its destruction to a log
 * and clears its Watched pointer when told that this component is going away. A notice arrives
 * either because two components share an owner or because one asked for it through
 * FreeNotification, and both routes are tested.
 */
#include "classlib/core/Component.h"
#include "classlib/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records its own destruction and the removals it is told of.
class TProbe : public TComponent {
public:
    // The log is held by pointer and written in the destructor, so it must outlive the probe.
    // Tests with a probe on the stack therefore declare the log first.
    TProbe(TComponent* AOwner, std::vector<std::string>* Log, std::string Label)
        : TComponent(AOwner), FLog(Log), FLabel(std::move(Label))
    {
    }
    ~TProbe() override { FLog->push_back("destroy " + FLabel); }

    TComponent* Watched = nullptr;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        // The pointer is only compared, so notices about other components leave Watched alone.
        if (Operation == TOperation::opRemove && AComponent == Watched)
            Watched = nullptr;
    }

private:
    std::vector<std::string>* FLog;
    std::string FLabel;
};

}

TEST(Component, OwnerFreesWhatItOwnsLastFirst)
{
    std::vector<std::string> Log;
    auto* Owner = new TProbe(nullptr, &Log, "owner");
    new TProbe(Owner, &Log, "a");
    auto* B = new TProbe(Owner, &Log, "b");
    new TProbe(B, &Log, "b.child");
    EXPECT_EQ(Owner->ComponentCount(), 2);
    delete Owner;
    // A derived destructor body runs before its base's, so "owner" is logged before its children
    // go. Then the last added, b, is freed with its own child, and a comes last.
    EXPECT_EQ(Log, (std::vector<std::string>{"destroy owner", "destroy b", "destroy b.child", "destroy a"}));
}

TEST(Component, DestroyedComponentLeavesItsOwner)
{
    std::vector<std::string> Log;
    TProbe Owner(nullptr, &Log, "owner");
    auto* A = new TProbe(&Owner, &Log, "a");
    delete A;
    EXPECT_EQ(Owner.ComponentCount(), 0);
}

TEST(Component, FreeNotificationClearsReferenceToDestroyedComponent)
{
    std::vector<std::string> Log;
    TProbe Form(nullptr, &Log, "form");
    auto* Button = new TProbe(nullptr, &Log, "button");
    auto* Menu = new TProbe(nullptr, &Log, "menu");
    Button->Watched = Menu;
    // Button and Menu have no owner to pass the notice on, so Button has to be registered with
    // Menu.
    Menu->FreeNotification(Button);
    delete Menu;
    EXPECT_EQ(Button->Watched, nullptr);
    delete Button;
}

TEST(Component, OwnerAndSiblingsAreToldOfRemovalWithoutAskingForIt)
{
    std::vector<std::string> Log;
    TProbe Owner(nullptr, &Log, "owner");
    auto* Menu = new TProbe(&Owner, &Log, "menu");
    auto* Button = new TProbe(&Owner, &Log, "button");
    Button->Watched = Menu;
    delete Menu;
    EXPECT_EQ(Button->Watched, nullptr);
}

TEST(Component, NamesAreIdentifiersUniquePerOwnerAndFoundWithoutCase)
{
    std::vector<std::string> Log;
    TProbe Owner(nullptr, &Log, "owner");
    auto* A = new TProbe(&Owner, &Log, "a");
    A->SetName("CuteButton1");
    EXPECT_EQ(Owner.FindComponent("cutebutton1"), A);
    EXPECT_EQ(Owner.FindComponent("CuteButton2"), nullptr);
    EXPECT_EQ(Owner.FindComponent(""), nullptr);

    auto* B = new TProbe(&Owner, &Log, "b");
    EXPECT_THROW(B->SetName("CUTEBUTTON1"), EComponentError);
    EXPECT_THROW(B->SetName("1st"), EComponentError);
    EXPECT_THROW(B->SetName("a b"), EComponentError);
    // Three refused names, a duplicate in other case, a leading digit and a space, leave the name
    // as it was: empty.
    EXPECT_EQ(B->Name(), "");
    B->SetName("_x9");
    EXPECT_EQ(B->Name(), "_x9");
}

TEST(Component, ComponentsRaisesListErrorOutsideRange)
{
    TComponent Owner(nullptr);
    EXPECT_THROW(Owner.Components(0), EListError);
    new TComponent(&Owner);
    EXPECT_NO_THROW(Owner.Components(0));
    EXPECT_THROW(Owner.Components(-1), EListError);
}
