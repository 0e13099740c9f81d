#pragma once

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "core/commands/ImageList.h"
#include "core/settings/PreferenceFields.h"
#include "core/settings/Preferences.h"
#include "core/settings/Settings.h"
#include "navigation/TypedUrls.h"
#include "options/OptionsServices.h"
#include "platform/Codepage.h"
#include "platform/MessageBox.h"
#include "platform/RegistryStore.h"
#include "tests/support/TestFiles.h"

// A program folder of its own, an empty start page and typed-address list, and the main
// window's side of the options dialog as hooks that record their calls in order.
class OptionsFixture
{
public:
    OptionsFixture()
    {
        settings::setAppFolder(m_dir.path());
        platform::RegistryStore store(platform::Hive::CurrentUser);
        store.deleteKey(navigation::TypedUrlsKey);
        store.deleteKey(QStringLiteral("Software\\Microsoft\\Internet Explorer\\Main"));
        platform::MessageBoxScript::reset();
    }

    static QString className(association::HandledClass handled)
    {
        static const char *const names[] = {"WebFiles", "InternetShortcuts", "Http", "Https", "Ftp"};
        return QLatin1String(names[int(handled)]);
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    void writeFile(const QString &name, const QByteArray &bytes) const { ::writeFile(path(name), bytes); }
    QByteArray readFile(const QString &name) const { return ::readFile(path(name)); }

    // The text pomelo.ini holds for the key, as stored; nothing when the key has no line.
    std::optional<QString> storedText(const QString &key) const
    {
        for (const QByteArray &line : readFile(QStringLiteral("pomelo.ini")).split('\n')) {
            const QString text = platform::fromCp936(line).remove(QLatin1Char('\r'));
            if (text.startsWith(key + QLatin1Char('='), Qt::CaseInsensitive))
                return text.mid(key.size() + 1);
        }
        return std::nullopt;
    }

    // The keys of pomelo.ini's lines, in file order.
    QStringList storedKeys() const
    {
        QStringList keys;
        for (const QByteArray &line : readFile(QStringLiteral("pomelo.ini")).split('\n')) {
            if (const qsizetype equals = line.indexOf('='); equals > 0)
                keys.append(QString::fromLatin1(line.left(equals)));
        }
        return keys;
    }

    // Stores the settings and has the main window's copy read them, as at the end of a start.
    void storeSettings(const QMap<QString, QString> &values)
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            settings::WriteSetting(it.key(), it.value());
        settings::readPreferences(preferences);
    }

    settings::Preferences preferences;
    const commands::ImageList images = commands::ImageList::mainImages();
    std::optional<QString> activePage;
    QMap<association::HandledClass, bool> associated;
    bool clearCompletes = true;
    std::optional<privacy::ClearItems> clearedItems;
    QStringList calls;

    options::OptionsServices services{
        preferences,
        images,
        [this] { return activePage; },
        [this](association::HandledClass handled) { return associated.value(handled); },
        [this](association::HandledClass handled) { calls.append(QStringLiteral("register ") + className(handled)); },
        [this](association::HandledClass handled) { calls.append(QStringLiteral("restore ") + className(handled)); },
        [this] {
            calls.append(QStringLiteral("registerDefaultBrowser"));
            for (const association::HandledClassLayout &layout : association::handledClasses())
                associated[layout.handledClass] = true;
        },
        [this] { calls.append(QStringLiteral("eraseSavedPasswords")); },
        [this](const privacy::ClearItems &items) {
            calls.append(QStringLiteral("clearChecked"));
            clearedItems = items;
            if (items.recentPages)
                writeFile(QStringLiteral("recents.dat"), {});
            return clearCompletes;
        },
        [this] {
            calls.append(QStringLiteral("loadPreferences"));
            settings::readPreferences(preferences);
        },
        [this] { calls.append(QStringLiteral("reloadTypedAddresses")); },
    };

private:
    QTemporaryDir m_dir;
};
