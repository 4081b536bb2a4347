#include "console/widgets/MonitorText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace zmt::console {
namespace {

// A split block keeps its state in the part before the cursor, so the new
// break's kind goes there and the break that ended the block moves on with
// the part after it.
void insertBreak(QTextCursor &cursor, LineBreak kind)
{
    QTextBlock before = cursor.block();
    const int endedBefore = before.userState();
    cursor.insertBlock();
    setBreakAfter(before, kind);
    cursor.block().setUserState(endedBefore);
}

QLatin1String breakText(LineBreak kind)
{
    switch (kind) {
    case LineBreak::Cr:
        return QLatin1String("\r");
    case LineBreak::Lf:
        return QLatin1String("\n");
    case LineBreak::CrLf:
        break;
    }
    return QLatin1String("\r\n");
}

} // namespace

int insertReceived(QTextCursor &cursor, QStringView text)
{
    cursor.removeSelectedText();
    int lone = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        if (i > start)
            cursor.insertText(text.sliced(start, i - start).toString());
        LineBreak kind = c == QLatin1Char('\r') ? LineBreak::Cr : LineBreak::Lf;
        if (kind == LineBreak::Cr && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            kind = LineBreak::CrLf;
            ++i;
        }
        lone += kind != LineBreak::CrLf ? 1 : 0;
        insertBreak(cursor, kind);
        start = i + 1;
    }
    if (start < text.size())
        cursor.insertText(text.sliced(start).toString());
    return lone;
}

LineBreak breakAfter(const QTextBlock &block)
{
    const int state = block.userState();
    return state == int(LineBreak::Cr) || state == int(LineBreak::Lf) ? LineBreak(state)
                                                                      : LineBreak::CrLf;
}

void setBreakAfter(QTextBlock block, LineBreak kind)
{
    block.setUserState(int(kind));
}

int loneBreaks(const QTextDocument &document)
{
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid() && block.next().isValid();
         block = block.next())
        count += breakAfter(block) != LineBreak::CrLf ? 1 : 0;
    return count;
}

QString receivedText(const QTextDocument &document, qsizetype limit)
{
    QString text;
    for (QTextBlock block = document.begin(); block.isValid() && text.size() < limit;
         block = block.next()) {
        text += block.text();
        if (block.next().isValid())
            text += breakText(breakAfter(block));
    }
    return text.left(limit);
}

} // namespace zmt::console
