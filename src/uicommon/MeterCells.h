// The lit column of a decibel meter: one 1-dB cell per level from `startLevel` down,
// `cellCount` cells over the item's height. Every cell at or below `level` is lit: red above
// +6 dB and yellow from +1 to +6 dB where `overload` is set, green otherwise; the rest show
// `unlitColor`. Painted as at most four bands (unlit, red, yellow, green) instead of an item per
// cell, and repainted only when what is lit, the colours or the size change. A repaint always
// covers the whole item: meters side by side then give the software renderer one dirty strip
// per row instead of a ragged edge per meter.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace TolvaneCommon::Ui {

class MeterCells : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int level READ level WRITE setLevel NOTIFY levelChanged)
  Q_PROPERTY(int startLevel READ startLevel WRITE setStartLevel NOTIFY startLevelChanged)
  Q_PROPERTY(int cellCount READ cellCount WRITE setCellCount NOTIFY cellCountChanged)
  Q_PROPERTY(bool overload READ overload WRITE setOverload NOTIFY overloadChanged)
  Q_PROPERTY(QColor unlitColor READ unlitColor WRITE setUnlitColor NOTIFY colorsChanged)
  Q_PROPERTY(QColor lowColor READ lowColor WRITE setLowColor NOTIFY colorsChanged)
  Q_PROPERTY(QColor midColor READ midColor WRITE setMidColor NOTIFY colorsChanged)
  Q_PROPERTY(QColor highColor READ highColor WRITE setHighColor NOTIFY colorsChanged)
  // Index of the first lit cell from the top; `cellCount` when none is lit.
  Q_PROPERTY(int litFrom READ litFrom NOTIFY litFromChanged)

 public:
  explicit MeterCells(QQuickItem* parent = nullptr);

  void paint(QPainter* painter) override;

  int level() const { return m_level; }
  int startLevel() const { return m_startLevel; }
  int cellCount() const { return m_cellCount; }
  bool overload() const { return m_overload; }
  QColor unlitColor() const { return m_colors[kUnlit]; }
  QColor lowColor() const { return m_colors[kLow]; }
  QColor midColor() const { return m_colors[kMid]; }
  QColor highColor() const { return m_colors[kHigh]; }
  int litFrom() const;

  void setLevel(int level);
  void setStartLevel(int startLevel);
  void setCellCount(int cellCount);
  void setOverload(bool overload);
  void setUnlitColor(const QColor& color) { SetColor(kUnlit, color); }
  void setLowColor(const QColor& color) { SetColor(kLow, color); }
  void setMidColor(const QColor& color) { SetColor(kMid, color); }
  void setHighColor(const QColor& color) { SetColor(kHigh, color); }

 signals:
  void levelChanged();
  void startLevelChanged();
  void cellCountChanged();
  void overloadChanged();
  void colorsChanged();
  void litFromChanged();

 protected:
  void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

 private:
  enum Band { kUnlit, kHigh, kMid, kLow, kBands };
  void SetColor(Band band, const QColor& color);
  void CoverageMayHaveChanged();
  // Runs after a property that may move the lit cells changed: signals and repaints only when
  // the first lit cell moved.
  void LitMayHaveMoved();

  int m_level = -100;
  int m_startLevel = 12;
  int m_cellCount = 0;
  bool m_overload = true;
  int m_shownLitFrom = 0;
  QColor m_colors[kBands] = {QColor(Qt::transparent), QColor(Qt::red), QColor(Qt::yellow), QColor(Qt::green)};
};

}  // namespace TolvaneCommon::Ui
