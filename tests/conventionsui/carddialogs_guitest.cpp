// The convention-card dialogs: the edit dialog's name and size checks, the template dialog's list,
// preview and commands, and the save-as dialog's name check.
#include "cardsfixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "conventions/carddocument.h"
#include "conventionsui/conventioncardeditdialog.h"
#include "conventionsui/conventioncardsaveasdialog.h"
#include "conventionsui/conventioncardtemplatedialog.h"
#include "conventionsui/conventioncardviewpanel.h"
#include "widgets/labelctrl.h"
#include "widgets/messagedialog.h"

namespace {

using kestro::test::ModalAnswerer;
using kestro::test::PressButton;
using kestro::test::Pump;
using kestro::test::SaveScreenshot;

// A text of the length in words of ten characters (the toolkit lays out one long word slowly).
wxString Filler(size_t length)
{
    // Nine letters and a blank repeat, and the last character is always a letter: length 20 gives
    // nine letters, a blank and ten letters. Each character is one byte in UTF-8, so the length is
    // also the size in bytes.
    wxString text;
    for (size_t i = 0; i < length; ++i)
        text += (i % 10 == 9 && i + 1 < length) ? ' ' : 'a';
    return text;
}

// Decoded from UTF-8 explicitly because of the suit signs. Leads and Signals are filled, so the
// edit dialog has text to show in both boxes.
const wxString Doc = wxString::FromUTF8(
    R"({"metaversion":2,"description":"Strong club","opening":[{"bid":"1♣","_":"16+","answer":"1♦ negative"}],)"
    R"("leads":"Fourth best","signals":"Count"})");

// ---- Edit dialog ----

class EditDialogTest : public CardsTest
{
protected:
    EditDialogTest()
    {
        // One template and two own cards, so that the name check can meet its own name, another
        // own card's name and a template's name.
        store.UpdateCard(Template(1, "Standard", Doc), false);
        store.UpdateCard(Own(2, "Mine", Doc), false);
        store.UpdateCard(Own(3, "Other", Doc), false);
    }
    // Opens the dialog on a card and the card it was made from. Tests that edit a stored card in
    // place pass the same card twice. The caller ends the dialog with Destroy.
    ConventionCardEditDialog* Open(const ConventionCard& card, const ConventionCard& source)
    {
        auto* dialog =
            new ConventionCardEditDialog(frame, 10000, "ConventionCardEditDialog", wxDefaultPosition, wxSize(450, 300));
        dialog->SetCard(card, source);
        return dialog;
    }
    void SetName(ConventionCardEditDialog* dialog, const wxString& name)
    {
        // SetValue on a text control sends a text event, as typing does, and that lets the dialog
        // check the name again; ChangeValue would send none.
        dialog->GetEditor()->GetField(ConventionCardEditPanel::ID_NAME)->SetValue(name);
    }
    // Runs the dialog modally, pressing the button inside; returns the modal result.
    int RunAndPress(ConventionCardEditDialog* dialog, int id)
    {
        ModalAnswerer answers;
        // The step is queued before ShowModal, which does not return until the dialog ends. Queued
        // later, it would never get to press the button.
        answers.Then([id](wxDialog* d) { PressButton(d, id); });
        const int result = dialog->ShowModal();
        EXPECT_TRUE(answers.WaitDone());
        return result;
    }
};

TEST_F(EditDialogTest, TemplateCopyCanBeSavedAtOnce)
{
    // A template is never edited in place: the copy has id 0 and a free name of its own, which is
    // why OK is enabled without any typing.
    const ConventionCard copy = store.MakeOwnCopy(store.GetCard(1));
    ASSERT_EQ(copy.id, 0);
    auto* dialog = Open(copy, store.GetCard(1));
    // 720 by 500, taller where the editor's boxes need it to show Leads and Signals whole.
    EXPECT_EQ(dialog->GetSize().x, 720);
    EXPECT_GE(dialog->GetSize().y, 500);
    auto* scroll = dialog->GetEditor()->FindWindow(ConventionCardEditPanel::ID_SCROLL);
    ASSERT_TRUE(scroll);
    // The smallest height of the content must fit in the visible part of the scrolled area.
    EXPECT_LE(scroll->GetSizer()->GetMinSize().y, scroll->GetClientSize().y) << "nothing to scroll for";
    EXPECT_EQ(dialog->GetTitle(), "Copy of Standard");
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    EXPECT_FALSE(dialog->GetNoticeLabel()->IsShown());
    EXPECT_EQ(dialog->GetHintLabel()->GetLabel(), wxString(L"\u2660/\u2665/\u2666/\u2663 = ALT + S/H/D/C"));
    EXPECT_EQ(dialog->GetOkButton()->GetLabel(), "OK");
    Shoot(dialog, "conventioncard_edit_dialog");
    // ShowModal gives 4 after OK and 16 after Cancel or the close box; the tests compare with
    // these results and not with the button ids.
    EXPECT_EQ(RunAndPress(dialog, wxID_OK), 4);
    EXPECT_EQ(dialog->GetCard().name, "Copy of Standard");
    // A template's copy never removes anything from the store.
    EXPECT_EQ(store.GetCardByName("Standard").id, 1);
    dialog->Destroy();
}

TEST_F(EditDialogTest, HintInDutch)
{
    // The language is set before the dialog is built, so the hint is made with it. Only the keys
    // for diamonds and clubs change, to R and K.
    kestro::test::ScopedLanguage dutch{2};
    auto* dialog = Open(store.GetCard(2), store.GetCard(2));
    EXPECT_EQ(dialog->GetHintLabel()->GetLabel(), wxString(L"\u2660/\u2665/\u2666/\u2663 = ALT + S/H/R/K"));
    dialog->Destroy();
}

TEST_F(EditDialogTest, NameCheck)
{
    auto* dialog = Open(store.GetCard(2), store.GetCard(2));
    EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
    struct Case {
        const char* name;
        // Card 2 is being edited. "Other" belongs to card 3 and "Standard" to the template, so
        // both are refused; "  Mine " is its own name once the blanks around it are dropped. Names
        // of blanks only count as empty.
        bool ok;
    } cases[] = {{"Other", false}, {"  Mine ", true},  {"", false},
                 {"   ", false},   {"New name", true}, {"Standard", false}};
    // One dialog goes through all cases, so OK must also come back after a refused name.
    for (const Case& c : cases) {
        SetName(dialog, c.name);
        EXPECT_EQ(dialog->GetOkButton()->IsEnabled(), c.ok) << c.name;
    }
    dialog->Destroy();
}

TEST_F(EditDialogTest, RenamingRemovesTheOldEntryOnOk)
{
    {
        auto* dialog = Open(store.GetCard(2), store.GetCard(2));
        ModalAnswerer answers;
        answers.Then([&](wxDialog* d) {
            SetName(dialog, "Renamed");
            PressButton(d, wxID_OK);
        });
        EXPECT_EQ(dialog->ShowModal(), 4);
        EXPECT_TRUE(answers.WaitDone());
        // On OK the dialog takes the old entry out of the store, by name and by id, but does not
        // put the renamed card in. The new name is found only in GetCard, still under id 2, and
        // storing it is left to the caller.
        EXPECT_EQ(store.GetCardByName("Mine").id, 0);
        EXPECT_EQ(store.GetCard(2).id, 0);
        EXPECT_EQ(dialog->GetCard().name, "Renamed");
        EXPECT_EQ(dialog->GetCard().id, 2);
        dialog->Destroy();
    }
    {
        // Without a new name, OK leaves the stored entry alone.
        auto* dialog = Open(store.GetCard(3), store.GetCard(3));
        EXPECT_EQ(RunAndPress(dialog, wxID_OK), 4);
        EXPECT_EQ(store.GetCardByName("Other").id, 3);
        dialog->Destroy();
    }
}

TEST_F(EditDialogTest, DocumentSizeLimitCountsUtf8Bytes)
{
    auto* dialog = Open(store.GetCard(2), store.GetCard(2));
    wxTextCtrl* signals = dialog->GetEditor()->GetField(ConventionCardEditPanel::ID_SIGNALS);
    signals->SetValue(wxString());
    // The size of the document with an empty Signals field. Filling that field with the limit
    // minus this size lands exactly on the limit, which is still accepted.
    const size_t base = Utf8Length(dialog->GetEditor()->ToJson());
    signals->SetValue(Filler(MaxCardDocumentBytes - base));
    EXPECT_EQ(Utf8Length(dialog->GetEditor()->ToJson()), MaxCardDocumentBytes);
    EXPECT_TRUE(dialog->CheckDocumentSize());

    struct Case {
        wxString extra;
        const char* over;
    } cases[] = {{"b", "1"}, {wxString(L"\u2660"), "3"}};
    for (const Case& c : cases) {
        signals->SetValue(Filler(MaxCardDocumentBytes - base) + c.extra);
        // CheckDocumentSize shows its notice modally and returns only after it is closed, so the
        // answer has to be queued before the call.
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_OK);
        EXPECT_FALSE(dialog->CheckDocumentSize());
        // An assertion that stops the test, because the lines after it index the first window
        // seen.
        ASSERT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].title, "Message");
        EXPECT_EQ(answers.Seen()[0].text, wxString::Format("Your convention card is %s chars too long. Please shorten "
                                                           "and then save again.",
                                                           c.over));
    }
    // OK keeps the dialog open after the notice and removes nothing.
    SetName(dialog, "Longer");
    wxDialog* running = nullptr;
    ModalAnswerer steps;
    // The two steps nest. Pressing OK opens the notice inside this first step, the second step
    // answers it, and only then does the press return here.
    steps.Then([&](wxDialog* d) {
        running = d;
        PressButton(d, wxID_OK);
        // The notice has come and gone inside the press; the dialog is still open.
        EXPECT_TRUE(d->IsModal());
        // The dialog is still running after the refused OK, so it needs a Cancel to let ShowModal
        // return.
        PressButton(d, wxID_CANCEL);
    });
    steps.ThenPress(MessageDialog::ID_OK);
    EXPECT_EQ(dialog->ShowModal(), 16);
    EXPECT_TRUE(steps.WaitDone());
    EXPECT_EQ(running, dialog);
    EXPECT_EQ(store.GetCardByName("Mine").id, 2);
    dialog->Destroy();
}

