#pragma once
// The dialog in which a director corrects one result of a board: a replacement result (contract,
// declarer, doubling, tricks and lead, the score recomputed) or an artificial score for both sides,
// with a motivation. It edits a copy of the result; the caller sends the copy and applies it to the
// model only once the correction went out.
#include <memory>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "model/history.h"

class CBoard;
class wxButton;
class wxChoice;
class wxChoicebook;
class wxBookCtrlEvent;
class wxStaticText;
class wxTextCtrl;

class ScoreEditorDialog : public wxDialog
{
    wxDECLARE_DYNAMIC_CLASS(ScoreEditorDialog);

public:
    enum {
        ID_BOOK = 11001,
        ID_REPLACEMENT_PAGE = 11002,
        ID_ARTIFICIAL_PAGE = 11003,
        ID_CONTRACT = 10121,
        ID_DECLARER = 10122,
        ID_DOUBLING = 10123,
        ID_RESULT = 10124,
        ID_LEAD = 10128,
        ID_SCORE_NS = 10126,
        ID_SCORE_EW = 10000,
        ID_REASON = 11111,
        ID_UPDATE = 10001,
        ID_CANCEL = 10127,
    };
    enum { PAGE_REPLACEMENT = 0, PAGE_ARTIFICIAL = 1 };

    ScoreEditorDialog();
    ScoreEditorDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(450, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    ~ScoreEditorDialog() override;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(450, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
    void CreateControls();
    void LoadCaptions();
    void UpdateControls();
    void UpdateGUI();

    // Fills every control from the result and takes a working copy of it (and of what the score needs
    // from its board); null clears the controls. The result itself is never read again: the server
    // may erase it while the dialog is open, and then the dialog accepts no update.
    void SetGame(History* history);
    // False once the result given to SetGame has been erased.
    bool HasResult() const { return history.get() != nullptr; }
    // The motivation as typed.
    wxString GetReason() const;
    // The working copy with the accepted input (after the dialog ended with 4); null without a result.
    History* GetEditedResult() const { return edited.get(); }
    // Writes the input into the working copy; false, with a message where the input is unusable.
    bool ReadResult();

    // Event handlers.
    void OnPageChanging(wxBookCtrlEvent& event);
    void OnContractSelected(wxCommandEvent& event);
    void OnUpdate(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnScoreKillFocus(wxFocusEvent& event);

    wxChoicebook* GetBook() const { return book; }
    wxChoice* GetContractChoice() const { return contractChoice; }
    wxChoice* GetDeclarerChoice() const { return declarerChoice; }
    wxChoice* GetDoublingChoice() const { return doublingChoice; }
    wxChoice* GetResultChoice() const { return resultChoice; }
    wxChoice* GetLeadChoice() const { return leadChoice; }
    wxTextCtrl* GetScoreNS() const { return scoreNS; }
    wxTextCtrl* GetScoreEW() const { return scoreEW; }
    wxTextCtrl* GetReasonText() const { return reasonText; }
    wxStaticText* GetUnitNS() const { return unitNS; }

private:
    void ResetScores();
    wxString ScoreText(int value) const;
    bool ReadScore(wxTextCtrl* box, wxStaticText* label, int& value);
    bool IsMatchpoints() const;

    wxChoicebook* book = nullptr;
    wxStaticText* contractLabel = nullptr;
    wxChoice* contractChoice = nullptr;
    wxChoice* declarerChoice = nullptr;
    wxChoice* doublingChoice = nullptr;
    wxChoice* resultChoice = nullptr;
    wxStaticText* leadLabel = nullptr;
    wxChoice* leadChoice = nullptr;
    wxStaticText* labelNS = nullptr;
    wxTextCtrl* scoreNS = nullptr;
    wxStaticText* unitNS = nullptr;
    wxStaticText* labelEW = nullptr;
    wxTextCtrl* scoreEW = nullptr;
    wxStaticText* unitEW = nullptr;
    wxStaticText* reasonLabel = nullptr;
    wxTextCtrl* reasonText = nullptr;
    wxButton* updateButton = nullptr;
    wxButton* cancelButton = nullptr;

    wxWeakRef<History> history;
    std::unique_ptr<CBoard> board; // what the score needs of the result's board
    std::unique_ptr<History> edited;
    int resultNS = 0;
    int resultEW = 0;
};

// Copies what a correction can change (contract, penalty, declarer, tricks, lead, score, status,
// comparison results, names) from one result to another of the same board.
void CopyResult(const History& from, History& to);
