/*
 * Settles three values in a fixed order, each resting on the one before: the engine's flags, the
 * Qt Quick backend, then the window system's OpenGL.
 */
#include "DrawingEnvironment.h"

namespace {

const QByteArray QuietFlags = "--disable-background-networking --disable-component-update --no-first-run";
const QByteArray SoftwareFlag = "--disable-gpu";
const QByteArray Software = "software";

} // namespace

DrawingEnvironment drawingEnvironment(const QStringList &renderDevices, const DrawingEnvironment &user)
{
    DrawingEnvironment chosen = user;
    if (chosen.chromiumFlags.isNull())
        chosen.chromiumFlags = renderDevices.isEmpty() ? SoftwareFlag + ' ' + QuietFlags : QuietFlags;
    // Compares whole flags, so a longer one that merely begins with --disable-gpu does not count.
    const bool pagesInSoftware = chosen.chromiumFlags.split(' ').contains(SoftwareFlag);
    if (pagesInSoftware && chosen.quickBackend.isNull())
        chosen.quickBackend = Software;
    // Any other backend the user chose may still need OpenGL, so the integration is then left
    // alone.
    if (pagesInSoftware && chosen.quickBackend == Software && chosen.xcbGlIntegration.isNull())
        chosen.xcbGlIntegration = "none";
    return chosen;
}
