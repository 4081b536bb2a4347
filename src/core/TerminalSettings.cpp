/*
 * Turns the settings file into typed values and back, one group at a time. Each reader fills a
 * result that starts with its type's own defaults, and the file's keys replace them inside a
 * single SettingsFile::access() call. The body runs even when the file is missing or cannot be
 * read whole, so a reader returns a usable result and reports trouble only through the error text.
 * Each writer puts its keys into one access, so they reach the file together or not at all, and
 * hands back that call's success. No state is kept here between calls.
 */
#include "core/TerminalSettings.h"

#include "core/SettingsFile.h"

#include <algorithm>

namespace zmt::core {

namespace {

// Section names as they stand in users' files. Changing one leaves the values already saved under
// the old name unread, and the defaults come back.
constexpr char kApplication[] = "Application";
constexpr char kInformation[] = "Information";
constexpr char kHelpResource[] = "HelpResource";
constexpr char kGraphSetting[] = "Graph setting";
constexpr char kComPort[] = "COM port";
constexpr char kVirtualModule[] = "Virtual module";
constexpr char kSurvey[] = "Survey";
constexpr char kText[] = "Text";

// Idle passes of the pump before the processor is released. The pump counts
// up to the value, so near the integer limit the count would overflow and the
// processor would never be released; a thousand passes already keep it busy
// for a long while, and fewer than one mean nothing.
constexpr int kMinCpuPower = 1;
constexpr int kMaxCpuPower = 1000;

quint32 readColour(const IniAccess &ini, const GraphColourSpec &spec)
{
    // The -1 lies outside the colour range, so a missing key, text that is not a number and a
    // negative value all end at the startup default. 16777215 (0xFFFFFF) is still accepted;
    // 16777216 is not.
    const int value = ini.readInt(spec.section, spec.key, -1);
    return value >= 0 && value <= 0xFFFFFF ? quint32(value) : spec.startupDefault;
}

bool isFourDigits(const QString &text)
{
    // Compares with the ASCII digits, since QChar::isDigit() would also accept digits of other
    // scripts. "0042" passes; "42" and " 042" do not.
    return text.size() == 4 &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int readClipboardImageType(const IniAccess &ini)
{
    // A number outside the known types reads as 0, the same as a missing key, so callers get a
    // value from 0 to kClipboardImageTypeCount - 1.
    const int type = ini.readInt(kGraphSetting, "ClipBoardImageType", 0);
    return type >= 0 && type < kClipboardImageTypeCount ? type : 0;
}

} // namespace

StartupSettings readStartupSettings(const SettingsFile &file, QString *error)
{
    StartupSettings settings;
    file.access(
        [&settings](IniAccess &ini) {
            for (int i = 0; i < kGraphColourCount; ++i) {
                const auto which = GraphColour(i);
                settings.colours.setColour(which, readColour(ini, graphColourSpec(which)));
            }
            settings.destination =
                ini.readString(kInformation, "destination", settings.destination);
            settings.formCaption =
                ini.readString(kApplication, "FormCaption", settings.formCaption);
            settings.appTitle = ini.readString(kApplication, "AppTitle", settings.appTitle);
            settings.appIcon = ini.readString(kApplication, "AppIcon", settings.appIcon);
            // Clamped rather than rejected: 0 becomes 1 and 5000 becomes 1000, while text that is
            // not a number keeps the default.
            settings.cpuPower = std::clamp(ini.readInt(kApplication, "CPUpower", settings.cpuPower),
                                           kMinCpuPower, kMaxCpuPower);
            const QString initNumber =
                ini.readString(kApplication, "InitNumber", settings.initNumber);
            // Any other text is ignored as a whole and the default number stays.
            if (isFourDigits(initNumber))
                settings.initNumber = initNumber;
            // A name that textEncodingNamed() does not know keeps the default encoding.
            settings.textEncoding = textEncodingNamed(ini.readString(kText, "Encoding", {}))
                                        .value_or(settings.textEncoding);
        },
        error);
    return settings;
}

bool saveOptions(const SettingsFile &file, const GraphColours &colours, int clipboardImageType,
                 TextEncoding textEncoding, QString *error)
{
    return file.access(
        [&colours, clipboardImageType, textEncoding](IniAccess &ini) {
            for (int i = 0; i < kGraphColourCount; ++i) {
                const auto which = GraphColour(i);
                const GraphColourSpec &spec = graphColourSpec(which);
                // Stored as a decimal number under the section and key that readColour() uses, so
                // a saved colour is found at the next start.
                ini.writeInt(spec.section, spec.key, int(colours.colour(which)));
            }
            ini.writeInt(kGraphSetting, "ClipBoardImageType", clipboardImageType);
            ini.writeString(kText, "Encoding", textEncodingName(textEncoding));
        },
        error);
}

int readClipboardImageType(const SettingsFile &file, QString *error)
{
    int type = 0;
    // The call in the body picks the overload above that takes an IniAccess, which also does the
    // range check.
    file.access([&type](IniAccess &ini) { type = readClipboardImageType(ini); }, error);
    return type;
}

TcpIpAddress readTcpIpAddress(const SettingsFile &file, QString *error)
{
    TcpIpAddress address;
    file.access(
        [&address](IniAccess &ini) {
            address.remoteAddress =
                ini.readString(kInformation, "RemoteAddress", address.remoteAddress);
            // The port number stays text and is not checked here; whoever uses it must handle text
            // that is no valid port.
            address.portNumber = ini.readString(kInformation, "PortNumber", address.portNumber);
        },
        error);
    return address;
}

bool writeTcpIpAddress(const SettingsFile &file, const TcpIpAddress &address, QString *error)
{
    return file.access(
        [&address](IniAccess &ini) {
            ini.writeString(kInformation, "RemoteAddress", address.remoteAddress);
            ini.writeString(kInformation, "PortNumber", address.portNumber);
        },
        error);
}

VersionTexts readVersionTexts(const SettingsFile &file, QString *error)
{
    VersionTexts texts;
    file.access(
        [&texts](IniAccess &ini) {
            texts.url = ini.readString(kHelpResource, "URL", texts.url);
            texts.helpImage1 = ini.readString(kHelpResource, "HelpImage1", texts.helpImage1);
            texts.helpLabel1 = ini.readString(kHelpResource, "HelpLabel1", texts.helpLabel1);
            texts.helpLabel4 = ini.readString(kHelpResource, "HelpLabel4", texts.helpLabel4);
            texts.helpLabel5 = ini.readString(kHelpResource, "HelpLabel5", texts.helpLabel5);
            texts.helpLabel6 = ini.readString(kHelpResource, "HelpLabel6", texts.helpLabel6);
            texts.helpLabel8 = ini.readString(kHelpResource, "HelpLabel8", texts.helpLabel8);
        },
        error);
    return texts;
}

SerialPortSettings readSerialPortSettings(const SettingsFile &file, QString *error)
{
    SerialPortSettings port;
    file.access(
        [&port](IniAccess &ini) {
            port.portName = ini.readString(kComPort, "PortName", port.portName);
            const int bitRate = ini.readInt(kComPort, "BitRate", port.bitRate);
            // Zero, a negative rate or text that is not a number leaves the default; any positive
            // rate is taken, whether or not the port supports it.
            if (bitRate > 0)
                port.bitRate = bitRate;
        },
        error);
    return port;
}

bool writeSerialPortSettings(const SettingsFile &file, const SerialPortSettings &port,
                             QString *error)
{
    return file.access(
        [&port](IniAccess &ini) {
            ini.writeString(kComPort, "PortName", port.portName);
            ini.writeInt(kComPort, "BitRate", port.bitRate);
        },
        error);
}

VirtualModuleSettings readVirtualModuleSettings(const SettingsFile &file, QString *error)
{
    VirtualModuleSettings settings;
    file.access(
        [&settings](IniAccess &ini) {
            // The negative case is cut off before the cast, where -1 would wrap to the largest
            // quint64. A missing key gives 1, a negative one 0.
            settings.seed = quint64(std::max(0, ini.readInt(kVirtualModule, "Seed", 1)));
            settings.latencyMs =
                std::max(0, ini.readInt(kVirtualModule, "LatencyMs", settings.latencyMs));
            settings.linePacing = ini.readInt(kVirtualModule, "LinePacing", 1) != 0;
            const int lossPercent = ini.readInt(kVirtualModule, "LossPercent", 0);
            // The file holds whole percent and the setting a fraction: 25 gives 0.25 and 150 gives
            // 1.0. Dividing by 100.0 keeps the fraction that integer division would drop.
            settings.lossRate = std::clamp(lossPercent, 0, 100) / 100.0;
        },
        error);
    return settings;
}

SurveySettings readSurveySettings(const SettingsFile &file, QString *error)
{
    SurveySettings settings;
    file.access(
        [&settings](IniAccess &ini) {
            constexpr int kMaxAverageSweeps = 1000;
            // At least one sweep is kept, so 0 or a negative count becomes 1, and 5000 becomes
            // 1000.
            settings.averageSweeps =
                std::clamp(ini.readInt(kSurvey, "AverageSweeps", settings.averageSweeps), 1,
                           kMaxAverageSweeps);
        },
        error);
    return settings;
}

} // namespace zmt::core
