/*
 * Shows a carousel's state at the table in two panels: a painted status strip, and an end-of-round
 * panel with labels and two buttons. Each registers as an observer of its carousel, whose
 * CarouselChanged call is turned into texts and button states. Clicks go to the delegate and
 * change nothing in the panel itself; the highlight follows the carousel's own seat flag. The
 * maker creates both panels hidden.
 */
#include "competitions/carouselpanels.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include "competitions/resulttexts.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/tablecontroller.h"
#include "widgets/buttonpanel.h"
#include "widgets/labelctrl.h"
#include "widgets/textblock.h"
#include "widgets/services.h"

using results::Text;

namespace {

using kestro::widgets::ToColour;

// Without settings the window's own colours stand in, so the panels can be painted before a
// configuration exists.
wxColour PanelColour(const wxWindow& window)
{
    const CConfig* config = GetConfig();
    return config ? ToColour(config->GetPanelColour()) : window.GetBackgroundColour();
}

wxColour BorderColour(const wxWindow& window)
{
    const CConfig* config = GetConfig();
    return config ? ToColour(config->GetBorderColour()) : window.GetForegroundColour();
}

// The delta goes to the font service; the fallback, the window's own font, takes no account of it.
wxFont ScaledFont(const wxWindow& window, int delta)
{
    if (Fonts* fonts = GetFonts())
        return fonts->GetScaledFont(delta, Fonts::WEIGHT_NORMAL);
    return window.GetFont();
}

// The rounded panel face on the parent's background, drawn off-screen and copied at once.
void DrawFace(wxWindow& window, wxDC& target)
{
    const wxSize size = window.GetClientSize();
    // A window not laid out yet can have an empty area, for which no bitmap can be made.
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(window.FromPhys(size), window.GetContentScaleFactor(), 32);
    wxMemoryDC dc(bitmap);
    // The parent's colour fills the corners outside the rounded rectangle, which makes them look
    // cut away.
    const wxColour parent =
        window.GetParent() ? window.GetParent()->GetBackgroundColour() : window.GetBackgroundColour();
    dc.SetBackground(wxBrush(parent));
    dc.Clear();
    dc.SetPen(wxPen(BorderColour(window), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(PanelColour(window)));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, 4);
    // The bitmap must leave the memory DC before it is drawn to another one.
    dc.SelectObject(wxNullBitmap);
    target.DrawBitmap(bitmap, 0, 0);
}

} // namespace

// ---- CarouselStatusPanel ----

wxBEGIN_EVENT_TABLE(CarouselStatusPanel, wxPanel)
    EVT_PAINT(CarouselStatusPanel::OnPaint)
wxEND_EVENT_TABLE()

CarouselStatusPanel::~CarouselStatusPanel()
{
    // Calls into the carousel, so it must still exist here. Whoever deletes a carousel earlier has
    // to take it away first with SetCarousel(nullptr).
    if (m_carousel)
        m_carousel->RemoveObserver(this);
}

bool CarouselStatusPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Tells the toolkit that the paint handler covers the whole area, so the background is not
    // erased first and does not flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    Centre();
    UpdateGUI();
    return true;
}

// Leaves the old carousel before joining the new one, so the panel is never registered with both.
// Null only detaches. The displayed text is not touched here; CarouselChanged fills it.
void CarouselStatusPanel::SetCarousel(Carousel* carousel)
{
    if (m_carousel)
        m_carousel->RemoveObserver(this);
    m_carousel = carousel;
    if (m_carousel)
        m_carousel->AddObserver(this);
}

void CarouselStatusPanel::UpdateGUI()
{
    SetFont(ScaledFont(*this, 1));
    if (const CConfig* config = GetConfig()) {
        SetBackgroundColour(ToColour(config->GetPanelColour()));
        SetForegroundColour(ToColour(config->GetPanelTextColour()));
    }
    // No erasing is needed, since Draw covers the whole area including the corners.
    Refresh(false);
}

// The result has two lines, registration above state. Without a carousel or string table it is
// just the line break, two empty lines.
wxString CarouselStatusPanel::GetStatusText() const
{
    const StringTable* texts = g_stringTable;
    if (!m_carousel || !texts)
        return "\n";
    return texts->CarouselRegistrationText(*m_carousel) + "\n" + texts->CarouselStateText(*m_carousel);
}

void CarouselStatusPanel::CarouselChanged(Carousel* carousel)
{
    // A null carousel is accepted and leaves the two lines blank.
    m_carousel = carousel;
    m_status = GetStatusText();
    Layout();
    Refresh(false);
}

void CarouselStatusPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    Draw(dc);
}

