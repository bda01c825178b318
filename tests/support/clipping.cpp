#include "support/guitest.h"

#include <gtk/gtk.h>

#include <algorithm>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>
#include <wx/toplevel.h>

#include "widgets/buttonpanel.h"

namespace kestro::test {

namespace {

// Room a list heading needs beside its text (the header's padding) and a cell beside its text.
constexpr int kHeadingPadding = 12;
constexpr int kCellPadding = 8;
// Rows of a list checked at most.
constexpr int kRowsChecked = 100;

wxString Describe(wxWindow* window)
{
    wxString text = window->GetClassInfo() ? wxString(window->GetClassInfo()->GetClassName()) : wxString("window");
    const wxString label = wxControl::RemoveMnemonics(window->GetLabel());
    if (!label.empty())
        text << " \"" << label.Left(40) << "\"";
    else if (!window->GetName().empty())
        text << " (" << window->GetName() << ")";
    return text;
}

wxString SizeText(const wxSize& size)
{
    return wxString::Format("%dx%d", size.x, size.y);
}

bool IsScrolled(wxWindow* window)
{
    if (dynamic_cast<wxScrollHelperBase*>(window))
        return true;
    const wxSize virt = window->GetVirtualSize();
    const wxSize client = window->GetClientSize();
    return virt.x > client.x || virt.y > client.y;
}

// Controls whose own text shows in their best size.
bool ShowsItsLabel(wxWindow* window)
{
    if (dynamic_cast<wxStaticText*>(window))
        return !window->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END);
    return dynamic_cast<wxButton*>(window) || dynamic_cast<wxCheckBox*>(window) ||
           dynamic_cast<wxRadioButton*>(window) || dynamic_cast<wxToggleButton*>(window) ||
           dynamic_cast<wxHyperlinkCtrl*>(window) || window->IsKindOf(wxClassInfo::FindClass("LabelCtrl"));
}

// The size a control needs for its text: a button's best size without the toolkit's minimum width
// for buttons (a narrow button whose text fits is fine).
wxSize TextBestSize(wxWindow* window)
{
    auto* button = dynamic_cast<wxButton*>(window);
    if (!button || button->HasFlag(wxBU_EXACTFIT))
        return window->GetBestSize();
    const long style = button->GetWindowStyleFlag();
    button->SetWindowStyleFlag(style | wxBU_EXACTFIT);
    button->InvalidateBestSize();
    const wxSize best = button->GetBestSize();
    button->SetWindowStyleFlag(style);
    button->InvalidateBestSize();
    return best;
}

// Windows whose best size follows their contents, not the room their text needs (lists,
// multi-line text areas, scrolled windows): a sizer holding one of them asks for more than it
// needs. A single-line field is sized for its line and counts like any control.
bool HoldsContentSizedWindow(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        if (dynamic_cast<wxListCtrl*>(child) || (field && field->IsMultiLine()) || IsScrolled(child) ||
            child->IsKindOf(wxClassInfo::FindClass("wxRichTextCtrl")) || HoldsContentSizedWindow(child))
            return true;
    }
    return false;
}

void CheckList(wxListCtrl* list, std::vector<wxString>& found)
{
    if (!list->InReportView())
        return;
    wxClientDC dc(list);
    dc.SetFont(list->GetFont());
    // Where the list's own area ends: text of a column that lies past it is cut off at the edge.
    const int visible = list->GetClientSize().x;
    int start = 0;
    for (int col = 0; col < list->GetColumnCount(); ++col) {
        const int width = list->GetColumnWidth(col);
        if (width <= 0)
            continue; // a hidden column
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(col, heading);
        const int need = dc.GetTextExtent(heading.GetText()).x + kHeadingPadding;
        int textNeed = heading.GetText().empty() ? 0 : need;
        if (!heading.GetText().empty() && need > width)
            found.push_back(wxString::Format("%s: heading \"%s\" needs %d px, its column has %d", Describe(list),
                                             heading.GetText(), need, width));
        const int rows = std::min(list->GetItemCount(), kRowsChecked);
        bool reported = false;
        for (int row = 0; row < rows; ++row) {
            const wxString cell = list->GetItemText(row, col);
            if (cell.empty())
                continue;
            const int cellNeed = dc.GetTextExtent(cell).x + kCellPadding;
            textNeed = std::max(textNeed, cellNeed);
            if (cellNeed > width && !reported) {
                found.push_back(wxString::Format("%s: row %d column \"%s\" text \"%s\" needs %d px, has %d",
                                                 Describe(list), row, heading.GetText(), cell.Left(40), cellNeed,
                                                 width));
                reported = true; // one row per column is enough to show the fault
            }
        }
        if (visible > 0 && start + std::min(width, textNeed) > visible)
            found.push_back(wxString::Format("%s: the text of column \"%s\" ends at %d px, the list shows %d",
                                             Describe(list), heading.GetText(), start + std::min(width, textNeed),
                                             visible));
        start += width;
    }
}

