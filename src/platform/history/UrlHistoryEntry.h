#pragma once

#include <QDateTime>
#include <QString>

// One visited address as the URL history store keeps it.
struct UrlHistoryEntry
{
    QString url;
    QString title;
    QDateTime lastVisited;
    QDateTime lastUpdated;
    QDateTime expires;
};
