#pragma once

#include "features/replyproblem.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>

struct ChannelReply;

// Reading the controller's JSON replies, for every feature alike.
namespace ReplyReading {

// True when the reply holds nothing but the blanks JSON allows between tokens (spaces, tabs,
// carriage returns, line feeds).
bool isBlank(const QString& body);

// Parses a reply that must be a JSON object; otherwise problem says why (NotJson or NotObject).
bool parseObject(const QByteArray& json, QJsonObject* object, ReplyProblem* problem);

// A value as text: a string as it stands, a whole number as its decimal digits, other numbers in
// their shortest exact form, true/false as such, null as the empty text, an object or array as
// compact JSON.
QString valueText(const QJsonValue& value);

// A whole number, or a text of digits with blanks around them; false for anything else (a
// fraction included).
bool wholeNumber(const QJsonValue& value, qint64* number);

// Why no reply arrived (a time-out, a failed connection): the reason alone, without whatever part
// of a body came before the failure. The empty text when a reply arrived.
QString noReplyReason(const ChannelReply& reply);

// A reply's text as a message box shows it: line breaks and runs of blanks made single blanks, and
// cut to maxChars characters with an ellipsis, so an error page never fills the box. The log gets
// the whole reply.
QString excerpt(const QString& text, int maxChars = 200);

// True when the request went out but no whole reply came back (a time-out, a failed connection, a
// reply that could not be read): its empty or partial text is no answer of the controller's.
bool requestFailed(const ChannelReply& reply);

// A reply body as a message box shows it: an HTML page as its title, or where it has no usable
// title as its text without markup; any other body as it stands. Either way cut as excerpt() cuts.
// A page counts as HTML when its Content-Type is text/html, or when the body opens as an HTML
// document does ("<!DOCTYPE html" or "<html"), whatever type it was given.
QString bodyExcerpt(const QByteArray& contentType, const QString& body, int maxChars = 200);

// True when a reply arrived with a status other than 2xx.
bool hasErrorStatus(const ChannelReply& reply);

// A failed write's reason as a row's result cell shows it: the reply's failureText(), except that
// an HTML page (as bodyExcerpt() tells one) reads as bodyExcerpt() reads it, or as "HTTP <status>"
// where it has no text. Any other body stays whole and as it came. The log keeps failureText().
QString failureCellText(const ChannelReply& reply);

} // namespace ReplyReading
