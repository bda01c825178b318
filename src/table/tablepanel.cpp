/*
 * Builds the card table's window and keeps its children in step with the game. A derived class
 * first makes the hands and the play area in its CreateControls, then the shared one makes the
 * other children and binds the mouse, so the delegate must be set before Create. Board and player
 * calls are passed on to the children that exist. DoLayout collects sizes from the settings, Place
 * turns them into coordinates, and topChair decides which hand goes where. Mouse and menu input
 * goes out through the delegate's host.
 */
#include "table/tablepanel.h"

#include "model/game.h"
#include "model/history.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/playpanel.h"
#include "table/quickmenupanel.h"
#include "table/cchandpanel.h"
#include "table/dghandpanel.h"
#include "table/handpanel.h"
#include "table/infopanel.h"
#include "table/tablecontroller.h"
#include "table/tablelists.h"
#include "table/trickcounterpanel.h"
#include "table/tricklistslot.h"
#include "widgets/services.h"

#include <wx/sizer.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include <algorithm>
#include <utility>
#include <vector>

TableList::~TableList() = default;
TableListFrame::~TableListFrame() = default;
TableListMaker::~TableListMaker() = default;

namespace {

// Not owned: nothing here deletes the maker, so whoever installs it keeps it alive while it is
// installed.
TableListMaker* g_listMaker = nullptr;

using kestro::widgets::ToColour;

wxSize ToSize(const PixelSize& s)
{
    return wxSize(s.width, s.height);
}

// Cuts toward zero, so -2.5 becomes -2. Place relies on this when a small window makes its
// intermediate values negative.
int Trunc(double v)
{
    return static_cast<int>(v);
}

int Half(int n)
{
    return n / 2;
}

// A size the toolkit accepts: nothing below zero.
wxSize Clamped(const wxSize& size)
{
    return wxSize(std::max(size.x, 0), std::max(size.y, 0));
}

// Only the size is corrected. The position may stay negative, which just puts the window partly
// outside the panel.
wxRect Clamped(const wxRect& rect)
{
    return wxRect(rect.GetPosition(), Clamped(rect.GetSize()));
}

// Without a font service the window's own font comes back unchanged, and delta and weight have no
// effect. The window must not be null in that case.
wxFont RelativeFont(wxWindow* window, int delta, int weight)
{
    const Fonts* fonts = GetFonts();
    return fonts ? fonts->GetRelativeFont(window, delta, weight) : window->GetFont();
}

} // namespace

CarouselPanelMaker::~CarouselPanelMaker() = default;

namespace {
CarouselPanelMaker* g_carouselMaker = nullptr;
}

// The maker is asked once per panel, in CreateControls, so it has to be installed before the panel
// is created. The previous maker is returned so that a caller can put it back.
CarouselPanelMaker* SetCarouselPanelMaker(CarouselPanelMaker* maker)
{
    CarouselPanelMaker* previous = g_carouselMaker;
    g_carouselMaker = maker;
    return previous;
}

CarouselPanelMaker* GetCarouselPanelMaker()
{
    return g_carouselMaker;
}

// Swapping the maker affects only panels created afterwards. Existing panels keep the lists they
// already have.
TableListMaker* SetTableListMaker(TableListMaker* maker)
{
    TableListMaker* previous = g_listMaker;
    g_listMaker = maker;
    return previous;
}

TableListMaker* GetTableListMaker()
{
    return g_listMaker;
}

const wxPoint TablePanel::PARKED(-8000, -8000);

// The menu range covers every id from the claim entry to the previous trick entry, so the claim id
// must stay the lower of the two.
wxBEGIN_EVENT_TABLE(TablePanel, wxPanel)
    EVT_SIZE(TablePanel::OnSize)
    EVT_MENU_RANGE(TablePanel::ID_POPUP_CLAIM, TablePanel::ID_POPUP_PREVIOUS_TRICK, TablePanel::OnPopupCommand)
wxEND_EVENT_TABLE()

TablePanel::TablePanel()
{
    // CHAIR_NONE marks a table that has not been turned yet; the layout then treats chair 0 as the
    // top one.
    topChair = CHAIR_NONE;
    // During construction this runs TablePanel's own Init, which clears the child pointers before
    // a derived class can fill them.
    Init();
}

TablePanel::~TablePanel()
{
    // The floating frames go at once (a delayed Destroy would outlive their parent).
    if (biddingFrame)
        delete biddingFrame->GetWindow();
    if (trickLists)
        delete trickLists->GetFrameWindow();
    // These objects are separate from their windows. They go after the frame windows because
    // GetWindow and GetFrameWindow are still asked through them above; the docked windows are
    // children of this panel and go with it.
    delete biddingPanel;
    delete biddingFrame;
    delete trickLists;
}

// Forgets the children without deleting them, so it may only run before they are made. The null
// pointers are what the checks throughout the class test for.
void TablePanel::Init()
{
    playArea = nullptr;
    for (HandPanel*& h : hand)
        h = nullptr;
    frameBiddingPanel = nullptr;
    biddingPanel = nullptr;
    biddingFrame = nullptr;
    trickLists = nullptr;
    trickCounter = nullptr;
    carouselStatus = nullptr;
    statusStrip = nullptr;
    quickMenu = nullptr;
    endRoundPanel = nullptr;
    endRound = nullptr;
    gameInfo = nullptr;
    scoreInfo = nullptr;
}

