#pragma once

// Sets what the web engine needs from the process environment before the application object
// exists: no sandbox when running as root (the engine refuses to start otherwise), software
// rendering without background traffic, composed in software too and with the window system's
// OpenGL left unloaded, the engine's own texts (error pages, the source view) in Simplified
// Chinese whatever the system's language, and the program's own scheme for its pages. Variables
// the user has set stay as they are, except that the engine's language is added to flags that
// name none.
void prepareWebEngineEnvironment();

// The same, with the caller saying whether the process runs as root.
void prepareWebEngineEnvironment(bool runningAsRoot);
