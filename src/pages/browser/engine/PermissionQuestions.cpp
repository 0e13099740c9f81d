/*
 * Turns a page's permission requests into questions and passes the answers back to the engine.
 * ask() answers from the remembered choices where it can; otherwise it opens a box and records it
 * in m_open under origin and feature. The remembered choices are shared by all instances, while
 * the open boxes belong to one page. A question ends either with an answer, which is remembered,
 * or by being dismissed, which leaves nothing behind for later requests.
 */
#include "PermissionQuestions.h"

#include "PageQuestion.h"

#include <QMessageBox>

#include <utility>

namespace {

using Answers = QHash<QPair<QString, int>, bool>;

// Kept in memory only, so a new run starts with no answers.
Answers &answersOfThisRun()
{
    static Answers answers;
    return answers;
}

// Takes a question off the screen without its answer: whoever asked no longer waits for it.
void dismiss(QMessageBox *box)
{
    if (!box)
        return;
    // Without this, the destroyed handler set up in askAboutPage() would answer false during the
    // delete.
    box->disconnect();
    delete box;
}

QString siteName(const QUrl &origin)
{
    // An origin without a host, such as a local file's, is shown whole so that the question still
    // names who asks.
    return origin.host().isEmpty() ? origin.toDisplayString() : origin.host();
}

} // namespace

PermissionQuestions::PermissionQuestions(QWebEnginePage *page, QWidget *view)
    : QObject(page), m_page(page), m_view(view)
{
    connect(page, &QWebEnginePage::featurePermissionRequested, this, &PermissionQuestions::ask);
    connect(page, &QWebEnginePage::featurePermissionRequestCanceled, this, &PermissionQuestions::withdraw);
}

PermissionQuestions::~PermissionQuestions()
{
    // The page goes with its requests; the boxes must not answer it any more.
    for (const QPointer<QMessageBox> &box : std::as_const(m_open))
        dismiss(box);
}

QString PermissionQuestions::featureWish(QWebEnginePage::Feature feature)
{
    switch (feature) {
    case QWebEnginePage::Notifications:
        return QStringLiteral("向您显示通知");
    case QWebEnginePage::Geolocation:
        return QStringLiteral("获取您的位置");
    case QWebEnginePage::MediaAudioCapture:
        return QStringLiteral("使用您的麦克风");
    case QWebEnginePage::MediaVideoCapture:
        return QStringLiteral("使用您的摄像头");
    case QWebEnginePage::MediaAudioVideoCapture:
        return QStringLiteral("使用您的摄像头和麦克风");
    case QWebEnginePage::DesktopVideoCapture:
        return QStringLiteral("共享您的屏幕");
    case QWebEnginePage::DesktopAudioVideoCapture:
        return QStringLiteral("共享您的屏幕和声音");
    case QWebEnginePage::MouseLock:
        return QStringLiteral("隐藏并锁定鼠标指针");
    }
    // Reached only by a feature the switch does not name.
    return QStringLiteral("使用您的计算机上的功能");
}

void PermissionQuestions::forgetAnswers()
{
    answersOfThisRun().clear();
}

void PermissionQuestions::refuseOpen()
{
    // Emptied before the loop, so no dismissed box is still listed while the engine is being
    // answered. These refusals are not stored: the same request made later asks the user again.
    const auto open = std::exchange(m_open, {});
    for (auto it = open.begin(); it != open.end(); ++it) {
        dismiss(it.value());
        m_page->setFeaturePermission(QUrl(it.key().first), QWebEnginePage::Feature(it.key().second),
                                     QWebEnginePage::PermissionDeniedByUser);
    }
}

void PermissionQuestions::ask(const QUrl &origin, QWebEnginePage::Feature feature)
{
    const Key key{origin.toString(), int(feature)};
    const auto known = answersOfThisRun().constFind(key);
    if (known != answersOfThisRun().constEnd()) {
        answer(origin, feature, known.value());
        return;
    }
    // The open question answers every request of the same kind.
    if (m_open.value(key))
        return;
    // A page whose view has gone has nobody to ask.
    if (!m_view) {
        // Refuses this request only; nothing is stored for the run.
        answer(origin, feature, false);
        return;
    }
    m_open.insert(key, askAboutPage(m_view,
                                    {QStringLiteral("网页权限"),
                                     QStringLiteral("%1 想要%2。").arg(siteName(origin), featureWish(feature)),
                                     QStringLiteral("允许(&A)"), QStringLiteral("拒绝(&D)"), false},
                                    [this, origin, feature, key](bool allow) {
                                        // Once the key is gone and the answer stored, a further
                                        // request of this kind is answered from the store instead
                                        // of joining a closed question.
                                        m_open.remove(key);
                                        answersOfThisRun().insert(key, allow);
                                        answer(origin, feature, allow);
                                    }));
}

void PermissionQuestions::withdraw(const QUrl &origin, QWebEnginePage::Feature feature)
{
    // take() gives a null pointer when no such question is open, which dismiss() ignores. The
    // engine is sent no answer, as it has cancelled the request itself.
    dismiss(m_open.take({origin.toString(), int(feature)}));
}

void PermissionQuestions::answer(const QUrl &origin, QWebEnginePage::Feature feature, bool allow)
{
    m_page->setFeaturePermission(origin, feature,
                                 allow ? QWebEnginePage::PermissionGrantedByUser : QWebEnginePage::PermissionDeniedByUser);
}
