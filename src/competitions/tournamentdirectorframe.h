#pragma once
// The tournament director's tool window: eight tournament commands and two for the director's own
// table, each leading to at most one command to the server. Created once by the main window and
// hidden when closed.
#include "widgets/framebase.h"

class wxButton;
class wxPanel;
class wxStaticBox;

class TournamentDirectorFrame : public kestro::widgets::FrameBase
{
    wxDECLARE_CLASS(TournamentDirectorFrame);

public:
    enum {
        ID_FRAME = 10017,
        ID_PANEL = 10023,
        ID_ADD_PARTICIPANT = 10025,
        ID_SET_TIMER = 10026,
        ID_REPLACE_PLAYER = 10027,
        ID_BROADCAST = 10028,
        ID_DROP_PLAYER = 10029,
        ID_REMOVE_PARTICIPANT = 10000,
        ID_READY = 10091,
        ID_NOT_READY = 10133,
        ID_SKIP_BOARD = 10136,
        ID_UNDO = 10139,
    };
    // Caption, system menu, minimise and close boxes, tool window without a task-bar button; no
    // resize border and no maximise box.
    static constexpr long STYLE = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxFRAME_TOOL_WINDOW |
                                  wxFRAME_NO_TASKBAR | wxCLIP_CHILDREN;

    TournamentDirectorFrame() = default;
    TournamentDirectorFrame(wxWindow* parent, wxWindowID id, const wxString& title,
                            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                            long style = STYLE);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = STYLE);
    void CreateControls() override;
    void LoadCaptions() override;

    // Whether the own user may direct here: a tournament activity, and level 40 or the director flag.
    static bool MayDirect();

    void OnCloseWindow(wxCloseEvent& event);
    void OnBtnAddparticipantClick(wxCommandEvent& event);
    void OnBtnSettimerClick(wxCommandEvent& event);
    void OnBtnReplaceplayerClick(wxCommandEvent& event);
    void OnBtnBroadcastClick(wxCommandEvent& event);
    void OnBtnDropplayerClick(wxCommandEvent& event);
    void OnBtnRemoveparticipantClick(wxCommandEvent& event);
    void OnBtnReadyClick(wxCommandEvent& event);
    void OnBtnNotreadyClick(wxCommandEvent& event);
    void OnBtnSkipboardClick(wxCommandEvent& event);
    void OnBtnUndoClick(wxCommandEvent& event);

    wxPanel* panel = nullptr;
    wxStaticBox* tournamentBox = nullptr;
    wxStaticBox* tableBox = nullptr;
    wxButton* buttons[10] = {};

private:
    // Asks one text; false on Cancel or when the window is closed for good meanwhile.
    bool Ask(const char* titleKey, const wxString& prompt, int maxLength, wxString& value,
             const wxString& info = wxString());
    // One command's text asked for: true, with the text, when the user gave it, may direct before
    // and after the question, and the server connection is there to take the command.
    bool AskForCommand(const char* titleKey, const char* promptKey, int maxLength, wxString& value,
                       const wxString& info = wxString());
    // The table the user is at, 0 when none.
    static int TableId();

    bool closing = false;
};
