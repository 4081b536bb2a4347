#pragma once

#include "core/TextEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <optional>

namespace zmt::core {

// Decodes a byte stream that arrives in pieces (the module's answers, read by
// read): the bytes of a character cut between two pieces wait for the rest,
// so the character shows whole. A byte that belongs to no character becomes
// an undecodable mark (see TextEncoding.h); the bytes after it are read
// afresh, so one bad byte never takes good ones with it.
class StreamDecoder
{
public:
    explicit StreamDecoder(TextEncoding encoding);

    TextEncoding encoding() const { return m_encoding; }
    // The stream goes on in another encoding; finish() first, or the bytes
    // of a character under way are dropped.
    void setEncoding(TextEncoding encoding);

    // The characters these bytes complete.
    QString decode(QByteArrayView bytes);
    // The bytes of a character still waiting, as undecodable marks; the
    // stream starts afresh.
    QString finish();

private:
    void feed(char byte, QString &out);
    // Marks the bytes waiting and starts a fresh converter.
    void restart(QString &out);
    void freshConverter();

    TextEncoding m_encoding;
    // Qt's decoder keeps reporting an error once it saw one, and does not
    // recover from one through resetState(): each error gets a fresh one,
    // made in place (see converterName()).
    std::optional<QStringDecoder> m_decoder;
    // The bytes of the character under way.
    QByteArray m_pending;
};

} // namespace zmt::core