TEST_F(EditDialogTest, EscapeKeepsTheDialogOpenAndTheCloseBoxCancels)
{
    auto* dialog = Open(store.GetCard(2), store.GetCard(2));
    ModalAnswerer answers;
    answers.Then([](wxDialog* d) {
        // The key is sent as a char hook event, the one through which wxWidgets dialogs handle
        // Escape before other key handling.
        wxKeyEvent escape(wxEVT_CHAR_HOOK);
        escape.m_keyCode = WXK_ESCAPE;
        escape.SetEventObject(d);
        d->GetEventHandler()->ProcessEvent(escape);
        // Handles the events still waiting, so that a close put off until later would show in the
        // next check.
        Pump();
        EXPECT_TRUE(d->IsModal());
        d->Close();
    });
    EXPECT_EQ(dialog->ShowModal(), 16);
    EXPECT_TRUE(answers.WaitDone());
    dialog->Destroy();
}

TEST_F(EditDialogTest, UnreadableDocumentIsReplacedOnlyWhenTheUserSaysSo)
{
    // An empty document and one that breaks off in the middle count as unreadable alike.
    for (const wxString& json : {wxString(), wxString("{\"leads\": broken")}) {
        SCOPED_TRACE(json);
        ConventionCard card = Own(2, "Mine", json);
        auto* dialog = Open(card, card);
        EXPECT_TRUE(dialog->GetNoticeLabel()->IsShown());
        EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
        // A free name runs the check again but must not enable OK while the replacement is not
        // confirmed.
        SetName(dialog, "Mine 2");
        EXPECT_FALSE(dialog->GetOkButton()->IsEnabled());
        dialog->GetReplaceBox()->SetValue(true);
        // SetValue on a check box sends no event, so the user's click is imitated by hand. The
        // event carries 1 because handlers read the new state from it.
        wxCommandEvent tick(wxEVT_CHECKBOX, dialog->GetReplaceBox()->GetId());
        tick.SetEventObject(dialog->GetReplaceBox());
        tick.SetInt(1);
        dialog->GetReplaceBox()->GetEventHandler()->ProcessEvent(tick);
        EXPECT_TRUE(dialog->GetOkButton()->IsEnabled());
        // One picture is enough, as both cases lead to the same notice.
        if (json.empty())
            Shoot(dialog, "conventioncard_edit_unread");
        dialog->Destroy();
    }
}