bool TablePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                        const wxString& name)
{
    const CConfig* config = GetConfig();
    if (config)
        SetBackgroundColour(ToColour(config->GetBackgroundColour()));
    // Fonts are derived from the parent, one size level up and bold. UpdateFontsAndSizes later
    // sets the same level in normal weight.
    SetFont(RelativeFont(parent, 1, Fonts::WEIGHT_BOLD));
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    // The theme paints the table's colour; no erase event (and no drawing context made for one)
    // first at every paint.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    // Runs the derived class's version first, which makes the hands and the play area and then
    // comes back to TablePanel::CreateControls.
    CreateControls();
    SetName("TablePanel");
    return true;
}

void TablePanel::CreateControls()
{
    // The derived class must have made its children by now, and the delegate must be set, since it
    // is copied into the hands, the play area and the information panels below.
    wxASSERT(hand[0] && playArea && delegate);
    // The hands and the play area report to the controller.
    for (HandPanel* h : hand)
        if (h)
            h->controller = delegate;
    playArea->delegate = delegate;

    // The information panels.
    gameInfo = new GameInfoPanel;
    gameInfo->Create(this, ID_INFO, wxDefaultPosition, wxSize(400, 300), 0);
    gameInfo->SetTableController(delegate);
    scoreInfo = new ScoreInfoPanel;
    scoreInfo->Create(this, ID_INFO, wxDefaultPosition, wxSize(400, 300), 0);
    scoreInfo->SetTableController(delegate);
    trickCounter = new TrickCounterPanel(this, ID_TRICK_COUNTER, wxDefaultPosition, wxSize(400, 300), 0);
    // The counter holds a plain pointer to the history, so SetBoard and ClearBoard have to renew
    // or drop it.
    trickCounter->history = delegate ? delegate->GetHistory() : nullptr;

    // The auction lists, from the main window's maker.
    const CConfig* config = GetConfig();
    if (TableListMaker* maker = GetTableListMaker()) {
        biddingFrame = maker->CreateBiddingFrame(this);
        // The frame's list is kept beside the docked one because both are fed with the same calls
        // and histories, whichever of them is on view.
        frameBiddingPanel = biddingFrame ? biddingFrame->GetList() : nullptr;
        biddingPanel = maker->CreateBiddingPanel(this);
        // Only the docked list's visibility is set here. The frame stays as its maker left it
        // until ShowBidding or DockBidding changes it.
        if (biddingPanel)
            biddingPanel->GetWindow()->Show(config && config->DockBidding);
    }
    // The trick lists, docked by the setting (the maker shows the docked one or not).
    trickLists = MakeTrickLists(this);

    // The quick-match status strip, the quick menu and the end-of-round panel, hidden until
    // the table controller shows them.
    CarouselPanelMaker* carouselMaker = GetCarouselPanelMaker();
    // Without this maker the status strip and the end-of-round panel stay null and the code that
    // uses them skips them. The quick menu does not depend on the maker.
    if (carouselMaker) {
        statusStrip = carouselMaker->CreateStatusPanel(this);
        carouselStatus = statusStrip ? statusStrip->GetWindow() : nullptr;
    }
    quickMenu = new QuickMenuPanel;
    quickMenu->Create(this, ID_QUICK_MENU, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN);
    quickMenu->Hide();
    if (carouselMaker) {
        endRound = carouselMaker->CreateEndRoundPanel(this, delegate);
        endRoundPanel = endRound ? endRound->GetWindow() : nullptr;
    }

    // Comes after all children are made, so that the first layout can place each of them.
    LayoutChildren();

    // A click anywhere on the table's own parts reaches the table panel.
    std::vector<wxWindow*> clickable = {this, playArea, gameInfo, scoreInfo, trickCounter};
    if (biddingPanel)
        clickable.push_back(biddingPanel->GetWindow());
    if (trickLists && trickLists->GetDockedWindow())
        clickable.push_back(trickLists->GetDockedWindow());
    // Mouse events do not travel up to the parent window in wxWidgets, so a binding on the panel
    // alone would miss clicks on its children.
    for (wxWindow* window : clickable) {
        if (!window)
            continue;
        window->Bind(wxEVT_RIGHT_DOWN, &TablePanel::OnMouse, this);
        window->Bind(wxEVT_LEFT_DOWN, &TablePanel::OnMouse, this);
        window->Bind(wxEVT_LEFT_UP, &TablePanel::OnMouse, this);
    }
    // The play area is the only child whose own double click is bound here; the hands report
    // theirs through the callback below.
    playArea->Bind(wxEVT_LEFT_DCLICK, &TablePanel::OnMouse, this);
    for (HandPanel* h : hand)
        if (h) {
            // Of the plain button events only the release is taken from a hand. Presses and right
            // clicks on it do not reach OnMouse through this binding.
            h->Bind(wxEVT_LEFT_UP, &TablePanel::OnMouse, this);
            // A double click on the hand's free area counts as one on the table.
            h->onFreeAreaDoubleClick = [this](wxMouseEvent& event) { OnMouse(event); };
        }
}

// ---- layout ----

