#pragma once

// What the history store last found of its file.
enum class HistoryFileState {
    Ready,       // open and written as visits come
    Locked,      // another program holds the file: left alone, visits wait and are tried again
    MovedAside,  // the file was damaged: kept under another name, a new file took its place
    Unavailable, // the file cannot be made or opened (a folder that cannot be written):
                 // visits wait in memory and are tried again
};