// The vertical extent of a multi-line field's text and the part of it in view, in pixels, read from
// the toolkit's scrolled window around the text; false when the toolkit does not tell.
bool TextExtent(wxTextCtrl* field, double& content, double& view)
{
    GtkWidget* scrolled = field->GetHandle();
    if (!scrolled || !GTK_IS_SCROLLED_WINDOW(scrolled))
        return false;
    GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled));
    if (!adjustment)
        return false;
    content = gtk_adjustment_get_upper(adjustment);
    view = gtk_adjustment_get_page_size(adjustment);
    return view > 0;
}

// The frame of a text field on each side.
constexpr int kFieldFrame = 1;

// A field shorter than this many lines of its text is not one to scroll in: it is sized for a few
// lines and must show them whole.
constexpr int kScrolledFieldLines = 3;

// A single-line field tall enough for its line; a multi-line field whose text the
// program put there shows it whole when the field is too low to scroll in (fewer than three lines).
// Taller fields scroll, as editing fields and logs do, and are left alone.
void CheckTextField(wxTextCtrl* field, std::vector<wxString>& found)
{
    const wxSize size = field->GetSize();
    if (!field->IsMultiLine()) {
        // The toolkit centres the line in the field and gives up its inner spacing first: the field
        // needs the line and the frame around it, less than the toolkit's preferred height.
        const int need = field->GetCharHeight() + 2 * kFieldFrame;
        if (need > size.y + 1)
            found.push_back(wxString::Format("%s: one line needs %d px of height, the field has %d", Describe(field),
                                             need, size.y));
        return;
    }
    if (field->IsEmpty())
        return;
    double content = 0, view = 0;
    if (!TextExtent(field, content, view))
        return;
    const int line = field->GetCharHeight();
    if (content > view + 1 && view < kScrolledFieldLines * line)
        found.push_back(wxString::Format("%s: its text \"%s\" needs %d px of height, %d px are in view",
                                         Describe(field), field->GetValue().Left(40), static_cast<int>(content),
                                         static_cast<int>(view)));
}

// An editable combo box (the toolkit's box with a field in it) shows its text in the field's text
// area, beside the field's padding and the drop-down button: the text must fit that area. False
// when the window is no such box.
bool ComboTextCut(wxWindow* window, std::vector<wxString>& found)
{
    if (!dynamic_cast<wxChoice*>(window) || !window->GetHandle() || !GTK_IS_COMBO_BOX(window->GetHandle()))
        return false;
    GtkWidget* field = gtk_bin_get_child(GTK_BIN(window->GetHandle()));
    if (!field || !GTK_IS_ENTRY(field))
        return false;
    const wxString shown = wxString::FromUTF8(gtk_entry_get_text(GTK_ENTRY(field)));
    GdkRectangle area;
    gtk_entry_get_text_area(GTK_ENTRY(field), &area);
    int need = 0, height = 0;
    pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(field)), &need, &height);
    if (!shown.empty() && need > area.width)
        found.push_back(wxString::Format("%s shows \"%s\": its text needs %d px, the field shows %d", Describe(window),
                                         shown.Left(40), need, area.width));
    return true;
}

// The static boxes the window's sizers draw around their items.
void CollectStaticBoxes(wxSizer* sizer, std::vector<wxWindow*>& boxes)
{
    if (auto* boxed = dynamic_cast<wxStaticBoxSizer*>(sizer))
        boxes.push_back(boxed->GetStaticBox());
    for (wxSizerItem* item : sizer->GetChildren())
        if (item->IsSizer())
            CollectStaticBoxes(item->GetSizer(), boxes);
}

