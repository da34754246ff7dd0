#pragma once
// Bulk SMS: one GET request to the gateway for all the numbers, its address built from
// the settings and the message, every value percent-encoded from UTF-8; and what the
// gateway's reply means.

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace raridi::messages {

inline constexpr const char *kSendMessageMenuKey = "mnuSendMessage(0)";

struct SmsRequest {
    QString providerUrl;
    QString userName;
    QString password; // in clear, only for the request
    QString senderId;
    QString numbers;
    QString message;
};

// provider?username=..&password=..&sender=..&to=..&message=.. (values untrimmed).
QUrl smsRequestUrl(const SmsRequest &r);

// The status of a completed 2xx reply: the first 128 characters, without leading and
// trailing blanks; "ERROR" followed by them when they hold "0:", else
// "Send Successfully".
QString smsReplyStatus(const QByteArray &body);

// The messages of a request that got no 2xx reply.
QString smsFailureMessage(const QString &reason);   // "Send Failed: <reason> ???"
QString smsHttpFailureMessage(int status);          // "Send Failed: HTTP <status> ???"

// The time-out of a request (60 s; tests shorten it).
int smsRequestTimeoutMs();
void setSmsRequestTimeoutMs(int ms);

} // namespace raridi::messages
