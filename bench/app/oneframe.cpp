// The baseline of the start-up and idle measurements: a wx program that shows one empty frame
// with the given title and waits (the program's own toolkit, libraries and display, nothing else).
//
//   oneframe [TITLE]
#include <wx/app.h>
#include <wx/frame.h>

class OneFrameApp : public wxApp
{
public:
    bool OnInit() override
    {
        const wxString title = argc > 1 ? argv[1] : wxString("One frame");
        auto* frame = new wxFrame(nullptr, wxID_ANY, title, wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(OneFrameApp);
