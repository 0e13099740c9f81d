#pragma once

#include <QDialog>

class QCheckBox;

// The start's question whether Pomelo should become the default browser, and whether to ask
// again at the next start.
class TfrmSetDefault : public QDialog
{
    Q_OBJECT
public:
    // Closing the dialog from its title bar gives neither.
    enum Result { Yes = 100, No };

    explicit TfrmSetDefault(QWidget *parent = nullptr);

    QCheckBox *chbCheckDefault() const { return m_checkDefault; }

private:
    QCheckBox *m_checkDefault;
};
