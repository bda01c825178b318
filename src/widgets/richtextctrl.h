#pragma once
// RichTextCtrl: the program's message history. It appends lines with a coloured prefix in which
// user names and places are links, writes suit symbols in their colours, lets suit symbols be
// typed, scrolls to the newest line by itself (pausing while the user reads back), and keeps at
// most 310 lines.
#include "widgets/serverpicture.h"

#include <wx/richtext/richtextctrl.h>
#include <wx/timer.h>

#include <climits>
#include <deque>

class wxPaintDC;

class RichTextCtrl : public wxRichTextCtrl
{
public:
    enum { ID_RESUME_TIMER = 565, ID_SHOW_TIMER, MAX_LINES = 310, LINES_DROPPED = 10 };
    // The separator of the link markup in a prefix and the two link signs.
    static constexpr wxChar kLinkSeparator = 2;

    RichTextCtrl();
    ~RichTextCtrl() override;

    bool Create(wxWindow* parent, wxWindowID id = -1, const wxString& value = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = wxRE_MULTILINE,
                const wxValidator& validator = wxDefaultValidator, const wxString& name = wxTextCtrlNameStr);

    // Appends one line: the prefix (with its links, followed by "> ") in the prefix colour when
    // it is not empty, then the text in the colour.
    // Lines added in one go wait in a queue and are written, laid out and shown together once the
    // program has handled the events waiting (a burst read in several passes is shown once), or at
    // FlushAddedLines, or when anything reads the contents; only the lines the bound keeps are
    // written.
    void AddLine(const wxString& text, const wxColour& colour, const wxString& prefix);
    // Writes, lays out and shows the lines added since the last time at once.
    void FlushAddedLines();
    // Whether lines added wait to be written and shown.
    bool HasQueuedLines() const { return batchOpen; }

    // Everything that reads or replaces the contents sees the queued lines written first.
    wxString GetRange(long from, long to) const override;
    int GetLineLength(long lineNo) const override;
    wxString GetLineText(long lineNo) const override;
    int GetNumberOfLines() const override;
    long GetLastPosition() const override;
    bool PositionToXY(long pos, long* x, long* y) const override;
    long XYToPosition(long x, long y) const override;
    using wxRichTextCtrl::GetStyle;
    bool GetStyle(long position, wxTextAttr& style) override;
    bool GetStyle(long position, wxRichTextAttr& style) override;
    void Clear() override;
    // Anything that asks for a repaint, other than lines added, has the whole area drawn again.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    // A history that cannot be edited shows no caret.
    void SetEditable(bool editable) override;
    bool SetFont(const wxFont& font) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;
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

protected:
    wxString DoGetValue() const override;
    // Lays the text out through a drawing context that knows the screen's resolution already.
    void DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context, const wxRect& rect,
                        const wxRect& parentRect, int flags) override;

private:
    void WritePrefix(const wxString& prefix);
    struct QueuedLine {
        wxString text;
        wxColour colour;
        wxString prefix;
        int paragraphs; // the paragraphs the line adds to the contents
    };
    void ShowAddedLines();
    void FlushFromConst() const
    {
        if (batchOpen)
            const_cast<RichTextCtrl*>(this)->ShowAddedLines();
    }
    // The paragraph the line was appended as, or null when the toolkit's writes took it.
    wxRichTextParagraph* WriteLine(const QueuedLine& line);
    wxRichTextParagraph* AppendParagraph(const QueuedLine& line);
    void AppendRuns(wxRichTextParagraph& para, const wxString& text);
    wxFont WritingFont() const;
    void DropOldestParagraphs(int count);
    void CaretToEnd();
    void ScrollToBottom();
    void AutoScrollOn();
    void AutoScrollOff();
    void OnDPIChanged(wxDPIChangedEvent& event);
    void OnHistoryPaint(wxPaintEvent& event);
    void OnHistoryFocus(wxFocusEvent& event);
    void HideCaretUnlessEditable();
    bool CanPaintFromPicture() const;
    // False when no picture can be made: the toolkit's own painting then paints.
    bool PaintFromPicture(wxPaintDC& dc);
    // Draws the rows of the client area between the two (client coordinates) into the picture,
    // the client area's top showing the given row of the contents; or only their background (the
    // margins, which a moved picture has filled).
    bool DrawIntoPicture(int contentsTop, int fromRow, int toRow, bool backgroundOnly = false);

    bool autoScroll = true;
    bool batchOpen = false;
    // The queue, and what the contents will be once it is written: the paragraphs held (those
    // already written and still kept, then the queued ones), whether it is still empty, and how
    // many of the paragraphs already written the bound drops.
    std::deque<QueuedLine> queued;
    int writtenParagraphs = 0;
    int heldParagraphs = 0;
    int droppedWritten = 0;
    bool heldEmpty = true;
    int resumeDelay = 0;
    wxTimer* resumeTimer = nullptr;
    wxTimer showTimer;
    wxColour lineColour = *wxBLACK;
    // The resolution of the screen the control is on, asked once (and again when it changes):
    // the layout asks for it several times for every paragraph, and the toolkit asks the
    // display server each time.
    wxSize screenPPI = wxDefaultSize;
    // What the layout and the painting measured of their fonts and texts.
    kestro::widgets::TextMeasures textMeasures;
    // The client area as last painted, kept on the display server: a line added scrolls the
    // picture and draws the new line only. It holds the contents from row pictureTop down; the
    // rows from pictureStaleFrom on (contents coordinates) have changed since.
    kestro::widgets::ServerPicture picture;
    kestro::widgets::ServerPicture spare;
    bool pictureValid = false;
    int pictureTop = 0;
    int pictureStaleFrom = INT_MAX;
    // Set while added lines are written: the repaints they ask for are worked out from the picture.
    bool writingLines = false;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(RichTextCtrl);
    wxDECLARE_EVENT_TABLE();
};
