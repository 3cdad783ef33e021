// Draws the interface's icons into the QML modules' resource folders (scripts/draw-icons.sh
// builds and runs it; the PNGs are committed). Simple flat shapes at the sizes the file names
// give; "Black"/"White" variants for light and dark backgrounds, "Red" for alarms, "Blue" for
// the active PFL forms. Usage: DrawIcons <qml folder>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// The palette is shared by the glyph functions, by the variants table in main and by main's
// fallback: a file name that ends in no variant word is drawn in kBlack. kGreen has no variant of
// its own; it appears as the status dot on the online icons, whatever colour the rest of the icon
// takes.
const QColor kBlack("#202020");
const QColor kWhite("#F4F4F4");
const QColor kRed("#E53935");
const QColor kBlue("#1E88E5");
const QColor kYellow("#F9C400");
const QColor kGreen("#2E9D32");

using Glyph = std::function<void(QPainter&, QColor)>;  // draws into a 100 x 100 box

// The width is in units of the 100 x 100 box, because Draw scales the painter and the pen scales
// with it: a width of 9 is 1.8 pixels in a 20-pixel icon. The round caps reach half the width past
// each end point, so strokes that start at the same point join without a notch.
QPen Line(QColor c, double width) {
  QPen pen(c, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// The height of the box also sets the font size, so a taller box gives larger letters, centred
// both ways. Fonts need the QGuiApplication that main creates first. The pen is left in the text
// colour for whatever is drawn next.
void Text(QPainter& p, QColor c, const QRectF& box, const QString& text, int weight = QFont::Bold) {
  QFont font("DejaVu Sans");
  font.setPixelSize(static_cast<int>(box.height()));
  font.setWeight(static_cast<QFont::Weight>(weight));
  p.setFont(font);
  p.setPen(c);
  p.drawText(box, Qt::AlignCenter, text);
}

// Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, so 0 to
// 180 * 16 is the upper half. The band ends at y = 46 and its round caps reach about 50, where the
// ear pieces begin.
void Headphones(QPainter& p, QColor c) {
  p.setPen(Line(c, 9));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(18, 14, 64, 64), 0, 180 * 16);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(12, 50, 20, 36), 6, 6);
  p.drawRoundedRect(QRectF(68, 50, 20, 36), 6, 6);
}

// An arc that starts at 180 degrees and spans 180 is the lower half: a cradle around the capsule.
// Its lowest point is (50, 74), which is where the stem starts.
void Microphone(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(36, 8, 28, 52), 14, 14);
  p.setPen(Line(c, 8));
  p.setBrush(Qt::NoBrush);
  p.drawArc(QRectF(22, 26, 56, 48), 180 * 16, 180 * 16);
  p.drawLine(QPointF(50, 74), QPointF(50, 90));
  p.drawLine(QPointF(34, 92), QPointF(66, 92));
}

void Bubbles(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(6, 10, 56, 40), 12, 12);
  QPolygonF tail1({QPointF(16, 46), QPointF(14, 64), QPointF(32, 48)});
  p.drawPolygon(tail1);
  // The second bubble overlaps the first, so it needs another shade to stand out. A factor above
  // 100 darkens, and one below 100 makes darker() lighten instead: white #F4F4F4 drops from 244 to
  // about 195, while black #202020 rises from 32 to about 53.
  p.setBrush(c.darker(c.lightness() > 128 ? 125 : 60));
  p.drawRoundedRect(QRectF(38, 44, 56, 38), 12, 12);
  QPolygonF tail2({QPointF(84, 78), QPointF(88, 96), QPointF(70, 80)});
  p.drawPolygon(tail2);
}

// Box and cone are one polygon that ends at x = 54. The right side stays free for the cross or the
// small microphone that the "off" icons add.
void Speaker(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  QPolygonF cone(
      {QPointF(10, 36), QPointF(30, 36), QPointF(54, 14), QPointF(54, 86), QPointF(30, 64), QPointF(10, 64)});
  p.drawPolygon(cone);
}

// The strokes follow the diagonals of the box, and their round caps reach about 4.5 units beyond
// its corners, so a caller has to leave that margin.
void Cross(QPainter& p, QColor c, QRectF box) {
  p.setPen(Line(c, 9));
  p.drawLine(box.topLeft(), box.bottomRight());
  p.drawLine(box.topRight(), box.bottomLeft());
}

void Slash(QPainter& p, QColor c) {
  p.setPen(Line(c, 9));
  p.drawLine(QPointF(14, 10), QPointF(88, 90));
}

// The outline is a darker tone of the fill, which keeps the edge visible on a background close to
// the fill colour. The exclamation mark is added by the "Warning" glyph, after the triangle.
void Triangle(QPainter& p, QColor c) {
  QPainterPath path;
  path.moveTo(50, 8);
  path.lineTo(94, 88);
  path.lineTo(6, 88);
  path.closeSubpath();
  p.setPen(Line(c.darker(130), 4));
  p.setBrush(c);
  p.drawPath(path);
}

