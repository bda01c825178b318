/*
 * Builds the lobby page: a front panel for the current activity with an optional countdown, and
 * below it a quick-match panel shown while the carousel is available. LobbyPanel owns the layout,
 * passes activities down and observes the carousel model. Its UpdatePanels pushes colours, least
 * sizes and fonts from the configuration into both panels, whose UpdateGUI then measures labels
 * and resizes buttons. Costly or rarely used parts are put off: buttons, info line and clock are
 * made on first use, and the description is measured when its panel shows. Clicks go to the
 * LobbyHost, and changes that may alter the page's height are reported through onNeedChanged.
 */
#include "lobby/lobbypanel.h"

#include "lobby/lobbyhost.h"
#include "lobby/lobbytexts.h"
#include "model/userstates.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "widgets/buttonpanel.h"
#include "widgets/labelctrl.h"
#include "widgets/services.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

using lobby::Text;

namespace {

using kestro::widgets::ToColour;

// Derives a font from the window's own. Without a Fonts object each step of delta adds two points,
// so delta 4 turns a 10 point font into 18, and a weight other than bold leaves the window's
// weight as it is.
wxFont RelativeFont(wxWindow* window, int delta, int weight)
{
    if (Fonts* fonts = GetFonts())
        return fonts->GetRelativeFont(window, delta, weight);
    wxFont font = window->GetFont();
    font.SetPointSize(font.GetPointSize() + 2 * delta);
    if (weight == Fonts::WEIGHT_BOLD)
        font.MakeBold();
    return font;
}

// A label given its font again would measure its text again: only a changed font is given.
void SetFontIfChanged(wxWindow* window, const wxFont& font)
{
    if (!IsSameFont(window->GetFont(), font))
        window->SetFont(font);
}

wxSize ToSize(const PixelSize& size)
{
    return wxSize(size.width, size.height);
}

} // namespace

// ---- ActivityFrontPanel ----

wxIMPLEMENT_DYNAMIC_CLASS(ActivityFrontPanel, wxPanel);

// The timer reaches OnTimer by its id, so m_timer must be created with ID_TIMER. The buttons are
// missing here because MakeButtons binds them when it creates them.
wxBEGIN_EVENT_TABLE(ActivityFrontPanel, wxPanel)
    EVT_TIMER(ActivityFrontPanel::ID_TIMER, ActivityFrontPanel::OnTimer)
    EVT_PAINT(ActivityFrontPanel::OnPaint)
wxEND_EVENT_TABLE()

ActivityFrontPanel::ActivityFrontPanel()
{
    m_stopWatch.Start();
}

ActivityFrontPanel::ActivityFrontPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                       long style)
{
    m_stopWatch.Start();
    Create(parent, id, pos, size, style);
}

ActivityFrontPanel::~ActivityFrontPanel()
{
    // A wxTimer is not a child window, so wxWidgets does not delete it along with the panel's
    // controls.
    delete m_timer;
}

bool ActivityFrontPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // OnPaint uses an auto-buffered paint DC, which needs this background style; it is set before
    // the window is created.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    // UpdateGUI works on the title made by CreateControls, so it cannot run earlier.
    UpdateGUI();
    LoadCaptions();
    return true;
}

void ActivityFrontPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_title =
        new wxStaticText(this, wxID_STATIC, "Informatie", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(m_title, 0, wxEXPAND | wxALL, 10);
    // The information line and the clock come below the title when first needed (MakeCountdown).
    sizer->Add(5, 5, 1, wxEXPAND, 0);

    // The tournament and tables buttons come in this row with the first activity that shows one
    // (MakeButtons): without them the row takes no room, as with both hidden.
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_buttonRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
    m_timer = new wxTimer(this, ID_TIMER);
}

