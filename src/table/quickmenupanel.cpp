#include "table/quickmenupanel.h"

#include <wx/button.h>

#include <algorithm>

#include "model/game.h"
#include "model/modelapplication.h"
#include "model/user.h"
#include "protocol/servercommand.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settingsui/fonts.h"
#include "table/tablecontroller.h"
#include "table/tableview.h"
#include "widgets/buttonpanel.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(QuickMenuPanel, wxPanel);

wxBEGIN_EVENT_TABLE(QuickMenuPanel, wxPanel)
    EVT_SIZE(QuickMenuPanel::OnSize)
    EVT_PAINT(QuickMenuPanel::OnPaint)
wxEND_EVENT_TABLE()

namespace {

// The button size and the sizer border of each size index.
struct ButtonSizing {
    wxSize size;
    int border;
};

ButtonSizing SizingFor(int sizeIndex)
{
    switch (sizeIndex) {
    case 0:
        // The toolkit's default size; the border of -1 is kept (wx 3.2 lays it out as a one-pixel
        // overlap, nothing worse).
        return {wxSize(-1, -1), -1};
    case 1:
        return {wxSize(180, 22), 3};
    default:
        return {wxSize(200, 30), 5};
    }
}

} // namespace

QuickMenuPanel::~QuickMenuPanel()
{
    if (carousel)
        carousel->RemoveObserver(this);
}

bool QuickMenuPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style, "panel"))
        return false;
    CreateControls();
    sizer->SetSizeHints(this);
    Centre(wxBOTH);
    UpdateGUI();
    LoadCaptions();
    return true;
}

void QuickMenuPanel::CreateControls()
{
    sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto make = [this](ButtonPanel*& button, int id) {
        button = new ButtonPanel(this, id, wxDefaultPosition, wxSize(200, 20));
        sizer->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    };
    make(undoButton, ID_UNDO);
    make(claimButton, ID_CLAIM);
    make(keepPartnerButton, ID_KEEP_PARTNER);
    make(keepTableButton, ID_KEEP_TABLE);
    // The buttons stand at the top of the column.
    sizer->Add(5, 5, 1, wxALL | wxALIGN_CENTER_HORIZONTAL, 5);

    for (ButtonPanel* button : {keepPartnerButton, keepTableButton}) {
        button->m_toggle = true;
        button->m_toggled = false;
        button->m_checkedColour = wxColour(112, 170, 255).ChangeLightness(120);
        button->m_toggledColour = wxColour(170, 170, 170).ChangeLightness(80);
        button->Refresh();
    }

    keepPartnerButton->Bind(wxEVT_BUTTON, &QuickMenuPanel::OnKeepPartner, this);
    keepTableButton->Bind(wxEVT_BUTTON, &QuickMenuPanel::OnKeepTable, this);
    claimButton->Bind(wxEVT_BUTTON, &QuickMenuPanel::OnClaim, this);
    undoButton->Bind(wxEVT_BUTTON, &QuickMenuPanel::OnUndo, this);
}

void QuickMenuPanel::UpdateGUI()
{
    const CConfig* config = GetConfig();
    wxColour background = GetBackgroundColour();
    if (config) {
        const RgbColour colour = config->GetBackgroundColour();
        background = wxColour(colour.red, colour.green, colour.blue);
        SetBackgroundColour(background);
    }
    const Fonts* fonts = GetFonts();
    const wxFont font = fonts ? fonts->GetScaledFont(0, Fonts::WEIGHT_NORMAL) : GetFont();
    const ButtonSizing sizing = SizingFor(config ? config->SizeIndex : 2);
    // The toolkit's default size is that of its own buttons: a drawn button has none of its own and
    // would be laid out a pixel wide.
    buttonSize = sizing.size.IsFullySpecified() ? sizing.size : wxButton::GetDefaultSize(this);

    for (ButtonPanel* button : {keepTableButton, keepPartnerButton, undoButton, claimButton}) {
        button->SetBackgroundColour(background);
        button->SetFont(font);
        button->SetSize(buttonSize);
        button->SetMinSize(buttonSize);
        if (wxSizerItem* item = sizer->GetItem(button))
            item->SetBorder(sizing.border);
    }
    FitButtonsToLabels();
    Refresh(false);
}