// One full period through 41 points. The sine is subtracted because y grows downwards, so the wave
// rises first: in the box (8, 28, 84, 44), step 10 is a quarter period and gives x = 29, y = 28,
// the top of the box.
void Sine(QPainter& p, QColor c, QRectF box) {
  QPainterPath wave;
  for (int i = 0; i <= 40; ++i) {
    const double x = box.left() + box.width() * i / 40.0;
    const double y = box.center().y() - std::sin(i / 40.0 * 2 * M_PI) * box.height() / 2;
    if (i == 0) wave.moveTo(x, y);
    else wave.lineTo(x, y);
  }
  p.setPen(Line(c, 9));
  p.setBrush(Qt::NoBrush);
  p.drawPath(wave);
}

// The arc runs from 60 degrees counter-clockwise through 300, which leaves the gap between 0 and
// 60 degrees at the upper right.
void Loop(QPainter& p, QColor c, QRectF box) {
  p.setPen(Line(c, 9));
  p.setBrush(Qt::NoBrush);
  p.drawArc(box, 60 * 16, 300 * 16);
  // The arrow head sits at the start of the arc, so M_PI / 3 here must match the 60 degrees given
  // to drawArc. For the box (16, 16, 68, 68) the radius is 34 and the tip lands at about (67,
  // 20.6). The head's own offsets are fixed, so it does not shrink with a smaller box.
  const QPointF tip(box.center().x() + box.width() / 2 * std::cos(M_PI / 3),
                    box.center().y() - box.height() / 2 * std::sin(M_PI / 3));
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPolygon(QPolygonF({tip + QPointF(-16, -8), tip + QPointF(8, -14), tip + QPointF(2, 12)}));
}

void ArrowBack(QPainter& p, QColor c) {
  p.setPen(Line(c, 10));
  p.drawLine(QPointF(84, 50), QPointF(20, 50));
  p.drawLine(QPointF(20, 50), QPointF(44, 26));
  p.drawLine(QPointF(20, 50), QPointF(44, 74));
}

void Gear(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  QPainterPath gear;
  for (int i = 0; i < 8; ++i) {
    // The last operation added to a QTransform is applied to a point first, so each tooth is
    // turned about the origin and then moved to the centre. The eight turns of 45 degrees close
    // the circle.
    QTransform t;
    t.translate(50, 50);
    t.rotate(i * 45);
    gear.addPolygon(t.map(QPolygonF(QRectF(-9, -46, 18, 20))));
  }
  gear.addEllipse(QPointF(50, 50), 32, 32);
  // The teeth start at radius 26 and so overlap the disc of radius 32. A painter path fills by the
  // odd-even rule by default, which would leave those overlaps empty; simplified() merges the
  // shapes into one outline first.
  p.drawPath(gear.simplified());
  // Clear mode erases to transparent instead of painting, so the background shows through the hub.
  // The normal mode has to come back afterwards, or later drawing with this painter would erase
  // too.
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.drawEllipse(QPointF(50, 50), 13, 13);
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Panel(QPainter& p, QColor c) {
  p.setPen(Line(c, 7));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(10, 16, 80, 68), 8, 8);
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRect(QRectF(22, 28, 56, 18));
  // The keys start at x = 22, 37, 52 and 67 and are 10 wide, so the row ends at 77, just inside
  // the display above, which ends at 78.
  for (int i = 0; i < 4; ++i) p.drawRect(QRectF(22 + i * 15, 56, 10, 14));
}

void Handset(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRoundedRect(QRectF(28, 22, 44, 72), 8, 8);
  p.setPen(Line(c, 7));
  p.drawLine(QPointF(62, 22), QPointF(70, 4));
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  // The screen is cut out without a pen: the 7-wide antenna pen would otherwise erase another 3.5
  // units around the opening.
  p.setPen(Qt::NoPen);
  p.drawRect(QRectF(36, 32, 28, 20));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// The outline keeps to the left and the bottom of the box. The upper right corner is left empty
// for the dot, cross or arcs that show the state in the SIP icons.
void Phone(QPainter& p, QColor c) {
  QPainterPath path;
  path.moveTo(20, 16);
  path.cubicTo(10, 20, 12, 46, 36, 68);
  path.cubicTo(58, 88, 80, 92, 86, 80);
  path.lineTo(72, 64);
  path.lineTo(60, 70);
  path.cubicTo(48, 62, 38, 52, 32, 40);
  path.lineTo(38, 28);
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawPath(path);
}

// A status badge that covers 62..94 by 6..38. Callers draw it after the device so that it lies on
// top, and pass a fixed status colour instead of the icon's variant colour.
void Dot(QPainter& p, QColor c) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawEllipse(QPointF(78, 22), 16, 16);
}

void Magnifier(QPainter& p, QColor c) {
  p.setPen(Line(c, 11));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(42, 42), 26, 26);
  // The handle starts at (62, 62), just outside the circle's centre line (about 60.4 on the
  // diagonal) but still within its 11-wide stroke, so the two join.
  p.drawLine(QPointF(62, 62), QPointF(88, 88));
}

// The left edge is that of the lid, which is 50 wide: 25 centres the bin in the box, while 4 moves
// it aside and leaves the space right of x = 54 for the sweep lines.
void Trash(QPainter& p, QColor c, double left) {
  p.setPen(Qt::NoPen);
  p.setBrush(c);
  p.drawRect(QRectF(left, 22, 50, 8));
  p.drawRect(QRectF(left + 16, 14, 18, 8));
  p.drawRoundedRect(QRectF(left + 5, 34, 40, 54), 4, 4);
}

