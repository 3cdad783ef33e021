// Reading a written workbook back for the tests: members of the zip archive through its central
// directory, the sheet names, merged ranges, cell texts and numbers and row heights of each sheet.
#pragma once

#include <zlib.h>

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <cstdint>
#include <vector>

namespace TestXlsx {

inline quint32 Le(const QByteArray& data, qsizetype at, int bytes) {
  quint32 value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<quint8>(data[at + i]);
  return value;
}

// One member of a zip archive, through its central directory; empty when it is missing.
inline QByteArray ZipMember(const QByteArray& zip, const QString& name) {
  const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
  if (end < 0) return {};
  qsizetype at = Le(zip, end + 16, 4);
  for (quint32 n = Le(zip, end + 10, 2); n > 0 && zip.mid(at, 4) == QByteArray("PK\x01\x02", 4); --n) {
    const quint32 method = Le(zip, at + 10, 2), packed = Le(zip, at + 20, 4), size = Le(zip, at + 24, 4);
    const quint32 nameLen = Le(zip, at + 28, 2), extra = Le(zip, at + 30, 2), comment = Le(zip, at + 32, 2);
    const quint32 local = Le(zip, at + 42, 4);
    if (zip.mid(at + 46, nameLen) == name.toUtf8()) {
      const qsizetype data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
      const QByteArray stored = zip.mid(data, packed);
      if (method == 0) return stored;
      QByteArray out(static_cast<qsizetype>(size), '\0');
      z_stream stream{};
      inflateInit2(&stream, -MAX_WBITS);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.constData()));
      stream.avail_in = packed;
      stream.next_out = reinterpret_cast<Bytef*>(out.data());
      stream.avail_out = size;
      const int status = inflate(&stream, Z_FINISH);
      inflateEnd(&stream);
      return status == Z_STREAM_END ? out : QByteArray();
    }
    at += 46 + nameLen + extra + comment;
  }
  return {};
}

// A sheet: its name, merged ranges, the text of every string cell and the value of every number
// cell by reference ("A1"), and the heights of rows given one (1-based row numbers).
struct Sheet {
  QString name;
  QStringList merged;
  QMap<QString, QString> cells;
  QMap<QString, double> numbers;
  QMap<int, double> heights;
  bool xmlError = false;
};

// Every sheet in workbook order; empty when the file cannot be read.
inline std::vector<Sheet> ReadSheets(const QString& path) {
  std::vector<Sheet> sheets;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return sheets;
  const QByteArray zip = file.readAll();
  QStringList shared;
  QXmlStreamReader strings(ZipMember(zip, "xl/sharedStrings.xml"));
  while (strings.readNextStartElement() || !strings.atEnd()) {
    if (strings.isStartElement() && strings.name() == u"si") shared << QString();
    if (strings.isStartElement() && strings.name() == u"t") shared.back() += strings.readElementText();
    if (strings.isEndElement() || strings.isCharacters()) strings.readNext();
  }
  QXmlStreamReader book(ZipMember(zip, "xl/workbook.xml"));
  while (!book.atEnd())
    if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet")
      sheets.push_back({book.attributes().value("name").toString(), {}, {}, {}, {}, false});
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    Sheet& sheet = sheets[i];
    QXmlStreamReader xml(ZipMember(zip, QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1)));
    QString ref;
    bool sharedCell = false;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      if (xml.name() == u"mergeCell") sheet.merged << xml.attributes().value("ref").toString();
      if (xml.name() == u"row" && xml.attributes().hasAttribute("ht"))
        sheet.heights[xml.attributes().value("r").toInt()] = xml.attributes().value("ht").toDouble();
      if (xml.name() == u"c") {
        ref = xml.attributes().value("r").toString();
        sharedCell = xml.attributes().value("t") == u"s";
      }
      if (xml.name() == u"v") {
        const QString value = xml.readElementText();
        if (sharedCell) sheet.cells[ref] = shared.value(value.toInt());
        else sheet.numbers[ref] = value.toDouble();
      }
    }
    sheet.xmlError = xml.hasError();
  }
  return sheets;
}

}  // namespace TestXlsx
