#pragma once

#include "SearchBoxes.h"
#include "core/parts/FeaturePart.h"
#include "pages/window/WindowServices.h"

#include <QString>
#include <QWidget>

#include <optional>

class QComboBox;
class QStackedWidget;
class TfrmPage;

namespace sidebar {

// The search band's client area: the band's tool bar over the simple and the advanced search
// box, which lie on top of each other. A search opens its result in a new page or the active
// page, and every word text searched with joins the keyword history that fills the five word
// fields' lists.
class SearchBand : public QWidget, public FeaturePart
{
    Q_OBJECT
public:
    // keywords.dat is read from and written to appFolder.
    SearchBand(const WindowServices &services, const QString &appFolder, QWidget *parent = nullptr);

    // The bold simple/advanced list. The side bar lays it over the band's title (which
    // reparents it) and shows it while this band is the main band.
    QComboBox *searchOptions() const { return m_searchOptions; }
    // The width of the band's title: the list laid over it ends 8 pixels short of its end.
    void setTitleWidth(int width);

    // Fills the five word fields' lists from the file, sorted; the typed texts stay.
    void LoadKeywords();
    void AddKeyword(const QString &text);

    void xpbSimSearchClick();
    void xpbAdvSearchClick();
    // Shapes the advanced box for the chosen target, web pages or images.
    void rbAdvWebClick();
    // Brings the box the search options name to the front.
    void cbSearchOptionsChange();
    // Lays out the widths of the fields, the buttons and the search options.
    void pnlSearchClientResize();

    void actResetSearchExecute();
    // Asks first; then empties the keyword history, the lists and the word fields.
    void actClearKeywordsExecute();

    // The keyword lists, the widths and the simple box, in the background part of the start.
    void backgroundStart() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectControls();
    // A new page when asked for or when none is open, else the active page.
    TfrmPage *resultPage(bool inNewPage) const;
    void updateSearchButtons();
    void fitSearchOptions();

    QWidget &m_window;
    PageWindows &m_pages;
    const QString m_keywordsPath;
    QComboBox *m_searchOptions;
    QStackedWidget *m_boxes;
    SimpleSearchBox m_simple;
    AdvancedSearchBox m_advanced;
    std::optional<int> m_titleWidth;
};

} // namespace sidebar