void ActivityFrontPanel::MakeButtons()
{
    // The two buttons are made together, and other methods test for both, so there is never a
    // state with one of them in use.
    if (m_tournamentButton && m_tablesButton)
        return;
    // Hidden, in their row, in the panel's colours, font and captions.
    m_tournamentButton = new ButtonPanel(this, ID_TOURNAMENT_BUTTON, wxDefaultPosition, wxSize(140, 50));
    m_tablesButton = new ButtonPanel(this, ID_TABLES_BUTTON, wxDefaultPosition, wxSize(140, 50));
    for (ButtonPanel* button : {m_tournamentButton, m_tablesButton}) {
        button->Hide();
        button->SetMinSize(wxSize(140, 50));
        m_buttonRow->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxFIXED_MINSIZE, 5);
        button->Bind(wxEVT_BUTTON, &ActivityFrontPanel::OnButton, this);
    }
    // Buttons made late missed the earlier UpdateGUI and LoadCaptions, so both run again to give
    // them colour, font and text.
    UpdateGUI();
    LoadCaptions();
}

// Run this again after the page font or the panel's background changes: the children hold copies
// of both and do not follow by themselves. Parts not yet made are passed over.
void ActivityFrontPanel::UpdateGUI()
{
    if (m_tournamentButton && m_tablesButton) {
        m_tournamentButton->SetBackgroundColour(GetBackgroundColour());
        m_tablesButton->SetBackgroundColour(GetBackgroundColour());
    }
    // Fonts derive from the parent, because that is where LobbyPanel sets the page font.
    wxWindow* parent = GetParent() ? GetParent() : this;
    SetFontIfChanged(m_title, RelativeFont(parent, 4, Fonts::WEIGHT_BOLD));
    if (m_clock)
        SetFontIfChanged(m_clock, RelativeFont(parent, 3, Fonts::WEIGHT_BOLD));
    const wxFont normal = RelativeFont(parent, 0, Fonts::WEIGHT_BOLD);
    if (m_info)
        SetFontIfChanged(m_info, normal);
    if (m_tournamentButton && m_tablesButton) {
        SetFontIfChanged(m_tournamentButton, normal);
        SetFontIfChanged(m_tablesButton, normal);
    }
    FitButtons();
}

void ActivityFrontPanel::LoadCaptions()
{
    if (!m_tournamentButton || !m_tablesButton)
        return;
    m_tournamentButton->SetLabel(Text("FMAIN_TOURNAMENT_INFO"));
    m_tablesButton->SetLabel(Text("FMAIN_VIEW_TABLES"));
    FitButtons();
}

void ActivityFrontPanel::FitButtons()
{
    if (!m_tournamentButton || !m_tablesButton) {
        Layout();
        return;
    }
    // The buttons by the size index, wider (or higher) where their label in this font and language
    // would not fit: both alike.
    const CConfig* config = GetConfig();
    wxSize buttonSize = (config && config->SizeIndex == 2) ? wxSize(160, 50) : wxSize(140, 50);
    // IncTo raises width and height separately and never shrinks them. The size grown for the
    // first button is the starting point for the second, so the final size fits both labels.
    for (ButtonPanel* button : {m_tournamentButton, m_tablesButton})
        buttonSize.IncTo(button->SizeForLabel(buttonSize));
    m_tournamentButton->SetMinSize(buttonSize);
    m_tablesButton->SetMinSize(buttonSize);
    Layout();
}

void ActivityFrontPanel::SetActivity(const Activity& activity)
{
    m_tournament = activity.type == ACTIVITY_TOURNAMENT;
    // Without an activity the buttons are not created; if an earlier activity made them, they are
    // hidden below.
    if (activity.type != ACTIVITY_NONE)
        MakeButtons();
    if (m_tournamentButton && m_tablesButton) {
        m_tablesButton->Show(activity.type != ACTIVITY_NONE);
        m_tournamentButton->Show(activity.type == ACTIVITY_TOURNAMENT);
    }
    SetTitle(lobby::Texts().ActivityTitle(activity, false));
    // SetTitle lays out only when the text changes, but showing or hiding buttons changes the
    // needed size too, so the panel is always fitted here.
    LayOutInPage(true);
}

