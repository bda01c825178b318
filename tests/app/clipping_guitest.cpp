// Nothing clipped: the main window and the windows it opens, at the smallest and the largest size
// index, in English and in Dutch, each checked with the shared clipping check (every control's text
// against its room, every panel's controls against its client area).
#include "appfixture.h"

#include "app/aboutdialog.h"
#include "app/debugframe.h"
#include "app/explorerdialog.h"
#include "app/updateframe.h"
#include "app/webframe.h"
#include "bidding/biddingboxframe.h"
#include "bidding/biddingframe.h"
#include "bidding/trickspanel.h"
#include "chat/chatframe.h"
#include "chat/chathandler.h"
#include "chat/chattextctrl.h"
#include "chat/communicationpanel.h"
#include "bidding/claimdialog.h"
#include "bidding/leavetabledialogs.h"
#include "bidding/votes.h"
#include "competitions/boardresultframe.h"
#include "competitions/carouselsetupdialog.h"
#include "competitions/scoreeditordialog.h"
#include "competitions/competitionresultframe.h"
#include "competitions/tournamentdirectorframe.h"
#include "competitions/viewplayedgamedialog.h"
#include "competitions/tournamentinfoframe.h"
#include "competitions/vugraphoperatorframe.h"
#include "lobby/accountdialog.h"
#include "lobby/contactdialog.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"
#include "lobby/contactsframe.h"
#include "lobby/logindialog.h"
#include "lobby/lobbypanel.h"
#include "lobby/passworddialog.h"
#include "lobby/servetabledialog.h"
#include "lobby/tablesframe.h"
#include "model/activity.h"
#include "model/carousel.h"
#include "model/cboard.h"
#include "model/history.h"
#include "model/tournament.h"
#include "protocol/serverrequest.h"
#include "settings/stringtable.h"
#include "table/infopanel.h"
#include "table/tablecontroller.h"
#include "table/tablepanel.h"
#include "widgets/richtextctrl.h"
#include "options/optionsdialog.h"
#include "support/deals.h"
#include "widgets/inputdialog.h"
#include "widgets/labelctrl.h"
#include "widgets/markup.h"
#include "widgets/messagedialog.h"
#include "widgets/modal.h"

#include <algorithm>
#include <map>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/choicebk.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

namespace {

using kestro::test::ExpectNothingClipped;
using kestro::test::Pump;

struct Look {
    int sizeIndex;
    int language;
};

// The lines of a label as it lays out its text at its width.
std::vector<wxString> ShownLines(LabelCtrl* label)
{
    struct Lines : kestro::widgets::DcSurface {
        using DcSurface::DcSurface;
        void DrawText(const wxString& text, int, int y) override { byTop[y] += text; }
        std::map<int, wxString> byTop;
    };
    wxBitmap scratch(1, 1);
    wxMemoryDC dc(scratch);
    dc.SetFont(label->GetFont());
    Lines lines(dc);
    kestro::widgets::LabelLayout(lines, label->GetWrap(), label->GetWindowStyleFlag())
        .DrawLabelText(label->GetLabel(), label->GetClientSize().x);
    std::vector<wxString> shown;
    for (const auto& [top, text] : lines.byTop)
        shown.push_back(text);
    return shown;
}

// Whether the screen shows something drawn in the window: more than one colour in its place. A pane
// the toolkit never gave its place shows the plain background of the window around it.
bool DrawnOnScreen(wxWindow* window)
{
    const wxImage pixels = kestro::test::ScreenPixels(window->GetScreenRect());
    if (!pixels.IsOk() || pixels.GetWidth() * pixels.GetHeight() == 0)
        return false;
    const unsigned char* rgb = pixels.GetData();
    const size_t count = size_t(pixels.GetWidth()) * pixels.GetHeight();
    for (size_t i = 1; i < count; ++i)
        if (rgb[3 * i] != rgb[0] || rgb[3 * i + 1] != rgb[1] || rgb[3 * i + 2] != rgb[2])
            return true;
    return false;
}

// Waits (up to a few seconds) until the screen shows the window drawn.
bool WaitUntilDrawn(wxWindow* window)
{
    for (int waited = 0; waited < 3000; waited += 50) {
        if (DrawnOnScreen(window))
            return true;
        Pump(50);
    }
    return false;
}

class Clipping : public apptest::AppTest, public ::testing::WithParamInterface<Look>
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        config->SizeIndex = GetParam().sizeIndex;
        config->Language = GetParam().language;
        delete SetStringTable(new StringTable(GetParam().language, GetParam().language));
        texts = g_stringTable;
    }
    wxString Where(const char* window) const
    {
        return wxString::Format("%s at size index %d in %s", window, GetParam().sizeIndex,
                                GetParam().language == StringTable::LANGUAGE_DUTCH ? "Dutch" : "English");
    }
    // A modal dialog opened by show shows all its text; it is ended with end.
    template <class Dialog> void ExpectModalNothingClipped(const char* what, int end, const std::function<void()>& show)
    {
        bool checked = false;
        kestro::test::WhenShown<Dialog>([&](Dialog* dialog) {
            ExpectNothingClipped(dialog, Where(what));
            checked = true;
            dialog->EndModal(end);
        });
        show();
        EXPECT_TRUE(checked) << what << " was not shown";
    }
    // A tournament open for registration, as the information window shows it.
    Tournament tournament;
};

