/*
 * Two byte-level checks for HTTP/1.1 text: a non-empty run of token characters, and a value
 * holding no CR, LF or NUL.
 */
#include "controller/httpsyntax.h"

#include <algorithm>

namespace HttpSyntax {

bool isToken(const QByteArray& text)
{
    static const QByteArray others = "!#$%&'*+-.^_`|~";
    // Empty text is rejected first, since all_of holds on an empty range.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
               others.contains(c);
    });
}

bool isSafeValue(const QByteArray& value)
{
    return !value.contains('\r') && !value.contains('\n') && !value.contains('\0');
}

} // namespace HttpSyntax
