// Helpers for window tests: pump the event loop until a condition holds, save screenshots, answer
// modal dialogs; settings and texts for a test are in support/settingsenv.h (see the end).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <wx/string.h>

class wxImage;
class wxRect;
class wxWindow;

namespace kestro::test {

// Runs the event loop until cond() is true or timeoutMs passes; returns cond().
bool PumpUntil(const std::function<bool()>& cond, int timeoutMs = 3000);
// Runs pending events for about ms milliseconds.
void Pump(int ms = 50);
// Runs what waits for the event loop until nothing is left: the toolkit's input and the timers due,
// posted events and CallAfter calls, idle handling (where closed windows are destroyed). A check
// that something did not happen follows this when that something would come through the queue.
// False when the queue was still not empty after timeoutMs (something keeps refilling it).
bool RunQueued(int timeoutMs = 3000);
// Runs the event loop until every timer due within ms from now has fired and what it queued has run:
// a timer of ms started now fires after them. For a check that a timer of at most ms did nothing.
void PumpPastTimers(int ms);
// Writes a PNG of the window (with its frame contents) to $KESTRO_SCREENSHOT_DIR/<name>.png.
// Returns the path written, empty when no folder is set or the capture failed. A shown window is
// first awaited on the screen (WaitUntilOnScreen, below) and checked with ExpectNothingClipped
// (below): clipped text fails the test. The picture is taken once the window and those that
// overlap it have drawn themselves (WaitUntilDrawn).
wxString SaveScreenshot(wxWindow* window, const wxString& name);
// Waits until the window's top-level window has drawn itself whole at the size the display gives
// it and the drawing has reached the display (it is made to draw once more): pixels read from the
// screen then show the window, not what lay there before it was painted. False when it was not
// drawn within timeoutMs (or is not shown).
bool WaitUntilDrawn(wxWindow* window, int timeoutMs = 3000);
// Puts the pointer in the screen's bottom-right corner (the window-test main does so as each test
// begins under a window manager).
void MovePointerAside();
// The pixels the screen shows now in rect (screen coordinates), as a person sees them: read from the
// display at each call (the toolkit keeps one surface for the whole screen and would otherwise
// answer a later read with what the first read saw).
wxImage ScreenPixels(const wxRect& rect);

// Text that needs more room than it has in a shown window: every shown control whose best size
// exceeds its size (labels, links, buttons, check boxes, the shown choice), every list heading and
// cell wider than its column, every panel or window whose controls need more than its client area or
// lie outside it. In a panel or window that a sizer lays out, also every shown child that no sizer
// places and every two shown children that overlap (a static box of its sizers and the controls
// inside the box excepted; a child made with wxCLIP_SIBLINGS is an overlay placed by its parent). One line per fault, empty when everything fits. Scrolled windows,
// splitter windows and notebooks (whose pages lie on each other) are not checked for what lies
// in them, only their pages and panes for theirs; hidden windows and other top-level windows are
// left out (each top-level window is checked on its own).
std::vector<wxString> FindClippedText(wxWindow* window);
// Fails the running test with one line per fault found by FindClippedText; `where` names the
// window and its settings. Returns true when nothing is clipped.
bool ExpectNothingClipped(wxWindow* window, const wxString& where);

// Text that lies at an edge of its window: every shown label, check box, radio button or radio
// box and link whose rectangle comes nearer than margin pixels to an edge of the client area of
// `window` (a top-level window). One line per fault, empty when every text has its margin.
// Scrolled windows and other top-level windows are left out.
std::vector<wxString> FindTextAtTheEdges(wxWindow* window, int margin = 4);
// Fails the running test with one line per fault found by FindTextAtTheEdges; `where` names the
// window. Returns true when every text has its margin.
bool ExpectTextOffTheEdges(wxWindow* window, const wxString& where, int margin = 4);

// Counts the toolkit's critical warnings (the "Gtk" log domain) while it lives; they still go to
// the log as before.
class ToolkitCriticals
{
public:
    ToolkitCriticals();
    ~ToolkitCriticals();
    ToolkitCriticals(const ToolkitCriticals&) = delete;
    ToolkitCriticals& operator=(const ToolkitCriticals&) = delete;
    int Count() const { return count; }
    // The first warning seen, empty when none.
    const wxString& First() const { return first; }

    // Counts one warning (called by the log handler).
    void Record(const char* message);

private:
    unsigned handler = 0;
    ToolkitCriticals* previous = nullptr;
    int count = 0;
    wxString first;
};

} // namespace kestro::test

