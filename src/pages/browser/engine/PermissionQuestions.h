#pragma once

#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <QWebEnginePage>

class QMessageBox;
class QWidget;

// What a site may ask of the user's machine (notifications, the position, the camera, the
// microphone, the screen, the mouse pointer), asked of the user once per site and feature in a
// run and answered from then on without a question.
//
// No request is left open: at most one question per site and feature is on screen (requests
// that come while it is join it), and a question still open when the page moves to another
// document or goes is answered with a refusal.
class PermissionQuestions : public QObject
{
    Q_OBJECT
public:
    PermissionQuestions(QWebEnginePage *page, QWidget *view);
    ~PermissionQuestions() override;

    // Refuses what is still asked: the page is leaving the document that asked.
    void refuseOpen();

    // The question's words for a feature: what the site wants to do, after its name.
    static QString featureWish(QWebEnginePage::Feature feature);

    // Forgets the answers of this run; for tests.
    static void forgetAnswers();

private:
    using Key = QPair<QString, int>;
    void ask(const QUrl &origin, QWebEnginePage::Feature feature);
    void withdraw(const QUrl &origin, QWebEnginePage::Feature feature);
    void answer(const QUrl &origin, QWebEnginePage::Feature feature, bool allow);

    QWebEnginePage *m_page;
    QPointer<QWidget> m_view;
    QHash<Key, QPointer<QMessageBox>> m_open;
};
