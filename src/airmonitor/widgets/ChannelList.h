#pragma once

class QComboBox;

namespace zmt::airmonitor {

// Fills a channel selector with minimum..maximum in decimal and selects
// `selected`, without telling its listeners.
void fillChannelList(QComboBox *list, int minimum, int maximum, int selected);
// Selects a channel of the list, without telling its listeners.
void selectChannel(QComboBox *list, int channel);
// The channel a list shows, -1 when empty.
int shownChannel(const QComboBox *list);

} // namespace zmt::airmonitor
