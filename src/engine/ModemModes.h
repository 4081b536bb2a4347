#pragma once

#include <QString>
#include <array>

namespace zmt::engine {

// How the top bar's mode button and the console show each modem mode the
// module reports with "MO".
struct ModemModeLook
{
    const char *caption;
    // 0x00BBGGRR, the order the settings file stores colours in.
    quint32 colour;
    const char *longText;
};

inline constexpr std::array<ModemModeLook, 5> kModemModes = {{
    {"FSK binary", 0xFF00FF, "FSK binary mode"},
    {"FSK command", 0x00FF00, "FSK command mode"},
    {"LoRa binary", 0x0000FF, "LoRa binary mode"},
    {"LoRa command", 0xFFFF00, "LoRa command mode"},
    {"Air monitor", 12639424, "Air monitor mode"},
}};

inline const ModemModeLook *modemModeLook(int mode)
{
    return mode >= 0 && mode < static_cast<int>(kModemModes.size())
               ? &kModemModes[static_cast<size_t>(mode)]
               : nullptr;
}

} // namespace zmt::engine
