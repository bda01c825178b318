// The options dialog: six pages of preferences and the four actions on the settings as a whole.
#include "model/userstates.h"
#include "options/optionsdialog.h"
#include "widgets/modalguard.h"

#include "model/modelapplication.h"
#include "model/user.h"
#include "settings/config.h"
#include "settings/errors.h"
#include "settings/stringtable.h"
#include "settingsui/fileselector.h"
#include "settingsui/fonts.h"
#include "settingsui/mainwindowservices.h"
#include "settingsui/windowgeometry.h"
#include "widgets/messagedialog.h"
#include "widgets/toplevelstyle.h"
#include "widgets/textroom.h"
#include "widgets/services.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/choicebk.h>
#include <wx/clrpicker.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <exception>

namespace {

// Serves as the title of the message boxes and as the first part of the backup file name, so
// changing it also changes the name that BackupFileName offers.
const char* const kProductName = "Kestrovane";
// The file name an old version of the program wrote its backups under.
const char* const kOldBackupName = "KestrovaneSettings.txt";

// The range and default of CardSpacing, counted in 66ths of a card width: 10 is about 15% of a
// card, 15 about 23% and 30 about 45%. The slider and the hidden text field share these limits.
constexpr int kSpacingMin = 10;
constexpr int kSpacingMax = 30;
constexpr int kSpacingDefault = 15;

using kestro::widgets::ToColour;

// The way back from ToColour for a colour taken from a picker. The alpha value of the wxColour is
// dropped.
RgbColour FromColour(const wxColour& c)
{
    return RgbColour(c.Red(), c.Green(), c.Blue());
}

// Packs a number into the client data pointer of a list item. No object stands behind that
// pointer, so it must not be dereferenced and there is nothing to free. The step through intptr_t
// gives the number the width of a pointer, and ValueOf undoes it in the reverse order.
void* ItemValue(int value)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(value));
}

// Reads the number that ItemValue packed. The item must be an existing index, so callers compare
// the selection with wxNOT_FOUND first.
int ValueOf(const wxChoice* choice, int item)
{
    return static_cast<int>(reinterpret_cast<intptr_t>(choice->GetClientData(item)));
}

// Selects the first item whose value is value; without one the selection stays.
void SelectValue(wxChoice* choice, int value)
{
    for (unsigned int i = 0; i < choice->GetCount(); ++i) {
        if (ValueOf(choice, static_cast<int>(i)) == value) {
            choice->SetSelection(static_cast<int>(i));
            return;
        }
    }
}

// Fills the left cell of a row in a two-column grid. The grid places items in the order they are
// added, so the caller must add exactly one more item, a control or a sizer, before the next
// label; otherwise all the rows below shift by one cell.
wxStaticText* RowLabel(wxWindow* parent, wxFlexGridSizer* grid, const wxString& text)
{
    auto* label = new wxStaticText(parent, wxID_STATIC, text);
    grid->Add(label, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return label;
}

// Sizes the toolkit measured before the captions and the font were in place are stale: measure
// every control again.
void MeasureAgain(wxWindow* window)
{
    // Goes down through the whole tree, because the controls sit several levels deep: dialog,
    // notebook, page, choicebook, inner page, control.
    for (wxWindow* child : window->GetChildren()) {
        // Drops the cached size, so that the next GetBestSize measures the control with its
        // present caption and font.
        child->InvalidateBestSize();
        MeasureAgain(child);
    }
}

// Pages not on show are laid out when they are shown; until then a control whose caption grew
// would be handed less room than its text needs. Give such controls their best size meanwhile.
void GrowToBestSize(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        GrowToBestSize(child);
        // Width and height are compared separately and neither ever shrinks: a control of 80 by 30
        // with a best size of 120 by 25 becomes 120 by 30.
        const wxSize size = child->GetSize();
        const wxSize best = child->GetBestSize();
        if (size.x < best.x || size.y < best.y)
            child->SetSize(std::max(size.x, best.x), std::max(size.y, best.y));
    }
}

wxFlexGridSizer* TwoColumns()
{
    // Zero rows means as many rows as the items need. Column 1 takes the spare width, so the
    // labels in column 0 keep their natural size.
    auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
    grid->AddGrowableCol(1);
    return grid;
}

} // namespace

// Creation by class name goes through the default constructor, which runs nothing but Init. A
// dialog made that way has no window and no controls until Create is called on it.
wxIMPLEMENT_DYNAMIC_CLASS(OptionsDialog, wxDialog);

// The six preset buttons share one handler that tells them apart by id. OK and Cancel use the
// dialog's own ids and handlers, so storing and closing are done here and not by the default
// button handling of wxDialog.
wxBEGIN_EVENT_TABLE(OptionsDialog, wxDialog)
    EVT_CHOICEBOOK_PAGE_CHANGING(OptionsDialog::ID_VIEW_MODE, OptionsDialog::OnViewMode)
    EVT_BUTTON(OptionsDialog::ID_CC_PRESET_1, OptionsDialog::OnColourPreset)
    EVT_BUTTON(OptionsDialog::ID_CC_PRESET_2, OptionsDialog::OnColourPreset)
    EVT_BUTTON(OptionsDialog::ID_CC_PRESET_3, OptionsDialog::OnColourPreset)
    EVT_BUTTON(OptionsDialog::ID_DG_PRESET_1, OptionsDialog::OnColourPreset)
    EVT_BUTTON(OptionsDialog::ID_DG_PRESET_2, OptionsDialog::OnColourPreset)
    EVT_BUTTON(OptionsDialog::ID_DG_PRESET_3, OptionsDialog::OnColourPreset)
    EVT_CHECKBOX(OptionsDialog::ID_PLAY_BY_KEYBOARD, OptionsDialog::OnPlayByKeyboard)
    EVT_BUTTON(OptionsDialog::ID_BACKUP, OptionsDialog::OnBackup)
    EVT_BUTTON(OptionsDialog::ID_RESTORE, OptionsDialog::OnRestore)
    EVT_BUTTON(OptionsDialog::ID_CLEAR_SETTINGS, OptionsDialog::OnClearSettings)
    EVT_BUTTON(OptionsDialog::ID_CLEAR_FRAME_SETTINGS, OptionsDialog::OnClearScreenSettings)
    EVT_BUTTON(OptionsDialog::ID_OK, OptionsDialog::OnOK)
    EVT_BUTTON(OptionsDialog::ID_CANCEL, OptionsDialog::OnCancel)
    EVT_INIT_DIALOG(OptionsDialog::OnInitDialog)
