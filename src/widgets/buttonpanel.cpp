/*
 * Draws a button by hand on a plain panel and turns mouse events into button clicks. The mouse
 * handlers change the state bits and ask for a repaint; OnPaint then has GetLook collect the flags
 * and colours, which ComputeButtonLook turns into three colours. Painting, measuring and fitting
 * take the label's width from LabelRoom, so a size found by SizeForLabel matches what is later
 * drawn. A passive button passes mouse events on and keeps its state.
 */
#include "widgets/buttonpanel.h"

#include <algorithm>
#include <map>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "widgets/textblock.h"

namespace kestro::widgets {

// Picks the state colour by rank: checked beats highlighted, highlighted beats toggled, and the
// enabled or disabled colour comes last. Pointer feedback then changes the face alone, so the
// border stays the same during hover and press.
ButtonLook ComputeButtonLook(const ButtonLookState& s)
{
    ButtonLook look;
    if (s.checked) {
        look.state = s.checkedColour;
    } else if (s.highlighted) {
        look.state = s.highlightColour;
    } else if (s.toggled) {
        look.state = s.toggledColour;
    } else if (s.enabled) {
        look.state = s.background.ChangeLightness(s.background == wxColour(0, 128, 0) ? 180 : 150);
        // A white background cannot get lighter, so the face would vanish into it; it is darkened
        // slightly instead.
        if (look.state == s.background)
            look.state = s.background.ChangeLightness(90);
    } else {
        look.state = wxColour(170, 170, 170).ChangeLightness(90);
    }
    if (s.state != 0 && s.enabled) {
        // Pressing normally happens with the pointer over the button, so both bits are set (0x11);
        // the pressed bit is tested first and wins.
        if (s.state & kButtonPressed)
            look.face = *wxWHITE;
        else
            look.face = s.toggled ? wxColour(0, 255, 255).ChangeLightness(130) : wxColour(0, 255, 255);
    } else {
        look.face = look.state;
    }
    look.border = look.state.ChangeLightness(50);
    return look;
}

} // namespace kestro::widgets

wxIMPLEMENT_DYNAMIC_CLASS(ButtonPanel, wxPanel);

wxBEGIN_EVENT_TABLE(ButtonPanel, wxPanel)
    EVT_PAINT(ButtonPanel::OnPaint)
    EVT_LEFT_DOWN(ButtonPanel::OnLeftDown)
    EVT_LEFT_UP(ButtonPanel::OnLeftUp)
    EVT_ENTER_WINDOW(ButtonPanel::OnEnter)
    EVT_LEAVE_WINDOW(ButtonPanel::OnLeave)
wxEND_EVENT_TABLE()

ButtonPanel::ButtonPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ButtonPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, 0, "panel"))
        return false;
    CentreOnParent(wxBOTH);
    // Font and background are copied from the parent once, here, so the parent must not be null.
    SetFont(parent->GetFont());
    SetBackgroundColour(parent->GetBackgroundColour());
    return true;
}

void ButtonPanel::SetLabel(const wxString& label)
{
    wxString text = label;
    // Mnemonic marks are dropped before the comparison, so setting "&Play" over "Play" causes no
    // repaint.
    text.Replace("&", "");
    if (text == m_label)
        return;
    m_label = text;
    Refresh(true);
}

bool ButtonPanel::Enable(bool enable)
{
    const bool changed = wxPanel::Enable(enable);
    Refresh(true);
    return changed;
}

void ButtonPanel::SetHighlighted(bool highlighted)
{
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    Refresh(false);
}

void ButtonPanel::SetHighlightColour(const wxColour& colour)
{
    m_highlightColour = colour;
    Refresh(false);
}

// The look is worked out afresh on each call. Code that sets public flags such as m_checked
// directly must ask for the repaint itself.
kestro::widgets::ButtonLook ButtonPanel::GetLook() const
{
    kestro::widgets::ButtonLookState s;
    s.state = m_state;
    s.enabled = IsEnabled();
    s.toggled = m_toggled;
    s.checked = m_checked;
    s.highlighted = m_highlighted;
    s.background = GetBackgroundColour();
    s.checkedColour = m_checkedColour;
    s.toggledColour = m_toggledColour;
    s.highlightColour = m_highlightColour;
    return kestro::widgets::ComputeButtonLook(s);
}

