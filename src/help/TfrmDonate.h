#pragma once

#include <QDialog>

class PageWindows;
class QComboBox;
class QPushButton;

// "为 Pomelo 捐款": the user picks an amount and goes to the payment service's page for it,
// opened in a new page.
class TfrmDonate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDonate(PageWindows &pages, QWidget *parent = nullptr);

    QComboBox *cbAmount() const { return m_cbAmount; }
    QPushButton *btnDonate() const { return m_btnDonate; }
    QPushButton *btnClose() const { return m_btnClose; }

private:
    void btnDonateClick();

    PageWindows &m_pages;
    QComboBox *m_cbAmount;
    QPushButton *m_btnDonate;
    QPushButton *m_btnClose;
};