void Corners(QPainter& p, QColor c, bool inward) {
  p.setPen(Line(c, 9));
  // Draws one L through three points, with each arm given as an offset from the bend: {16, 16},
  // {22, 0}, {0, 22} gives (16, 38), (16, 16), (38, 16).
  auto corner = [&](QPointF corner, QPointF dx, QPointF dy) {
    p.drawPolyline(QPolygonF({corner + dy, corner, corner + dx}));
  };
  // Outward, the bends lie near the box corners and the arms run along its edges. Inward, the
  // bends lie near the centre, at 38 and 62, and the arms point away from it.
  if (!inward) {
    corner({16, 16}, {22, 0}, {0, 22});
    corner({84, 16}, {-22, 0}, {0, 22});
    corner({16, 84}, {22, 0}, {0, -22});
    corner({84, 84}, {-22, 0}, {0, -22});
  } else {
    corner({38, 38}, {-22, 0}, {0, -22});
    corner({62, 38}, {22, 0}, {0, -22});
    corner({38, 62}, {-22, 0}, {0, 22});
    corner({62, 62}, {22, 0}, {0, 22});
  }
}

void Chevron(QPainter& p, QColor c, bool up) {
  p.setPen(Line(c, 11));
  if (up) p.drawPolyline(QPolygonF({QPointF(24, 62), QPointF(50, 36), QPointF(76, 62)}));
  else p.drawPolyline(QPolygonF({QPointF(24, 38), QPointF(50, 64), QPointF(76, 38)}));
}

void Logout(QPainter& p, QColor c) {
  p.setPen(Line(c, 8));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF({QPointF(48, 16), QPointF(16, 16), QPointF(16, 84), QPointF(48, 84)}));
  p.drawLine(QPointF(38, 50), QPointF(86, 50));
  p.drawPolyline(QPolygonF({QPointF(70, 34), QPointF(86, 50), QPointF(70, 66)}));
}

// The ring is drawn around its own origin after the move and the turn. save() and restore() keep
// that transform from reaching what the caller draws next, and they put back the caller's pen and
// brush as well. Positive angles turn clockwise, so -45 makes the ring rise to the right.
void LinkRing(QPainter& p, QColor c, QPointF center, double angle) {
  p.save();
  p.translate(center);
  p.rotate(angle);
  p.setPen(Line(c, 9));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(-24, -12, 48, 24), 12, 12);
  p.restore();
}

