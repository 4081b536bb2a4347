#pragma once

#include <QString>

namespace zmt::ui {

// A filter of the form "description|patterns|description|patterns", the
// patterns separated by ';', in the form Qt's file dialogs take. A
// description that already ends in its patterns in brackets keeps them once:
// "AirMonitor files (*.AMF)|*.AMF" gives "AirMonitor files (*.AMF)", and
// "Images (*.a, *.b)|*.a;*.b" gives "Images (*.a *.b)".
QString qtFileFilter(const QString &filter);

} // namespace zmt::ui