// ---- Save-as dialog ----

class SaveAsTest : public CardsTest
{
protected:
    SaveAsTest()
    {
        store.UpdateCard(Template(1, "Standard", Doc), false);
        store.UpdateCard(Own(2, "Mine", Doc), false);
        // The dialog sets its own height: 300 is asked for here and the first test finds 220.
        dialog = new ConventionCardSaveAsDialog(frame, 10000, "Save As", wxDefaultPosition, wxSize(400, 300),
                                                wxCAPTION | wxTAB_TRAVERSAL);
    }
    // A wxWidgets top-level window is ended with Destroy, which puts off the deletion until its
    // waiting events are handled.
    ~SaveAsTest() override { dialog->Destroy(); }
    ConventionCardSaveAsDialog* dialog = nullptr;
};

TEST_F(SaveAsTest, ProposedNameIsAcceptedAndTakenNamesAreRefused)
{
    EXPECT_EQ(dialog->GetTitle(), "Copy");
    EXPECT_EQ(dialog->GetSize(), wxSize(400, 220));
    // MakeCopy proposes "Copy of Standard", which is free, so Save is enabled at once and no
    // message shows.
    dialog->SetCard(store.MakeCopy(store.GetCard(1)));
    EXPECT_TRUE(dialog->GetSaveButton()->IsEnabled());
    EXPECT_EQ(dialog->GetStateLabel()->GetLabel(), "");
    Shoot(dialog, "conventioncard_saveas");

    // What is typed, whether Save is enabled, the message, and the name that GetCard gives. Blanks
    // around the name are dropped and it is cut to 45 characters, so 50 letters give 45. A blank
    // name disables Save without a message.
    struct Case {
        wxString typed;
        bool save;
        const char* state;
        wxString name;
    } cases[] = {
        {"Mine", false, "The name is already in use.", "Mine"},
        {"Mine!", true, "", "Mine!"},
        {"  Standard ", false, "The name is already in use.", "Standard"},
        {"  Fresh  ", true, "", "Fresh"},
        {wxString('x', 50), true, "", wxString('x', 45)},
        {"   ", false, "", ""}, // no card may go to the server without a name
    };
    for (const Case& c : cases) {
        dialog->GetNameText()->SetValue(c.typed);
        EXPECT_EQ(dialog->GetSaveButton()->IsEnabled(), c.save) << c.typed;
        EXPECT_EQ(dialog->GetStateLabel()->GetLabel(), c.state) << c.typed;
        EXPECT_EQ(dialog->GetCard().name, c.name) << c.typed;
        // Trimming and cutting affect only the card; the text box keeps what was typed, so the
        // user's typing is not disturbed.
        EXPECT_EQ(dialog->GetNameText()->GetValue(), c.typed);
    }
}