TablePanel::Placement TablePanel::Place(const wxSize& client, const Sizes& sizes, int S)
{
    // Works from its arguments alone and moves nothing. Worked example for the steps below: client
    // 1000 x 800, play area 200 x 200, hand 300 x 120, review width 250, S = 5.
    const int W = client.x, H = client.y;
    const int Pw = sizes.play.x, Ph = sizes.play.y;
    const int Hw = sizes.hand.x, Hh = sizes.hand.y;
    const int Ih = sizes.infoHeight, Rw = sizes.reviewWidth;
    const int Ew = sizes.endRound.x, Eh = sizes.endRound.y;
    Placement p;

    // The centre of the table: below the top hand, halfway down the room left under the bottom hand.
    const int cx = Trunc(W * 0.5);
    // The highest centre that still leaves 8 pixels above the top hand: 120 + 5 + 8 + 100 = 233.
    const int cy0 = Trunc(Hh + S + 8 + Ph * 0.5);
    // The room below the bottom hand counts only after another hand height plus S is taken off:
    // 800 - (250 + 100 + 233) = 217. Half of it lowers the centre from 233 to 341. With no such
    // room the table stays at the top.
    const int extra = Trunc(H - (2 * (Hh + S) + Ph * 0.5 + cy0));
    const int cy = extra <= 0 ? cy0 : Trunc(cy0 + extra * 0.5);
    p.centre = wxPoint(cx, cy);

    // The play area around the centre.
    const int px = Trunc(cx - Pw * 0.5), py = Trunc(cy - Ph * 0.5);
    p.play = wxPoint(px, py);

    // The four hands around the play area, north first.
    const int hx = Trunc(px - (Hw - Pw) * 0.5);
    // Side hands are centred on the play area's height: py is 241, so sy = 241 + 40 = 281, and the
    // bottom hand starts at by = 446.
    const int sy = Trunc(py - (Hh - Ph) * 0.5);
    const int by = py + Ph + S;
    p.hands[0] = wxPoint(hx, py - (Hh + S));
    p.hands[1] = wxPoint(px + Pw + S, sy);
    p.hands[2] = wxPoint(hx, by);
    p.hands[3] = wxPoint(px - (Hw + S), sy);

    // The trick counter below the bottom hand.
    const int ty = by + Hh + std::max(S, 8);
    // Takes all the height that is left, here 800 - 574 = 226. In a low window this goes negative,
    // so the caller has to clamp it.
    p.trickCounter = wxRect(hx, ty, Hw, H - ty);

    // The information panels in the top corners, beside the top hand.
    const int side = Half(W - 32 - Hw);
    const int iw = std::min(side, Rw);
    // The inner min puts the panel at the left margin, but no closer than 8 pixels to the top
    // hand. The outer max stops it from drifting more than half a hand width away. Here it is
    // max(-50, min(8, 92)) = 8.
    const int lx = std::max(hx - Trunc(Hw * 0.5) - iw, std::min(Rw - iw + 8, hx - 8 - iw));
    // The mirror case on the right: min(800, max(742, 658)) = 742, which leaves 8 pixels to the
    // window's edge.
    const int rx = std::min(hx + Trunc(Hw * 1.5), std::max(W - 8 - Rw, hx + Hw + 8));
    p.gameInfo = wxRect(lx, 8, iw, Ih);
    p.scoreInfo = wxRect(rx, 8, iw, Ih);

    // The auction and trick lists below them, each as wide as the room beside the bottom hand allows.
    const int rw = std::min(side + 1, Rw);
    // Reaches down to 8 pixels above the lower edge, here 346 high, but is never lower than a
    // hand.
    const int lh = std::max(H - by - 8, Hh);
    // Lined up with the right edge of the game information panel, so that any difference in width
    // shows on the outer side.
    p.biddingList = wxRect(lx + iw - rw, by, rw, lh);
    p.tricksList = wxRect(rx, by, rw, lh);

    // The end-of-round panel over the centre.
    p.endRound = wxRect(cx - Half(Ew), cy - Half(Eh), Ew, Eh);
    return p;
}

// Counts places clockwise from the top. With chair 3 at the top, chair 1 gives (1 - 3 + 4) % 4 =
// 2, the bottom place. Adding 4 keeps the result from going negative. DoLayout uses the reverse
// mapping.
int TablePanel::PlaceOfChair(const Chair& chair) const
{
    const int top = topChair.isPlayer() ? int(topChair) : 0;
    return (int(chair) - top + 4) % 4;
}

// Uses the spacing of the last DoLayout call, so the answer follows the layout in use.
int TablePanel::GetNeededHeight() const
{
    return NeededHeight(layoutSpacing, trickCounter != nullptr);
}

int TablePanel::NeededHeight(int S, bool withTrickCounter)
{
    const CConfig* config = GetConfig();
    if (!config)
        return 0;
    // Must stay in step with Place, whose vertical sums are repeated here.
    const int Hh = config->GetHandPanelSize().height, Ph = config->GetPlayPanelSize().height;
    // Where the layout puts the lower hand when the panel has no height to spare.
    const int by = Hh + S + 8 + Ph + S;
    // With hand height 120, play height 200 and S = 5, by is 338 and the need is 466, including 8
    // pixels below the hand.
    int need = by + Hh + 8;
    // The trick counter below the lower hand: as tall as its cards standing, which follows its width.
    if (withTrickCounter)
        need = std::max(need, by + Hh + std::max(S, 8) +
                                  TrickCounterPanel::ComputeMetrics(config->GetHandPanelSize().width).L + 2);
    return need;
}

