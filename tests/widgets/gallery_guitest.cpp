// A small gallery window of every widget, for the screenshot in docs/screenshots.
#include <algorithm>

#include <gtest/gtest.h>
#include <wx/dcbuffer.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "support/guitest.h"
#include "widgets/buttonpanel.h"
#include "widgets/capture.h"
#include "widgets/choicewx.h"
#include "widgets/labelctrl.h"
#include "widgets/labellistbox.h"
#include "widgets/services.h"
#include "widgets/textblock.h"

namespace {

// Each suit symbol is three bytes of UTF-8 but one character in the wxString, so it joins the
// texts below like any letter.
const wxString S = wxString::FromUTF8("\xE2\x99\xA0");
const wxString H = wxString::FromUTF8("\xE2\x99\xA5");
const wxString D = wxString::FromUTF8("\xE2\x99\xA6");
const wxString C = wxString::FromUTF8("\xE2\x99\xA3");

// The quick-match status line: a text block in a panel of its own.
class StatusPanel : public wxPanel
{
public:
    StatusPanel(wxWindow* parent, const wxString& text)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(260, 110)), m_text(text)
    {
        // wxAutoBufferedPaintDC requires this style. The toolkit then leaves the background alone,
        // so the handler has to clear the whole area before it draws.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxAutoBufferedPaintDC dc(this);
            dc.SetBackground(wxBrush(wxColour(255, 255, 224)));
            dc.Clear();
            dc.SetFont(GetFont());
            dc.SetTextForeground(*wxBLACK);
            dc.DrawText("Status", 8, 8);
            // Built anew on each paint, so the wrapping follows the panel's current width.
            TextBlock block(dc);
            // Leaves 8 pixels on either side, as the text starts at x = 8: a client area 260 wide
            // gives lines of at most 244.
            block.m_maxWidth = GetClientSize().x - 16;
            block.SetText(m_text);
            block.Draw(8, 32, 0);
        });
    }

private:
    wxString m_text;
};

ButtonPanel* AddButton(wxWindow* parent, wxSizer* sizer, const wxString& label)
{
    auto* button = new ButtonPanel(parent, wxID_ANY, wxDefaultPosition, wxSize(140, 50));
    button->SetLabel(label);
    // The sizer goes by the minimum size, so a short or empty label does not shrink the button
    // below 140 by 50.
    button->SetMinSize(wxSize(140, 50));
    sizer->Add(button, 0, wxALL, 5);
    return button;
}

