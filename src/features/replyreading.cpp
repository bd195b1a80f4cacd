#include "features/replyreading.h"

#include "controller/requestchannel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// Error pages come from proxies and web servers as often as from the controller, so they are read
// here without an HTML library: one pass, no backtracking, whatever the page holds.

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isHtmlBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool declaresHtml(const QByteArray& contentType)
{
    const qsizetype semicolon = contentType.indexOf(';');
    const QByteArray mediaType = (semicolon < 0 ? contentType : contentType.first(semicolon)).trimmed();
    return mediaType.compare("text/html", Qt::CaseInsensitive) == 0;
}

// No JSON or plain-text reply opens this way, so the declared type does not matter here; anything
// less plain (a fragment, a bare title) is left as it stands.
bool opensAsHtml(QStringView body)
{
    qsizetype i = 0;
    while (i < body.size() && (isHtmlBlank(body[i]) || body[i] == QChar(0xFEFF)))
        ++i;
    const QStringView rest = body.sliced(i);
    for (const QLatin1String opening : {QLatin1String("<!doctype html"), QLatin1String("<html")}) {
        if (rest.size() > opening.size() && rest.startsWith(opening, Qt::CaseInsensitive) &&
            (isHtmlBlank(rest[opening.size()]) || rest[opening.size()] == u'>'))
            return true;
    }
    return false;
}

bool isHtmlPage(const QByteArray& contentType, QStringView body)
{
    return declaresHtml(contentType) || opensAsHtml(body);
}

