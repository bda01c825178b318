#include "platform/credentialstore.h"
#include "platform/secretservicestore.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <string>

#include <unistd.h>

namespace {

using Result = CredentialStore::Result;

TEST(MemoryCredentialStore, StoresLooksUpRemovesAndPlaysUnreachable)
{
    MemoryCredentialStore store;
    wxString secret = "stale";
    EXPECT_EQ(store.Lookup("anna-2", secret), Result::NotFound);
    EXPECT_EQ(secret, "");
    EXPECT_EQ(store.Store("anna-2", "pw"), Result::Ok);
    EXPECT_EQ(store.Lookup("anna-2", secret), Result::Ok);
    EXPECT_EQ(secret, "pw");
    store.SetAvailable(false);
    EXPECT_EQ(store.Lookup("anna-2", secret), Result::Unavailable);
    EXPECT_EQ(store.Remove("anna-2"), Result::Unavailable);
    EXPECT_TRUE(store.Has("anna-2"));
    store.SetAvailable(true);
    EXPECT_EQ(store.Remove("anna-2"), Result::Ok);
    EXPECT_EQ(store.Remove("anna-2"), Result::NotFound);
    EXPECT_EQ(store.Calls().size(), 7u);
}

// Against the real Secret Service daemon of the test run's session bus (gnome-keyring, unlocked
// with a throwaway password by scripts/test.sh).
TEST(SecretServiceCredentialStore, RoundTripOnTheSessionKeyring)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no session bus: run through scripts/test.sh";
    wxLogStderr logger;
    // The old target comes back on every way out: one left pointing at this logger after a failed
    // assertion would crash the next test that logs.
    struct RestoreTarget {
        wxLog* old;
        ~RestoreTarget() { wxLog::SetActiveTarget(old); }
    } restore{wxLog::SetActiveTarget(&logger)};

    SecretServiceCredentialStore store(10000);
    // A key of its own, so that parallel runs do not meet.
    std::mt19937 rng(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const wxString key = wxString::Format("kestro-test-%u-2", static_cast<unsigned>(rng()));
    const wxString password = wxString::FromUTF8("pässwörd with spaces ;:");

    wxString secret = "x";
    EXPECT_EQ(store.Lookup(key, secret), Result::NotFound);
    EXPECT_EQ(secret, "");
    ASSERT_EQ(store.Store(key, password), Result::Ok);
    EXPECT_EQ(store.Lookup(key, secret), Result::Ok);
    EXPECT_EQ(secret, password);
    // Storing again replaces the one entry.
    ASSERT_EQ(store.Store(key, "second"), Result::Ok);
    EXPECT_EQ(store.Lookup(key, secret), Result::Ok);
    EXPECT_EQ(secret, "second");
    // Entries are per account key.
    EXPECT_EQ(store.Lookup(key + "x", secret), Result::NotFound);
    EXPECT_EQ(store.Remove(key), Result::Ok);
    EXPECT_EQ(store.Lookup(key, secret), Result::NotFound);
    EXPECT_EQ(store.Remove(key), Result::NotFound);
}

// Run in a child process of its own (below): no Secret Service on the bus it is given.
TEST(SecretServiceCredentialStore, ChildWithoutService)
{
    if (!std::getenv("KESTRO_SECRET_CHILD"))
        GTEST_SKIP() << "runs only as the child of UnreachableServiceReportsUnavailable";
    SecretServiceCredentialStore store(2000);
    wxString secret = "x";
    EXPECT_EQ(store.Store("anna-2", "pw"), Result::Unavailable);
    EXPECT_EQ(store.Lookup("anna-2", secret), Result::Unavailable);
    EXPECT_EQ(secret, "");
    EXPECT_EQ(store.Remove("anna-2"), Result::Unavailable);
}

TEST(SecretServiceCredentialStore, UnreachableServiceReportsUnavailable)
{
    if (std::getenv("KESTRO_SECRET_CHILD"))
        GTEST_SKIP();
    const std::string command = "KESTRO_SECRET_CHILD=1 DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/kestro-bus "
                                "/proc/" +
                                std::to_string(getpid()) +
                                "/exe --gtest_filter=SecretServiceCredentialStore.ChildWithoutService "
                                ">/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

} // namespace