void ActivityFrontPanel::SetTitle(const wxString& text)
{
    // The same title again costs no layout, and m_titleLayouts counts only real changes.
    if (m_title->GetLabel() == text)
        return;
    m_title->SetLabel(text);
    ++m_titleLayouts;
    LayOutInPage(false);
}

void ActivityFrontPanel::MakeCountdown()
{
    // Safe to call before every use: info line and clock are created once, as a pair.
    if (m_info && m_clock)
        return;
    // Hidden, in their places below the title, in their fonts.
    wxSizer* sizer = GetSizer();
    m_info =
        new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_info->Hide();
    // Position 1 is right after the title and the clock then takes position 2, which pushes the
    // stretching spacer and the button row down. The info line must go in first for this order.
    sizer->Insert(1, m_info, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
    m_clock =
        new wxStaticText(this, wxID_STATIC, "0:00:00", wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_clock->Hide();
    sizer->Insert(2, m_clock, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 10);
    wxWindow* parent = GetParent() ? GetParent() : this;
    SetFontIfChanged(m_clock, RelativeFont(parent, 3, Fonts::WEIGHT_BOLD));
    SetFontIfChanged(m_info, RelativeFont(parent, 0, Fonts::WEIGHT_BOLD));
}

void ActivityFrontPanel::SetInfo(const wxString& text)
{
    MakeCountdown();
    m_info->SetLabel(text);
    m_info->Show(!text.empty());
    LayOutInPage(false);
}

wxSize ActivityFrontPanel::GetMinSize() const
{
    // Takes the larger of the set least size and what the sizer needs, per dimension: 500x120 set
    // and 480x160 needed give 500x160. Content that grows is therefore not cut by a size from the
    // configuration.
    wxSize least = wxPanel::GetMinSize();
    if (wxSizer* sizer = GetSizer())
        least.IncTo(sizer->GetMinSize());
    return least;
}

void ActivityFrontPanel::LayOutInPage(bool fit)
{
    // The panel's own children are placed first, then the panel is fitted if asked, and only then
    // does the page place it by its new size.
    Layout();
    if (fit)
        Fit();
    // The page's sizer centres the panel by its size: a longer title or a countdown would otherwise
    // leave it off the middle, or cut at the size the page last gave it.
    if (wxWindow* page = GetParent()) {
        page->Layout();
        page->Refresh(false);
    }
}

void ActivityFrontPanel::StartCountdown(int seconds, const wxString& caption)
{
    // Less than one second cancels the countdown. Clock and info line may not exist yet, so each
    // is tested; SetInfo text is hidden as well, as it shares the line with the caption.
    if (seconds < 1) {
        if (m_clock)
            m_clock->Hide();
        if (m_info)
            m_info->Hide();
        m_countdown = 0;
        m_timer->Stop();
        m_stopWatch.Pause();
    } else {
        MakeCountdown();
        // Start sets the stopwatch back to zero, also after a Pause, so a second call replaces a
        // running countdown instead of continuing it.
        m_stopWatch.Start();
        m_countdown = seconds;
        m_clock->SetLabel(lobby::Texts().DurationText(seconds));
        m_clock->Show();
        m_info->SetLabel(caption);
        m_info->Show();
        m_timer->Start(1000);
    }
    LayOutInPage(true);
    Refresh(false);
}

int ActivityFrontPanel::GetRemainingSeconds() const
{
    // A cancelled countdown has m_countdown 0, whatever the stopwatch reads.
    if (m_countdown == 0)
        return 0;
    // Whole seconds elapsed are cut off, not rounded: of 90 seconds, 30.5 seconds in, 30 are
    // counted and 60 remain.
    const int remaining = m_countdown - m_stopWatch.Time() / 1000;
    return remaining < 0 ? 0 : remaining;
}

void ActivityFrontPanel::OnTimer(wxTimerEvent&)
{
    // Unlike GetRemainingSeconds this keeps negative values, so a tick after the end leaves the
    // clock text alone.
    const int remaining = m_countdown - m_stopWatch.Time() / 1000;
    if (remaining < 0)
        return;
    const wxString text = lobby::Texts().DurationText(remaining);
    // A new layout is needed only when the text changes length; otherwise each tick would lay out
    // the whole panel for nothing.
    const bool relayout = text.length() != m_clock->GetLabel().length();
    m_clock->SetLabel(text);
    if (relayout)
        Layout();
    // The final zero is drawn before the timer stops, and the clock stays visible until
    // StartCountdown is called again.
    if (remaining == 0)
        m_timer->Stop();
}

void ActivityFrontPanel::OnButton(wxCommandEvent& event)
{
    LobbyHost* host = GetLobbyHost();
    if (host) {
        // Both buttons share this handler and are told apart by the event's source. Asking for the
        // tables also asks for a refresh.
        if (event.GetEventObject() == m_tournamentButton)
            host->RequestTournamentInfo();
        else if (event.GetEventObject() == m_tablesButton)
            host->ShowTables(true);
    }
    event.Skip();
}

void ActivityFrontPanel::OnPaint(wxPaintEvent&)
{
    // With the paint background style nothing else erases the window, so the whole client area is
    // filled here. The border is the background colour made darker.
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour parentColour = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBackground(wxBrush(parentColour));
    dc.Clear();
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetBackgroundColour().ChangeLightness(80), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
}

// ---- CarouselFrontPanel ----

namespace {

// The description's least width and its border in the panel.
constexpr int kDescriptionWidth = 480;
constexpr int kDescriptionBorder = 10;

} // namespace

wxBEGIN_EVENT_TABLE(CarouselFrontPanel, wxPanel)
    EVT_PAINT(CarouselFrontPanel::OnPaint)
wxEND_EVENT_TABLE()

bool CarouselFrontPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    // The lobby hides the panel right after it is made: the description is measured when it shows.
    creating = true;
    // A new child window counts as shown, so without the creating flag set above the layout calls
    // in here would already measure the description.
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    UpdateGUI();
    LoadCaptions();
    creating = false;
    return true;
}

void CarouselFrontPanel::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_title =
        new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxSize(480, -1), wxALIGN_CENTRE_HORIZONTAL);
    sizer->Add(m_title, 0, wxEXPAND | wxALL, 10);
    m_description = new LabelCtrl(this, wxID_STATIC, wxString(), wxDefaultPosition, wxSize(kDescriptionWidth, 100));
    m_description->SetWrap(true);
    sizer->Add(m_description, 1, wxEXPAND | wxALL, kDescriptionBorder);
    // The page opens through the program's own address check, never the toolkit's launcher.
    m_link = new wxHyperlinkCtrl(this, ID_LINK, wxString(" "), ManualAddress(), wxDefaultPosition, wxDefaultSize,
                                 wxNO_BORDER | wxHL_ALIGN_LEFT | wxHL_CONTEXTMENU);
    // OnLink handles the click itself and passes the address to the host.
    m_link->Bind(wxEVT_HYPERLINK, &CarouselFrontPanel::OnLink, this);
    sizer->Add(m_link, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 8);
    m_withPartner = new ButtonPanel(this, ID_WITH_PARTNER, wxDefaultPosition, wxSize(140, 50));
    m_withPartner->SetMinSize(wxSize(140, 50));
    row->Add(m_withPartner, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxFIXED_MINSIZE, 5);
    m_withoutPartner = new ButtonPanel(this, ID_WITHOUT_PARTNER, wxDefaultPosition, wxSize(140, 50));
    m_withoutPartner->SetMinSize(wxSize(140, 50));
    row->Add(m_withoutPartner, 0, wxALIGN_CENTER_VERTICAL | wxALL | wxFIXED_MINSIZE, 5);
    m_withPartner->Bind(wxEVT_BUTTON, &CarouselFrontPanel::OnRegister, this);
    m_withoutPartner->Bind(wxEVT_BUTTON, &CarouselFrontPanel::OnRegister, this);
}

