/*
 * Builds the gateway's request address, turns its reply or a failure into a text to show, and
 * holds one time-out for the whole program; sending is left to the caller.
 */
#include "messages/ModSendSMS.h"

namespace raridi::messages {

namespace {
int g_timeoutMs = 60000;

QByteArray enc(const QString &value)
{
    return QUrl::toPercentEncoding(value); // RFC 3986: only unreserved characters stay
}

// Blanks at either end, not line breaks or tabs.
QString trimBlanks(const QString &s)
{
    int a = 0;
    int b = int(s.size());
    while (a < b && s[a] == QLatin1Char(' '))
        ++a;
    while (b > a && s[b - 1] == QLatin1Char(' '))
        --b;
    return s.mid(a, b - a);
}
} // namespace

QUrl smsRequestUrl(const SmsRequest &r)
{
    // Goes in as it stands, so it must have no query of its own: the "?" follows here.
    QByteArray q = r.providerUrl.toUtf8();
    q += "?username=" + enc(r.userName);
    q += "&password=" + enc(r.password);
    q += "&sender=" + enc(r.senderId);
    q += "&to=" + enc(r.numbers);
    q += "&message=" + enc(r.message);
    // The values are already percent-encoded, so the address is parsed as encoded bytes.
    return QUrl::fromEncoded(q, QUrl::StrictMode);
}

QString smsReplyStatus(const QByteArray &body)
{
    // Cut before trimming, so leading blanks count towards the 128.
    const QString reply = trimBlanks(QString::fromUtf8(body).left(128));
    if (reply.contains(QStringLiteral("0:")))
        return QStringLiteral("ERROR") + reply;
    return QStringLiteral("Send Successfully");
}

QString smsFailureMessage(const QString &reason)
{
    return QStringLiteral("Send Failed: %1 ???").arg(reason);
}

QString smsHttpFailureMessage(int status)
{
    return QStringLiteral("Send Failed: HTTP %1 ???").arg(status);
}

int smsRequestTimeoutMs()
{
    return g_timeoutMs;
}

void setSmsRequestTimeoutMs(int ms)
{
    g_timeoutMs = ms;
}

} // namespace raridi::messages
