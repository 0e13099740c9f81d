#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class WebBrowser;

// "查找": searches the document of one page for a text, match by match. The match found
// last stays selected in the document when the dialog goes away.
class TfrmFind : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFind(QWidget *parent = nullptr);

    // The page whose document is searched; a search still open on the page before ends.
    void setTarget(WebBrowser *browser);
    WebBrowser *target() const { return m_target; }

    void btnFindNextClick();

    QLineEdit *edtFind() const { return m_edtFind; }
    QCheckBox *chbMatchCase() const { return m_chbMatchCase; }
    QRadioButton *rbUp() const { return m_rbUp; }
    QLabel *lblResult() const { return m_lblResult; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void endSearch();
    void showResult(int activeMatch, int matchCount);
    // The dialog should not hide the match the page scrolled to (screen coordinates).
    void moveAwayFrom(const QRect &match);

    QLineEdit *m_edtFind;
    QCheckBox *m_chbMatchCase;
    QRadioButton *m_rbUp;
    QRadioButton *m_rbDown;
    QLabel *m_lblResult;
    QPushButton *m_btnFindNext;
    QPointer<WebBrowser> m_target;
    QString m_searched;
    bool m_matchCase = false;
};