void TablePanel::DoLayout(int spacing)
{
    // Kept even when the layout stops early, because GetNeededHeight reads it.
    layoutSpacing = spacing;
    // A size event may come before the derived class has made its play area; there is nothing to
    // place then.
    if (!playArea)
        return;
    const CConfig* config = GetConfig();
    if (!config)
        return;
    Sizes sizes;
    sizes.play = ToSize(config->GetPlayPanelSize());
    sizes.hand = ToSize(config->GetHandPanelSize());
    sizes.infoHeight = config->GetInfoPanelSize().height;
    // A negative height in the settings means that the score panel's present height is taken, or
    // 300 without a score panel.
    if (sizes.infoHeight < 0) {
        sizes.infoHeight = scoreInfo ? scoreInfo->GetSize().y : 300;
        // Never lower than the panels' rows need at their width (a long header takes two lines).
        for (InfoPanel* panel : {static_cast<InfoPanel*>(gameInfo), static_cast<InfoPanel*>(scoreInfo)})
            if (panel && panel->GetSizer())
                sizes.infoHeight = std::max(sizes.infoHeight, panel->GetSizer()->GetMinSize().y);
    }
    sizes.reviewWidth = config->GetReviewPanelSize().width;
    // IncTo raises width and height separately: 300 x 200 with a best size of 250 x 260 becomes
    // 300 x 260.
    sizes.endRound = ToSize(config->GetEndRoundPanelSize());
    // At least what the panel's contents need (the smallest size sets no size at all).
    if (endRoundPanel)
        sizes.endRound.IncTo(endRoundPanel->GetBestSize());
    Placement p = Place(GetClientSize(), sizes, spacing);
    // In a narrow window Place can return negative widths, for example when the client is less
    // than a hand plus 32 pixels wide.
    for (wxRect* rect : {&p.gameInfo, &p.scoreInfo, &p.biddingList, &p.tricksList, &p.endRound})
        *rect = Clamped(*rect);

    playArea->Move(p.play);
    // The top chair at the top, the others clockwise.
    const int top = topChair.isPlayer() ? int(topChair) : 0;
    // Place i gets the hand of chair (top + i) % 4. The hand array itself keeps its chair order,
    // so turning the table only moves windows.
    for (int i = 0; i < 4; ++i)
        if (HandPanel* h = hand[(top + i) % 4]) {
            h->Move(p.hands[i]);
            h->Refresh(false);
        }
    if (trickCounter)
        trickCounter->SetSize(Clamped(p.trickCounter));
    // The information panels, resized only when their place changes.
    using InfoPlace = std::pair<wxWindow*, wxRect>;
    for (const InfoPlace& entry : {InfoPlace(gameInfo, p.gameInfo), InfoPlace(scoreInfo, p.scoreInfo)}) {
        if (!entry.first)
            continue;
        entry.first->Move(entry.second.GetPosition());
        if (entry.first->GetSize() != entry.second.GetSize()) {
            entry.first->SetSize(entry.second.GetSize());
            entry.first->Refresh(false);
        }
    }
    // The docked auction and trick lists.
    wxWindow* dockedBidding = biddingPanel ? biddingPanel->GetWindow() : nullptr;
    wxWindow* dockedTricks = trickLists ? trickLists->GetDockedWindow() : nullptr;
    if (dockedBidding)
        dockedBidding->Move(p.biddingList.GetPosition());
    if (dockedTricks)
        dockedTricks->Move(p.tricksList.GetPosition());
    // Both lists are given the same width and height by Place, so a new size of the bidding list
    // also stands for one of the trick list. With no docked bidding list, the trick list is sized
    // at every layout.
    if (dockedBidding && dockedBidding->GetSize() != p.biddingList.GetSize()) {
        dockedBidding->SetSize(p.biddingList.GetSize());
        if (dockedTricks)
            dockedTricks->SetSize(p.tricksList.GetSize());
    } else if (!dockedBidding && dockedTricks) {
        dockedTricks->SetSize(p.tricksList.GetSize());
    }
    // The quick-match status and the quick menu in the place of the lists.
    if (carouselStatus)
        carouselStatus->SetSize(p.biddingList);
    if (quickMenu) {
        // A move alone sends no size event that would arrange the contents, so the menu is laid
        // out here when its place changes.
        if (quickMenu->GetPosition() != p.tricksList.GetPosition()) {
            quickMenu->Move(p.tricksList.GetPosition());
            quickMenu->Layout();
        }
        quickMenu->SetSize(p.tricksList.GetSize());
    }
    // The end-of-round panel.
    if (endRoundPanel) {
        if (endRoundPanel->GetPosition() != p.endRound.GetPosition()) {
            endRoundPanel->Move(p.endRound.GetPosition());
            endRoundPanel->Layout();
        }
        endRoundPanel->SetSize(p.endRound.GetSize());
    }
    Refresh(false);
}

