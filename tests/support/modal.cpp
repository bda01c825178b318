// Answers modal dialogs from inside their loops (see guitest.h).
#include "support/guitest.h"

#include <gtest/gtest.h>
#include <wx/anybutton.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <algorithm>
#include <deque>

namespace kestro::test {

namespace {

// Counted from the moment an answer returns, not from the opening of the dialog, so an answer that
// itself takes long does not use it up.
constexpr int kAnswerTimeoutMs = 5000;

// Takes null, so the callers can pass a weak reference whose dialog is gone or a failed
// dynamic_cast without a check of their own.
bool IsOpenModal(wxDialog* dialog)
{
    return dialog && dialog->IsModal() && dialog->IsShown();
}

} // namespace

// While this is above zero the watchdog ends no dialog and leaves them to the answerer.
int g_livingAnswerers = 0;
constexpr int kWatchdogMs = 10000;

// Shared between the answerer and the answers it has handed to the event loop: such an answer
// holds a shared_ptr, so it can still run and update the counts after the answerer has gone.
struct ModalAnswerer::State {
    std::deque<Answer> answers;
    std::vector<ModalSeen> seen;
    // Modal dialogs met and still modal (a dialog shown modally again later is met again).
    std::vector<wxWeakRef<wxDialog>> met;
    // Answered dialogs with the time since their answer returned.
    struct Answered {
        wxWeakRef<wxDialog> dialog;
        wxStopWatch since;
        // False while the answer runs, which keeps the time-out from ending a dialog whose answer
        // is still busy, for instance in a further modal dialog.
        bool returned = false;
    };
    std::vector<std::unique_ptr<Answered>> answered;
    int running = 0; // answers handed to the loop and not yet returned
    wxTimer timer;

    bool IsMet(wxDialog* dialog) const
    {
        for (const auto& ref : met)
            if (ref.get() == dialog)
                return true;
        return false;
    }

    // One timer step: drop what has closed, hand the next answer to each newly met dialog, then
    // apply the time-out. `self` is this same object as a shared_ptr, for the queued answers to
    // keep.
    void Tick(const std::shared_ptr<State>& self)
    {
        // Forget dialogs that have closed or are gone.
        met.erase(std::remove_if(met.begin(), met.end(),
                                 [](const wxWeakRef<wxDialog>& ref) { return !IsOpenModal(ref.get()); }),
                  met.end());
        answered.erase(std::remove_if(answered.begin(), answered.end(),
                                      [](const std::unique_ptr<Answered>& a) { return !IsOpenModal(a->dialog.get()); }),
                       answered.end());

        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (!IsOpenModal(dialog) || IsMet(dialog))
                continue;
            // Noted before the answer runs; otherwise the next tick would take the dialog for a
            // new one and spend a second answer on it.
            met.emplace_back(dialog);
            // Read now, since the answer may change or close the dialog. Unexpected dialogs are
            // recorded too.
            seen.push_back({dialog->GetTitle(), TextOf(dialog)});
            if (answers.empty()) {
                ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_str()
                              << "\": " << seen.back().text.utf8_str();
                dialog->EndModal(wxID_CANCEL);
                continue;
            }
            // Taken off the queue before it runs, so a dialog opened by this answer gets the one
            // after it.
            Answer answer = std::move(answers.front());
            answers.pop_front();
            auto entry = std::make_unique<Answered>();
            entry->dialog = dialog;
            answered.push_back(std::move(entry));
            ++running;
            wxWeakRef<wxDialog> ref(dialog);
            // Run it from the dialog's loop, not from inside this timer: the answer may open
            // further modal dialogs, and this timer must go on firing meanwhile.
            wxTheApp->CallAfter([self, ref, answer]() {
                // The dialog may have closed between the tick and this call; its answer is then
                // skipped but still counts as used.
                if (IsOpenModal(ref.get()))
                    answer(ref.get());
                --self->running;
                // Looked up again by dialog, because ticks during the answer may have erased the
                // entry or added others.
                for (auto& a : self->answered) {
                    if (a->dialog.get() == ref.get() && !a->returned) {
                        a->returned = true;
                        a->since.Start();
                    }
                }
            });
        }

        // The innermost answered dialog that stays open too long is ended.
        if (!answered.empty()) {
            // Only the last entry is timed. If the answer to A opens B, the list is A, B: A stays
            // open because of B, so B has to go first.
            Answered& last = *answered.back();
            if (last.returned && last.since.Time() > kAnswerTimeoutMs && IsOpenModal(last.dialog.get())) {
                ADD_FAILURE() << "modal dialog \"" << last.dialog->GetTitle().utf8_str()
                              << "\" still open after its answer";
                last.dialog->EndModal(wxID_CANCEL);
                // Removed at once, so that one stuck dialog is reported once.
                answered.pop_back();
            }
        }
    }
};

ModalAnswerer::ModalAnswerer() : m_state(std::make_shared<State>())
{
    ++g_livingAnswerers;
    // Dialogs already modal belong to the test, not to this answerer.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); IsOpenModal(dialog))
            m_state->met.emplace_back(dialog);
    // The timer is part of State, so a shared_ptr captured in its handler would be a cycle that
    // keeps State alive for good.
    std::weak_ptr<State> weak = m_state;
    m_state->timer.Bind(wxEVT_TIMER, [weak](wxTimerEvent&) {
        if (auto state = weak.lock())
            state->Tick(state);
    });
    m_state->timer.Start(20);
}

