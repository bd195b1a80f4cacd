#pragma once

#include <QString>

// The reply to an AP group request: the group's "name".
namespace ApGroupReply {

bool readName(const QString& body, QString* name, QString* error);

} // namespace ApGroupReply
