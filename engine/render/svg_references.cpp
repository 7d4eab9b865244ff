// The renderer loads and draws any file an <image> names, relative paths
// against the working folder, so a document is checked before it is drawn.
#include <QBuffer>
#include <QImageReader>
#include <QXmlStreamReader>

#include "engine/render/internal/svg_references.h"

namespace eng::image_internal {

namespace {

// A base64 data address whose picture is in a raster format: an SVG inside
// an SVG could name files again.
bool is_embedded_raster(const QString& address) {
    // The renderer takes everything after the last "base64," as the picture.
    const qsizetype start = address.lastIndexOf(QLatin1String("base64,"));
    if (start < 0) return false;
    QByteArray picture = QByteArray::fromBase64(address.mid(start + 7).toLatin1());
    QBuffer buffer(&picture);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QImageReader reader(&buffer);
    const QByteArray format = reader.format().toLower();
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "webp" ||
           format == "bmp";
}

// Pictures are drawn from data addresses only ("#id" would be read as a
// file name); every other element refers to elements of the document.
bool reference_allowed(QStringView element, QStringView reference) {
    const QString value = reference.trimmed().toString();
    if (value.isEmpty()) return true;
    if (element == u"image" || element == u"feImage") {
        return value.startsWith(QLatin1String("data:")) && is_embedded_raster(value);
    }
    return value.startsWith(u'#');
}

}  // namespace

bool svg_is_self_contained(const QByteArray& document) {
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD()) {
            for (const QXmlStreamEntityDeclaration& entity : reader.entityDeclarations()) {
                if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty()) return false;
            }
        }
        if (!reader.isStartElement()) continue;
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            // "href" in any namespace: SVG 2's plain href and xlink:href alike.
            if (attribute.name() == u"href" && !reference_allowed(reader.name(), attribute.value())) return false;
        }
    }
    return !reader.hasError();
}

}  // namespace eng::image_internal