// The keys are the glyph names used by the tables in main, and a name without an entry here makes
// the run fail. In the combined glyphs the order matters: the base shape comes first and badges or
// strokes go over it. Helpers leave their pen and brush set, so a lambda sets its own before
// drawing directly.
std::map<QString, Glyph> Glyphs() {
  std::map<QString, Glyph> g;
  g["Listening"] = [](QPainter& p, QColor c) { Headphones(p, c); };
  g["Speaking"] = [](QPainter& p, QColor c) { Microphone(p, c); };
  g["Dialogue"] = [](QPainter& p, QColor c) { Bubbles(p, c); };
  g["Warning"] = [](QPainter& p, QColor c) {
    Triangle(p, c);
    // The mark takes the colour that contrasts with the fill. White has a lightness of 244 and
    // gets a black mark; red (about 141) and yellow (about 124) stay below 160 and get a white
    // one.
    Text(p, c.lightness() > 160 ? kBlack : kWhite, QRectF(30, 30, 40, 56), "!");
  };
  g["Tone"] = [](QPainter& p, QColor c) { Sine(p, c, QRectF(8, 28, 84, 44)); };
  g["Tone2"] = [](QPainter& p, QColor c) {
    Sine(p, c, QRectF(6, 34, 60, 36));
    Text(p, c, QRectF(62, 6, 36, 44), "2");
  };
  g["Loop"] = [](QPainter& p, QColor c) { Loop(p, c, QRectF(16, 16, 68, 68)); };
  g["LoopBack"] = [](QPainter& p, QColor c) {
    Loop(p, c, QRectF(30, 16, 60, 60));
    // Loop ends with no pen set, so the pen has to be chosen again or the base line and its half
    // arrow would not show.
    p.setPen(Line(c, 9));
    p.drawLine(QPointF(50, 88), QPointF(10, 88));
    p.drawLine(QPointF(10, 88), QPointF(24, 74));
  };
  g["LoopAndTone"] = [](QPainter& p, QColor c) {
    Loop(p, c, QRectF(8, 8, 52, 52));
    Sine(p, c, QRectF(40, 62, 54, 26));
  };
  // Like "LoopAndTone", but both shapes are smaller and the wave ends at x = 74, which makes room
  // for the digit at the right edge.
  g["LoopAndTone2"] = [](QPainter& p, QColor c) {
    Loop(p, c, QRectF(8, 8, 48, 48));
    Sine(p, c, QRectF(34, 66, 40, 22));
    Text(p, c, QRectF(72, 50, 26, 40), "2");
  };
  g["Control"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 7));
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(22 + i * 28, 12), QPointF(22 + i * 28, 88));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Each knob is 24 wide and centred on its track: 10 + 12 = 22, 38 + 12 = 50 and 66 + 12 = 78.
    // A change in the track spacing has to be made here too.
    p.drawRoundedRect(QRectF(10, 56, 24, 14), 3, 3);
    p.drawRoundedRect(QRectF(38, 26, 24, 14), 3, 3);
    p.drawRoundedRect(QRectF(66, 46, 24, 14), 3, 3);
  };
  g["Panel"] = [](QPainter& p, QColor c) { Panel(p, c); };
  g["DECT_online"] = [](QPainter& p, QColor c) {
    Handset(p, c);
    Dot(p, kGreen);
  };
  g["DECT_regerror"] = [](QPainter& p, QColor c) {
    Handset(p, c);
    Cross(p, kRed, QRectF(66, 8, 26, 26));
  };
  g["SIP_connecting"] = [](QPainter& p, QColor c) {
    Phone(p, c);
    p.setPen(Line(c, 7));
    p.setBrush(Qt::NoBrush);
    // Both arcs are upper right quarters around the same centre, (72, 26), with radii 20 and 10,
    // so they read as waves leaving the phone.
    p.drawArc(QRectF(52, 6, 40, 40), 0, 90 * 16);
    p.drawArc(QRectF(62, 16, 20, 20), 0, 90 * 16);
  };
  g["SIP_conversation"] = [](QPainter& p, QColor c) {
    Phone(p, c);
    Dot(p, kBlue);
  };
  g["SIP_disabled"] = [](QPainter& p, QColor c) {
    Phone(p, c);
    Slash(p, c);
  };
  g["SIP_online"] = [](QPainter& p, QColor c) {
    Phone(p, c);
    Dot(p, kGreen);
  };
  g["SIP_regerror"] = [](QPainter& p, QColor c) {
    Phone(p, c);
    Cross(p, kRed, QRectF(64, 8, 26, 26));
  };
  g["Headset"] = [](QPainter& p, QColor c) {
    Headphones(p, c);
    p.setPen(Line(c, 6));
    p.setBrush(Qt::NoBrush);
    // The lower left quarter of the ellipse: it starts at (22, 76), inside the left ear piece, and
    // ends below the middle at (50, 96), forming the microphone's boom.
    p.drawArc(QRectF(22, 56, 56, 40), 180 * 16, 90 * 16);
  };
  g["Mic_off"] = [](QPainter& p, QColor c) {
    Microphone(p, c);
    Slash(p, c);
  };
  g["Speaker_mic_off"] = [](QPainter& p, QColor c) {
    Speaker(p, c);
    p.save();
    // The move comes before the scaling, so the offset itself is not shrunk. The microphone's
    // centre line, x = 50, lands at 44 + 27.5 = 71.5, and its left edge, x = 22, at about 56,
    // right of the speaker's cone. The transform is undone before the slash, which has to span the
    // whole icon.
    p.translate(44, 8);
    p.scale(0.55, 0.55);
    Microphone(p, c);
    p.restore();
    Slash(p, c);
  };
  g["Speaker_off"] = [](QPainter& p, QColor c) {
    Speaker(p, c);
    Cross(p, c, QRectF(64, 36, 26, 28));
  };
  g["Automation"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 8, 28, 28));
    p.drawEllipse(QRectF(64, 36, 28, 28));
    p.drawEllipse(QRectF(8, 64, 28, 28));
    p.drawLine(QPointF(36, 22), QPointF(66, 44));
    p.drawLine(QPointF(66, 56), QPointF(36, 78));
  };
  g["Search"] = [](QPainter& p, QColor c) { Magnifier(p, c); };
  g["CaseSensitive"] = [](QPainter& p, QColor c) { Text(p, c, QRectF(0, 16, 100, 68), "Aa"); };
  g["WholeWord"] = [](QPainter& p, QColor c) {
    Text(p, c, QRectF(0, 4, 100, 62), "ab");
    p.setPen(Line(c, 7));
    p.drawPolyline(QPolygonF({QPointF(12, 70), QPointF(12, 86), QPointF(88, 86), QPointF(88, 70)}));
  };
  g["DeleteSweep"] = [](QPainter& p, QColor c) {
    Trash(p, c, 4);
    p.setPen(Line(c, 7));
    // The three lines lie at y = 40, 58 and 76 and end at x = 94, 86 and 78, each shorter than the
    // one above.
    for (int i = 0; i < 3; ++i) p.drawLine(QPointF(64, 40 + i * 18), QPointF(94 - i * 8, 40 + i * 18));
  };
  g["Add"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 11));
    p.drawLine(QPointF(50, 18), QPointF(50, 82));
    p.drawLine(QPointF(18, 50), QPointF(82, 50));
  };
  g["Delete"] = [](QPainter& p, QColor c) { Trash(p, c, 25); };
  g["Logout"] = [](QPainter& p, QColor c) { Logout(p, c); };
  g["Fullscreen"] = [](QPainter& p, QColor c) { Corners(p, c, false); };
  g["FullscreenExit"] = [](QPainter& p, QColor c) { Corners(p, c, true); };
  g["Back"] = [](QPainter& p, QColor c) { ArrowBack(p, c); };
  g["ExpandLess"] = [](QPainter& p, QColor c) { Chevron(p, c, true); };
  g["ExpandMore"] = [](QPainter& p, QColor c) { Chevron(p, c, false); };
  g["Settings"] = [](QPainter& p, QColor c) { Gear(p, c); };
  g["AutoFollow"] = [](QPainter& p, QColor c) {
    Loop(p, c, QRectF(14, 14, 72, 72));
    Text(p, c, QRectF(30, 30, 40, 40), "A");
  };
  g["Connect"] = [](QPainter& p, QColor c) {
    // Tilted by 45 degrees, each ring reaches about 17 units from its centre in x and y. These two
    // therefore meet in the middle at about (50, 50), while the centres used in "Disconnect" leave
    // a gap between about 45 and 55.
    LinkRing(p, c, {34, 66}, -45);
    LinkRing(p, c, {66, 34}, -45);
    p.setPen(Line(c, 9));
    p.drawLine(QPointF(40, 60), QPointF(60, 40));
  };
  g["Disconnect"] = [](QPainter& p, QColor c) {
    LinkRing(p, c, {28, 72}, -45);
    LinkRing(p, c, {72, 28}, -45);
    // The stroke in the gap is red in each colour variant and runs across the line of the rings.
    p.setPen(Line(kRed, 7));
    p.drawLine(QPointF(44, 44), QPointF(56, 56));
  };
  g["Follow"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 10));
    p.drawLine(QPointF(14, 50), QPointF(80, 50));
    p.drawPolyline(QPolygonF({QPointF(58, 28), QPointF(82, 50), QPointF(58, 72)}));
  };
  g["Jump"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 10));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(14, 30, 70, 70), 20 * 16, 140 * 16);
    p.drawPolyline(QPolygonF({QPointF(64, 26), QPointF(82, 44), QPointF(60, 52)}));
  };
  g["ViewList"] = [](QPainter& p, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (double y : {22.0, 44.0, 66.0}) {
      p.drawRect(QRectF(14, y, 12, 12));
      p.drawRect(QRectF(32, y, 54, 12));
    }
  };
  g["Edit"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 8));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({QPointF(18, 82), QPointF(22, 64), QPointF(64, 22), QPointF(78, 36), QPointF(36, 78)}));
    p.drawLine(QPointF(56, 30), QPointF(70, 44));
  };
  g["MoreHoriz"] = [](QPainter& p, QColor c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (double x : {24.0, 50.0, 76.0}) p.drawEllipse(QPointF(x, 50), 9, 9);
  };
  g["Reset"] = [](QPainter& p, QColor c) { Loop(p, c, QRectF(16, 16, 68, 68)); };
  // This one points right and "Collapse" points down. The heavy pen suits the small files they are
  // drawn for: 14 units are about 1.5 pixels at 11 x 11.
  g["Expand"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 14));
    p.drawPolyline(QPolygonF({QPointF(34, 14), QPointF(70, 50), QPointF(34, 86)}));
  };
  g["Collapse"] = [](QPainter& p, QColor c) {
    p.setPen(Line(c, 14));
    p.drawPolyline(QPolygonF({QPointF(14, 34), QPointF(50, 70), QPointF(86, 34)}));
  };
  return g;
}

