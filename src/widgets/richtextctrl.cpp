/*
 * Shows a growing, bounded history of coloured lines with clickable prefixes and coloured suit
 * symbols. AddLine queues lines and counts paragraphs; a timer, or a direct flush, has
 * ShowAddedLines write the batch, drop the oldest paragraphs, lay out and scroll. Painting goes
 * through a stored picture of the client area: pictureValid, pictureTop and pictureStaleFrom tell
 * which rows can be reused, and whatever changes the look in another way must clear pictureValid.
 * If the picture can't be used, the toolkit paints. Scrolling by the user suspends autoScroll
 * until the bottom is reached or the resume timer fires.
 */
#include "widgets/richtextctrl.h"

#include "widgets/suitkeys.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settingsui/fonts.h"
#include "widgets/suitsymbols.h"

#include <wx/dcclient.h>
#include <wx/dcgraph.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(RichTextCtrl, wxRichTextCtrl);

wxBEGIN_EVENT_TABLE(RichTextCtrl, wxRichTextCtrl)
    EVT_PAINT(RichTextCtrl::OnHistoryPaint)
    EVT_SET_FOCUS(RichTextCtrl::OnHistoryFocus)
    EVT_TIMER(RichTextCtrl::ID_RESUME_TIMER, RichTextCtrl::OnTimer)
    EVT_SCROLLWIN_TOP(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_BOTTOM(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_LINEUP(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_LINEDOWN(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_PAGEUP(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_PAGEDOWN(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_THUMBTRACK(RichTextCtrl::OnScroll)
    EVT_SCROLLWIN_THUMBRELEASE(RichTextCtrl::OnScroll)
wxEND_EVENT_TABLE()

namespace {

const wxColour kPrefixColour(0, 0, 240);

// A prefix cut into the parts written one after the other: plain text, or a link (the text
// shown and its target). The last part ends with "> ".
struct PrefixPart {
    wxString text;
    wxString target;
};

// Writing S for the separator, "aS$bSc" gives "a", a link showing "b" with target "$b", then "c>
// ". An empty prefix would still give "> ", so the callers test for that first.
std::vector<PrefixPart> SplitPrefix(const wxString& prefix)
{
    std::vector<PrefixPart> parts;
    wxString rest = prefix;
    for (;;) {
        const int at = rest.Find(RichTextCtrl::kLinkSeparator);
        if (at == wxNOT_FOUND)
            break;
        parts.push_back({rest.Left(at), wxString()});
        // A separator at the very end is dropped. Leaving here also guarantees that rest[0] below
        // exists.
        if (static_cast<size_t>(at) + 1 == rest.length()) {
            rest.clear();
            break;
        }
        rest = rest.Mid(at + 1);
        // Without a link sign the separator stood for itself: a "#" is written, and the search
        // goes on with the text after it.
        if (rest[0] != '$' && rest[0] != '@') {
            parts.push_back({"#", wxString()});
            continue;
        }
        const int close = rest.Find(RichTextCtrl::kLinkSeparator);
        if (close == wxNOT_FOUND)
            break; // an unclosed link is written as plain text, sign included
        const wxString target = rest.Left(close);
        // The sign is cut from the text shown but stays in the target.
        parts.push_back({target.Mid(1), target});
        rest = rest.Mid(close + 1);
    }
    parts.push_back({rest + "> ", wxString()});
    return parts;
}

} // namespace

// The resume timer is served by the event table, the show timer by the handler bound here; their
// ids keep them apart.
RichTextCtrl::RichTextCtrl()
{
    resumeTimer = new wxTimer(this, ID_RESUME_TIMER);
    showTimer.SetOwner(this, ID_SHOW_TIMER);
    Bind(
        wxEVT_TIMER, [this](wxTimerEvent&) { ShowAddedLines(); }, ID_SHOW_TIMER);
}

RichTextCtrl::~RichTextCtrl()
{
    delete resumeTimer;
}

// The handlers are bound after the window exists, so a failed creation leaves none of them behind.
bool RichTextCtrl::Create(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                          const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    if (!wxRichTextCtrl::Create(parent, id, value, pos, size, style, validator, name))
        return false;
    // The control finishes a delayed layout in its idle handler.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    // Every layout and drawing context asks the control for its text colour; left unset, the
    // toolkit looks the theme's up again each time. The theme's colour, kept.
    SetOwnForegroundColour(GetForegroundColour());
    // Every paint covers the whole area, background included: no erase event before it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_KEY_DOWN, &RichTextCtrl::OnKeyDown, this);
    Bind(wxEVT_DPI_CHANGED, &RichTextCtrl::OnDPIChanged, this);
    return true;
}

// The kept resolution and text measures belong to the old DPI. The next layout or drawing asks for
// the resolution again, and the skipped event still reaches the toolkit.
void RichTextCtrl::OnDPIChanged(wxDPIChangedEvent& event)
{
    screenPPI = wxDefaultSize;
    textMeasures.Clear();
    event.Skip();
}

// Swaps the drawing context under the toolkit's layout for one with a fixed resolution and shared
// text measures; the layout itself remains the toolkit's.
void RichTextCtrl::DoLayoutBuffer(wxRichTextBuffer& buffer, wxDC& dc, wxRichTextDrawingContext& context,
                                  const wxRect& rect, const wxRect& parentRect, int flags)
{
    void* cairo = dc.GetGraphicsContext() ? dc.GetGraphicsContext()->GetNativeContext() : nullptr;
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    wxGraphicsContext* measuring = cairo && renderer ? renderer->CreateContextFromNativeContext(cairo) : nullptr;
    // With no native context or renderer there is nothing to measure with, so the layout runs on
    // the context it was given.
    if (!measuring) {
        wxRichTextCtrl::DoLayoutBuffer(buffer, dc, context, rect, parentRect, flags);
        return;
    }
    if (screenPPI == wxDefaultSize)
        screenPPI = dc.GetPPI();
    // Measures with the cairo context of the window's drawing context, but as a context of no
    // window: the toolkit asks the display server for a window's resolution whenever a font is
    // set or a dimension converted, which the layout does several times for every paragraph.
    std::unique_ptr<wxDC> owned = kestro::widgets::MakeFixedResolutionDC(measuring, screenPPI, &textMeasures);
    wxDC& layoutDC = *owned;
    // The substitute must agree with the original in font, scale and both origins, or the measured
    // sizes and positions would not fit what is drawn.
    layoutDC.SetFont(dc.GetFont());
    double scaleX = 1;
    double scaleY = 1;
    dc.GetUserScale(&scaleX, &scaleY);
    layoutDC.SetUserScale(scaleX, scaleY);
    layoutDC.SetDeviceOrigin(dc.GetDeviceOrigin().x, dc.GetDeviceOrigin().y);
    layoutDC.SetLogicalOrigin(dc.GetLogicalOrigin().x, dc.GetLogicalOrigin().y);
    wxRichTextCtrl::DoLayoutBuffer(buffer, layoutDC, context, rect, parentRect, flags);
}

// Goes through this class's GetNumberOfLines, and so through its flush call as well.
int RichTextCtrl::GetLineCount() const
{
    return GetNumberOfLines();
}

// This and the reading methods below call FlushFromConst before asking the toolkit. Code that
// works on the batch itself names the wxRichTextCtrl versions instead, to get the state as written
// so far.
wxString RichTextCtrl::DoGetValue() const
{
    FlushFromConst();
    return wxRichTextCtrl::DoGetValue();
}

wxString RichTextCtrl::GetRange(long from, long to) const
{
    FlushFromConst();
    return wxRichTextCtrl::GetRange(from, to);
}

int RichTextCtrl::GetLineLength(long lineNo) const
{
    FlushFromConst();
    return wxRichTextCtrl::GetLineLength(lineNo);
}

wxString RichTextCtrl::GetLineText(long lineNo) const
{
    FlushFromConst();
    return wxRichTextCtrl::GetLineText(lineNo);
}

int RichTextCtrl::GetNumberOfLines() const
{
    FlushFromConst();
    return wxRichTextCtrl::GetNumberOfLines();
}

long RichTextCtrl::GetLastPosition() const
{
    FlushFromConst();
    return wxRichTextCtrl::GetLastPosition();
}

bool RichTextCtrl::PositionToXY(long pos, long* x, long* y) const
{
    FlushFromConst();
    return wxRichTextCtrl::PositionToXY(pos, x, y);
}

long RichTextCtrl::XYToPosition(long x, long y) const
{
    FlushFromConst();
    return wxRichTextCtrl::XYToPosition(x, y);
}

bool RichTextCtrl::GetStyle(long position, wxTextAttr& style)
{
    FlushFromConst();
    return wxRichTextCtrl::GetStyle(position, style);
}

bool RichTextCtrl::GetStyle(long position, wxRichTextAttr& style)
{
    FlushFromConst();
    return wxRichTextCtrl::GetStyle(position, style);
}

void RichTextCtrl::Clear()
{
    // Queued lines would be cleared with the rest.
    queued.clear();
    // The show timer may still be running; with the batch closed, ShowAddedLines returns at once.
    // The next AddLine opens a new batch and counts the emptied history afresh.
    batchOpen = false;
    wxRichTextCtrl::Clear();
}

// Writes nothing itself: it queues the line and keeps the counts that ShowAddedLines uses to drop
// old paragraphs. Exceptions end here and are passed to Raise.
void RichTextCtrl::AddLine(const wxString& text, const wxColour& colour, const wxString& prefix)
{
    try {
        // Lines that arrive together (a burst of server messages) are queued and written, laid
        // out and shown once. A timer of no delay fires only once the events queued before it
        // have run, and so after every pass of a burst that the receive path queues one behind
        // the other. The queue follows the bound as lines arrive, so a burst longer than the
        // history writes only what is kept.
        if (!batchOpen) {
            batchOpen = true;
            // The toolkit's own version is asked, as this class's would call the flush while the
            // batch is being opened.
            heldEmpty = wxRichTextCtrl::GetLastPosition() == 0;
            // An empty history still holds one paragraph in the toolkit, but the first line fills
            // it, so it counts as none.
            writtenParagraphs = heldEmpty ? 0 : wxRichTextCtrl::GetNumberOfLines();
            heldParagraphs = writtenParagraphs;
            droppedWritten = 0;
            showTimer.StartOnce(0);
        }
        if (heldEmpty && text.empty() && prefix.empty())
            return; // writes nothing
        heldEmpty = false;
        // Each line break in the prefix or the text adds a paragraph: "a\nb" counts as two.
        int paragraphs = 1;
        for (const wxString* part : {&prefix, &text})
            for (wxString::const_iterator it = part->begin(); it != part->end(); ++it)
                if (*it == '\n')
                    ++paragraphs;
        queued.push_back(QueuedLine{text, colour, prefix, paragraphs});
        heldParagraphs += paragraphs;
        if (heldParagraphs <= MAX_LINES)
            return;
        // Over the bound: the oldest paragraphs go, LINES_DROPPED at a time.
        int drop = LINES_DROPPED;
        // Paragraphs already in the control are older than the queued ones, so they go first. They
        // are just counted here and removed by ShowAddedLines. Were 100 to go with 30 written ones
        // left, 30 would be counted and up to 70 taken from the queue.
        const int fromWritten = std::min(drop, writtenParagraphs - droppedWritten);
        droppedWritten += fromWritten;
        drop -= fromWritten;
        heldParagraphs -= fromWritten;
        while (drop > 0 && !queued.empty() && queued.front().paragraphs <= drop) {
            drop -= queued.front().paragraphs;
            heldParagraphs -= queued.front().paragraphs;
            queued.pop_front();
        }
        // A line of several paragraphs that the cut goes through is kept whole.
    } catch (const std::exception& e) {
        ::Raise("RichTextCtrl::AddLine(const wxString&, const wxColour&, bool)", e);
    }
}

// Adds the text to the paragraph as separate runs, each suit symbol in a run of its own. With a
// blue line, "A", a spade and "K" become a blue, a black and a blue run.
void RichTextCtrl::AppendRuns(wxRichTextParagraph& para, const wxString& text)
{
    // The runs take the styles that WriteText and WriteSymbol would write them in.
    BeginFont(WritingFont());
    wxString run;
    const auto flush = [&] {
        if (run.empty())
            return;
        // The style is read when the run is closed, so a run must be flushed before the colour
        // changes, and the symbol's run before its colour ends.
        wxRichTextAttr style(GetDefaultStyleEx());
        para.AppendChild(new wxRichTextPlainText(run, &para, &style));
        run.clear();
    };
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        if (!chat::IsSuitCharacter(*it)) {
            run += *it;
            continue;
        }
        flush();
        const wxChar symbol = static_cast<wxChar>((*it).GetValue());
        const wxColour colour = SymbolColour(symbol, lineColour);
        const bool differs = colour != lineColour;
        if (differs)
            BeginTextColour(colour);
        run = wxString(symbol);
        flush();
        if (differs)
            EndTextColour();
    }
    flush();
    EndFont();
}

// Builds the line as a finished paragraph and hangs it at the end of the buffer, without moving
// the caret. Each null return comes before anything is changed, so WriteLine can still write the
// line the other way.
wxRichTextParagraph* RichTextCtrl::AppendParagraph(const QueuedLine& line)
{
    wxRichTextBuffer& buffer = GetBuffer();
    // The first line has to fill the empty paragraph that is there, and with another object in
    // focus the positions asked for would not be the buffer's.
    if (wxRichTextCtrl::GetLastPosition() == 0 || GetFocusObject() != &buffer)
        return nullptr;
    for (const wxString* part : {&line.prefix, &line.text})
        if (part->find_first_of(wxS("\r\n")) != wxString::npos)
            return nullptr;
    wxRichTextObjectList::compatibility_iterator lastNode = buffer.GetChildren().GetLast();
    auto* last = lastNode ? dynamic_cast<wxRichTextParagraph*>(lastNode->GetData()) : nullptr;
    if (!last)
        return nullptr;

    // The new paragraph takes over the last one's paragraph attributes, so formatting carries on
    // from line to line.
    wxRichTextAttr paraStyle(last->GetAttributes());
    auto* para = new wxRichTextParagraph(&buffer, &paraStyle);
    // SymbolColour and AppendRuns compare with this, so it must be set before any run is made.
    lineColour = line.colour;
    BeginTextColour(line.colour);
    if (!line.prefix.empty()) {
        BeginTextColour(kPrefixColour);
        for (const PrefixPart& part : SplitPrefix(line.prefix)) {
            if (!part.target.empty())
                BeginURL(part.target);
            AppendRuns(*para, part.text);
            if (!part.target.empty())
                EndURL();
        }
        EndTextColour();
    }
    AppendRuns(*para, line.text);
    EndTextColour();
    if (para->GetChildCount() == 0) {
        // An empty line: an empty run in the line's style, as an empty paragraph holds.
        wxRichTextAttr style(GetDefaultStyleEx());
        // EndTextColour has already taken the line's colour off the default style, so it is set
        // again by hand.
        style.SetTextColour(line.colour);
        para->AppendChild(new wxRichTextPlainText(wxString(), para, &style));
    }
    // From here the buffer owns the paragraph.
    buffer.AppendChild(para);
    // The new paragraph has no valid range until the ranges are counted again; Invalidate needs
    // that range to lay out this paragraph alone.
    buffer.UpdateRanges();
    buffer.Invalidate(para->GetRange());
    buffer.Modify(true);
    return para;
}

// Returns the new paragraph, or null when the toolkit's writes were used; ShowAddedLines then
// can't tell which rows changed and has the whole picture drawn again.
wxRichTextParagraph* RichTextCtrl::WriteLine(const QueuedLine& line)
{
    // A line after others goes in as a paragraph of its own; only the first line of an empty
    // history, and a line that holds line breaks, take the toolkit's writes.
    if (wxRichTextParagraph* para = AppendParagraph(line))
        return para;
    MoveEnd();
    // In an empty history a line break would leave a blank paragraph above the first line.
    if (wxRichTextCtrl::GetLastPosition() != 0)
        Newline();
    lineColour = line.colour;
    BeginTextColour(line.colour);
    if (!line.prefix.empty()) {
        BeginTextColour(kPrefixColour);
        WritePrefix(line.prefix);
        EndTextColour();
    }
    WriteText(line.text);
    EndTextColour();
    return nullptr;
}

// Each paragraph takes its length plus one position for its end. Two of 3 and 5 characters make 4
// + 6 = 10, so positions 0 to 9 go; if they are the whole history, 0 to 8, which keeps the last
// paragraph's end.
void RichTextCtrl::DropOldestParagraphs(int count)
{
    const bool all = count >= wxRichTextCtrl::GetNumberOfLines();
    long end = 0;
    for (int i = 0; i < count; ++i)
        end += wxRichTextCtrl::GetLineLength(i) + 1;
    // Everything: the last paragraph stays, emptied.
    const long last = all ? end - 2 : end - 1;
    // A history of one empty paragraph gives -1: there is nothing to delete.
    if (last >= 0)
        GetFocusObject()->DeleteRangeWithUndo(wxRichTextRange(0, last), this, &GetBuffer());
}

void RichTextCtrl::CaretToEnd()
{
    // As the toolkit's move to the end, but the caret is put on the screen by the repaint that
    // follows (placing it now would take a drawing context of its own).
    const long end = GetFocusObject()->GetOwnRange().GetEnd() - 1;
    if (GetCaretPosition() == end)
        return;
    SetCaretPosition(end);
    SetDefaultStyleToCursorStyle();
    SelectNone();
}

// Writes the open batch in one go, called by the timer or by a flush. Works out meanwhile how much
// of the stored picture survives, so that the next paint draws little more than the new lines.
void RichTextCtrl::ShowAddedLines()
{
    if (!batchOpen)
        return;
    // Closed before anything is written: the writing may come back here through a flush, and must
    // then find nothing to do. Lines added from now on start a batch of their own.
    batchOpen = false;
    showTimer.Stop();
    std::deque<QueuedLine> lines;
    // The lines are taken out of the member first, so that new ones can be queued safely apart
    // from those being written.
    lines.swap(queued);
    // The repaints the writing asks for are worked out here: the picture of the client area
    // stays good above the first new paragraph, moved up by what the bound drops.
    struct Writing {
        bool& flag;
        explicit Writing(bool& flag) : flag(flag) { flag = true; }
        ~Writing() { flag = false; }
    } writing(writingLines);
    // A picture that was already invalid stays so, whatever this batch does.
    bool pictureStaysGood = pictureValid;
    wxRichTextParagraph* firstAdded = nullptr;
    wxRichTextObject* firstKept = nullptr;
    int firstKeptTop = 0;
    Freeze();
    BeginSuppressUndo();
    try {
        long selectionFrom = -1;
        long selectionTo = -1;
        // The selection's highlight is part of the picture, and moving the caret may clear it, so
        // its range is kept and the picture given up.
        const bool hadSelection = HasSelection();
        if (hadSelection) {
            GetSelection(&selectionFrom, &selectionTo);
            pictureStaysGood = false;
        }
        // If no written paragraph stays, they go before the new lines are written. That leaves one
        // empty paragraph for the first new line to fill.
        const bool dropAll = droppedWritten > 0 && droppedWritten >= writtenParagraphs;
        if (droppedWritten > 0)
            SelectNone();
        if (dropAll) {
            DropOldestParagraphs(droppedWritten);
            pictureStaysGood = false;
        }
        for (const QueuedLine& line : lines) {
            wxRichTextParagraph* para = WriteLine(line);
            if (!para)
                pictureStaysGood = false;
            else if (!firstAdded)
                firstAdded = para;
        }
        if (!lines.empty())
            CaretToEnd();
        if (droppedWritten > 0 && !dropAll) {
            // The new lines are laid out first: the removal then leaves the rest to be moved up,
            // not laid out again.
            LayoutContent();
            const wxRichTextObjectList& children = GetBuffer().GetChildren();
            if (static_cast<size_t>(droppedWritten) < children.GetCount()) {
                // The index counts from 0, so after 3 dropped paragraphs item 3 is the first that
                // stays. Its top is noted before the removal, to measure the move afterwards.
                firstKept = children.Item(droppedWritten)->GetData();
                firstKeptTop = firstKept->GetPosition().y;
            } else {
                pictureStaysGood = false;
            }
            DropOldestParagraphs(droppedWritten);
        }
        // A removal shifts all later positions, so the old selection would cover other text; it is
        // put back only if nothing was dropped.
        if (droppedWritten > 0)
            SelectNone();
        else if (hadSelection && !(selectionFrom == -1 && selectionTo == -1))
            SetSelection(selectionFrom, selectionTo);
    } catch (const std::exception& e) {
        // Both must be undone on this path too, or the control would stay frozen and keep no undo.
        // The picture may show half a batch and is given up.
        EndSuppressUndo();
        Thaw();
        pictureValid = false;
        ::Raise("RichTextCtrl::ShowAddedLines()", e);
        return;
    }
    EndSuppressUndo();
    Thaw();
    LayoutContent();
    if (pictureStaysGood && firstKept) {
        // What stays moved up by the height of what was dropped.
        wxRichTextObjectList::compatibility_iterator first = GetBuffer().GetChildren().GetFirst();
        // The pointer is compared before it is used, as the removal might have freed the
        // paragraph; only as the first child is it known to be alive.
        if (first && first->GetData() == firstKept) {
            // With its top at 300 before and 5 now, the contents moved up 295, and a picture taken
            // at 1000 now belongs to 705. The screen rows stay the same.
            const int movedUp = firstKeptTop - firstKept->GetPosition().y;
            pictureTop -= movedUp;
            if (pictureStaleFrom != INT_MAX)
                pictureStaleFrom -= movedUp;
        } else {
            pictureStaysGood = false;
        }
    }
    // The smaller value is kept, because an earlier batch may not have been painted yet.
    if (pictureStaysGood && firstAdded)
        pictureStaleFrom = std::min(pictureStaleFrom, firstAdded->GetPosition().y);
    pictureValid = pictureStaysGood;
    if (autoScroll)
        ScrollToBottom();
    // Still inside the scope of Writing, so this repaint does not invalidate the picture.
    Refresh(false);
}

// A repaint asked for outside ShowAddedLines may stand for any change, such as a new selection, so
// the picture is no longer relied on.
void RichTextCtrl::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (!writingLines)
        pictureValid = false;
    wxRichTextCtrl::Refresh(eraseBackground, rect);
}

// The rows in the picture were drawn in the old font. The two colour setters below give the
// picture up for the same reason.
bool RichTextCtrl::SetFont(const wxFont& font)
{
    pictureValid = false;
    return wxRichTextCtrl::SetFont(font);
}

bool RichTextCtrl::SetBackgroundColour(const wxColour& colour)
{
    pictureValid = false;
    return wxRichTextCtrl::SetBackgroundColour(colour);
}

bool RichTextCtrl::SetForegroundColour(const wxColour& colour)
{
    pictureValid = false;
    return wxRichTextCtrl::SetForegroundColour(colour);
}

void RichTextCtrl::SetEditable(bool editable)
{
    wxRichTextCtrl::SetEditable(editable);
    if (editable) {
        // The caret is shown again only with the focus; otherwise it waits for the control to get
        // it.
        if (GetCaret() && !GetCaret()->IsVisible() && HasFocus())
            GetCaret()->Show();
    } else {
        HideCaretUnlessEditable();
    }
}

// A hidden caret is also what lets a read-only history be painted from the picture; see
// CanPaintFromPicture.
void RichTextCtrl::HideCaretUnlessEditable()
{
    if (!IsEditable() && GetCaret() && GetCaret()->IsVisible())
        GetCaret()->Hide();
}

// The toolkit's handler can show the caret, so the hiding has to come after it.
void RichTextCtrl::OnHistoryFocus(wxFocusEvent& event)
{
    wxRichTextCtrl::OnSetFocus(event);
    HideCaretUnlessEditable();
}

// Asked anew at every paint, since the caret, freezing and scale can change between two of them.
bool RichTextCtrl::CanPaintFromPicture() const
{
    // The toolkit's own painting draws the caret, and knows scaled and mirrored contents.
    return !IsFrozen() && !(GetCaret() && GetCaret()->IsVisible()) && GetScale() == 1.0 &&
           GetLayoutDirection() != wxLayout_RightToLeft && kestro::widgets::ServerPicture::Available();
}

// The inner block ends the paint context before the toolkit's OnPaint makes its own. What the
// toolkit paints does not reach the picture, so the picture counts as invalid afterwards.
void RichTextCtrl::OnHistoryPaint(wxPaintEvent& event)
{
    if (!CanPaintFromPicture()) {
        pictureValid = false;
        wxRichTextCtrl::OnPaint(event);
        return;
    }
    {
        wxPaintDC dc(this);
        if (PaintFromPicture(dc))
            return;
    }
    pictureValid = false;
    wxRichTextCtrl::OnPaint(event);
}

// Brings the picture up to date, drawing as few rows as it can, and copies it to the window.
// Returns false if a picture could not be made or drawn into; the caller then paints the usual
// way.
bool RichTextCtrl::PaintFromPicture(wxPaintDC& dc)
{
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return true;
    dc.SetFont(GetFont());
    if (GetBuffer().IsDirty()) {
        // Lays out what waits, as the toolkit does when it paints.
        wxRichTextDrawingContext context(&GetBuffer());
        const wxRect available(GetUnscaledSize(size));
        GetBuffer().Defragment(context);
        GetBuffer().UpdateRanges();
        DoLayoutBuffer(GetBuffer(), dc, context, available, available,
                       wxRICHTEXT_FIXED_WIDTH | wxRICHTEXT_VARIABLE_HEIGHT);
        GetBuffer().Invalidate(wxRICHTEXT_NONE);
        SetupScrollbars(false, true);
        // A layout made here may have moved anything, and nothing was noted about where.
        pictureValid = false;
    }
    // Both pictures must have the client area's size, as they change places when the contents
    // scroll.
    if (picture.GetSize() != size || !spare.IsOk()) {
        pictureValid = false;
        if (!picture.Make(dc, size, false) || !spare.Make(dc, size, false)) {
            picture.Reset();
            spare.Reset();
            return false;
        }
    }
    int top = 0;
    // The position in the contents of the client area's first row. pictureTop and pictureStaleFrom
    // are contents positions too, while fromRow and toRow count from the top of the window.
    CalcUnscrolledPosition(0, 0, nullptr, &top);
    int fromRow = 0;
    int toRow = size.y;
    bool moved = false;
    if (pictureValid) {
        // With 400 rows and a picture taken at 1000, a top of 1030 gives a shift of 30: the copy
        // goes up 30 rows and 370 to 400 are drawn. A top of 970 moves it down, and 0 to 30 are
        // drawn. From a shift of 400 on, nothing is reused.
        const int shift = top - pictureTop;
        if (shift == 0) {
            // An empty range: no row has to be drawn unless the stale part below adds some.
            fromRow = toRow = size.y;
        } else if (std::abs(shift) < size.y) {
            // What was shown moves by the scroll; the rows it leaves are new (below it when
            // scrolled down, above it when scrolled up).
            spare.CopyFrom(picture, wxPoint(0, -shift));
            // Copying into the spare and swapping avoids copying a picture onto itself where the
            // areas overlap.
            picture.swap(spare);
            moved = true;
            if (shift > 0)
                fromRow = size.y - shift;
            else
                toRow = -shift;
        }
        if (pictureStaleFrom != INT_MAX) {
            // With the top at 1030 and stale contents from 1250, rows 220 to the end are drawn.
            // Stale contents that begin above the window start at row 0.
            const int staleRow = std::max(0, pictureStaleFrom - top);
            if (staleRow < size.y) {
                // One range has to cover both parts, so after a scroll up it grows to the whole
                // window.
                fromRow = std::min(fromRow, staleRow);
                toRow = size.y;
            }
        }
    }
    if (fromRow < toRow && !DrawIntoPicture(top, fromRow, toRow))
        return false;
    if (moved) {
        // The margins show no contents: what moved into them goes.
        const int topMargin = std::min(fromRow, GetBuffer().GetTopMargin());
        // Margin rows that were just drawn are left out. With 400 rows, margins of 5 and a shift
        // down of 30, rows 0 to 5 are blanked, and the bottom ones need nothing.
        const int bottomMargin = std::max(toRow, size.y - GetBuffer().GetBottomMargin());
        if ((topMargin > 0 && !DrawIntoPicture(top, 0, topMargin, true)) ||
            (bottomMargin < size.y && !DrawIntoPicture(top, bottomMargin, size.y, true)))
            return false;
    }
    pictureValid = true;
    pictureTop = top;
    // Can be cleared even if the stale contents lay below the window: their rows are drawn when
    // they scroll into view.
    pictureStaleFrom = INT_MAX;
    picture.DrawOnto(dc, wxPoint(0, 0));
    return true;
}

// Draws the rows from fromRow up to, but not including, toRow. With backgroundOnly it just paints
// the background over them, which blanks the margins.
bool RichTextCtrl::DrawIntoPicture(int contentsTop, int fromRow, int toRow, bool backgroundOnly)
{
    // No layout may have noted the resolution yet, or a DPI change has cleared it.
    if (screenPPI == wxDefaultSize) {
        wxClientDC screen(this);
        screenPPI = screen.GetPPI();
    }
    std::unique_ptr<wxDC> owned = picture.MakeDC(screenPPI, &textMeasures);
    if (!owned)
        return false;
    wxDC& dc = *owned;
    dc.SetFont(GetFont());
    dc.SetTextForeground(GetForegroundColour());
    dc.SetTextBackground(GetBackgroundColour());
    // Shifts the origin by the scroll position, so that everything below is given in contents
    // positions; hence contentsTop is added to the rows.
    PrepareDC(dc);
    const wxSize size = GetClientSize();
    // The rows to draw, then within them the contents' area inside the margins.
    dc.SetClippingRegion(wxRect(0, contentsTop + fromRow, size.x, toRow - fromRow));
    PaintBackground(dc);
    if (backgroundOnly)
        return true;
    wxRect inside(wxPoint(0, 0), size);
    inside.x += GetBuffer().GetLeftMargin();
    inside.y += GetBuffer().GetTopMargin();
    inside.width -= GetBuffer().GetLeftMargin() + GetBuffer().GetRightMargin();
    inside.height -= GetBuffer().GetTopMargin() + GetBuffer().GetBottomMargin();
    inside.SetPosition(GetLogicalPoint(inside.GetPosition()));
    // Clipping regions combine, so drawing is now held to the part of the chosen rows that lies
    // inside the margins.
    dc.SetClippingRegion(inside);
    int flags = 0;
    if ((GetExtraStyle() & wxRICHTEXT_EX_NO_GUIDELINES) == 0)
        flags |= wxRICHTEXT_DRAW_GUIDELINES;
    wxRichTextDrawingContext context(&GetBuffer());
    const wxRect area(0, contentsTop + fromRow, size.x, toRow - fromRow);
    GetBuffer().Draw(dc, context, GetBuffer().GetOwnRange(), GetSelection(), area, 0, flags);
    dc.DestroyClippingRegion();
    PaintAboveContent(dc);
    return true;
}

void RichTextCtrl::FlushAddedLines()
{
    ShowAddedLines();
}

// The counterpart of AppendParagraph's prefix loop for lines written through the toolkit; sharing
// SplitPrefix gives both the same links.
void RichTextCtrl::WritePrefix(const wxString& prefix)
{
    for (const PrefixPart& part : SplitPrefix(prefix)) {
        if (part.target.empty()) {
            WriteText(part.text);
        } else {
            BeginURL(part.target);
            WriteText(part.text);
            EndURL();
        }
    }
}

void RichTextCtrl::ScrollToBottom()
{
    const int range = GetScrollRange(wxVERTICAL);
    // -1 leaves the horizontal position alone. The toolkit limits the row to the last full page.
    Scroll(-1, range > 0 ? range - 1 : 0);
}

// The size comes from the default style if it has one, else from the control's font. Without the
// font store the control's font is used as it is.
wxFont RichTextCtrl::WritingFont() const
{
    const wxRichTextAttr& style = GetDefaultStyleEx();
    int points = style.HasFontPointSize() ? style.GetFontSize() : GetFont().GetPointSize();
    wxFont font = GetFont();
    if (const Fonts* fonts = GetFonts())
        font = fonts->GetSizedFont(fonts->IndexOfSize(points), Fonts::WEIGHT_NORMAL);
    return font;
}

// Cuts the text at the suit symbols, so that each goes through WriteSymbol for its colour and the
// text between them is written in one piece.
void RichTextCtrl::WriteText(const wxString& text)
{
    FlushFromConst();
    BeginFont(WritingFont());
    wxString run;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        if (chat::IsSuitCharacter(*it)) {
            if (!run.empty()) {
                wxRichTextCtrl::WriteText(run);
                run.clear();
            }
            WriteSymbol(static_cast<wxChar>((*it).GetValue()));
        } else {
            run += *it;
        }
    }
    if (!run.empty())
        wxRichTextCtrl::WriteText(run);
    EndFont();
}

// Clear also throws away queued lines, so none turns up behind the new value. DiscardEdits leaves
// the control unmodified.
void RichTextCtrl::SetValue(const wxString& value)
{
    Clear();
    WriteText(value);
    DiscardEdits();
}

// Other characters get the line's colour back, which the callers take as no change of colour.
// Without a configuration the two-colour deck applies.
wxColour RichTextCtrl::SymbolColour(wxChar symbol, const wxColour& lineColour)
{
    const bool fourColours = GetConfig() && GetConfig()->FourColourDeck;
    switch (symbol) {
    case chat::kSpades:
        return wxColour(0, 0, 0);
    case chat::kClubs:
        return fourColours ? wxColour(0, 128, 0) : wxColour(0, 0, 0);
    case chat::kHearts:
        return wxColour(255, 0, 0);
    case chat::kDiamonds:
        return fourColours ? wxColour(0, 0, 255) : wxColour(255, 0, 0);
    default:
        return lineColour;
    }
}

// The colour is pushed only if it differs from the line's, and then taken off again, so the text
// that follows keeps its own.
void RichTextCtrl::WriteSymbol(wxChar symbol)
{
    FlushFromConst();
    const wxColour colour = SymbolColour(symbol, lineColour);
    const bool differs = colour != lineColour;
    if (differs)
        BeginTextColour(colour);
    wxRichTextCtrl::WriteText(wxString(symbol));
    if (differs)
        EndTextColour();
}

void RichTextCtrl::ColourSuitSymbols(long from, long to)
{
    chat::ColourSymbolRange<wxRichTextAttr>(*this, from, to);
}

void RichTextCtrl::ApplyDefaultStyle()
{
    wxRichTextAttr style;
    style.SetFont(GetFont());
    SetDefaultStyle(style);
    SetStyle(0, GetLastPosition(), style);
    // Comes after the style is set on the whole text, so that the symbols' colours have the last
    // word.
    ColourSuitSymbols(0, GetLastPosition());
    DiscardEdits();
}

void RichTextCtrl::ApplyFont()
{
    wxRichTextAttr style;
    style.SetFont(GetFont());
    // Limits the change to the font, so that the colours of lines, links and symbols stay.
    style.SetFlags(wxTEXT_ATTR_FONT);
    SetStyleEx(wxRichTextRange(0, GetLastPosition() + 1), style, wxRICHTEXT_SETSTYLE_NONE);
    SetDefaultStyle(style);
}

// Writes one sample row for each font level. Without the font store each row uses the control's
// font, and without the symbol store the images are left out.
void RichTextCtrl::WriteSymbolTest()
{
    const Fonts* fonts = GetFonts();
    SuitSymbols* store = GetSuitSymbols();
    FlushFromConst();
    wxRichTextCtrl::WriteText("\n");
    for (int level = 0; level < Fonts::LEVEL_COUNT; ++level) {
        const int points = fonts ? fonts->GetSizedFontSize(level) : GetFont().GetPointSize();
        BeginFont(fonts ? fonts->GetSizedFont(level, Fonts::WEIGHT_NORMAL) : GetFont());
        wxRichTextCtrl::WriteText(wxString::Format("%d[%2d px]: %d", level, points, 2));
        // Clubs, diamonds, hearts and spades, with a 2 between two images.
        for (int suit = 1; suit <= 4; ++suit) {
            if (suit > 1)
                wxRichTextCtrl::WriteText("2");
            if (store) {
                const wxBitmap& image = store->GetSymbolBitmap(points, suit);
                if (image.IsOk())
                    WriteImage(image, wxBITMAP_TYPE_PNG);
            }
        }
        wxRichTextCtrl::WriteText("\n");
        EndFont();
    }
    wxRichTextCtrl::WriteText("\n");
}

void RichTextCtrl::OnKeyDown(wxKeyEvent& event)
{
    // A key taken as a symbol goes no further, or the toolkit would type its character as well.
    if (chat::TakeSymbolKey(*this, event, [this](wchar_t symbol) { WriteSymbol(symbol); }))
        return;
    if (event.GetUnicodeKey() != WXK_NONE) {
        wxRichTextAttr style = GetDefaultStyleEx();
        // Typed text would otherwise take on the colour of the text at the caret, such as that of
        // the last line.
        style.SetTextColour(*wxBLACK);
        SetDefaultStyle(style);
    }
    event.Skip();
}

void RichTextCtrl::AutoScrollOn()
{
    autoScroll = true;
    ScrollToBottom();
    resumeTimer->Stop();
}

// The timer starts over at each call, so the delay counts from the last scroll. With a delay of 0
// scrolling stays off until it is turned on or the bottom is reached.
void RichTextCtrl::AutoScrollOff()
{
    autoScroll = false;
    if (resumeDelay > 0)
        resumeTimer->Start(resumeDelay * 1000, wxTIMER_CONTINUOUS);
    else
        resumeTimer->Stop();
}

void RichTextCtrl::SetAutoScroll(bool on, int delay)
{
    // The delay is in seconds; a negative one keeps the value set before.
    if (delay >= 0)
        resumeDelay = delay;
    if (on)
        AutoScrollOn();
    else
        AutoScrollOff();
}

// Moves away from the end suspend automatic scrolling, and a jump to the bottom resumes it; the
// remaining moves are judged by the position.
void RichTextCtrl::OnScroll(wxScrollWinEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_BOTTOM) {
        AutoScrollOn();
    } else if (type == wxEVT_SCROLLWIN_TOP || type == wxEVT_SCROLLWIN_LINEUP || type == wxEVT_SCROLLWIN_PAGEUP ||
               type == wxEVT_SCROLLWIN_THUMBTRACK) {
        AutoScrollOff();
    } else {
        // At the bottom the visible part ends where the range does: with a range of 100 and a
        // thumb of 20, at position 80.
        const bool atBottom = GetScrollPos(wxVERTICAL) + GetScrollThumb(wxVERTICAL) == GetScrollRange(wxVERTICAL);
        if (atBottom)
            AutoScrollOn();
        else
            AutoScrollOff();
    }
    event.Skip();
}

// Does not scroll by itself; the view jumps down when the next batch is shown. The timer repeats,
// so it is stopped here.
void RichTextCtrl::OnTimer(wxTimerEvent& event)
{
    autoScroll = true;
    resumeTimer->Stop();
    event.Skip();
}
