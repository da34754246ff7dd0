/*
 * Runs one GET at a time under a time limit and reports it through finished(). reply_ is set
 * exactly while a request is under way: start() sets it, and done() and abort() clear it. A
 * time-out aborts the reply and so ends in done() like any other end, while abort() ends the
 * request without a signal. Apart from that, networkReported() tells whether the system sees a
 * network.
 */
#include "platform/HttpGet.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace raridi::platform {

namespace {

// Empty until a test sets it; the reference lets the setter replace it.
std::function<bool()> &networkAnswer()
{
    static std::function<bool()> a;
    return a;
}

// Our own words for a failed request: the network layer's own message may quote the
// address, and with it the password of the query.
QString failureText(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("Connection refused");
    case QNetworkReply::RemoteHostClosedError: return QStringLiteral("Connection closed by the server");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Host not found");
    case QNetworkReply::TimeoutError: return QStringLiteral("Time-out");
    case QNetworkReply::OperationCanceledError: return QStringLiteral("Time-out");
    case QNetworkReply::SslHandshakeFailedError: return QStringLiteral("Secure connection failed");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return QStringLiteral("Network not available");
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolInvalidOperationError: return QStringLiteral("Not a valid gateway address");
    default: break;
    }
    return QStringLiteral("Network error %1").arg(int(e));
}

} // namespace

HttpGet::HttpGet(QObject *parent) : QObject(parent)
{
    manager_ = new QNetworkAccessManager(this);
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] {
        if (!reply_)
            return;
        // Set before abort(), as done() may run inside that call and reads it.
        timedOut_ = true;
        reply_->abort(); // finished() follows, with OperationCanceledError
    });
}

HttpGet::~HttpGet()
{
    // Stops the reply while the timer and manager, children of this object, still exist.
    abort();
}

bool HttpGet::start(const QUrl &url, int timeoutMs)
{
    if (reply_)
        return false;
    timedOut_ = false;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = manager_->get(request);
    connect(reply_, &QNetworkReply::finished, this, &HttpGet::done);
    // Never restarted on progress, so the limit covers the whole transfer, redirects included.
    timer_->start(timeoutMs);
    return true;
}

void HttpGet::abort()
{
    timer_->stop();
    if (!reply_)
        return;
    QNetworkReply *r = reply_;
    reply_ = nullptr;
    // Disconnected before the abort, or done() would run and emit finished().
    r->disconnect(this);
    r->abort();
    r->deleteLater();
}

void HttpGet::done()
{
    timer_->stop();
    QNetworkReply *r = reply_;
    // Cleared before the signal, so a slot may call start() again at once.
    reply_ = nullptr;
    if (!r)
        return;
    HttpResult out;
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply whose transfer broke off (the connection closed before the whole body
    // came) is a failure whatever its status line said; an error status is a reply.
    const QNetworkReply::NetworkError error = r->error();
    // A 404 falls in the first range and a 500 in the second; both complete with their status and
    // body.
    const bool statusError = (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
                             || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
    // Checked first, since a status line may have arrived before time ran out.
    if (timedOut_) {
        out.failure = QStringLiteral("Time-out");
    } else if (status.isValid() && (error == QNetworkReply::NoError || statusError)) {
        out.completed = true;
        out.status = status.toInt();
        out.body = r->readAll();
    } else {
        out.failure = failureText(r->error());
    }
    // Deletion waits for the event loop, as this runs inside the reply's own signal.
    r->deleteLater();
    emit finished(out);
}

bool networkReported()
{
    if (networkAnswer())
        return networkAnswer()();
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    auto *info = QNetworkInformation::instance();
    // Without a backend the state is unknown, which counts as connected, so that requests are
    // still tried.
    if (!info)
        return true;
    return info->reachability() != QNetworkInformation::Reachability::Disconnected;
}

// An empty function brings back the system's answer.
void setNetworkReportedForTests(std::function<bool()> answer)
{
    networkAnswer() = std::move(answer);
}

} // namespace raridi::platform
