import QtQuick

// A slider for gains in whole dB: the wheel moves it, and a mark on the strip shows where 0 dB
// lies (at the nearer end when 0 is outside the range).
CommonSlider {
    id: gainSlider
    readonly property real _span: Math.abs(from) + to
    property int zeroWidth: from > 0 ? 0
                                     : (to < 0 ? availableWidth : Math.trunc(Math.abs(from) * availableWidth / _span))
    property int zeroHeight: from > 0 ? availableHeight
                                      : (to < 0 ? 0 : Math.trunc(to * availableHeight / _span - stripWidth / 2))

    wheelEnabled: true
    stepSize: 1
    implicitWidth: handle.implicitWidth
    implicitHeight: handle.implicitHeight

    Rectangle {
        objectName: "zeroMark"
        parent: gainSlider.background
        x: gainSlider._horizontal ? gainSlider.zeroWidth : -gainSlider.stripWidth
        y: gainSlider._horizontal ? -gainSlider.stripWidth : gainSlider.zeroHeight
        width: gainSlider._horizontal ? 1 : 3 * gainSlider.stripWidth
        height: gainSlider._horizontal ? 3 * gainSlider.stripWidth : 1
        color: gainSlider.lightBackgroundColor
    }
}
