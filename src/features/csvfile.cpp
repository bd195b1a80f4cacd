#include "features/csvfile.h"

#include "features/csv.h"

#include <QStringDecoder>

namespace {

// Windows-1252 at 0x80 to 0x9F; the five bytes it leaves undefined keep the C1 control of their
// own number, as Windows maps them. Every other byte is the Latin-1 character of its number.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = (code >= 0x80 && code < 0xA0) ? QChar(Windows1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

} // namespace

namespace Csv {

QString decode(const QByteArray& content, bool* readAsWindows1252)
{
    QByteArrayView bytes(content);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // Stateless: a sequence cut off at the end of the file is an error too, not left pending.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    const bool windows1252 = utf8.hasError();
    if (windows1252)
        text = fromWindows1252(bytes);
    if (readAsWindows1252)
        *readAsWindows1252 = windows1252;
    return text;
}

} // namespace Csv

CsvFile CsvFile::read(const QByteArray& content)
{
    CsvFile file;
    file.records = Csv::parse(Csv::decode(content, &file.readAsWindows1252), &file.openQuoteLines);
    return file;
}

QStringList CsvFile::notes(const QString& fileName) const
{
    QStringList lines;
    if (readAsWindows1252)
        lines.append(fileName + QStringLiteral(" is not valid UTF-8; it was read as Windows-1252."));
    for (const int line : openQuoteLines)
        lines.append(QStringLiteral("Line %1 of %2: a quote is not closed on its line; it was read as an "
                                    "ordinary character.")
                         .arg(QString::number(line), fileName));
    return lines;
}
