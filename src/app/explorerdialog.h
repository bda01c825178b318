#pragma once
// A small built-in browser for the club's pages, opened from the Debug menu: it fetches a page
// through the toolkit's file system (its internet handler), shows it in an HTML window and follows
// links inside itself; links aimed at a new window go to the default browser. Only http and https
// addresses are fetched. The Load button (debug mode) fetches the current address again.
#include <wx/dialog.h>
#include <wx/string.h>

class wxButton;
class wxHtmlLinkEvent;
class wxHtmlWindow;

class JorvExplorerDialog : public wxDialog
{
public:
    enum {
        ID_LOAD = 10116,
        ID_HTML = 10117,
    };
    // A page is read up to this many bytes; the rest is left out.
    static constexpr size_t kMaxPageBytes = 4 * 1024 * 1024;

    JorvExplorerDialog();
    JorvExplorerDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    void CreateControls();

    // The address with the version parameter becomes the current one; the page is fetched on the
    // next pass of the event loop.
    void LoadPage(const wxString& url);
    const wxString& GetAddress() const { return address; }

    wxHtmlWindow* m_html = nullptr;
    wxButton* m_load = nullptr;

private:
    void OnLoad(wxCommandEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);
    void OnClose(wxCloseEvent& event);

    wxString address;
    // The address of the page shown, against which its links are taken.
    wxString pageAddress;

    wxDECLARE_DYNAMIC_CLASS(JorvExplorerDialog);
    wxDECLARE_EVENT_TABLE();
};
