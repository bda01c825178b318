/*
 * Builds the About dialog with placeholder texts, then puts in the real ones each time it is about
 * to appear. Create makes the window, its controls and the icon, in that order. Show(true) runs
 * LoadCaptions, which reads the version, the translations and the settings afresh, so changed
 * settings show at the next opening. LoadCaptions uses the control pointers without a check, so
 * Create must have succeeded first.
 */
#include "app/aboutdialog.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/iconbndl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

#include "platform/browser.h"
#include "settings/config.h"
#include "settings/stringtable.h"
#include "settings/version.h"
#include "widgets/services.h"

using kestro::widgets::TranslateText;

// The toolkit makes such an object through the default constructor, which creates no window;
// Create has to follow.
wxIMPLEMENT_DYNAMIC_CLASS(AboutDialog, kestro::widgets::DialogBase);

wxBEGIN_EVENT_TABLE(AboutDialog, kestro::widgets::DialogBase)
    EVT_BUTTON(AboutDialog::ID_OK, AboutDialog::OnOK)
    EVT_HYPERLINK(AboutDialog::ID_MAIL, AboutDialog::OnMailLink)
    EVT_HYPERLINK(AboutDialog::ID_WEB, AboutDialog::OnWebLink)
wxEND_EVENT_TABLE()

AboutDialog::AboutDialog() = default;

AboutDialog::AboutDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // The result is dropped here. A caller that must know of a failure uses the default
    // constructor and calls Create itself.
    Create(parent, id, caption, pos, size, style);
}

bool AboutDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                         const wxSize& size, long style)
{
    // On failure the control pointers stay null.
    if (!CreateDialogWindow(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    CentreOnParent();
    // With no parent, or one that is not a top-level window, the cast gives null and the picture
    // stays empty.
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(parent)) {
        const wxIconBundle& icons = top->GetIcons();
        // Only an icon of exactly 48 by 48 will do at first, to fill the placeholder; failing
        // that, the system's icon size is asked for.
        wxIcon icon = icons.GetIcon(wxSize(48, 48), wxIconBundle::FALLBACK_NONE);
        if (!icon.IsOk())
            icon = icons.GetIcon(
                wxSize(wxSystemSettings::GetMetric(wxSYS_ICON_X), wxSystemSettings::GetMetric(wxSYS_ICON_Y)));
        if (icon.IsOk())
            m_icon->SetIcon(icon);
    }
    // Enter and Escape press OK; the keyboard starts on OK, not on the mail link. The close box
    // ends it with the toolkit's cancel code.
    SetDialogKeys(ID_OK, ID_OK, FindWindow(ID_OK), CloseBox::ToolkitCancel);
    return true;
}

void AboutDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* first = new wxBoxSizer(wxHORIZONTAL);
    top->Add(first, 0, wxEXPAND | wxALL, 5);
    // The fixed size keeps the icon's place free until Create sets it.
    m_icon = new wxStaticBitmap(this, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxSize(48, 48), 0);
    first->Add(m_icon, 0, wxALIGN_TOP | wxALL, 5);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    first->Add(lines, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_title = new wxStaticText(this, wxID_STATIC, "Kestrovane", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_title->SetFont(m_title->GetFont().Bold());
    lines->Add(m_title, 0, wxALIGN_LEFT | wxALL, 2);
    auto* second = new wxStaticText(this, wxID_STATIC, "Online bridge club client", wxDefaultPosition, wxDefaultSize, 0,
                                    "staticText");
    lines->Add(second, 0, wxALIGN_LEFT | wxALL, 2);

    auto* rest = new wxBoxSizer(wxHORIZONTAL);
    top->Add(rest, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // An empty cell as large as the icon, with the same border, lines this column up with the
    // title: both start 5 + 5 + 48 + 5 + 5 = 68 pixels in.
    rest->Add(48, 48, 0, wxALL, 5);
    auto* info = new wxBoxSizer(wxVERTICAL);
    rest->Add(info, 1, wxEXPAND | wxALL, 5);
    info->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxBOTTOM, 5);
    m_information = new wxStaticText(this, wxID_STATIC, "Information:");
    info->Add(m_information, 0, wxALIGN_LEFT | wxALL, 2);
    m_mail =
        new wxHyperlinkCtrl(this, ID_MAIL, "mail", "mailto:", wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE);
    info->Add(m_mail, 0, wxALIGN_LEFT | wxALL, 2);
    m_web = new wxHyperlinkCtrl(this, ID_WEB, "web", "http://", wxDefaultPosition, wxDefaultSize, wxHL_DEFAULT_STYLE);
    info->Add(m_web, 0, wxALIGN_LEFT | wxALL, 2);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxEXPAND | wxALL, 5);
    buttons->AddStretchSpacer(1);
    auto* ok = new wxButton(this, ID_OK, "Ok");
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    top->Add(5, 3, 0, 0, 0);
}

void AboutDialog::LoadCaptions()
{
    m_title->SetLabel("Kestrovane " + GetVersionString());
    m_information->SetLabel(TranslateText("FDIALOGABOUT_INFORMATION"));
    wxString title = TranslateText("FDIALOGABOUT");
    ReplaceArgs(title, "Kestrovane");
    SetTitle(title);
    const CConfig* config = GetConfig();
    const wxString mail = config ? config->SupportAddress : wxString();
    m_mail->SetLabel(mail);
    m_mail->SetURL("mailto:" + mail);
    const wxString web = "www." + (config ? config->ClubDomain : wxString());
    m_web->SetLabel(web);
    m_web->SetURL("http://" + web);
    // Has to follow the new labels: the window is fitted to their width, and a longer translation
    // would otherwise be cut off.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Layout();
}

bool AboutDialog::Show(bool show)
{
    // Done before the window appears, so that it opens with its final texts and size; hiding needs
    // no reload.
    if (show)
        LoadCaptions();
    return DialogBase::Show(show);
}

void AboutDialog::OnOK(wxCommandEvent&)
{
    // The modal result is wxOK, not the button's ID_OK. Enter and Escape arrive here too, as they
    // press this button.
    EndModal(wxOK);
}

void AboutDialog::OnMailLink(wxHyperlinkEvent&)
{
    // Takes the bare address from the settings, as the link's own URL carries "mailto:" in front.
    // The event is not skipped, or the toolkit would open the link as well.
    const CConfig* config = GetConfig();
    GetBrowserLauncher().OpenMail(config ? config->SupportAddress : wxString());
}

void AboutDialog::OnWebLink(wxHyperlinkEvent& event)
{
    GetBrowserLauncher().Open(event.GetURL());
}
