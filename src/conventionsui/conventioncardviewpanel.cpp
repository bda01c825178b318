/*
 * Turns a card's JSON text into labels inside a scrolled window. SetCard keeps the card and passes
 * its text to SetDocument, which either hands the parsed value to ShowDocument or shows the text
 * as it is. The section labels are made once and refilled, while the labels of the opening table
 * are created for each document and destroyed by ClearView. Each of these ways of showing
 * something starts with ClearView and ends with LayOut, which renews the scroll range.
 */
#include "conventionsui/conventioncardviewpanel.h"

#include <algorithm>

#include <wx/gbsizer.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "conventions/carddocument.h"
#include "conventions/openingbid.h"
#include "settings/appservices.h"
#include "conventionsui/cardtexts.h"
#include "widgets/labelctrl.h"

using kestro::cards::LocalNoTrump;
using kestro::cards::Text;

wxIMPLEMENT_DYNAMIC_CLASS(ConventionCardViewPanel, wxPanel);

namespace {

// Put before the two table headings; section texts have the same character on both sides of their
// caption.
const wxString Bold("\b");

// The sections in the order they are filled: document member and caption key.
struct Section {
    // The key as it is spelled in the document. ShowDocument compares with the same spelling,
    // "slem" included.
    const char* member;
    const char* caption;
};
// A new entry also needs a branch in ShowDocument, where a member without one ends up in the
// signals label.
const Section Sections[] = {
    {"overcalls", "STR_AFTEROVERCALL"},
    {"responder", "STR_RESPONDERBIDS"},
    {"slem", "STR_SLEMCONVENTIONS"},
    {"other", "STR_OTHERCONVENTIONS"},
    {"leads", "STR_LEADS"},
    {"signals", "STR_SIGNALS"},
};

} // namespace

ConventionCardViewPanel::ConventionCardViewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool ConventionCardViewPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    // Font and colours are taken over before the window and its children are created; without a
    // parent the defaults stay.
    if (parent) {
        SetFont(parent->GetFont());
        SetBackgroundColour(parent->GetBackgroundColour());
        SetForegroundColour(parent->GetForegroundColour());
    }
    // On failure no child has been made and the control pointers are still null, so the other
    // methods must not be called.
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    // Until its parent gives it a place the panel is as large as its scroll area needs: laid out
    // smaller, the toolkit would fit the scroll bars into less than their own length when the
    // window is first shown.
    wxSize least = GetSize();
    // IncTo raises width and height separately and never lowers them: 800x50 with a best size of
    // 600x100 becomes 800x100.
    least.IncTo(GetBestSize());
    SetSize(least);
    CentreOnParent();
    LoadCaptions();
    // Bound after CreateControls, because OnSize uses scrollArea.
    Bind(wxEVT_SIZE, &ConventionCardViewPanel::OnSize, this);
    return true;
}

void ConventionCardViewPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Made at its smallest size: smaller, the toolkit would be asked to fit the scroll bars into
    // less than nothing before the first layout.
    scrollArea = new wxScrolledWindow(this, ID_SCROLL, wxDefaultPosition, wxSize(600, 100),
                                      wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
    // One pixel per scroll step; with a rate of zero the window would not scroll in that
    // direction.
    scrollArea->SetScrollRate(1, 1);
    scrollArea->SetMinSize(wxSize(600, 100));
    top->Add(scrollArea, 1, wxEXPAND);

    auto* inner = new wxBoxSizer(wxVERTICAL);
    scrollArea->SetSizer(inner);

    auto* group = new wxBoxSizer(wxVERTICAL);
    inner->Add(group, 0, wxALL, 5);
    // Like all the labels here, a child of scrollArea and not of the panel; otherwise it would not
    // move with the scrolled content.
    descriptionLabel = new LabelCtrl(scrollArea, wxID_STATIC);
    descriptionLabel->SetWrap(true);
    group->Add(descriptionLabel, 0, wxEXPAND | wxALL, 5);

    auto* openingRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(openingRow, 0, wxALL, 5);
    // Stays empty until ShowDocument adds the headings and a row for each opening.
    openingGrid = new wxGridBagSizer(2, 10);
    openingRow->Add(openingGrid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* sectionRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(sectionRow, 0, wxALL, 5);
    sectionGrid = new wxGridBagSizer(10, 15);
    sectionRow->Add(sectionGrid, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Makes one wrapping label for a grid cell. A maxWidth of -1 sets no limit, as for the other
    // conventions; the rest stop at 290 pixels.
    const auto makeSection = [this](int row, int col, int maxWidth) {
        auto* label = new LabelCtrl(scrollArea, wxID_STATIC);
        label->SetWrap(true);
        if (maxWidth > 0)
            label->SetMaxSize(wxSize(maxWidth, -1));
        sectionGrid->Add(label, wxGBPosition(row, col), wxDefaultSpan, wxEXPAND);
        return label;
    };
    responderLabel = makeSection(0, 0, 290);
    overcallsLabel = makeSection(0, 1, 290);
    slamLabel = makeSection(1, 0, 290);
    otherConventionsLabel = makeSection(1, 1, -1);
    leadsLabel = makeSection(2, 0, 290);
    signalsLabel = makeSection(2, 1, 290);
    sectionGrid->AddGrowableCol(0, 1);
    sectionGrid->AddGrowableCol(1, 1);

    rawTextLabel = new wxStaticText(scrollArea, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize,
                                    wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE);
    group->Add(rawTextLabel, 0, wxEXPAND | wxALL, 5);

    helpLabel = new wxStaticText(scrollArea, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL);
    inner->Add(helpLabel, 1, wxEXPAND | wxALL, 5);
    inner->Add(5, 5, 1, wxEXPAND | wxALL, 5);

    // Brings the new controls to the same state as between two cards, with description and help
    // hidden.
    ClearView();
}

// Only the help text is set here, as ShowDocument looks up the headings and section captions each
// time it runs.
void ConventionCardViewPanel::LoadCaptions()
{
    helpLabel->SetLabel(Text("FCC_HELP"));
}

LabelCtrl* ConventionCardViewPanel::GetSectionLabel(int index) const
{
    // This order is what callers index by, and it differs from that of Sections: 0 is the
    // responder here, but overcalls there. Index 6 or -1 gives null.
    LabelCtrl* const labels[] = {responderLabel,        overcallsLabel, slamLabel,
                                 otherConventionsLabel, leadsLabel,     signalsLabel};
    return index >= 0 && index < 6 ? labels[index] : nullptr;
}

void ConventionCardViewPanel::SetCard(const ConventionCard& card)
{
    // Only SetCard changes shownCard. After SetDocument or ShowHelp, GetCard still returns the
    // last card given here.
    shownCard = card;
    SetDocument(card.json);
}

void ConventionCardViewPanel::SetDocument(const wxString& text)
{
    // Emptied first, so that text which does not parse leaves no earlier document behind.
    document = JsonValue();
    JsonValue parsed;
    if (ReadCardDocument(text, parsed)) {
        ShowDocument(parsed);
        return;
    }
    ClearView();
    rawTextLabel->SetLabel(text);
    LayOut();
}

void ConventionCardViewPanel::ShowDocument(const JsonValue& value)
{
    // Holds back repainting while labels are destroyed and made. Each Freeze needs its Thaw, so an
    // early return must not be added in between.
    Freeze();
    ClearView();
    document = value;

    const wxString description = value["description"].AsString();
    if (!description.empty()) {
        descriptionLabel->SetLabel(description);
        descriptionLabel->Show();
    }

    if (value.HasMember("opening")) {
        const JsonValue& opening = value["opening"];
        // The first heading spans the bid and meaning columns, 0 and 1; the answer heading stands
        // over column 2.
        openingGrid->Add(new LabelCtrl(scrollArea, wxID_STATIC, Bold + Text("STR_OPENING")), wxGBPosition(0, 0),
                         wxGBSpan(1, 2), wxEXPAND);
        openingGrid->Add(new LabelCtrl(scrollArea, wxID_STATIC, Bold + Text("STR_ANSWER")), wxGBPosition(0, 2),
                         wxDefaultSpan, wxEXPAND);
        if (opening.Size() > MaxOpeningRows)
            CorePrint(wxString::Format("The card has %zu opening rows; the first %zu are shown", opening.Size(),
                                       MaxOpeningRows));
        // If "opening" is not an array, only the headings appear. Rows from MaxOpeningRows on are
        // left out.
        for (size_t i = 0; opening.IsArray() && i < opening.Size() && i < MaxOpeningRows; ++i) {
            const JsonValue& row = opening.ItemAt(i);
            const wxString meaning = row["_"].AsString();
            auto* bidLabel = new LabelCtrl(scrollArea, wxID_STATIC, LocalNoTrump(row["bid"].AsString()),
                                           wxDefaultPosition, wxSize(70, -1));
            auto* meaningLabel = new LabelCtrl(scrollArea, wxID_STATIC, meaning, wxDefaultPosition, wxSize(200, -1));
            auto* answerLabel =
                new LabelCtrl(scrollArea, wxID_STATIC, row["answer"].AsString(), wxDefaultPosition, wxSize(300, -1));
            for (LabelCtrl* label : {bidLabel, meaningLabel, answerLabel})
                label->SetWrap(true);
            // A bid does not break: a long one (a list of suits) widens its column.
            bidLabel->SetMinSize(wxSize(std::max(70, bidLabel->GetBestSize().x), -1));
            // Grid row 0 holds the headings, so item 0 goes to row 1.
            const int r = static_cast<int>(i) + 1;
            if (!meaning.empty()) {
                openingGrid->Add(bidLabel, wxGBPosition(r, 0), wxDefaultSpan, wxEXPAND);
                openingGrid->Add(meaningLabel, wxGBPosition(r, 1), wxDefaultSpan, wxEXPAND);
            } else {
                openingGrid->Add(bidLabel, wxGBPosition(r, 0), wxGBSpan(1, 2), wxEXPAND);
                // Without a meaning the bid takes both columns. The spare label is already a child
                // of scrollArea and would stay visible outside the grid if it were not destroyed.
                meaningLabel->Destroy();
            }
            openingGrid->Add(answerLabel, wxGBPosition(r, 2), wxDefaultSpan, wxEXPAND);
        }
        if (!openingGrid->IsColGrowable(2))
            openingGrid->AddGrowableCol(2, 1);
    }

    for (const Section& section : Sections) {
        // An empty section keeps the blank label that ClearView left.
        const wxString text = value[section.member].AsString();
        if (text.empty())
            continue;
        LabelCtrl* label = nullptr;
        // Made a wxString so that == compares the characters; between two char pointers it would
        // compare addresses.
        const wxString member(section.member);
        if (member == "overcalls")
            label = overcallsLabel;
        else if (member == "responder")
            label = responderLabel;
        else if (member == "slem")
            label = slamLabel;
        else if (member == "other")
            label = otherConventionsLabel;
        else if (member == "leads")
            label = leadsLabel;
        else
            label = signalsLabel;
        label->SetLabel(wxString::Format("\b%s\b\n%s", Text(section.caption), text));
    }

    LayOut();
    Thaw();
}

void ConventionCardViewPanel::ClearView()
{
    descriptionLabel->SetLabel(wxString());
    descriptionLabel->Hide();
    // Taken back before the cells go, so an emptied grid keeps no growable column. It is set only
    // for documents with openings, hence the check.
    if (openingGrid->IsColGrowable(2))
        openingGrid->RemoveGrowableCol(2);
    // With true the labels are destroyed as well; merely detached, they would remain in scrollArea
    // under the next card.
    openingGrid->Clear(true);
    openingGrid->Layout();
    for (int i = 0; i < 6; ++i)
        GetSectionLabel(i)->SetLabel(wxString());
    rawTextLabel->SetLabel(wxString());
    helpLabel->Hide();
}

void ConventionCardViewPanel::ShowHelp()
{
    ClearView();
    helpLabel->Show();
    sectionGrid->Layout();
    openingGrid->Layout();
    LayOut();
}

void ConventionCardViewPanel::LayOut()
{
    // The content is arranged first, then FitInside sets the scroll range from it, and last the
    // panel places the scroll area.
    scrollArea->Layout();
    scrollArea->FitInside();
    Layout();
}

void ConventionCardViewPanel::OnSize(wxSizeEvent&)
{
    // Here the panel comes first, because the scroll area needs its new size before FitInside
    // works out the range. Refresh(false) repaints without erasing the background.
    Layout();
    scrollArea->FitInside();
    Refresh(false);
}
