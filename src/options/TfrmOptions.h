#pragma once

#include "OptionsPages.h"
#include "OptionsServices.h"
#include "core/settings/Preferences.h"

#include <QDialog>

#include <array>
#include <utility>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QListWidget;
class QStackedWidget;

namespace options {

// "Pomelo 选项": a category list on the left, one page per category on the right. The pages
// show the main window's settings; Apply and OK write every control back in one fixed order,
// have the main window load the settings again and show them anew. The home page, the typed
// addresses and the recent pages are edited where they are kept; some buttons act at once,
// and Cancel does not undo them.
class TfrmOptions : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOptions(OptionsServices &services, QWidget *parent = nullptr);

    // The category shown first; 0 unless set before the dialog shows.
    void setInitialCategory(int index);

    // Apply and OK.
    void Save();

    const OptionsControls &controls() const { return m_controls; }
    QLabel *lblCategory() const { return m_lblCategory; }
    QListWidget *lvOptions() const { return m_lvOptions; }
    QLabel *pnlCaption() const { return m_pnlCaption; }
    QStackedWidget *dxPageControl() const { return m_dxPageControl; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // A box or radio tied to a yes/no key; the field is the key's in Preferences, or none for
    // a key the page reads from the file.
    struct BoxSetting
    {
        QAbstractButton *box;
        const settings::BoolKey *key;
        bool settings::Preferences::*field;
    };

    void buildFrame();
    void connectControls();
    void selectCategory(int index);
    void Load();
    void loadTypedAddresses();
    void loadRecentPages();
    void loadAssociations();
    // The five class boxes in the order the classes are checked and registered.
    std::array<std::pair<association::HandledClass, QCheckBox *>, 5> associationBoxes() const;
    void applyEnableRules();
    void updateRecentButtons();
    void updateMailEdits();
    void updateClearChecked();
    void updateTrayBoxes();
    void writeRecentPages();

    void btnUseCurrentClick();
    void btnBDefaultClick();
    void btnRPDeleteClick();
    void btnRPDeleteAllClick();
    void btnClearPasswordClick();
    void btnSetDefaultBrowserClick();
    void btnEMailProgramClick();
    void btnAddressDeleteClick();
    void btnClearCheckedClick();

    OptionsServices &m_services;
    int m_initialCategory = 0;
    QLabel *m_lblCategory = nullptr;
    QListWidget *m_lvOptions = nullptr;
    QLabel *m_pnlCaption = nullptr;
    QStackedWidget *m_dxPageControl = nullptr;
    OptionsControls m_controls{};
    // The yes/no keys in the order they are saved, before "DefaultNewPage", before the mail
    // keys and after them.
    std::vector<BoxSetting> m_firstBoxes;
    std::vector<BoxSetting> m_middleBoxes;
    std::vector<BoxSetting> m_clearBoxes;
};

// Opens the dialog with `owner` as its owner at the given category, runs it modally, disposes
// of it and has the main window's address box read the typed addresses again, whatever the
// answer: the dialog may have deleted some.
void showOptions(QWidget *owner, OptionsServices &services, int category);

} // namespace options