wxString RectText(const wxRect& r)
{
    return wxString::Format("at %d,%d %s", r.x, r.y, SizeText(r.GetSize()));
}

// In a window that a sizer lays out, every shown child has its place from a sizer and no two shown
// children overlap (by more than a pixel either way), except a static box of the window's sizers
// and the controls it holds, which lie inside it. A frame's menu, tool and status bars have their
// own places, and a child made with wxCLIP_SIBLINGS is an overlay its parent places itself.
// Children of no size are not drawn and are left out.
void CheckLayout(wxWindow* window, std::vector<wxString>& found)
{
    std::vector<wxWindow*> boxes;
    CollectStaticBoxes(window->GetSizer(), boxes);
    std::vector<wxWindow*> bars;
    if (auto* frame = dynamic_cast<wxFrame*>(window))
        bars = {static_cast<wxWindow*>(frame->GetMenuBar()), static_cast<wxWindow*>(frame->GetToolBar()),
                static_cast<wxWindow*>(frame->GetStatusBar())};
    std::vector<wxWindow*> placed;
    for (wxWindow* child : window->GetChildren()) {
        // A child made with wxCLIP_SIBLINGS is drawn over its siblings on purpose where its parent puts
        // it (a hand's title over its cards).
        if (child->IsTopLevel() || !child->IsShown() || child->HasFlag(wxCLIP_SIBLINGS) ||
            std::find(bars.begin(), bars.end(), child) != bars.end())
            continue;
        const wxRect r = child->GetRect();
        if (r.width <= 0 || r.height <= 0)
            continue;
        const bool box = std::find(boxes.begin(), boxes.end(), child) != boxes.end();
        if (!box && !child->GetContainingSizer())
            found.push_back(wxString::Format("%s %s has no place in the layout of %s", Describe(child), RectText(r),
                                             Describe(window)));
        placed.push_back(child);
    }
    for (size_t i = 0; i < placed.size(); ++i) {
        for (size_t j = i + 1; j < placed.size(); ++j) {
            const wxRect a = placed[i]->GetRect();
            const wxRect b = placed[j]->GetRect();
            const wxRect common = a.Intersect(b);
            if (common.width <= 1 || common.height <= 1)
                continue;
            const auto holds = [&](wxWindow* outer, const wxRect& o, const wxRect& in) {
                return std::find(boxes.begin(), boxes.end(), outer) != boxes.end() && wxRect(o).Inflate(1).Contains(in);
            };
            if (holds(placed[i], a, b) || holds(placed[j], b, a))
                continue;
            found.push_back(wxString::Format("%s %s overlaps %s %s in %s", Describe(placed[i]), RectText(a),
                                             Describe(placed[j]), RectText(b), Describe(window)));
        }
    }
}

