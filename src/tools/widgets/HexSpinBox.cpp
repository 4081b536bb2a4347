/*
 * Makes a spin box show, read and check its value as two hexadecimal digits.
 */
#include "tools/widgets/HexSpinBox.h"

namespace zmt::tools {

HexSpinBox::HexSpinBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, 0xFF);
    setDisplayIntegerBase(16);
}

QString HexSpinBox::textFromValue(int value) const
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

int HexSpinBox::valueFromText(const QString &text) const
{
    return text.trimmed().toInt(nullptr, 16);
}

QValidator::State HexSpinBox::validate(QString &text, int &) const
{
    const QString digits = text.trimmed();
    // An emptied field stays open to typing instead of being refused.
    if (digits.isEmpty())
        return QValidator::Intermediate;
    bool ok = false;
    const int value = digits.toInt(&ok, 16);
    // The length counts as well as the value: "0FF" parses to 255 but has three digits.
    if (!ok || digits.size() > 2)
        return QValidator::Invalid;
    // Two characters can still fall outside the range: "-1" parses to -1 and is left Intermediate.
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable
                                                    : QValidator::Intermediate;
}

} // namespace zmt::tools
