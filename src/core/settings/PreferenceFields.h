#pragma once

#include "core/settings/Preferences.h"

#include <variant>
#include <vector>

namespace settings {

// One option key with the Preferences field that holds it.
template <typename Key, typename Value>
struct PreferenceField
{
    const Key &key;
    Value Preferences::*field;
    // A switch of what pages load: a change makes every page load again.
    bool content = false;
};

using AnyPreferenceField = std::variant<PreferenceField<BoolKey, bool>, PreferenceField<IntKey, int>,
                                        PreferenceField<TextKey, QString>>;

// Every option key the main window holds, in the order it reads them (a first start writes the
// missing ones back in this order). Reading the preferences and the options dialog both go
// through this one table.
const std::vector<AnyPreferenceField> &preferenceFields();

// Reads every key of the table into `preferences`; true when a content switch changed.
bool readPreferences(Preferences &preferences);

} // namespace settings
