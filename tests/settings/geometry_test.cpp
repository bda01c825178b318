/*
 * Checks how window positions, sizes, sort columns and column widths are written to the
 * preferences file and read back, with a few tests on installation details and key names. Geometry
 * is saved as given, and is fitted to the display only when it is restored. The tests therefore
 * look at both ends: the raw entry under /FormSettings, and the placement the settings object
 * works out from it. No real window is needed, since window and display are passed in as plain
 * values.
 */
#include "settingsfixture.h"

#include "platform/installfolder.h"

namespace {

using GeometryTest = SettingsTest;
const PixelSize kDisplay{1440, 900};

// Reads the stored text past the settings object's own parsing. A missing entry gives an empty
// string.
wxString Entry(CConfig& c, const wxString& name)
{
    wxString value;
    c.GetFileConfig()->Read("/FormSettings/" + name, &value);
    return value;
}

WindowGeometry Window(int x, int y, int w, int h, bool maximized = false, bool minimized = false)
{
    WindowGeometry g;
    g.x = x;
    g.y = y;
    g.width = w;
    g.height = h;
    g.maximized = maximized;
    g.minimized = minimized;
    return g;
}

TEST_F(GeometryTest, StoresRectangleAndKeepsItWhenMaximized)
{
    CConfig& c = Open();
    c.SaveWindowGeometry("Frame", Window(100, 120, 300, 200), kDisplay);
    // The fields are x, y, width, height and a flag value.
    EXPECT_EQ(Entry(c, "Frame"), "100;120;300;200;0");
    // Stored at once: the file on disk has it.
    EXPECT_NE(FileText().find("Frame=100;120;300;200;0"), std::string::npos);
    EXPECT_FALSE(c.IsStoredMaximized("Frame"));

    c.SaveWindowGeometry("Frame", Window(0, 0, 1440, 860, true), kDisplay);
    // Only the last field changes, from 0 to 8192. The maximized size of 1440 by 860 is not
    // stored, so the window still has its earlier rectangle to go back to.
    EXPECT_EQ(Entry(c, "Frame"), "100;120;300;200;8192");
    EXPECT_TRUE(c.IsStoredMaximized("Frame"));
    WindowPlacement p;
    // The position 5, 5 is the window's current one. It plays no part here, because the entry has
    // coordinates of its own.
    ASSERT_TRUE(c.RestoreWindowGeometry("Frame", 5, 5, kDisplay, p));
    EXPECT_FALSE(p.moveOnly);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 120);
    EXPECT_EQ(p.width, 300);
    EXPECT_EQ(p.height, 200);

    // Minimized or covering the display: the entry stays as it was, flags included.
    c.SaveWindowGeometry("Frame", Window(0, 0, 10, 10, false, true), kDisplay);
    EXPECT_EQ(Entry(c, "Frame"), "100;120;300;200;8192");
    // Sets the flag back to 0 first. If the display-sized window on the next line were stored, the
    // entry would show it.
    c.SaveWindowGeometry("Frame", Window(100, 120, 300, 200), kDisplay);
    c.SaveWindowGeometry("Frame", Window(0, 0, 1440, 900), kDisplay);
    EXPECT_EQ(Entry(c, "Frame"), "100;120;300;200;0");
    // Maximized without an earlier entry.
    c.SaveWindowGeometry("New", Window(0, 0, 1440, 860, true), kDisplay);
    // There is no normal rectangle to keep, so -1 marks all four values as unknown while the flag
    // is still recorded.
    EXPECT_EQ(Entry(c, "New"), "-1;-1;-1;-1;8192");
}

