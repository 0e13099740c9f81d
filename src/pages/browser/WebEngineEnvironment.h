#pragma once

// Sets what the web engine needs from the process environment before the application object
// exists: no sandbox when running as root (the engine refuses to start otherwise), and
// software rendering without background traffic. Variables the user has set stay as they are.
void prepareWebEngineEnvironment();

// The same, with the caller saying whether the process runs as root.
void prepareWebEngineEnvironment(bool runningAsRoot);
