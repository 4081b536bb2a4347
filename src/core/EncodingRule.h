#pragma once

#include "core/TextEncoding.h"

#include <QObject>

namespace zmt::core {

// The terminal's one text encoding: the console sends typed text in it and
// shows what arrives by it, and the graph files are written in it. Read from
// the settings file at start and changed by the options dialog, at once;
// the Terminal owns it and the features keep a reference.
class EncodingRule : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding);

signals:
    void changed(zmt::core::TextEncoding encoding);

private:
    TextEncoding m_encoding = TextEncoding::ShiftJis;
};

} // namespace zmt::core
