#include "app/debugframe.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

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
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    text = new wxTextCtrl(this, ID_TEXT, wxString(), wxDefaultPosition, wxDefaultSize,
                          wxTE_MULTILINE | wxTE_READONLY | wxBORDER_NONE, wxDefaultValidator, "text");
    sizer->Add(text, 1, wxEXPAND, 0);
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
