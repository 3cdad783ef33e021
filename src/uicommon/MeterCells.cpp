#include "uicommon/MeterCells.h"

#include <QPainter>
#include <algorithm>
#include <iterator>

namespace TolvaneCommon::Ui {

namespace {
constexpr int kHighAbove = 6;  // cells above +6 dB are red
constexpr int kMidFrom = 1;    // cells from +1 dB are yellow
}  // namespace

MeterCells::MeterCells(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(false);
  m_shownLitFrom = litFrom();
}

int MeterCells::litFrom() const { return std::clamp(m_startLevel - m_level, 0, std::max(0, m_cellCount)); }

void MeterCells::CoverageMayHaveChanged() {
  // Opaque bands that fill the item let the renderer skip what lies beneath.
  const bool opaque = m_cellCount > 0 && std::all_of(std::begin(m_colors), std::end(m_colors),
                                                     [](const QColor& c) { return c.alpha() == 255; });
  if (opaque != opaquePainting()) setOpaquePainting(opaque);
}

void MeterCells::LitMayHaveMoved() {
  const int now = litFrom();
  if (now == m_shownLitFrom) return;
  m_shownLitFrom = now;
  update();
  emit litFromChanged();
}

void MeterCells::setLevel(int level) {
  if (level == m_level) return;
  m_level = level;
  emit levelChanged();
  LitMayHaveMoved();
}

void MeterCells::setStartLevel(int startLevel) {
  if (startLevel == m_startLevel) return;
  m_startLevel = startLevel;
  emit startLevelChanged();
  update();  // the colour bands move with the cells' levels
  LitMayHaveMoved();
}

void MeterCells::setCellCount(int cellCount) {
  if (cellCount == m_cellCount) return;
  m_cellCount = cellCount;
  CoverageMayHaveChanged();
  emit cellCountChanged();
  update();
  LitMayHaveMoved();
}

void MeterCells::setOverload(bool overload) {
  if (overload == m_overload) return;
  m_overload = overload;
  emit overloadChanged();
  update();
}

void MeterCells::SetColor(Band band, const QColor& color) {
  if (color == m_colors[band]) return;
  m_colors[band] = color;
  CoverageMayHaveChanged();
  emit colorsChanged();
  update();
}

void MeterCells::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
  QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
  if (newGeometry.size() != oldGeometry.size()) update();
}

void MeterCells::paint(QPainter* painter) {
  const int n = std::max(0, m_cellCount);
  if (n == 0) return;
  const int lit = m_shownLitFrom;
  // Cell index ends of the red and yellow bands: red above +6, yellow +1..+6 (overload only).
  const int highEnd = m_overload ? std::clamp(m_startLevel - kHighAbove, 0, n) : 0;
  const int midEnd = m_overload ? std::clamp(m_startLevel - kMidFrom + 1, 0, n) : 0;
  const int ends[kBands + 1] = {0, lit, std::max(lit, highEnd), std::max(lit, midEnd), n};
  const double cell = height() / n;
  // Cell i covers [i * cell, (i + 1) * cell); the last one reaches the bottom edge exactly.
  const auto edge = [&](int i) { return i >= n ? height() : i * cell; };
  for (int b = 0; b < kBands; ++b) {
    if (ends[b + 1] <= ends[b]) continue;
    const double top = edge(ends[b]);
    painter->fillRect(QRectF(0, top, width(), edge(ends[b + 1]) - top), m_colors[b]);
  }
}

}  // namespace TolvaneCommon::Ui