void Walk(wxWindow* window, bool top, std::vector<wxString>& found)
{
    if (!window->IsShown())
        return;
    if (!top && window->IsTopLevel())
        return; // a window of its own, checked when it is shown

    const wxSize size = window->GetSize();
    if (ShowsItsLabel(window) && !wxControl::RemoveMnemonics(window->GetLabel()).empty()) {
        const wxSize best = TextBestSize(window);
        if (best.x > size.x + 1 || best.y > size.y + 1)
            found.push_back(wxString::Format("%s needs %s, has %s", Describe(window), SizeText(best), SizeText(size)));
    }
    // The program's own button wraps its label to its face: the lines must fit the face's height,
    // and no word may be wider than the face.
    if (auto* button = dynamic_cast<ButtonPanel*>(window); button && !button->GetLabel().empty()) {
        const wxSize need = button->LabelExtent(size);
        const wxSize room = ButtonPanel::LabelRoom(size, button->m_checked);
        if (need.x > room.x + 1 || need.y > room.y + 1)
            found.push_back(wxString::Format("%s: its label needs %s, its face holds %s", Describe(window),
                                             SizeText(need), SizeText(room)));
    }
    if (ComboTextCut(window, found)) {
        // An editable box: its field's own text area, measured.
    } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
        const wxString shown = choice->GetStringSelection();
        wxClientDC dc(choice);
        dc.SetFont(choice->GetFont());
        const int need = dc.GetTextExtent(shown).x + 40; // the drop-down arrow and the frame
        if (!shown.empty() && need > size.x)
            found.push_back(
                wxString::Format("%s shows \"%s\": needs %d px, has %d", Describe(window), shown, need, size.x));
    }
    if (auto* list = dynamic_cast<wxListCtrl*>(window)) {
        CheckList(list, found);
        return;
    }
    if (auto* field = dynamic_cast<wxTextCtrl*>(window))
        CheckTextField(field, found);
    if (dynamic_cast<wxControl*>(window) && !dynamic_cast<wxBookCtrlBase*>(window))
        return; // a control's inner windows are its own business

    // The client area against the controls in it.
    if (!IsScrolled(window) && !dynamic_cast<wxSplitterWindow*>(window) && !dynamic_cast<wxBookCtrlBase*>(window)) {
        const wxSize client = window->GetClientSize();
        wxSizer* sizer = window->GetSizer();
        if (sizer && !HoldsContentSizedWindow(window)) {
            const wxSize need = sizer->GetMinSize();
            if (need.x > client.x + 1 || need.y > client.y + 1)
                found.push_back(wxString::Format("%s: its controls need %s, its client area is %s", Describe(window),
                                                 SizeText(need), SizeText(client)));
        }
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShown())
                continue;
            const wxRect r = child->GetRect();
            if (r.width <= 0 || r.height <= 0)
                continue;
            if (r.x < -1 || r.y < -1 || r.GetRight() >= client.x + 1 || r.GetBottom() >= client.y + 1)
                found.push_back(wxString::Format("%s at %d,%d %s lies outside %s's client area %s", Describe(child),
                                                 r.x, r.y, SizeText(r.GetSize()), Describe(window), SizeText(client)));
        }
        if (sizer)
            CheckLayout(window, found);
    }
    for (wxWindow* child : window->GetChildren())
        Walk(child, false, found);
}

// Texts a person reads in a window: labels, check boxes and radio buttons (their texts stand
// beside them), a radio box's frame and links. Buttons draw a face of their own around their text.
bool IsText(wxWindow* window)
{
    if (dynamic_cast<wxButton*>(window) || dynamic_cast<wxToggleButton*>(window))
        return false;
    return (ShowsItsLabel(window) && !wxControl::RemoveMnemonics(window->GetLabel()).empty()) ||
           dynamic_cast<wxRadioBox*>(window) || dynamic_cast<wxHyperlinkCtrl*>(window);
}

void WalkEdges(wxWindow* window, wxWindow* top, int margin, std::vector<wxString>& found)
{
    if (!window->IsShown() || (window != top && window->IsTopLevel()))
        return;
    if (window != top && IsText(window)) {
        const wxSize client = top->GetClientSize();
        const wxRect r(top->ScreenToClient(window->GetScreenPosition()), window->GetSize());
        if (r.x < margin || r.y < margin || r.GetRight() > client.x - 1 - margin ||
            r.GetBottom() > client.y - 1 - margin)
            found.push_back(wxString::Format("%s at %d,%d %s is less than %d px from an edge of the client area %s",
                                             Describe(window), r.x, r.y, SizeText(r.GetSize()), margin,
                                             SizeText(client)));
        return;
    }
    if (window != top && (IsScrolled(window) || dynamic_cast<wxControl*>(window)))
        return; // what scrolls is placed by its own window; a control's inner windows are its own business
    for (wxWindow* child : window->GetChildren())
        WalkEdges(child, top, margin, found);
}

} // namespace

std::vector<wxString> FindClippedText(wxWindow* window)
{
    std::vector<wxString> found;
    if (window)
        Walk(window, true, found);
    return found;
}

bool ExpectNothingClipped(wxWindow* window, const wxString& where)
{
    const std::vector<wxString> found = FindClippedText(window);
    for (const wxString& line : found)
        ADD_FAILURE() << "clipped in " << where << ": " << line;
    return found.empty();
}

std::vector<wxString> FindTextAtTheEdges(wxWindow* window, int margin)
{
    std::vector<wxString> found;
    if (window)
        WalkEdges(window, window, margin, found);
    return found;
}

bool ExpectTextOffTheEdges(wxWindow* window, const wxString& where, int margin)
{
    const std::vector<wxString> found = FindTextAtTheEdges(window, margin);
    for (const wxString& line : found)
        ADD_FAILURE() << "text at the edge in " << where << ": " << line;
    return found.empty();
}

} // namespace kestro::test
