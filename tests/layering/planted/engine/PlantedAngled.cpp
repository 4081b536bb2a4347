#include <airmonitor/FreqRssiTable.h>