// Copies the panel's background to its children and renews their fonts, then fits everything again
// because each size depends on the font.
void CarouselFrontPanel::UpdateGUI()
{
    const wxColour background = GetBackgroundColour();
    m_withPartner->SetBackgroundColour(background);
    m_withoutPartner->SetBackgroundColour(background);
    m_description->SetBackgroundColour(background);
    wxWindow* parent = GetParent() ? GetParent() : this;
    SetFontIfChanged(m_title, RelativeFont(parent, 4, Fonts::WEIGHT_BOLD));
    const wxFont normal = RelativeFont(parent, 0, Fonts::WEIGHT_NORMAL);
    SetFontIfChanged(m_description, normal);
    SetFontIfChanged(m_link, normal);
    const wxFont bold = RelativeFont(parent, 0, Fonts::WEIGHT_BOLD);
    SetFontIfChanged(m_withPartner, bold);
    SetFontIfChanged(m_withoutPartner, bold);
    FitContents();
    Refresh(false);
}

bool CarouselFrontPanel::Show(bool show)
{
    const bool changed = wxPanel::Show(show);
    // Measuring waits until after the base Show, because FitDescription puts itself off again
    // while the panel is hidden.
    if (show && descriptionPending) {
        FitDescription();
        Layout();
    }
    return changed;
}

