// Text outlines in millimetres.
#include "text_paths.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QRectF>
#include <QTransform>
#include <map>
#include <mutex>
#include <optional>

namespace exports {
namespace {

// Glyphs are made large and scaled down, so that hinting and whole-pixel metrics do not matter.
constexpr int kGlyphPixels = 1000;

QFont OutlineFont() {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(kGlyphPixels);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::ForceOutline);
  return font;
}

// The glyphs of a text at kGlyphPixels, baseline left at the origin. The short texts that every
// pattern repeats (its point labels) are shaped once and kept: paths, unlike fonts, do not depend
// on the GUI application.
QPainterPath Glyphs(const QFont& font, const QString& text) {
  constexpr qsizetype kKeptLength = 3;
  static std::mutex mutex;
  static std::map<QString, QPainterPath> kept;
  if (text.size() <= kKeptLength) {
    const std::lock_guard lock(mutex);
    if (const auto found = kept.find(text); found != kept.end()) return found->second;
  }
  QPainterPath glyphs;
  glyphs.addText(0, 0, font, text);
  if (text.size() <= kKeptLength) {
    const std::lock_guard lock(mutex);
    kept.emplace(text, glyphs);
  }
  return glyphs;
}

// A text's measures at kGlyphPixels cost a shaping and a load of each of its glyphs, and the
// templates measure the same figures and headings on every table, sheet and pattern: each is
// found once and kept (numbers only, so nothing outlives the font database), until more than
// kKeptMeasures texts are kept, when they are forgotten and found again.
class KeptMeasures {
 public:
  double CapPixels() {
    const std::lock_guard lock(mutex_);
    if (!cap_pixels_) cap_pixels_ = QFontMetricsF(OutlineFont()).capHeight();
    return *cap_pixels_;
  }

  double Advance(const QString& text) {
    return Find(advances_, text, [](const QFontMetricsF& metrics, const QString& t) {
      return metrics.horizontalAdvance(t);
    });
  }

  QRectF TightBounds(const QString& text) {
    return Find(tight_bounds_, text, [](const QFontMetricsF& metrics, const QString& t) {
      return metrics.tightBoundingRect(t);
    });
  }

 private:
  static constexpr qsizetype kKeptMeasures = 100000;

  template <typename Value, typename Measure>
  Value Find(QHash<QString, Value>& kept, const QString& text, Measure&& measure) {
    {
      const std::lock_guard lock(mutex_);
      if (const auto found = kept.constFind(text); found != kept.constEnd()) return *found;
    }
    const Value value = measure(QFontMetricsF(OutlineFont()), text);
    const std::lock_guard lock(mutex_);
    if (kept.size() >= kKeptMeasures) kept.clear();
    kept.insert(text, value);
    return value;
  }

  std::mutex mutex_;
  std::optional<double> cap_pixels_;
  QHash<QString, double> advances_;
  QHash<QString, QRectF> tight_bounds_;
};

KeptMeasures& Measures() {
  static KeptMeasures measures;
  return measures;
}

}  // namespace

QPainterPath TextPath(const QString& text, double cap_height, QPointF at, TextAnchor anchor) {
  // Made for each text, never kept: a font kept beyond the GUI application would outlive the
  // font database it refers to.
  const QFont font = OutlineFont();
  const double capPixels = QFontMetricsF(font).capHeight();
  const QPainterPath glyphs = Glyphs(font, text);
  const double scale = cap_height / capPixels;
  QPointF shift;
  switch (anchor) {
    case TextAnchor::BaselineLeft:
      break;
    case TextAnchor::BaselineRight:
      shift.rx() = -glyphs.boundingRect().right() * scale;
      break;
    case TextAnchor::Centre:
      // Centred on the box of the capitals, so that labels sit evenly on their points.
      shift.rx() = -glyphs.boundingRect().center().x() * scale;
      shift.ry() = cap_height / 2;
      break;
  }
  QTransform placement;
  placement.translate(at.x() + shift.x(), at.y() + shift.y());
  placement.scale(scale, scale);
  return placement.map(glyphs);
}

double TextWidth(const QString& text, double cap_height) {
  return Measures().Advance(text) * cap_height / Measures().CapPixels();
}

QStringList WrapWords(const QString& text, double width, double cap_height, double indent) {
  QStringList lines;
  QString line;
  const auto room = [&] { return lines.isEmpty() ? width : width - indent; };
  for (QString word : text.split(QLatin1Char(' '))) {
    const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (line.isEmpty() || TextWidth(longer, cap_height) <= room()) {
      line = longer;
    } else {
      lines << line;
      line = word;
    }
    // A word wider than its line alone: its letters that fit, the rest on the next line.
    while (line.size() > 1 && TextWidth(line, cap_height) > room()) {
      qsizetype fit = 1;
      while (fit + 1 < line.size() && TextWidth(line.left(fit + 1), cap_height) <= room()) ++fit;
      lines << line.left(fit);
      line = line.mid(fit);
    }
  }
  lines << line;
  return lines;
}

QString Elided(const QString& text, double width, double cap_height) {
  if (TextWidth(text, cap_height) <= width) return text;
  const QString ellipsis = QStringLiteral("…");
  qsizetype kept = text.size();
  while (kept > 0 && TextWidth(text.left(kept).trimmed() + ellipsis, cap_height) > width) --kept;
  return kept > 0 ? text.left(kept).trimmed() + ellipsis : QString();
}

void DrawTextLine(QPainter& painter, const QString& text, double cap_height, QPointF at,
                  TextAnchor anchor, const QColor& colour) {
  const QFont font = OutlineFont();
  const double scale = cap_height / Measures().CapPixels();
  QPointF shift;
  switch (anchor) {
    case TextAnchor::BaselineLeft:
      break;
    case TextAnchor::BaselineRight:
      shift.rx() = -Measures().TightBounds(text).right() * scale;
      break;
    case TextAnchor::Centre:
      shift.rx() = -Measures().TightBounds(text).center().x() * scale;
      shift.ry() = cap_height / 2;
      break;
  }
  painter.save();
  painter.translate(at + shift);
  painter.scale(scale, scale);
  painter.setFont(font);
  painter.setPen(colour);
  painter.drawText(QPointF(0, 0), text);
  painter.restore();
}

QPainterPath TextPathYUp(const QString& text, double cap_height, QPointF at, TextAnchor anchor) {
  const QPainterPath path = TextPath(text, cap_height, QPointF(at.x(), -at.y()), anchor);
  return QTransform::fromScale(1, -1).map(path);
}

}  // namespace exports
