#pragma once

#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QRadioButton;
class QSpinBox;

namespace zmt::core {
class EncodingRule;
}
namespace zmt::tools {

class HexSpinBox;

// The transmission data auto assignment dialog of "Generate Tx data": a data
// size of 0 to 255 bytes and either one character, by its code, or random
// characters. Size and code can be typed in hexadecimal or decimal; the two
// fields follow each other. The choices stay as the user left them. A code is
// a byte on the wire: the character shown is the one the terminal's text
// encoding reads from it.
class TxDataDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TxDataDialog(const core::EncodingRule &encoding, QWidget *parent = nullptr);

    // The text "@DT" carries for the current choices (random characters are
    // drawn anew at each call): "0A" and ten "P" for the defaults. Nothing,
    // with the reason in *refusal, for a code the encoding reads no
    // character from.
    std::optional<QString> generate(QString *refusal = nullptr) const;

    QSpinBox *sizeSpin() const { return m_size; }
    HexSpinBox *sizeHexSpin() const { return m_sizeHex; }
    QSpinBox *codeSpin() const { return m_code; }
    HexSpinBox *codeHexSpin() const { return m_codeHex; }
    QRadioButton *oneCharacterButton() const { return m_oneCharacter; }
    QRadioButton *randomButton() const { return m_random; }
    QLabel *characterLabel() const { return m_character; }

private:
    void showCharacter();
    void pair(QSpinBox *decimal, HexSpinBox *hex);

    const core::EncodingRule &m_encoding;
    QSpinBox *m_size;
    HexSpinBox *m_sizeHex;
    QRadioButton *m_oneCharacter;
    QRadioButton *m_random;
    QSpinBox *m_code;
    HexSpinBox *m_codeHex;
    QLabel *m_character;
};

} // namespace zmt::tools
