#pragma once
// OptionsDialog: the modal dialog in which the user edits the preferences on six pages, and backs
// up, restores or clears the settings. It works on the fields of the settings object: it loads its
// controls from them when it is built and after a restore, and writes them back only at OK.
#include <wx/dialog.h>

class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxChoicebook;
class wxColourPickerCtrl;
class wxFlexGridSizer;
class wxNotebook;
class wxPanel;
class wxRadioButton;
class wxSlider;
class wxStaticText;
class wxTextCtrl;
class wxTopLevelWindow;

class OptionsDialog : public wxDialog
{
public:
    enum {
        ID_OPTIONSDIALOG = 10081,
        ID_NOTEBOOK = 10241,
        ID_PAGE_APPEARANCE = 10237,
        ID_LANGUAGE = 10012,
        ID_CARD_LANGUAGE = 10087,
        ID_VIEW_MODE = 10001,
        ID_PAGE_CARDS = 10006,
        ID_CC_BACKGROUND = 10088,
        ID_CC_PRESET_1 = 10265,
        ID_CC_PRESET_2 = 10266,
        ID_CC_PRESET_3 = 10017,
        ID_SHCD = 10007,
        ID_SHDC = 10008,
        ID_SPACING_TEXT = 10009,
        ID_SPACING = 10089,
        ID_BACK_OF_CARD = 10220,
        ID_TRUMPS_RIGHT = 10234,
        ID_PAGE_DIAGRAM = 10010,
        ID_DG_BACKGROUND = 10002,
        ID_DG_PRESET_1 = 10018,
        ID_DG_PRESET_2 = 10019,
        ID_DG_PRESET_3 = 10020,
        ID_FOUR_COLOUR_DECK = 10011,
        ID_SIZE_HIDDEN = 10092,
        ID_SIZE_SMALL = 10093,
        ID_SIZE_REGULAR = 10094,
        ID_TRICK_COUNTER = 10000,
        ID_BOLD = 10013,
        ID_PAGE_PLAY = 10240,
        ID_HIDE_BIDDING = 10101,
        ID_DEFAULT_PASS = 10102,
        ID_PLAY_BY_KEYBOARD = 10053,
        ID_AUTO_ENTER_PBK = 10098,
        ID_PAGE_CHAT = 10014,
        ID_AUTO_SHOW_CHAT = 10015,
        ID_CHAT_ON_TOP = 10016,
        ID_PAGE_SOUND = 10238,
        ID_BEEP_BIDDING = 10095,
        ID_BEEP_PRIVATE = 10097,
        ID_BEEP_PLAYING = 10096,
        ID_PAGE_STARTUP = 10236,
        ID_AUTO_LOGIN = 10099,
        ID_AUTO_SHOW_TABLES = 10100,
        ID_PAGE_ADVANCED = 10214,
        ID_BACKUP = 10215,
        ID_RESTORE = 10216,
        ID_CLEAR_SETTINGS = 10217,
        ID_CLEAR_FRAME_SETTINGS = 10218,
        ID_OK = 10155,
        ID_CANCEL = 10156,
    };
    // How the modal loop ends.
    enum { RESULT_OK = 4, RESULT_CANCEL = 16 };

