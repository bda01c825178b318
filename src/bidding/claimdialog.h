#pragma once
// The claim dialog, in which the declarer chooses the total of tricks to claim, and the window in
// which a defender accepts or declines another player's claim.
#include <wx/frame.h>

#include "widgets/dialogbase.h"

class LabelCtrl;
class wxButton;
class wxRadioBox;

// Modal: ends with 4 after OK (the chosen total in GetTricks) and 16 after Cancel. Reads the
// game's current history when its modal loop starts.
class ClaimDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10022,
        ID_TRICKS = 10046,
        ID_EXPLANATION = 10140,
        ID_OK = 10047,
        ID_CANCEL = 10048,
    };

    ClaimDialog() = default;
    ClaimDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "Claim",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;

    // The total of tricks chosen for the declaring side (0 to 13).
    int GetTricks() const { return tricks; }
    wxRadioBox* GetTricksBox() const { return tricksBox; }
    LabelCtrl* GetExplanation() const { return explanation; }

    // The dialog's initialisation: enables the totals still possible and selects all remaining tricks.
    void Initialize(wxInitDialogEvent& event);
    void OnClaimTricksSelected(wxCommandEvent& event);

private:
    void SelectTricks(int total);
    void OnOk(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

    wxRadioBox* tricksBox = nullptr;
    LabelCtrl* explanation = nullptr;
    wxButton* ok = nullptr;
    wxButton* cancel = nullptr;
    int tricks = 0;
    int declarerTricks = 0;
    int defenderTricks = 0;

    wxDECLARE_DYNAMIC_CLASS(ClaimDialog);
    wxDECLARE_EVENT_TABLE();
};

// The defender's answer to a claim: the claim's text with Accept and Decline. Each button sends
// the answer and asks the window to close; the main window, which made it, destroys it then.
class ClaimResponseFrame : public wxFrame
{
public:
    enum {
        ID_FRAME = 10224,
        ID_PANEL = 10254,
        ID_TEXT = 10355,
        ID_ACCEPT = 10351,
        ID_DECLINE = 10352,
    };

    ClaimResponseFrame() = default;
    ClaimResponseFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxSize(400, 120),
                       long style = wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    bool Create(wxWindow* parent, wxWindowID id = ID_FRAME, const wxString& title = "ClaimResponseFrame",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 120),
                long style = wxCAPTION | wxSTAY_ON_TOP | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    void CreateControls();
    void LoadCaptions();

    // Keeps the claim's id for the answer and shows the claim's text.
    void SetClaim(int claimId, const wxString& text);
    int GetClaimId() const { return claimId; }
    wxString GetClaimText() const;

    void OnAccept(wxCommandEvent& event);
    void OnDecline(wxCommandEvent& event);

private:
    void Answer(int answer);

    LabelCtrl* text = nullptr;
    wxButton* accept = nullptr;
    wxButton* decline = nullptr;
    int claimId = 0;

    wxDECLARE_DYNAMIC_CLASS(ClaimResponseFrame);
    wxDECLARE_EVENT_TABLE();
};
