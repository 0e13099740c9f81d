/*
 * Reads and writes the options in one section of an ini file. ReadSetting looks at the held values
 * first, then at the file, and otherwise returns the default and stores it. Writes pass through
 * writeValues, which holds the values in memory when the file refuses them, so that later reads
 * still see them. Between StartGatheringDefaults and EndGatheringDefaults, missing defaults are
 * collected to go out in one write.
 */
#include "Settings.h"

#include "platform/ProfileFile.h"
#include "platform/WriteFailure.h"

#include <QCoreApplication>
#include <QHash>

namespace settings {

namespace {

const QString kSection = QStringLiteral("Pomelo Settings");
const QString kFileName = QStringLiteral("pomelo.ini");

QString &appFolder()
{
    static QString folder;
    return folder;
}

// Values the file refused, by key in lower case (keys match regardless of case).
QHash<QString, QString> &heldValues()
{
    static QHash<QString, QString> values;
    return values;
}

using Values = QList<std::pair<QString, QString>>;

// The defaults written back for missing keys while they are gathered, in the order read.
struct Gathered
{
    bool gathering = false;
    Values defaults;
};

Gathered &gathered()
{
    static Gathered state;
    return state;
}

platform::ProfileFile settingsFile()
{
    return platform::ProfileFile(AppFolder() + kFileName);
}

// The gathered defaults go with every write: the file is replaced once for all of them.
void writeValues(Values values)
{
    Values &defaults = gathered().defaults;
    // Defaults come first, so a value written explicitly for the same key follows its default in
    // the list.
    values = defaults + values;
    platform::ProfileFile file = settingsFile();
    if (file.setValues(kSection, values)) {
        for (const auto &[key, value] : values)
            heldValues().remove(key.toLower());
        // Cleared only on success; after a failure they go out again with the next write.
        defaults.clear();
        platform::reportWriteSuccess(file.path());
    } else {
        for (const auto &[key, value] : values)
            heldValues().insert(key.toLower(), value);
        platform::reportWriteFailure(file.path());
    }
}

} // namespace

QString AppFolder()
{
    // Without an application object the result is empty and nothing is stored, so a later call
    // tries again.
    if (appFolder().isEmpty() && QCoreApplication::instance())
        setAppFolder(QCoreApplication::applicationDirPath());
    return appFolder();
}

void setAppFolder(const QString &folder)
{
    appFolder() = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    // Held values and queued defaults belong to the former folder's file. The reset also ends
    // gathering, so set the folder before starting to gather.
    heldValues().clear();
    gathered() = {};
}

void StartGatheringDefaults()
{
    gathered().gathering = true;
}

void EndGatheringDefaults()
{
    gathered().gathering = false;
    if (!gathered().defaults.isEmpty())
        writeValues({});
}

QString ReadSetting(const QString &key, const QString &defaultValue)
{
    if (const auto held = heldValues().constFind(key.toLower()); held != heldValues().cend())
        return *held;
    if (const std::optional<QString> value = settingsFile().value(kSection, key))
        return *value;
    if (gathered().gathering) {
        // Held at once, so a second read of the key finds it above and does not queue it twice.
        heldValues().insert(key.toLower(), defaultValue);
        gathered().defaults.append({key, defaultValue});
    } else {
        writeValues({{key, defaultValue}});
    }
    return defaultValue;
}

void WriteSetting(const QString &key, const QString &value)
{
    writeValues({{key, value}});
}

QString BoolToSetting(bool flag)
{
    return flag ? QStringLiteral("yes") : QStringLiteral("否");
}

bool ReadBoolSetting(const QString &key, bool defaultValue)
{
    // Any text other than exactly "yes", such as "Yes" or "1", counts as false.
    return ReadSetting(key, BoolToSetting(defaultValue)) == QLatin1String("yes");
}

int ReadIntSetting(const QString &key, int defaultValue)
{
    bool ok = false;
    const int value = ReadSetting(key, QString::number(defaultValue)).toInt(&ok, 10);
    // Text such as "12px" or a number too large for int gives the default; the file keeps its
    // text.
    return ok ? value : defaultValue;
}

bool ReadSetting(const BoolKey &key)
{
    return ReadBoolSetting(QLatin1String(key.name), key.defaultValue);
}

int ReadSetting(const IntKey &key)
{
    return ReadIntSetting(QLatin1String(key.name), key.defaultValue);
}

QString ReadSetting(const TextKey &key)
{
    return ReadSetting(QLatin1String(key.name), QString::fromUtf8(key.defaultValue));
}

int ReadSetting(const ScreenKey &key, int screenWidth, int screenHeight)
{
    // At a screen width of 1920, Left defaults to 192 and Width to 1920 - 2 * 192 = 1536; once
    // stored, the number no longer follows the screen.
    return ReadIntSetting(QLatin1String(key.name), key.defaultFor(screenWidth, screenHeight));
}

void WriteSetting(const BoolKey &key, bool value)
{
    WriteSetting(QLatin1String(key.name), BoolToSetting(value));
}

void WriteSetting(const IntKey &key, int value)
{
    WriteSetting(QLatin1String(key.name), QString::number(value));
}

void WriteSetting(const TextKey &key, const QString &value)
{
    WriteSetting(QLatin1String(key.name), value);
}

void WriteSetting(const ScreenKey &key, int value)
{
    WriteSetting(QLatin1String(key.name), QString::number(value));
}

} // namespace settings
