#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

#include "ContentSwitches.h"
#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"
#include "pages/browser/WebBrowser.h"

class EngineServices;
class PageWindows;
class QAction;
class QLabel;
class QWidget;
class TfrmFind;
class TfrmProperties;
namespace commands { class ActionManager; }
namespace settings { struct Preferences; }

namespace document {

class InternetOptions;
class PrintCommands;
class WorkOffline;

// What the document commands need of the program around them.
struct DocumentServices
{
    // Opens a text the way a command-line target opens, in a new page.
    std::function<void(const QString &)> openCommandTarget;
    // The content flags every page's control gets, for the preferences.
    ContentSwitches::DownloadOptionsOf pageDownloadOptions;
    // The engine's shared stores: cookies, cache, history, the offline filter.
    EngineServices &engine;
};

// The commands of the File, Edit, View and Tools menus that act on the active page's document
// or on the engine as a whole: open, save, properties, printing, the edit commands, find, view
// source, text size, encodings, the content switches, work offline and the Internet options.
// Constructing it attaches them all to the action manager.
class DocumentCommands : public QObject, public FeaturePart
{
    Q_OBJECT
public:
    // imgOnline and imgOffline show the work-offline state on the status bar.
    DocumentCommands(const WindowServices &window, QLabel &imgOnline, QLabel &imgOffline, DocumentServices services,
                     QObject *parent = nullptr);
    ~DocumentCommands() override;

    // What the open dialog does with its files: each in a new page, in the given order.
    void OpenFiles(const QStringList &files);
    // What the save dialog does with its answer: the active page's document goes to the path,
    // in the format of the chosen filter.
    void SaveDocument(const QString &chosenPath, const QString &chosenFilter);

    // The dialogs while they are open.
    TfrmFind *findDialog() const;
    TfrmProperties *propertiesDialog() const;

    PrintCommands &printing() { return *m_printing; }
    InternetOptions &internetOptions() { return *m_internetOptions; }

    // The offline indicator follows the stored state: after a page's navigation and at the
    // start.
    void actOfflineUpdate();

    void backgroundStart() override;
    // The content switches' check marks, and which mail commands show, follow the options.
    void preferencesLoaded(const settings::Preferences &preferences) override;

private:
    void actOpenExecute();
    void actSaveExecute();
    void actPropertiesExecute();
    void actFindExecute();
    void actSourceExecute();
    void actZoomExecute(int tag);
    void actTSLargestUpdate(QAction *action);
    void actEncodingExecute(int tag);
    void attachEditCommand(const char *name, WebBrowser::EditCommand command);

    PageWindows &m_pages;
    commands::ActionManager &m_actions;
    QWidget &m_window;
    DocumentServices m_services;
    PrintCommands *m_printing;
    WorkOffline *m_offline;
    InternetOptions *m_internetOptions;
    QPointer<TfrmFind> m_find;
    QPointer<TfrmProperties> m_properties;
    // Where the open and save dialogs start: the user's documents, then the folder last
    // chosen in either, for as long as the program runs.
    QString m_dialogFolder;
};

} // namespace document