// Elements that sit inside a line of text: their tags leave no blank, so "<b>Error</b>:" reads
// "Error:". Every other tag separates words.
bool isInline(QStringView name)
{
    static const char* const names[] = {"a",      "abbr", "b",    "big", "cite", "code", "em",    "font",
                                        "i",      "kbd",  "mark", "q",   "s",    "samp", "small", "span",
                                        "strong", "sub",  "sup",  "tt",  "u",    "var"};
    for (const char* inlineName : names) {
        if (name.compare(QLatin1String(inlineName), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (base == 16 && u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (base == 16 && u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// The named references error pages use; others stay as written.
char16_t namedCharacter(QStringView name)
{
    static const struct
    {
        const char* name;
        char16_t character;
    } entities[] = {
        {"amp", u'&'},     {"lt", u'<'},      {"gt", u'>'},      {"quot", u'"'},     {"apos", u'\''},
        {"nbsp", 0x00A0},  {"copy", 0x00A9},  {"reg", 0x00AE},   {"trade", 0x2122},  {"hellip", 0x2026},
        {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"laquo", 0x00AB}, {"raquo", 0x00BB}, {"middot", 0x00B7}, {"bull", 0x2022},
        {"euro", 0x20AC},
    };
    for (const auto& entity : entities) {
        if (name == QLatin1String(entity.name))
            return entity.character;
    }
    return 0;
}

// Appends the character reference that starts at html[i] ('&') and returns the index after it. An
// ampersand that starts no reference known here stands for itself.
qsizetype appendReference(QStringView html, qsizetype i, QString& out)
{
    const qsizetype n = html.size();
    qsizetype j = i + 1;
    if (j < n && html[j] == u'#') {
        ++j;
        const int base = j < n && (html[j] == u'x' || html[j] == u'X') ? 16 : 10;
        if (base == 16)
            ++j;
        const qsizetype digits = j;
        // Held just past the last code point, so that no run of digits can overflow it.
        char32_t value = 0;
        for (int digit; j < n && (digit = digitValue(html[j], base)) >= 0; ++j)
            value = std::min<char32_t>(value * base + digit, 0x110000);
        if (j == digits || j == n || html[j] != u';') {
            out += QLatin1Char('&');
            return i + 1;
        }
        if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            value = 0xFFFD;
        if (QChar::requiresSurrogates(value)) {
            out += QChar(QChar::highSurrogate(value));
            out += QChar(QChar::lowSurrogate(value));
        } else {
            out += QChar(char16_t(value));
        }
        return j + 1;
    }
    // No name known here is longer than this, so a long run of letters is not read to its end.
    constexpr qsizetype LongestName = 6;
    while (j < n && j - i - 1 <= LongestName && isAsciiLetter(html[j]))
        ++j;
    const char16_t named = j < n && html[j] == u';' ? namedCharacter(html.sliced(i + 1, j - i - 1)) : 0;
    if (named == 0) {
        out += QLatin1Char('&');
        return i + 1;
    }
    out += QChar(named);
    return j + 1;
}

// A start or end tag at html[i]: its name, and the index after its '>' (the end of the page when it
// never closes, where the unfinished tag is dropped).
struct Tag
{
    QStringView name;
    bool isEnd = false;
    qsizetype after = 0;
};

Tag readTag(QStringView html, qsizetype i)
{
    const qsizetype n = html.size();
    Tag tag;
    qsizetype j = i + 1;
    tag.isEnd = html[j] == u'/';
    if (tag.isEnd)
        ++j;
    const qsizetype nameStart = j;
    while (j < n && !isHtmlBlank(html[j]) && html[j] != u'/' && html[j] != u'>')
        ++j;
    tag.name = html.sliced(nameStart, j - nameStart);
    // A quote opens a value only right after '=': elsewhere it is an ordinary character.
    while (j < n && html[j] != u'>') {
        if (html[j++] != u'=')
            continue;
        while (j < n && isHtmlBlank(html[j]))
            ++j;
        if (j < n && (html[j] == u'"' || html[j] == u'\'')) {
            const qsizetype close = html.indexOf(html[j], j + 1);
            j = close < 0 ? n : close + 1;
        } else {
            while (j < n && !isHtmlBlank(html[j]) && html[j] != u'>')
                ++j;
        }
    }
    tag.after = j < n ? j + 1 : n;
    return tag;
}

// The index of the end tag of name from `from` on, or -1. Only "</name" followed by a blank, '/'
// or '>' ends the element, as in a browser.
qsizetype findEndTag(QStringView html, qsizetype from, QLatin1String name)
{
    for (qsizetype at = html.indexOf(u"</", from); at >= 0; at = html.indexOf(u"</", at + 2)) {
        const qsizetype next = at + 2 + name.size();
        if (next < html.size() && html.sliced(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0 &&
            (isHtmlBlank(html[next]) || html[next] == u'/' || html[next] == u'>'))
            return at;
    }
    return -1;
}

// The text of a page as a reader sees it: tags, comments and declarations dropped, the contents of
// script and style too, character references decoded. Where title is given it gets the contents of
// the first title element, or stays empty when there is none or it never closes; the text then goes
// on after it. An unclosed title is read as text, so that a page cut after its title still shows it.
QString pageText(QStringView html, QStringView* title)
{
    QString out;
    out.reserve(html.size());
    bool titleSought = title != nullptr;
    const qsizetype n = html.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = html[i];
        if (c == u'&') {
            i = appendReference(html, i, out);
            continue;
        }
        const QChar next = i + 1 < n ? html[i + 1] : QChar();
        const bool endTagStart = next == u'/' && i + 2 < n;
        if (c != u'<' || !(isAsciiLetter(next) || next == u'!' || next == u'?' || endTagStart)) {
            out += c;
            ++i;
            continue;
        }
        if (html.sliced(i).startsWith(u"<!--")) {
            // From i + 2, so that "<!-->" ends itself as in a browser.
            const qsizetype end = html.indexOf(u"-->", i + 2);
            i = end < 0 ? n : end + 3;
            continue;
        }
        if (next == u'!' || next == u'?' || (endTagStart && !isAsciiLetter(html[i + 2]))) {
            // A declaration, a processing instruction or a malformed end tag: up to its '>'.
            const qsizetype end = html.indexOf(u'>', i + 2);
            i = end < 0 ? n : end + 1;
            continue;
        }
        const Tag tag = readTag(html, i);
        i = tag.after;
        if (!tag.isEnd) {
            for (const QLatin1String rawText : {QLatin1String("script"), QLatin1String("style")}) {
                if (tag.name.compare(rawText, Qt::CaseInsensitive) == 0) {
                    const qsizetype end = findEndTag(html, i, rawText);
                    i = end < 0 ? n : readTag(html, end).after;
                    break;
                }
            }
            if (titleSought && tag.name.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0) {
                titleSought = false;
                const qsizetype end = findEndTag(html, i, QLatin1String("title"));
                if (end >= 0) {
                    *title = html.sliced(i, end - i);
                    i = readTag(html, end).after;
                }
            }
        }
        if (!isInline(tag.name))
            out += QLatin1Char(' ');
    }
    return out;
}

} // namespace

namespace ReplyReading {

bool isBlank(const QString& body)
{
    for (const QChar c : body) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r') &&
            c != QLatin1Char('\n'))
            return false;
    }
    return true;
}

bool parseObject(const QByteArray& json, QJsonObject* object, ReplyProblem* problem)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        problem->kind = ReplyProblem::NotJson;
        problem->parseError = parseError.errorString();
        problem->offset = parseError.offset;
        return false;
    }
    if (!document.isObject()) {
        problem->kind = ReplyProblem::NotObject;
        return false;
    }
    *object = document.object();
    return true;
}

QString valueText(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Whole numbers the parser kept as 64-bit integers keep every digit.
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong)
            return QString::number(variant.toLongLong());
        const double d = value.toDouble();
        if (std::trunc(d) == d && std::fabs(d) < 9.2e18)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

bool wholeNumber(const QJsonValue& value, qint64* number)
{
    if (value.isDouble()) {
        const QVariant variant = value.toVariant();
        if (variant.typeId() == QMetaType::LongLong) {
            *number = variant.toLongLong();
            return true;
        }
        const double d = value.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.2e18) {
            *number = static_cast<qint64>(d);
            return true;
        }
        return false;
    }
    if (value.isString()) {
        bool ok = false;
        *number = value.toString().trimmed().toLongLong(&ok);
        return ok;
    }
    return false;
}

QString noReplyReason(const ChannelReply& reply)
{
    // A body that came with a failure is a fragment: failureText says so and never passes it off.
    return reply.errorCode == 0 ? QString() : reply.failureText();
}

QString excerpt(const QString& text, int maxChars)
{
    const QString flat = text.simplified();
    if (flat.size() <= maxChars)
        return flat;
    int cut = maxChars - 1;
    if (cut > 0 && flat.at(cut - 1).isHighSurrogate())
        --cut;
    return flat.left(cut).trimmed() + QChar(0x2026);
}

bool requestFailed(const ChannelReply& reply)
{
    return reply.errorCode != 0 && reply.errorCode != ChannelReply::NotSent;
}

QString bodyExcerpt(const QByteArray& contentType, const QString& body, int maxChars)
{
    if (!isHtmlPage(contentType, body))
        return excerpt(body, maxChars);
    QStringView title;
    const QString text = pageText(body, &title);
    const QString titleText = pageText(title, nullptr);
    return excerpt(titleText.trimmed().isEmpty() ? text : titleText, maxChars);
}

bool hasErrorStatus(const ChannelReply& reply)
{
    return reply.errorCode == 0 && reply.status != 0 && (reply.status < 200 || reply.status > 299);
}

QString failureCellText(const ChannelReply& reply)
{
    QString text = reply.failureText();
    // Only a whole reply's body can be a page; every other reason is the tool's own text.
    if (reply.errorCode != 0 || reply.body.isEmpty())
        return text;
    const QByteArray contentType = reply.header(QByteArrayLiteral("Content-Type"));
    if (!isHtmlPage(contentType, text))
        return text;
    text = bodyExcerpt(contentType, text);
    return text.isEmpty() ? QStringLiteral("HTTP %1").arg(reply.status) : text;
}

} // namespace ReplyReading
