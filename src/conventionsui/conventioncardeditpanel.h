#pragma once
// The form in which a member edits one convention card: name, description, the opening rows and six
// free-text sections. It reads and writes the card's document; it has no buttons of its own.
#include <vector>

#include <wx/clntdata.h>
#include <wx/panel.h>

#include "conventions/cardjson.h"
#include "conventions/conventioncard.h"
#include "conventions/openingbid.h"

class ConventionCardEditPanel;
class TextCtrl;
class wxBoxSizer;
class wxChoice;
class wxScrolledWindow;
class wxStaticText;
class wxTextCtrl;

// The data of one item of a row's bid choice: code 1 a bid, -1 the delete entry (empty choice).
class OpeningRowSelect : public wxClientData
{
public:
    OpeningRowSelect(int code_, const OpeningBidChoice& choice_) : code(code_), choice(choice_) {}
    int code;
    OpeningBidChoice choice;
};

// One opening: the bid, what it shows, and the answers.
class OpeningRowPanel : public wxPanel
{
public:
    OpeningRowPanel(wxWindow* parent, ConventionCardEditPanel* editor);

    OpeningBidChoice GetChoice() const;
    void SetOpening(const OpeningBidChoice& choice, const wxString& meaning, const wxString& answer);
    // Refills the bid choice: the delete entry, the given choices, and the current choice again.
    void FillChoices(const std::vector<OpeningBidChoice>& choices);
    void SelectOpening(const OpeningBidChoice& choice);
    void UpdateHeight();
    // The bid choice wide enough for its longest entry, and at least `least` wide.
    void FitChoiceWidth(int least = 0);
    // The row as a document object; false (and nothing written) without a valid choice.
    bool ToJson(JsonValue& object) const;

    wxChoice* GetBidChoice() const { return bidChoice; }
    TextCtrl* GetMeaningField() const { return meaningField; }
    TextCtrl* GetAnswerField() const { return answerField; }
    int GetLineCount() const { return lineCount; }

private:
    void CreateControls();
    void OnText(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnFieldSize(wxSizeEvent& event);

    wxChoice* bidChoice = nullptr;
    TextCtrl* meaningField = nullptr;
    TextCtrl* answerField = nullptr;
    int lineCount = 0;
    int meaningWidth = 0;
    int answerWidth = 0;
    ConventionCardEditPanel* editor = nullptr;
};

class ConventionCardEditPanel : public wxPanel
{
public:
    class Interface
    {
    public:
        virtual ~Interface() = default;
        // The first change since the card was loaded.
        virtual void OnModified() = 0;
        // Every change of the name field, with its text as typed.
        virtual void OnNameChanged(const wxString& name) = 0;
    };

    enum {
        ID_SCROLL = 10006,
        ID_NAME = 10001,
        ID_DESCRIPTION = 10003,
        ID_RESPONDER = 10007,
        ID_OVERCALL = 10010,
        ID_SLAM = 10008,
        ID_OTHER = 10009,
        ID_LEADS = 10002,
        ID_SIGNALS = 10004,
    };

    ConventionCardEditPanel() = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    void LoadCaptions();

    void SetOwner(Interface* owner_) { owner = owner_; }
    void SetCard(const ConventionCard& card);
    ConventionCard GetCard() const;
    wxString ToJson() const;
    // False when the document is not well-formed (the fields then keep what they held).
    bool FromJson(const wxString& text);
    void SetModified();
    bool IsModified() const { return modified; }
    // Whether the last card given to SetCard had a document that could be read.
    bool IsDocumentRead() const { return documentRead; }

    // Called by the rows.
    void OnOpeningChosen(OpeningRowPanel* row, int code);
    OpeningRowPanel* AddOpeningRow();
    void RemoveOpeningRow(OpeningRowPanel* row);
    void UpdateOpeningRows();

    // The rows, top to bottom.
    std::vector<OpeningRowPanel*> GetOpeningRows() const;
    wxTextCtrl* GetField(int id) const;

private:
    void CreateControls();
    void OnText(wxCommandEvent& event);

    Interface* owner = nullptr;
    wxScrolledWindow* scroll = nullptr;
    wxStaticText* nameLabel = nullptr;
    TextCtrl* nameField = nullptr;
    wxStaticText* descriptionLabel = nullptr;
    TextCtrl* descriptionField = nullptr;
    wxStaticText* openingsLabel = nullptr;
    wxBoxSizer* openingsSizer = nullptr;
    OpeningRowPanel* firstRow = nullptr;
    wxStaticText* responderLabel = nullptr;
    TextCtrl* responderField = nullptr;
    wxStaticText* overcallLabel = nullptr;
    TextCtrl* overcallField = nullptr;
    wxStaticText* slamLabel = nullptr;
    TextCtrl* slamField = nullptr;
    wxStaticText* otherLabel = nullptr;
    TextCtrl* otherField = nullptr;
    wxStaticText* leadsLabel = nullptr;
    TextCtrl* leadsField = nullptr;
    wxStaticText* signalsLabel = nullptr;
    wxTextCtrl* signalsField = nullptr;
    bool modified = false;
    bool documentRead = true;
    ConventionCard card;
};