TEST_F(GeometryTest, RestoreKeepsTheWindowOnTheDisplay)
{
    // Traced on the 1440 by 900 display: "2000;800;500;400;0" is pulled back to x = 1440 - 500 =
    // 940 and y = 900 - 400 = 500. "100;120;3000;2000;0" is cut to 1440 by 860 and lands at 0, 40.
    // A width of 40 is too small and becomes -1, and a y of 5 is raised to 25. Unreadable numbers
    // such as "abc" count as 0, and -1 for a position means the current one.
    struct Case {
        const char* entry;
        // True when the entry yields no usable size, so the window should be moved but not
        // resized; width and height are then both -1.
        bool moveOnly;
        int x, y, w, h;
    };
    // Current position of the window: (200, 300).
    const Case cases[] = {
        {"0;0;1440;900;0", true, 200, 300, -1, -1},          {"-1;-1;400;300;0", false, 200, 300, 400, 300},
        {"10;5;40;300;0", false, 10, 25, -1, 300},           {"2000;800;500;400;0", false, 940, 500, 500, 400},
        {"-50;30;400;300;0", false, 30, 30, 400, 300},       {"100;200", true, 100, 200, -1, -1},
        {"100;120;300;200;8192", false, 100, 120, 300, 200}, {"100;120;3000;2000;0", false, 0, 40, 1440, 860},
        {"abc;7x;300;200;0", false, 0, 25, 300, 200},        {"", true, 200, 300, -1, -1},
    };
    CConfig& c = Open();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        // Written directly, because the save methods would not produce damaged or shortened
        // entries like some of these.
        c.GetFileConfig()->Write("/FormSettings/W", wxString(k.entry));
        WindowPlacement p;
        ASSERT_TRUE(c.RestoreWindowGeometry("W", 200, 300, kDisplay, p));
        EXPECT_EQ(p.moveOnly, k.moveOnly);
        EXPECT_EQ(p.x, k.x);
        EXPECT_EQ(p.y, k.y);
        EXPECT_EQ(p.width, k.w);
        EXPECT_EQ(p.height, k.h);
    }
    WindowPlacement untouched;
    untouched.x = 77;
    // Without an entry the call fails and leaves the caller's placement alone, which the marker
    // value 77 shows.
    EXPECT_FALSE(c.RestoreWindowGeometry("Missing", 1, 1, kDisplay, untouched));
    EXPECT_EQ(untouched.x, 77);
    EXPECT_FALSE(c.IsStoredMaximized("Missing"));
}

TEST_F(GeometryTest, SizeOrPositionOnlyAndRestorePosition)
{
    CConfig& c = Open();
    c.SaveWindowSize("S", Window(100, 120, 300, 200), kDisplay);
    EXPECT_EQ(Entry(c, "S"), "-1;-1;300;200;0");
    c.SaveWindowPosition("P", Window(2000, -40, 300, 200), kDisplay);
    // The position goes to the file unchanged, even though it is off the display.
    EXPECT_EQ(Entry(c, "P"), "2000;-40;-1;-1;0");
    int x = 0, y = 0;
    ASSERT_TRUE(c.RestoreWindowPosition("P", 300, 200, kDisplay, x, y));
    // The size passed in decides the limit: 1440 - 300 = 1140. The y of -40 becomes 25.
    EXPECT_EQ(x, 1140);
    EXPECT_EQ(y, 25);
    EXPECT_FALSE(c.RestoreWindowPosition("None", 300, 200, kDisplay, x, y));
}

TEST_F(GeometryTest, GuardStopsEveryStore)
{
    CConfig& c = Open();
    // While this flag is set, every setter below returns without writing. It covers split
    // positions, sort columns and list widths as well as window geometry.
    c.GeometryGuard = true;
    c.SaveWindowGeometry("G", Window(1, 2, 300, 300), kDisplay);
    c.SetFormSetting("splitTable", 5);
    c.SetSortColumn("List", 2);
    c.SaveListProperties("List", {1, 2});
    c.GeometryGuard = false;
    EXPECT_FALSE(c.GetFileConfig()->HasEntry("/FormSettings/G"));
    EXPECT_FALSE(c.GetFileConfig()->HasEntry("/FormSettings/splitTable"));
    EXPECT_FALSE(c.GetFileConfig()->HasEntry("/FormSettings/List"));
    EXPECT_EQ(c.GetSortColumn("List"), 0);
}

