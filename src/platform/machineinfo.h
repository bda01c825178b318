// What the client tells the server about the machine at log-in: the hardware address of the
// primary network interface and the processor text.
//
// On Linux the primary interface is the one that carries the default route (/proc/net/route); its
// address comes from /sys/class/net/<interface>/address. The processor text is the "model name" of
// /proc/cpuinfo followed by " / 64-bit" or " / 32-bit".
#pragma once

#include <string>

#include <wx/string.h>

class MachineInfo
{
public:
    // Reads the running system.
    MachineInfo();
    // Reads a copy of the system's files under these folders (tests): procRoot stands for /proc,
    // sysRoot for /sys; machine is what uname reports as the machine type ("x86_64").
    MachineInfo(const std::string& procRoot, const std::string& sysRoot, const std::string& machine);

    // 12 lower-case hexadecimal digits without separators; empty when no primary interface was found.
    const wxString& GetHardwareAddress() const { return m_hardwareAddress; }
    // The processor's brand text and " / 64-bit" or " / 32-bit".
    const wxString& GetProcessor() const { return m_processor; }

private:
    wxString m_hardwareAddress;
    wxString m_processor;
};

// The interface of the default route with the lowest metric, from a /proc/net/route text; empty
// when there is none.
std::string DefaultRouteInterface(const std::string& routeTable);
// Six bytes from an address text "aa:bb:cc:dd:ee:ff" as "aabbccddeeff"; empty for anything else.
std::string FormatHardwareAddress(const std::string& addressText);
// Both steps over the files under procRoot and sysRoot.
std::string ReadHardwareAddress(const std::string& procRoot, const std::string& sysRoot);
// The processor text from a /proc/cpuinfo text and the machine type.
std::string ProcessorText(const std::string& cpuinfo, const std::string& machine);