void CarouselFrontPanel::FitDescription()
{
    // Wrapping the long description costs a text measurement per word: done only when it shows.
    if (creating || !IsShown()) {
        // Several changes while hidden leave just one measurement, made by the next Show(true).
        descriptionPending = true;
        return;
    }
    descriptionPending = false;
    // Its height at the width it gets: the panel's, which the page gives it at its least, less the
    // borders. Measured at its own least width instead, it took a line more than it shows, and the
    // page no longer fitted a screen 768 pixels high.
    const int width = std::max(kDescriptionWidth, GetMinSize().x - 2 * kDescriptionBorder);
    // The small bitmap only gives the memory DC something to draw on; what counts is the size
    // DrawLabelText returns for the wrapped text.
    wxBitmap scratch(10, 10);
    wxMemoryDC dc(scratch);
    dc.SetFont(m_description->GetFont());
    const int height = m_description->DrawLabelText(dc, width).y;
    // The height gets 4 pixels to spare and is at least 100: a text of 130 gives 134, one of 60
    // gives 100.
    m_description->SetMinSize(wxSize(kDescriptionWidth, std::max(100, height + 4)));
}

void CarouselFrontPanel::FitContents()
{
    // The whole description, wrapped at its width.
    FitDescription();
    // The link as large as its text in the font it has now: a size kept from another font cuts it.
    // The toolkit measures the link in a new font only once it has drawn it: the text is measured
    // here.
    wxSize linkSize = m_link->GetBestSize();
    linkSize.IncTo(m_link->GetTextExtent(m_link->GetLabel()));
    m_link->SetMinSize(linkSize);
    // The buttons by the size index, wider or higher where a line of a label would not fit.
    const CConfig* config = GetConfig();
    wxSize buttonSize = (config && config->SizeIndex == 2) ? wxSize(160, 50) : wxSize(140, 50);
    for (ButtonPanel* button : {m_withPartner, m_withoutPartner}) {
        // Labels may have several lines. The zero turns off wxSplit's escape character, so a
        // backslash in a caption stays as it is.
        const wxArrayString lines = wxSplit(button->GetLabel(), '\n', 0);
        int width = 0;
        for (const wxString& line : lines)
            width = std::max(width, button->GetTextExtent(line).x);
        const int height = static_cast<int>(lines.size()) * button->GetCharHeight();
        // Two lines, the widest 150 pixels, at a character height of 16 need 178 by 44; starting
        // from 140x50 this gives 178x50. Both buttons get the largest size found.
        buttonSize.IncTo(wxSize(width + 28, height + 12));
    }
    m_withPartner->SetMinSize(buttonSize);
    m_withoutPartner->SetMinSize(buttonSize);
    Layout();
}