void TablePanel::OnSize(wxSizeEvent& event)
{
    // The children are placed before the debug text is drawn, so the text shows sizes for a
    // finished layout.
    LayoutChildren();
    TableHost* host = delegate ? delegate->GetHost() : nullptr;
    // In debug mode the size of the top-level window and, 30 pixels lower, that of this panel are
    // written at the centre.
    if (host && host->IsDebug()) {
        wxClientDC dc(this);
        const wxSize size = dc.GetSize();
        const wxColour background = GetBackgroundColour();
        dc.SetPen(wxPen(background));
        dc.SetBrush(wxBrush(background));
        dc.DrawRectangle(size.x - 70, size.y - 30, 70, 30);
        const wxSize frame = wxGetTopLevelParent(this)->GetSize();
        dc.DrawText(wxString::Format("%d x %d", frame.x, frame.y), size.x / 2, size.y / 2);
        dc.DrawText(wxString::Format("%d x %d", GetSize().x, GetSize().y), size.x / 2, size.y / 2 + 30);
    }
    event.Skip();
}

void TablePanel::UpdateFontsAndSizes()
{
    const CConfig* config = GetConfig();
    // The background and the fonts from the settings.
    if (config)
        SetBackgroundColour(ToColour(config->GetBackgroundColour()));
    wxWindow* parent = GetParent();
    // Both fonts start from the parent's font. Starting from the panel's own would raise it by
    // another level at each call.
    const wxFont small = RelativeFont(parent, 0, Fonts::WEIGHT_NORMAL);
    const wxFont large = RelativeFont(parent, 1, Fonts::WEIGHT_NORMAL);
    SetFont(large);
    if (config)
        SetMinSize(ToSize(config->GetTableSize()));
    if (scoreInfo)
        scoreInfo->UpdateGUI();
    if (gameInfo)
        gameInfo->UpdateGUI();
    for (TableList* list : Lists())
        list->ApplyFont(small);
    if (trickLists)
        trickLists->ApplyFont(small);
    if (quickMenu)
        quickMenu->UpdateGUI();
    if (statusStrip)
        statusStrip->UpdateGUI();
    if (endRound)
        endRound->UpdateGUI();
    if (trickLists)
        trickLists->UpdateGUI();
    if (biddingFrame)
        biddingFrame->UpdateGUI();
    // Comes last because the new fonts and contents can change the heights that DoLayout asks the
    // information panels for.
    LayoutChildren();
}

// Leaves out null entries, so callers can loop without checks. The trick lists have their own
// interface and are handled apart.
std::vector<TableList*> TablePanel::Lists() const
{
    std::vector<TableList*> lists;
    for (TableList* list : {biddingPanel, frameBiddingPanel})
        if (list)
            lists.push_back(list);
    return lists;
}

History* TablePanel::CurrentHistory() const
{
    return delegate ? delegate->GetHistory() : nullptr;
}

// ---- board content ----

void TablePanel::SetBoard()
{
    for (HandPanel* h : hand)
        if (h)
            h->SetHistory(nullptr);
    if (playArea)
        playArea->SetBoard();
    // Null makes the auction lists follow the game's current history; ClearHistory in ClearBoard
    // is what empties them.
    for (TableList* list : Lists())
        list->SetHistory(nullptr);
    if (trickLists)
        trickLists->SetHistory(nullptr);
    if (gameInfo)
        gameInfo->SetBoard();
    if (scoreInfo)
        scoreInfo->SetBoard();
    if (trickCounter) {
        // A new board may come with another history object, so the pointer is fetched again each
        // time.
        trickCounter->history = CurrentHistory();
        trickCounter->Refresh(false);
    }
}

// Draws the same board again from data the children already have; no history is exchanged here.
void TablePanel::RefreshBoard()
{
    for (HandPanel* h : hand)
        if (h)
            h->RedrawCards();
    if (playArea)
        playArea->RefreshBoard();
    if (gameInfo)
        gameInfo->UpdateAll();
    if (scoreInfo)
        scoreInfo->UpdateAll();
    for (TableList* list : Lists())
        list->Refill();
    if (trickLists)
        trickLists->Refill();
}

void TablePanel::ClearBoard()
{
    // Goes through ShowTricks, so the docking setting is passed along as for any other request to
    // hide the tricks.
    ShowTricks(false);
    for (HandPanel* h : hand)
        if (h)
            h->ClearHand();
    if (playArea)
        playArea->ClearBoard();
    for (TableList* list : {frameBiddingPanel, biddingPanel})
        if (list)
            list->ClearHistory();
    if (trickLists)
        trickLists->ClearHistory();
    if (gameInfo)
        gameInfo->Clear();
    if (scoreInfo)
        scoreInfo->Clear();
    if (trickCounter) {
        // Drops the pointer so that the counter does not draw from a history that may be gone by
        // its next paint.
        trickCounter->history = nullptr;
        trickCounter->Refresh(false);
    }
    if (endRoundPanel)
        endRoundPanel->Hide();
}

void TablePanel::Reset()
{
    // The board is cleared first; the users, the score and the floating lists, which ClearBoard
    // leaves alone, follow.
    ClearBoard();
    for (HandPanel* h : hand)
        if (h) {
            h->SetUser(nullptr);
            h->HideCards();
        }
    if (scoreInfo)
        scoreInfo->ResetScore();
    if (biddingFrame)
        biddingFrame->ShowAtStoredPosition(false);
    if (trickLists)
        trickLists->Reset();
}