wxEND_EVENT_TABLE()

OptionsDialog::OptionsDialog()
{
    Init();
}

// Does both creation steps at once: Init sets the flags, then Create builds, captions and loads
// the dialog.
OptionsDialog::OptionsDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

// Must run before Create. The view mode question starts switched off because adding and selecting
// pages in the choicebook can send page-changing events while the dialog is still being built.
void OptionsDialog::Init()
{
    m_appearanceChanged = false;
    m_viewModeQuestionOff = true;
}

const wxString& OptionsDialog::BackupFileName()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The name is the product name followed by Settings.reg.
    static const wxString name = wxString(kProductName) + "Settings.reg";
    return name;
}

bool OptionsDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // The font is set before CreateControls runs, so that the controls can take it over from the
    // dialog as they are created.
    if (const Fonts* fonts = GetFonts())
        SetFont(fonts->GetFont(Fonts::WEIGHT_NORMAL));
    // Keeps command events of the controls from travelling on to the parent window, where a
    // handler for the same id could answer them.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, kestro::widgets::TopLevelStyleForGtk(style)))
        return false;
    // Escape and the close box end the dialog like Cancel: nothing is stored.
    SetEscapeId(ID_CANCEL);
    // The order of the next steps matters. CreateControls makes the windows, LoadCaptions captions
    // them and fills the two language lists, and TransferDataToWindow then selects items in those
    // lists. Loading the settings before the captions would search empty lists and leave no
    // language selected.
    CreateControls();
    // This first fit works with the captions given in CreateControls. It is the one that counts
    // when there is no string table; otherwise LoadCaptions lays out and fits the dialog again.
    if (GetSizer()) {
        GetSizer()->Fit(this);
        GetSizer()->SetSizeHints(this);
    }
    Centre(wxBOTH);
    LoadCaptions();
    TransferDataToWindow();
    kestro::widgets::MakeRoomForText(*this);
    return true;
}