wxSize CarouselFrontPanel::GetMinSize() const
{
    wxSize least = wxPanel::GetMinSize();
    if (wxSizer* sizer = GetSizer())
        least.IncTo(sizer->GetMinSize());
    return least;
}

// Every size in the panel follows from these texts, so FitContents comes last.
void CarouselFrontPanel::LoadCaptions()
{
    m_title->SetLabel(Text("FCAROUSEL_TITLE"));
    m_description->SetLabel(Text("CAROUSEL_DESCRIPTION"));
    m_link->SetLabel(Text("CAROUSEL_INFORMATION_HYPERLINK_DESC"));
    m_link->SetURL(ManualAddress());
    m_withPartner->SetLabel(Text("BUTTON_REGISTER_WITH_PARTNER"));
    m_withoutPartner->SetLabel(Text("BUTTON_REGISTER_WITHOUT_PARTNER"));
    FitContents();
}

wxString CarouselFrontPanel::ManualAddress()
{
    const CConfig* config = GetConfig();
    // Nothing is put between the two parts, so WebBase has to end with its own slash. Without a
    // configuration only the path remains.
    return (config ? config->WebBase : wxString()) + "content/handleiding-pellquist";
}

void CarouselFrontPanel::OnRegister(wxCommandEvent& event)
{
    if (LobbyHost* host = GetLobbyHost())
        host->ShowCarouselSetup(event.GetEventObject() == m_withPartner);
    event.Skip();
}

void CarouselFrontPanel::OnLink(wxHyperlinkEvent&)
{
    // Not skipped: the toolkit would open the address itself.
    if (LobbyHost* host = GetLobbyHost())
        host->FollowHyperlink(ManualAddress());
}

void CarouselFrontPanel::OnPaint(wxPaintEvent&)
{
    // Fills the whole area as in the activity panel, since this panel uses the paint background
    // style too.
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour parentColour = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBackground(wxBrush(parentColour));
    dc.Clear();
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.SetPen(wxPen(GetBackgroundColour().ChangeLightness(80), 1, wxPENSTYLE_SOLID));
    dc.DrawRectangle(0, 0, size.x, size.y);
}

// ---- LobbyPanel ----

wxIMPLEMENT_DYNAMIC_CLASS(LobbyPanel, wxPanel);

LobbyPanel::LobbyPanel() = default;

LobbyPanel::LobbyPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

LobbyPanel::~LobbyPanel()
{
    // The carousel is observed, not owned. Leaving its observer list here keeps it from calling a
    // destroyed panel.
    if (m_carousel)
        m_carousel->RemoveObserver(this);
}

bool LobbyPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The page's font is the one UpdatePanels gives it from the start: the panels' texts are
    // measured in their own fonts once, not first in another.
    if (Fonts* fonts = GetFonts())
        SetFont(fonts->GetScaledFont(0, Fonts::WEIGHT_NORMAL));
    else if (parent)
        SetFont(RelativeFont(parent, 0, Fonts::WEIGHT_NORMAL));
    if (const CConfig* config = GetConfig())
        SetBackgroundColour(ToColour(config->GetBackgroundColour()));
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    Centre();
    // Needs the panels from CreateControls. UpdatePanels follows so that colours, least sizes and
    // fonts from the configuration apply from the start.
    m_activityPanel->SetActivity(Activity());
    UpdatePanels();
    return true;
}

