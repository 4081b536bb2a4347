#include "cli/AirtimeCommand.h"

#include "tools/SendTime.h"

#include <QCommandLineParser>
#include <optional>

namespace zmt::cli {
namespace {

constexpr int kDone = 0;
constexpr int kBadArguments = 1;

// A whole decimal number within [lowest, highest], nothing else.
std::optional<qint64> wholeNumber(const QString &text, qint64 lowest, qint64 highest)
{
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

int airtime(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const auto fail = [&err](const QString &message) {
        err << "zmt-cli airtime: " << message << Qt::endl;
        return kBadArguments;
    };
    QCommandLineParser parser;
    const QCommandLineOption mode(QStringLiteral("mode"), QStringLiteral("lora or fsk"),
                                  QStringLiteral("mode"));
    const QCommandLineOption sf(QStringLiteral("sf"), QStringLiteral("LoRa spreading factor"),
                                QStringLiteral("N"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Data bytes"),
                                  QStringLiteral("S"));
    parser.addOptions({mode, sf, size});
    if (!parser.parse(QStringList{QStringLiteral("airtime")} + args))
        return fail(parser.errorText());
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument '") + parser.positionalArguments().first() +
                    QLatin1Char('\''));

    if (!parser.isSet(mode))
        return fail(QStringLiteral("--mode lora or --mode fsk is needed"));
    const QString modeText = parser.value(mode);
    if (modeText != QLatin1String("lora") && modeText != QLatin1String("fsk"))
        return fail(QStringLiteral("--mode must be lora or fsk, not '") + modeText +
                    QLatin1Char('\''));

    std::optional<qint64> spreadingFactor = tools::kMinSpreadingFactor;
    if (parser.isSet(sf)) {
        spreadingFactor =
            wholeNumber(parser.value(sf), tools::kMinSpreadingFactor, tools::kMaxSpreadingFactor);
        if (!spreadingFactor)
            return fail(QStringLiteral("--sf must be a spreading factor from 7 to 12, not '") +
                        parser.value(sf) + QLatin1Char('\''));
    }

    if (!parser.isSet(size))
        return fail(QStringLiteral("--size S is needed: the data bytes, 0 to 1000000"));
    const std::optional<qint64> bytes = wholeNumber(parser.value(size), 0, tools::kMaxDataSize);
    if (!bytes)
        return fail(QStringLiteral("--size must be a whole number of bytes from 0 to 1000000, "
                                   "not '") +
                    parser.value(size) + QLatin1Char('\''));

    const tools::AirMode airMode =
        modeText == QLatin1String("lora") ? tools::AirMode::LoRa : tools::AirMode::Fsk;
    const std::optional<tools::SendTime> result =
        tools::sendTime(airMode, int(*spreadingFactor), *bytes);
    out << "send_ms=" << result->sendMs << " total_ms=" << result->totalMs << Qt::endl;
    return kDone;
}

} // namespace zmt::cli
