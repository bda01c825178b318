#pragma once
// RichTextCtrl: the program's message history. It appends lines with a coloured prefix in which
// user names and places are links, writes suit symbols in their colours, lets suit symbols be
// typed, scrolls to the newest line by itself (pausing while the user reads back), and keeps at
// most 310 lines.
#include <wx/richtext/richtextctrl.h>
#include <wx/timer.h>

class RichTextCtrl : public wxRichTextCtrl
{
public:
    enum
    {
        ID_RESUME_TIMER = 565,
        MAX_LINES = 310,
        LINES_DROPPED = 10
    };
    // The separator of the link markup in a prefix and the two link signs.
    static constexpr wxChar kLinkSeparator = 2;

    RichTextCtrl();
    ~RichTextCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = -1, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxRE_MULTILINE, const wxValidator& validator = wxDefaultValidator,
                const wxString& name = wxTextCtrlNameStr);

    // Appends one line: the prefix (with its links, followed by "> ") in the prefix colour when
    // it is not empty, then the text in the colour.
    // Lines added in one go are laid out and shown together once the program handles its events
    // again (or at FlushAddedLines).
    void AddLine(const wxString& text, const wxColour& colour, const wxString& prefix);
    // Lays out and shows the lines added since the last time at once.
    void FlushAddedLines();
    // Automatic scrolling on or off; a delay of 0 or more (seconds) becomes the resume delay.
    void SetAutoScroll(bool on, int delay);
    bool IsAutoScroll() const { return autoScroll; }
    int GetResumeDelay() const { return resumeDelay; }
    bool IsResumeTimerRunning() const { return resumeTimer && resumeTimer->IsRunning(); }
    wxTimer* GetResumeTimer() const { return resumeTimer; }

    // In the program's font, suit symbols in their colours.
    void WriteText(const wxString& text) override;
    void SetValue(const wxString& value) override;
    void WriteSymbol(wxChar symbol);
    // Every suit symbol between the positions takes the settings' suit colour.
    void ColourSuitSymbols(long from, long to);
    void ApplyDefaultStyle();
    void ApplyFont();
    void WriteSymbolTest();

    // The number of lines (paragraphs) held.
    int GetLineCount() const;
    // The colour of a suit symbol written into the history.
    static wxColour SymbolColour(wxChar symbol, const wxColour& lineColour);

    void OnKeyDown(wxKeyEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnTimer(wxTimerEvent& event);

private:
    void WritePrefix(const wxString& prefix);
    void ShowAddedLines();
    void DropOldestLines();
    void ScrollToBottom();
    void AutoScrollOn();
    void AutoScrollOff();

    bool autoScroll = true;
    bool batchOpen = false;
    int batchLines = 0;
    int resumeDelay = 0;
    wxTimer* resumeTimer = nullptr;
    wxColour lineColour = *wxBLACK;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(RichTextCtrl);
    wxDECLARE_EVENT_TABLE();
};
