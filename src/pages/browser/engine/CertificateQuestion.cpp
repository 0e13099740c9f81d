/*
 * Turns a certificate error into a question over the page and remembers the hosts the user let
 * through. An error that may be overridden is deferred, and the answer to the question later
 * accepts or rejects it. Accepted hosts go into one set for the whole process, which
 * certificateOverridden reads on later loads.
 */
#include "CertificateQuestion.h"

#include "PageQuestion.h"

#include <QPointer>
#include <QSet>
#include <QWebEnginePage>
#include <QSslCertificate>

namespace {

// Held in memory only, so the choices are forgotten when the process ends.
QSet<QString> &overriddenHosts()
{
    static QSet<QString> hosts;
    return hosts;
}

QString dateProblem(const QDateTime &validFrom, const QDateTime &validUntil, const QDateTime &now)
{
    if (validUntil.isValid() && now > validUntil)
        return QStringLiteral("证书已过期（有效期至 %1）").arg(validUntil.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    if (validFrom.isValid() && now < validFrom)
        return QStringLiteral("证书尚未生效（自 %1 起有效）").arg(validFrom.toLocalTime().toString(QStringLiteral("yyyy-MM-dd")));
    // Reached when neither date explains the error, for instance when both are invalid because
    // there was no certificate to read them from.
    return QStringLiteral("证书不在有效期内");
}

} // namespace

QString certificateProblem(QWebEngineCertificateError::Type type, const QDateTime &validFrom,
                           const QDateTime &validUntil, const QDateTime &now)
{
    switch (type) {
    case QWebEngineCertificateError::CertificateDateInvalid:
        return dateProblem(validFrom, validUntil, now);
    case QWebEngineCertificateError::CertificateCommonNameInvalid:
    case QWebEngineCertificateError::CertificateNonUniqueName:
    case QWebEngineCertificateError::CertificateNameConstraintViolation:
        return QStringLiteral("证书上的名称与网站的名称不符");
    case QWebEngineCertificateError::CertificateAuthorityInvalid:
    case QWebEngineCertificateError::CertificateKnownInterceptionBlocked:
        return QStringLiteral("证书不是由受信任的证书颁发机构颁发的");
    case QWebEngineCertificateError::CertificateRevoked:
        return QStringLiteral("证书已被吊销");
    // Types without wording of their own keep their number in the text, so two of them can still
    // be told apart.
    default:
        return QStringLiteral("证书无效（错误 %1）").arg(int(type));
    }
}

void askAboutCertificate(QWebEnginePage *page, QWidget *view, QWebEngineCertificateError error)
{
    if (!error.isOverridable()) {
        error.rejectCertificate();
        return;
    }
    const QList<QSslCertificate> chain = error.certificateChain();
    // The chain starts with the site's own certificate. For an empty chain a null certificate
    // takes its place; its dates are invalid, which dateProblem copes with.
    const QSslCertificate site = chain.isEmpty() ? QSslCertificate() : chain.first();
    const QString problem = certificateProblem(error.type(), site.effectiveDate(), site.expiryDate(),
                                               QDateTime::currentDateTimeUtc());
    const QString host = error.url().host();
    // Pauses the request until acceptCertificate or rejectCertificate is called, since the answer
    // comes through a callback.
    error.defer();
    askAboutPage(view,
                 {QStringLiteral("安全警报"),
                  QStringLiteral("网站 %1 的安全证书有问题：\n\n%2。\n\n"
                                 "有人可能正试图冒充此网站，或截取您发送到该网站的信息。是否继续？")
                      .arg(host, problem),
                  QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"), false},
                 [error, host, page = QPointer<QWebEnginePage>(page)](bool goOn) mutable {
                     if (!page)
                         return;
                     if (goOn) {
                         // The host is recorded before the load resumes, so a lock check made
                         // during that load already finds it.
                         overriddenHosts().insert(host);
                         error.acceptCertificate();
                     } else {
                         error.rejectCertificate();
                     }
                 });
}

// The match is on the host name alone: another port of an accepted host counts as overridden, a
// subdomain of it does not.
bool certificateOverridden(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") && overriddenHosts().contains(url.host());
}
