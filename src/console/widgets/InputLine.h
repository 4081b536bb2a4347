#pragma once

#include <QComboBox>

namespace zmt::console {

class InputLines;

// One command input line: an editable field that shows the line's text and
// offers its history, in the order added, through the arrow keys and the
// drop-down list. Enter, with any modifier, runs the line's send action; a
// double-click empties it. In the second data mode the keys typed go
// straight to the port (see InputLines).
class InputLine : public QComboBox
{
    Q_OBJECT
public:
    InputLine(InputLines &lines, int line, QWidget *parent = nullptr);

    int number() const { return m_line; }

signals:
    // Enter was pressed: the panel runs the send action.
    void sendRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showText(const QString &text);
    void showHistory();
    void takeFocus();

    InputLines &m_lines;
    int m_line;
};

} // namespace zmt::console
