#pragma once

#include <QByteArray>

// The few rules of HTTP/1.1 syntax that both the request head and the reply parser hold to.
namespace HttpSyntax {

// A token, as a header name must be: letters, digits and "!#$%&'*+-.^_`|~", at least one.
bool isToken(const QByteArray& text);

// A header value (or a line of a head) free of CR, LF and NUL: such a character read as a line end
// by one party and not by another would let a message smuggle lines past it.
bool isSafeValue(const QByteArray& value);

} // namespace HttpSyntax
