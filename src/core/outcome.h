#pragma once

#include <QString>

// Whether a job of the program worked, and why not. Every writer and printer answers with
// one: done, failed with what the user is told, or stopped by the user (not a failure).
struct Outcome
{
    enum Result { Done, Failed, Cancelled };

    Result result = Done;
    QString message; // for Failed: what went wrong, in the user's words

    static Outcome failed(const QString &message) { return {Failed, message}; }
    static Outcome cancelled() { return {Cancelled, QString()}; }
    bool done() const { return result == Done; }
};
