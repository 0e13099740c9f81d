#include "Association.h"

#include "DesktopEntry.h"
#include "MimeAppsList.h"
#include "platform/FileReplace.h"
#include "platform/RegistryStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

// The icon lives in this library's resource file; a static library's resources must be
// registered before the first lookup.
static void registerAssociationResources()
{
    Q_INIT_RESOURCE(association);
}

namespace association {

namespace {

const QString kVerb = QStringLiteral("POMELO");
const QString kVerbText = QStringLiteral("Pomelo");
const QString kOpenVerb = QStringLiteral("open");
const int kIconSizes[] = {16, 22, 32};

using ListEdit = QByteArray (*)(const QByteArray &text, const QList<QByteArray> &types, const QByteArray &desktopId);

QString shellKey(const HandledClassLayout &layout)
{
    return layout.classKey + QLatin1String("\\shell");
}

// Each extension key of the class points at the class key.
bool writeExtensionKeys(platform::RegistryStore &store, const HandledClassLayout &layout)
{
    bool written = true;
    for (const QString &extension : layout.extensionKeys) {
        QList<std::pair<QString, QString>> values{{QString(), layout.classKey}};
        if (!layout.contentType.isEmpty())
            values.append({QStringLiteral("Content Type"), layout.contentType});
        written = store.writeValues(extension, values) && written;
    }
    return written;
}

// The file's bytes; nothing when it exists and cannot be read. A missing file reads as empty.
std::optional<QByteArray> readIfAny(const QString &path)
{
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Puts the bytes in place unless the file holds them already; false when it cannot.
bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    const std::optional<QByteArray> current = readIfAny(path);
    if (current == bytes && QFileInfo(path).isFile())
        return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return !platform::replaceFile(path, bytes);
}

// The desktop's list of defaults changed by `edit` for the classes' types, in one write; false
// when it cannot be read or written.
bool editMimeAppsList(const QString &path, ListEdit edit, const QList<HandledClassLayout> &layouts)
{
    const std::optional<QByteArray> text = readIfAny(path);
    if (!text)
        return false;
    QList<QByteArray> types;
    for (const HandledClassLayout &layout : layouts) {
        for (const QString &type : layout.desktopTypes)
            types.append(type.toUtf8());
    }
    const QByteArray edited = edit(*text, types, DesktopId.toUtf8());
    return edited == *text || writeIfChanged(path, edited);
}

QString iconPath(const QString &iconsFolder, int size)
{
    return QStringLiteral("%1/%2x%2/apps/pomelo.png").arg(iconsFolder).arg(size);
}

void installIcons(const QString &iconsFolder)
{
    registerAssociationResources();
    for (const int size : kIconSizes) {
        QFile icon(QStringLiteral(":/association/pomelo-%1.png").arg(size));
        if (icon.open(QIODevice::ReadOnly))
            writeIfChanged(iconPath(iconsFolder, size), icon.readAll());
    }
}

QString registryCommand(const QString &programPath)
{
    return QLatin1Char('"') + programPath + QLatin1String("\" %1");
}

// The key opened with create-if-missing holds another default than `expected`.
bool defaultDiffers(platform::RegistryStore &store, const QString &key, const QString &expected)
{
    if (!store.keyExists(key) && !store.createKey(key))
        return false;
    return store.readValue(key, QString()).value_or(QString()) != expected;
}

// The types of every class the store now gives to Pomelo. Read only: unlike the check the
// options show, this leaves no empty key behind.
QStringList handledTypes(const platform::RegistryStore &store)
{
    const auto holds = [&store](const QString &key, const QString &expected) {
        return store.readValue(key, QString()).value_or(QString()) == expected;
    };
    QStringList types;
    for (const HandledClassLayout &layout : handledClasses()) {
        const bool extensionsPointHere = std::all_of(
            layout.checkedKeys.cbegin(), layout.checkedKeys.cend(),
            [&](const QString &extension) { return holds(extension, layout.classKey); });
        if (extensionsPointHere && holds(shellKey(layout), kVerb))
            types += layout.desktopTypes;
    }
    return types;
}

// Pomelo's verb as the class's default, with its command line; the extension keys pointing at
// the class key; the class's shell extension or DDE key gone. False when a step did not go through.
bool writeClassKeys(platform::RegistryStore &store, const HandledClassLayout &layout, const QString &programPath)
{
    const QString shell = shellKey(layout);
    const QString verb = shell + QLatin1Char('\\') + kVerb;
    bool written = writeExtensionKeys(store, layout);
    written = store.writeValue(shell, QString(), kVerb) && written;
    written = store.writeValue(verb, QString(), kVerbText) && written;
    written = store.writeValue(verb + QLatin1String("\\command"), QString(), registryCommand(programPath)) && written;
    if (!layout.deletedOnRegister.isEmpty())
        written = store.deleteKey(layout.deletedOnRegister) && written;
    return written;
}

// pomelo.desktop for the program and the types the store gives it, and Pomelo's icon; the
// entry's path when it cannot be written, otherwise empty.
QString writeDesktopEntry(const Places &places)
{
    const QString entry = places.applicationsFolder + QLatin1Char('/') + DesktopId;
    installIcons(places.iconsFolder);
    return writeIfChanged(entry, desktopEntry(places.programPath, handledTypes(places.classesRoot))) ? QString() : entry;
}

// The classes given to Pomelo: the store's keys of each, then pomelo.desktop once, then (when
// `claimDefaults`) the desktop's defaults for all their types in one edit.
Outcome registerClasses(const QList<HandledClassLayout> &layouts, const Places &places, bool claimDefaults)
{
    Outcome outcome;
    for (const HandledClassLayout &layout : layouts)
        outcome.storeWritten = writeClassKeys(places.classesRoot, layout, places.programPath) && outcome.storeWritten;
    // A default naming an entry that is not there would hand the class to nobody.
    outcome.desktopUnwritten = writeDesktopEntry(places);
    if (claimDefaults && outcome.desktopUnwritten.isEmpty()
        && !editMimeAppsList(places.mimeAppsList, withDefaultApplication, layouts))
        outcome.desktopUnwritten = places.mimeAppsList;
    return outcome;
}

// The classes back to their "open" verb; the desktop's defaults for their types given up in one
// edit, and pomelo.desktop, where it is, rewritten once for the types it keeps.
Outcome restoreClasses(const QList<HandledClassLayout> &layouts, const Places &places)
{
    Outcome outcome;
    for (const HandledClassLayout &layout : layouts) {
        outcome.storeWritten = writeExtensionKeys(places.classesRoot, layout) && outcome.storeWritten;
        outcome.storeWritten =
            places.classesRoot.writeValue(shellKey(layout), QString(), kOpenVerb) && outcome.storeWritten;
    }
    const QString entry = places.applicationsFolder + QLatin1Char('/') + DesktopId;
    if (!editMimeAppsList(places.mimeAppsList, withoutDefaultApplication, layouts))
        outcome.desktopUnwritten = places.mimeAppsList;
    else if (QFileInfo::exists(entry)
             && !writeIfChanged(entry, desktopEntry(places.programPath, handledTypes(places.classesRoot))))
        outcome.desktopUnwritten = entry;
    return outcome;
}

} // namespace

Places currentPlaces(platform::RegistryStore &classesRoot, const QString &programPath)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return {classesRoot, programPath, dataHome + QLatin1String("/applications"), dataHome + QLatin1String("/icons/hicolor"),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1String("/mimeapps.list")};
}

