// kestrovane-sign: makes the release key pair and signs update packages with it.
//
//   kestrovane-sign keygen FOLDER          writes FOLDER/release.key (secret, mode 0600) and
//                                          FOLDER/release.pub (public, 64 hex digits); a FOLDER
//                                          that does not exist is made (mode 0700)
//   kestrovane-sign sign SECRET_KEY PACKAGE  writes PACKAGE.sig, the detached Ed25519 signature
//
// The program accepts an update only when PACKAGE.sig, served next to the package, verifies with
// its built-in public key (or the one in the preference UpdatePublicKey). The secret key never
// goes into the repository.
#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool WriteAll(const std::string& path, const void* data, size_t size, mode_t mode, bool exclusive)
{
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | (exclusive ? O_EXCL : O_TRUNC), mode);
    if (fd < 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return ::close(fd) == 0;
}

bool ReadAll(const std::string& path, std::vector<unsigned char>& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// The folder and the folders above it that are missing, each readable by its owner only.
bool MakeFolders(const std::string& folder)
{
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        const std::string part = folder.substr(0, end);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            std::fprintf(stderr, "cannot make %s: %s\n", part.c_str(), std::strerror(errno));
            return false;
        }
        if (end == std::string::npos)
            break;
    }
    struct stat info {
    };
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        std::fprintf(stderr, "%s is not a folder\n", folder.c_str());
        return false;
    }
    return true;
}

int KeyGen(const std::string& folder)
{
    if (!MakeFolders(folder))
        return 1;
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];
    crypto_sign_keypair(pk, sk);
    char hex[2 * crypto_sign_PUBLICKEYBYTES + 1];
    sodium_bin2hex(hex, sizeof hex, pk, sizeof pk);
    const std::string pub = std::string(hex) + "\n";
    const bool ok = WriteAll(folder + "/release.key", sk, sizeof sk, 0600, true) &&
                    WriteAll(folder + "/release.pub", pub.data(), pub.size(), 0644, true);
    sodium_memzero(sk, sizeof sk);
    if (!ok)
        return 1;
    std::printf("%s", pub.c_str());
    return 0;
}

int Sign(const std::string& keyPath, const std::string& package)
{
    std::vector<unsigned char> sk;
    if (!ReadAll(keyPath, sk))
        return 1;
    if (sk.size() != crypto_sign_SECRETKEYBYTES) {
        std::fprintf(stderr, "%s is not a secret key (%zu bytes, %u expected)\n", keyPath.c_str(), sk.size(),
                     static_cast<unsigned>(crypto_sign_SECRETKEYBYTES));
        return 1;
    }
    std::vector<unsigned char> content;
    if (!ReadAll(package, content))
        return 1;
    unsigned char sig[crypto_sign_BYTES];
    crypto_sign_detached(sig, nullptr, content.data(), content.size(), sk.data());
    sodium_memzero(sk.data(), sk.size());
    if (!WriteAll(package + ".sig", sig, sizeof sig, 0644, false))
        return 1;
    std::printf("%s.sig\n", package.c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (sodium_init() < 0) {
        std::fprintf(stderr, "libsodium could not start\n");
        return 1;
    }
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "keygen" && argc == 3)
        return KeyGen(argv[2]);
    if (command == "sign" && argc == 4)
        return Sign(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s keygen FOLDER\n       %s sign SECRET_KEY PACKAGE\n", argv[0], argv[0]);
    return 2;
}