void ButtonPanel::OnLeftDown(wxMouseEvent& event)
{
    if (m_passive) {
        event.Skip();
        return;
    }
    m_state |= kestro::widgets::kButtonPressed;
    Refresh(false);
}

void ButtonPanel::OnLeftUp(wxMouseEvent& event)
{
    if (m_passive) {
        event.Skip();
        return;
    }
    // The state is cleared before the click goes out, so a handler finds the button idle. A
    // release outside the client area ends the press without a click.
    m_state = 0;
    const wxRect client(GetClientAreaOrigin(), GetClientSize());
    if (client.Contains(event.GetPosition()))
        Click();
    // This runs after the click handler returns, so the button must still exist then.
    Refresh(false);
}

void ButtonPanel::OnEnter(wxMouseEvent& event)
{
    if (m_passive) {
        event.Skip();
        return;
    }
    m_state |= kestro::widgets::kButtonPointerOver;
    Refresh(false);
}

void ButtonPanel::OnLeave(wxMouseEvent& event)
{
    if (m_passive) {
        event.Skip();
        return;
    }
    m_state = 0;
    Refresh(false);
}

void ButtonPanel::Click()
{
    // The flip comes before the event, so a handler reads the new m_toggled.
    if (m_toggle)
        m_toggled = !m_toggled;
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    click.SetInt(0);
    GetEventHandler()->ProcessEvent(click);
}

namespace {
// Room the face keeps free beside its label (both sides together); the lines may fill its height.
constexpr int kLabelSideRoom = 20;
} // namespace

// A checked face gives up a square of its own height for the tick. A 100 by 30 face leaves 80 for
// the label, or 50 when checked; a very narrow face gives a negative width.
wxSize ButtonPanel::LabelRoom(const wxSize& face, bool checked)
{
    const int indent = checked ? face.y : 0;
    return wxSize(face.x - kLabelSideRoom - indent, face.y);
}

namespace {

// Measures through a device context and keeps every extent it measured: fitting a label tries many
// face widths, and each try measures mostly the same words and lines again.
class RememberingSurface : public kestro::widgets::DcSurface
{
public:
    using DcSurface::DcSurface;
    wxSize TextExtent(const wxString& text) override
    {
        // Extents are stored by text alone, so the font of the device context must not change
        // during the life of this surface.
        const auto found = m_extents.find(text);
        if (found != m_extents.end())
            return found->second;
        const wxSize extent = DcSurface::TextExtent(text);
        m_extents.emplace(text, extent);
        return extent;
    }

private:
    std::map<wxString, wxSize> m_extents;
};

} // namespace

wxSize ButtonPanel::LabelExtentOn(kestro::widgets::MarkupSurface& surface, const wxSize& face) const
{
    if (m_label.empty())
        return wxSize(0, 0);
    TextBlock block(surface);
    // Keeps the wrapping width positive on faces narrower than their side room.
    block.m_maxWidth = std::max(1, LabelRoom(face, m_checked).x);
    block.SetText(m_label);
    return wxSize(block.m_width, block.m_height);
}

wxSize ButtonPanel::LabelExtent(const wxSize& face) const
{
    if (m_label.empty())
        return wxSize(0, 0);
    // The one-pixel bitmap only gives the memory context something to measure on.
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(GetFont());
    kestro::widgets::DcSurface surface(dc);
    return LabelExtentOn(surface, face);
}

