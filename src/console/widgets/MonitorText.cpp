#include "console/widgets/MonitorText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace zmt::console {
namespace {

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

// One insert for the whole text, each break as the '\n' that Qt makes a
// block break of (the text holds no other: it is Latin-1 or the terminal's
// own): a frame's worth of traffic is thousands of lines, and an insert per
// line costs the document several times as much. The kinds are set after.
// A split block keeps its state in the part before the cursor, so the break
// that ended it moves on to the last new block; a new block is CrLf until
// set, so of the others only the lone breaks are set.
int insertReceived(QTextCursor &cursor, QStringView text)
{
    cursor.removeSelectedText();
    QString joined;
    joined.reserve(text.size());
    // The lone breaks, by their number among the text's breaks.
    std::vector<std::pair<int, LineBreak>> lone;
    int breaks = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        joined += text.sliced(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        else
            lone.emplace_back(breaks, c == QLatin1Char('\r') ? LineBreak::Cr : LineBreak::Lf);
        joined += QLatin1Char('\n');
        ++breaks;
        start = i + 1;
    }
    joined += text.sliced(start);
    if (joined.isEmpty())
        return 0;
    QTextBlock block = cursor.block();
    const int endedBefore = block.userState();
    cursor.insertText(joined);
    if (breaks == 0)
        return 0;
    setBreakAfter(block, LineBreak::CrLf);
    int number = 0;
    for (const auto &[at, kind] : lone) {
        for (; number < at; ++number)
            block = block.next();
        setBreakAfter(block, kind);
    }
    cursor.block().setUserState(endedBefore);
    return int(lone.size());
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
