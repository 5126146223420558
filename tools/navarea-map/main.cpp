// navarea-map DATA_FOLDER OUT.png
//
// Draws the 21 NAVAREAs over the land on a plate carree world map, each
// labelled with its Roman numeral at the open sea point farthest from its
// limits and from land. The numerals are set in DejaVu Sans Bold; without
// that font the picture would not be the same, so it stops.

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr int kWidth = 1440;
constexpr double kNorth = 90.0;
constexpr double kSouth = -78.0;
constexpr int kHeight = int(kWidth * (kNorth - kSouth) / 360.0);
const QString kLandFile = QStringLiteral("ne_50m_land_split.geojson");
const QString kAreaFile = QStringLiteral("navareas_uscg.geojson");
const QString kLabelFamily = QStringLiteral("DejaVu Sans");
const QString kLabelStyle = QStringLiteral("Bold");

const QColor kSea(214, 233, 246);
const QColor kLand(236, 228, 206);
const QColor kCoast(150, 140, 120);
const QColor kLimit(20, 40, 110);
const QColor kLabel(20, 40, 110);

struct Area {
    QString numeral;
    QPainterPath path;
};

QPointF project(double lon, double lat) {
    return {(lon + 180.0) / 360.0 * kWidth, (kNorth - lat) / (kNorth - kSouth) * kHeight};
}

// A GeoJSON Polygon or MultiPolygon as one path (holes by odd-even fill).
QPainterPath pathOf(const QJsonObject& geometry) {
    QPainterPath path;
    path.setFillRule(Qt::OddEvenFill);
    const auto addPolygon = [&path](const QJsonArray& rings) {
        for (const QJsonValue& ring : rings) {
            const QJsonArray points = ring.toArray();
            for (qsizetype i = 0; i < points.size(); ++i) {
                const QJsonArray p = points[i].toArray();
                const QPointF at = project(p[0].toDouble(), p[1].toDouble());
                if (i == 0)
                    path.moveTo(at);
                else
                    path.lineTo(at);
            }
            path.closeSubpath();
        }
    };
    const QString type = geometry[QStringLiteral("type")].toString();
    const QJsonArray coordinates = geometry[QStringLiteral("coordinates")].toArray();
    if (type == QLatin1String("Polygon"))
        addPolygon(coordinates);
    else if (type == QLatin1String("MultiPolygon"))
        for (const QJsonValue& polygon : coordinates)
            addPolygon(polygon.toArray());
    return path;
}

QJsonArray featuresOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        std::exit(1);
    }
    return QJsonDocument::fromJson(file.readAll()).object()[QStringLiteral("features")].toArray();
}

QImage maskOf(const QPainterPath& path) {
    QImage mask(kWidth, kHeight, QImage::Format_Grayscale8);
    mask.fill(0);
    QPainter p(&mask);
    p.fillPath(path, Qt::white);
    return mask;
}

// The pixel of `inside` farthest (chamfer distance) from every pixel outside it.
QPointF farthestInside(const QImage& inside) {
    const int w = inside.width();
    const int h = inside.height();
    constexpr int kFar = std::numeric_limits<int>::max() / 4;
    std::vector<int> d(std::size_t(w) * h);
    const auto at = [&](int x, int y) -> int& { return d[std::size_t(y) * w + x]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            at(x, y) = inside.constScanLine(y)[x] ? kFar : 0;
    const auto relax = [&](int x, int y, int nx, int ny, int step) {
        const int other = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? 0 : at(nx, ny);
        at(x, y) = std::min(at(x, y), other + step);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            relax(x, y, x - 1, y, 3);
            relax(x, y, x, y - 1, 3);
            relax(x, y, x - 1, y - 1, 4);
            relax(x, y, x + 1, y - 1, 4);
        }
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, x + 1, y, 3);
            relax(x, y, x, y + 1, 3);
            relax(x, y, x + 1, y + 1, 4);
            relax(x, y, x - 1, y + 1, 4);
        }
    const auto best = std::max_element(d.begin(), d.end());
    const auto index = int(best - d.begin());
    return {double(index % w), double(index / w)};
}

QImage sea(const QImage& area, const QImage& land) {
    QImage open = area;
    for (int y = 0; y < open.height(); ++y) {
        uchar* row = open.scanLine(y);
        const uchar* landRow = land.constScanLine(y);
        for (int x = 0; x < open.width(); ++x)
            if (landRow[x])
                row[x] = 0;
    }
    return open;
}

// The 256 colours that cover most pixels: a palette that keeps the file
// small, since the map has few colours besides the edges' blends.
QList<QRgb> commonestColours(const QImage& image) {
    QHash<QRgb, qint64> counts;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++counts[row[x]];
    }
    std::vector<std::pair<qint64, QRgb>> byCount;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        byCount.emplace_back(it.value(), it.key());
    std::sort(byCount.begin(), byCount.end(), std::greater<>());
    QList<QRgb> palette;
    for (std::size_t i = 0; i < byCount.size() && i < 256; ++i)
        palette.append(byCount[i].second);
    return palette;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 1 && argc != 3) {
        std::fprintf(stderr, "usage: navarea-map [DATA_FOLDER OUT.png]\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argc == 3 ? argv[1] : NAVAREA_MAP_DATA);
    const QString outPath = QString::fromLocal8Bit(argc == 3 ? argv[2] : NAVAREA_MAP_OUT);
    if (!QFontDatabase::styles(kLabelFamily).contains(kLabelStyle)) {
        std::fprintf(stderr, "navarea-map: the font %s %s is not installed (Debian package fonts-dejavu-core); "
                             "the map's numerals need it\n", qPrintable(kLabelFamily), qPrintable(kLabelStyle));
        return 1;
    }

    QPainterPath land;
    land.setFillRule(Qt::OddEvenFill);
    for (const QJsonValue& feature : featuresOf(data + QLatin1Char('/') + kLandFile))
        land.addPath(pathOf(feature.toObject()[QStringLiteral("geometry")].toObject()));

    std::vector<Area> areas;
    for (const QJsonValue& value : featuresOf(data + QLatin1Char('/') + kAreaFile)) {
        const QJsonObject feature = value.toObject();
        areas.push_back({feature[QStringLiteral("properties")].toObject()[QStringLiteral("navarea")].toString(),
                         pathOf(feature[QStringLiteral("geometry")].toObject())});
    }

    QImage map(kWidth, kHeight, QImage::Format_RGB32);
    map.fill(kSea);
    QPainter p(&map);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kCoast, 0.8));
    p.setBrush(kLand);
    p.drawPath(land);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kLimit, 1.6));
    for (const Area& area : areas)
        p.drawPath(area.path);

    const QImage landMask = maskOf(land);
    QFont font(kLabelFamily, 1, QFont::Bold);
    font.setPixelSize(26);
    for (const Area& area : areas) {
        const QPointF centre = farthestInside(sea(maskOf(area.path), landMask));
        QPainterPath text;
        const QFontMetricsF metrics(font);
        text.addText(centre.x() - metrics.horizontalAdvance(area.numeral) / 2,
                     centre.y() + (metrics.ascent() - metrics.descent()) / 2, font, area.numeral);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(text);
        p.fillPath(text, kLabel);
    }
    p.end();

    const QImage out = map.convertToFormat(QImage::Format_Indexed8, commonestColours(map), Qt::ThresholdDither);
    if (!out.save(outPath, "PNG", 9)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return 0;
}
