#pragma once
// One HTTP GET at a time, in the background, its outcome delivered on the thread that
// started it (the user-interface thread): the status and the body, or why the request
// failed. The request's address is never logged or put into a message: it may carry
// a password in its query. Closing (destroying) the object aborts a running request
// without an outcome.
//
//   auto *get = new HttpGet(this);
//   connect(get, &HttpGet::finished, this, [](const HttpResult &r) { ... });
//   get->start(url);           // false while a request runs
//

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QNetworkReply>
#include <functional>

class QNetworkAccessManager;

class QTimer;

namespace raridi::platform {

struct HttpResult {
    bool completed = false; // a whole reply came (whatever its status); a reply cut off
                            // by the network is a failure
    int status = 0;         // the HTTP status of a completed reply
    QByteArray body;
    QString failure;        // why there was no reply: "Connection refused", "Time-out", ...
};

class HttpGet : public QObject {
    Q_OBJECT
public:
    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // Starts the request; false (and nothing started) while another one runs.
    bool start(const QUrl &url, int timeoutMs = 60000);
    bool running() const { return reply_ != nullptr; }
    // Abandons a running request: no outcome is delivered.
    void abort();

signals:
    void finished(const raridi::platform::HttpResult &result);

private:
    void done();

    QNetworkAccessManager *manager_ = nullptr;
    QPointer<QNetworkReply> reply_;
    QTimer *timer_ = nullptr;
    bool timedOut_ = false;
};

// Whether the system reports a connection to a network: false only when a
// network-information backend is there and says so; true when none can tell.
bool networkReported();
// Tests: what networkReported() answers (empty: back to the system's answer).
void setNetworkReportedForTests(std::function<bool()> answer);

} // namespace raridi::platform
