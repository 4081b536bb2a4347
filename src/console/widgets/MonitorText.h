#pragma once

#include <QString>
#include <QStringView>

class QTextCursor;
class QTextBlock;
class QTextDocument;

// The main monitor shows each line break of the traffic as one break of its
// text area, whatever the break was on the wire. So that the monitor can
// count and show its text as it was received, the kind of each break is kept
// in the state of the text block that the break ends: a CR LF counts two
// characters, a CR or an LF alone one. A break the user types is a CR LF, as
// every break the terminal writes itself.
namespace zmt::console {

enum class LineBreak : int {
    // A block's state before anyone sets it.
    CrLf = -1,
    Cr = 1,
    Lf = 2,
};

// Inserts `text` at the cursor, replacing its selection; each CR LF, lone CR
// and lone LF becomes one break of the document. Returns how many lone CRs
// and LFs were among them.
int insertReceived(QTextCursor &cursor, QStringView text);

LineBreak breakAfter(const QTextBlock &block);
void setBreakAfter(QTextBlock block, LineBreak kind);

// The lone CRs and LFs of the document.
int loneBreaks(const QTextDocument &document);

// The first `limit` characters of the document's text as received, each
// break as its own characters.
QString receivedText(const QTextDocument &document, qsizetype limit);

} // namespace zmt::console
