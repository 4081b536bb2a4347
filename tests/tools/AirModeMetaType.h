#pragma once

#include "tools/SendTime.h"

#include <QMetaType>

// The air modes as columns of the tools' test tables.
Q_DECLARE_METATYPE(zmt::tools::AirMode)
