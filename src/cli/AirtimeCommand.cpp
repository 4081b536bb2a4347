/*
 * Checks the options of one command in turn and prints the two times tools::sendTime() gives for
 * them. The syntax table feeds the parser as well as the help, and the first value that fails a
 * check ends the command with a message, so a result line is printed only when every value has
 * passed.
 */
#include "cli/AirtimeCommand.h"

#include "cli/CommandLine.h"
#include "tools/SendTime.h"

namespace zmt::cli {
namespace {

constexpr int kDone = 0;

constexpr std::string_view kMode = "mode";
constexpr std::string_view kSpreadingFactor = "sf";
constexpr std::string_view kSize = "size";
// Only the spreading factor has a default, so its value can be read without asking whether it was
// given; mode and size need isSet() first. The limits in these texts are written out by hand and
// have to follow the constants in tools.
constexpr OptionSyntax kAirtimeOptions[] = {
    {kMode, "lora|fsk", "The modulation."},
    {kSpreadingFactor, "N", "The LoRa spreading factor, 7 to 12.", "7"},
    {kSize, "S", "Data bytes of the transmission, 0 to 1000000."},
};

// A whole decimal number within [lowest, highest], nothing else.
std::optional<qint64> wholeNumber(const QString &text, qint64 lowest, qint64 highest)
{
    // toLongLong() alone would also accept a sign or surrounding blanks, such as "+7" or " 7".
    // Empty text passes this loop and is refused by the conversion, as is a number too long for 64
    // bits.
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace

const CommandSyntax kAirtimeCommand{
    "airtime",
    "--mode lora|fsk [--sf N] --size S",
    "Print the send time of one transmission of S data bytes and the total with the module's "
    "allowance (1200 ms for LoRa, 200 ms for FSK): send_ms=<ms> total_ms=<ms>, the numbers of "
    "the send time calculator.\n\nExit status 1: a value missing or out of range.",
    kAirtimeOptions,
};

int airtime(const QStringList &args, QTextStream &out, QTextStream &err)
{
    CommandLine parser(kAirtimeCommand);
    // A value here means the command is already finished, by its help or by an error, and is the
    // status to return.
    if (const std::optional<int> done = parser.parse(args, out, err))
        return *done;
    const auto fail = [&](const QString &message) { return parser.fail(err, message); };

    if (!parser.isSet(kMode))
        return fail(QStringLiteral("--mode lora or --mode fsk is needed"));
    const QString modeText = parser.value(kMode);
    if (modeText != QLatin1String("lora") && modeText != QLatin1String("fsk"))
        return fail(QStringLiteral("--mode must be lora or fsk, not '") + modeText +
                    QLatin1Char('\''));

    const QString sfText = parser.value(kSpreadingFactor);
    // Checked for either modulation: "--mode fsk --sf 13" is refused too.
    const std::optional<qint64> spreadingFactor =
        wholeNumber(sfText, tools::kMinSpreadingFactor, tools::kMaxSpreadingFactor);
    if (!spreadingFactor)
        return fail(QStringLiteral("--sf must be a spreading factor from 7 to 12, not '") + sfText +
                    QLatin1Char('\''));

    if (!parser.isSet(kSize))
        return fail(QStringLiteral("--size S is needed: the data bytes, 0 to 1000000"));
    const QString sizeText = parser.value(kSize);
    const std::optional<qint64> bytes = wholeNumber(sizeText, 0, tools::kMaxDataSize);
    if (!bytes)
        return fail(QStringLiteral("--size must be a whole number of bytes from 0 to 1000000, "
                                   "not '") +
                    sizeText + QLatin1Char('\''));

    const tools::AirMode airMode =
        modeText == QLatin1String("lora") ? tools::AirMode::LoRa : tools::AirMode::Fsk;
    // The narrowing to int loses nothing, as the factor has passed its range check above.
    const std::optional<tools::SendTime> result =
        tools::sendTime(airMode, int(*spreadingFactor), *bytes);
    out << "send_ms=" << result->sendMs << " total_ms=" << result->totalMs << Qt::endl;
    return kDone;
}

} // namespace zmt::cli
