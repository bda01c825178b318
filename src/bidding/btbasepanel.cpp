/*
 * Builds the scrolled grid with its four seat headings, on which derived panels place their rows,
 * and keeps it laid out, coloured and scrolled to the end. Changes of history or seat go through
 * the virtual Refill, changes of name through UpdateLayout, which also refreshes the headings. The
 * list follows its end while autoScroll is set; scrolling by the user clears or restores that
 * flag, and a timer can restore it. A scroll wanted while the grid is off the screen waits in
 * scrollPending for the next paint.
 */
#include "bidding/btbasepanel.h"

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "bidding/biddingfonts.h"
#include "bidding/biddingmainwindow.h"
#include "model/game.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"

const char* const BTBasePanel::TABLE_PANEL_NAME = "TablePanel";

namespace {

wxString SeatName(int chair)
{
    if (g_stringTable)
        return g_stringTable->ChairText(chair);
    return StringTable().ChairText(chair);
}

using kestro::widgets::ToColour;

} // namespace

BTBasePanel::BTBasePanel()
{
    // Seat names stand in until SetPlayerName brings real ones.
    for (int chair = 0; chair < 4; ++chair)
        names[chair] = SeatName(chair);
}

BTBasePanel::~BTBasePanel()
{
    if (resumeTimer) {
        // The timer reports to this panel, so it must not outlive it.
        resumeTimer->Stop();
        delete resumeTimer;
    }
}

bool BTBasePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                         const wxString& name)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, name))
        return false;
    Bind(wxEVT_SIZE, &BTBasePanel::OnSize, this);
    Bind(wxEVT_PAINT, &BTBasePanel::OnPaint, this);
    Bind(wxEVT_TIMER, &BTBasePanel::OnResumeTimer, this, ID_RESUME_TIMER);
    // The order matters: the headings need the grid, and the colours and fonts go to the children
    // made before. The calls are virtual, so a derived class has to run Create once its own part
    // is constructed. Events are bound earlier, which is why OnSize checks for the grid.
    CreateControls();
    UpdateHeaders();
    ApplyColoursAndFonts();
    return true;
}

void BTBasePanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    gridWindow =
        new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxTAB_TRAVERSAL, "panel");
    gridWindow->SetBackgroundColour(*wxWHITE);
    // The theme paints the colour, without an erase event first.
    gridWindow->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    auto* gridWindowSizer = new wxBoxSizer(wxVERTICAL);
    gridWindow->SetSizer(gridWindowSizer);
    sizer->Add(gridWindow, 1, wxEXPAND | wxALL, 2);
    for (wxEventType type :
         {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
          wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
        gridWindow->Bind(wxEventTypeTag<wxScrollWinEvent>(type), &BTBasePanel::OnScroll, this);

    gridSizer = new wxFlexGridSizer(5, 0, 0);
    // Column 0 holds only spacers and does not grow; the four seat columns share the width
    // equally.
    for (int column = 1; column <= 4; ++column)
        gridSizer->AddGrowableCol(column, 1);
    gridWindowSizer->Add(gridSizer, 0, wxEXPAND | wxALL, 2);
    // This spacer and the four labels form the heading row. DropGridRows keeps the first
    // HEADING_ITEMS items, so that number has to agree with what is added here.
    gridSizer->AddSpacer(0);
    for (int i = 0; i < 4; ++i) {
        headers[i] = new LabelCtrl(gridWindow, wxID_ANY, SeatName(i), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE_HORIZONTAL, "label");
        headers[i]->SetForegroundColour(wxColour(0, 0, 170));
        gridSizer->Add(headers[i], 1, wxEXPAND);
    }

    wxWindow* parent = GetParent();
    // The parent's name picks the mode: inside the table panel the grid scrolls in the space it
    // gets, elsewhere scrolling is off and UpdateLayout fits the parent to the grid.
    inTablePanel = parent && parent->GetName() == TABLE_PANEL_NAME;
    if (inTablePanel) {
        gridWindowSizer->AddStretchSpacer();
        EnableScrolling(true);
    } else {
        EnableScrolling(false);
    }
    SetSizer(sizer);
    Layout();
    if (!resumeTimer)
        resumeTimer = new wxTimer(this, ID_RESUME_TIMER);
}

// Columns count from 1, as column 0 is the spacer. topChair stands second, with the seat before it
// on the left and its partner last; any number outside 1 to 3 gives the partner.
Chair BTBasePanel::ColumnChair(int column) const
{
    switch (column) {
    case 1:
        return topChair.Previous();
    case 2:
        return topChair;
    case 3:
        return topChair.Next();
    default:
        return topChair.Next().Next();
    }
}

void BTBasePanel::UpdateHeaders()
{
    // Nothing to label before CreateControls has run.
    if (!headers[0])
        return;
    wxFont bold = GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    const int width = GetSize().x;
    int wide = 0;
    {
        wxBitmap scratch(4, 4);
        wxMemoryDC dc(scratch);
        dc.SetFont(bold);
        // The width of 32 bold capitals decides for all four headings at once. At 8 pixels each
        // that is 256: a panel 257 wide shows full names, one of 256 only initials.
        wide = dc.GetTextExtent(wxString('E', 32)).x;
    }
    for (int i = 0; i < 4; ++i) {
        const Chair chair = ColumnChair(i + 1);
        wxString text;
        if (wide < width)
            text = names[int(chair)];
        else
            text = SeatName(chair).Left(1).Upper();
        headers[i]->SetFont(bold);
        // Setting an unchanged label would cost a needless redraw.
        if (headers[i]->GetLabel() != text)
            headers[i]->SetLabel(text);
    }
}

void BTBasePanel::SetHistory(History* shown)
{
    // Null asks for the history of the current game, and stays null when there is no main window
    // or game. To empty the list, use ClearHistory.
    if (shown == nullptr)
        if (BiddingMainWindow* main = GetBiddingMainWindow())
            if (Game* game = main->GetGame())
                shown = game->currentHistory;
    history = shown;
    Refill();
}

void BTBasePanel::ClearHistory()
{
    // Cleared once more (a seat taken, then a board started): nothing to do again.
    if (!history && IsBlank())
        return;
    history = nullptr;
    Refill();
}

void BTBasePanel::SetPlayerName(const wxString& name, const Chair& chair)
{
    if (!chair.isPlayer())
        return;
    // An empty name brings the seat's own name back.
    const wxString shown = name.empty() ? SeatName(chair) : name;
    // The same name again (a seat taken, then the board started) leaves the list as it is.
    if (names[int(chair)] == shown && headers[0])
        return;
    names[int(chair)] = shown;
    UpdateLayout();
}

void BTBasePanel::SetBottomChair(const Chair& chair)
{
    // A value that is no seat falls back to north. Every column changes its seat, so the rows are
    // filled anew.
    topChair = chair.isPlayer() ? chair : CHAIR_NORTH;
    Refill();
}

void BTBasePanel::EnableScrolling(bool enable)
{
    scrolling = enable;
    if (!gridWindow)
        return;
    gridWindow->EnableScrolling(enable, enable);
    // Vertical steps of 10 pixels, or 0 when off; ScrollToEnd takes 0 as a sign that there is
    // nothing to scroll.
    gridWindow->SetScrollRate(0, enable ? 10 : 0);
}

bool BTBasePanel::SetFont(const wxFont& font)
{
    if (gridWindow) {
        gridWindow->SetFont(font);
        // The base version by name: the virtual call would reach an override that may drop the
        // rows, as the auction grid's does.
        BTBasePanel::UpdateHeaders();
    }
    return wxPanel::SetFont(font);
}

void BTBasePanel::ApplyColoursAndFonts()
{
    wxColour background = GetBackgroundColour();
    wxColour text = GetForegroundColour();
    if (usePanelColours)
        if (const CConfig* config = GetConfig()) {
            background = ToColour(config->GetPanelColour());
            text = ToColour(config->GetPanelTextColour());
        }
    SetBackgroundColour(background);
    SetForegroundColour(text);
    if (gridWindow) {
        gridWindow->SetBackgroundColour(background);
        gridWindow->SetForegroundColour(text);
        // Headings and cells get only the background; the headings keep the text colour they were
        // made with.
        for (wxWindow* child : gridWindow->GetChildren())
            child->SetBackgroundColour(background);
    }
    // This call is virtual, so a derived panel passes the font on to its cells.
    SetFont(bidding::RelativeFont(GetParent(), 0, bidding::WEIGHT_NORMAL));
    if (const CConfig* config = GetConfig()) {
        const PixelSize review = config->GetReviewPanelSize();
        // Only the width comes from the configuration. The flag makes the default coordinates mean
        // the present position and height.
        SetSize(wxDefaultCoord, wxDefaultCoord, review.width, wxDefaultCoord, wxSIZE_USE_EXISTING);
    }
    UpdateLayout();
    Refresh();
}

void BTBasePanel::UpdateLayout()
{
    if (!gridWindow)
        return;
    // Taken before the layout, because a scrollbar that comes or goes changes this width, and the
    // panel is then repainted.
    const int widthBefore = gridWindow->GetClientSize().x;
    gridWindow->Layout();
    // Computes the virtual height from the new layout; ScrollToEnd reads it, so it has to come
    // first.
    gridWindow->FitInside();
    gridWindow->Refresh();
    wxWindow* parent = GetParent();
    // The parent's client area takes the panel's width and the grid's height plus 20: a grid 180
    // high gives 200.
    if (!inTablePanel && parent)
        parent->SetClientSize(GetClientSize().x, gridSizer->GetSize().y + 20);
    if (autoScroll)
        ScrollToEnd();
    if (gridWindow->GetClientSize().x != widthBefore)
        Refresh(true);
    // By name again, since the auction grid's override would destroy the cells just laid out.
    BTBasePanel::UpdateHeaders();
}

void BTBasePanel::DropGridRows()
{
    // No hidden cells are kept: the toolkit would warn about each one whenever the grid scrolls.
    while (gridSizer->GetItemCount() > HEADING_ITEMS) {
        const int last = static_cast<int>(gridSizer->GetItemCount()) - 1;
        // Read before Detach, which deletes the sizer item. Spacers have no window and are only
        // detached.
        wxWindow* window = gridSizer->GetItem(static_cast<size_t>(last))->GetWindow();
        gridSizer->Detach(last);
        if (window)
            window->Destroy();
    }
}

void BTBasePanel::ScrollToEnd()
{
    // The toolkit moves every child of a scrolled window when it scrolls, the hidden cells too,
    // and warns for each hidden one: a list that is not on the screen scrolls once it is painted.
    if (!gridWindow->IsShownOnScreen() || gridWindow->GetClientSize().y <= 0) {
        // OnPaint takes this up once the list is visible.
        scrollPending = true;
        return;
    }
    scrollPending = false;
    int unitX = 0;
    int unitY = 0;
    gridWindow->GetScrollPixelsPerUnit(&unitX, &unitY);
    if (unitY <= 0)
        return;
    const int virtualHeight = gridWindow->GetVirtualSize().y;
    // Rounded up to whole steps: a height of 205 with steps of 10 gives 21, not 20, so the last
    // rows are not cut off. The toolkit stops at the last page, and -1 leaves the horizontal
    // position.
    gridWindow->Scroll(-1, (virtualHeight + unitY - 1) / unitY);
}

wxSize BTBasePanel::DoGetBestSize() const
{
    // In the table panel the surroundings set the size, so no wish is given.
    if (inTablePanel || !gridSizer)
        return wxSize(-1, -1);
    const wxSize grid = gridSizer->GetSize();
    return wxSize(grid.x, grid.y + 10);
}

BTBasePanel::Look BTBasePanel::MakeLook() const
{
    Look look;
    look.rounded = roundedFrame;
    look.fill = GetBackgroundColour();
    // The surrounding and border colours are filled in only for the rounded frame; for a plain one
    // they keep their defaults and do not affect the look.
    if (roundedFrame) {
        wxWindow* parent = GetParent();
        look.around = parent ? parent->GetBackgroundColour() : GetBackgroundColour();
        look.border = *wxBLACK;
        if (const CConfig* config = GetConfig()) {
            look.border = ToColour(config->GetBorderColour());
            look.fill = ToColour(config->GetPanelColour());
        }
    }
    return look;
}

void BTBasePanel::DrawBackground(wxDC& dc, const Look& look, const wxSize& size)
{
    if (look.rounded) {
        // The corners outside the rounded rectangle show the parent's colour.
        dc.SetBackground(wxBrush(look.around));
        dc.Clear();
        dc.SetPen(wxPen(look.border, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(look.fill));
        dc.DrawRoundedRectangle(0, 0, size.x, size.y, 4);
    } else {
        dc.SetBackground(wxBrush(look.fill));
        dc.Clear();
    }
}

void BTBasePanel::Draw(wxDC& target)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner block ends the memory DC before the bitmap is drawn, as a bitmap still
        // selected into a DC must not be used elsewhere.
        wxMemoryDC dc(bitmap);
        DrawBackground(dc, MakeLook(), size);
    }
    target.DrawBitmap(bitmap, 0, 0);
}

