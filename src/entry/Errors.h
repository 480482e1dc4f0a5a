#pragma once

#include <QString>

#include <stdexcept>

// An error of the library with a message for the operator; unhandled, it
// reaches the error dialog.
class EKorva : public std::runtime_error {
public:
    explicit EKorva(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

// A failure reported by the database, carrying the engine's own text.
class EDatabaseError : public EKorva {
public:
    using EKorva::EKorva;
};

// The database was held by another session for longer than the wait.
class EDatabaseBusy : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

// An expected refusal that has already been shown to the operator: it ends
// the current action and is shown nowhere else.
class EAbort : public std::exception {
public:
    const char *what() const noexcept override { return "Operation aborted"; }
};
