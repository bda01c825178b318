#pragma once
// The system's credential store: keeps the passwords of saved accounts under the account key.
#include <wx/string.h>

#include <map>
#include <vector>

class CredentialStore
{
public:
    enum class Result {
        Ok,         // done
        NotFound,   // the store answered and holds nothing under that key
        Unavailable // the store could not be reached (or did not answer in time)
    };

    virtual ~CredentialStore();

    virtual Result Store(const wxString& key, const wxString& secret) = 0;
    virtual Result Lookup(const wxString& key, wxString& secret) = 0;
    virtual Result Remove(const wxString& key) = 0;
};

// A store that lives in memory; the test double for code that keeps passwords. It can play an
// unreachable store and records every call.
class MemoryCredentialStore : public CredentialStore
{
public:
    struct Call {
        wxString op; // "store", "lookup" or "remove"
        wxString key;
    };

    Result Store(const wxString& key, const wxString& secret) override;
    Result Lookup(const wxString& key, wxString& secret) override;
    Result Remove(const wxString& key) override;

    void SetAvailable(bool available) { m_available = available; }
    bool Has(const wxString& key) const { return m_secrets.count(key) != 0; }
    wxString Get(const wxString& key) const;
    const std::map<wxString, wxString>& Secrets() const { return m_secrets; }
    std::map<wxString, wxString>& Secrets() { return m_secrets; }
    const std::vector<Call>& Calls() const { return m_calls; }
    void ClearCalls() { m_calls.clear(); }

private:
    bool m_available = true;
    std::map<wxString, wxString> m_secrets;
    std::vector<Call> m_calls;
};
