#pragma once

#include <QString>
#include <stdexcept>

// Every error the program reports carries a French message meant for the
// user; handlers show it after their own sentence.
class AppError : public std::runtime_error {
public:
    explicit AppError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The server's code for a row that repeats a unique key.
constexpr int kErreurCleEnDouble = 1062;
// The server's code for a transaction chosen as a deadlock's victim.
constexpr int kErreurInterblocage = 1213;

// A statement or a connection failed; the message is the server's own.
class DbError : public AppError {
public:
    DbError(const QString& message, int serverCode = 0) : AppError(message), m_serverCode(serverCode) {}
    int serverCode() const { return m_serverCode; }

private:
    int m_serverCode;
};

class CipherError : public AppError {
public:
    using AppError::AppError;
};
