/*
 * Holds the editable lines and routes their text to the link. send() writes hex pairs straight to
 * the port when binary input is on in a data mode, and otherwise passes encoded text to
 * sendConsoleCommand(). In the second data mode keyTyped() writes characters at once and
 * keyReleased() then wipes the line. Each line steps through its own history, but the check
 * against repeats uses one text shared by all of them.
 */
#include "console/InputLines.h"

#include "console/HexBytes.h"
#include "core/EncodingRule.h"
#include "engine/FeatureLink.h"

namespace zmt::console {

InputLines::InputLines(engine::FeatureLink &link, const core::EncodingRule &encoding,
                       QObject *parent)
    : QObject(parent), m_link(link), m_encoding(encoding)
{
    // The same text can take a different number of bytes in another encoding, so each line reports
    // its size anew although no text changed.
    connect(&encoding, &core::EncodingRule::changed, this, [this] {
        for (int line = 1; line <= kLineCount; ++line)
            emit wireSizeChanged(line);
    });
    connect(this, &InputLines::textChanged, this, &InputLines::wireSizeChanged);
    const QString initial[kLineCount] = {QStringLiteral("@DT05PPPPP"), QStringLiteral("@CH"),
                                         QStringLiteral("@EI"), QStringLiteral("@DI")};
    for (int i = 0; i < kLineCount; ++i)
        m_lines[size_t(i)].text = initial[i];
}

InputLines::Line &InputLines::at(int line)
{
    Q_ASSERT(line >= 1 && line <= kLineCount);
    return m_lines[size_t(line - 1)];
}

const InputLines::Line &InputLines::at(int line) const
{
    Q_ASSERT(line >= 1 && line <= kLineCount);
    return m_lines[size_t(line - 1)];
}

QString InputLines::text(int line) const
{
    return at(line).text;
}

QStringList InputLines::history(int line) const
{
    return at(line).history;
}

std::optional<qsizetype> InputLines::wireSize(int line) const
{
    const std::optional<QByteArray> bytes = core::encodeText(m_encoding.encoding(), at(line).text);
    if (!bytes)
        return std::nullopt;
    return bytes->size();
}

void InputLines::setText(int line, const QString &text)
{
    Line &l = at(line);
    // Setting the text a line already holds, such as the entry stepHistory() just put there,
    // leaves the stepping where it is.
    if (l.text == text)
        return;
    l.text = text;
    // An edit starts the stepping afresh from the newest entry.
    l.step = l.history.size();
    emit textChanged(line, text);
}

void InputLines::send(int line)
{
    const QString text = at(line).text;
    if (m_binary && m_link.state().isDataMode()) {
        sendBinary(text);
        return;
    }
    const std::optional<QByteArray> bytes = encoded(text);
    if (!bytes)
        return;
    // Reached only after the encoding succeeded, so a refused text never enters the history.
    if (!m_link.state().isDataMode())
        remember(line, text);
    m_link.sendConsoleCommand(*bytes);
}

std::optional<QByteArray> InputLines::line1Bytes()
{
    return encoded(line1Text());
}

std::optional<QByteArray> InputLines::encoded(const QString &text)
{
    const core::TextEncoding encoding = m_encoding.encoding();
    QString refused;
    std::optional<QByteArray> bytes = core::encodeText(encoding, text, &refused);
    if (!bytes)
        m_link.warn(QStringLiteral("%1 cannot be sent in %2, the text encoding chosen under "
                                   "Setting / Option. Nothing was sent.\nChoose another "
                                   "encoding there, or remove the character.")
                        .arg(refused, core::textEncodingName(encoding)));
    return bytes;
}

void InputLines::remember(int line, const QString &text)
{
    if (text == m_lastHistoryText)
        return;
    Line &l = at(line);
    l.history.append(text);
    l.step = l.history.size();
    m_lastHistoryText = text;
    emit historyChanged(line);
}

void InputLines::sendBinary(const QString &text)
{
    QString offending;
    const std::optional<QByteArray> bytes = parseHexBytes(text, &offending);
    if (!bytes) {
        m_link.warn(QStringLiteral("Binary data: \"%1\" is not hexadecimal bytes.\nType each byte "
                                   "as two hexadecimal digits, with or without blanks between "
                                   "them (for example 41 42 0D 0A).")
                        .arg(offending));
        return;
    }
    // Blank text parses to no bytes: there is nothing to write and nothing to warn about.
    if (bytes->isEmpty())
        return;
    if (!m_link.writeDirect(*bytes)) {
        m_link.writeMessage(QStringLiteral("The port did not take the binary data."));
        return;
    }
    m_link.echoTyped(*bytes);
}

bool InputLines::stepHistory(int line, int direction)
{
    Line &l = at(line);
    // step runs from 0, the oldest entry, to history.size(), the draft. With three entries,
    // stepping back from the draft gives 2, 1, 0, and the next step back is refused.
    const qsizetype target = l.step + (direction < 0 ? -1 : 1);
    if (target < 0 || target > l.history.size())
        return false;
    // Saved only when leaving the draft position; otherwise a move between older entries would
    // overwrite the draft with one of them.
    if (l.step == l.history.size())
        l.draft = l.text;
    l.step = target;
    // Assigned directly, because setText() would put step back to history.size().
    l.text = target == l.history.size() ? l.draft : l.history.at(target);
    emit textChanged(line, l.text);
    return true;
}

bool InputLines::typesDirectly() const
{
    return m_link.state().commMode == engine::CommMode::Data2 && !m_binary;
}

bool InputLines::keyTyped(const QString &characters)
{
    if (!typesDirectly() || characters.isEmpty())
        return false;
    const std::optional<QByteArray> bytes = encoded(characters);
    if (!bytes || !m_link.writeDirect(*bytes))
        return false;
    // Echoed only once the port took the bytes, so the monitor shows no key that was not written.
    m_link.echoTyped(*bytes);
    return true;
}

void InputLines::keyReleased(int line)
{
    if (!typesDirectly())
        return;
    Line &l = at(line);
    const bool hadHistory = !l.history.isEmpty();
    l.history.clear();
    // Reset here because setText() returns early for a line that is already empty and would leave
    // step beyond the cleared history.
    l.step = 0;
    l.draft.clear();
    setText(line, QString());
    if (hadHistory)
        emit historyChanged(line);
}

void InputLines::setLine1(const QString &text)
{
    setText(1, text);
    requestFocus(1);
}

} // namespace zmt::console
