// Paragraphs of mixed scripts in a right-to-left language: a direction mark
// and left-to-right isolates, so the Unicode bidirectional rules keep the
// words in the order they are written.
#include <QList>
#include <QString>

#include "engine/render/text.h"

namespace eng::text {

namespace {

constexpr char16_t kRightToLeftMark = 0x200F;
constexpr char16_t kLeftToRightIsolate = 0x2066;
constexpr char16_t kPopDirectionalIsolate = 0x2069;

// Starts or carries a left-to-right run: letters of a left-to-right script and digits.
bool strong_left(char32_t c) {
    const QChar::Direction d = QChar::direction(c);
    return d == QChar::DirL || d == QChar::DirEN || d == QChar::DirAN;
}

// May sit inside a run, between two of its letters ("ice cream", "X-ray", "3.5").
bool joins_run(char32_t c) {
    switch (QChar::direction(c)) {
        case QChar::DirWS: case QChar::DirES: case QChar::DirET: case QChar::DirCS: case QChar::DirNSM:
        case QChar::DirBN: return true;
        default: return false;
    }
}

}  // namespace

std::string directional_paragraph(std::string_view text, bool right_to_left) {
    if (!right_to_left) return std::string(text);
    const QList<uint> points = QString::fromUtf8(text.data(), qsizetype(text.size())).toUcs4();
    QString out;
    out.append(QChar(kRightToLeftMark));
    qsizetype i = 0;
    while (i < points.size()) {
        if (!strong_left(points[i])) {
            out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[i]), 1));
            ++i;
            continue;
        }
        // The run ends with its last left-to-right letter or digit.
        qsizetype last = i;
        for (qsizetype j = i + 1; j < points.size() && (strong_left(points[j]) || joins_run(points[j])); ++j) {
            if (strong_left(points[j])) last = j;
        }
        out.append(QChar(kLeftToRightIsolate));
        out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&points[i]), last - i + 1));
        out.append(QChar(kPopDirectionalIsolate));
        i = last + 1;
    }
    return out.toStdString();
}

}  // namespace eng::text