TEST_F(GeometryTest, FormSettingsSortColumnsAndLists)
{
    CConfig& c = Open();
    EXPECT_EQ(c.GetFormSetting("splitTable"), -1);
    EXPECT_EQ(c.GetFormSetting("splitTable", 250), 250);
    c.SetFormSetting("splitTable", 312);
    EXPECT_EQ(c.GetFormSetting("splitTable"), 312);
    c.SetSortColumn("Users", 3);
    EXPECT_EQ(c.GetSortColumn("Users"), 3);
    // The sort column has its own "-sort" entry, because the plain name holds the column widths.
    EXPECT_EQ(Entry(c, "Users-sort"), "3");
    c.SaveListProperties("Users", {80, 120, 40});
    // The leading -1 is not a width, and loading skips it.
    EXPECT_EQ(Entry(c, "Users"), "-1;80;120;40");
    std::vector<int> widths;
    // The count is an upper limit: asking for 2 gives the first two widths, asking for 5 gives
    // just the three stored.
    ASSERT_TRUE(c.LoadListProperties("Users", 2, widths));
    EXPECT_EQ(widths, (std::vector<int>{80, 120}));
    ASSERT_TRUE(c.LoadListProperties("Users", 5, widths));
    EXPECT_EQ(widths, (std::vector<int>{80, 120, 40}));
    EXPECT_FALSE(c.LoadListProperties("Other", 3, widths));
    EXPECT_FALSE(c.LoadListProperties("", 3, widths));
}

TEST_F(GeometryTest, InstallInformationNamesTheInstallationFolder)
{
    CConfig& c = Open();
    c.Language = 2;
    const wxString cwd = wxGetCwd();
    // Moves to another folder so that an implementation using the working directory would be
    // caught. The old folder is restored before the checks and before the temporary one is
    // deleted.
    ASSERT_TRUE(wxSetWorkingDirectory(wxString::FromUTF8(dir)));
    c.SaveInstallInfo();
    wxSetWorkingDirectory(cwd);
    wxString folder, lang;
    c.GetFileConfig()->Read("/InstallDir", &folder);
    c.GetFileConfig()->Read("/InstallLang", &lang);
    EXPECT_EQ(lang, "1043");
    EXPECT_EQ(folder, InstallationFolder());
    EXPECT_NE(folder, wxString::FromUTF8(dir));                        // not the working directory
    EXPECT_NE(FileText().find("InstallLang=1043"), std::string::npos); // flushed for the installer
    c.Language = 1;
    c.SaveInstallInfo();
    c.GetFileConfig()->Read("/InstallLang", &lang);
    EXPECT_EQ(lang, "1033");
}

// A slash separates groups in wxConfig paths, so a name from outside could otherwise reach another
// group. Letters, digits, "_" and "-" stay; the other characters tried here become %XX for each
// UTF-8 byte, so "ë" turns into %C3%AB.
TEST(EscapeKeyPart, OutsideNamesCannotMakeGroups)
{
    const std::pair<const char*, const char*> cases[] = {
        {"anna_B-12", "anna_B-12"},
        {"../Debug/x", "%2E%2E%2FDebug%2Fx"},
        {"a b=c", "a%20b%3Dc"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(CConfig::EscapeKeyPart(in), out) << in;
    EXPECT_EQ(CConfig::EscapeKeyPart(wxString::FromUTF8("Zoë")), "Zo%C3%AB");
}

TEST(InstallationFolder, InstalledOrBuildTree)
{
    // mkdtemp writes the final name into this array, so it can't be a pointer to a string literal.
    char pattern[] = "/tmp/kestro-install-XXXXXX";
    const std::string root = mkdtemp(pattern);
    wxFileName::Mkdir(root + "/prefix/bin", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + "/prefix/share/kestrovane", 0700, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(root + "/build/src", 0700, wxPATH_MKDIR_FULL);
    // A bin folder with share/kestrovane beside it counts as installed, and its parent is
    // returned. Without that neighbour the program's own folder is the answer.
    EXPECT_EQ(InstallationFolderFor(root + "/prefix/bin"), root + "/prefix");
    EXPECT_EQ(InstallationFolderFor(root + "/build/src"), root + "/build/src");
    (void)std::system(("rm -rf '" + root + "'").c_str());
}

} // namespace