void BTBasePanel::OnPaint(wxPaintEvent&)
{
    const auto drawn = [this](wxDC& dc, const Look& look) { DrawBackground(dc, look, GetClientSize()); };
    if (!kept.Paint(this, MakeLook(), drawn)) {
        wxPaintDC dc(this);
        Draw(dc);
    }
    if (scrollPending && autoScroll)
        CallAfter([this] {
            // Tested again because the user may have scrolled, or another scroll been done,
            // between the paint and this call.
            if (scrollPending && autoScroll)
                ScrollToEnd();
        });
}

void BTBasePanel::OnSize(wxSizeEvent& event)
{
    // The width decides between full names and initials.
    if (gridWindow)
        BTBasePanel::UpdateHeaders();
    Refresh(false);
    event.Skip();
}

void BTBasePanel::OnResumeTimer(wxTimerEvent& event)
{
    autoScroll = true;
    // The timer runs continuously, so it is stopped after its first tick. Nothing scrolls here;
    // the next UpdateLayout does that.
    resumeTimer->Stop();
    event.Skip();
}

void BTBasePanel::OnScroll(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    event.Skip();
    // The window scrolls after this handler: judge the position it ends at.
    CallAfter([this, type] { JudgeScroll(type); });
}

void BTBasePanel::JudgeScroll(wxEventType type)
{
    const int position = gridWindow->GetScrollPos(wxVERTICAL);
    const int thumb = gridWindow->GetScrollThumb(wxVERTICAL);
    const int range = gridWindow->GetScrollRange(wxVERTICAL);
    // Position 12 with a thumb of 8 in a range of 20 is the end.
    const bool atEnd = position + thumb >= range;
    bool on = false;
    // A jump to the bottom always resumes following. Moving down or releasing the thumb does so
    // only at the end; moving up or dragging suspends it.
    if (type == wxEVT_SCROLLWIN_BOTTOM)
        on = true;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN || type == wxEVT_SCROLLWIN_PAGEDOWN ||
             type == wxEVT_SCROLLWIN_THUMBRELEASE)
        on = atEnd;
    if (on) {
        autoScroll = true;
        ScrollToEnd();
        resumeTimer->Stop();
    } else {
        autoScroll = false;
        // The delay is in seconds, and each further scroll starts the wait anew. With 0 or less,
        // following resumes only when the user scrolls back to the end.
        if (resumeDelay > 0)
            resumeTimer->Start(resumeDelay * 1000, wxTIMER_CONTINUOUS);
        else
            resumeTimer->Stop();
    }
}