TEST_P(Clipping, TheMainWindowAndItsWindowsShowAllTheirText)
{
    MakeFrame();
    frame->SetSize(960, 740);
    Pump(200);
    ExpectNothingClipped(frame, Where("the main window"));

    // The lobby's page for each kind of activity (a tournament's has its information button).
    const char* kinds[] = {"no activity",  "a competition",   "a teams match",
                           "a tournament", "a vugraph relay", "a course"};
    for (int type = 0; type <= 5; ++type) {
        Activity activity;
        activity.id = 100 + type;
        activity.type = type;
        activity.name = "Evening";
        frame->GetLobbyPanel()->SetActivity(activity);
        Pump(100);
        ExpectNothingClipped(frame, Where(wxString::Format("the lobby of %s", kinds[type]).c_str()));
    }

    struct Shown {
        wxWindow* window;
        const char* what;
    };
    const Shown windows[] = {
        {frame->GetTablesFrame(), "the tables window"},
        {frame->GetBoardResultFrame(), "the board results window"},
        {frame->GetCompetitionResultFrame(), "the competition results window"},
        {frame->GetContactsFrame(), "the contacts window"},
        {frame->GetVugraphOperatorFrame(), "the vugraph console"},
        {frame->GetTournamentDirectorFrame(), "the tournament director window"},
    };
    for (const Shown& s : windows) {
        ASSERT_TRUE(s.window) << s.what;
        s.window->Show();
        Pump(200);
        ExpectNothingClipped(s.window, Where(s.what));
        s.window->Hide();
    }

    auto* claim =
        new ClaimResponseFrame(frame, ClaimResponseFrame::ID_FRAME, "ClaimResponseFrame", wxDefaultPosition,
                               wxSize(400, 120), wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    claim->Show();
    Pump(200);
    ExpectNothingClipped(claim, Where("the claim response window"));
    claim->Destroy();

    tournament.id = 40123;
    tournament.name = "Spring Cup";
    tournament.fee = 3;
    tournament.kind = 2;
    tournament.scoring = 2;
    tournament.rounds = 6;
    tournament.boardsPerRound = 4;
    tournament.roundTime = 1800;
    tournament.start = wxDateTime(12, wxDateTime::May, 2014, 20, 0, 0);
    tournament.registrationOpen = true;
    tournament.levelFrom = 1;
    tournament.levelTo = 12;
    tournament.director = "Dora";
    tournament.notice = "Bring your own convention card.";
    frame->ShowTournamentInfo(tournament);
    TournamentInfoFrame* info = frame->FindTournamentInfoFrame(tournament.id);
    ASSERT_TRUE(info);
    Pump(200);
    ExpectNothingClipped(info, Where("the tournament information window"));
    info->Hide();

    auto* explorer = new JorvExplorerDialog(frame, wxID_ANY, "Explorer");
    explorer->Show();
    Pump(200);
    ExpectNothingClipped(explorer, Where("the explorer"));
    explorer->Destroy();

    kestro::test::WhenShown<MessageDialog>([&](MessageDialog* box) {
        ExpectNothingClipped(box, Where("the message box"));
        box->EndModal(4);
    });
    ShowMessage(g_stringTable->Translate("MSG_WRONG_USERNAME_OR_PASSWORD"), "Kestrovane", 4 | wxICON_EXCLAMATION, frame,
                6);

    kestro::test::WhenShown<LeaveTableWarningDialog>([&](LeaveTableWarningDialog* dialog) {
        ExpectNothingClipped(dialog, Where("the leave-table question"));
        dialog->EndModal(wxID_CANCEL);
    });
    frame->ClientFrame::ShowLeaveTableWarning();
}

// At its first size (no place saved) the main window holds the lobby's page with the club's
// quick-match panel, then the table with its trick counter and the score panel naming the table,
// above a chat with a few lines in view and the user list with its heading and a few rows.
TEST_P(Clipping, TheMainWindowAtItsFirstSizeHoldsTheLobbyTheTableAndTheChat)
{
    MakeFrame();
    frame->GetServerRequest()->GetCarousel().SetAvailability(2, true);
    Pump(200);
    ExpectNothingClipped(frame, Where("the lobby at the main window's first size"));
    RichTextCtrl* chat = frame->GetCommunicationPanel()->GetHistory();
    EXPECT_GE(chat->GetClientSize().y, 4 * chat->GetCharHeight()) << Where("the chat").utf8_str().data();

    TableController* served = frame->GetController();
    served->host = "newcomer";
    served->mode = 1;    // recreational
    served->ccClass = 1; // free convention cards
    served->levelFrom = 0;
    served->levelTo = 12;
    frame->ShowTableView(true);
    TablePanel* table = frame->GetTablePanel();
    ASSERT_TRUE(table && table->scoreInfo);
    table->scoreInfo->ResetScore();
    Pump(200);
    ExpectNothingClipped(frame, Where("the table at the main window's first size"));
    // The score panel's header: the table's kind, "(R/Free 0-12 F5-)", on one line of its own when it
    // does not fit beside the table's name, and the panel tall enough for both lines.
    LabelCtrl* header = table->scoreInfo->GetHeaderLabel();
    const wxString named = header->GetLabel();
    const wxString kind = named.Mid(named.Find('('));
    EXPECT_TRUE(kind.StartsWith("(R/") && kind.EndsWith(" 0-12 F5-)")) << named;
    const std::vector<wxString> lines = ShownLines(header);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const wxString& line) { return line.EndsWith(kind); }))
        << Where("the score panel's header").utf8_str().data() << " breaks \"" << named << "\" into \""
        << wxJoin(wxArrayString(lines.size(), lines.data()), '|') << "\"";
    EXPECT_GE(header->GetClientSize().y, header->GetBestSize().y)
        << Where("the score panel's header").utf8_str().data();
    // The trick counter below the lower hand is in view.
    EXPECT_GE(table->GetClientSize().y, table->GetNeededHeight()) << Where("the table").utf8_str().data();
    EXPECT_GE(chat->GetClientSize().y, 4 * chat->GetCharHeight()) << Where("the chat at the table").utf8_str().data();
    // The message field beside the target box keeps room for a line of chat: the target box gives way.
    wxWindow* message = frame->GetCommunicationPanel()->GetInput();
    EXPECT_GE(message->GetSize().x, 16 * message->GetCharWidth())
        << Where("the chat's message field at the table").utf8_str().data();
    // The user list: its heading and three rows.
    wxListCtrl* users = frame->GetUserList();
    EXPECT_GE(users->GetClientSize().y, 4 * (users->GetCharHeight() + 4)) << Where("the user list").utf8_str().data();
    // The table and the user list beside the chat are drawn on the screen, without a new size of the
    // window first.
    ASSERT_TRUE(kestro::test::WaitUntilOnScreen(frame));
    EXPECT_TRUE(WaitUntilDrawn(table)) << Where("the table").utf8_str().data() << " is blank on the screen";
    EXPECT_TRUE(WaitUntilDrawn(users)) << Where("the user list").utf8_str().data() << " is blank on the screen";
    if (GetParam().language == StringTable::LANGUAGE_DUTCH)
        kestro::test::SaveScreenshot(frame, wxString::Format("main_window_first_size_%d_nl", GetParam().sizeIndex));
}

