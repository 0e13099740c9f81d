#pragma once

#include <QList>
#include <QString>

// One entry of a bookmark tree as bookmark files and the Favorites folder both hold it: a
// folder with its entries in order, or a favorite with its address.
struct BookmarkItem
{
    bool folder = false;
    QString title;
    QString url;
    // Seconds since 1970 when the entry was added; 0 when unknown.
    qint64 addDate = 0;
    QList<BookmarkItem> children;
};