ModalAnswerer::~ModalAnswerer()
{
    --g_livingAnswerers;
    m_state->timer.Stop();
    // Only answers never handed out count here; one already given to the event loop has left the
    // queue.
    if (!m_state->answers.empty())
        ADD_FAILURE() << m_state->answers.size() << " modal answer(s) not used";
}

ModalAnswerer& ModalAnswerer::Then(Answer answer)
{
    m_state->answers.push_back(std::move(answer));
    return *this;
}

ModalAnswerer& ModalAnswerer::ThenPress(int buttonId)
{
    return Then([buttonId](wxDialog* dialog) {
        // Pressing only sends the event; closing the dialog is up to its handler, and one that
        // stays open meets the time-out in Tick. With no such button the dialog is cancelled here,
        // so its loop ends.
        if (!PressButton(dialog, buttonId)) {
            ADD_FAILURE() << "no button " << buttonId << " in \"" << dialog->GetTitle().utf8_str() << "\"";
            dialog->EndModal(wxID_CANCEL);
        }
    });
}

ModalAnswerer& ModalAnswerer::ThenEnd(int code)
{
    return Then([code](wxDialog* dialog) { dialog->EndModal(code); });
}

const std::vector<ModalSeen>& ModalAnswerer::Seen() const
{
    return m_state->seen;
}

bool ModalAnswerer::Done() const
{
    // Three stages: still queued, handed over but not returned, and returned with the dialog still
    // open.
    return m_state->answers.empty() && m_state->running == 0 && m_state->answered.empty();
}

bool ModalAnswerer::WaitDone(int timeoutMs)
{
    return PumpUntil(
        [this] {
            // Closed dialogs leave the list at the next tick; look now as well.
            auto& answered = m_state->answered;
            answered.erase(
                std::remove_if(answered.begin(), answered.end(),
                               [](const std::unique_ptr<State::Answered>& a) { return !IsOpenModal(a->dialog.get()); }),
                answered.end());
            return Done();
        },
        timeoutMs);
}

void ModalAnswerer::Clear()
{
    // Answers already handed over still run, and a dialog that opens afterwards counts as
    // unexpected.
    m_state->answers.clear();
}

void StartModalWatchdog()
{
    struct Watch {
        wxWeakRef<wxDialog> dialog;
        wxStopWatch since;
    };
    // Static, because the timer and its list must outlive this call.
    static wxTimer timer;
    static std::vector<std::unique_ptr<Watch>> watched;
    timer.Bind(wxEVT_TIMER, [](wxTimerEvent&) {
        watched.erase(std::remove_if(watched.begin(), watched.end(),
                                     [](const std::unique_ptr<Watch>& w) { return !IsOpenModal(w->dialog.get()); }),
                      watched.end());
        for (wxWindow* window : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(window);
            if (!IsOpenModal(dialog))
                continue;
            auto found = std::find_if(watched.begin(), watched.end(),
                                      [dialog](const std::unique_ptr<Watch>& w) { return w->dialog.get() == dialog; });
            // The clock starts at the first sighting and runs on while an answerer lives: a dialog
            // open for 12 s is ended at the first tick after the last answerer goes.
            if (found == watched.end()) {
                auto watch = std::make_unique<Watch>();
                watch->dialog = dialog;
                watched.push_back(std::move(watch));
            } else if (g_livingAnswerers == 0 && (*found)->since.Time() > kWatchdogMs) {
                ADD_FAILURE() << "modal dialog \"" << dialog->GetTitle().utf8_str()
                              << "\" left open with nobody to answer it";
                dialog->EndModal(wxID_CANCEL);
            }
        }
    });
    timer.Start(250);
}

bool PressButton(wxWindow* window, int id)
{
    auto* button = dynamic_cast<wxAnyButton*>(window ? window->FindWindow(id) : nullptr);
    if (!button)
        return false;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    // A command event climbs to the parents, so a handler bound on the dialog gets it too. The
    // result is ignored: true means the button was found, not that something handled the click.
    button->GetEventHandler()->ProcessEvent(event);
    return true;
}

// Goes depth first, parent before children: a panel "A" holding "B", then a button "OK", then "C"
// give "A", "B", "C" on three lines. Nested top-level windows are left out, as their text is their
// own.
static void CollectText(wxWindow* window, wxString& text)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (!dynamic_cast<wxAnyButton*>(child)) {
            const wxString label = child->GetLabel();
            if (!label.empty()) {
                if (!text.empty())
                    text += "\n";
                text += label;
            }
        }
        CollectText(child, text);
    }
}

wxString TextOf(wxWindow* window)
{
    wxString text;
    if (window)
        CollectText(window, text);
    return text;
}

void ClickWithMouse(wxWindow* window)
{
    // Aimed only once the window is where the screen shows it.
    WaitUntilOnScreen(window);
    wxUIActionSimulator sim;
    const wxRect rect = window->GetScreenRect();
    // The middle: a window at (100, 50) of 40 by 20 pixels is clicked at (120, 60).
    sim.MouseMove(rect.GetPosition() + rect.GetSize() / 2);
    // Lets the program handle the pointer's arrival before the button goes down.
    Pump(50);
    sim.MouseClick();
    Pump(100);
}

void DestroyNow(wxWindow* window)
{
    if (!window)
        return;
    // Turns null when the window is really deleted; for a top-level window Destroy() only
    // schedules that, hence the pumping.
    wxWeakRef<wxWindow> ref(window);
    window->Destroy();
    PumpUntil([&ref] { return !ref; }, 2000);
}

} // namespace kestro::test
