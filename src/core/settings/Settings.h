#pragma once

#include "core/settings/SettingKeys.h"

#include <QString>

// pomelo.ini in the program's folder, section "Pomelo Settings": the only access to it.
// Every call opens the file, does one read or one write and closes it again.
//
// A write the file system refuses (a read-only file or folder, pomelo.ini not a file, a full
// disk) throws nothing: it is reported once through platform::reportWriteFailure and the value
// is held in memory instead, where the following reads of the key find it for the rest of the
// run. The program goes on with the values it wrote; only the file does not keep them.
namespace settings {

// The folder of the running program file, with a trailing '/'. Setting it forgets the values
// held for the previous folder's file.
QString AppFolder();
void setAppFolder(const QString &folder);

// While a start reads its settings, the defaults it stores for missing keys are gathered and go
// to the disk with the next write, or at the end of the gathering, in one flushed replacement of
// the file instead of one replacement each. Until then the reads of those keys find them.
void StartGatheringDefaults();
void EndGatheringDefaults();

// The key's value; when the key is absent, key=default is stored first (or gathered) and the
// default returned. A key present with an empty value reads as empty.
QString ReadSetting(const QString &key, const QString &defaultValue);
// Stores key=value before returning, or holds it in memory when the file system refuses.
void WriteSetting(const QString &key, const QString &value);
// "yes" or "否".
QString BoolToSetting(bool flag);

// True only for exactly "yes".
bool ReadBoolSetting(const QString &key, bool defaultValue);
// A value that is not decimal text gives the default; nothing is rewritten.
int ReadIntSetting(const QString &key, int defaultValue);

// The same through the key table, so that a key is always read with its own default.
bool ReadSetting(const BoolKey &key);
int ReadSetting(const IntKey &key);
QString ReadSetting(const TextKey &key);
int ReadSetting(const ScreenKey &key, int screenWidth, int screenHeight);
void WriteSetting(const BoolKey &key, bool value);
void WriteSetting(const IntKey &key, int value);
void WriteSetting(const TextKey &key, const QString &value);
void WriteSetting(const ScreenKey &key, int value);

} // namespace settings
