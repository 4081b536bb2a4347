/*
 * Builds the caption; a negative Row means no model is selected, and Name and linkKind are then
 * not looked at.
 */
#include "core/WindowCaption.h"

namespace zmt::core {

QString windowCaption(const QString &captionBase, const TCurrentModel &model)
{
    if (model.Row < 0)
        return captionBase;
    const QString caption = captionBase + QStringLiteral(" for ") + model.Name;
    return model.linkKind == LinkKind::TcpIp ? caption + QStringLiteral(" ( Uses TCP/IP )")
                                             : caption;
}

} // namespace zmt::core