// A seated member's chat targets at the main window's first size: whichever target the member
// picks, from the drop-down or with its key, the box beside the message field shows it whole. Beside
// the table and the lobby the message field keeps room for a line of chat; beside a longer target it
// gives way only as far as the box needs for that target.
TEST_P(Clipping, TheChatTargetsOfASeatedMemberShowWholeAtTheMainWindowsFirstSize)
{
    MakeFrame();
    core->GetOwnUser().seat = CHAIR_SOUTH;
    frame->ShowTableView(true);
    CommunicationPanel* panel = frame->GetCommunicationPanel();
    panel->EnableChat(true);
    Pump(200);
    wxComboBox* box = panel->GetTargets();
    wxWindow* message = panel->GetInput();
    // The box shows its target whole; the message field keeps room for 16 characters, and where the
    // row cannot give both, the box takes no more than its target needs (by the toolkit's own
    // measure of a box for a text that wide).
    const auto expectRoom = [&](const wxString& where) {
        ExpectNothingClipped(frame, where);
        const int kind = panel->GetTargetKind(box->GetSelection());
        const int needed = box->GetSizeFromTextSize(box->GetTextExtent(box->GetValue()).x).x;
        if (kind == CHAT_TABLE || kind == CHAT_LOBBY) {
            EXPECT_GE(message->GetSize().x, 16 * message->GetCharWidth())
                << where.utf8_str().data() << ": the message field beside \"" << box->GetValue() << "\"";
        } else if (message->GetSize().x < 16 * message->GetCharWidth()) {
            EXPECT_LE(box->GetSize().x, needed)
                << where.utf8_str().data() << ": the box is wider than \"" << box->GetValue()
                << "\" needs, the message field has " << message->GetSize().x << " px";
        }
    };
    ASSERT_NE(box->FindString(texts->Translate("FMAIN_CHAT_SPECTATORS")), wxNOT_FOUND);
    for (unsigned i = 0; i < box->GetCount(); ++i) {
        // Picked from the drop-down: the toolkit selects the entry and reports the pick.
        box->SetSelection(static_cast<int>(i));
        wxCommandEvent picked(wxEVT_COMBOBOX, box->GetId());
        picked.SetEventObject(box);
        picked.SetInt(static_cast<int>(i));
        picked.SetString(box->GetString(i));
        box->GetEventHandler()->ProcessEvent(picked);
        Pump(100);
        expectRoom(Where(wxString::Format("the chat at a table picking \"%s\"", box->GetString(i)).utf8_str()));
    }
    // The table's target, then the spectators', with their keys.
    for (const int code : {'T', 'K'}) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.m_controlDown = true;
        key.SetEventObject(message);
        EXPECT_TRUE(panel->HandleKey(key));
        Pump(100);
        expectRoom(Where(wxString::Format("the chat at a table after Control+%c", code).utf8_str()));
    }
    EXPECT_EQ(box->GetValue(), texts->Translate("FMAIN_CHAT_SPECTATORS"));
    if (GetParam().language == StringTable::LANGUAGE_DUTCH)
        kestro::test::SaveScreenshot(frame,
                                     wxString::Format("main_window_chat_spectators_%d_nl", GetParam().sizeIndex));
}

