/*
 * Checks how the machine's hardware address and processor text are built from proc and sys trees.
 * Fixture folders stand in for the real trees in the first tests, so exact results can be
 * expected. The two helpers behind the address, route choice and address formatting, are then fed
 * text directly to cover malformed input. The last test reads the running system, where only the
 * shape of the results can be checked.
 */
#include "platform/machineinfo.h"

#include <gtest/gtest.h>

namespace {
// Ends in a slash because the tests append relative paths such as "wired/proc" directly.
const std::string kFixtures = std::string(KESTRO_SOURCE_DIR) + "/tests/platform/fixtures/machineinfo/";
}

TEST(MachineInfo, ReadsTheDefaultRouteInterfaceAndTheModelName)
{
    MachineInfo info(kFixtures + "wired/proc", kFixtures + "wired/sys", "x86_64");
    EXPECT_EQ(info.GetHardwareAddress(), "525400abcd01") << "eth0 has the lower metric";
    EXPECT_EQ(info.GetProcessor(), "Intel(R) Xeon(R) CPU E5-2680 v4 @ 2.40GHz / 64-bit");
}

TEST(MachineInfo, LoopbackOnlyGivesAnEmptyAddress)
{
    MachineInfo info(kFixtures + "loopback/proc", kFixtures + "loopback/sys", "aarch64");
    EXPECT_EQ(info.GetHardwareAddress(), "");
    EXPECT_EQ(info.GetProcessor(), " / 64-bit") << "no model name: the suffix alone";
}

TEST(MachineInfo, MissingFilesGiveEmptyTexts)
{
    MachineInfo info(kFixtures + "none/proc", kFixtures + "none/sys", "i686");
    EXPECT_EQ(info.GetHardwareAddress(), "");
    EXPECT_EQ(info.GetProcessor(), " / 32-bit");
}

// The flags column is a bit field in which 1 means up: 0002 is refused, while 0003 has that bit
// and passes. Among usable rows the lowest metric wins, so wg0 with 1 beats eth0 with 5 although
// it comes later. An unreadable gateway such as "zz" does not rule a row out.
TEST(MachineInfo, PicksOnlyUpDefaultRoutesWithPlainNames)
{
    // Goes before every case, so the empty rows entry is a table with a header and no routes.
    const std::string head = "Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\tMTU\tWindow\tIRTT\n";
    struct Case {
        const char* rows;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"eth0\t00000000\t0100A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n", ""}, // not up
        {"eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n", ""}, // not a default route
        {"..\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", ""},   // not a plain name
        {"a/b\t00000000\t0100A8C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n", ""},
        {"eth0\t00000000\tzz\t0003\t0\t0\t0\t00000000\n", "eth0"},
        {"eth0\t00000000\t0\t0003\t0\t0\t5\t00000000\nwg0\t00000000\t0\t0003\t0\t0\t1\t00000000\n", "wg0"},
        {"broken line\n", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DefaultRouteInterface(head + c.rows), c.expected) << c.rows;
}

TEST(MachineInfo, FormatsOnlySixByteAddresses)
{
    // A trailing newline is accepted, and the result is lower case without colons. Single-digit
    // groups, dashes and any length other than six bytes give an empty text, including the 20-byte
    // row of zeros.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"52:54:00:AB:cd:01\n", "525400abcd01"},
        {"0:1:2:3:4:5", ""},
        {"52:54:00:ab:cd:01:02", ""},
        {"52-54-00-ab-cd-01", ""},
        {"", ""},
        {"00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatHardwareAddress(c.text), c.expected) << c.text;
}

TEST(MachineInfo, RunningSystemGivesWellFormedTexts)
{
    // An empty address is allowed, since a machine may have no default route.
    MachineInfo info;
    const wxString address = info.GetHardwareAddress();
    EXPECT_TRUE(address.empty() || address.length() == 12) << address;
    for (wxUniChar c : address)
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << address;
    EXPECT_TRUE(info.GetProcessor().EndsWith(" / 64-bit") || info.GetProcessor().EndsWith(" / 32-bit"));
}
