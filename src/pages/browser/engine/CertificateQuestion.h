#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QWebEngineCertificateError>

class QWebEnginePage;
class QWidget;

// What is wrong with a site's certificate, in words: the error's type, and for a date out of
// range whether the certificate has expired or is not valid yet at `now`.
QString certificateProblem(QWebEngineCertificateError::Type type, const QDateTime &validFrom,
                           const QDateTime &validUntil, const QDateTime &now);

// Asks whether to go on to a site whose certificate the engine rejects; the answer defaults
// to No. Yes goes on for that host and that error for the rest of this run (the engine keeps
// that itself); No leaves the engine's error page. An error the engine does not let anyone
// override is refused without a question. Once the page has gone, the answer goes nowhere.
void askAboutCertificate(QWebEnginePage *page, QWidget *view, QWebEngineCertificateError error);

// Whether the user let the host's certificate problem pass in this run: its pages never show
// the lock of a valid certificate, also on later loads that the engine lets through silently.
bool certificateOverridden(const QUrl &url);