TEST(Gallery, EveryWidgetInOneWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Widgets", wxPoint(20, 20), wxSize(820, 640));
    // As the frame's only child it is stretched over the client area, so the frame needs no sizer.
    auto* panel = new wxPanel(frame);
    // Set before the children are made, because they take their font from the parent when they are
    // created.
    panel->SetFont(kestro::widgets::BaseFont(90));
    panel->SetBackgroundColour(*wxWHITE);
    auto* top = new wxBoxSizer(wxVERTICAL);

    // Labels.
    auto* labels = new wxFlexGridSizer(2, 5, 20);
    labels->Add(new LabelCtrl(panel, wxID_STATIC, "A plain label"));
    labels->Add(
        new LabelCtrl(panel, wxID_STATIC,
                      "\bContract\b: 4" + S + " doubled by South, lead " + H + "K; " + D + " and " + C + " follow."));
    auto* wrapped = new LabelCtrl(panel, wxID_STATIC,
                                  "A word-wrapped label breaks after blanks and punctuation: well-known, "
                                  "long explanations fit their width.",
                                  wxDefaultPosition, wxSize(300, -1), LABEL_WRAP);
    // Fixes only the width; the -1 leaves the height to the number of lines the text needs at 300
    // pixels.
    wrapped->SetMinSize(wxSize(300, -1));
    labels->Add(wrapped, 0, wxEXPAND);
    auto* centred = new LabelCtrl(panel, wxID_STATIC, "Centred lines\nunder each other", wxDefaultPosition,
                                  wxSize(300, -1), wxALIGN_CENTRE);
    centred->SetMinSize(wxSize(300, 40));
    labels->Add(centred, 0, wxEXPAND);
    auto* right =
        new LabelCtrl(panel, wxID_STATIC, "Right-aligned 12" + H, wxDefaultPosition, wxSize(300, -1), wxALIGN_RIGHT);
    right->SetMinSize(wxSize(300, -1));
    labels->Add(right, 0, wxEXPAND);
    // Created with a tab the text would be cut there; set later it keeps its tab stops.
    auto* tabs = new LabelCtrl(panel, wxID_STATIC, "");
    tabs->SetLabel("Tab\tstops\tat eight H");
    labels->Add(tabs);
    top->Add(labels, 0, wxALL, 10);

    // Buttons in their states.
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    AddButton(panel, buttons, "Show &Tables");
    AddButton(panel, buttons, "Information and Registration");
    ButtonPanel* toggled = AddButton(panel, buttons, "Toggled");
    // The states are set as plain fields with no repaint request, which is enough because the
    // frame is not shown yet.
    toggled->m_toggle = true;
    toggled->m_toggled = true;
    ButtonPanel* checked = AddButton(panel, buttons, "Checked");
    checked->m_checked = true;
    ButtonPanel* disabled = AddButton(panel, buttons, "Disabled");
    disabled->Enable(false);
    top->Add(buttons, 0, wxLEFT | wxRIGHT, 5);

    auto* green = new wxPanel(panel);
    green->SetBackgroundColour(wxColour(0, 128, 0));
    green->SetFont(panel->GetFont());
    auto* greenRow = new wxBoxSizer(wxHORIZONTAL);
    AddButton(green, greenRow, "On green");
    ButtonPanel* highlighted = AddButton(green, greenRow, "New round");
    // Halfway to white: (0, 255, 0) becomes (127, 255, 127).
    highlighted->SetHighlightColour(wxColour(0, 255, 0).ChangeLightness(150));
    highlighted->SetHighlighted(true);
    auto* noLabel = AddButton(green, greenRow, "");
    noLabel->m_checked = true;
    green->SetSizer(greenRow);
    top->Add(green, 0, wxALL, 10);

    // Text block, list box and choice control.
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(new StatusPanel(panel, "The round has finished. Waiting for your choice: play another round, "
                                       "or stop after this one.\nThe next round starts soon."),
                0, wxALL, 5);
    // Made in two steps: Create builds the actual control, so it has to run before rows are added.
    auto* list = new LabelListBox;
    list->Create(panel, 10135, wxDefaultPosition, wxSize(420, 110), wxArrayString(), wxBORDER_SIMPLE | wxLB_SINGLE);
    // Seven columns for the seven tab-separated fields of a full row, such as Pairs, 1, 4 with its
    // suit, +1, S, +450 and +5. The second value of each pair holds the alignment flags.
    list->m_columns = {{0, 0},
                       {9, wxALIGN_RIGHT},
                       {1, 0},
                       {6, wxALIGN_RIGHT},
                       {1, wxALIGN_CENTRE},
                       {8, wxALIGN_RIGHT},
                       {8, wxALIGN_RIGHT}};
    list->Append("Pairs\t1\t4" + S + "\t+1\tS\t+450\t+5");
    list->Append("Pairs\t2\t3NT\t=\tN\t-400\t-3");
    list->Append("Butler\t3\t5" + D + "X\t-2\tE\t+300\t+8");
    list->Append("Teams\t4\t2" + H + "\t=\tW\t-110\t0");
    // Has only three of the seven fields, so the gallery also shows a row that ends early.
    list->Append("Teams\t5\t\bAbandoned\b");
    list->SetSelectionBackground(wxColour(0, 255, 255));
    // Rows count from 0, so the second one shows the selection background.
    list->SetSelection(1);
    bottom->Add(list, 0, wxALL, 5);
    const wxString choices[] = {"Pairs", "Butler", "Teams"};
    auto* choice = new wxChoiceWx(panel, wxID_ANY, "", wxDefaultPosition, wxSize(140, -1), 3, choices, wxCB_READONLY);
    choice->SetSelection(1);
    bottom->Add(choice, 0, wxALL, 5);
    top->Add(bottom, 0, wxALL, 5);

    // Every part is in the sizer by now, which the minimum width taken from it below depends on.
    panel->SetSizer(top);
    // Wide enough for every row at the regular weight.
    frame->SetClientSize(std::max(frame->GetClientSize().x, top->GetMinSize().x), frame->GetClientSize().y);
    frame->Show();
    // The sizes and the screenshot below need a window on the screen, so a frame that never
    // appears ends the test here.
    ASSERT_TRUE(kestro::test::PumpUntil([frame] { return frame->IsShownOnScreen(); }));
    kestro::test::Pump(300);

    // The wrapped label got the height of its lines.
    EXPECT_GE(wrapped->GetSize().y, wrapped->GetBestSize().y);
    // More than two character heights, which a label left at one line would not reach.
    EXPECT_GT(wrapped->GetSize().y, 2 * wrapped->GetCharHeight());

    kestro::test::SaveScreenshot(panel, "widgets_gallery");
    frame->Destroy();
    kestro::test::Pump(50);
}

} // namespace
