/*
 * An in-memory map stands in for the credential store. Each of the three operations records its
 * call first and then checks the availability switch, so calls to an unreachable store are listed
 * too; Get bypasses both.
 */
#include "platform/credentialstore.h"

CredentialStore::~CredentialStore() = default;

CredentialStore::Result MemoryCredentialStore::Store(const wxString& key, const wxString& secret)
{
    m_calls.push_back({"store", key});
    if (!m_available)
        return Result::Unavailable;
    m_secrets[key] = secret;
    return Result::Ok;
}

CredentialStore::Result MemoryCredentialStore::Lookup(const wxString& key, wxString& secret)
{
    m_calls.push_back({"lookup", key});
    // Cleared before the checks, so a failed lookup leaves no earlier password in the caller's
    // string.
    secret.clear();
    if (!m_available)
        return Result::Unavailable;
    auto it = m_secrets.find(key);
    if (it == m_secrets.end())
        return Result::NotFound;
    secret = it->second;
    return Result::Ok;
}

CredentialStore::Result MemoryCredentialStore::Remove(const wxString& key)
{
    m_calls.push_back({"remove", key});
    if (!m_available)
        return Result::Unavailable;
    return m_secrets.erase(key) ? Result::Ok : Result::NotFound;
}

wxString MemoryCredentialStore::Get(const wxString& key) const
{
    auto it = m_secrets.find(key);
    return it == m_secrets.end() ? wxString() : it->second;
}
