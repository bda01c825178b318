// A window closed while dialogs of it run (going offline closes windows): the dialogs end first,
// innermost first, and the window goes only once their loops have returned.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/weakref.h>

#include "support/guitest.h"
#include "widgets/messagedialog.h"
#include "widgets/modalguard.h"

using kestro::test::ModalAnswerer;
using kestro::test::Pump;
using kestro::test::PumpUntil;

namespace {

TEST(ModalGuard, ClosingTheOwnerEndsNestedDialogsBeforeItGoes)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    owner->Show();
    wxWeakRef<wxWindow> ownerAlive(owner);
    auto* outer = new wxDialog(owner, wxID_ANY, "outer");
    wxWeakRef<wxWindow> outerAlive(outer);
    int innerAnswer = -1;
    bool aliveDuringLoops = false;
    bool ownerGoneEarly = false;
    {
        ModalAnswerer answers;
        // In the outer dialog: a question over it.
        answers.Then([&](wxDialog* d) {
            d->CallAfter([&, d] {
                innerAnswer = ShowMessage("Go on?", "Question", wxYES | wxNO, d, wxYES);
                // Back in the outer dialog's loop: the owner is still there, on its way out.
                ownerGoneEarly = !ownerAlive;
                EXPECT_TRUE(kestro::widgets::IsGone(d));
            });
        });
        // In the question: the owner is closed (forced, as going offline does).
        answers.Then([&](wxDialog*) {
            owner->Close(true);
            Pump(100);
            aliveDuringLoops = ownerAlive && outerAlive;
        });
        const int outerResult = kestro::widgets::RunModal(outer);
        EXPECT_EQ(outerResult, wxID_CANCEL);
        EXPECT_TRUE(answers.WaitDone());
    }
    EXPECT_TRUE(aliveDuringLoops) << "a window was freed under a running loop";
    EXPECT_FALSE(ownerGoneEarly);
    EXPECT_EQ(innerAnswer, wxNO) << "a question ended that way answers as a close does";
    EXPECT_TRUE(PumpUntil([&] { return !ownerAlive && !outerAlive; }, 3000));
}

TEST(ModalGuard, ADialogOfAWindowOnItsWayOutIsNotShown)
{
    auto* owner = new wxFrame(nullptr, wxID_ANY, "owner");
    owner->Show();
    wxWeakRef<wxWindow> ownerAlive(owner);
    owner->Destroy();
    auto* dialog = new wxDialog(owner, wxID_ANY, "late");
    EXPECT_TRUE(kestro::widgets::IsGone(owner));
    EXPECT_EQ(kestro::widgets::RunModal(dialog), wxID_CANCEL);
    EXPECT_TRUE(PumpUntil([&] { return !ownerAlive; }, 3000));
}

} // namespace
