/*
 * Turns a card's JSON document into an editable form and back. SetCard keeps the card and lets
 * FromJson fill the text fields and make a row for each opening it reads; ToJson walks the same
 * controls to write the document, and GetCard joins it to the kept card. The children of
 * openingsSizer are the list of rows, in screen order. A bid chosen in a row goes to
 * OnOpeningChosen, which may add or remove a row and then has UpdateOpeningRows sort, refill and
 * align them. Text changes end in SetModified, which tells the owner of the first one until
 * SetCard clears the flag.
 */
#include "conventionsui/conventioncardeditpanel.h"

#include <algorithm>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/choice.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/textctrl.h"
#include "conventions/carddocument.h"
#include "conventionsui/cardtexts.h"
#include "conventionsui/conventioncardeditdialog.h"
#include "settings/appservices.h"
#include "widgets/services.h"

using kestro::cards::LocalNoTrump;
using kestro::cards::Text;

namespace {

// The height a multi-line field takes beyond its lines of text: its frame and the space inside it.
constexpr int kFieldFrame = 8;

// The lines a multi-line field shows: its text's lines, each wrapped at word ends to the field's
// width (the toolkit counts only the lines of the text).
int ShownLines(wxTextCtrl* field)
{
    // Breaks lines greedily, word by word. With 100 px for text, words of 40 px and spaces of 5
    // px, two words take 85 px and fit, a third would make 130 px and opens a second line.
    const int width = field->GetSize().x - field->FromDIP(kFieldFrame);
    // Before the first layout a field may have no room for text, and there is no width to wrap at.
    if (width <= 0)
        return field->GetNumberOfLines();
    wxClientDC dc(field);
    dc.SetFont(field->GetFont());
    int lines = 0;
    // The '\0' turns off wxSplit's default backslash escape, so a backslash in the text stays an
    // ordinary character and the separator after it still splits.
    for (const wxString& paragraph : wxSplit(field->GetValue(), '\n', '\0')) {
        ++lines;
        wxString line;
        for (const wxString& word : wxSplit(paragraph, ' ', '\0')) {
            const wxString longer = line.empty() ? word : line + ' ' + word;
            // The first word of a line is taken whatever its width, so a word wider than the field
            // does not leave an empty line counted before it.
            if (!line.empty() && dc.GetTextExtent(longer).x > width) {
                ++lines;
                line = word;
            } else {
                line = longer;
            }
        }
    }
    // An empty text still takes up one line.
    return std::max(lines, 1);
}

// Works on a copy because Trim changes the string in place. Only the end is trimmed: spaces and
// line breaks at the start of a text are kept in the document.
wxString TrimmedRight(const wxString& text)
{
    wxString t = text;
    t.Trim(true);
    return t;
}

} // namespace

// ---- OpeningRowPanel ----

OpeningRowPanel::OpeningRowPanel(wxWindow* parent, ConventionCardEditPanel* editor_) : editor(editor_)
{
    wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE);
    CreateControls();
}

// The meaning field keeps its width of 200 while the answer field takes the rest of the row. The
// two therefore wrap differently, and UpdateHeight has to count the lines of both.
void OpeningRowPanel::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    row->Add(2, 2, 0, wxALIGN_CENTER_VERTICAL);
    auto* choiceBox = new wxBoxSizer(wxVERTICAL);
    row->Add(choiceBox);
    bidChoice =
        new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(100, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
    choiceBox->Add(bidChoice, 0, wxALIGN_CENTER_HORIZONTAL);
    meaningField = new TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(200, 22), wxTE_MULTILINE);
    row->Add(meaningField, 0, wxEXPAND | wxLEFT, 5);
    answerField = new TextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxSize(-1, 22), wxTE_MULTILINE);
    row->Add(answerField, 1, wxEXPAND | wxLEFT, 5);

    meaningField->Bind(wxEVT_TEXT, &OpeningRowPanel::OnText, this);
    answerField->Bind(wxEVT_TEXT, &OpeningRowPanel::OnText, this);
    meaningField->Bind(wxEVT_SIZE, &OpeningRowPanel::OnFieldSize, this);
    answerField->Bind(wxEVT_SIZE, &OpeningRowPanel::OnFieldSize, this);
    bidChoice->Bind(wxEVT_CHOICE, &OpeningRowPanel::OnChoice, this);
    // lineCount is still 0 and UpdateHeight counts at least one line, so this first call gets past
    // its early return and sets the row's height.
    UpdateHeight();
}

