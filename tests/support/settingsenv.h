// Settings for one test: a fresh settings object on a private preferences file and the built-in
// texts of a chosen language, each installed as the program's global one and the old one restored
// when the object goes. Header only: a test program that includes it links kestro_settings (and
// kestro_platform, which that brings along). Headless tests need an initialised wx library
// (wxInitializer or the window-test main).
#pragma once
#include "platform/credentialstore.h"
#include "settings/config.h"
#include "settings/stringtable.h"

#include <wx/filename.h>
#include <wx/string.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace kestro::test {

// A private temporary folder, removed with everything in it when the object goes.
class TempFolder
{
public:
    TempFolder()
    {
        char pattern[] = "/tmp/kestro-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        m_path = made ? made : "/tmp";
    }
    ~TempFolder()
    {
        if (m_path != "/tmp")
            wxFileName::Rmdir(wxString::FromUTF8(m_path), wxPATH_RMDIR_RECURSIVE);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // A path inside the folder.
    wxString File(const std::string& name) const { return wxString::FromUTF8(m_path + "/" + name); }

private:
    std::string m_path;
};

// A fresh CConfig on a preferences file of its own, installed with SetConfig; the settings object
// installed before comes back when this goes. Saved passwords go to an in-memory store.
class ScopedConfig
{
public:
    // displayWidth chooses the default SizeIndex (2 from 960 pixels on).
    explicit ScopedConfig(int displayWidth = 1600) : m_displayWidth(displayWidth)
    {
        m_path = m_folder.Path() + "/Kestrovane/Kestrovane.conf";
        m_store = std::make_shared<MemoryCredentialStore>();
        m_old = SetConfig(nullptr);
        Start();
    }
    ~ScopedConfig()
    {
        Stop();
        SetConfig(m_old);
    }
    ScopedConfig(const ScopedConfig&) = delete;
    ScopedConfig& operator=(const ScopedConfig&) = delete;

    CConfig& operator*() const { return *m_config; }
    CConfig* operator->() const { return m_config.get(); }
    CConfig* Get() const { return m_config.get(); }

    // The program's next run: the settings object is destroyed (it saves the file) and a new one
    // reads the same file.
    CConfig& Restart()
    {
        Stop();
        Start();
        return *m_config;
    }
    // Replaces the preferences file by text (UTF-8) and starts a new settings object on it.
    CConfig& RestartWith(const std::string& text)
    {
        Stop();
        wxFileName::Mkdir(wxString::FromUTF8(m_folder.Path() + "/Kestrovane"), 0700, wxPATH_MKDIR_FULL);
        std::ofstream(m_path, std::ios::binary) << text;
        Start();
        return *m_config;
    }

    wxString Path() const { return wxString::FromUTF8(m_path); }
    // The preferences file as it is on disk now (Flush first for unsaved changes).
    std::string FileText() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    const TempFolder& Folder() const { return m_folder; }
    MemoryCredentialStore& Credentials() const { return *m_store; }

private:
    void Start()
    {
        m_config = std::make_unique<CConfig>(Path(), m_displayWidth, m_store);
        SetConfig(m_config.get());
    }
    void Stop()
    {
        SetConfig(nullptr);
        m_config.reset();
    }

    TempFolder m_folder;
    int m_displayWidth;
    std::string m_path;
    std::shared_ptr<MemoryCredentialStore> m_store;
    std::unique_ptr<CConfig> m_config;
    CConfig* m_old = nullptr;
};

// The built-in texts of one language (1 English, 2 Dutch) as the program's string table while the
// object lives; windows built meanwhile load their captions in that language.
class ScopedLanguage
{
public:
    explicit ScopedLanguage(int language, int cardLanguage = 0)
        : m_table(language, cardLanguage ? cardLanguage : language)
    {
        m_old = SetStringTable(&m_table);
    }
    ~ScopedLanguage() { SetStringTable(m_old); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

    const StringTable& Table() const { return m_table; }
    wxString Text(const char* key) const { return m_table.Translate(key); }

private:
    StringTable m_table;
    StringTable* m_old = nullptr;
};

} // namespace kestro::test