void QuickMenuPanel::FitButtonsToLabels()
{
    // A fixed button size that cannot hold its caption on one line in this font grows to it (the
    // button draws its caption 10 pixels in from each side). The two requests show a tick as wide as
    // the button is high in front of the caption once they are sent: they keep room for it. In a
    // panel narrower than that the button takes the panel's width and the caption two lines.
    const int room = GetClientSize().x;
    for (ButtonPanel* button : {keepTableButton, keepPartnerButton, undoButton, claimButton}) {
        const wxSize least = buttonSize.IsFullySpecified() ? buttonSize : button->GetMinSize();
        if (least.x <= 0 || button->GetLabel().empty())
            continue;
        const wxSize text = button->GetTextExtent(button->GetLabel());
        const bool request = button == keepTableButton || button == keepPartnerButton;
        const int height = std::max(least.y, text.y);
        wxSize need(std::max(least.x, text.x + button->FromDIP(24) + (request ? height : 0)), height);
        if (room > least.x && need.x > room) {
            need.x = room;
            // Taller until the caption's lines fit (a sent request's beside its tick, which grows with
            // the height), a few lines at most.
            for (int lines = 0; lines < 4; ++lines) {
                const wxSize face = request ? wxSize(need.x - need.y, need.y) : need;
                const wxSize label = button->LabelExtent(face);
                const wxSize inside = ButtonPanel::LabelRoom(face, false);
                if (label.x <= inside.x && label.y <= inside.y)
                    break;
                need.y = std::max(need.y + 1, label.y + height - text.y);
            }
        }
        if (need != button->GetMinSize()) {
            button->SetMinSize(need);
            button->SetSize(need);
        }
    }
    Layout();
}

void QuickMenuPanel::LoadCaptions()
{
    keepPartnerButton->SetLabel(TextOrKey("CAROUSEL_REQUEST_KEEP_PARTNER"));
    keepTableButton->SetLabel(TextOrKey("CAROUSEL_REQUEST_KEEP_TABLE"));
    claimButton->SetLabel(TextOrKey("FMAIN_MENU_PLAYING_CLAIM"));
    undoButton->SetLabel(TextOrKey("QMENU_UNDO"));
    FitButtonsToLabels();
}

void QuickMenuPanel::UpdateButtons()
{
    const User* me = ModelOwnUser();
    const Game* game = controller ? controller->GetGame() : nullptr;
    claimButton->Show(game && me && game->MayClaim(*me));
    undoButton->Show(controller && controller->CanUndo());
    Layout();
    Refresh(false);
}

void QuickMenuPanel::CarouselChanged(Carousel* model)
{
    carousel = model;
    if (!model)
        return;
    const int registration = model->GetRegistrationState();
    if (registration == 0) {
        keepPartnerButton->Hide();
        keepTableButton->Hide();
    } else {
        const bool withPartner = registration == 1 || registration == 3 || registration == 4;
        if (model->AreBothSidesFlagged()) {
            keepTableButton->Show();
            keepPartnerButton->Hide();
        } else {
            keepTableButton->Hide();
            // A new round is being arranged: offered to a user who came alone.
            if (!IsShown() || model->GetPlayState() == 2)
                keepPartnerButton->Show(!withPartner);
        }
        const bool keepPartner = model->userSettings[0];
        const bool keepTable = model->userSettings[1];
        keepPartnerButton->Enable(!keepPartner);
        keepPartnerButton->m_toggled = keepPartner;
        keepPartnerButton->m_checked = withPartner;
        keepTableButton->Enable(!keepTable);
        keepTableButton->m_toggled = keepTable;
        keepPartnerButton->Refresh(false);
        keepTableButton->Refresh(false);
    }
    Layout();
}

void QuickMenuPanel::OnSize(wxSizeEvent&)
{
    FitButtonsToLabels();
    Refresh(false);
}

void QuickMenuPanel::OnPaint(wxPaintEvent&)
{
    // Nothing of its own to draw: the background colour shows between the buttons.
    wxPaintDC dc(this);
}

void QuickMenuPanel::OnKeepPartner(wxCommandEvent&)
{
    if (g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->CarouselKeepPartner(true);
}

void QuickMenuPanel::OnKeepTable(wxCommandEvent&)
{
    if (g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->CarouselKeepTable(true);
}

void QuickMenuPanel::OnClaim(wxCommandEvent&)
{
    // The main window's claim dialog makes every check itself.
    if (TableHost* host = controller ? controller->GetHost() : nullptr)
        host->OfferClaim();
}

void QuickMenuPanel::OnUndo(wxCommandEvent&)
{
    if (controller && g_serverCommand && g_serverCommand->ExpectReply())
        g_serverCommand->Undo(controller->id);
}