TEST_F(SaveAsTest, SaveEndsWithOkAndCancelDoesNot)
{
    dialog->SetCard(store.MakeCopy(store.GetCard(1)));
    // The casts give both ids the type int, which the braced list needs because they come from
    // different enumerations.
    for (int button : {static_cast<int>(ConventionCardSaveAsDialog::ID_SAVE), static_cast<int>(wxID_CANCEL)}) {
        ModalAnswerer answers;
        answers.ThenPress(button);
        const int result = dialog->ShowModal();
        EXPECT_TRUE(answers.WaitDone());
        // Covers both buttons in one check: Save must give 4 and Cancel must give something else.
        EXPECT_EQ(result == 4, button == ConventionCardSaveAsDialog::ID_SAVE);
    }
}

// ---- Template dialog ----

class TemplateDialogTest : public CardsTest
{
protected:
    // Called by the tests and not by a constructor, because one test needs an empty store. The
    // names mix upper and lower case to show the sorting, and "Unloaded" has no document.
    void Fill()
    {
        store.UpdateCard(Template(1, "Standard", Doc), false);
        store.UpdateCard(Template(4, "Zeta", Doc), false);
        store.UpdateCard(Own(2, "alpha", Doc), false);
        store.UpdateCard(Own(3, "Unloaded"), false);
    }
    ConventionCardTemplateDialog* Open()
    {
        return new ConventionCardTemplateDialog(frame, 10000, "ConventionCardTemplateDialog", wxDefaultPosition,
                                                wxSize(640, 480));
    }
    std::vector<wxString> Names(ConventionCardTemplateDialog* d)
    {
        std::vector<wxString> names;
        for (unsigned i = 0; i < d->GetNameList()->GetCount(); ++i)
            names.push_back(d->GetNameList()->GetString(i));
        return names;
    }
    void Select(ConventionCardTemplateDialog* d, const wxString& name)
    {
        wxListBox* list = d->GetNameList();
        // The second argument asks for a match in the same letter case.
        const int index = list->FindString(name, true);
        ASSERT_NE(index, wxNOT_FOUND) << name;
        list->SetSelection(index);
        // SetSelection does not send a selection event, so the dialog would not notice the change;
        // the event is built and sent by hand.
        wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
        event.SetEventObject(list);
        event.SetInt(index);
        list->GetEventHandler()->ProcessEvent(event);
    }
    // Copy, Delete, Choose enabled.
    std::string Buttons(ConventionCardTemplateDialog* d)
    {
        // One letter for each enabled button and a dash for a disabled one: "C-O" means that Copy
        // and Choose are enabled and Delete is not.
        std::string s;
        s += d->GetCopyButton()->IsEnabled() ? "C" : "-";
        s += d->GetDeleteButton()->IsEnabled() ? "D" : "-";
        s += d->GetChooseButton()->IsEnabled() ? "O" : "-";
        return s;
    }
};

