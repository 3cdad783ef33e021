import QtQuick

// A lamp: a filled disc of the item's width, centred; a lower item cuts it at top and bottom.
Item {
    id: circle
    property color color: Qt.rgba(0.5, 0.5, 0.5, 1.0)

    width: 40
    height: 40
    onColorChanged: canvas.requestPaint()

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const cx = width / 2
            const cy = height / 2
            ctx.beginPath()
            ctx.fillStyle = circle.color
            ctx.moveTo(cx, cy)
            ctx.arc(cx, cy, width / 2, 0, 2 * Math.PI, false)
            ctx.lineTo(cx, cy)
            ctx.fill()
        }
    }
}