TEST_P(Clipping, TheAboutBoxAndTheDebugWindowShowAllTheirText)
{
    MakeFrame();
    Pump(100);
    ExpectModalNothingClipped<AboutDialog>("the about box", wxOK, [&] { frame->ClientFrame::ShowAboutDialog(); });

    auto* debug = new DebugFrame(frame, 10008, "Debug", wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxCLIP_CHILDREN | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX |
                                     wxRESIZE_BORDER | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    debug->Show();
    Pump(200);
    ExpectNothingClipped(debug, Where("the debug window"));
    debug->Destroy();
}

TEST_P(Clipping, TheCommandDialogsShowAllTheirText)
{
    MakeFrame();
    Pump(100);
    ExpectModalNothingClipped<OptionsDialog>("the options dialog", OptionsDialog::RESULT_CANCEL,
                                             [&] { frame->ClientFrame::ShowOptionsDialog(); });
    ExpectModalNothingClipped<ServeTableDialog>("the serve-table dialog", ServeTableDialog::RESULT_CANCEL,
                                                [&] { frame->ClientFrame::ShowServeTableDialog(); });
    ExpectModalNothingClipped<ViewPlayedGameDialog>("the played-game dialog", 16,
                                                    [&] { frame->ClientFrame::ShowViewPlayedGameDialog(); });
    frame->GetServerRequest()->GetCarousel().SetAvailability(2, false);
    ExpectModalNothingClipped<CarouselSetupDialog>("the quick-match registration dialog", 0,
                                                   [&] { frame->ClientFrame::ShowCarouselSetup(false); });
}

TEST_P(Clipping, TheLogInDialogsShowAllTheirText)
{
    MakeFrame();
    Pump(100);
    ExpectModalNothingClipped<LoginDialog>("the log-in dialog", wxID_CANCEL,
                                           [&] { frame->ClientFrame::ShowLoginDialog(); });
    wxString password;
    ExpectModalNothingClipped<PasswordDialog>("the password dialog", wxID_CANCEL,
                                              [&] { frame->ClientFrame::ShowPasswordDialog(password); });

    auto* account = new AccountDialog(frame, AccountDialog::ID_DIALOG, "Dialog", wxDefaultPosition, wxSize(400, 300),
                                      wxDEFAULT_DIALOG_STYLE);
    account->Show();
    Pump(200);
    ExpectNothingClipped(account, Where("the account dialog"));
    account->Destroy();
}

TEST_P(Clipping, TheTableQuestionsShowAllTheirText)
{
    MakeFrame();
    Pump(100);
    auto* opinion =
        new UserLeaveTableOpinionDialog(frame, UserLeaveTableOpinionDialog::ID_DIALOG, "UserLeaveTableOpinionDialog",
                                        wxDefaultPosition, wxSize(400, 300), wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    opinion->SetQuestion("Bertrand", 10);
    opinion->Show();
    Pump(200);
    ExpectNothingClipped(opinion, Where("the leave-table opinion"));
    opinion->Destroy();

    // A yes-or-no vote and one with alternatives.
    for (int alternatives : {0, 5}) {
        auto* vote = new VoteFrame(frame, VoteFrame::ID_FRAME, "VoteFrame", wxDefaultPosition, wxSize(400, -1),
                                   VoteFrame::STYLE);
        vote->SetQuestion("Your partner requests to continue playing with you.\nWhat is your answer?");
        for (int code = 0; code < alternatives; ++code)
            vote->AddAlternative(code, wxString::Format("Continue with this partner %d", code));
        vote->Show();
        Pump(200);
        ExpectNothingClipped(vote, Where(alternatives ? "the vote with alternatives" : "the yes-or-no vote"));
        vote->Destroy();
    }
}

TEST_P(Clipping, TheIdentityAndContactWindowsShowAllTheirText)
{
    MakeFrame();
    core->GetOwnUser().loginName = "me";
    Pump(100);
    // The own window (the card page and the identity page) and another member's.
    for (const char* name : {"me", "Robin"}) {
        IdentityFrame* identity = frame->GetIdentityController()->ShowIdentity(name);
        ASSERT_TRUE(identity) << name;
        identity->SetData("Robin Anders", "robin@kestrovane.test", "Plays most evenings.", "Two over one, weak twos",
                          false, true, 3, 4, 1, 0, 1);
        auto* book = dynamic_cast<wxNotebook*>(identity->FindWindow(IdentityFrame::ID_NOTEBOOK));
        ASSERT_TRUE(book);
        for (size_t page = 0; page < book->GetPageCount(); ++page) {
            book->SetSelection(page);
            Pump(200);
            ExpectNothingClipped(
                identity, Where(wxString::Format("the identity window of %s, page %d", name, int(page)).c_str()));
        }
        identity->Hide();
    }
    frame->GetIdentityController()->CloseAll();

    // The contact dialog with the longest code chosen, and the add-by-name question.
    bool contact = false;
    kestro::test::WhenShown<ContactDialog>([&](ContactDialog* dialog) {
        dialog->GetCodeChoice()->SetSelection(dialog->GetCodeChoice()->GetCount() - 1);
        Pump(100);
        ExpectNothingClipped(dialog, Where("the contact dialog"));
        contact = true;
        dialog->EndModal(wxCANCEL);
    });
    frame->GetContactsFrame()->AddContactDialog("Robin", true, nullptr);
    EXPECT_TRUE(contact) << "the contact dialog was not shown";
    ExpectModalNothingClipped<InputDialog>("the add-contact question", wxCANCEL,
                                           [&] { frame->GetContactsFrame()->AddContactByName(); });
}

TEST_P(Clipping, TheScoreEditorAndTheUpdateWindowShowAllTheirText)
{
    MakeFrame();
    Pump(100);
    // A pairs result of four spades by east, and an artificial score on an IMP board.
    CBoard pairs(nullptr), teams(nullptr);
    ASSERT_TRUE(pairs.Set(801, 1, 14, CHAIR_NORTH, 2, kestro::test::RoundRobinDeal().c_str()));
    ASSERT_TRUE(teams.Set(802, 2, 15, CHAIR_EAST, 3, kestro::test::RoundRobinDeal().c_str()));
    History* played = pairs.GetHistory(3);
    played->contract.SetCode(44);
    played->declarer = CHAIR_EAST;
    played->SetDeclarerTricks(11);
    played->score = -450;
    played->scoreStatus = 1;
    played->resultNS = 5523;
    played->resultEW = 4477;
    for (int seat = 0; seat < 4; ++seat)
        played->players[seat] = wxString::Format("player%d", seat + 1);
    History* artificial = teams.GetHistory(4);
    artificial->scoreStatus = 3;
    artificial->resultNS = -3;
    artificial->resultEW = 3;
    for (History* result : {played, artificial}) {
        auto* editor =
            new ScoreEditorDialog(frame->GetBoardResultFrame(), 10000, "ScoreEditorDialog", wxDefaultPosition,
                                  wxSize(450, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
        editor->SetGame(result);
        editor->GetReasonText()->SetValue("Revoke at trick 5");
        editor->Show();
        Pump(200);
        for (int page : {ScoreEditorDialog::PAGE_REPLACEMENT, ScoreEditorDialog::PAGE_ARTIFICIAL}) {
            editor->GetBook()->SetSelection(page);
            Pump(100);
            ExpectNothingClipped(
                editor, Where(wxString::Format("the score editor (result %d, page %d)", result->id, page).c_str()));
        }
        editor->Destroy();
    }

    // The update window as it opens, after a refused offer (with Retry) and with its longest message.
    auto* update = new UpdateFrame(
        frame, UpdateFrame::ID_UPDATEFRAME, "Kestrovane Auto Update", wxDefaultPosition, wxSize(500, 400),
        wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_FLOAT_ON_PARENT | wxFRAME_TOOL_WINDOW);
    update->Show();
    Pump(200);
    ExpectNothingClipped(update, Where("the update window"));
    update->Download("http://127.0.0.1:9/update.tar", 0);
    Pump(100);
    ExpectNothingClipped(update, Where("the update window after a refused offer"));
    update->ShowDownloadError(UpdateFrame::RESULT_BAD_SIGNATURE);
    Pump(100);
    ExpectNothingClipped(update, Where("the update window after a bad signature"));
    update->Destroy();
}

TEST_P(Clipping, TheChatAndWebWindowsShowAllTheirText)
{
    MakeFrame();
    core->GetOwnUser().loginName = "me";
    Pump(100);
    frame->GetChatHandler()->OpenChat("Robin", true);
    ChatFrame* chat = frame->GetChatHandler()->FindChat("Robin");
    ASSERT_TRUE(chat);
    chat->DisplayMessage(MESSAGE_MODE_PRIVATE, "Robin> are you free for a match tonight?");
    Pump(200);
    ExpectNothingClipped(chat, Where("the private chat window"));
    chat->Close();

    if (WebFrame::IsAvailable()) {
        auto* web = new WebFrame(frame, WebFrame::ID_FRAME, "Kestrovane", wxDefaultPosition, wxSize(400, 300),
                                 wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxRESIZE_BORDER);
        web->Show();
        Pump(200);
        ExpectNothingClipped(web, Where("the web window"));
        web->Destroy();
    }
}

TEST_P(Clipping, TheTableWindowsShowAllTheirText)
{
    MakeFrame();
    Pump(100);
    auto* claim = new ClaimDialog(frame, ClaimDialog::ID_DIALOG, "Claim", wxDefaultPosition, wxSize(400, 300),
                                  wxDEFAULT_DIALOG_STYLE);
    claim->Show();
    Pump(200);
    ExpectNothingClipped(claim, Where("the claim dialog"));
    claim->Destroy();

    // The floating bidding box with the explanation asked for, the floating auction and tricks.
    auto* box = new BiddingBoxFrame(frame);
    box->Update(Bid(0), Bid(3, 2), true, false, true);
    box->Show();
    Pump(200);
    ExpectNothingClipped(box, Where("the bidding box"));
    box->Destroy();
    auto* auction = new BiddingFrame(frame);
    auction->Show();
    Pump(200);
    ExpectNothingClipped(auction, Where("the floating auction"));
    auction->Destroy();
    auto* tricks = new TricksFrame(frame);
    tricks->Show();
    Pump(200);
    ExpectNothingClipped(tricks, Where("the floating tricks"));
    tricks->Destroy();
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, Clipping,
                         testing::Values(Look{0, StringTable::LANGUAGE_ENGLISH}, Look{2, StringTable::LANGUAGE_ENGLISH},
                                         Look{0, StringTable::LANGUAGE_DUTCH}, Look{2, StringTable::LANGUAGE_DUTCH}),
                         [](const testing::TestParamInfo<Look>& info) {
                             return std::string(info.param.language == StringTable::LANGUAGE_DUTCH ? "Dutch"
                                                                                                   : "English") +
                                    std::to_string(info.param.sizeIndex);
                         });

} // namespace

// ---- The convention-card windows, opened from the own identity window ----

#include "conventionsui/conventioncardeditdialog.h"
#include "conventionsui/conventioncardeditpanel.h"
#include "conventionsui/conventioncardsaveasdialog.h"
#include "conventionsui/conventioncardtemplatedialog.h"
#include "lobby/identitycontroller.h"
#include "lobby/identityframe.h"

#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// A card with openings whose meanings take two lines, one of them by wrapping, and sections of one
// to three lines.
const wxString CardDocument = wxString::FromUTF8(
    R"({"metaversion":2,"description":"Five-card majors, strong no-trump",)"
    R"("opening":[{"bid":"1♣","_":"16+ any shape\nor 18-19 balanced","answer":"1♦ negative, 0-7"},)"
    R"({"bid":"1NT","_":"15-17, balanced, may hold a five-card major","answer":"2♣ Stayman\n2♦/2♥ transfers"}],)"
    R"("responder":"Jacoby 2NT\nSplinters","overcalls":"Negative doubles up to 3♠","slem":"RKCB 1430",)"
    R"("other":"Fourth suit forcing","leads":"Fourth best from length\nTop of sequences\nSmall from three",)"
    R"("signals":"Upside-down count and attitude"})");

TEST_P(Clipping, TheConventionCardWindowsShowAllTheirText)
{
    MakeFrame();
    // The own identity window; the store holds the own card "Mine", the template "Standard" and a
    // card whose document has not arrived.
    core->GetOwnUser().loginName = "anna";
    ConventionCardDefaults& cards = core->GetConventionCards();
    cards.UpdateCard(ConventionCard("anna", "Standard", true, 1, 101, CardDocument), false);
    cards.UpdateCard(ConventionCard("anna", "Unread", false, 3, 103, wxString()), false);
    cards.SetCard(ConventionCard("anna", "Mine", false, 2, 102, CardDocument), true);
    IdentityFrame* own = frame->GetIdentityController()->ShowIdentity("anna");
    ASSERT_FALSE(own->IsOtherUser());

    // Edit...: the editor with the card, then with a card whose document could not be read (the
    // notice and its check box shown).
    for (const char* card : {"Mine", "Unread"}) {
        own->ShowCard(cards.GetCardByName(card));
        Pump(100);
        kestro::test::ModalAnswerer answers;
        answers.Then([&](wxDialog* dialog) {
            EXPECT_TRUE(dynamic_cast<ConventionCardEditDialog*>(dialog)) << dialog->GetTitle();
            Pump(200);
            ExpectNothingClipped(dialog, Where(wxString::Format("the card editor with \"%s\"", card).utf8_str()));
            // Leads and Signals in view in the editor's scroll area, above the OK/Cancel row.
            auto* editor = static_cast<ConventionCardEditDialog*>(dialog)->GetEditor();
            wxWindow* scroll = editor->FindWindow(ConventionCardEditPanel::ID_SCROLL);
            wxWindow* ok = dialog->FindWindow(wxID_OK);
            ASSERT_TRUE(scroll && ok);
            for (int id : {ConventionCardEditPanel::ID_LEADS, ConventionCardEditPanel::ID_SIGNALS}) {
                wxWindow* field = editor->GetField(id);
                ASSERT_TRUE(field);
                const wxRect r = field->GetScreenRect();
                EXPECT_TRUE(scroll->GetScreenRect().Contains(r) && r.GetBottom() < ok->GetScreenRect().GetTop())
                    << Where(wxString::Format("the card editor with \"%s\"", card).utf8_str()).utf8_str().data()
                    << ": field " << id << " at " << r.y << "+" << r.height << ", the scroll area ends at "
                    << scroll->GetScreenRect().GetBottom() << ", the buttons start at " << ok->GetScreenRect().GetTop();
            }
            if (GetParam().sizeIndex == 2 && GetParam().language == StringTable::LANGUAGE_DUTCH)
                kestro::test::SaveScreenshot(
                    dialog, wxString::Format("conventioncard_edit_large_dutch_%s", wxString(card).Lower()));
            dialog->EndModal(16);
        });
        kestro::test::PressButton(own, IdentityFrame::ID_EDIT);
        EXPECT_TRUE(answers.WaitDone()) << card;
    }

    // Choose...: the template dialog with the template in its preview, and from its Copy... the
    // save-as dialog, with the proposed name and with a name already taken (its notice shown).
    own->ShowCard(cards.GetCardByName("Mine"));
    kestro::test::ModalAnswerer answers;
    answers
        .Then([&](wxDialog* dialog) {
            auto* chooser = dynamic_cast<ConventionCardTemplateDialog*>(dialog);
            ASSERT_TRUE(chooser) << dialog->GetTitle();
            wxListBox* list = chooser->GetNameList();
            list->SetSelection(list->FindString("Standard"));
            wxCommandEvent select(wxEVT_LISTBOX, list->GetId());
            select.SetEventObject(list);
            list->ProcessWindowEvent(select);
            Pump(200);
            ExpectNothingClipped(dialog, Where("the card chooser"));
            kestro::test::PressButton(dialog, ConventionCardTemplateDialog::ID_COPY);
            dialog->EndModal(16);
        })
        .Then([&](wxDialog* dialog) {
            auto* saveAs = dynamic_cast<ConventionCardSaveAsDialog*>(dialog);
            ASSERT_TRUE(saveAs) << dialog->GetTitle();
            Pump(100);
            ExpectNothingClipped(dialog, Where("the save-as dialog"));
            saveAs->GetNameText()->SetValue("Mine");
            ASSERT_FALSE(saveAs->GetStateLabel()->GetLabel().empty());
            Pump(100);
            ExpectNothingClipped(dialog, Where("the save-as dialog with a name taken"));
            dialog->EndModal(16);
        });
    kestro::test::PressButton(own, IdentityFrame::ID_CHOOSE);
    EXPECT_TRUE(answers.WaitDone());
    own->Hide();
}

} // namespace
