/*
 * Fetches one page at a time and shows it in an HTML window. LoadPage stores the address and posts
 * the Load button's event, so outside calls, clicked links and the button itself all fetch through
 * OnLoad. Two addresses are kept, the one to fetch next and the one of the page on show; they
 * differ while a load is pending or after one was refused. Closing saves the window's geometry and
 * destroys the dialog.
 */
#include "app/explorerdialog.h"

#include <wx/button.h>
#include <wx/filesys.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stream.h>

#include <memory>

#include "app/core.h"
#include "app/webframe.h"
#include "platform/webaddress.h"
#include "settings/appservices.h"
#include "settingsui/windowgeometry.h"
#include "widgets/dialogkeys.h"
#include "widgets/dialogsetup.h"
#include "widgets/showwindow.h"

wxIMPLEMENT_DYNAMIC_CLASS(JorvExplorerDialog, wxDialog);

wxBEGIN_EVENT_TABLE(JorvExplorerDialog, wxDialog)
    EVT_HTML_LINK_CLICKED(JorvExplorerDialog::ID_HTML, JorvExplorerDialog::OnLinkClicked)
    EVT_BUTTON(JorvExplorerDialog::ID_LOAD, JorvExplorerDialog::OnLoad)
    EVT_CLOSE(JorvExplorerDialog::OnClose)
wxEND_EVENT_TABLE()

JorvExplorerDialog::JorvExplorerDialog() = default;

JorvExplorerDialog::JorvExplorerDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                       const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

bool JorvExplorerDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                const wxSize& size, long style)
{
    if (!kestro::widgets::CreateDialogWindow(*this, parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    kestro::widgets::FitAndCentre(*this);
    if (g_core && g_core->IsDebug())
        m_load->Show();
    SetName("JorvExplorer");
    // Only when no geometry was restored does this size replace the fitted one, which is why the
    // dialog is centred a second time.
    if (!RestoreWindowGeometry(this)) {
        SetSize(700, 550);
        Centre();
    }
    // Escape closes it as its close box does.
    kestro::widgets::UseDialogKeys(*this, wxID_ANY);
    return true;
}

void JorvExplorerDialog::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);
    m_html = new wxHtmlWindow(this, ID_HTML, wxDefaultPosition, wxSize(100, 100), wxBORDER_SIMPLE | wxHW_SCROLLBAR_AUTO,
                              "htmlWindow");
    sizer->Add(m_html, 1, wxEXPAND | wxALL, 5);
    m_load = new wxButton(this, ID_LOAD, wxGetTranslation("Load"));
    m_load->Hide();
    sizer->Add(m_load, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void JorvExplorerDialog::LoadPage(const wxString& url)
{
    // The posted event carries no address, as OnLoad reads this member: after two calls before the
    // event loop runs, both events fetch the second address.
    address = AppendVersionParameter(url);
    wxCommandEvent load(wxEVT_BUTTON, ID_LOAD);
    load.SetEventObject(this);
    wxPostEvent(this, load);
}

void JorvExplorerDialog::OnLoad(wxCommandEvent&)
{
    // Only web pages: no local files, data or other schemes.
    if (!IsOpenableWebAddress(address)) {
        CorePrint("Explorer: address refused: " + address);
        // A dialog that never showed a page is not kept hidden.
        if (!IsShown())
            Destroy();
        return;
    }
    std::string bytes;
    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(address, wxFS_READ));
    if (file && file->GetStream()) {
        wxInputStream* stream = file->GetStream();
        char piece[1023];
        // The cap holds to the byte: 4100 full pieces of 1023 make 4194300 bytes, so only 4 bytes
        // of the next piece are taken to reach 4194304.
        while (!stream->Eof() && bytes.size() < kMaxPageBytes) {
            stream->Read(piece, sizeof piece);
            const size_t read = stream->LastRead();
            if (read == 0)
                break;
            bytes.append(piece, std::min(read, kMaxPageBytes - bytes.size()));
        }
    }
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8; ISO 8859-1 has a
    // character for every byte, so such a page still shows.
    if (text.empty() && !bytes.empty())
        text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    m_html->SetPage(text);
    // Set only here, past the refusal above: the links of a page that stays on show keep resolving
    // against its own address.
    pageAddress = address;
    CorePrint(text);
    kestro::widgets::BringToFront(this);
}

void JorvExplorerDialog::OnLinkClicked(wxHtmlLinkEvent& event)
{
    const wxHtmlLinkInfo& link = event.GetLinkInfo();
    // A link means what it means on the page it is on: relative ones are taken against that page.
    const wxString href = ResolveWebAddress(pageAddress, link.GetHref());
    if (link.GetTarget() == "_blank") {
        if (g_core)
            g_core->FollowHyperlink(href);
        return;
    }
    LoadPage(href);
}

void JorvExplorerDialog::OnClose(wxCloseEvent&)
{
    // The geometry is read while the window still exists. The dialog deletes itself, so it must
    // have been created with new.
    SaveWindowGeometry(this);
    Destroy();
}
