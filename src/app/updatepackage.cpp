/*
 * Prepares a folder only this user can enter, names and creates the package file in it, and checks
 * the finished file against a detached Ed25519 signature. PackageFolder's result feeds
 * PackageFileName, whose path goes to CreatePackageFile and, once written, to VerifyPackage. The
 * functions keep no state between calls and report failure through an empty string, false or -1.
 * DeletePackages recognises the names PackageFileName builds, so the two must change together.
 */
#include "app/updatepackage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/uri.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace update {
namespace {

// Makes folder (mode 0700) when missing; true when it is a real folder of this user.
bool MakePrivateFolder(const wxString& folder)
{
    const wxScopedCharBuffer path = folder.fn_str();
    if (mkdir(path.data(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    // EEXIST also covers a file or link of that name, so lstat, which does not follow links,
    // decides whether this is a real folder.
    if (lstat(path.data(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && chmod(path.data(), 0700) != 0)
        return false;
    return true;
}

bool IsPackageName(const wxString& name)
{
    return name == "KestrovaneUpdate" || name.StartsWith("KestrovaneUpdate.");
}

} // namespace

wxString PackageFolder()
{
    wxString cache;
    // A relative cache path is ignored, as it would depend on the working directory.
    if (!wxGetEnv("XDG_CACHE_HOME", &cache) || !cache.StartsWith("/")) {
        wxString home;
        if (!wxGetEnv("HOME", &home) || home.empty())
            return wxString();
        cache = home + "/.cache";
    }
    // The parents may be shared; only the last one must be ours alone.
    for (const wxString& folder : {cache, cache + "/kestrovane"}) {
        if (mkdir(folder.fn_str(), 0700) != 0 && errno != EEXIST)
            return wxString();
    }
    const wxString folder = cache + "/kestrovane/update";
    return MakePrivateFolder(folder) ? folder : wxString();
}

wxString PackageFileName(const wxString& folder, const wxString& url)
{
    const wxString path = wxURI(url).GetPath();
    wxString extension;
    const int dot = path.Find('.', true);
    if (dot != wxNOT_FOUND)
        extension = path.Mid(dot + 1);
    bool usable = !extension.empty() && extension.length() <= 8;
    for (const wxUniChar c : extension) {
        // A dot in a folder name is caught here too: "/v1.2/pack" gives "2/pack", whose slash
        // drops the extension.
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            usable = false;
    }
    return folder + "/KestrovaneUpdate" + (usable ? "." + extension : wxString());
}

int CreatePackageFile(const wxString& path)
{
    const wxScopedCharBuffer name = path.fn_str();
    if (unlink(name.data()) != 0 && errno != ENOENT)
        return -1;
    // O_EXCL makes this fail if the name reappears after the unlink, so an existing file is never
    // reused.
    return open(name.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
}

uint32_t ChunkSize(uint32_t remaining)
{
    if (remaining <= 70000)
        return 70000;
    // Leaves exactly 70000 for the last read: 100000 due asks for 30000 first.
    if (remaining <= 139000)
        return remaining - 70000;
    return 65535;
}

wxString SignatureUrl(const wxString& url)
{
    const int query = url.Find('?');
    if (query == wxNOT_FOUND)
        return url + ".sig";
    // The suffix goes before the query: "a.zip?x=1" becomes "a.zip.sig?x=1".
    return url.Left(query) + ".sig" + url.Mid(query);
}

bool IsPublicKey(const wxString& publicKeyHex)
{
    const wxScopedCharBuffer hex = publicKeyHex.utf8_str();
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    size_t length = 0;
    return hex.length() == 2 * crypto_sign_PUBLICKEYBYTES &&
           sodium_hex2bin(key, sizeof key, hex.data(), hex.length(), nullptr, &length, nullptr) == 0 &&
           length == sizeof key;
}

wxString PublicKeyFor(const wxString& setting)
{
    wxString key = setting;
    key.Trim().Trim(false);
    // A malformed setting is returned as it stands, not replaced by the release key; IsPublicKey
    // then rejects it.
    return key.empty() ? wxString(kReleasePublicKey) : key;
}

bool VerifyPackage(const wxString& path, const std::vector<unsigned char>& signature, const wxString& publicKeyHex)
{
    // sodium_init returns 1 when already initialised, so only negative values are failures.
    if (sodium_init() < 0 || signature.size() != crypto_sign_BYTES || !IsPublicKey(publicKeyHex))
        return false;
    unsigned char key[crypto_sign_PUBLICKEYBYTES];
    const wxScopedCharBuffer hex = publicKeyHex.utf8_str();
    sodium_hex2bin(key, sizeof key, hex.data(), hex.length(), nullptr, nullptr, nullptr);

    const int fd = open(path.fn_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // From here the stream owns fd and closes it on every return; only a failed fdopen leaves that
    // to us.
    std::unique_ptr<FILE, int (*)(FILE*)> file(fdopen(fd, "rb"), &fclose);
    if (!file) {
        close(fd);
        return false;
    }
    struct stat st;
    // Checked on the open descriptor, before the size is used to allocate the buffer.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxPackageSize)
        return false;
    std::vector<unsigned char> content(static_cast<size_t>(st.st_size));
    if (!content.empty() && fread(content.data(), 1, content.size(), file.get()) != content.size())
        return false;
    return crypto_sign_verify_detached(signature.data(), content.data(), content.size(), key) == 0;
}

std::vector<wxString> DeletePackages(const wxString& folder)
{
    std::vector<wxString> removed;
    if (folder.empty())
        return removed;
    DIR* dir = opendir(folder.fn_str());
    if (!dir)
        return removed;
    while (const dirent* entry = readdir(dir)) {
        const wxString name = wxString(entry->d_name, *wxConvFileName);
        if (!IsPackageName(name))
            continue;
        const wxString path = folder + "/" + name;
        struct stat st;
        // lstat sees a link itself, and unlink removes the link, not its target; folders stay.
        if (lstat(path.fn_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) &&
            unlink(path.fn_str()) == 0)
            removed.push_back(path);
    }
    closedir(dir);
    return removed;
}

} // namespace update
