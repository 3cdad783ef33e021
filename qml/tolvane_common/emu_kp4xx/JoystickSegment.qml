import QtQuick
import QtQuick.Shapes

// One segment of the joystick cross, drawn as the up segment turned to `orientation` (0 up,
// 1 right, 2 down, 3 left) inside its 14x18 (or 18x14) box, pointed end towards the centre.
ShapePath {
    id: segment
    property int orientation: 0

    function px(x, y) {
        switch (orientation) {
        case 1: return 18 - y
        case 3: return y
        default: return x
        }
    }
    function py(x, y) {
        switch (orientation) {
        case 1: case 3: return x
        case 2: return 18 - y
        default: return y
        }
    }

    strokeWidth: 1
    strokeColor: "#ff8b8b8b"
    fillColor: "#ffeeeeee"
    capStyle: ShapePath.FlatCap
    joinStyle: ShapePath.MiterJoin
    miterLimit: 4
    fillRule: ShapePath.WindingFill

    startX: px(0.5, 3); startY: py(0.5, 3)
    PathLine { x: segment.px(0.5, 10.8758); y: segment.py(0.5, 10.8758) }
    PathQuad { x: segment.px(1.17616, 12.5856); y: segment.py(1.17616, 12.5856); controlX: segment.px(0.5, 11.8645); controlY: segment.py(0.5, 11.8645) }
    PathLine { x: segment.px(5.04262, 16.7099); y: segment.py(5.04262, 16.7099) }
    PathQuad { x: segment.px(6.86646, 17.5); y: segment.py(6.86646, 17.5); controlX: segment.px(5.78338, 17.5); controlY: segment.py(5.78338, 17.5) }
    PathLine { x: segment.px(7.13354, 17.5); y: segment.py(7.13354, 17.5) }
    PathQuad { x: segment.px(8.95738, 16.7099); y: segment.py(8.95738, 16.7099); controlX: segment.px(8.21662, 17.5); controlY: segment.py(8.21662, 17.5) }
    PathLine { x: segment.px(12.8238, 12.5856); y: segment.py(12.8238, 12.5856) }
    PathQuad { x: segment.px(13.5, 10.8758); y: segment.py(13.5, 10.8758); controlX: segment.px(13.5, 11.8644); controlY: segment.py(13.5, 11.8644) }
    PathLine { x: segment.px(13.5, 3); y: segment.py(13.5, 3) }
    PathQuad { x: segment.px(12.7678, 1.23223); y: segment.py(12.7678, 1.23223); controlX: segment.px(13.5, 1.96447); controlY: segment.py(13.5, 1.96447) }
    PathQuad { x: segment.px(11, 0.5); y: segment.py(11, 0.5); controlX: segment.px(12.0355, 0.5); controlY: segment.py(12.0355, 0.5) }
    PathLine { x: segment.px(3, 0.5); y: segment.py(3, 0.5) }
    PathQuad { x: segment.px(1.23223, 1.23223); y: segment.py(1.23223, 1.23223); controlX: segment.px(1.96447, 0.5); controlY: segment.py(1.96447, 0.5) }
    PathQuad { x: segment.px(0.5, 3); y: segment.py(0.5, 3); controlX: segment.px(0.5, 1.96447); controlY: segment.py(0.5, 1.96447) }
}
