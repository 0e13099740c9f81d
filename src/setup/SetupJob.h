#pragma once

#include <QStringList>

namespace setup {

enum class SetupJob { Nothing, Upgrade, Uninstall };

// The job named by the first argument ("/upgrade" or "/uninstall", in any letter case);
// further arguments are ignored.
SetupJob setupJob(const QStringList &arguments);

} // namespace setup
