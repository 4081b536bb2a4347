#pragma once

#include "core/GraphColours.h"
#include "core/TextEncoding.h"

#include <QString>

// What the terminal reads from and writes to its settings file, each function
// one access to the file. Readers return the defaults for missing keys; a
// failure to read or write the file back goes to *error (empty otherwise).

namespace zmt::core {

class SettingsFile;

struct StartupSettings
{
    GraphColours colours;
    QString destination = QStringLiteral("All");
    QString formCaption = QStringLiteral("Error !!");
    QString appTitle = QStringLiteral("Error!!");
    QString appIcon = QStringLiteral("Error !!");
    // Kept to 1..1000 when read.
    int cpuPower = 1;
    // Sent with "Initialize parameters"; always four decimal digits.
    QString initNumber = QStringLiteral("0000");
    // "Text" / "Encoding", by its name; a missing or unknown name yields
    // Shift_JIS.
    TextEncoding textEncoding = TextEncoding::ShiftJis;
};

struct TcpIpAddress
{
    QString remoteAddress;
    QString portNumber = QStringLiteral("30704");
};

struct VersionTexts
{
    QString url = QStringLiteral("ini file error");
    QString helpImage1 = QStringLiteral("Error !!");
    QString helpLabel1 = QStringLiteral("Error !!");
    QString helpLabel4 = QStringLiteral("Error !!");
    QString helpLabel5 = QStringLiteral("Error !!");
    QString helpLabel6 = QStringLiteral("Error !!");
    QString helpLabel8 = QStringLiteral("Error !!");
};

struct SerialPortSettings
{
    QString portName = QStringLiteral("COM1");
    int bitRate = 19200;
};

// The built-in virtual module, as the port list offers it.
struct VirtualModuleSettings
{
    quint64 seed = 1;
    // Answer latency and pacing at the line's bit rate make it behave like a
    // module on a real line.
    int latencyMs = 5;
    bool linePacing = true;
    double lossRate = 0.0;
};

// The clipboard image types of the options dialog: EMF, WMF, BMP.
inline constexpr int kClipboardImageTypeCount = 3;

StartupSettings readStartupSettings(const SettingsFile &file, QString *error = nullptr);

// The twenty colours, the clipboard image type and the text encoding, as
// "Save Settings" stores them.
bool saveOptions(const SettingsFile &file, const GraphColours &colours, int clipboardImageType,
                 TextEncoding textEncoding, QString *error = nullptr);
// A stored value outside 0..2 yields 0.
int readClipboardImageType(const SettingsFile &file, QString *error = nullptr);

TcpIpAddress readTcpIpAddress(const SettingsFile &file, QString *error = nullptr);
bool writeTcpIpAddress(const SettingsFile &file, const TcpIpAddress &address,
                       QString *error = nullptr);

VersionTexts readVersionTexts(const SettingsFile &file, QString *error = nullptr);

SerialPortSettings readSerialPortSettings(const SettingsFile &file, QString *error = nullptr);
bool writeSerialPortSettings(const SettingsFile &file, const SerialPortSettings &port,
                             QString *error = nullptr);

VirtualModuleSettings readVirtualModuleSettings(const SettingsFile &file, QString *error = nullptr);

// The Air Monitor's survey tool, section "Survey".
struct SurveySettings
{
    // The sweeps the running average spans, "AverageSweeps", 1 to 1000.
    int averageSweeps = 10;
};

SurveySettings readSurveySettings(const SettingsFile &file, QString *error = nullptr);

} // namespace zmt::core
