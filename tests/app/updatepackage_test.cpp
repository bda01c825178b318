// Where an update package goes, how it is read and how its signature is checked.
#include <gtest/gtest.h>

#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/updatepackage.h"

namespace {

// Checks the update package functions with real files in throw-away folders and real libsodium
// keys. The tests follow a package along its way: the sizes of its reads, its local name and
// signature address, the private folder and file that hold it, and the signature check with a
// given or the built-in key. A TempFolder deletes itself with its contents at the end of its
// scope, also after a failed ASSERT, so tests share no files. The last test runs the signing tool
// as a separate program and is compiled only when KESTRO_SIGN_TOOL is defined.
class TempFolder
{
public:
    TempFolder()
    {
        // A writable array, because mkdtemp puts the chosen name over the six X's in place.
        char pattern[] = "/tmp/kestro-update-XXXXXX";
        m_path = mkdtemp(pattern);
    }
    ~TempFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

// Replaces what the file held. The file is closed on return, so the bytes are on their way to disk
// before a caller reads or signs them.
void WriteFile(const wxString& path, const std::string& content)
{
    wxFFile file(path, "wb");
    file.Write(content.data(), content.size());
}

// Gives the bytes unchanged; a file that can't be opened reads as an empty string.
std::string ReadFile(const wxString& path)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// With 139001 bytes left, 69001 lie beyond the last 70000: the first read takes 65535 of them, the
// next the other 3466, and 70000 remain for the final request.
TEST(UpdatePackage, ReadsInPiecesThatLeaveExactly70000ForTheLastRequest)
{
    struct Case {
        uint32_t size;
        std::vector<uint32_t> requests; // what each read asks for while the server sends it all
    };
    const Case cases[] = {
        {100000, {30000, 70000}}, {200000, {65535, 64465, 70000}}, {70001, {1, 70000}},
        {5000, {70000}},          {139001, {65535, 3466, 70000}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> requests;
        uint32_t received = 0;
        while (received < c.size) {
            const uint32_t chunk = update::ChunkSize(c.size - received);
            requests.push_back(chunk);
            // The last request may ask for more than is left, as 70000 does for a 5000-byte
            // package, so only the remaining bytes count as received.
            received += std::min(chunk, c.size - received);
        }
        EXPECT_EQ(requests, c.requests) << c.size;
    }
}

TEST(UpdatePackage, NamesThePackageFromThePathOnlyAndKeepsOnlyAPlainExtension)
{
    // The extension is what follows the last dot of the last path segment, with the query cut off:
    // "update.tar.gz?v=1.zip" gives ".gz", and the dot in "/v1.2/" counts for nothing. An empty
    // one, one of nine letters or one with shell characters is dropped whole, not shortened.
    const struct {
        const char* url;
        const char* name;
    } cases[] = {
        {"http://host/files/update.tar", "KestrovaneUpdate.tar"},
        {"http://host:8080/files/update.tar.gz?v=1.zip", "KestrovaneUpdate.gz"},
        {"http://host/files/update", "KestrovaneUpdate"},
        {"http://host/v1.2/update", "KestrovaneUpdate"},
        {"http://host/u.sh;rm%20-rf", "KestrovaneUpdate"},
        {"http://host/u.$(reboot)", "KestrovaneUpdate"},
        {"http://host/u.abcdefghi", "KestrovaneUpdate"},
        {"http://host/u.", "KestrovaneUpdate"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(update::PackageFileName("/cache/update", c.url), wxString("/cache/update/") + c.name) << c.url;
    // The suffix belongs to the path, so it goes in front of the query.
    EXPECT_EQ(update::SignatureUrl("http://h:81/p/u.tar?v=2"), "http://h:81/p/u.tar.sig?v=2");
    EXPECT_EQ(update::SignatureUrl("http://h/p/u.tar"), "http://h/p/u.tar.sig");
}

TEST(UpdatePackage, KeepsPackagesInAPrivateFolderAndNeverWritesThroughALink)
{
    TempFolder cache;
    wxString oldCache;
    const bool hadCache = wxGetEnv("XDG_CACHE_HOME", &oldCache);
    wxSetEnv("XDG_CACHE_HOME", cache.Path());
    const wxString folder = update::PackageFolder();
    // Put back before the first ASSERT, which would leave the test early and let later tests in
    // this process use a deleted cache folder.
    hadCache ? wxSetEnv("XDG_CACHE_HOME", oldCache) : wxUnsetEnv("XDG_CACHE_HOME");

    ASSERT_EQ(folder, cache.Path() + "/kestrovane/update");
    struct stat st;
    ASSERT_EQ(stat(folder.fn_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted under the package's name is replaced; its target stays untouched.
    const wxString victim = cache.Path() + "/victim";
    WriteFile(victim, "keep");
    const wxString package = folder + "/KestrovaneUpdate.tar";
    ASSERT_EQ(symlink(victim.fn_str(), package.fn_str()), 0);
    // The caller owns the returned descriptor and has to close it.
    const int fd = update::CreatePackageFile(package);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "new", 3), 3);
    close(fd);
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_EQ(ReadFile(package), "new");
    // lstat looks at the entry itself. stat would follow a link that was still there and report
    // the victim, which is a regular file too.
    ASSERT_EQ(lstat(package.fn_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The start-up clean-up removes every package, whatever its extension, and nothing else.
    WriteFile(folder + "/KestrovaneUpdate.gz", "old");
    WriteFile(folder + "/KestrovaneUpdate", "old");
    WriteFile(folder + "/notes.txt", "mine");
    // Three packages are there by now: the .tar written through the descriptor, the .gz and the
    // one without extension.
    EXPECT_EQ(update::DeletePackages(folder).size(), 3u);
    EXPECT_FALSE(wxFileExists(package));
    EXPECT_FALSE(wxFileExists(folder + "/KestrovaneUpdate.gz"));
    EXPECT_FALSE(wxFileExists(folder + "/KestrovaneUpdate"));
    EXPECT_TRUE(wxFileExists(folder + "/notes.txt"));
    EXPECT_TRUE(wxFileExists(victim));
}

TEST(UpdatePackage, AcceptsOnlyAPackageSignedForTheSetKey)
{
    // sodium_init returns 1 when the library is already set up, so only a negative value is a
    // failure.
    ASSERT_GE(sodium_init(), 0);
    unsigned char publicKey[crypto_sign_PUBLICKEYBYTES], secretKey[crypto_sign_SECRETKEYBYTES];
    unsigned char otherPublic[crypto_sign_PUBLICKEYBYTES], otherSecret[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(publicKey, secretKey);
    crypto_sign_keypair(otherPublic, otherSecret);
    // Two hex digits for each key byte and one place for the closing zero.
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1], otherHex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, publicKey, sizeof publicKey);
    sodium_bin2hex(otherHex, sizeof otherHex, otherPublic, sizeof otherPublic);

    TempFolder folder;
    const wxString path = folder.Path() + "/KestrovaneUpdate.tar";
    const std::string content(100000, 'k');
    WriteFile(path, content);
    std::vector<unsigned char> signature(crypto_sign_BYTES);
    crypto_sign_detached(signature.data(), nullptr, reinterpret_cast<const unsigned char*>(content.data()),
                         content.size(), secretKey);

    // This success comes first: it shows that package, signature and key fit, so each refusal
    // below comes from the one thing changed there.
    EXPECT_TRUE(update::VerifyPackage(path, signature, hex));
    EXPECT_TRUE(update::VerifyPackage(path, signature, wxString(hex).Upper()));
    EXPECT_FALSE(update::VerifyPackage(path, signature, otherHex));
    EXPECT_FALSE(update::VerifyPackage(path, signature, ""));
    // 62 digits make 31 bytes, one short of a public key.
    EXPECT_FALSE(update::VerifyPackage(path, signature, wxString(hex).Left(62)));
    EXPECT_FALSE(update::VerifyPackage(folder.Path() + "/missing", signature, hex));
    std::vector<unsigned char> shortened(signature.begin(), signature.end() - 1);
    EXPECT_FALSE(update::VerifyPackage(path, shortened, hex));

    // One byte changed in the package.
    WriteFile(path, std::string(99999, 'k') + "x");
    // The package still has 100000 bytes, so the refusal rests on its content and not on its
    // length.
    EXPECT_FALSE(update::VerifyPackage(path, signature, hex));
}

// Without a setting, updates are checked with the built-in release key; a setting replaces it.
TEST(UpdatePackage, TheReleaseKeyChecksUpdatesUnlessTheSettingNamesAnother)
{
    EXPECT_TRUE(update::IsPublicKey(update::kReleasePublicKey));
    EXPECT_EQ(update::PublicKeyFor(""), update::kReleasePublicKey);
    EXPECT_EQ(update::PublicKeyFor("  \t"), update::kReleasePublicKey);
    // Blanks are trimmed at both ends, but the length is not checked here: four digits are no full
    // key and still come back.
    EXPECT_EQ(update::PublicKeyFor(" 00ff \n"), "00ff");
}

#ifdef KESTRO_SIGN_TOOL
// A key pair made by the release signing tool signs a package that the update check accepts, and
// the secret key file is readable by its owner only.
TEST(UpdatePackage, ThePackageSignedByTheReleaseToolPassesTheCheck)
{
    TempFolder folder;
    const std::string tool = KESTRO_SIGN_TOOL;
    const std::string dir(folder.Path().fn_str());
    // The command goes through the shell, so the paths are quoted; any result but 0 means that the
    // tool failed or did not start.
    ASSERT_EQ(std::system(("'" + tool + "' keygen '" + dir + "' >/dev/null").c_str()), 0);
    struct stat info {
    };
    ASSERT_EQ(stat((dir + "/release.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    std::ifstream pubIn(dir + "/release.pub");
    std::string publicKey;
    // Reading by word leaves out a line end after the key.
    pubIn >> publicKey;
    ASSERT_TRUE(update::IsPublicKey(publicKey));

    const wxString package = folder.Path() + "/Kestrovane-2.tar";
    WriteFile(package, std::string(3000, 'r'));
    ASSERT_EQ(std::system(
                  ("'" + tool + "' sign '" + dir + "/release.key' '" + dir + "/Kestrovane-2.tar' >/dev/null").c_str()),
              0);
    // The tool puts the signature beside the package, under the package's full name with ".sig"
    // added.
    std::ifstream sigIn(dir + "/Kestrovane-2.tar.sig", std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    const std::vector<unsigned char> signature((std::istreambuf_iterator<char>(sigIn)),
                                               std::istreambuf_iterator<char>());
    EXPECT_TRUE(update::VerifyPackage(package, signature, publicKey));
    // The pair was made just now, so its signature must not pass for the built-in key.
    EXPECT_FALSE(update::VerifyPackage(package, signature, update::kReleasePublicKey));
    // A folder that is not there yet is made, readable by its owner only; a file in the way is refused.
    const std::string fresh = dir + "/new/keys";
    // Two levels are missing here, "new" and "keys" inside it, and one call has to make both.
    ASSERT_EQ(std::system(("'" + tool + "' keygen '" + fresh + "' >/dev/null").c_str()), 0);
    ASSERT_EQ(stat(fresh.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(stat((fresh + "/release.key").c_str(), &info), 0);
    EXPECT_EQ(stat((fresh + "/release.pub").c_str(), &info), 0);
    // The package is a regular file, so no folder can be made beneath it.
    EXPECT_NE(std::system(("'" + tool + "' keygen '" + dir + "/Kestrovane-2.tar/keys' 2>/dev/null").c_str()), 0);
    // A wrong call does nothing and says how to call it.
    EXPECT_NE(std::system(
                  ("'" + tool + "' sign '" + dir + "/release.pub' '" + dir + "/Kestrovane-2.tar' 2>/dev/null").c_str()),
              0);
}
#endif

} // namespace
