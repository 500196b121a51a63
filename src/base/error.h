#pragma once

#include <QString>

#include <stdexcept>

namespace tcern {

// An error that carries a message meant for the user, in the program's own
// words. Caught at the edges (the window, the command line), never swallowed.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) { }
    const QString &message() const noexcept { return message_; }

private:
    QString message_;
};

} // namespace tcern
