#pragma once
// The About box: the icon, the product with its version, and the support address and web site of
// the current account's club.
#include <wx/bitmap.h>
#include <wx/icon.h>

#include "widgets/dialogbase.h"

class wxStaticBitmap;
class wxStaticText;
class wxHyperlinkCtrl;
class wxHyperlinkEvent;

class AboutDialog : public kestro::widgets::DialogBase
{
public:
    enum {
        ID_DIALOG = 10030,
        ID_MAIL = 10153,
        ID_WEB = 10206,
        ID_OK = 10031,
    };

    AboutDialog();
    AboutDialog(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "About",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(320, 250),
                long style = wxDEFAULT_DIALOG_STYLE);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& caption = "About",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(320, 250),
                long style = wxDEFAULT_DIALOG_STYLE);
    void CreateControls() override;
    void LoadCaptions() override;
    bool Show(bool show = true) override;

    static bool ShowToolTips() { return true; }
    static wxBitmap GetBitmapResource(const wxString&) { return wxNullBitmap; }
    static wxIcon GetIconResource(const wxString&) { return wxNullIcon; }

    wxStaticBitmap* m_icon = nullptr;
    wxStaticText* m_title = nullptr;
    wxStaticText* m_information = nullptr;
    wxHyperlinkCtrl* m_mail = nullptr;
    wxHyperlinkCtrl* m_web = nullptr;

private:
    void OnOK(wxCommandEvent& event);
    // The links open through the program's browser launcher: the mail link only for a plain
    // address, the web link only for an http or https address.
    void OnMailLink(wxHyperlinkEvent& event);
    void OnWebLink(wxHyperlinkEvent& event);

    wxDECLARE_DYNAMIC_CLASS(AboutDialog);
    wxDECLARE_EVENT_TABLE();
};
