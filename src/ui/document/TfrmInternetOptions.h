#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Internet 选项": the home page, deleting cookies, temporary files and history, and the
// content switches. Each deletion asks first and then happens at once; the home page and the
// switches take effect when the dialog is accepted.
class TfrmInternetOptions : public QDialog
{
    Q_OBJECT
public:
    struct Content
    {
        bool pictures;
        bool videos;
        bool sounds;
    };

    // currentPage is what "使用当前页" puts in; empty when no page is open.
    TfrmInternetOptions(const QString &homePage, const QString &currentPage, Content content,
                        QWidget *parent = nullptr);

    QString homePage() const;
    Content content() const;

    QLineEdit *edtHomePage() const { return m_edtHomePage; }
    QPushButton *btnDeleteCookies() const { return m_btnDeleteCookies; }
    QPushButton *btnDeleteFiles() const { return m_btnDeleteFiles; }
    QPushButton *btnClearHistory() const { return m_btnClearHistory; }
    QCheckBox *chbPictures() const { return m_chbPictures; }
    QCheckBox *chbVideos() const { return m_chbVideos; }
    QCheckBox *chbSounds() const { return m_chbSounds; }

signals:
    void deleteCookiesRequested();
    void deleteFilesRequested();
    void clearHistoryRequested();

private:
    QPushButton *deleteButton(const char *name, const QString &caption, const QString &question,
                              void (TfrmInternetOptions::*requested)());

    QLineEdit *m_edtHomePage;
    QPushButton *m_btnDeleteCookies;
    QPushButton *m_btnDeleteFiles;
    QPushButton *m_btnClearHistory;
    QCheckBox *m_chbPictures;
    QCheckBox *m_chbVideos;
    QCheckBox *m_chbSounds;
};
