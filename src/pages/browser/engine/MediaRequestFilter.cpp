/*
 * Blocks audio and video requests while media is not allowed.
 */
#include "MediaRequestFilter.h"

void MediaRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!m_mediaAllowed && info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMedia)
        info.block(true);
}
