#pragma once

class QString;
class TfrmPage;

// The page operations a command-line target needs: the main window provides them.
class PageOpener
{
public:
    virtual ~PageOpener() = default;
    virtual TfrmPage *OpenPage(bool asNewWindowTarget, bool honourCtrl) = 0;
    // Ignores an empty address.
    virtual void NavigatePage(TfrmPage *page, const QString &address) = 0;
};
