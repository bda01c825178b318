#pragma once
// One tournament's information window and the played-game dialog.
#include <wx/arrstr.h>
#include "widgets/framebase.h"
#include <wx/panel.h>

#include "competitions/viewplayedgamedialog.h"

class Tournament;

class LabelCtrl;
class LabelListBox;
class wxButton;
class wxCheckBox;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// One tournament's information window: its set-up, its participants and the user's registration.
// The main window keeps one per tournament id; closing it hides it.
class TournamentInfoFrame : public kestro::widgets::FrameBase
{
    wxDECLARE_CLASS(TournamentInfoFrame);

public:
    enum {
        ID_FRAME = 10183,
        ID_PANEL = 10184,
        ID_REFRESH = 10185,
        ID_REGISTER = 10186,
        ID_JOIN = 10187,
        ID_PARTICIPANTS = 10188,
        ID_SETUP = 10189,
        ID_LEVEL = 10190,
        ID_DIRECTOR = 10191,
        ID_BOARDS = 10192,
        ID_DURATION = 10193,
        ID_START = 10194,
        ID_FEE = 10195,
        ID_PARTICIPANT_COUNT = 10196,
        ID_NOTICE = 10197,
        ID_HEADLINE = 10198,
        ID_INFORMATION = 10199,
        ID_PARTNER = 10200,
        ID_UNREGISTER = 10201,
        ID_FEE_INFO = 10202,
        ID_STATUS_TEXT = 10203,
        ID_DROP_DIRECTOR = 10000,
        ID_ADD_DIRECTOR = 10001,
        ID_PAY_FOR_PARTNER = 10002,
        ID_CLOSE = 10003,
        ID_STATUS_PANEL = 10019,
        ID_REGISTRATION_PANEL = 10021,
        ID_WEB_INFO = 10056,
    };
    // Caption, system menu, minimise and close boxes, resize border, tool window without a
    // task-bar button; no maximise box.
    static constexpr long STYLE = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxRESIZE_BORDER |
                                  wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR | wxCLIP_CHILDREN;

    TournamentInfoFrame() = default;
    TournamentInfoFrame(wxWindow* parent, wxWindowID id, const wxString& caption,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    void UpdateGUI() override;

    // Recomputes every text and state from the tournament record.
    void UpdateInterface();
    // UpdateInterface, then asks for the participants again.
    void UpdateAll();
    void RequestParticipants();
    // Fills the list from the names as the server sent them.
    void UpdateParticipants(const wxArrayString& names);

    void OnDropDirector(wxCommandEvent& event);
    void OnAddDirector(wxCommandEvent& event);
    void OnParticipationPointsInfo(wxCommandEvent& event);
    void OnRefresh(wxCommandEvent& event);
    void OnPayForPartner(wxCommandEvent& event);
    void OnWebInfo(wxCommandEvent& event);
    void OnJoin(wxCommandEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnRegister(wxCommandEvent& event);
    void OnUnregister(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // Set once by the main window right after creation; owned by the tournament collection.
    Tournament* tournament = nullptr;

    wxPanel* panel = nullptr;
    wxStaticBox* tournamentBox = nullptr;
    wxStaticBox* participantsBox = nullptr;
    wxStaticBox* registrationBox = nullptr;
    wxStaticBox* statusBox = nullptr;
    wxStaticText* captions[9] = {};
    LabelCtrl* values[9] = {};
    wxButton* dropDirector = nullptr;
    wxButton* addDirector = nullptr;
    wxButton* feeInfo = nullptr;
    LabelListBox* participants = nullptr;
    wxButton* refresh = nullptr;
    wxPanel* registrationPanel = nullptr;
    LabelCtrl* headline = nullptr;
    LabelCtrl* information = nullptr;
    wxStaticText* partnerCaption = nullptr;
    wxTextCtrl* partner = nullptr;
    wxCheckBox* payForPartner = nullptr;
    wxPanel* statusPanel = nullptr;
    LabelCtrl* statusText = nullptr;
    wxButton* webInfo = nullptr;
    wxButton* join = nullptr;
    wxButton* close = nullptr;
    wxButton* registerButton = nullptr;
    wxButton* unregister = nullptr;

private:
    // Lays the window out again and grows it to what its texts need.
    void FitContents();

    // Set by a close that cannot be refused: nothing more is sent from this window.
    bool closing = false;
};