TEST_F(TemplateDialogTest, EmptyStoreAsksForBothLists)
{
    auto* dialog = Open();
    // Sent gives the messages since the last call and forgets them. The dialog asks twice here,
    // once without a name and once for the login's own cards.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2034|", "2034|anna"}));
    EXPECT_TRUE(Names(dialog).empty());
    EXPECT_EQ(Buttons(dialog), "---");
    EXPECT_EQ(dialog->GetTitle(), "Select convention card");
    // The answers fill the list.
    Fill();
    // UpdateCard tells nobody, so the dialog fills its list only on this notification.
    store.NotifyReloaded();
    EXPECT_EQ(Names(dialog).size(), 4u);
    dialog->Destroy();
}

TEST_F(TemplateDialogTest, ListPreviewAndButtons)
{
    Fill();
    auto* dialog = Open();
    // With cards already in the store, opening the dialog asks the server for nothing.
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(dialog->GetSize(), wxSize(680, 500));
    // Character-code order: upper case before lower case.
    EXPECT_EQ(Names(dialog), (std::vector<wxString>{"Standard", "Unloaded", "Zeta", "alpha"}));
    EXPECT_EQ(dialog->GetNameList()->GetSelection(), wxNOT_FOUND);
    dialog->SetCard(store.GetCard(2));
    EXPECT_EQ(dialog->GetNameList()->GetStringSelection(), "alpha");
    EXPECT_EQ(Buttons(dialog), "C-O"); // the card in use is not deleted here

    Select(dialog, "Standard");
    EXPECT_EQ(Buttons(dialog), "C-O"); // nor a template
    EXPECT_EQ(dialog->GetPreview()->GetCard().name, "Standard");
    EXPECT_TRUE(Sent().empty());

    // Selecting a card without a document asks for it every time: the second round finds a new
    // request, not silence. Until the document is there the card can be deleted but not copied or
    // chosen.
    for (int i = 0; i < 2; ++i) {
        Select(dialog, "Unloaded");
        EXPECT_EQ(Buttons(dialog), "-D-");
        EXPECT_EQ(Sent(), (std::vector<std::string>{"2033|anna|3|103"}));
    }
    // The document arrives.
    store.SetCard(Own(3, "Unloaded", Doc), false);
    // SetCard notifies, and the dialog takes the document into the preview of the selected card
    // without a new selection.
    EXPECT_EQ(Buttons(dialog), "CDO");
    EXPECT_EQ(dialog->GetPreview()->GetCard().json, Doc);
    Shoot(dialog, "conventioncard_template_dialog");
    dialog->Destroy();
}