// Returns a copy of the chosen item's data, so the result outlives a later Clear of the control.
// With nothing selected, or with the delete entry selected, the choice is the empty one.
OpeningBidChoice OpeningRowPanel::GetChoice() const
{
    const int selection = bidChoice->GetSelection();
    if (selection == wxNOT_FOUND)
        return OpeningBidChoice();
    auto* data = static_cast<OpeningRowSelect*>(bidChoice->GetClientObject(static_cast<unsigned>(selection)));
    return data ? data->choice : OpeningBidChoice();
}

// Setting the two texts runs OnText as typing does, which fits the row's height and also marks the
// form as modified; SetCard clears that mark after loading.
void OpeningRowPanel::SetOpening(const OpeningBidChoice& choice, const wxString& meaning, const wxString& answer)
{
    SelectOpening(choice);
    meaningField->SetValue(meaning);
    answerField->SetValue(answer);
}

void OpeningRowPanel::FillChoices(const std::vector<OpeningBidChoice>& choices)
{
    // Read before Clear, which deletes the item data that holds the choice. The control owns the
    // OpeningRowSelect objects passed to Append, so nothing here deletes them.
    const OpeningBidChoice current = GetChoice();
    bidChoice->Clear();
    bidChoice->Append(Text("FCC_DEL_OPENING"), new OpeningRowSelect(-1, OpeningBidChoice()));
    for (const OpeningBidChoice& choice : choices)
        bidChoice->Append(LocalNoTrump(choice.GetText()), new OpeningRowSelect(1, choice));
    // Clear also dropped the selection. SelectOpening sets it again and appends the current bid if
    // the new list lacks it, so a refill does not lose the row's bid.
    SelectOpening(current);
    FitChoiceWidth();
}

void OpeningRowPanel::FitChoiceWidth(int least)
{
    // 100 px wide, or wider where a bid (a suit list such as "2\u2666/\u2665/\u2660") needs more.
    bidChoice->InvalidateBestSize();
    // The largest of the three wins: with a best width of 120, a least of 150 and 100 for the base
    // width, the control gets 150. The width can also shrink again once a long entry is gone.
    const int width = std::max({FromDIP(100), bidChoice->GetBestSize().x, least});
    if (width != bidChoice->GetMinSize().x) {
        bidChoice->SetMinSize(wxSize(width, -1));
        bidChoice->SetSize(wxSize(width, -1));
        Layout();
    }
}

// Finds the item by its displayed text, so the search must use the same LocalNoTrump form that
// FillChoices appends. A bid not in the list is added first, which lets FromJson select a bid in a
// new row whose list is still empty. SetSelection sends no choice event, so OnChoice does not run
// from here.
void OpeningRowPanel::SelectOpening(const OpeningBidChoice& choice)
{
    if (!choice.IsValid()) {
        bidChoice->SetSelection(wxNOT_FOUND);
        return;
    }
    const wxString shown = LocalNoTrump(choice.GetText());
    int index = bidChoice->FindString(shown, false);
    if (index == wxNOT_FOUND) {
        bidChoice->Append(shown, new OpeningRowSelect(1, choice));
        index = bidChoice->FindString(shown, false);
        if (index == wxNOT_FOUND) {
            CorePrint(wxString::Format("OpeningRowPanel::SelectOpening can't select: %s", choice.GetText()));
            return;
        }
        FitChoiceWidth();
    }
    bidChoice->SetSelection(index);
}

