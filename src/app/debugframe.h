#pragma once
// The debug window: the lines of the debug log as they are printed (debug mode only). Closing it
// only hides it; it never keeps the program running.
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/icon.h>

class wxPanel;
class wxTextCtrl;

class DebugFrame : public wxFrame
{
public:
    enum {
        ID_FRAME = 10008,
        ID_TEXT = 10007,
    };

    DebugFrame();
    DebugFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
               long style);
    ~DebugFrame() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();
    // Appends a line; past MAX_TEXT_CHARS the oldest half of the text goes.
    void AppendLine(const wxString& line);
    static constexpr long MAX_TEXT_CHARS = 400000;
    bool Show(bool show = true) override;
    bool ShouldPreventAppExit() const override { return false; }
    wxTextCtrl* GetText() const { return text; }

    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

private:
    // The room between the text and the window's edges, in pixels.
    static constexpr int MARGIN = 6;

    void OnClose(wxCloseEvent& event);
    void OnPageSize(wxSizeEvent& event);
    void OnPagePaint(wxPaintEvent& event);
    // Whether the newest line is in view (or the text is not on the screen yet).
    bool ShowsNewestLine() const;

    // The text had its newest line in view before its new size: it goes to the end once it has it.
    bool followEnd = false;
    wxPanel* page = nullptr;
    wxTextCtrl* text = nullptr;

    wxDECLARE_CLASS(DebugFrame);
    wxDECLARE_EVENT_TABLE();
};
