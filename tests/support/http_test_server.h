#pragma once

// A small web server for tests of the version check.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace orvo::test {

// The path the version file is published under.
inline const QString kVersionPath = QStringLiteral("/computer/vazareza/ver.txt");

// A complete "200 OK" response carrying `body`.
inline QByteArray ok(const QByteArray& body) {
    return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// A web server on 127.0.0.1 that answers every request for kVersionPath with `response` (raw
// bytes, status line included) and every other path with `otherResponse`. With an empty
// response it accepts the request and never answers.
class TestServer {
public:
    explicit TestServer(QByteArray response, QByteArray otherResponse = {})
        : response_(std::move(response)), other_(std::move(otherResponse)) {
        EXPECT_TRUE(server_.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                 [this, socket] { answer(socket); });
            }
        });
    }

    QUrl url(const QString& path = kVersionPath) const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
    }
    quint16 port() const { return server_.serverPort(); }
    void close() { server_.close(); }

private:
    void answer(QTcpSocket* socket) {
        QByteArray& request = requests_[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n")) {
            return;
        }
        const QByteArray& reply =
            request.startsWith("GET " + kVersionPath.toLatin1() + " ") ? response_ : other_;
        if (!reply.isEmpty()) {
            socket->write(reply);
            socket->disconnectFromHost();
        }
    }

    QTcpServer server_;
    QByteArray response_;
    QByteArray other_;
    std::map<QTcpSocket*, QByteArray> requests_;
};

}  // namespace orvo::test
