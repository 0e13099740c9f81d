/*
 * Rereads the option values and announces the outcome.
 */
#include "PreferenceStore.h"

#include "PreferenceFields.h"

namespace settings {

void PreferenceStore::load()
{
    // Starting from a copy keeps PageDownloadOptions, which the table does not read.
    Preferences read = m_values;
    const bool contentChanged = readPreferences(read);
    const bool differs = !(read == m_values);
    m_values = read;
    if (differs)
        emit changed();
    emit loaded(contentChanged);
}

} // namespace settings
