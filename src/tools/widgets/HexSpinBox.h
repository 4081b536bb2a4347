#pragma once

#include <QSpinBox>

namespace zmt::tools {

// A byte value in two upper-case hexadecimal digits ("0A", "FF"); typed in
// either case.
class HexSpinBox : public QSpinBox
{
    Q_OBJECT
public:
    explicit HexSpinBox(QWidget *parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString &text) const override;
    QValidator::State validate(QString &text, int &pos) const override;
};

} // namespace zmt::tools
