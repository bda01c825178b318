// The main window's user list with many users present: what one user entering or leaving costs
// (the merge of the registry and the repaint of the list on screen), beside a refill of all rows.
// Needs a display (xvfb-run -a build/bench/lobby/lobby_bench).
#include <benchmark/benchmark.h>

#include "support/toolkitmain.h"

#include "lobby/userlistctrl.h"
#include "model/user.h"
#include "settings/config.h"

#include <wx/app.h>
#include <wx/frame.h>

#include <map>

namespace {

std::map<wxString, User> Registry(int count)
{
    std::map<wxString, User> users;
    for (int i = 0; i < count; ++i) {
        User u;
        u.loginName = wxString::Format("user%05d", i);
        u.seat = i % 7 - 1;
        users[u.loginName] = u;
    }
    return users;
}

struct ShownList {
    explicit ShownList(int count) : users(Registry(count))
    {
        frame = new wxFrame(nullptr, wxID_ANY, "users", wxDefaultPosition, wxSize(300, 600));
        list = new UserListCtrl(frame, 1005, wxDefaultPosition, wxSize(300, 600));
        frame->Show();
        list->UpdateUsers(users);
        Settle();
    }
    ~ShownList()
    {
        frame->Destroy();
        Settle();
    }
    void Settle()
    {
        list->Update();
        wxTheApp->ProcessPendingEvents();
        while (wxTheApp->Pending())
            wxTheApp->Dispatch();
    }

    std::map<wxString, User> users;
    wxFrame* frame = nullptr;
    UserListCtrl* list = nullptr;
};

// One user enters and then leaves again: two merges, each followed by the repaint it caused.
void BM_UserEntersAndLeaves(benchmark::State& state)
{
    ShownList shown(static_cast<int>(state.range(0)));
    User newcomer;
    newcomer.loginName = "user02500x";
    newcomer.seat = 4;
    for (auto _ : state) {
        shown.users[newcomer.loginName] = newcomer;
        shown.list->UpdateUsers(shown.users);
        shown.Settle();
        shown.users.erase(newcomer.loginName);
        shown.list->UpdateUsers(shown.users);
        shown.Settle();
    }
    state.counters["rows"] = static_cast<double>(shown.list->GetItemCount());
}
BENCHMARK(BM_UserEntersAndLeaves)->Arg(500)->Arg(5000)->Arg(50000)->Unit(benchmark::kMicrosecond);

// For comparison: emptying the list and merging all users in again.
void BM_RefillAllRows(benchmark::State& state)
{
    ShownList shown(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shown.list->DeleteAllItems();
        shown.list->UpdateUsers(shown.users);
        shown.Settle();
    }
}
BENCHMARK(BM_RefillAllRows)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::RunWithToolkit(argc, argv, [](CConfig&) { benchmark::RunSpecifiedBenchmarks(); });
}