// Paints the face and the texts on one bitmap and copies it at the end, so no half-drawn state
// appears. It draws to whatever DC it is given; OnPaint passes the window's.
void CarouselStatusPanel::Draw(wxDC& target)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    wxBitmap bitmap;
    bitmap.CreateWithDIPSize(FromPhys(size), GetContentScaleFactor(), 32);
    wxMemoryDC dc(bitmap);
    const wxColour parent = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBackground(wxBrush(parent));
    dc.Clear();
    dc.SetPen(wxPen(BorderColour(*this), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(PanelColour(*this)));
    dc.DrawRoundedRectangle(0, 0, size.x, size.y, 4);
    dc.SetTextForeground(GetForegroundColour());
    dc.SetFont(GetFont().Bold());
    dc.DrawText(Text("MSG_CAROUSEL_HEADER_STATUS"), 8, 8);
    dc.SetFont(GetFont());
    TextBlock block(dc);
    // Leaves 8 pixels on either side: a strip 400 wide wraps its text at 384. The text starts at
    // 32, below the bold heading at 8.
    block.SetText(m_status, size.x - 16);
    block.Draw(8, 32, wxALIGN_LEFT);
    dc.SelectObject(wxNullBitmap);
    target.DrawBitmap(bitmap, 0, 0);
}

// ---- CarouselEndRoundPanel ----

wxBEGIN_EVENT_TABLE(CarouselEndRoundPanel, wxPanel)
    EVT_PAINT(CarouselEndRoundPanel::OnPaint)
wxEND_EVENT_TABLE()

CarouselEndRoundPanel::~CarouselEndRoundPanel()
{
    // As with the status strip, the carousel has to be alive or already detached at this point.
    if (m_carousel)
        m_carousel->RemoveObserver(this);
}

bool CarouselEndRoundPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // The table panel gives the size; what the contents need is the least it takes.
    SetMinSize(wxDefaultSize);
    // Must come before UpdateGUI and LoadCaptions, which both use the labels and buttons without a
    // test.
    CreateControls();
    Centre();
    UpdateGUI();
    LoadCaptions();
    return true;
}

void CarouselEndRoundPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    // This spacer and the one below the texts share the spare height equally, which centres the
    // texts in the room above the buttons.
    sizer->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_textSizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_textSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    m_message =
        new LabelCtrl(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_message->SetWrap(true);
    m_textSizer->Add(m_message, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_status =
        new LabelCtrl(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_status->SetWrap(true);
    m_textSizer->Add(m_status, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 10);
    sizer->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_newRoundSizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_newRoundSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, 10);
    m_newRound = new ButtonPanel(this, ID_NEW_ROUND, wxDefaultPosition, wxSize(40, 40));
    m_newRound->SetMinSize(wxSize(40, 40));
    // Lightness 150 lies half way from the colour to white, so pure green becomes about (127, 255,
    // 127).
    m_newRound->SetHighlightColour(wxColour(0, 255, 0).ChangeLightness(150));
    m_newRoundSizer->Add(m_newRound, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    auto* quitRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(quitRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    m_quit = new ButtonPanel(this, ID_QUIT, wxDefaultPosition, wxSize(40, 40));
    m_quit->SetMinSize(wxSize(40, 40));
    quitRow->Add(m_quit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 5);
    sizer->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Both buttons share one handler, which tells them apart by the object that sent the event.
    m_newRound->Bind(wxEVT_BUTTON, &CarouselEndRoundPanel::OnButton, this);
    m_quit->Bind(wxEVT_BUTTON, &CarouselEndRoundPanel::OnButton, this);
}

void CarouselEndRoundPanel::LoadCaptions()
{
    m_newRound->SetLabel(Text("CAROUSEL_EOR_NEW_ROUND"));
    m_quit->SetLabel(Text("CAROUSEL_EOR_QUIT"));
    // The message stays empty until UpdateStatus next fills it.
    m_message->SetLabel(wxString());
    // The buttons' width depends on their labels, so a change of language needs a new measurement.
    SizeButtons();
}

void CarouselEndRoundPanel::SetCarousel(Carousel* carousel)
{
    if (m_carousel)
        m_carousel->RemoveObserver(this);
    m_carousel = carousel;
    if (m_carousel)
        m_carousel->AddObserver(this);
}

void CarouselEndRoundPanel::UpdateGUI()
{
    const wxFont lines = ScaledFont(*this, 0);
    m_message->SetFont(lines);
    m_status->SetFont(lines);
    const wxFont buttons = ScaledFont(*this, 1);
    m_newRound->SetFont(buttons);
    m_quit->SetFont(buttons);
    const wxColour panel = PanelColour(*this);
    SetBackgroundColour(panel);
    m_newRound->SetBackgroundColour(panel);
    m_quit->SetBackgroundColour(panel);
    // Comes after the fonts are set, because the labels are measured in them.
    SizeButtons();
    Refresh(false);
}

// Gives both buttons one common size: the size chosen in the settings, enlarged until either label
// fits. With index 1 and a label of 190 by 20 pixels, 200 by 30 grows to 218 by 32. Without
// settings index 1 is used.
void CarouselEndRoundPanel::SizeButtons()
{
    const CConfig* config = GetConfig();
    const int index = config ? config->SizeIndex : 1;
    wxSize size = index == 1 ? wxSize(200, 30) : index == 2 ? wxSize(250, 36) : wxSize(40, 40);
    // Never narrower than a label needs on one line (the button keeps 20 pixels of margin).
    for (ButtonPanel* button : {m_newRound, m_quit}) {
        const wxSize text = button->GetTextExtent(button->GetLabel());
        // The size is carried from one button to the next and only grows, so it ends up fitting
        // the larger label in both directions.
        size.IncTo(wxSize(text.x + 28, text.y + 12));
    }
    for (ButtonPanel* button : {m_newRound, m_quit}) {
        button->SetSize(size);
        button->SetMinSize(size);
    }
    // The panel's remembered best size was worked out from the old buttons and has to be forgotten
    // before the new layout.
    InvalidateBestSize();
    Layout();
}

void CarouselEndRoundPanel::CarouselChanged(Carousel* carousel)
{
    // A notification with an empty change mask carries nothing new and is dropped.
    if (!carousel || carousel->GetChangeMask() == 0)
        return;
    m_carousel = carousel;
    // A spectator or visitor keeps what the panel last showed.
    const User* own = ModelOwnUser();
    if (own && own->seat.isPlayer())
        UpdateStatus();
}

// Sets both texts and the buttons from the carousel's present state alone, so it can be repeated
// at any time without piling up effects.
void CarouselEndRoundPanel::UpdateStatus()
{
    if (!m_carousel)
        return;
    const int reg = m_carousel->GetRegistrationState();
    const int play = m_carousel->GetPlayState();
    const bool own = m_carousel->GetOwnSeatFlag();
    const bool partner = m_carousel->GetPartnerSeatFlag();
    const bool playing = m_carousel->IsPlaying();

    wxString status;
    // The order decides when several conditions hold: registration states 1 and 4 come before the
    // queue, and the queue before the seats' answers. With state 3 and the own flag set, the
    // status is the wait for the partner, or empty once the partner's flag is set too. Without the
    // own flag it asks for the player.
    if (reg == 1)
        status = Text("CAROUSEL_EOR_WAIT_FOR_PARTNER_REGISTRATION");
    else if (reg == 4)
        status = Text("CAROUSEL_EOR_PARTNERLEFT");
    else if (play == 2)
        status = Text("CAROUSEL_EOR_WAIT_IN_QUEUE");
    else if (own)
        status = reg == 3 && !partner ? Text("CAROUSEL_EOR_WAIT_FOR_PARTNER") : wxString();
    else
        status = Text("CAROUSEL_EOR_WAIT_FOR_YOU");
    m_status->SetLabel(status);

    wxString message;
    // The end-of-round message appears only while play goes on and the player has not answered. In
    // the other cases the registration text takes its place, or nothing without a string table.
    if (!playing || own || reg == 4) {
        if (const StringTable* texts = g_stringTable)
            message = texts->CarouselRegistrationText(*m_carousel);
    } else {
        message = Text("CAROUSEL_EOR_MESSAGE");
    }
    m_message->SetLabel(message);

    // A new round can be chosen only while the carousel is playing and the registration state is
    // not 4, whereas quitting is offered in every state.
    m_newRound->Show(playing && reg != 4);
    m_quit->Show();
    // More than decoration: OnButton reads the highlight back to decide what the next click asks
    // for.
    m_newRound->SetHighlighted(own);
    m_newRound->Refresh(false);
    // Showing or hiding the button changes the room left for the others.
    Layout();
}

// A click on the new round button sends the opposite of its highlight, so a second click takes the
// answer back. The highlight is not switched here but in UpdateStatus, when the carousel reports
// the change. Without a delegate the event is merely passed on.
void CarouselEndRoundPanel::OnButton(wxCommandEvent& event)
{
    if (m_delegate) {
        if (event.GetEventObject() == m_quit)
            m_delegate->SetCarouselQuit(true);
        else if (event.GetEventObject() == m_newRound)
            m_delegate->SetCarouselNewRound(!m_newRound->IsHighlighted());
    }
    event.Skip();
}

void CarouselEndRoundPanel::OnPaint(wxPaintEvent&)
{
    // The paint DC has to be made even if DrawFace finds nothing to draw, because it is what marks
    // the area as painted.
    wxPaintDC dc(this);
    DrawFace(*this, dc);
}

// ---- CarouselTablePanelMaker ----

TableCarouselPanel* CarouselTablePanelMaker::CreateStatusPanel(wxWindow* tablePanel)
{
    // Constructed without a window and created in a second step, because Create sets the
    // background style before the window exists. As a child window it belongs to the table panel,
    // which destroys it.
    auto* strip = new CarouselStatusPanel;
    strip->Create(tablePanel, CarouselStatusPanel::ID_PANEL, wxDefaultPosition, wxSize(400, 400), wxCLIP_CHILDREN);
    strip->Hide();
    return strip;
}

TableCarouselPanel* CarouselTablePanelMaker::CreateEndRoundPanel(wxWindow* tablePanel, TableController* controller)
{
    auto* panel = new CarouselEndRoundPanel;
    panel->Create(tablePanel, CarouselEndRoundPanel::ID_PANEL, wxDefaultPosition, wxSize(400, 300), wxCLIP_CHILDREN);
    panel->Hide();
    // Until the delegate is set, clicks have no effect; the panel is hidden up to then anyway.
    panel->SetDelegate(controller);
    return panel;
}
