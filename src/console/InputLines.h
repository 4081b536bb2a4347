#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zmt::core {
class EncodingRule;
}
namespace zmt::engine {
class FeatureLink;
}

namespace zmt::console {

// The four command input lines below the monitors: their texts, their
// histories and the send action. Lines are numbered 1 to 4.
//
// In command mode a line's text is queued as one command and remembered in
// the line's history unless it is the text remembered last by any line
// (`LastHistoryText`), so a command repeated, or repeated from another
// line, is remembered once. In the data modes the text is queued as data
// and nothing is remembered; with binary input on, the text is read as
// hexadecimal byte pairs instead and those bytes go to the port as they are.
// In the second data mode each key typed goes to the port at once and the
// line is emptied when the key is released.
//
// Text goes on the wire in the terminal's text encoding. A line holding a
// character the encoding cannot hold is refused whole, with a warning that
// names the character: nothing of it is sent, queued or remembered.
class InputLines : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLineCount = 4;

    InputLines(engine::FeatureLink &link, const core::EncodingRule &encoding,
               QObject *parent = nullptr);

    QString text(int line) const;
    // The user's edit, or a text put into the line; the history stays.
    void setText(int line, const QString &text);
    QStringList history(int line) const;
    // The bytes the line's text takes on the wire; nothing while it holds a
    // character the encoding cannot hold. "Data size" shows it.
    std::optional<qsizetype> wireSize(int line) const;
    QString LastHistoryText() const { return m_lastHistoryText; }

    // Runs the line's send action with its current text, taken unchanged.
    void send(int line);
    // Empties the line (double-click, clear button, menu); the history stays.
    void clear(int line) { setText(line, QString()); }

    // The history, stepped with the arrow keys: towards older entries and
    // back to the newer ones, ending at the text the user was typing when
    // the stepping began. False when there is nothing further that way.
    bool stepHistory(int line, int direction);

    // Hexadecimal byte pairs in place of text in the data modes.
    bool binaryInput() const { return m_binary; }
    void setBinaryInput(bool on) { m_binary = on; }

    // A key typed in a line. In the second data mode (text input) the
    // characters go to the port at once; true when they did.
    bool keyTyped(const QString &characters);
    // A key released in a line: in the second data mode (text input) the
    // line loses its text and its history.
    void keyReleased(int line);

    // What the tools need of line 1: its text, and the bytes it sends, or
    // nothing after the user was warned of a character it cannot send.
    QString line1Text() const { return text(1); }
    std::optional<QByteArray> line1Bytes();
    // Line 1 takes the text and the keyboard, its caret at the end.
    void setLine1(const QString &text);
    // The line takes the keyboard, its caret at the end.
    void requestFocus(int line) { emit focusRequested(line); }

signals:
    void textChanged(int line, const QString &text);
    // wireSize() changed: the text did, or the encoding.
    void wireSizeChanged(int line);
    void historyChanged(int line);
    // The line takes the keyboard focus, its insertion point at the end.
    void focusRequested(int line);

private:
    struct Line
    {
        QString text;
        QStringList history;
        // The entry the stepping shows; history.size() when none.
        qsizetype step = 0;
        QString draft;
    };
    Line &at(int line);
    const Line &at(int line) const;
    bool typesDirectly() const;
    void remember(int line, const QString &text);
    void sendBinary(const QString &text);
    // The text's bytes, or nothing after warning the user.
    std::optional<QByteArray> encoded(const QString &text);

    engine::FeatureLink &m_link;
    const core::EncodingRule &m_encoding;
    std::array<Line, kLineCount> m_lines;
    QString m_lastHistoryText;
    bool m_binary = false;
};

} // namespace zmt::console
