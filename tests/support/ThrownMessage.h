#pragma once

#include "platform/Exception.h"

#include <QString>
#include <optional>

// The message of the Failure (Exception or a kind of it) that statement throws; nothing when
// it throws none. Any other exception goes on, and fails the test. The caller checks that
// there is a message, so that a failure names the caller's line:
//     const auto message = ThrownMessage([&] { MoveConfiguration(mgr, platform, "Z", -1, 1); });
//     QVERIFY2(message, "an unregistered name was moved");
//     QVERIFY2(message->contains(path), qPrintable(*message));
template <typename Failure = Exception, typename Statement>
std::optional<QString> ThrownMessage(Statement &&statement)
{
    try {
        statement();
    } catch (const Failure &e) {
        return e.Message();
    }
    return std::nullopt;
}
