#pragma once

#include "core/CHPlan.h"

#include <QString>

namespace zmt::core {

// The main window's caption: the settings file's caption base alone until a
// model is selected, then the base, " for " and the model's name as the
// selector lists it, and for a LAN model " ( Uses TCP/IP )" behind that.
QString windowCaption(const QString &captionBase, const TCurrentModel &model);

} // namespace zmt::core
