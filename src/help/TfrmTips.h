#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// "最有用的提示": a few tips, and whether to show them at start. Only the close button stores
// that choice; closing the window any other way leaves the setting as it was.
class TfrmTips : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTips(QWidget *parent = nullptr);

    QCheckBox *cbShow() const { return m_cbShow; }
    QPushButton *btnClose() const { return m_btnClose; }

private:
    void btnCloseClick();

    QCheckBox *m_cbShow;
    QPushButton *m_btnClose;
};