// Makes the row as high as the longer of its two texts, from one to four lines; longer texts
// scroll inside the field. It then lays out the parents, which have to make room for the new
// height.
void OpeningRowPanel::UpdateHeight()
{
    const int lines = std::clamp(std::max(ShownLines(meaningField), ShownLines(answerField)), 1, 4);
    // Ends the cycle of layout, size event and new count: while the number of lines stays the
    // same, no further layout is started.
    if (lines == lineCount)
        return;
    lineCount = lines;
    const wxFont font = meaningField->GetFont();
    const int lineHeight = font.IsOk() ? static_cast<int>(font.GetPixelSize().GetHeight() * 1.4)
                                       : static_cast<int>(bidChoice->GetSize().GetHeight() * 0.9);
    // The text wins: never lower than the fields' own lines and the frame around them.
    const int textHeight =
        lines * std::max(meaningField->GetCharHeight(), answerField->GetCharHeight()) + FromDIP(kFieldFrame);
    // Two lines with a font 16 px high give a lineHeight of 22 and 2 * 22 + 6 = 50. If the
    // characters need 22 px and the frame 8, textHeight is 52 and wins.
    SetMinSize(wxSize(-1, std::max(lines * lineHeight + 6, textHeight)));
    Layout();
    if (wxWindow* parent = GetParent()) {
        parent->Layout();
        parent->FitInside();
    }
    // The cast gives null when the form stands in another kind of window, and then only the
    // parent's layout changes.
    if (auto* dialog = dynamic_cast<ConventionCardEditDialog*>(wxGetTopLevelParent(this)))
        dialog->FitHeightToEditor();
}

void OpeningRowPanel::OnFieldSize(wxSizeEvent& event)
{
    event.Skip();
    // Only a new width changes the wrapping; a new height is the row's own doing.
    auto* field = dynamic_cast<wxWindow*>(event.GetEventObject());
    int& width = field == meaningField ? meaningWidth : answerWidth;
    if (!field || event.GetSize().x == width)
        return;
    width = event.GetSize().x;
    // A field's text wraps at its width: its lines are counted again once it has its size.
    CallAfter(&OpeningRowPanel::UpdateHeight);
}

// The bid is stored as GetText gives it, not in the LocalNoTrump form shown on screen, so that the
// document does not depend on the display text. FromJson reads the same three keys.
bool OpeningRowPanel::ToJson(JsonValue& object) const
{
    const OpeningBidChoice choice = GetChoice();
    if (!choice.IsValid())
        return false;
    object = JsonValue::MakeObject();
    object.Set("bid", choice.GetText());
    object.Set("_", TrimmedRight(meaningField->GetValue()));
    object.Set("answer", TrimmedRight(answerField->GetValue()));
    return true;
}

void OpeningRowPanel::OnText(wxCommandEvent&)
{
    if (editor)
        editor->SetModified();
    UpdateHeight();
}

// Runs when the user picks an entry, and leaves it to the editor to decide what happens to the
// rows.
void OpeningRowPanel::OnChoice(wxCommandEvent& event)
{
    const int selection = event.GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    auto* data = static_cast<OpeningRowSelect*>(bidChoice->GetClientObject(static_cast<unsigned>(selection)));
    if (!data)
        return;
    // Copied out of the item data now, since OnOpeningChosen leads to FillChoices, whose Clear
    // deletes that data.
    const int code = data->code;
    // After a bid the cursor moves on to its meaning. Events already queued, such as height
    // updates, are handled before the focus moves. The delete entry leaves the focus alone, as the
    // row may be about to go.
    if (code == 1) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        meaningField->SetFocus();
    }
    if (editor)
        editor->OnOpeningChosen(this, code);
}

// ---- ConventionCardEditPanel ----

