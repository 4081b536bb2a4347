#pragma once

#include <QString>

namespace zmt::console {

// The explanation at the bottom of the "Command issue" sub-tab.
QString consoleHelpText();

} // namespace zmt::console