// Builds the window tree with fallback captions, which LoadCaptions replaces when a string table
// exists. Each control belongs to its parent window and is destroyed with it, so the member
// pointers own nothing and must not be deleted. The order of creation is also the order in which
// Tab visits the controls.
void OptionsDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    m_notebook = new wxNotebook(this, ID_NOTEBOOK);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);

    // Page 1: appearance.
    m_appearancePage = new wxPanel(m_notebook, ID_PAGE_APPEARANCE);
    {
        auto* box = new wxBoxSizer(wxVERTICAL);
        m_appearancePage->SetSizer(box);
        wxFlexGridSizer* grid = TwoColumns();
        // Row 2, counted from 0, is the view mode row after the two language rows. It takes the
        // spare height, because it holds the choicebook with its pages.
        grid->AddGrowableRow(2);
        box->Add(grid, 1, wxEXPAND | wxALL, 5);

        m_languageLabel = RowLabel(m_appearancePage, grid, "Language:");
        m_language = new wxChoice(m_appearancePage, ID_LANGUAGE);
        grid->Add(m_language, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

        m_cardLanguageLabel = RowLabel(m_appearancePage, grid, "Card symbol:");
        m_cardLanguage = new wxChoice(m_appearancePage, ID_CARD_LANGUAGE);
        grid->Add(m_cardLanguage, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

        // Made by hand instead of through RowLabel, because this label belongs at the top of the
        // tall choicebook beside it and not at its middle.
        m_viewModeLabel = new wxStaticText(m_appearancePage, wxID_STATIC, "View mode:");
        grid->Add(m_viewModeLabel, 0, wxALIGN_LEFT | wxALIGN_TOP | wxALL, 5);
        m_viewMode = new wxChoicebook(m_appearancePage, ID_VIEW_MODE, wxDefaultPosition, wxDefaultSize, wxCHB_TOP);
        grid->Add(m_viewMode, 1, wxEXPAND | wxALL, 5);

        // The card view's page.
        m_cardsPage =
            new wxPanel(m_viewMode, ID_PAGE_CARDS, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME | wxTAB_TRAVERSAL);
        {
            wxFlexGridSizer* cards = TwoColumns();
            auto* cardsBox = new wxBoxSizer(wxVERTICAL);
            m_cardsPage->SetSizer(cardsBox);
            cardsBox->Add(cards, 1, wxEXPAND | wxALL, 3);

            m_ccBackgroundLabel = RowLabel(m_cardsPage, cards, "Background:");
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            cards->Add(row, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
            m_ccBackground = new wxColourPickerCtrl(m_cardsPage, ID_CC_BACKGROUND);
            row->Add(m_ccBackground, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            // The position in this array gives the button its caption, so the first id gets "1".
            // OnColourPreset pairs the same ids with BackgroundPresets 0 to 2, and the two orders
            // must agree.
            const int ccIds[3] = {ID_CC_PRESET_1, ID_CC_PRESET_2, ID_CC_PRESET_3};
            for (int i = 0; i < 3; ++i) {
                m_ccPreset[i] = new wxButton(m_cardsPage, ccIds[i], wxString::Format("%d", i + 1), wxDefaultPosition,
                                             wxSize(30, -1), wxBU_EXACTFIT);
                row->Add(m_ccPreset[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            }

            m_orderLabel = RowLabel(m_cardsPage, cards, "Order of cards:");
            row = new wxBoxSizer(wxHORIZONTAL);
            cards->Add(row, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
            // wxRB_GROUP starts a new group, which the radio buttons created after it on this
            // panel join as long as they lack the flag.
            m_shcd = new wxRadioButton(m_cardsPage, ID_SHCD, "SHCD", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
            row->Add(m_shcd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_shdc = new wxRadioButton(m_cardsPage, ID_SHDC, "SHDC");
            row->Add(m_shdc, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            // A hidden third member of the group. Selecting it clears both visible buttons, which
            // is how TransferDataToWindow shows a CardOrder other than 1 or 2.
            m_orderNone = new wxRadioButton(m_cardsPage, wxID_ANY, wxEmptyString);
            row->Add(m_orderNone, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
            m_orderNone->Hide();

            m_spacingLabel = RowLabel(m_cardsPage, cards, "Card spacing:");
            row = new wxBoxSizer(wxHORIZONTAL);
            cards->Add(row, 1, wxEXPAND | wxALL, 0);
            // Lets in numeric characters only. Together with the limit of two characters set
            // below, this suits a largest value of 30.
            wxTextValidator numeric(wxFILTER_NUMERIC);
            m_spacingText = new wxTextCtrl(m_cardsPage, ID_SPACING_TEXT, wxString::Format("%d", kSpacingDefault),
                                           wxDefaultPosition, wxSize(30, -1), 0, numeric);
            m_spacingText->SetMaxLength(2);
            row->Add(m_spacingText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            // CardSpacing counts in 66ths of a card width; this hidden label keeps its old wording.
            m_pixelsLabel = new wxStaticText(m_cardsPage, wxID_STATIC, "pixels");
            row->Add(m_pixelsLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            // The visible control for the spacing, and the one that the settings are loaded into
            // and stored from. The text field beside it is hidden and takes no part in either.
            m_spacing = new wxSlider(m_cardsPage, ID_SPACING, kSpacingDefault, kSpacingMin, kSpacingMax,
                                     wxDefaultPosition, wxSize(150, -1), wxSL_HORIZONTAL);
            row->Add(m_spacing, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_spacingText->Hide();
            m_pixelsLabel->Hide();
            // Bound on the control itself, because focus events are not command events and do not
            // travel up to the event table of the dialog.
            m_spacingText->Bind(wxEVT_KILL_FOCUS, &OptionsDialog::OnSpacingKillFocus, this);

            m_cardsShowLabel = RowLabel(m_cardsPage, cards, "Show:");
            row = new wxBoxSizer(wxHORIZONTAL);
            cards->Add(row, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
            m_backOfCard = new wxCheckBox(m_cardsPage, ID_BACK_OF_CARD, "Back of card");
            row->Add(m_backOfCard, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            m_trumpsRight = new wxCheckBox(m_cardsPage, ID_TRUMPS_RIGHT, "Trumps right");
            row->Add(m_trumpsRight, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        }
        // The order of the pages is part of the settings: PendingViewMode holds the page index, 0
        // for the cards and 1 for the diagram. A page added in front of these would change what a
        // stored number means, and would also shift the captions set in LoadCaptions.
        m_viewMode->AddPage(m_cardsPage, "Cards");

        // The diagram view's page.
        m_diagramPage = new wxPanel(m_viewMode, ID_PAGE_DIAGRAM, wxDefaultPosition, wxDefaultSize,
                                    wxBORDER_THEME | wxTAB_TRAVERSAL);
        {
            wxFlexGridSizer* diagram = TwoColumns();
            auto* diagramBox = new wxBoxSizer(wxVERTICAL);
            m_diagramPage->SetSizer(diagramBox);
            diagramBox->Add(diagram, 1, wxEXPAND | wxALL, 3);
            m_dgBackgroundLabel = RowLabel(m_diagramPage, diagram, "Background:");
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            diagram->Add(row, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
            m_dgBackground = new wxColourPickerCtrl(m_diagramPage, ID_DG_BACKGROUND);
            row->Add(m_dgBackground, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
            const int dgIds[3] = {ID_DG_PRESET_1, ID_DG_PRESET_2, ID_DG_PRESET_3};
            for (int i = 0; i < 3; ++i) {
                m_dgPreset[i] = new wxButton(m_diagramPage, dgIds[i], wxString::Format("%d", i + 1), wxDefaultPosition,
                                             wxSize(30, -1), wxBU_EXACTFIT);
                row->Add(m_dgPreset[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            }
        }
        m_viewMode->AddPage(m_diagramPage, "Diagram");

        m_deckLabel = RowLabel(m_appearancePage, grid, "Colour of deck:");
        m_fourColourDeck = new wxCheckBox(m_appearancePage, ID_FOUR_COLOUR_DECK, "Four colour deck");
        grid->Add(m_fourColourDeck, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

        m_sizeLabel = RowLabel(m_appearancePage, grid, "Display size:");
        auto* sizes = new wxBoxSizer(wxHORIZONTAL);
        grid->Add(sizes, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 0);
        // The first button of the size group is hidden. It stands for SizeIndex 0, so a stored 0
        // shows neither visible size as chosen and is stored as 0 again if the user picks none.
        m_sizeHidden = new wxRadioButton(m_appearancePage, ID_SIZE_HIDDEN, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP);
        sizes->Add(m_sizeHidden, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
        m_sizeHidden->Hide();
        m_sizeSmall = new wxRadioButton(m_appearancePage, ID_SIZE_SMALL, "Small");
        sizes->Add(m_sizeSmall, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        m_sizeRegular = new wxRadioButton(m_appearancePage, ID_SIZE_REGULAR, "Normaal");
        sizes->Add(m_sizeRegular, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

        m_showLabel = RowLabel(m_appearancePage, grid, "Show:");
        m_trickCounter = new wxCheckBox(m_appearancePage, ID_TRICK_COUNTER, "Trick counter");
        grid->Add(m_trickCounter, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

        m_weightLabel = RowLabel(m_appearancePage, grid, "Text:");
        m_bold = new wxCheckBox(m_appearancePage, ID_BOLD, "Bold");
        grid->Add(m_bold, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    m_notebook->AddPage(m_appearancePage, "Appearance");

    // Pages 2 to 6: check boxes one under the other, the sound page in two columns, and buttons.
    auto checkPage = [this](int id) {
        // Gives each page a vertical sizer at once. addCheck depends on it, since it adds its box
        // to the sizer of the page it is handed.
        auto* page = new wxPanel(m_notebook, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
        page->SetSizer(new wxBoxSizer(wxVERTICAL));
        return page;
    };
    auto addCheck = [](wxPanel* page, int id, const wxString& caption) {
        auto* box = new wxCheckBox(page, id, caption);
        page->GetSizer()->Add(box, 0, wxALIGN_LEFT | wxALL, 5);
        return box;
    };

    m_playPage = checkPage(ID_PAGE_PLAY);
    m_hideBidding = addCheck(m_playPage, ID_HIDE_BIDDING, "Hide bidding after the lead");
    m_defaultPass = addCheck(m_playPage, ID_DEFAULT_PASS, "Select pass as default bid in bidding box");
    m_playByKeyboard = addCheck(m_playPage, ID_PLAY_BY_KEYBOARD, "Allow play by keyboard");
    {
        auto* indented = new wxBoxSizer(wxHORIZONTAL);
        m_playPage->GetSizer()->Add(indented, 0, wxALIGN_LEFT | wxALL, 0);
        // An empty space 10 wide that indents the next check box, to show that it depends on the
        // one above it.
        indented->Add(10, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 0);
        m_autoEnterPBK = new wxCheckBox(m_playPage, ID_AUTO_ENTER_PBK, "Auto accepts command when playing by keyboard");
        indented->Add(m_autoEnterPBK, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // Disabled until TransferDataToWindow or OnPlayByKeyboard finds that play by keyboard is
        // on.
        m_autoEnterPBK->Enable(false);
    }
    m_notebook->AddPage(m_playPage, "Play");

    m_chatPage = checkPage(ID_PAGE_CHAT);
    m_autoShowChat = addCheck(m_chatPage, ID_AUTO_SHOW_CHAT, "Open on incoming private message");
    m_chatOnTop = addCheck(m_chatPage, ID_CHAT_ON_TOP, "Show default on top");
    m_notebook->AddPage(m_chatPage, "Chat");

    m_soundPage = new wxPanel(m_notebook, ID_PAGE_SOUND, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    {
        auto* box = new wxBoxSizer(wxVERTICAL);
        m_soundPage->SetSizer(box);
        // Three boxes in two columns: bid turn and private messages share the first row, and play
        // turn comes below bid turn.
        auto* grid = new wxFlexGridSizer(0, 2, 0, 0);
        box->Add(grid, 0, wxALIGN_LEFT | wxALL, 0);
        m_beepBidding = new wxCheckBox(m_soundPage, ID_BEEP_BIDDING, "At bid turn");
        grid->Add(m_beepBidding, 0, wxALIGN_LEFT | wxALL, 5);
        m_beepPrivate = new wxCheckBox(m_soundPage, ID_BEEP_PRIVATE, "At private messages");
        grid->Add(m_beepPrivate, 0, wxALIGN_LEFT | wxALL, 5);
        m_beepPlaying = new wxCheckBox(m_soundPage, ID_BEEP_PLAYING, "At play turn");
        grid->Add(m_beepPlaying, 0, wxALIGN_LEFT | wxALL, 5);
    }
    m_notebook->AddPage(m_soundPage, "Sound");

    m_startupPage = checkPage(ID_PAGE_STARTUP);
    m_autoLogin = addCheck(m_startupPage, ID_AUTO_LOGIN, "Auto login at program start");
    m_autoShowTables = addCheck(m_startupPage, ID_AUTO_SHOW_TABLES, "Auto show tables after login");
    m_notebook->AddPage(m_startupPage, "Startup");

    m_advancedPage = checkPage(ID_PAGE_ADVANCED);
    {
        auto addButton = [this](int id, const wxString& caption) {
            auto* button = new wxButton(m_advancedPage, id, caption);
            m_advancedPage->GetSizer()->Add(button, 0, wxEXPAND | wxALL, 5);
            return button;
        };
        m_backup = addButton(ID_BACKUP, "Backup Settings...");
        m_restore = addButton(ID_RESTORE, "Restore Settings...");
        m_clearSettings = addButton(ID_CLEAR_SETTINGS, "Clear Settings");
        m_clearFrameSettings = addButton(ID_CLEAR_FRAME_SETTINGS, "Default User Interface Settings");
    }
    m_notebook->AddPage(m_advancedPage, "Advanced");

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_ok = new wxButton(this, ID_OK, "&OK");
    // Makes Enter press this button.
    m_ok->SetDefault();
    buttons->Add(m_ok, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cancel = new wxButton(this, ID_CANCEL, "&Cancel");
    buttons->Add(m_cancel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

// The fallback is used when there is no string table at all. With a table, the answer is whatever
// Translate gives for the key.
wxString OptionsDialog::Text(const char* key, const wxString& fallback)
{
    return g_stringTable ? g_stringTable->Translate(key) : fallback;
}

void OptionsDialog::LoadCaptions()
{
    // Without a table the captions from CreateControls stay. The two language lists then stay
    // empty as well, so nothing gets selected in them and StoreSettings leaves both languages as
    // they were.
    if (!g_stringTable)
        return;
    try {
        const StringTable& t = *g_stringTable;
        SetTitle(t.Translate("FDIALOGOPTIONS"));
        // These keys must stand in the order in which CreateControls adds the notebook pages,
        // since they are matched by index.
        const char* const pages[] = {"FDIALOGOPTIONS_APPEARANCE", "FDIALOGOPTIONS_PLAY",    "FDIALOGOPTIONS_CHAT",
                                     "FDIALOGOPTIONS_SOUND",      "FDIALOGOPTIONS_STARTUP", "FDIALOGOPTIONS_ADVANCED"};
        for (size_t i = 0; i < 6 && i < m_notebook->GetPageCount(); ++i)
            m_notebook->SetPageText(i, t.Translate(pages[i]));

        m_languageLabel->SetLabel(t.Translate("FDIALOGOPTIONS_LANGUAGE"));
        m_cardLanguageLabel->SetLabel(t.Translate("FDIALOGOPTIONS_CARD_LANGUAGE"));
        // Clearing first keeps a second call from doubling the items, but it also drops the
        // selection, so TransferDataToWindow has to run afterwards to set it again.
        for (wxChoice* choice : {m_language, m_cardLanguage}) {
            choice->Clear();
            // Each item carries its language number. Loading and storing go by that number and not
            // by the position in the list, so the items can change places without changing the
            // meaning of a stored setting.
            choice->Append(t.Translate("STR_LANGUAGE_ENGLISH"), ItemValue(StringTable::LANGUAGE_ENGLISH));
            choice->Append(t.Translate("STR_LANGUAGE_DUTCH"), ItemValue(StringTable::LANGUAGE_DUTCH));
        }
        m_viewModeLabel->SetLabel(t.Translate("FDIALOGOPTIONS_VIEW_MODE"));
        m_deckLabel->SetLabel(t.Translate("FDIALOGOPTIONS_COLOUR_OF_DECK"));
        m_fourColourDeck->SetLabel(t.Translate("FDIALOGOPTIONS_FOUR_COLOUR_DECK"));
        m_sizeLabel->SetLabel(t.Translate("FDIALOGOPTIONS_SIZE"));
        m_sizeSmall->SetLabel(t.Translate("FDIALOGOPTIONS_SIZE_SMALL"));
        m_sizeRegular->SetLabel(t.Translate("FDIALOGOPTIONS_SIZE_REGULAR"));
        m_showLabel->SetLabel(t.Translate("FDIALOGOPTIONS_SHOW"));
        m_trickCounter->SetLabel(t.Translate("FDIALOGOPTIONS_TRICK_COUNTER"));
        m_weightLabel->SetLabel(t.Translate("FDIALOGOPTIONS_FONT_WEIGHT"));
        m_bold->SetLabel(t.Translate("FDIALOGOPTIONS_FONT_BOLD"));

        m_ccBackgroundLabel->SetLabel(t.Translate("FDIALOGOPTIONS_BACKGROUND_COLOUR"));
        m_orderLabel->SetLabel(t.Translate("FDIALOGOPTIONS_ORDER_OF_CARDS"));
        m_shcd->SetLabel(t.Translate("FDIALOGOPTIONS_SHCD"));
        m_shdc->SetLabel(t.Translate("FDIALOGOPTIONS_SHDC"));
        m_spacingLabel->SetLabel(t.Translate("FDIALOGOPTIONS_CARD_SPACING"));
        m_pixelsLabel->SetLabel(t.Translate("FDIALOGOPTIONS_PIXELS"));
        m_cardsShowLabel->SetLabel(t.Translate("FDIALOGOPTIONS_SHOW"));
        m_backOfCard->SetLabel(t.Translate("FDIALOGOPTIONS_BACK_OF_CARD"));
        m_trumpsRight->SetLabel(t.Translate("FDIALOGOPTIONS_TRUMPS_RIGHT"));
        m_dgBackgroundLabel->SetLabel(t.Translate("FDIALOGOPTIONS_BACKGROUND_COLOUR"));

        m_hideBidding->SetLabel(t.Translate("FDIALOGOPTIONS_HIDE_BIDDING"));
        m_defaultPass->SetLabel(t.Translate("FDIALOGOPTIONS_DEFAULT_PASS"));
        m_playByKeyboard->SetLabel(t.Translate("FDIALOGOPTIONS_PLAY_BY_KEYBOARD"));
        m_autoEnterPBK->SetLabel(t.Translate("FDIALOGOPTIONS_AUTO_ENTER_PBK"));
        m_autoShowChat->SetLabel(t.Translate("FDIALOGOPTIONS_AUTO_SHOW_CHAT"));
        m_chatOnTop->SetLabel(t.Translate("FDIALOGOPTIONS_CHAT_ON_TOP"));
        m_beepBidding->SetLabel(t.Translate("FDIALOGOPTIONS_SOUND_AT_BIDDING_TURN"));
        m_beepPrivate->SetLabel(t.Translate("FDIALOGOPTIONS_SOUND_AT_PRIVATE_MESSAGES"));
        m_beepPlaying->SetLabel(t.Translate("FDIALOGOPTIONS_SOUND_AT_PLAYING_TURN"));
        m_autoLogin->SetLabel(t.Translate("FDIALOGOPTIONS_AUTO_LOGIN"));
        m_autoShowTables->SetLabel(t.Translate("FDIALOGOPTIONS_AUTO_SHOW_TABLES"));
        m_backup->SetLabel(t.Translate("FDIALOGOPTIONS_BACKUP"));
        m_restore->SetLabel(t.Translate("FDIALOGOPTIONS_RESTORE"));
        m_clearSettings->SetLabel(t.Translate("FDIALOGOPTIONS_CLEAR_SETTINGS"));
        m_clearFrameSettings->SetLabel(t.Translate("FDIALOGOPTIONS_CLEAR_FRAME_SETTINGS"));
        m_ok->SetLabel(t.Translate("BUTTON_OK"));
        m_cancel->SetLabel(t.Translate("BUTTON_CANCEL"));

        m_viewMode->SetPageText(0, t.Translate("FDIALOGOPTIONS_VIEW_MODE_CARDS"));
        m_viewMode->SetPageText(1, t.Translate("FDIALOGOPTIONS_VIEW_MODE_DIAGRAM"));
    } catch (const std::exception& e) {
        ::Raise("void OptionsDialog::LoadCaptions()", e);
    }
    // The cached sizes must be dropped before Layout and Fit, or both would reckon with the old
    // captions. GrowToBestSize comes last, because it corrects what the layout left too small.
    MeasureAgain(this);
    Layout();
    Fit();
    GrowToBestSize(this);
}

// The event is not skipped, so the default handler of wxWidgets, which would call
// TransferDataToWindow, does not run.
void OptionsDialog::OnInitDialog(wxInitDialogEvent&)
{
    // The controls were loaded when the dialog was built; showing it loads nothing again.
}

// Copies the settings into the controls. It runs once at the end of building and again after a
// restore. Without a config it returns false and leaves the controls alone, and the view mode
// question keeps its present state.
bool OptionsDialog::TransferDataToWindow()
{
    const CConfig* config = GetConfig();
    if (!config)
        return false;
    // SetSelection on a choicebook sends the same page-changing event as a click by the user. The
    // flag keeps OnViewMode from asking about a change that merely shows the stored setting, and
    // is cleared below so that the user's own changes are asked about.
    m_viewModeQuestionOff = true;
    SelectValue(m_language, config->PendingLanguage);
    SelectValue(m_cardLanguage, config->PendingCardLanguage);
    // An index outside the existing pages is not passed on, and the page on show stays. With two
    // pages, 0 and 1 are accepted, while -1 and 2 are ignored.
    if (config->PendingViewMode >= 0 && config->PendingViewMode < static_cast<int>(m_viewMode->GetPageCount()))
        m_viewMode->SetSelection(static_cast<size_t>(config->PendingViewMode));
    m_viewModeQuestionOff = false;

    if (config->CardOrder == 1)
        m_shcd->SetValue(true);
    else if (config->CardOrder == 2)
        m_shdc->SetValue(true);
    else
        m_orderNone->SetValue(true);
    if (config->SizeIndex == 0)
        m_sizeHidden->SetValue(true);
    else if (config->SizeIndex == 1)
        m_sizeSmall->SetValue(true);
    else if (config->SizeIndex == 2)
        m_sizeRegular->SetValue(true);

    m_fourColourDeck->SetValue(config->FourColourDeck);
    m_trickCounter->SetValue(config->ShowTrickCounter);
    m_bold->SetValue(config->Bold);
    m_backOfCard->SetValue(config->ShowBackOfCard);
    m_trumpsRight->SetValue(config->TrumpsRight);
    m_hideBidding->SetValue(config->HideBidding);
    m_defaultPass->SetValue(config->DefaultPass);
    m_playByKeyboard->SetValue(config->PlayByKeyboard);
    m_autoShowChat->SetValue(config->AutoShowChat);
    m_chatOnTop->SetValue(config->ChatOnTop);
    // The numbers do not follow the order on the page: Beep0 is the bid turn, Beep1 the play turn
    // and Beep2 private messages. StoreSettings uses the same pairing, and the two must be changed
    // together.
    m_beepBidding->SetValue(config->Beep0);
    m_beepPrivate->SetValue(config->Beep2);
    m_beepPlaying->SetValue(config->Beep1);
    m_autoLogin->SetValue(config->AutoLogin);
    m_autoShowTables->SetValue(config->AutoShowTables);
    m_spacing->SetValue(config->CardSpacing);
    m_dgBackground->SetColour(ToColour(config->DGBackgroundColour));
    m_ccBackground->SetColour(ToColour(config->CCBackgroundColour));

    m_autoEnterPBK->SetValue(config->AutoEnterPBK);
    // Set by hand, because SetValue on a check box sends no event and so OnPlayByKeyboard does not
    // run.
    m_autoEnterPBK->Enable(config->PlayByKeyboard);
    return true;
}

// Copies the controls into the config object in memory; writing the config out is left to
// RunOptionsDialog after the dialog has closed. Along the way it works out whether something
// changed that affects the look of the main window.
void OptionsDialog::StoreSettings()
{
    CConfig* config = GetConfig();
    if (!config)
        return;
    // The old values have to be copied before the first assignment, since the same config object
    // is overwritten below and compared with them at the end.
    const int cardOrder = config->CardOrder;
    const bool bold = config->Bold;
    const int sizeIndex = config->SizeIndex;
    const bool backOfCard = config->ShowBackOfCard;
    const bool trumpsRight = config->TrumpsRight;
    const int cardSpacing = config->CardSpacing;
    const bool fourColourDeck = config->FourColourDeck;
    const RgbColour background = config->GetBackgroundColour();

    // Without a selection (a stored value other than English or Dutch) the setting stays.
    if (m_language->GetSelection() != wxNOT_FOUND)
        config->PendingLanguage = ValueOf(m_language, m_language->GetSelection());
    if (m_cardLanguage->GetSelection() != wxNOT_FOUND)
        config->PendingCardLanguage = ValueOf(m_cardLanguage, m_cardLanguage->GetSelection());
    config->CardOrder = m_shcd->GetValue() ? 1 : 2;
    // When neither visible size is chosen, the hidden button is the one selected, and the index
    // becomes 0.
    if (m_sizeSmall->GetValue())
        config->SizeIndex = 1;
    else if (m_sizeRegular->GetValue())
        config->SizeIndex = 2;
    else
        config->SizeIndex = 0;

    config->ChatOnTop = m_chatOnTop->GetValue();
    config->FourColourDeck = m_fourColourDeck->GetValue();
    config->ShowBackOfCard = m_backOfCard->GetValue();
    config->TrumpsRight = m_trumpsRight->GetValue();
    config->ShowTrickCounter = m_trickCounter->GetValue();
    config->Beep0 = m_beepBidding->GetValue();
    config->Beep2 = m_beepPrivate->GetValue();
    config->Beep1 = m_beepPlaying->GetValue();
    config->AutoLogin = m_autoLogin->GetValue();
    config->AutoShowTables = m_autoShowTables->GetValue();
    config->AutoShowChat = m_autoShowChat->GetValue();
    config->HideBidding = m_hideBidding->GetValue();
    config->DefaultPass = m_defaultPass->GetValue();
    config->Bold = m_bold->GetValue();
    // In 66ths of a card width, as everywhere else.
    config->CardSpacing = m_spacing->GetValue();

    config->DGBackgroundColour = FromColour(m_dgBackground->GetColour());
    config->CCBackgroundColour = FromColour(m_ccBackground->GetColour());
    // The page index is the setting itself. Without a selection it falls back to 0, the card page.
    config->PendingViewMode = m_viewMode->GetSelection() == wxNOT_FOUND ? 0 : m_viewMode->GetSelection();
    config->PlayByKeyboard = m_playByKeyboard->GetValue();
    // Read even while the box is disabled, so switching play by keyboard off keeps the user's
    // choice for when it is switched on again.
    config->AutoEnterPBK = m_autoEnterPBK->GetValue();

    // The pending languages are compared with Language and CardLanguage, not with what was pending
    // before. The notice therefore returns at each OK for as long as they differ, and stays away
    // if the user goes back to the current languages.
    if (config->PendingLanguage != config->Language || config->PendingCardLanguage != config->CardLanguage)
        Notice(Text("MSG_DIALOG_OPTIONS_LANGUAGE_CHANGE", "To change the language the program has to be restarted."));

    // Covers just the settings compared here. Languages, view mode and the trick counter, for
    // example, do not set the flag. The background is compared through GetBackgroundColour, so a
    // new colour in a picker counts only if it alters what that call returns.
    m_appearanceChanged = cardOrder != config->CardOrder || bold != config->Bold || sizeIndex != config->SizeIndex ||
                          backOfCard != config->ShowBackOfCard || trumpsRight != config->TrumpsRight ||
                          cardSpacing != config->CardSpacing || fourColourDeck != config->FourColourDeck ||
                          background != config->GetBackgroundColour();
}

void OptionsDialog::Notice(const wxString& text)
{
    ShowMessage(text, kProductName, wxOK, this, wxOK);
}

// True for OK alone; any other result of the message box counts as no.
bool OptionsDialog::Ask(const wxString& text)
{
    return ShowMessage(text, kProductName, wxOK | wxCANCEL, this, wxOK) == wxOK;
}

// Runs before the page changes, so a veto leaves the old page on show. After one yes the question
// is off, and the user can switch back and forth freely until TransferDataToWindow turns it on
// again. Nothing is stored here: StoreSettings reads the final page.
void OptionsDialog::OnViewMode(wxBookCtrlEvent& event)
{
    if (m_viewModeQuestionOff)
        return;
    if (!Ask(Text("MSG_DIALOG_OPTIONS_VIEWMODE_CHANGE", "To change the view mode the program has to be restarted."))) {
        event.Veto();
        return;
    }
    m_viewModeQuestionOff = true;
}

// Puts a preset colour into the picker of the page the button belongs to. Both pages draw on the
// same three presets. The config itself is left alone until OK, so Cancel drops the choice.
void OptionsDialog::OnColourPreset(wxCommandEvent& event)
{
    const CConfig* config = GetConfig();
    if (!config)
        return;
    switch (event.GetId()) {
    case ID_CC_PRESET_1:
        m_ccBackground->SetColour(ToColour(config->BackgroundPresets[0]));
        break;
    case ID_CC_PRESET_2:
        m_ccBackground->SetColour(ToColour(config->BackgroundPresets[1]));
        break;
    case ID_CC_PRESET_3:
        m_ccBackground->SetColour(ToColour(config->BackgroundPresets[2]));
        break;
    case ID_DG_PRESET_1:
        m_dgBackground->SetColour(ToColour(config->BackgroundPresets[0]));
        break;
    case ID_DG_PRESET_2:
        m_dgBackground->SetColour(ToColour(config->BackgroundPresets[1]));
        break;
    case ID_DG_PRESET_3:
        m_dgBackground->SetColour(ToColour(config->BackgroundPresets[2]));
        break;
    default:
        break;
    }
}

void OptionsDialog::OnPlayByKeyboard(wxCommandEvent& event)
{
    // Enables or disables the dependent box without touching its check mark.
    m_autoEnterPBK->Enable(event.IsChecked());
    event.Skip();
}

// Tidies the spacing text when the field loses the focus: an empty field becomes 15, "5" becomes
// 10 and "99" becomes 30.
void OptionsDialog::OnSpacingKillFocus(wxFocusEvent& event)
{
    // The control needs focus events for its own work, so the event has to be passed on.
    event.Skip();
    const std::wstring text = m_spacingText->GetValue().ToStdWstring();
    const wchar_t* start = text.c_str();
    wchar_t* end = nullptr;
    long value = std::wcstol(start, &end, 10);
    // wcstol leaves end at the start when it finds no number at all. That tells an empty field
    // from a typed 0, which is a number and is raised to 10.
    if (end == start)
        value = kSpacingDefault;
    else if (*end == L'\0')
        value = std::max<long>(kSpacingMin, std::min<long>(value, kSpacingMax));
    // ChangeValue, unlike SetValue, sends no text-changed event.
    m_spacingText->ChangeValue(wxString::Format("%ld", value));
}

// Asks for the file for both backup and restore, starting in the home directory with the standard
// name filled in. Both callers take an empty result as no choice and stop without a message. For a
// restore the file must already exist.
wxString OptionsDialog::ChooseBackupFile(bool save)
{
    FileSelectorRequest request;
    request.message = Text("FDIALOGOPTIONS_CHOOSE_BACKUP_FILE", "Select a backup file.");
    request.defaultDir = wxFileName::GetHomeDir();
    request.defaultName = BackupFileName();
    request.extension = "reg";
    request.wildcard = "*.reg";
    request.flags = save ? wxFD_SAVE : (wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    request.parent = this;
    return SelectFile(request);
}

void OptionsDialog::OnBackup(wxCommandEvent&)
{
    CConfig* config = GetConfig();
    if (!config)
        return;
    const wxString path = ChooseBackupFile(true);
    if (path.empty())
        return;
    if (config->BackupToFile(path)) {
        // The doubled backslash stands for a single one in the string, so the text holds the mark
        // \1, for which ReplaceArgs is given the path. A translated text needs the same mark to
        // show the file name.
        wxString text = Text("FDIALOGOPTIONS_BACKUP_OK", "Your settings have been backed up to file:\n'\\1'.");
        Notice(ReplaceArgs(text, path));
    } else {
        Notice(Text("FDIALOGOPTIONS_BACKUP_FAILED", "Backup of settings failed!\nProbably Kestrovane has no "
                                                    "permission to write in the current directory."));
    }
}

// Replaces the settings at once, without waiting for OK. Cancelling the dialog afterwards does not
// bring the old ones back.
void OptionsDialog::OnRestore(wxCommandEvent&)
{
    CConfig* config = GetConfig();
    if (!config)
        return;
    const User* own = ModelOwnUser();
    // Without an own user there is no club to leave, and the restore goes straight to choosing a
    // file.
    if (own && own->locationState != LOCATION_OFFLINE) {
        if (!Ask(Text("FDIALOGOPTIONS_LEAVE_CLUB", "You will leave the club now in order to restore your settings.")))
            return;
        // The restore goes on only when LeaveClub reports success. If it fails, or there is no
        // main window, nothing has been read or changed yet.
        MainWindowServices* mainWindow = GetMainWindowServices();
        if (!mainWindow || !mainWindow->LeaveClub())
            return;
    }
    const wxString path = ChooseBackupFile(false);
    if (path.empty())
        return;
    if (config->RestoreFromFile(path)) {
        // The controls still show the old settings. Without this reload, a later OK would write
        // them over the ones just restored.
        TransferDataToWindow();
        Notice(Text("FDIALOGOPTIONS_RESTORE_OK", "Your settings have been restored.") + "\n" +
               Text("FDIALOGOPTIONS_RESTORE_KEPT", "The server addresses, the update key and automatic log-in were "
                                                   "not taken from the file: they stay as they were."));
    } else if (path.EndsWith(kOldBackupName)) {
        // The name is looked at only after the restore has failed, and only its ending counts. An
        // old backup under another name gets the general message below.
        Notice(Text("FDIALOGOPTIONS_OLD_BACKUP_FILE", "You have an old type backup file.\nIt cannot be restored."));
    } else {
        Notice(Text("FDIALOGOPTIONS_RESTORE_FAILED",
                    "Restore of settings failed!\nProbably Kestrovane has no permission to read the file."));
    }
}

// Acts as soon as the user agrees, not at OK, and Cancel does not take it back. The question comes
// first because contacts and login settings go too, as its text warns.
void OptionsDialog::OnClearSettings(wxCommandEvent&)
{
    CConfig* config = GetConfig();
    if (!config)
        return;
    if (!Ask(Text("FDIALOGOPTIONS_CLEAR_SETTINGS_WARNING",
                  "ALL your Kestrovane settings will be deleted.\nThis includes your Contacts and Login settings!")))
        return;
    config->EraseAll(false);
    Notice(Text("FDIALOGOPTIONS_RESTART", "Restart Kestrovane to activate the new settings."));
}

// Follows the same steps as OnClearSettings but calls EraseFormSettings, and likewise does not
// wait for OK.
void OptionsDialog::OnClearScreenSettings(wxCommandEvent&)
{
    CConfig* config = GetConfig();
    if (!config)
        return;
    if (!Ask(Text("FDIALOGOPTIONS_CLEAR_FRAME_SETTINGS_WARNING",
                  "The user interface will be reset to it's default settings.")))
        return;
    config->EraseFormSettings(false);
    Notice(Text("FDIALOGOPTIONS_RESTART", "Restart Kestrovane to activate the new settings."));
}

// StoreSettings must come before EndModal, because RunOptionsDialog saves the config and reads the
// appearance flag as soon as the modal loop returns.
void OptionsDialog::OnOK(wxCommandEvent&)
{
    StoreSettings();
    EndModal(RESULT_OK);
}

// Leaves the config as it is and the appearance flag false. What backup, restore or the clear
// buttons did before this stays done.
void OptionsDialog::OnCancel(wxCommandEvent&)
{
    EndModal(RESULT_CANCEL);
}

// Has no images to offer: every name gives the null bitmap, as GetIconResource gives the null
// icon.
wxBitmap OptionsDialog::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon OptionsDialog::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// Shows the dialog and waits for it to close. The caller gets the result code and learns through
// appearanceChanged whether the look has to be renewed.
int RunOptionsDialog(wxTopLevelWindow* mainWindow, bool& appearanceChanged)
{
    // Set first, so that the caller has a defined answer after Cancel too.
    appearanceChanged = false;
    SaveWindowGeometry(mainWindow);
    auto* dialog = new OptionsDialog(mainWindow, OptionsDialog::ID_OPTIONSDIALOG, "Options", wxDefaultPosition,
                                     wxSize(400, 300), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX);
    const int result = kestro::widgets::RunModal(dialog);
    // OK has already put the new values into the config, and this is where they are saved. After
    // any other result neither the save nor the look at the flag takes place.
    if (result == OptionsDialog::RESULT_OK) {
        if (CConfig* config = GetConfig())
            config->Save();
        appearanceChanged = dialog->IsAppearanceChanged();
    }
    // The dialog was made with new and is ended with Destroy, as wxWidgets asks for top-level
    // windows. The flag has to be read before this call, since the dialog must not be used after
    // it.
    dialog->Destroy();
    return result;
}