// A glyph drawn at `size` pixels, centred with a small margin.
QImage Draw(const Glyph& glyph, int size, QColor color) {
  QImage image(size, size, QImage::Format_ARGB32);
  // A new QImage holds undefined pixels, so it has to be cleared before painting. The alpha
  // channel also serves the glyphs that cut holes with Clear mode.
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // From here on the glyph's 100 units span the image: at 20 pixels the factor is 0.2. A glyph is
  // drawn anew for each size and never resampled.
  p.scale(size / 100.0, size / 100.0);
  glyph(p, color);
  return image;
}

// These are drawn directly in pixels at 48 x 48, with their own colours instead of a variant. A
// kind other than "Warning" and "Question" gives the grey "i" icon.
QImage DialogIcon(const QString& kind) {
  QImage image(48, 48, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  if (kind == "Warning") {
    QPainterPath path;
    path.moveTo(24, 3);
    path.lineTo(45, 42);
    path.lineTo(3, 42);
    path.closeSubpath();
    p.setPen(QPen(QColor("#8A7D00"), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor("#FFE923"));
    p.drawPath(path);
    Text(p, QColor("#3A3A3A"), QRectF(14, 12, 20, 30), "!");
  } else {
    const bool question = kind == "Question";
    p.setPen(QPen(question ? QColor("#006BCC") : QColor("#6E6E6E"), 2.5));
    p.setBrush(question ? QColor("#77BFFF") : QColor("#BDBDBD"));
    p.drawEllipse(QRectF(3, 3, 42, 42));
    Text(p, Qt::white, QRectF(10, 9, 28, 30), question ? "?" : "i");
  }
  return image;
}

// The operator matrix key faces, 32 x 32 with a 14-pixel frame that the buttons keep unscaled: a
// raised key (bright upper and left bevel, dark lower and right) or the same key pressed in (the
// bevel's lights swapped), with a rounded-square groove inside.
QImage MatrixFace(bool pushed, bool dark) {
  constexpr double kSize = 32;
  constexpr double kBevel = 4;
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath outline;
  outline.addRoundedRect(QRectF(0, 0, kSize, kSize), 3, 3);
  // The bevel polygons have square corners, so the clip must be set before them; it rounds the
  // outer corners and keeps the rest of the drawing inside the key.
  p.setClipPath(outline);
  const QColor face = dark ? QColor(pushed ? "#3A3A3A" : "#4C4C4C") : QColor(pushed ? "#D4D4D4" : "#E4E4E4");
  const QColor bright = dark ? QColor("#6E6E6E") : QColor("#FFFFFF");
  const QColor shade = dark ? QColor("#1E1E1E") : QColor("#8E8E8E");
  p.setPen(Qt::NoPen);
  p.setBrush(pushed ? shade : bright);
  // The upper and left bevels form one L-shaped polygon, and the next one is its counterpart for
  // the lower and right. They meet along the diagonals at the upper right and lower left corners,
  // which gives mitred edges. Pressing the key only swaps the two brushes and picks a darker face.
  p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(kSize, 0), QPointF(kSize - kBevel, kBevel), QPointF(kBevel, kBevel),
                           QPointF(kBevel, kSize - kBevel), QPointF(0, kSize)}));
  p.setBrush(pushed ? bright : shade);
  p.drawPolygon(QPolygonF({QPointF(kSize, 0), QPointF(kSize, kSize), QPointF(0, kSize), QPointF(kBevel, kSize - kBevel),
                           QPointF(kSize - kBevel, kSize - kBevel), QPointF(kSize - kBevel, kBevel)}));
  p.setBrush(face);
  p.drawRect(QRectF(kBevel, kBevel, kSize - 2 * kBevel, kSize - 2 * kBevel));
  // The groove: a dark line with a light one beside it, so it reads as cut into the face.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(face.lighter(dark ? 130 : 108), 1));
  // With a pen one pixel wide, a coordinate ending in .5 covers whole pixels and keeps the
  // straight edges sharp. The dark line is drawn second, one pixel up and to the left, so it wins
  // where the two cross. The rounded corners end before the unscaled 14-pixel frame does, so
  // stretching the key does not distort them.
  p.drawRoundedRect(QRectF(8.5, 8.5, 16, 16), 3, 3);
  p.setPen(QPen(face.darker(dark ? 140 : 118), 1));
  p.drawRoundedRect(QRectF(7.5, 7.5, 16, 16), 3, 3);
  return image;
}