void LobbyPanel::CreateControls()
{
    m_sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(m_sizer);
    // This stretching spacer and its twin at the end share the spare height, which keeps the
    // panels in the vertical middle.
    m_sizer->Add(5, 5, 1, wxEXPAND | wxALL, 5);
    m_activityPanel = new ActivityFrontPanel(this, ActivityFrontPanel::ID_PANEL);
    m_sizer->Add(m_activityPanel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_carouselPanel = new CarouselFrontPanel();
    m_carouselPanel->Create(this, CarouselFrontPanel::ID_PANEL);
    m_sizer->Add(m_carouselPanel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_sizer->Add(5, 5, 1, wxEXPAND | wxALL, 5);
    // The panel stays hidden until CarouselChanged finds an available carousel.
    m_carouselPanel->Hide();
    // A panel given a new width wraps its texts again, which may change the page's needed height.
    for (wxWindow* panel : {static_cast<wxWindow*>(m_activityPanel), static_cast<wxWindow*>(m_carouselPanel)})
        panel->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
            // Skipped so that the panel still gets its default size handling.
            event.Skip();
            // The report waits until the current event is done, so the callback does not change
            // the page in the middle of a layout.
            if (onNeedChanged)
                CallAfter([this] {
                    // Tested again because the callback may have been cleared between the size
                    // event and this call.
                    if (onNeedChanged)
                        onNeedChanged();
                });
        });
}

void LobbyPanel::SetCarousel(Carousel* carousel)
{
    // Leaving first means that setting the same carousel again does not register the panel twice.
    if (m_carousel)
        m_carousel->RemoveObserver(this);
    m_carousel = carousel;
    if (m_carousel) {
        m_carousel->AddObserver(this);
        // The model reports only later changes, so its present state is applied at once.
        CarouselChanged(m_carousel);
    }
}

void LobbyPanel::CarouselChanged(Carousel* carousel)
{
    // A null or unavailable carousel hides the panel. Showing it may trigger the pending
    // measurement of the description, so the layout and the height report must come after.
    m_carouselPanel->Show(carousel && carousel->IsAvailable());
    Layout();
    if (onNeedChanged)
        onNeedChanged();
}

void LobbyPanel::SetActivity(const Activity& activity)
{
    m_activityPanel->SetActivity(activity);
    // Another activity can change which buttons show, so the panels are fitted again and the
    // needed height is reported.
    UpdatePanels();
}

int LobbyPanel::GetNeededHeight() const
{
    int height = m_sizer->GetMinSize().y;
    // The sizer leaves hidden items out, so the carousel panel is added by hand with its border
    // above and below. With 300 for the rest and 260 for the panel, at border 5, the result is
    // 570, so room is kept before the panel appears.
    if (!m_carouselPanel->IsShown())
        if (const wxSizerItem* item = m_sizer->GetItem(m_carouselPanel))
            height += m_carouselPanel->GetEffectiveMinSize().y + 2 * item->GetBorder();
    return height;
}

// Applies the current configuration to the page and both panels; call it after settings that
// affect colours, sizes or fonts change. Without a configuration colours and least sizes stay as
// they are.
void LobbyPanel::UpdatePanels()
{
    const CConfig* config = GetConfig();
    if (config) {
        const wxColour light = ToColour(config->GetLightBackgroundColour());
        SetBackgroundColour(ToColour(config->GetBackgroundColour()));
        // A lightness above 100 moves the colour towards white, so the panels stand out from the
        // light background colour.
        m_activityPanel->SetBackgroundColour(light.ChangeLightness(120));
        m_carouselPanel->SetBackgroundColour(light.ChangeLightness(120));
        // Least sizes must be set before UpdateGUI, because FitDescription wraps the text at a
        // width taken from the carousel panel's least size.
        m_activityPanel->SetMinSize(ToSize(config->GetLobbyPanelSize()));
        m_carouselPanel->SetMinSize(ToSize(config->GetLobbyCarouselPanelSize()));
    }
    if (Fonts* fonts = GetFonts())
        SetFont(fonts->GetScaledFont(0, Fonts::WEIGHT_NORMAL));
    // Both panels read their background and the page's font here, so those have to be set first.
    m_activityPanel->UpdateGUI();
    m_carouselPanel->UpdateGUI();
    Layout();
    Refresh();
    // Reported last, when the new fonts and sizes have settled.
    if (onNeedChanged)
        onNeedChanged();
}
