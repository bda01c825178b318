#pragma once
// The pieces of an update download that need no window: where the package goes, how its file is
// created, the read sizes, and the signature check.
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace update {

// The largest package accepted, in bytes.
constexpr long long kMaxPackageSize = 256LL * 1024 * 1024;

// The private folder for update packages: "<cache>/kestrovane/update" (cache: $XDG_CACHE_HOME, else
// ~/.cache), created with mode 0700 when missing. Empty when it cannot be made safe (not a real
// folder of this user, or it cannot be created).
wxString PackageFolder();

// The package's file name in folder for the offered URL: "KestrovaneUpdate" plus "." and the
// extension after the last "." of the URL's path, kept only when it is 1 to 8 letters or digits.
wxString PackageFileName(const wxString& folder, const wxString& url);

// Creates path afresh for writing: an existing file (or link) of that name is removed first, then
// the file is made exclusively without following links. Returns the descriptor, or -1.
int CreatePackageFile(const wxString& path);

// How many bytes the next read asks for when `remaining` bytes are still due.
uint32_t ChunkSize(uint32_t remaining);

// The URL of the signature that belongs to a package URL: ".sig" added to the path, the query kept.
wxString SignatureUrl(const wxString& url);

// The project's release key (Ed25519, 64 hex digits): the public part of the key pair that signs the
// published update packages. The preference "UpdatePublicKey" replaces it when set.
constexpr const char* kReleasePublicKey = "90efb6dc7bd83cf1878b321cac880e65f33938b6f16e98ee0e62a243ac7c1b8a";

// The key updates are checked with: the setting (blanks trimmed) when it is not empty, else the
// release key.
wxString PublicKeyFor(const wxString& setting);

// True when publicKeyHex (64 hex digits) is a usable public key.
bool IsPublicKey(const wxString& publicKeyHex);

// Checks the detached Ed25519 signature of the file at path against publicKeyHex. False for any
// fault: no key, a signature of the wrong length, an unreadable or too large file, a bad signature.
bool VerifyPackage(const wxString& path, const std::vector<unsigned char>& signature, const wxString& publicKeyHex);

// Removes every "KestrovaneUpdate" and "KestrovaneUpdate.*" regular file or link in folder; other
// files stay. The paths removed are returned.
std::vector<wxString> DeletePackages(const wxString& folder);

} // namespace update
