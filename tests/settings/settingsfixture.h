/*
 * Gives each settings test its own temporary folder, so that no test reads or changes real
 * preferences or credentials. SetUp only prepares the paths, the store and the log; a test may
 * then call WriteFile to plant a file before Open reads it. The settings object saves when it is
 * destroyed, so Close or Reopen is the way to test what lasts.
 */
#pragma once
// A private preferences file per test, a credential store double, and a log recorder.
#include "platform/credentialstore.h"
#include "settings/config.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

class RecordingLog : public wxLog
{
public:
    std::vector<std::pair<wxLogLevel, wxString>> lines;
    wxString All() const
    {
        wxString s;
        for (const auto& l : lines)
            s += l.second + "\n";
        return s;
    }

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        lines.emplace_back(level, msg);
    }
};

class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kestro-settings-XXXXXX";
        dir = mkdtemp(pattern);
        path = dir + "/Kestrovane/Kestrovane.conf";
        store = std::make_shared<MemoryCredentialStore>();
        oldLog = wxLog::SetActiveTarget(&log);
    }
    void TearDown() override
    {
        // Must come first: destroying the settings object saves it, which needs the folder to
        // exist and the recorder to be listening.
        config.reset();
        wxLog::SetActiveTarget(oldLog);
        std::string cmd = "rm -rf '" + dir + "'";
        (void)std::system(cmd.c_str());
    }

    // Writes the preferences file (UTF-8) before the settings object is made.
    void WriteFile(const std::string& text)
    {
        // SetUp makes only the outer folder, and an ofstream does not create missing folders.
        wxFileName::Mkdir(wxString::FromUTF8(dir + "/Kestrovane"), 0700, wxPATH_MKDIR_FULL);
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    std::string ReadFile(const std::string& file) const
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::string FileText() const { return ReadFile(path); }

    CConfig& Open(int displayWidth = 1280)
    {
        // The same store is handed over each time, so credentials outlive a Reopen as they would a
        // restart.
        config = std::make_unique<CConfig>(wxString::FromUTF8(path), displayWidth, store);
        return *config;
    }
    // Destroys the settings object (which saves) and opens the file again.
    CConfig& Reopen(int displayWidth = 1280)
    {
        // Without this reset, Open would build the new object before the assignment destroyed the
        // old one, and so read the file before it was saved.
        config.reset();
        return Open(displayWidth);
    }
    void Close() { config.reset(); }

    std::string dir;
    std::string path;
    std::shared_ptr<MemoryCredentialStore> store;
    std::unique_ptr<CConfig> config;
    RecordingLog log;
    wxLog* oldLog = nullptr;
};