void TablePanel::AddBid(const Bid& call)
{
    // The docked and the framed list both get the call, so either is up to date when the user
    // switches between them.
    for (TableList* list : {frameBiddingPanel, biddingPanel})
        if (list)
            list->AddBid(call);
    if (gameInfo) {
        gameInfo->UpdateContract();
        // The call that closes the auction also starts the tricks row at 0, before the lead.
        gameInfo->UpdateTricks();
    }
    if (trickCounter)
        trickCounter->Refresh(false);
    // Comes after the lists and the panels have the call. All hands are asked, since one move can
    // matter to more than the hand that made it.
    for (HandPanel* h : hand)
        if (h)
            h->CheckAfterMove();
}

void TablePanel::AddCard(const Card& card, const Chair& chair)
{
    if (playArea)
        playArea->AddCard(card, chair);
    // Other chair values, such as CHAIR_NONE, are not valid indexes into hand, so isPlayer has to
    // be tested first.
    if (chair.isPlayer() && hand[chair])
        hand[chair]->RemoveCard(card);
    if (trickLists)
        trickLists->Play();
    if (gameInfo)
        gameInfo->UpdateTricks();
    for (HandPanel* h : hand)
        if (h)
            h->CheckAfterMove();
    if (trickCounter)
        trickCounter->Refresh(false);
}

// Shows the card as played and takes it out of the hand, but leaves the trick lists, the counts
// and the hands' checks to AddCard.
void TablePanel::AddPendingCard(const Card& card, const Chair& chair)
{
    if (playArea)
        playArea->AddPendingCard(card, chair);
    if (chair.isPlayer() && hand[chair])
        hand[chair]->RemoveCard(card);
}

void TablePanel::ShowHand(const Chair& chair, const Card* cards)
{
    // Requests for a chair that is not a player, or that has no hand panel, are ignored without an
    // error.
    if (!chair.isPlayer() || !hand[chair])
        return;
    hand[chair]->ShowCards();
    hand[chair]->UpdateCards(cards);
}

void TablePanel::SetHandVisible(const Chair& chair, bool visible)
{
    if (!chair.isPlayer() || !hand[chair])
        return;
    if (visible)
        hand[chair]->ShowCards();
    else
        hand[chair]->HideCards();
}

void TablePanel::ReloadHand(const Chair& chair)
{
    if (chair.isPlayer() && hand[chair])
        hand[chair]->RedrawCards();
}

void TablePanel::RefreshAll()
{
    // Refresh only marks the windows for a later paint, and false leaves out the erasing. No
    // content is reloaded.
    Refresh(false);
    for (HandPanel* h : hand)
        if (h)
            h->Refresh(false);
    if (playArea)
        playArea->Refresh(false);
}

void TablePanel::UpdateControls()
{
    if (scoreInfo)
        scoreInfo->RefreshScore();
    if (quickMenu)
        quickMenu->UpdateButtons();
}

void TablePanel::RefreshInfo()
{
    if (gameInfo)
        gameInfo->UpdateAll();
    for (HandPanel* h : hand)
        if (h)
            h->Refresh(false);
}

void TablePanel::ShowQuickMenu(bool show)
{
    if (quickMenu)
        quickMenu->Show(show);
}

// ---- the score panel ----

void TablePanel::SetTableScore(int played, int northSouth, int eastWest, int average, int last)
{
    // This and the four methods below pass straight to the score panel. The table keeps no copy of
    // the values, so a call made before that panel exists is lost.
    if (scoreInfo)
        scoreInfo->UpdateScore(played, northSouth, eastWest, average, last);
}

void TablePanel::ResetScore()
{
    if (scoreInfo)
        scoreInfo->ResetScore();
}

void TablePanel::StartRoundTimer(int seconds)
{
    if (scoreInfo)
        scoreInfo->StartCountdown(seconds);
}

void TablePanel::SetTournamentMode(bool tournament)
{
    if (scoreInfo)
        scoreInfo->SetTournamentMode(tournament);
}

void TablePanel::UpdateCompetition(const Tournament& tournament)
{
    if (scoreInfo)
        scoreInfo->UpdateCompetition(tournament);
}

// ---- players ----

void TablePanel::SetPlayer(User* user, const Chair& chair)
{
    if (!chair.isPlayer() || !hand[chair])
        return;
    // The hand panel is where the table keeps the user: GetUser reads it back from there. A null
    // user empties the seat, and the lists then get an empty name.
    hand[chair]->SetUser(user);
    const wxString name = user ? user->loginName : wxString();
    for (TableList* list : Lists())
        list->SetPlayerName(name, chair);
    if (trickLists)
        trickLists->SetPlayerName(name, chair);
}

void TablePanel::RemovePlayer(User* user)
{
    // The place is found through the user's own seat, so this has to be called before that seat is
    // cleared; afterwards it does nothing.
    if (!user || !user->seat.isPlayer())
        return;
    const Chair chair = user->seat;
    if (hand[chair])
        hand[chair]->SetUser(nullptr);
    for (TableList* list : Lists())
        list->SetPlayerName(wxString(), chair);
    if (trickLists)
        trickLists->SetPlayerName(wxString(), chair);
}

void TablePanel::ClearPlayers()
{
    // Goes by chair and not by user, so it also clears a seat whose user has already changed
    // chairs.
    for (int i = 0; i < 4; ++i) {
        if (hand[i])
            hand[i]->SetUser(nullptr);
        for (TableList* list : Lists())
            list->SetPlayerName(wxString(), Chair(i));
        if (trickLists)
            trickLists->SetPlayerName(wxString(), Chair(i));
    }
}

