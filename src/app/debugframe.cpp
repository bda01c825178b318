#include "app/debugframe.h"

#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "app/core.h"
#include "widgets/toplevelstyle.h"

wxIMPLEMENT_CLASS(DebugFrame, wxFrame);

wxBEGIN_EVENT_TABLE(DebugFrame, wxFrame)
    EVT_CLOSE(DebugFrame::OnClose)
wxEND_EVENT_TABLE()

DebugFrame::DebugFrame() = default;

DebugFrame::DebugFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                       long style)
{
    Create(parent, id, title, pos, size, style);
}

DebugFrame::~DebugFrame()
{
    // The main window takes this window with it; the log must not write to it afterwards.
    if (g_core && g_core->GetDebugFrame() == this)
        g_core->SetDebugFrame(nullptr);
}

bool DebugFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                        long style)
{
    if (!wxFrame::Create(parent, id, title, pos, size, kestro::widgets::TopLevelStyleForGtk(style), "frame"))
        return false;
    CreateControls();
    SetName("DebugFrame");
    return true;
}

void DebugFrame::CreateControls()
{
    // The text lies on a page of its own colour, a few pixels off the window's edges (the frame
    // gives its only child its whole client area).
    page = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    text = new wxTextCtrl(page, ID_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE, wxDefaultValidator, "text");
    page->SetBackgroundColour(text->GetBackgroundColour());
    page->Bind(wxEVT_SIZE, &DebugFrame::OnPageSize, this);
    page->Bind(wxEVT_PAINT, &DebugFrame::OnPagePaint, this);
}

bool DebugFrame::ShowsNewestLine() const
{
    long shown = 0;
    if (!text || !text->IsShownOnScreen() ||
        text->HitTest(wxPoint(0, text->GetClientSize().y - 1), &shown) == wxTE_HT_UNKNOWN)
        return true;
    long column = 0, shownLine = 0, lastLine = 0;
    return !text->PositionToXY(shown, &column, &shownLine) ||
           !text->PositionToXY(text->GetLastPosition(), &column, &lastLine) || shownLine + 1 >= lastLine;
}

void DebugFrame::OnPageSize(wxSizeEvent& event)
{
    event.Skip();
    if (!text)
        return;
    // The text is as tall as a whole number of its lines: with the newest line at the bottom, the
    // top line shows whole too. What is left over lies below it.
    const bool atEnd = ShowsNewestLine();
    const wxSize room = page->GetClientSize();
    const int line = std::max(1, text->GetCharHeight());
    const int lines = std::max(1, (room.y - 2 * MARGIN) / line);
    text->SetSize(MARGIN, MARGIN, std::max(1, room.x - 2 * MARGIN), lines * line);
    if (atEnd) {
        followEnd = true;
        page->Refresh();
    }
}

void DebugFrame::OnPagePaint(wxPaintEvent&)
{
    wxPaintDC dc(page);
    // The toolkit gives the text its new height in its layout, before this painting: scrolled within
    // its old height the text would cut its newest lines, so it goes to the end once more (at once,
    // with no animation).
    if (followEnd) {
        followEnd = false;
        CallAfter([this] {
            if (text)
                text->ScrollPages(std::max(1, text->GetNumberOfLines()));
        });
    }
}

void DebugFrame::AppendLine(const wxString& line)
{
    if (!text)
        return;
    const long last = text->GetLastPosition();
    if (last + static_cast<long>(line.length()) > MAX_TEXT_CHARS) {
        // Cut at a line end, so that the first line shown is a whole one.
        const wxString kept = text->GetValue().Mid(static_cast<size_t>(last / 2));
        const size_t end = kept.find('\n');
        text->ChangeValue(end == wxString::npos ? wxString() : kept.Mid(end + 1));
    }
    text->AppendText(line + "\n");
}

bool DebugFrame::Show(bool show)
{
    if (text)
        text->ShowPosition(text->GetLastPosition());
    return wxFrame::Show(show);
}

void DebugFrame::OnClose(wxCloseEvent& event)
{
    // The user's close hides the window with its log; the program's exit destroys it.
    if (event.CanVeto()) {
        event.Veto();
        Hide();
        return;
    }
    Destroy();
}