// The operator grid's field key, 32 x 50: a rounded panel with a rounded key cap in its lower part
// (the cap starts below the 32-pixel top inset, which the grid keeps unscaled). Pushed, the cap
// sits lower and darker, its lights swapped.
QImage FieldFace(bool pushed, bool dark) {
  QImage image(32, 50, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor panel = dark ? QColor("#3C3C3C") : QColor("#DADADA");
  const QColor rim = dark ? QColor("#202020") : QColor("#9A9A9A");
  const QColor cap = dark ? QColor(pushed ? "#444444" : "#555555") : QColor(pushed ? "#D0D0D0" : "#EEEEEE");
  const QColor bright = dark ? QColor("#707070") : QColor("#FFFFFF");
  const QColor shade = dark ? QColor("#1A1A1A") : QColor("#8A8A8A");
  p.setPen(QPen(rim, 1));
  p.setBrush(panel);
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 49), 4, 4);
  const double top = pushed ? 35 : 33;
  // The bottom edge stays at y = 46 in both states: the cap is 13 high at rest and 11 when pushed.
  // At rest its light edge, shifted up by one pixel, starts at 32, exactly where the unscaled
  // inset ends.
  const QRectF capBox(4, top, 24, 50 - top - 4);
  p.setPen(Qt::NoPen);
  p.setBrush(pushed ? bright : shade);
  // The edges are copies of the cap shifted by one pixel, one to the lower right and one to the
  // upper left. The cap itself must be drawn last, so that only a thin rim of each copy remains.
  p.drawRoundedRect(capBox.translated(1, 1), 3, 3);
  p.setBrush(pushed ? shade : bright);
  p.drawRoundedRect(capBox.translated(-1, -1), 3, 3);
  p.setBrush(cap);
  p.drawRoundedRect(capBox, 3, 3);
  return image;
}

// A small standing figure for the connection icons: head and shoulders.
void Figure(QPainter& p, QPointF foot, double scale, QColor fill, QColor line) {
  // The scale is multiplied into the coordinates instead of being set on the painter, so the
  // outline stays one pixel wide for smaller figures. The foot point is the middle of the base; at
  // scale 1 the head's top lies 10.6 above it.
  p.setPen(QPen(line, 1));
  p.setBrush(fill);
  QPainterPath body;
  body.moveTo(foot + QPointF(-4 * scale, 0));
  body.cubicTo(foot + QPointF(-4 * scale, -6 * scale), foot + QPointF(4 * scale, -6 * scale),
               foot + QPointF(4 * scale, 0));
  body.closeSubpath();
  p.drawPath(body);
  p.drawEllipse(foot + QPointF(0, -8 * scale), 2.6 * scale, 2.6 * scale);
}