User* TablePanel::GetUser(const Chair& chair) const
{
    return chair.isPlayer() && hand[chair] ? hand[chair]->GetUser() : nullptr;
}

wxString TablePanel::GetPlayerName(const Chair& chair) const
{
    return chair.isPlayer() && hand[chair] ? hand[chair]->GetName() : wxString();
}

// ---- turning the table ----

void TablePanel::ArrangeChairs()
{
    wxASSERT(delegate);
    // wxASSERT reports but does not leave the function, so the check is needed as well.
    if (!delegate)
        return;
    const Chair top = delegate->GetTopChair();
    if (top == topChair)
        return;
    // Stored before the layout, since DoLayout reads it to pick the hand for each place. An
    // unchanged chair has already returned above and costs no new layout.
    topChair = top;
    LayoutChildren();
    for (TableList* list : Lists())
        list->SetBottomChair(topChair);
    if (trickLists)
        trickLists->SetBottomChair(topChair);
    if (trickCounter) {
        trickCounter->chair = topChair;
        trickCounter->Refresh(false);
    }
}

// ---- auction and trick lists ----

bool TablePanel::ShowBidding(bool show)
{
    // The auction cannot be hidden while bidding is going on. False reports that refusal; every
    // other path returns true, even when there was no list to show.
    if (!show && delegate && delegate->IsBiddingPhase())
        return false;
    const CConfig* config = GetConfig();
    // The setting picks the place, so only the docked list or only the frame is changed.
    if (config && config->DockBidding) {
        wxWindow* docked = biddingPanel ? biddingPanel->GetWindow() : nullptr;
        if (docked && docked->IsShown() != show) {
            docked->Show(show);
            Layout();
        }
    } else if (biddingFrame) {
        biddingFrame->ShowAtStoredPosition(show);
    }
    return true;
}

void TablePanel::ShowTricks(bool show)
{
    const CConfig* config = GetConfig();
    // Only the wish and the docking setting are passed on; the trick lists choose between their
    // own windows.
    if (trickLists)
        trickLists->ShowTricks(show, config && config->DockTricks);
}

namespace {

// Moves a list between its docked place and its frame.
void Dock(bool dock, TableList* docked, TableListFrame* frame)
{
    wxWindow* window = docked ? docked->GetWindow() : nullptr;
    if (!window || !frame)
        return;
    // Moves the list only if it is on view in the place it leaves. A hidden list stays hidden, so
    // changing the setting does not open it.
    if (dock) {
        if (frame->IsAwayFromStoredPosition()) {
            frame->ShowAtStoredPosition(false);
            window->Show();
        }
    } else if (window->IsShown()) {
        frame->ShowAtStoredPosition(true);
        window->Hide();
    }
}

} // namespace

void TablePanel::DockBidding(bool dock)
{
    Dock(dock, biddingPanel, biddingFrame);
}

void TablePanel::DockTricks(bool dock)
{
    if (trickLists)
        trickLists->DockTricks(dock);
}

bool TablePanel::IsBiddingShown() const
{
    wxWindow* docked = biddingPanel ? biddingPanel->GetWindow() : nullptr;
    // Either place counts as shown, whatever the docking setting says.
    return (docked && docked->IsShown()) || (biddingFrame && biddingFrame->IsAwayFromStoredPosition());
}

bool TablePanel::AreTricksShown() const
{
    return trickLists && trickLists->IsShown();
}

bool TablePanel::ShowPreviousTrick(bool show)
{
    if (!playArea)
        return false;
    // The result tells whether the previous trick is on view, so false after switching back to the
    // current trick is not a failure.
    if (show)
        return playArea->ShowPreviousTrick();
    playArea->ShowCurrentTrick();
    return false;
}

bool TablePanel::IsShowingPreviousTrick() const
{
    return playArea && playArea->showingPrevious;
}

// ---- mouse and popup menu ----

void TablePanel::OnMouse(wxMouseEvent& event)
{
    TableHost* host = delegate ? delegate->GetHost() : nullptr;
    const User* me = ModelOwnUser();
    // Without an own user the chair is CHAIR_NONE, and a double click then does nothing beyond the
    // normal handling.
    const Chair own = me ? me->seat : CHAIR_NONE;
    // The first press of a double click arrives as an ordinary LeftDown. If the previous trick is
    // on view, that press puts it away and the double click brings it back.
    if (event.LeftDClick()) {
        // Players and spectators look at the last trick, while a visitor's double click asks for a
        // spectator's place.
        if (host && (own.isPlayer() || own == CHAIR_SPECTATOR))
            host->ShowPreviousTrick(true);
        else if (host && own == CHAIR_VISITOR)
            host->Sit(CHAIR_SPECTATOR);
    } else if (event.LeftDown()) {
        if (host && IsShowingPreviousTrick())
            host->ShowPreviousTrick(false);
    } else if (event.LeftUp()) {
        if (host)
            host->FocusOnChat();
    } else if (event.RightDown()) {
        ShowPopupMenu();
    }
    // Lets the clicked window go on with its own handling; without this the bound handler would
    // swallow the event.
    event.Skip();
}

