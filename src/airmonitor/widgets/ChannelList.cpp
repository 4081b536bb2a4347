/*
 * Keeps each channel number as its item's data, so selecting and reading go by channel and not by
 * row.
 */
#include "airmonitor/widgets/ChannelList.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace zmt::airmonitor {

void fillChannelList(QComboBox *list, int minimum, int maximum, int selected)
{
    const QSignalBlocker blocker(list);
    list->clear();
    // With a minimum of 7, channel 9 stands in row 2.
    for (int channel = minimum; channel <= maximum; ++channel)
        list->addItem(QString::number(channel), channel);
    // A channel not in the list gives index -1, which leaves nothing selected; shownChannel() then
    // returns -1.
    list->setCurrentIndex(list->findData(selected));
}

void selectChannel(QComboBox *list, int channel)
{
    const QSignalBlocker blocker(list);
    list->setCurrentIndex(list->findData(channel));
}

int shownChannel(const QComboBox *list)
{
    return list->currentIndex() < 0 ? -1 : list->currentData().toInt();
}

} // namespace zmt::airmonitor
