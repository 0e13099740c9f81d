#pragma once

namespace settings { struct Preferences; }

// A feature of the main window (bars, page commands, recent pages, the side bar, …) as the
// start and close sequences see it. The main window builds every part once, with the same
// services, and calls these hooks in the sequences' order; a part takes only the hooks it needs.
class FeaturePart
{
public:
    virtual ~FeaturePart() = default;

    // The main window has been built; the settings that shape it are read now.
    virtual void created() {}
    // The first stage of the deferred start, once the window shows.
    virtual void backgroundStart() {}
    // The options were read anew, at the end of the start and after the options change.
    virtual void preferencesLoaded(const settings::Preferences &) {}
    // The start opens the pages kept from the last run: after the command line's target,
    // before the home page.
    virtual void reopenPages() {}
    // The deferred start has ended: the first pages are open.
    virtual void startEnded() {}
    // The start's questions, once its first pages were asked for, so that they load while the
    // user reads.
    virtual void askAtStart() {}
    // The user asked to close, the session is not ending: a part with work that closing would
    // lose may ask the user, and keep the program open by answering false. Asked before every
    // other question of the close.
    virtual bool mayClose() { return true; }
    // Closing is decided: the open pages are about to close, and nothing they do on the way
    // may change what was kept of them.
    virtual void closeDecided() {}
    // The program is closing for real, after the open pages were dealt with.
    virtual void closing() {}
};
