#pragma once

#include "core/settings/Preferences.h"

#include <QObject>

namespace settings {

// The one owner of the option values the main window works with. Everyone reads them through
// values(); a change goes through set() or, for all keys at once, load(). Listeners learn of
// every change through `changed`, and of a new reading of the keys through `loaded`.
class PreferenceStore : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const Preferences &values() const { return m_values; }

    template <typename Value> void set(Value Preferences::*field, const Value &value)
    {
        if (m_values.*field == value)
            return;
        m_values.*field = value;
        emit changed();
    }

    // Reads every option key anew (at the end of the start and after the options dialog wrote
    // its keys).
    void load();

signals:
    void changed();
    // After load(): `contentChanged` when a switch of what pages load changed.
    void loaded(bool contentChanged);

private:
    Preferences m_values;
};

} // namespace settings
