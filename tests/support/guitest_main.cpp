// main() of the window tests. Listing the tests (ctest's discovery) needs no display; running them
// starts a real wxApp on the test display. Failed asserts and error logs fail the running test
// instead of opening a modal box that would hang the run.
#include <cstring>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>

#include "support/guitest.h"

namespace {

class TestApp : public wxApp
{
public:
    bool OnInit() override
    {
        wxInitAllImageHandlers();
        return true;
    }
};

class FailingLog : public wxLog
{
protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& msg) override
    {
        fprintf(stderr, "%s\n", static_cast<const char*>(msg.utf8_str()));
        if (level <= wxLOG_Error)
            ADD_FAILURE() << "error logged: " << msg.utf8_str();
    }
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "wx assert " << cond.utf8_str() << " in " << func.utf8_str() << " at " << file.utf8_str() << ":"
                  << line << ": " << msg.utf8_str();
}

bool OnlyListing(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

// Under a window manager each test begins with the pointer in the screen's bottom-right corner, away
// from where its windows open: one an earlier test left on the shared display would otherwise rest
// over a link or a button of the new windows, which then shows its tooltip (read as a black box in
// the window's picture) or its lit look. Without a window manager the keyboard goes to the window
// under the pointer, so the pointer stays where it is there.
class PointerAside : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { kestro::test::MovePointerAside(); }
};

} // namespace

int main(int argc, char** argv)
{
    // Before InitGoogleTest, which takes its own options out of the command line.
    const bool listing = OnlyListing(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (listing)
        return RUN_ALL_TESTS();

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        fprintf(stderr, "cannot start the toolkit (is there a display?)\n");
        return 2;
    }
    wxSetAssertHandler(FailOnAssert);
    delete wxLog::SetActiveTarget(new FailingLog);
    wxTheApp->CallOnInit();
    kestro::test::StartModalWatchdog();
    // Under a window manager the toolkit learns the size of the frame put around windows from the
    // first window it shows, and holds that one back until it knows (meanwhile sized at two pixels).
    // The program shows its main window first; a test's windows come after such a window too.
    const bool managed = kestro::test::WindowManagerRuns();
    if (managed) {
        auto* first = new wxFrame(nullptr, wxID_ANY, "Kestrovane");
        first->Show();
        if (!kestro::test::PumpUntil([first] { return first->GetSize() != first->GetClientSize(); }, 10000))
            fprintf(stderr, "the window manager put no frame around the first window\n");
        first->Destroy();
        kestro::test::RunQueued();
    }
    if (managed)
        testing::UnitTest::GetInstance()->listeners().Append(new PointerAside);
    const int rc = RUN_ALL_TESTS();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return rc;
}
