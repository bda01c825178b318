/*
 * Derives the log-in texts from the kernel's text files. The constructor with folders reads them
 * through ReadFile and gives their text to parsers that touch no files, so the same code serves
 * the live system and a copy of its files. In the address path a failed step yields an empty
 * string, which the next step turns into an empty result instead of an error.
 */
#include "platform/machineinfo.h"

#include <sys/utsname.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// A file that cannot be opened gives the same empty text as an empty one; content beyond the limit
// is cut off.
std::string ReadFile(const std::string& path, size_t limit = 1 << 20)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    // Files under /proc report a size of 0, so the buffer is sized by the limit and then shrunk to
    // the bytes really read.
    std::string text(limit, '\0');
    in.read(&text[0], static_cast<std::streamsize>(limit));
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::string Trim(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

bool ParseHex(const std::string& s, unsigned long& value)
{
    // Eight hexadecimal digits fit in 32 bits, so the conversion cannot overflow. The digit check
    // also keeps out signs, blanks and a "0x" prefix, which strtoul would accept.
    if (s.empty() || s.size() > 8)
        return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    value = std::strtoul(s.c_str(), nullptr, 16);
    return true;
}

// An interface name that can be used as one path component.
bool IsPlainName(const std::string& name)
{
    // The name becomes part of a path under the sys folder, so a slash, "." or ".." must not get
    // through. The cast below keeps bytes above 127 from turning negative and being refused as
    // control characters.
    if (name.empty() || name.size() > 64 || name == "." || name == "..")
        return false;
    for (char c : name)
        if (c == '/' || static_cast<unsigned char>(c) < 33)
            return false;
    return true;
}

} // namespace

std::string DefaultRouteInterface(const std::string& routeTable)
{
    std::istringstream lines(routeTable);
    std::string line;
    std::getline(lines, line); // the heading
    std::string best;
    unsigned long bestMetric = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string iface, destination, gateway, flags, refcnt, use, metric, mask;
        // Later columns are ignored; a line with fewer than these eight is skipped.
        if (!(fields >> iface >> destination >> gateway >> flags >> refcnt >> use >> metric >> mask))
            continue;
        unsigned long dest = 0, flagBits = 0, maskBits = 0;
        if (!ParseHex(destination, dest) || !ParseHex(flags, flagBits) || !ParseHex(mask, maskBits))
            continue;
        const unsigned long RTF_UP_BIT = 0x1;
        // A default route has destination 0 and mask 0. Flags "0003" have the up bit set and pass;
        // "0002" does not.
        if (dest != 0 || maskBits != 0 || !(flagBits & RTF_UP_BIT) || !IsPlainName(iface))
            continue;
        // Unlike the address and flag columns, the metric is decimal.
        char* end = nullptr;
        unsigned long m = std::strtoul(metric.c_str(), &end, 10);
        if (end == metric.c_str() || *end != '\0')
            continue;
        // The strict comparison keeps the earlier line on a tie. With eth0 at metric 100 and wlan0
        // at 600, eth0 wins in either order.
        if (best.empty() || m < bestMetric) {
            best = iface;
            bestMetric = m;
        }
    }
    return best;
}

std::string FormatHardwareAddress(const std::string& addressText)
{
    std::string text = Trim(addressText);
    unsigned int b[6];
    char tail;
    // Six two-digit groups and five colons make 17 characters. The trailing %c would raise the
    // count to 7 if anything followed the sixth number.
    if (text.size() != 17 ||
        std::sscanf(text.c_str(), "%2x:%2x:%2x:%2x:%2x:%2x%c", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5], &tail) != 6)
        return std::string();
    // %2x also takes a single digit and skips leading blanks, so the colons must in addition stand
    // at positions 2, 5, 8, 11 and 14.
    for (size_t i = 2; i < text.size(); i += 3)
        if (text[i] != ':')
            return std::string();
    char out[13];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x%02x%02x", b[0], b[1], b[2], b[3], b[4], b[5]);
    return out;
}

std::string ReadHardwareAddress(const std::string& procRoot, const std::string& sysRoot)
{
    std::string iface = DefaultRouteInterface(ReadFile(procRoot + "/net/route"));
    if (iface.empty())
        return std::string();
    return FormatHardwareAddress(ReadFile(sysRoot + "/class/net/" + iface + "/address", 256));
}

// The file repeats its block for each processor; the first non-empty model name and the first
// flags line count. Without a model name the result is just the suffix.
std::string ProcessorText(const std::string& cpuinfo, const std::string& machine)
{
    std::istringstream lines(cpuinfo);
    std::string line, model;
    bool haveFlags = false, longMode = false;
    while (std::getline(lines, line)) {
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string key = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        if (key == "model name" && model.empty()) {
            model = value;
        } else if (key == "flags" && !haveFlags) {
            // Set even when "lm" is missing, since a flags line without it means 32-bit whatever
            // the machine type says. With no flags line, "aarch64" counts as 64-bit because it
            // contains "64".
            haveFlags = true;
            std::istringstream words(value);
            std::string w;
            while (words >> w)
                if (w == "lm")
                    longMode = true;
        }
    }
    // On x86 the "lm" flag says the processor can run 64-bit code; elsewhere the machine type does.
    bool is64 = haveFlags ? longMode : machine.find("64") != std::string::npos;
    return model + (is64 ? " / 64-bit" : " / 32-bit");
}

MachineInfo::MachineInfo()
{
    // If uname fails the machine type is empty, and only an "lm" flag can then give 64-bit.
    struct utsname u;
    std::string machine = uname(&u) == 0 ? u.machine : "";
    *this = MachineInfo("/proc", "/sys", machine);
}

MachineInfo::MachineInfo(const std::string& procRoot, const std::string& sysRoot, const std::string& machine)
{
    m_hardwareAddress = wxString::FromUTF8(ReadHardwareAddress(procRoot, sysRoot));
    m_processor = wxString::FromUTF8(ProcessorText(ReadFile(procRoot + "/cpuinfo"), machine));
}
