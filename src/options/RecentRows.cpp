#include "RecentRows.h"

namespace options {

QList<QByteArray> RecentsFileLines(const QList<saved::RecentEntry> &rows)
{
    QList<QByteArray> lines;
    lines.reserve(2 * rows.size());
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        lines.append(row->titleLine);
        lines.append(row->addressLine);
    }
    return lines;
}

} // namespace options