bool ConventionCardEditPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    // Set before any child is made: children take over their parent's font when they are created,
    // and the heights of fields and rows are measured from it.
    SetFont(kestro::widgets::BaseFont(90));
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    return true;
}

// The fields and rows are children of the scrolled window, not of this panel, so they move with
// it. The labels get their final texts only at the end, in LoadCaptions, which needs them all to
// exist.
void ConventionCardEditPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Made at its smallest size: smaller, the toolkit would be asked to fit the scroll bar into
    // less than nothing before the first layout.
    scroll =
        new wxScrolledWindow(this, ID_SCROLL, wxDefaultPosition, wxSize(100, 100), wxVSCROLL | wxBORDER_NONE, "panel");
    scroll->SetScrollRate(1, 1);
    scroll->SetMinSize(wxSize(100, 100));
    top->Add(scroll, 1, wxEXPAND | wxALL, 5);

    auto* inner = new wxBoxSizer(wxVERTICAL);
    scroll->SetSizer(inner);
    nameLabel = new wxStaticText(scroll, wxID_STATIC, "Name");
    inner->Add(nameLabel, 0, wxALL, 5);
    nameField =
        new TextCtrl(scroll, ID_NAME, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "text");
    inner->Add(nameField, 0, wxEXPAND | wxBOTTOM, 5);
    descriptionLabel = new wxStaticText(scroll, wxID_STATIC, "Description");
    inner->Add(descriptionLabel, 0, wxALL, 5);
    descriptionField = new TextCtrl(scroll, ID_DESCRIPTION);
    inner->Add(descriptionField, 0, wxEXPAND | wxBOTTOM, 5);
    openingsLabel = new wxStaticText(scroll, wxID_STATIC, "Openings");
    inner->Add(openingsLabel, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    openingsSizer = new wxBoxSizer(wxVERTICAL);
    inner->Add(openingsSizer, 0, wxEXPAND);
    firstRow = new OpeningRowPanel(scroll, this);
    openingsSizer->Add(firstRow, 0, wxEXPAND);

    auto* grid = new wxFlexGridSizer(2, 2, 2);
    // The two columns of boxes share the dialog's width.
    grid->AddGrowableCol(0, 1);
    grid->AddGrowableCol(1, 1);
    inner->Add(grid, 0, wxEXPAND | wxTOP, 5);
    // Puts a caption above a field and adds both to the next free place in the grid, which fills
    // row by row; the order of the calls below is thus the order on screen. A character height of
    // 20 and a frame of 8 give 3 * 20 + 8 = 68 px, while 16 gives 56 and the minimum of 60
    // applies.
    const auto cell = [&](wxStaticText*& label, const char* caption, wxWindow* field) {
        auto* box = new wxBoxSizer(wxVERTICAL);
        label = new wxStaticText(scroll, wxID_STATIC, caption);
        box->Add(label, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
        // 60 px high, or three lines where the font is larger: a box to scroll in shows a few whole lines.
        field->SetMinSize(wxSize(-1, std::max(60, 3 * field->GetCharHeight() + FromDIP(kFieldFrame))));
        box->Add(field, 0, wxEXPAND);
        grid->Add(box, 0, wxEXPAND);
    };
    responderField = new TextCtrl(scroll, ID_RESPONDER, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    overcallField = new TextCtrl(scroll, ID_OVERCALL, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    slamField = new TextCtrl(scroll, ID_SLAM, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    otherField = new TextCtrl(scroll, ID_OTHER, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    leadsField = new TextCtrl(scroll, ID_LEADS, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    signalsField = new wxTextCtrl(scroll, ID_SIGNALS, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    cell(responderLabel, "Responder bids", responderField);
    cell(overcallLabel, "Overcalls", overcallField);
    cell(slamLabel, "Slem Conventions", slamField);
    cell(otherLabel, "Other Conventions", otherField);
    cell(leadsLabel, "Leads", leadsField);
    cell(signalsLabel, "Signals", signalsField);

    // The description field reports no change of its own: its text is saved all the same.
    for (wxTextCtrl* field : {static_cast<wxTextCtrl*>(nameField), static_cast<wxTextCtrl*>(responderField),
                              static_cast<wxTextCtrl*>(overcallField), static_cast<wxTextCtrl*>(slamField),
                              static_cast<wxTextCtrl*>(otherField), static_cast<wxTextCtrl*>(leadsField), signalsField})
        field->Bind(wxEVT_TEXT, &ConventionCardEditPanel::OnText, this);

    // A new row's bid choice is empty until this call fills it.
    UpdateOpeningRows();
    nameField->SetMaxLength(45);
    descriptionField->SetMaxLength(160);
    LoadCaptions();
}

// Replaces the captions given in CreateControls with the texts looked up by key. It only sets
// labels, so it can be called again, but not before Create.
void ConventionCardEditPanel::LoadCaptions()
{
    nameLabel->SetLabel(Text("STR_NAME"));
    descriptionLabel->SetLabel(Text("STR_DESCRIPTION"));
    openingsLabel->SetLabel(Text("STR_OPENING"));
    overcallLabel->SetLabel(Text("STR_AFTEROVERCALL"));
    responderLabel->SetLabel(Text("STR_RESPONDERBIDS"));
    slamLabel->SetLabel(Text("STR_SLEMCONVENTIONS"));
    otherLabel->SetLabel(Text("STR_OTHERCONVENTIONS"));
    leadsLabel->SetLabel(Text("STR_LEADS"));
    signalsLabel->SetLabel(Text("STR_SIGNALS"));
}

// Gives null for an id that is not one of the text fields, ID_SCROLL included. The fields inside
// the opening rows are reached through GetOpeningRows instead.
wxTextCtrl* ConventionCardEditPanel::GetField(int id) const
{
    switch (id) {
    case ID_NAME:
        return nameField;
    case ID_DESCRIPTION:
        return descriptionField;
    case ID_RESPONDER:
        return responderField;
    case ID_OVERCALL:
        return overcallField;
    case ID_SLAM:
        return slamField;
    case ID_OTHER:
        return otherField;
    case ID_LEADS:
        return leadsField;
    case ID_SIGNALS:
        return signalsField;
    default:
        return nullptr;
    }
}

// Keeps the whole card, so that GetCard can hand back the parts this form does not show. The name
// comes from the card itself, not from its document, and is set even when the document could not
// be read.
void ConventionCardEditPanel::SetCard(const ConventionCard& card_)
{
    card = card_;
    documentRead = FromJson(card.json);
    nameField->SetValue(card.name);
    // Cleared last: filling the fields sends text events whose handlers call SetModified, and
    // loading must not count as an edit.
    modified = false;
}

// Builds the result on a copy; the kept card stays as it was loaded. The name loses spaces at both
// ends here, while the field goes on showing what was typed.
ConventionCard ConventionCardEditPanel::GetCard() const
{
    ConventionCard result = card;
    result.json = ToJson();
    wxString name = nameField->GetValue();
    name.Trim(true).Trim(false);
    result.name = name;
    return result;
}

// Builds the document anew from the controls. A key added here needs its counterpart in FromJson,
// or its text is lost when the card is next loaded.
wxString ConventionCardEditPanel::ToJson() const
{
    JsonValue document = JsonValue::MakeObject();
    document.Set("metaversion", 2);
    document.Set("description", TrimmedRight(descriptionField->GetValue()));
    // Becomes an array with the first Append. Rows without a valid bid are passed over, so two
    // filled rows and a blank one give two entries, and with no filled row the "opening" member is
    // left out.
    JsonValue opening;
    for (OpeningRowPanel* row : GetOpeningRows()) {
        JsonValue object;
        if (row->ToJson(object))
            opening.Append(object);
    }
    if (opening.IsArray())
        document.Set("opening", opening);
    document.Set("overcalls", TrimmedRight(overcallField->GetValue()));
    document.Set("responder", TrimmedRight(responderField->GetValue()));
    document.Set("slem", TrimmedRight(slamField->GetValue()));
    document.Set("other", TrimmedRight(otherField->GetValue()));
    document.Set("leads", TrimmedRight(leadsField->GetValue()));
    document.Set("signals", TrimmedRight(signalsField->GetValue()));
    return WriteCardDocument(document);
}

// Parses the text before touching any control, which is what lets a failed read leave the form as
// it was. After that the old rows are destroyed, the fields emptied and everything filled from the
// new document.
bool ConventionCardEditPanel::FromJson(const wxString& text)
{
    JsonValue document;
    JsonReadReport report;
    if (!ReadCardDocument(text, document, &report)) {
        CorePrint("ERROR: the JSON document is not well-formed\n");
        for (const wxString& error : report.errors)
            CorePrint(error);
        return false;
    }
    // GetOpeningRows returns a list of its own, so detaching rows from the sizer does not disturb
    // this loop.
    for (OpeningRowPanel* row : GetOpeningRows()) {
        openingsSizer->Detach(row);
        row->Destroy();
    }
    // It may have pointed to one of the rows just destroyed.
    firstRow = nullptr;
    for (wxTextCtrl* field : {static_cast<wxTextCtrl*>(descriptionField), static_cast<wxTextCtrl*>(responderField),
                              static_cast<wxTextCtrl*>(overcallField), static_cast<wxTextCtrl*>(slamField),
                              static_cast<wxTextCtrl*>(otherField), static_cast<wxTextCtrl*>(leadsField), signalsField})
        field->SetValue(wxString());
    descriptionField->SetValue(document["description"].AsString());
    if (document.HasMember("opening")) {
        const JsonValue& opening = document["opening"];
        if (opening.Size() > MaxOpeningRows)
            CorePrint(wxString::Format("The card has %zu opening rows; the first %zu are read", opening.Size(),
                                       MaxOpeningRows));
        // An "opening" member that is not an array gives no rows, and neither do entries past
        // MaxOpeningRows.
        for (size_t i = 0; opening.IsArray() && i < opening.Size() && i < MaxOpeningRows; ++i) {
            const JsonValue& object = opening.ItemAt(i);
            AddOpeningRow()->SetOpening(ParseOpeningBid(object["bid"].AsString()), object["_"].AsString(),
                                        object["answer"].AsString());
        }
    }
    // One blank row more than the card has openings, for entering the next one.
    AddOpeningRow();
    UpdateOpeningRows();
    overcallField->SetValue(document["overcalls"].AsString());
    responderField->SetValue(document["responder"].AsString());
    otherField->SetValue(document["other"].AsString());
    slamField->SetValue(document["slem"].AsString());
    leadsField->SetValue(document["leads"].AsString());
    signalsField->SetValue(document["signals"].AsString());
    scroll->Layout();
    scroll->FitInside();
    Layout();
    return true;
}

// The flag is set before the owner is told, so a call that comes back here from OnModified returns
// at once.
void ConventionCardEditPanel::SetModified()
{
    if (modified)
        return;
    modified = true;
    if (owner)
        owner->OnModified();
}

// The owner gets each change of the name, even when the form is already marked as modified and
// SetModified has nothing left to report.
void ConventionCardEditPanel::OnText(wxCommandEvent& event)
{
    if (event.GetEventObject() == nameField && owner)
        owner->OnNameChanged(nameField->GetValue());
    SetModified();
}

// Reads the rows from the sizer, so a row that was detached but not yet destroyed no longer
// counts.
std::vector<OpeningRowPanel*> ConventionCardEditPanel::GetOpeningRows() const
{
    std::vector<OpeningRowPanel*> rows;
    for (wxSizerItem* item : openingsSizer->GetChildren())
        if (auto* row = dynamic_cast<OpeningRowPanel*>(item->GetWindow()))
            rows.push_back(row);
    return rows;
}

// With rows A, B and a blank one, a bid chosen in the blank row adds a new blank row, a new bid in
// A only moves A to its place, and the delete entry in A removes it. The delete entry in the last
// row removes nothing; the refill then clears its selection. UpdateOpeningRows runs in each case,
// since the choices offered depend on the bids of all rows.
void ConventionCardEditPanel::OnOpeningChosen(OpeningRowPanel* row, int code)
{
    const std::vector<OpeningRowPanel*> rows = GetOpeningRows();
    const bool isLast = !rows.empty() && rows.back() == row;
    if (code == 1 && isLast)
        AddOpeningRow();
    else if (code == -1 && !isLast)
        RemoveOpeningRow(row);
    UpdateOpeningRows();
    SetModified();
}

// The new row has no entries in its bid choice yet: callers finish with UpdateOpeningRows, after
// adding as many rows as they need.
OpeningRowPanel* ConventionCardEditPanel::AddOpeningRow()
{
    auto* row = new OpeningRowPanel(scroll, this);
    openingsSizer->Add(row, 0, wxEXPAND);
    scroll->Layout();
    scroll->FitInside();
    Layout();
    return row;
}

// Takes the row out of the list at once but destroys it later, because this runs inside the row's
// own OnChoice. Freeze and Thaw keep the steps between from being drawn one by one.
void ConventionCardEditPanel::RemoveOpeningRow(OpeningRowPanel* row)
{
    if (wxTheApp)
        wxTheApp->ProcessPendingEvents();
    Freeze();
    openingsSizer->Detach(row);
    // Until it is destroyed the row is still a child of the scrolled window, and would stay
    // visible there without a place in the layout.
    row->Hide();
    if (row == firstRow)
        firstRow = nullptr;
    // The row goes once the event that chose its delete entry has been handled.
    row->CallAfter([row] { row->Destroy(); });
    scroll->Layout();
    scroll->FitInside();
    Layout();
    Thaw();
}

// Brings the rows into order and makes their lists, tab order and widths agree. It must follow any
// change of a bid or of the set of rows.
void ConventionCardEditPanel::UpdateOpeningRows()
{
    std::vector<OpeningRowPanel*> rows = GetOpeningRows();
    // A stable sort, so rows that compare as equal keep the order they had on screen.
    std::stable_sort(rows.begin(), rows.end(), [](OpeningRowPanel* a, OpeningRowPanel* b) {
        return CompareOpeningRows(a->GetChoice(), b->GetChoice());
    });
    std::vector<OpeningBidChoice> choices;
    // Sizer children can't be sorted in place: all rows are taken out and put back in the new
    // order. The choices are gathered in that order too, so offers[i] belongs to rows[i].
    for (OpeningRowPanel* row : rows) {
        openingsSizer->Detach(row);
        choices.push_back(row->GetChoice());
    }
    for (OpeningRowPanel* row : rows)
        openingsSizer->Add(row, 0, wxEXPAND);
    const auto offers = OpeningRowOffers(choices);
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->FillChoices(offers[i]);
        // Tab order follows the creation of the windows, not the sizer, so each row is placed
        // after the one above it.
        if (i > 0)
            rows[i]->MoveAfterInTabOrder(rows[i - 1]);
    }
    // The bid choices of all rows as wide as the widest, so the columns stay in line.
    int widest = 0;
    // First all are measured, then all are set: best widths of 110, 130 and 120 give 130 for every
    // row.
    for (OpeningRowPanel* row : rows) {
        row->GetBidChoice()->InvalidateBestSize();
        widest = std::max(widest, row->GetBidChoice()->GetBestSize().x);
    }
    for (OpeningRowPanel* row : rows)
        row->FitChoiceWidth(widest);
    openingsSizer->Layout();
    scroll->Layout();
    scroll->FitInside();
    Layout();
    if (wxWindow* top = wxGetTopLevelParent(this))
        top->PostSizeEvent();
}