// The operator connection icons, 20 x 20: "Dialogue" two figures, "Conference" three, the master
// forms with the replication master in yellow; blocked forms pale with orange-red outlines.
QImage ConnectionIcon(const QString& kind, bool blocked, bool dark) {
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor green = blocked ? QColor("#D8EED8") : QColor("#2EAD33");
  const QColor yellow = blocked ? QColor("#F6EFC8") : QColor("#F2C200");
  // The dark theme changes nothing but this outline, and only in the unblocked forms: a blocked
  // icon looks the same in its plain and its "_dark" file.
  const QColor line = blocked ? QColor("#E0481B") : (dark ? QColor("#0E0E0E") : QColor("#1F4F21"));
  if (kind == "Dialogue" || kind == "MasterDialogue") {
    Figure(p, QPointF(6, 18), 1, green, line);
    Figure(p, QPointF(14, 18), 1, kind == "MasterDialogue" ? yellow : green, line);
  } else {
    // The two smaller figures stand behind, so they are drawn first and the front one overlaps
    // them. The front figure is the one that turns yellow in the master form. Kinds other than the
    // two dialogue names end up here.
    Figure(p, QPointF(5, 14), 0.85, green, line);
    Figure(p, QPointF(15, 14), 0.85, green, line);
    Figure(p, QPointF(10, 19), 1, kind == "MasterConference" ? yellow : green, line);
  }
  return image;
}