// Widens the face in small steps until the wrapped label fits, then adds whatever is still
// lacking. An empty label returns the least size unchanged.
wxSize ButtonPanel::SizeForLabel(const wxSize& least) const
{
    wxSize size = least;
    if (m_label.empty())
        return size;
    const wxFont font = GetFont();
    const wxString fontKey =
        font.GetNativeFontInfoDesc() + (font.GetUnderlined() ? "|u" : "|") + (font.GetStrikethrough() ? "s" : "");
    // The remembered size counts only if label, font, checked state and least size all match, so
    // no setter has to clear it.
    if (m_lastFit && m_lastFit->label == m_label && m_lastFit->checked == m_checked && m_lastFit->least == least &&
        m_lastFit->font == fontKey)
        return m_lastFit->size;
    wxBitmap bitmap(1, 1);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    RememberingSurface surface(dc);
    const auto fits = [this, &surface](const wxSize& face) {
        const wxSize need = LabelExtentOn(surface, face);
        const wxSize room = LabelRoom(face, m_checked);
        return need.x <= room.x && need.y <= room.y;
    };
    // The label on one line: the widest face worth trying.
    const int widest = size.x - LabelRoom(size, m_checked).x + LabelExtentOn(surface, wxSize(1 << 16, size.y)).x;
    constexpr int kStep = 4;
    while (!fits(size) && size.x < widest)
        size.x = std::min(widest, size.x + kStep);
    // The loop never changes the height. If the text needs 36 and the face has 30, the 6 are added
    // here.
    const wxSize need = LabelExtentOn(surface, size);
    const wxSize room = LabelRoom(size, m_checked);
    size.x += std::max(0, need.x - room.x);
    size.y += std::max(0, need.y - room.y);
    m_lastFit = std::make_unique<Fit>(Fit{m_label, fontKey, m_checked, least, size});
    return size;
}

void ButtonPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxSize client = GetClientSize();
    m_width = client.x;
    m_height = client.y;
    const int w = m_width;
    const int h = m_height;
    if (w <= 0 || h <= 0)
        return;

    wxBitmap bitmap;
    // The bitmap is sized in logical pixels times the display's scale, which keeps text and edges
    // sharp on dense screens.
    bitmap.CreateWithDIPSize(client, dc.GetContentScaleFactor(), 32);
    wxMemoryDC memory(bitmap);
    const wxColour background = GetBackgroundColour();
    // Fills the corners that the rounded face leaves uncovered.
    memory.SetPen(wxPen(background, 1, wxPENSTYLE_SOLID));
    memory.SetBrush(wxBrush(background, wxBRUSHSTYLE_SOLID));
    memory.DrawRectangle(0, 0, w, h);

    const kestro::widgets::ButtonLook look = GetLook();
    if (IsShown()) {
        memory.SetBrush(wxBrush(look.face, wxBRUSHSTYLE_SOLID));
        memory.SetPen(wxPen(look.border, 1, wxPENSTYLE_SOLID));
        memory.DrawRoundedRectangle(0, 0, w, h, 4.0);
        memory.SetBrush(*wxTRANSPARENT_BRUSH);

        const int indent = m_checked ? h : 0;
        int blockX = indent;
        if (!m_label.empty()) {
            memory.SetFont(GetFont());
            memory.SetTextForeground(GetForegroundColour());
            TextBlock block(memory);
            block.m_maxWidth = LabelRoom(client, m_checked).x;
            block.SetText(m_label);
            // Centres tick and label as one group. With w 100, h 30 and a checked label 40 wide,
            // the text starts at 45 and the tick's square at 15, leaving 15 free on both sides.
            blockX = (indent + w - block.m_width) >> 1;
            block.Draw(blockX, (h - block.m_height) >> 1, wxALIGN_CENTER);
        }
        if (m_checked) {
            memory.SetPen(wxPen(look.state.ChangeLightness(50), static_cast<int>(0.1 * h), wxPENSTYLE_SOLID));
            const double ox = blockX - indent;
            // The tick's points are fractions of a square with side h, so it grows with the
            // button.
            auto X = [&](double f) { return static_cast<int>(ox + f * h); };
            auto Y = [&](double f) { return static_cast<int>(f * h); };
            memory.DrawLine(X(0.25), Y(0.5), X(0.5), Y(0.75));
            memory.DrawLine(X(0.5), Y(0.75), X(0.75), Y(0.25));
            memory.DrawPoint(X(0.5), Y(0.75));
        }
    }
    memory.SetPen(wxNullPen);
    memory.SetBrush(wxNullBrush);
    // The bitmap must leave the memory context before another context draws it.
    memory.SelectObject(wxNullBitmap);
    dc.DrawBitmap(bitmap, 0, 0);
}
