#pragma once
// The credential store on the desktop's Secret Service (gnome-keyring, KeePassXC, ...) via libsecret.
// Every call runs asynchronously on a private main context and gives up after a time-out, so a
// locked keyring that waits for a prompt cannot hang the program.
#include "platform/credentialstore.h"

class SecretServiceCredentialStore : public CredentialStore
{
public:
    explicit SecretServiceCredentialStore(int timeoutMs = 3000);

    Result Store(const wxString& key, const wxString& secret) override;
    Result Lookup(const wxString& key, wxString& secret) override;
    Result Remove(const wxString& key) override;

    // The schema name under which the entries are kept; the only attribute is "account".
    static const char* SchemaName();

private:
    int m_timeoutMs;
};
