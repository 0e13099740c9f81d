#include "RestoreSet.h"

#include "platform/RegistryStore.h"

namespace setup {

namespace {

struct RestoreValue
{
    const char *key;
    const char *name; // "" is the key's default value
    const char *data;
};

constexpr RestoreValue kRestoreSet[] = {
    {".htm", "", "htmlfile"},
    {".htm", "Content Type", "text/html"},
    {".html", "", "htmlfile"},
    {".html", "Content Type", "text/html"},
    {"htmlfile\\shell", "", "open"},
    {".url", "", "InternetShortcut"},
    {"InternetShortcut\\shell", "", "open"},
    {"http\\shell", "", "open"},
    {"https\\shell", "", "open"},
    {"ftp\\shell", "", "open"},
};

} // namespace

bool writeRestoreSet(platform::RegistryStore &classesRoot)
{
    bool allWritten = true;
    for (const RestoreValue &value : kRestoreSet) {
        allWritten = classesRoot.writeValue(QLatin1String(value.key), QLatin1String(value.name),
                                            QLatin1String(value.data))
                     && allWritten;
    }
    return allWritten;
}

} // namespace setup
