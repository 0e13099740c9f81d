#include "SavedPagesKeeper.h"

#include "SavedPages.h"
#include "WriteReport.h"
#include "core/settings/Settings.h"
#include "core/texts/SharedTexts.h"
#include "platform/MessageBox.h"

#include <QDir>

#include <utility>

namespace saved {

namespace {

constexpr char TooManyPages[] = "pages.dat 中保存的页面超过 %1 个，Pomelo 只保留前 %1 个。完整的文件已另存为 %2。";

} // namespace

SavedPagesKeeper::SavedPagesKeeper(const QString &appFolder, QWidget &window, OpenPages pages, QObject *parent)
    : QObject(parent),
      m_window(window),
      m_pages(std::move(pages)),
      m_saved(std::make_unique<SavedPages>(appFolder)),
      m_writes(this),
      m_saveTimer(this)
{
    connect(&m_writes, &FileWriteQueue::written, this, reportWrite);
    m_saveTimer.setObjectName(QStringLiteral("savePagesTimer"));
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(SaveDelay);
    connect(&m_saveTimer, &QTimer::timeout, this, &SavedPagesKeeper::savePending);
}

SavedPagesKeeper::~SavedPagesKeeper()
{
    if (!m_saveTimer.isActive())
        return;
    m_writes.waitUntilWritten();
    reportWrite(m_saved->SavePages(std::exchange(m_pending, {}), false));
}

void SavedPagesKeeper::RestoreSavedPages()
{
    // pages.dat stays as it is until the pages are back: every save in between (a page that
    // loads while the question is open) keeps the saved pages still to be reopened.
    if (const QString copy = m_saved->KeptCopy(); !copy.isEmpty())
        platform::messageBox(texts::ApplicationTitle,
                             QString::fromUtf8(TooManyPages).arg(MaxSavedLines).arg(QDir::toNativeSeparators(copy)),
                             platform::MessageIcon::Information, platform::MessageButtons::Ok, &m_window);
    const QStringList reopenOrder = m_saved->ReopenOrder();
    if (reopenOrder.isEmpty())
        return;
    const QString properlyClosed =
        settings::ReadSetting(QLatin1String(settings::keys::ProperlyClosed.name),
                              settings::BoolToSetting(settings::keys::ProperlyClosed.defaultValue));
    switch (DecideRestore(reopenOrder, properlyClosed)) {
    case RestoreAction::Nothing:
        return;
    case RestoreAction::Ask:
        if (platform::messageBox(texts::ApplicationTitle, QString::fromUtf8(RestoreQuestion),
                                 platform::MessageIcon::Question, platform::MessageButtons::YesNo, &m_window)
            != platform::MessageAnswer::Yes) {
            m_saved->DropSavedList();
            SavePages();
            return;
        }
        break;
    case RestoreAction::RestoreSilently:
        break;
    }
    // A page holds its address from the moment it is opened on it, long before it loads: from
    // then on it is saved as an open page, and the list is written once they are all back.
    for (const QString &line : reopenOrder) {
        m_pages.reopen(line);
        m_saved->Reopened();
    }
    SavePages();
}

void SavedPagesKeeper::SavePages()
{
    if (m_shuttingDown)
        return;
    m_saveTimer.stop();
    m_pending.clear();
    m_writes.waitUntilWritten();
    reportWrite(m_saved->SavePages(m_pages.addresses(), false));
}

void SavedPagesKeeper::ClearSavedPages()
{
    m_saveTimer.stop();
    m_pending.clear();
    m_writes.waitUntilWritten();
    reportWrite(m_saved->ClearSavedPages());
}

void SavedPagesKeeper::PageListChanged()
{
    if (m_shuttingDown)
        return;
    m_pending = m_pages.addresses();
    // Not restarted by later changes: a page that keeps changing (a title that ticks) must not
    // keep the list from the disk for longer than the delay.
    if (!m_saveTimer.isActive())
        m_saveTimer.start();
}

void SavedPagesKeeper::savePending()
{
    m_writes.writeLater(m_saved->FilePath(), m_saved->PageLines(std::exchange(m_pending, {})));
}

} // namespace saved