TEST_F(TemplateDialogTest, ChooseEndsOnlyWithALoadedCard)
{
    Fill();
    auto* dialog = Open();
    ModalAnswerer answers;
    answers.Then([&](wxDialog* d) {
        // All attempts run inside one step, since the dialog has to stay modal while the first two
        // presses of OK do nothing.
        dialog->ShowCard(ConventionCard());
        PressButton(d, wxID_OK); // an empty preview: nothing happens
        Select(dialog, "Unloaded");
        PressButton(d, wxID_OK); // no document yet: nothing happens
        EXPECT_TRUE(d->IsModal());
        Select(dialog, "Zeta");
        PressButton(d, wxID_OK);
    });
    EXPECT_EQ(dialog->ShowModal(), 4);
    EXPECT_TRUE(answers.WaitDone());
    // The choice is read after ShowModal has returned and before Destroy.
    EXPECT_EQ(dialog->GetSelectedCard().id, 4);
    dialog->Destroy();
}

TEST_F(TemplateDialogTest, CancelEscapeAndCloseEndWithCancel)
{
    Fill();
    // Unlike in the edit dialog, Escape ends this one, with the same result as Cancel and the
    // close box.
    const std::function<void(wxDialog*)> ways[] = {
        [](wxDialog* d) { PressButton(d, wxID_CANCEL); },
        [](wxDialog* d) {
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(d);
            d->GetEventHandler()->ProcessEvent(escape);
        },
        [](wxDialog* d) { d->Close(); },
    };
    for (const auto& way : ways) {
        auto* dialog = Open();
        ModalAnswerer answers;
        answers.Then(way);
        EXPECT_EQ(dialog->ShowModal(), 16);
        EXPECT_TRUE(answers.WaitDone());
        dialog->Destroy();
    }
}

