#pragma once

#include <QByteArray>
#include <QStringList>

// How the engine draws its pages and Qt composes them: the process environment that says so.
// Each value is null when its variable is not set.
struct DrawingEnvironment
{
    QByteArray chromiumFlags;    // QTWEBENGINE_CHROMIUM_FLAGS
    QByteArray quickBackend;     // QT_QUICK_BACKEND
    QByteArray xcbGlIntegration; // QT_XCB_GL_INTEGRATION
    bool operator==(const DrawingEnvironment &) const = default;
};

// The environment to start the engine with, from the hardware render devices found
// (/dev/dri/renderD*) and the environment the user gave. The rule:
// - A variable the user set stays as it is, even when empty.
// - The engine's flags, unless the user gave some: no background traffic and no first-run work;
//   and, on a machine without a render device, pages drawn in software (--disable-gpu).
// - Pages drawn in software, by these flags or the user's, are composed in software too
//   (QT_QUICK_BACKEND=software): through OpenGL the main window would become an OpenGL window,
//   made anew as its first page shows, and without a graphics card every frame of it would be
//   rasterised on the processor.
// - With nothing drawn through OpenGL, the window system's OpenGL is left unloaded
//   (QT_XCB_GL_INTEGRATION=none): without a graphics card its driver is a software rasteriser
//   that takes about as long to load as the engine's own libraries.
// - Where a render device exists and the user said nothing, the engine draws on the graphics
//   card and Qt composes through OpenGL, as both do by default.
DrawingEnvironment drawingEnvironment(const QStringList &renderDevices, const DrawingEnvironment &user);