bool Save(const QImage& image, const QString& path) {
  // The target folder is created when it does not exist yet. A failure to create it is not
  // reported here but shows up when the save below fails. The image format follows from the file's
  // suffix.
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (!image.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // This comes before the argument check because Qt removes the options it knows, such as
  // -platform, from argc and argv; what remains in argv[1] is then the folder.
  QGuiApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: DrawIcons <qml folder>\n");
    return 2;
  }
  const QString qml = QString::fromLocal8Bit(argv[1]);
  const QString voder = qml + "/voder/resources/images/";
  const QString common = qml + "/tolvane_common/resources/images/";
  const auto glyphs = Glyphs();
  const std::map<QString, QColor> variants = {
      {"Black", kBlack}, {"White", kWhite}, {"Red", kRed}, {"Blue", kBlue}, {"Yellow", kYellow}};
  // Each icon: file, glyph, colour. The colour is the variant in the name, else black.
  struct Icon {
    QString file;
    QString glyph;
  };
  const Icon icons[] = {
      {"connections/32x32_auto_follow.png", "AutoFollow"},
      {"connections/32x32_connect.png", "Connect"},
      {"connections/32x32_disconnect.png", "Disconnect"},
      {"connections/32x32_follow.png", "Follow"},
      {"connections/32x32_jump.png", "Jump"},
  };
  bool ok = true;
  // Matches the end of the name without its suffix, and case counts: "20x20PFLListeningBlue" is
  // blue, while "outline_search_black_16" matches nothing and falls back to black. No variant name
  // ends in another, so the order of the map does not matter.
  const auto color_of = [&](const QString& file) {
    for (const auto& [name, color] : variants)
      if (QFileInfo(file).completeBaseName().endsWith(name)) return color;
    return kBlack;
  };
  // A "20x20" in the file name comes first, and its width is used. Otherwise the number before the
  // suffix counts: "_16.png" gives 16, "_24dp.png" 24 and "_36_mdpi.png" 36. A name without
  // either, such as "case_sensitive.png", gives 20.
  const auto size_of = [](const QString& file) {
    const auto match = QRegularExpression("(\\d+)x\\d+").match(QFileInfo(file).fileName());
    if (match.hasMatch()) return match.captured(1).toInt();
    const auto dp = QRegularExpression("_(\\d+)(dp|_mdpi)?\\.png$").match(file);
    return dp.hasMatch() ? dp.captured(1).toInt() : 20;
  };
  const auto draw = [&](const QString& folder, const QString& file, const QString& glyph) {
    const auto found = glyphs.find(glyph);
    if (found == glyphs.end()) {
      std::fprintf(stderr, "no glyph %s\n", qPrintable(glyph));
      // An unknown glyph marks the run as failed but does not stop it, so one run reports as many
      // problems as it can find.
      ok = false;
      return;
    }
    // Save stands before "&& ok" on purpose: the other way round, the first failure would skip the
    // writing of the files that follow.
    ok = Save(Draw(found->second, size_of(file), color_of(file)), folder + file) && ok;
  };
  for (const Icon& icon : icons) draw(voder, icon.file, icon.glyph);
  for (const QString& pfl : {"Listening", "Dialogue", "Speaking"})
    for (const QString& v : {"Blue", "White", "Black"}) draw(voder, "pfl/20x20PFL" + pfl + v + ".png", pfl);
  for (const QString& v : {"Yellow", "White", "Black", "Red"}) draw(voder, "20x20Warning" + v + ".png", "Warning");
  for (const QString& mode : {"Tone", "Tone2", "Loop", "LoopBack", "LoopAndTone", "LoopAndTone2"})
    draw(voder, "test_modes/20x20" + mode + "Red.png", mode);
  for (const QString& mode : {"Tone", "Tone2", "Loop", "LoopBack"})
    for (const QString& v : {"White", "Black"}) draw(voder, "test_modes/20x20" + mode + v + ".png", mode);
  // The control strips' listen keys, tinted at run time.
  const std::pair<const char*, const char*> keys[] = {{"FFLoop", "LoopBack"}, {"ToneFBLoop", "LoopAndTone"},
                                                      {"Tone", "Tone"},       {"Tone2FBLoop", "LoopAndTone2"},
                                                      {"Tone2", "Tone2"},     {"FBLoop", "Loop"}};
  // File and glyph names differ here and are easy to mix up: "FFLoop" shows "LoopBack", while
  // "FBLoop" shows the plain "Loop". No name ends in a variant, so they are drawn in black.
  for (const auto& [file, glyph] : keys) draw(voder, QString("control/20x20") + file + ".png", glyph);
  for (const QString& v : {"Black", "White"}) {
    draw(voder, "20x20Control" + v + ".png", "Control");
    draw(voder, "20x20Panel" + v + ".png", "Panel");
    for (const QString& s :
         {"DECT_online", "DECT_regerror", "SIP_connecting", "SIP_conversation", "SIP_disabled", "SIP_online",
          "SIP_regerror", "Headset", "Mic_off", "Speaker_mic_off", "Speaker_off", "Automation"})
      draw(voder, "specific_icons/20x20" + s + v + ".png", s);
  }
  const std::pair<const char*, const char*> controls[] = {
      {"Listening_Control", "Listening"}, {"Speaking_Control", "Speaking"}, {"Dialogue_Control", "Dialogue"},
      {"Tone1_Control", "Tone"},          {"Tone2_Control", "Tone2"},       {"Loop_Control", "Loop"},
      {"LoopBack_Control", "LoopBack"}};
  for (const auto& [file, glyph] : controls) draw(voder, QString("button_icons/20x20") + file + ".png", glyph);
  const std::pair<const char*, const char*> plain[] = {{"outline_search_black_16.png", "Search"},
                                                       {"case_sensitive.png", "CaseSensitive"},
                                                       {"whole_word.png", "WholeWord"},
                                                       {"baseline_delete_sweep_black_16.png", "DeleteSweep"},
                                                       {"add_24dp.png", "Add"},
                                                       {"delete_24dp.png", "Delete"},
                                                       {"outline_logout_black_24dp.png", "Logout"},
                                                       {"outline_logout_black_36_mdpi.png", "Logout"},
                                                       {"fullscreen_24dp.png", "Fullscreen"},
                                                       {"fullscreen_exit_24dp.png", "FullscreenExit"},
                                                       {"round_arrow_back_black_24dp.png", "Back"},
                                                       {"baseline_expand_less_black_36dp.png", "ExpandLess"},
                                                       {"baseline_expand_more_black_36dp.png", "ExpandMore"},
                                                       {"baseline_settings_black_16.png", "Settings"},
                                                       {"outline_view_list_black_36_mdpi.png", "ViewList"},
                                                       {"outline_edit_black_36_mdpi.png", "Edit"},
                                                       {"outline_more_horiz_black_36_mdpi.png", "MoreHoriz"},
                                                       {"outline_search_black_36dp.png", "Search"},
                                                       {"outline_fullscreen_black_36_mdpi.png", "Fullscreen"},
                                                       {"outline_fullscreen_exit_black_36_mdpi.png", "FullscreenExit"}};
  // Size and colour still come from the file name, so one glyph can serve several entries:
  // "Logout" is drawn at 24 and again at 36 pixels.
  for (const auto& [file, glyph] : plain) draw(voder, file, glyph);
  for (const QString& kind : {"Warning", "Question", "Info"})
    ok = Save(DialogIcon(kind), voder + "dialogs/" + kind + ".png") && ok;
  for (bool pushed : {true, false})
    for (bool dark : {false, true})
      ok = Save(MatrixFace(pushed, dark),
                voder + "operator/ManagerButton" + (pushed ? "Push" : "Rest") + (dark ? "_dark" : "") + ".png") &&
           ok;
  for (bool pushed : {true, false})
    for (bool dark : {false, true})
      ok = Save(FieldFace(pushed, dark),
                voder + "operator/FieldButton" + (pushed ? "Push" : "Rest") + (dark ? "_dark" : "") + ".png") &&
           ok;
  // Four kinds, blocked or not, light or dark: 16 files, with names built like
  // "BlockedMasterDialogue_dark.png".
  for (const QString& kind : {"Dialogue", "Conference", "MasterDialogue", "MasterConference"})
    for (bool blocked : {false, true})
      for (bool dark : {false, true})
        ok = Save(ConnectionIcon(kind, blocked, dark),
                  voder + "operator/" + (blocked ? "Blocked" : "") + kind + (dark ? "_dark" : "") + ".png") &&
             ok;
  draw(common, "button_icons/12x12Reset.png", "Reset");
  draw(common, "expand_11x11.png", "Expand");
  draw(common, "collapse_11x11.png", "Collapse");
  // The exit code is 0 only when each glyph was found and each file written, so a calling script
  // can rely on it; 2 is kept for a missing argument.
  return ok ? 0 : 1;
}
