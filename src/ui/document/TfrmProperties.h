#pragma once

#include <QDialog>

class QLabel;
class WebBrowser;

// "属性": the title, address, protocol and type of the document a page shows. The type is
// asked of the document and filled in once it answers.
class TfrmProperties : public QDialog
{
    Q_OBJECT
public:
    TfrmProperties(WebBrowser &browser, QWidget *parent = nullptr);

    QLabel *lblTitle() const { return m_lblTitle; }
    QLabel *lblAddress() const { return m_lblAddress; }
    QLabel *lblProtocol() const { return m_lblProtocol; }
    QLabel *lblType() const { return m_lblType; }

private:
    QLabel *m_lblTitle;
    QLabel *m_lblAddress;
    QLabel *m_lblProtocol;
    QLabel *m_lblType;
};
