/*
 * Turns a store file into a hive ready for the cache, or into a reason to start empty. loadHive
 * reads the bytes once and hiveIn sorts them into a hive or a StoreProblem; only a problem leads
 * on to setAside. A returned hive travels with the file state it stands for, because the cache
 * compares that state with the file later to tell whether to read again.
 */
#include "RegistryLoad.h"

#include "FileBytes.h"
#include "RegistryFiles.h"
#include "RegistryNotices.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <variant>

namespace platform {

namespace {

// The hive the file holds, or why it cannot be used.
std::variant<RegistryHive, StoreProblem> hiveIn(const QString &root, const FileBytes &file)
{
    // Asked before the missing bytes, so that a file over the limit is told as such and not as
    // unreadable.
    if (file.overLimit)
        return StoreProblem::OverLimit;
    if (!file.bytes)
        return StoreProblem::Unreadable;
    auto parsed = RegistryHive::parse(root, *file.bytes);
    if (RegistryHive *hive = std::get_if<RegistryHive>(&parsed))
        return std::move(*hive);
    return std::get<RegistryHive::Fault>(parsed) == RegistryHive::Fault::OverLimit ? StoreProblem::OverLimit
                                                                                    : StoreProblem::Damaged;
}

} // namespace

std::optional<Loaded> loadHive(const QString &root, const QString &path, bool mayMoveAside)
{
    const FileBytes file = readFileBytes(path, RegistryHive::MaxSize);
    if (file.later)
        return std::nullopt;
    if (file.state.noFile())
        return Loaded{{file.state, RegistryHive(root)}, {}};
    auto read = hiveIn(root, file);
    if (RegistryHive *hive = std::get_if<RegistryHive>(&read))
        return Loaded{{file.state, std::move(*hive)}, {}};
    const StoreProblem problem = std::get<StoreProblem>(read);
    // A file whose state differs from the one read may by now hold a good version, so it is left
    // alone and the caller gets nothing.
    if (!mayMoveAside || pathState(path) != file.state)
        return std::nullopt;
    // The state is taken afresh after the move, since the old one describes the file that has
    // gone.
    if (const std::optional<QString> keptAs = setAside(path))
        return Loaded{{pathState(path), RegistryHive(root)}, setAsideText(path, problem, *keptAs)};
    return Loaded{{file.state, RegistryHive(root), true}, keptInPlaceText(path)};
}

std::optional<QString> setAside(const QString &path)
{
    const QString target = setAsideName(path, QDateTime::currentDateTime(),
                                        [](const QString &name) { return QFileInfo::exists(name); });
    // Not QFile::rename: where renaming fails it copies, and copying a pipe would hang.
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
        return std::nullopt;
    return target;
}

} // namespace platform
