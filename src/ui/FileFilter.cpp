#include "ui/FileFilter.h"

#include <QRegularExpression>
#include <QStringList>

namespace zmt::ui {

QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        const QString bracketed = u'(' + patterns.join(u' ') + u')';
        // Qt reads the patterns from the brackets that end the description,
        // blank-separated: a list there with commas is written its way.
        QString description = parts[i];
        const qsizetype open = description.lastIndexOf(u'(');
        if (open >= 0 && description.endsWith(u')')) {
            const QStringList listed =
                description.sliced(open + 1, description.size() - open - 2)
                    .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
            if (listed == patterns)
                description = description.left(open).trimmed();
        }
        filters.append(description + u' ' + bracketed);
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace zmt::ui
