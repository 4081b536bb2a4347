#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zmt::ui {
class DisplayPacer;
}
namespace zmt::console {

class DataFrameCounter;
class InputLine;
class InputLines;

// The four command input lines below the monitors, each with its clear and
// send buttons (lines 1 and 2 with their size counters), the binary input
// switch for the data modes, and the count of the data frames received.
class InputLinesPanel : public QWidget
{
    Q_OBJECT
public:
    InputLinesPanel(InputLines &lines, DataFrameCounter &frames, ui::DisplayPacer &pacer,
                    QWidget *parent = nullptr);

    // Lines are numbered 1 to 4.
    InputLine *line(int line) const { return m_lines.at(size_t(line - 1)); }
    QPushButton *sendButton(int line) const { return m_send.at(size_t(line - 1)); }
    QToolButton *clearButton(int line) const { return m_clear.at(size_t(line - 1)); }
    // Lines 1 and 2 only.
    QLineEdit *sizeCounter(int line) const { return m_counters.at(size_t(line - 1)); }
    QCheckBox *binaryInput() const { return m_binary; }
    QLineEdit *frameCount() const { return m_frameCount; }
    QLineEdit *frameBytes() const { return m_frameBytes; }

    // What the tools need of line 1 (see InputLines).
    QString line1Text() const;
    void setLine1(const QString &text);

    // As the line's send button; nothing while the button is disabled.
    void transmit(int line);
    void clearLine(int line);

private:
    QWidget *buildFrameCount(ui::DisplayPacer &pacer);

    InputLines &m_model;
    DataFrameCounter &m_frames;
    std::array<InputLine *, 4> m_lines{};
    std::array<QPushButton *, 4> m_send{};
    std::array<QToolButton *, 4> m_clear{};
    std::array<QLineEdit *, 2> m_counters{};
    QCheckBox *m_binary = nullptr;
    QLineEdit *m_frameCount = nullptr;
    QLineEdit *m_frameBytes = nullptr;
};

} // namespace zmt::console
