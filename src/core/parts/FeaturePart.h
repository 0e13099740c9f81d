#pragma once

namespace settings { struct Preferences; }

// A feature of the main window (bars, page commands, recent pages, the side bar, …) as the
// start and close sequences see it. The main window builds every part once and calls these
// hooks in the sequences' order; a part takes only the hooks it needs.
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
    // The deferred start has ended: the first pages are open.
    virtual void startEnded() {}
    // The program is closing for real, after the open pages were dealt with.
    virtual void closing() {}
};
