#include "widgets/textroom.h"

#include "widgets/labelctrl.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/listctrl.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace kestro::widgets {

namespace {

// Beside a heading's text: the header's own padding and its sort arrow.
constexpr int kHeadingPadding = 14;
// Width added to a window grown for its text (see MakeRoomForText).
constexpr int kStretchSlack = 8;

// The size a button needs for its label (without the toolkit's minimum width for buttons).
wxSize ButtonTextSize(wxButton& button)
{
    if (button.HasFlag(wxBU_EXACTFIT))
        return button.GetBestSize();
    const long style = button.GetWindowStyleFlag();
    button.SetWindowStyleFlag(style | wxBU_EXACTFIT);
    button.InvalidateBestSize();
    const wxSize best = button.GetBestSize();
    button.SetWindowStyleFlag(style);
    button.InvalidateBestSize();
    return best;
}

// Windows whose best size follows their contents (lists, multi-line text areas, scrolled windows):
// the room a sizer asks for them is not room their text needs.
bool HoldsContentSizedWindow(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        auto* field = dynamic_cast<wxTextCtrl*>(child);
        if (dynamic_cast<wxListCtrl*>(child) || (field && field->IsMultiLine()) ||
            dynamic_cast<wxScrollHelperBase*>(child) || HoldsContentSizedWindow(*child))
            return true;
    }
    return false;
}

// How much wider and taller than its client area the panels inside need to be for their controls.
void Shortfall(wxWindow& window, wxSize& most)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || dynamic_cast<wxControl*>(child))
            continue;
        if (wxSizer* sizer = child->GetSizer(); sizer && !HoldsContentSizedWindow(*child)) {
            const wxSize need = sizer->GetMinSize();
            const wxSize client = child->GetClientSize();
            most.x = std::max(most.x, need.x - client.x);
            most.y = std::max(most.y, need.y - client.y);
        }
        Shortfall(*child, most);
    }
}

// Best sizes cached by panels before their controls' minimum sizes grew are stale.
void ForgetBestSizes(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel())
            ForgetBestSizes(*child);
    window.InvalidateBestSize();
}

// A label made with a fixed size keeps that size as its minimum, whatever its text: where the text
// needs more, the minimum grows to it. A label without a fixed size follows its text by itself.
void RaiseFixedMinimum(wxWindow& label, const wxSize& best)
{
    const wxSize min = label.GetMinSize();
    wxSize raised = min;
    if (min.x != wxDefaultCoord && best.x > min.x)
        raised.x = best.x;
    if (min.y != wxDefaultCoord && best.y > min.y)
        raised.y = best.y;
    if (raised != min)
        label.SetMinSize(raised);
}

void Walk(wxWindow& window)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel())
            continue;
        child->InvalidateBestSize();
        if (auto* button = dynamic_cast<wxButton*>(child)) {
            if (!button->GetLabel().empty()) {
                const wxSize need = ButtonTextSize(*button);
                const wxSize min = button->GetMinSize();
                const wxSize size = button->GetSize();
                if (need.x > std::max(min.x, size.x) || need.y > std::max(min.y, size.y))
                    button->SetMinSize(wxSize(std::max(min.x, need.x), std::max(min.y, need.y)));
            }
            continue;
        }
        if (auto* list = dynamic_cast<wxListCtrl*>(child)) {
            FitColumnsToHeadings(*list);
            continue;
        }
        if (auto* text = dynamic_cast<wxStaticText*>(child);
            text && !text->HasFlag(wxST_ELLIPSIZE_START | wxST_ELLIPSIZE_MIDDLE | wxST_ELLIPSIZE_END)) {
            RaiseFixedMinimum(*text, text->GetBestSize());
            continue;
        }
        // A label on one line made with a fixed size keeps at least the room of its text.
        if (auto* label = dynamic_cast<LabelCtrl*>(child); label && !label->GetWrap()) {
            // Before the window is first shown the label does not know its width yet and measures
            // short: its plain text's extent is the floor.
            wxSize best = label->GetBestSize();
            wxClientDC dc(label);
            dc.SetFont(label->GetFont());
            const wxSize plain = dc.GetMultiLineTextExtent(label->GetLabel());
            best.x = std::max(best.x, plain.x);
            best.y = std::max(best.y, plain.y);
            RaiseFixedMinimum(*label, best);
            continue;
        }
        Walk(*child);
    }
}

} // namespace

void FitColumnsToHeadings(wxListCtrl& list)
{
    if (!list.InReportView())
        return;
    wxClientDC dc(&list);
    dc.SetFont(list.GetFont());
    for (int column = 0; column < list.GetColumnCount(); ++column) {
        const int width = list.GetColumnWidth(column);
        if (width <= 0)
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list.GetColumn(column, heading);
        if (heading.GetText().empty())
            continue;
        const int need = dc.GetTextExtent(heading.GetText()).x + list.FromDIP(kHeadingPadding);
        if (need > width)
            list.SetColumnWidth(column, need);
    }
}

void MakeRoomForText(wxWindow& window)
{
    // Twice: a label measures its text against the width the first layout gave it.
    for (int pass = 0; pass < 2; ++pass) {
        Walk(window);
        ForgetBestSizes(window);
        window.Layout();
    }
    auto* top = dynamic_cast<wxTopLevelWindow*>(&window);
    if (!top)
        return;
    wxSize need = top->GetSizer() ? top->GetSizer()->GetMinSize() : wxSize(0, 0);
    wxSize inner(0, 0);
    Shortfall(*top, inner);
    const wxSize client = top->GetClientSize();
    need.x = std::max(need.x, client.x + inner.x);
    need.y = std::max(need.y, client.y + inner.y);
    // Labels that stretch get their share of the width only: a window grown wider gets a little
    // more, which keeps their last letters.
    if (need.x > client.x)
        need.x += top->FromDIP(kStretchSlack);
    const wxSize minClient = top->GetMinClientSize();
    const wxSize wanted(std::max(need.x, minClient.x), std::max(need.y, minClient.y));
    if (wanted != minClient)
        top->SetMinClientSize(wanted);
    if (client.x < need.x || client.y < need.y)
        top->SetClientSize(std::max(client.x, need.x), std::max(client.y, need.y));
    top->Layout();
}

} // namespace kestro::widgets
