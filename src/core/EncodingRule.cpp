/*
 * Keeps the chosen encoding and signals listeners only when it differs.
 */
#include "core/EncodingRule.h"

namespace zmt::core {

void EncodingRule::setEncoding(TextEncoding encoding)
{
    if (encoding == m_encoding)
        return;
    m_encoding = encoding;
    emit changed(encoding);
}

} // namespace zmt::core
