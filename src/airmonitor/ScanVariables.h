#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace zmt::airmonitor {

// The channel bookkeeping the frequency scan and the time sampling share:
// the scan's range, the channel being measured (the scan's next channel, or
// the time page's channel) and the hexadecimal form last put into an
// "@AM" or "@CH" command of a measurement.
struct ScanVariables
{
    qint32 ScanStart = 0;
    qint32 ScanEnd = 127;
    // Wraps at 256 like the module's channel byte.
    quint8 ScanChannel = 0;
    QByteArray ChannelHex;
};

} // namespace zmt::airmonitor