    OptionsDialog();
    OptionsDialog(wxWindow* parent, wxWindowID id = ID_OPTIONSDIALOG, const wxString& caption = "Options",
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    bool Create(wxWindow* parent, wxWindowID id = ID_OPTIONSDIALOG, const wxString& caption = "Options",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);

    void CreateControls();
    void LoadCaptions();
    // Sets every control from the settings object. Called when the dialog is built and after a
    // restore, never by the toolkit.
    bool TransferDataToWindow() override;
    // Copies every control into the settings object and works out the appearance-changed flag.
    void StoreSettings();
    // A setting that changes sizes or drawing was changed at OK.
    bool IsAppearanceChanged() const { return m_appearanceChanged; }

    static bool ShowToolTips() { return true; }
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    // The handlers of the event table.
    void OnViewMode(wxBookCtrlEvent& event);
    void OnColourPreset(wxCommandEvent& event);
    void OnPlayByKeyboard(wxCommandEvent& event);
    void OnBackup(wxCommandEvent& event);
    void OnRestore(wxCommandEvent& event);
    void OnClearSettings(wxCommandEvent& event);
    void OnClearScreenSettings(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnSpacingKillFocus(wxFocusEvent& event);

    // The file name offered for backups: the product name followed by "Settings.reg".
    static const wxString& BackupFileName();

    wxNotebook* m_notebook = nullptr;
    wxPanel* m_appearancePage = nullptr;
    wxStaticText* m_languageLabel = nullptr;
    wxChoice* m_language = nullptr;
    wxStaticText* m_cardLanguageLabel = nullptr;
    wxChoice* m_cardLanguage = nullptr;
    wxStaticText* m_viewModeLabel = nullptr;
    wxChoicebook* m_viewMode = nullptr;
    wxPanel* m_cardsPage = nullptr;
    wxStaticText* m_ccBackgroundLabel = nullptr;
    wxColourPickerCtrl* m_ccBackground = nullptr;
    wxButton* m_ccPreset[3] = {nullptr, nullptr, nullptr};
    wxStaticText* m_orderLabel = nullptr;
    wxRadioButton* m_shcd = nullptr;
    wxRadioButton* m_shdc = nullptr;
    // Hidden: selected when `CardOrder` is neither 1 nor 2, so that neither order shows chosen.
    wxRadioButton* m_orderNone = nullptr;
    wxStaticText* m_spacingLabel = nullptr;
    wxTextCtrl* m_spacingText = nullptr;
    wxStaticText* m_pixelsLabel = nullptr;
    wxSlider* m_spacing = nullptr;
    wxStaticText* m_cardsShowLabel = nullptr;
    wxCheckBox* m_backOfCard = nullptr;
    wxCheckBox* m_trumpsRight = nullptr;
    wxPanel* m_diagramPage = nullptr;
    wxStaticText* m_dgBackgroundLabel = nullptr;
    wxColourPickerCtrl* m_dgBackground = nullptr;
    wxButton* m_dgPreset[3] = {nullptr, nullptr, nullptr};
    wxStaticText* m_deckLabel = nullptr;
    wxCheckBox* m_fourColourDeck = nullptr;
    wxStaticText* m_sizeLabel = nullptr;
    wxRadioButton* m_sizeHidden = nullptr;
    wxRadioButton* m_sizeSmall = nullptr;
    wxRadioButton* m_sizeRegular = nullptr;
    wxStaticText* m_showLabel = nullptr;
    wxCheckBox* m_trickCounter = nullptr;
    wxStaticText* m_weightLabel = nullptr;
    wxCheckBox* m_bold = nullptr;
    wxPanel* m_playPage = nullptr;
    wxCheckBox* m_hideBidding = nullptr;
    wxCheckBox* m_defaultPass = nullptr;
    wxCheckBox* m_playByKeyboard = nullptr;
    wxCheckBox* m_autoEnterPBK = nullptr;
    wxPanel* m_chatPage = nullptr;
    wxCheckBox* m_autoShowChat = nullptr;
    wxCheckBox* m_chatOnTop = nullptr;
    wxPanel* m_soundPage = nullptr;
    wxCheckBox* m_beepBidding = nullptr;
    wxCheckBox* m_beepPrivate = nullptr;
    wxCheckBox* m_beepPlaying = nullptr;
    wxPanel* m_startupPage = nullptr;
    wxCheckBox* m_autoLogin = nullptr;
    wxCheckBox* m_autoShowTables = nullptr;
    wxPanel* m_advancedPage = nullptr;
    wxButton* m_backup = nullptr;
    wxButton* m_restore = nullptr;
    wxButton* m_clearSettings = nullptr;
    wxButton* m_clearFrameSettings = nullptr;
    wxButton* m_ok = nullptr;
    wxButton* m_cancel = nullptr;

private:
    void Init();
    // The message box of the program with the product name as caption: a notice (OK) or a
    // question (OK and Cancel, true for OK).
    void Notice(const wxString& text);
    bool Ask(const wxString& text);
    // The string table's text of the key; the fallback when there is no string table.
    static wxString Text(const char* key, const wxString& fallback);
    wxString ChooseBackupFile(bool save);
    void OnInitDialog(wxInitDialogEvent& event);

    bool m_appearanceChanged = false;
    // While true a change of the view-mode page asks nothing.
    bool m_viewModeQuestionOff = true;

    wxDECLARE_DYNAMIC_CLASS(OptionsDialog);
    wxDECLARE_EVENT_TABLE();
};

// The main window's options command without its own part: stores the main window's geometry,
// shows the dialog (id 10081, "Options", 400 x 300) modally over it, saves the settings when it
// ends with OK and destroys it. Returns the dialog's result; appearanceChanged tells whether the
// main window must apply the sizes again and redraw the table.
int RunOptionsDialog(wxTopLevelWindow* mainWindow, bool& appearanceChanged);
