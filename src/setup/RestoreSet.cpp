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

void writeRestoreSet(platform::RegistryStore &classesRoot)
{
    for (const RestoreValue &value : kRestoreSet) {
        classesRoot.writeValue(QLatin1String(value.key), QLatin1String(value.name),
                               QLatin1String(value.data));
    }
}

} // namespace setup