TEST_F(TemplateDialogTest, CopyThroughSaveAsAndTheServersAnswer)
{
    Fill();
    auto* dialog = Open();
    Select(dialog, "Standard");
    // Drops what opening and selecting may have sent, so that the messages counted below come from
    // the copy alone.
    Sent();
    ModalAnswerer answers;
    // The save-as dialog runs modally inside the press of Copy further down, so its answer is
    // queued first.
    answers.Then([](wxDialog* saveAs) {
        EXPECT_EQ(saveAs->GetTitle(), "Copy");
        auto* name = static_cast<wxTextCtrl*>(saveAs->FindWindow(ConventionCardSaveAsDialog::ID_NAME));
        EXPECT_EQ(name->GetValue(), "Copy of Standard");
        name->SetValue("My club");
        PressButton(saveAs, ConventionCardSaveAsDialog::ID_SAVE);
    });
    PressButton(dialog, ConventionCardTemplateDialog::ID_COPY);
    ASSERT_TRUE(answers.WaitDone());
    EXPECT_EQ(dialog->GetPreview()->GetCard().name, "My club");
    EXPECT_EQ(dialog->GetPreview()->GetCard().id, 0);
    // The copy has id 0 until the server has given it one, and until then it can be neither
    // copied, deleted nor chosen.
    EXPECT_EQ(Buttons(dialog), "---");
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The first 14 characters are the message number, the id 0 and the name; the rest of the
    // message is left unchecked.
    EXPECT_EQ(sent[0].substr(0, 14), "2031|0|My club");
    EXPECT_EQ(sent[1], "2034|anna");

    // The server's list names the new card: it gets its id, and Delete comes back too.
    store.UpdateCard(Own(9, "My club"), false);
    // The dialog recognises its copy by name: the preview goes from id 0 to 9, and the list
    // selects the new entry.
    store.NotifyReloaded();
    EXPECT_EQ(dialog->GetPreview()->GetCard().id, 9);
    EXPECT_EQ(dialog->GetNameList()->GetStringSelection(), "My club");
    EXPECT_EQ(Buttons(dialog), "CDO");
    dialog->Destroy();
}

TEST_F(TemplateDialogTest, CopyRefusedAtTheCardLimit)
{
    Fill();
    // The condition counts names in the store. Fill gives 4, so ids 10 to 25 add the 16 that are
    // missing to reach 20.
    for (int id = 10; store.GetIdsByName().size() < 20; ++id)
        store.UpdateCard(Own(id, wxString::Format("Card %d", id), Doc), false);
    auto* dialog = Open();
    Select(dialog, "Standard");
    Sent();
    ModalAnswerer answers;
    answers.ThenPress(MessageDialog::ID_OK);
    PressButton(dialog, ConventionCardTemplateDialog::ID_COPY);
    ASSERT_TRUE(answers.WaitDone());
    // Only the notice appeared, and no save-as dialog. The limit is checked before a name is asked
    // for or a message sent.
    ASSERT_EQ(answers.Seen().size(), 1u);
    EXPECT_EQ(answers.Seen()[0].title, "Limit convention cards reached");
    EXPECT_TRUE(answers.Seen()[0].text.StartsWith("You already have 20 convention cards"));
    EXPECT_TRUE(Sent().empty());
    dialog->Destroy();
}

TEST_F(TemplateDialogTest, DeleteAsksFirst)
{
    Fill();
    auto* dialog = Open();
    Select(dialog, "Unloaded");
    Sent();
    {
        ModalAnswerer answers;
        // Answering No must leave both the server and the store untouched; the same press is then
        // answered with Yes.
        answers.ThenPress(MessageDialog::ID_NO);
        PressButton(dialog, ConventionCardTemplateDialog::ID_DELETE);
        ASSERT_TRUE(answers.WaitDone());
        EXPECT_EQ(answers.Seen()[0].title, "Delete 'Unloaded'");
        EXPECT_EQ(answers.Seen()[0].text, "Are you sure you want to delete\n'Unloaded'?");
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(store.GetCardByName("Unloaded").id, 3);
    }
    {
        ModalAnswerer answers;
        answers.ThenPress(MessageDialog::ID_YES);
        PressButton(dialog, ConventionCardTemplateDialog::ID_DELETE);
        ASSERT_TRUE(answers.WaitDone());
    }
    // The message carries only the id. The card leaves the store and the list at once, without
    // waiting for an answer from the server.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"2032|3"}));
    EXPECT_EQ(store.GetCardByName("Unloaded").id, 0);
    EXPECT_EQ(Names(dialog), (std::vector<wxString>{"Standard", "Zeta", "alpha"}));
    // The deleted card was the one shown, so the preview falls back to an empty card and all three
    // buttons go off.
    EXPECT_EQ(dialog->GetPreview()->GetCard().name, "");
    EXPECT_EQ(Buttons(dialog), "---");
    dialog->Destroy();
}

} // namespace