// ---- Modal dialogs -------------------------------------------------------------------------
// Code under test that asks questions or shows notices runs modal loops; a ModalAnswerer answers
// them from inside those loops, in the order they open:
//
//     kestro::test::ModalAnswerer answers;
//     answers.ThenPress(MessageDialog::ID_OK)            // the question: OK
//            .Then([](wxDialog *d) { d->EndModal(4); }); // whatever opens next
//     dialog->DoSomethingThatAsks();                     // or dialog->ShowModal()
//     EXPECT_TRUE(answers.Done());
//     EXPECT_EQ(answers.Seen()[0].text, "...");
//
// Each answer runs once the dialog's loop is running (and may open further modal dialogs, which
// the following answers take). No modal dialog can hang the run: one that opens when no answer is
// left, or that an answer leaves open for 5 s, is ended with wxID_CANCEL and fails the test; so
// does an answer still unused when the answerer goes. Keep one answerer alive at a time (give each
// its own scope): every living answerer takes the dialogs that open. While no answerer lives, a
// watchdog started by the window-test main ends any modal dialog left open for 10 s and fails the
// test.

class wxDialog;

namespace kestro::test {

// What the answerer saw of a modal dialog: its title and the labels of its other controls.
struct ModalSeen {
    wxString title;
    wxString text;
};

class ModalAnswerer
{
public:
    using Answer = std::function<void(wxDialog* dialog)>;

    ModalAnswerer();
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    // Queues the answer for the next modal dialog.
    ModalAnswerer& Then(Answer answer);
    // Queues: press the button with this id in the next modal dialog (PressButton).
    ModalAnswerer& ThenPress(int buttonId);
    // Queues: end the next modal dialog with this code.
    ModalAnswerer& ThenEnd(int code);

    // The dialogs met so far, in order.
    const std::vector<ModalSeen>& Seen() const;
    // True when every queued answer has been used (and the dialogs they answered have closed).
    bool Done() const;
    // Pumps the event loop until Done() or the time-out; returns Done().
    bool WaitDone(int timeoutMs = 5000);
    // Forgets the answers still queued (no failure for them).
    void Clear();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// Started once by the window-test main (see above).
void StartModalWatchdog();

// Sends the click event of the button (any wxAnyButton) with this id inside window, as a mouse
// click would; false when there is none.
bool PressButton(wxWindow* window, int id);
// The labels of the window's descendants that are not buttons, one per line, in creation order.
wxString TextOf(wxWindow* window);
// A real mouse click (through the X server) in the middle of the window.
void ClickWithMouse(wxWindow* window);
// Destroys a window and pumps until it is gone.
void DestroyNow(wxWindow* window);

} // namespace kestro::test

// ---- Under a window manager -----------------------------------------------------------------
// What the window manager (openbox in the tests that start one) says about the program's windows,
// read from the X server's properties.

namespace kestro::test {

// The output of a shell command, empty when it failed.
std::string RunCommand(const std::string& command);
// Whether a window manager runs on the display (its check window exists).
bool WindowManagerRuns();
// The X window of a shown top-level window, 0 while it has none.
unsigned long XWindowOf(wxWindow* window);
// Whether the X server shows the window (mapped and viewable): a toolkit may count a window shown
// before its window manager has put it on the screen.
bool XShowsWindow(wxWindow* window);
// Waits until the X server shows the window's top-level window, with the window manager's frame
// around it when one runs: the toolkit counts a window shown before the window manager has mapped
// and placed it. Pixels read from the screen and pointer input aimed at the window wait for this.
// False when timeoutMs passed first.
bool WaitUntilOnScreen(wxWindow* window, int timeoutMs = 5000);
// WaitUntilOnScreen, then under a window manager until the place and size the program knows for the
// window's top-level window are the ones the X server shows: the window manager has placed it and
// the program has heard where. Checks of a window's place follow this. False when timeoutMs passed.
bool WaitUntilPlaced(wxWindow* window, int timeoutMs = 10000);
// The frame the window manager put around a top-level window, in pixels on each side; false while
// it has put none.
struct FrameEdges {
    int left = 0, right = 0, top = 0, bottom = 0;
};
bool GetFrameEdges(wxWindow* window, FrameEdges& edges);
// Where the window lies on the screen with that frame, as the X server has it.
bool GetFrameRect(wxWindow* window, wxRect& rect);
// The top edge of that frame (its title bar), -1 while there is none.
int FrameTop(wxWindow* window);
// A frame's top edge at least this tall holds a title bar.
constexpr int kTitleBarHeight = 12;
// The X windows the window manager manages, bottom to top.
std::vector<unsigned long> StackingOrder();

} // namespace kestro::test

// ---- Settings and texts --------------------------------------------------------------------
// support/settingsenv.h (header only, for test programs that link kestro_settings):
// TempFolder, ScopedConfig (a fresh CConfig on a private preferences file installed as the
// global one, Restart() for the next run, the old one back at the end) and ScopedLanguage (the
// built-in texts of English or Dutch as the global string table while it lives).