Outcome RegisterAssociation(HandledClass handledClass, const Places &places)
{
    return registerClasses({layoutOf(handledClass)}, places, true);
}

Outcome RestoreAssociation(HandledClass handledClass, const Places &places)
{
    return restoreClasses({layoutOf(handledClass)}, places);
}

bool IsAssociated(HandledClass handledClass, platform::RegistryStore &classesRoot)
{
    const HandledClassLayout &layout = layoutOf(handledClass);
    const QString shell = shellKey(layout);
    if (layout.checkedKeys.isEmpty())
        return !defaultDiffers(classesRoot, shell, kVerb);
    for (const QString &extension : layout.checkedKeys) {
        if (defaultDiffers(classesRoot, extension, layout.classKey) || defaultDiffers(classesRoot, shell, kVerb))
            return false;
    }
    return true;
}

Outcome RegisterDefaultBrowser(const Places &places)
{
    return registerClasses(handledClasses(), places, true);
}

Outcome RefreshDefaultBrowser(const Places &places)
{
    return registerClasses(handledClasses(), places, false);
}

Outcome RestoreDefaultBrowser(const Places &places)
{
    return restoreClasses(handledClasses(), places);
}

bool RemoveDesktopEntry(const Places &places)
{
    for (const int size : kIconSizes)
        QFile::remove(iconPath(places.iconsFolder, size));
    const QString entry = places.applicationsFolder + QLatin1Char('/') + DesktopId;
    return QFile::remove(entry) || (!QFileInfo(entry).exists() && !QFileInfo(entry).isSymLink());
}

bool IsDefaultBrowser(platform::RegistryStore &classesRoot)
{
    const QList<HandledClassLayout> &classes = handledClasses();
    return std::all_of(classes.begin(), classes.end(),
                       [&](const HandledClassLayout &layout) { return IsAssociated(layout.handledClass, classesRoot); });
}

Outcome RegisterAssociation(HandledClass handledClass)
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    return RegisterAssociation(handledClass, currentPlaces(classesRoot, QCoreApplication::applicationFilePath()));
}

Outcome RestoreAssociation(HandledClass handledClass)
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    return RestoreAssociation(handledClass, currentPlaces(classesRoot, QCoreApplication::applicationFilePath()));
}

bool IsAssociated(HandledClass handledClass)
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    return IsAssociated(handledClass, classesRoot);
}

Outcome RegisterDefaultBrowser()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    return RegisterDefaultBrowser(currentPlaces(classesRoot, QCoreApplication::applicationFilePath()));
}

bool IsDefaultBrowser()
{
    platform::RegistryStore classesRoot(platform::Hive::ClassesRoot);
    return IsDefaultBrowser(classesRoot);
}

QString desktopUnwrittenText(const QString &path)
{
    return QStringLiteral("无法写入“%1”，桌面的默认浏览器设置未能更改。").arg(QDir::toNativeSeparators(path));
}

} // namespace association