TablePanel::PopupState TablePanel::PopupRules(const History* history, const User* me, bool showingPrevious)
{
    PopupState state;
    // Before the auction is closed the state keeps its default values, whoever is asking.
    if (!history || !history->auctionClosed)
        return state;
    const Chair own = me ? me->seat : CHAIR_NONE;
    const bool viewer = own.isPlayer() || own == CHAIR_SPECTATOR;
    // Needs at least one finished trick for either side: 0 and 1 is enough, 0 and 0 is not.
    // Players and spectators qualify, visitors do not.
    state.previousEnabled = history->tricksNS + history->tricksEW > 0 && viewer;
    state.previousChecked = showingPrevious;
    // An operator may claim from any chair; among the players only the declarer may.
    state.claimEnabled = me && (me->isOperator || (own.isPlayer() && history->declarer == own));
    return state;
}

void TablePanel::ShowPopupMenu()
{
    const History* history = CurrentHistory();
    if (!history)
        return;
    const PopupState state = PopupRules(history, ModelOwnUser(), IsShowingPreviousTrick());
    wxMenu menu;
    menu.Append(ID_POPUP_CLAIM, TextOrKey("FMAIN_MENU_PLAYING_CLAIM"));
    menu.AppendCheckItem(ID_POPUP_PREVIOUS_TRICK, TextOrKey("FMAIN_MENU_PLAYING_VIEW_PREVIOUS_TRICK"));
    menu.Enable(ID_POPUP_CLAIM, state.claimEnabled);
    menu.Enable(ID_POPUP_PREVIOUS_TRICK, state.previousEnabled);
    menu.Check(ID_POPUP_PREVIOUS_TRICK, state.previousChecked);
    // Blocks until the menu closes, so the local menu object lives long enough. The choice arrives
    // in OnPopupCommand.
    PopupMenu(&menu);
}

void TablePanel::OnPopupCommand(wxCommandEvent& event)
{
    const History* history = CurrentHistory();
    TableHost* host = delegate ? delegate->GetHost() : nullptr;
    // The history is fetched again instead of being kept from the time the menu was opened.
    if (!history || !history->auctionClosed || !host)
        return;
    // Switches from what the play area shows now, so the same entry turns the view on and off.
    if (event.GetId() == ID_POPUP_PREVIOUS_TRICK && history->tricksNS + history->tricksEW > 0)
        host->ShowPreviousTrick(!IsShowingPreviousTrick());
    else if (event.GetId() == ID_POPUP_CLAIM)
        host->OfferClaim();
}

// ---- the two layouts ----

namespace {

// The two table layouts differ only in the hand and play classes and the hand style. Hand needs a
// default constructor followed by Create, while Play creates its window in the constructor.
template <class Hand, class Play> void CreateLayoutChildren(TablePanel& panel, long handStyle)
{
    const CConfig* config = GetConfig();
    const wxSize handSize = config ? ToSize(config->GetHandPanelSize()) : wxDefaultSize;
    const wxSize playSize = config ? ToSize(config->GetPlayPanelSize()) : wxDefaultSize;
    for (int i = 0; i < 4; ++i) {
        auto* h = new Hand;
        h->Create(&panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, handStyle);
        h->SetChair(Chair(i));
        h->SetMinSize(handSize);
        h->SetSize(handSize);
        // Index and chair number are the same, which lets the rest of the class write hand[chair].
        panel.hand[i] = h;
    }
    auto* play = new Play(&panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    play->SetMinSize(playSize);
    play->SetSize(playSize);
    panel.playArea = play;
}

void UpdateLayoutChildren(TablePanel& panel)
{
    const CConfig* config = GetConfig();
    // The four hands and the play area are made together, so the first hand stands for all of them
    // and the code below needs no further checks.
    if (!config || !panel.hand[0])
        return;
    const wxSize handSize = ToSize(config->GetHandPanelSize());
    for (HandPanel* h : panel.hand) {
        h->SetMinSize(handSize);
        h->SetSize(handSize);
        h->UpdateGUI();
    }
    const wxSize playSize = ToSize(config->GetPlayPanelSize());
    panel.playArea->SetMinSize(playSize);
    panel.playArea->SetSize(playSize);
    panel.playArea->UpdateGUI();
    panel.Layout();
}

} // namespace

bool CCTablePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    return TablePanel::Create(parent, id, pos, size, style, name);
}

void CCTablePanel::Init()
{
    TablePanel::Init();
}

void CCTablePanel::CreateControls()
{
    // Must come before the shared part, which asserts that these children exist and hooks them up
    // to the delegate and the mouse.
    CreateLayoutChildren<CCHandPanel, CCPlayPanel>(*this, wxCLIP_SIBLINGS);
    TablePanel::CreateControls();
}

void CCTablePanel::UpdateFontsAndSizes()
{
    // The shared part refreshes fonts, panels and positions; only then do the hands and the play
    // area take their new sizes.
    TablePanel::UpdateFontsAndSizes();
    UpdateLayoutChildren(*this);
}

bool DGTablePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          const wxString& name)
{
    return TablePanel::Create(parent, id, pos, size, style, name);
}

void DGTablePanel::Init()
{
    TablePanel::Init();
}

void DGTablePanel::CreateControls()
{
    // Same order as in CCTablePanel, but these hands are created without the sibling clipping
    // style.
    CreateLayoutChildren<DGHandPanel, DGPlayPanel>(*this, 0);
    TablePanel::CreateControls();
}

void DGTablePanel::UpdateFontsAndSizes()
{
    TablePanel::UpdateFontsAndSizes();
    UpdateLayoutChildren(*this);
}
