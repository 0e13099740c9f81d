#pragma once

#include <QStringList>

// Sets what the web engine needs from the process environment before the application object
// exists: no sandbox when running as root (the engine refuses to start otherwise), no background
// traffic, drawing and composing as drawingEnvironment decides from the render devices found
// (in software, with the window system's OpenGL left unloaded, on a machine without one), the
// engine's own texts (error pages, the source view) in Simplified Chinese whatever the system's
// language, and the program's own scheme for its pages. Variables the user has set stay as they
// are, except that the engine's language is added to flags that name none.
void prepareWebEngineEnvironment();

// The same, with the caller saying whether the process runs as root and which render devices
// there are.
void prepareWebEngineEnvironment(bool runningAsRoot, const QStringList &renderDevices);
