// The settings backup reader: any bytes as a backup file. The text is decoded, checked and written
// into a settings object, whose preferences and accounts are then loaded again; the backup text of
// the result must read back.
#include "settings/config.h"

#include <wx/fileconf.h>
#include <wx/log.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static wxLogNull quiet;
    // A file that can never be written: nothing of the fuzzing reaches the disk.
    static CConfig* config = new CConfig("/dev/null/kestro-fuzz/Kestrovane.conf", 1280, nullptr);

    const wxString text = CConfig::DecodeBackupBytes(reinterpret_cast<const char*>(data), size);
    config->GetFileConfig()->DeleteGroup("/Preferences");
    if (config->ParseRegistryText(text)) {
        config->Load();
        config->LoadAccounts();
        wxString backup;
        config->BackupToString("/Preferences/", true, backup);
        config->GetFileConfig()->DeleteGroup("/Preferences");
        if (!config->ParseRegistryText(backup))
            std::abort();
    }
    return 0;
}
